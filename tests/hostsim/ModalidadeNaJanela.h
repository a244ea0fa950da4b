// What the end-to-end tests of the payment modality window share: a row typed into the window as a
// clerk types it on a title of the demo database, and the remittance lines read back.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class DataLineEdit;
class Query;
class ScriptedDialogs;
class TF_Titulo_Pagar_Detalhe_Modalidade;
struct sqlite3;

/// Types into a bound edit as the clerk does: the text, its edit signal, the write to the row.
void digita(DataLineEdit* e, const QString& texto);
/// Runs statements in SQLite's own dialect; a failure fails the test.
void executa(sqlite3* h, const QString& sql);

/// Opens the title's modalities from the register (company 1, scripted dialogs), adds a row, types the
/// paying bank and leaves it, lets digitaLinha type the rest, saves through the save button and expects
/// no message. Returns the saved row's key (0 when nothing was saved).
qint64 modalidadeDigitada(sqlite3* h, qint64 titulo, int bancoPagador,
                          const std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&, Query*)>& digitaLinha);

/// The lines of the newest file in pasta, line ends removed.
QList<QByteArray> linhasGeradas(const QString& pasta);
/// The CNAB 240 detail segments of that code in the newest file in pasta, in file order.
QList<QByteArray> segmentos(const QString& pasta, char codigo);
