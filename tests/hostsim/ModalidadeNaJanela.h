// What the end-to-end tests of the payment modality window share: a row typed into the window as a
// clerk types it on a title of the demo database, and the remittance lines read back.
#pragma once

#include "tests/hostsim/ExecucaoKorvaHost.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <functional>

class DataLineEdit;
class QTemporaryDir;
class Query;
class ScriptedDialogs;
class TF_Titulo_Pagar_Detalhe_Modalidade;
struct sqlite3;

/// Types into a bound edit as the clerk does: the text, its edit signal, the write to the row.
void digita(DataLineEdit* e, const QString& texto);
/// Runs statements in SQLite's own dialect; a failure fails the test.
void executa(sqlite3* h, const QString& sql);

/// The demo database made in banco by a korva-host window run in dir; a failed run fails the test.
void criaBancoDemo(const QTemporaryDir& dir, const QString& banco);
/// An open payable title of supplier 500, issued five days ago and due in three, as the host adds it.
void tituloAPagar(sqlite3* h, qint64 chave, const QString& numero, const char* valor);
/// Payment pagamento, numbered numero, from the paying account conta, due in three days, with its items
/// (item key, title, modality row), as the host's payment screen adds them.
void pagamentoEletronico(sqlite3* h, qint64 pagamento, int conta, qint64 numero,
                         const QList<std::array<qint64, 3>>& itens);
/// korva-host remessa of the payment by the generator gerador, its file written into saida.
Execucao geraRemessa(const QTemporaryDir& dir, const QString& banco, const QString& gerador, qint64 pagamento,
                     const QString& saida);

/// Opens the title's modalities from the register (company 1, scripted dialogs), adds a row, types the
/// paying bank and leaves it, lets digitaLinha type the rest, saves through the save button and expects
/// no message. Returns the saved row's key (0 when nothing was saved).
qint64 modalidadeDigitada(sqlite3* h, qint64 titulo, int bancoPagador,
                          const std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&, Query*)>& digitaLinha);

/// The lines of the newest file in pasta, line ends removed.
QList<QByteArray> linhasGeradas(const QString& pasta);
/// The CNAB 240 detail segments of that code in the newest file in pasta, in file order.
QList<QByteArray> segmentos(const QString& pasta, char codigo);
