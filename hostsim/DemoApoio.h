// What the demo steps share: printing a query's rows and acting on the next modal window as a person.
#pragma once

#include <QTextStream>
#include <QWidget>

#include <exception>
#include <functional>
#include <vector>

class DataLineEdit;
class KorvaLibrary;
class QWidget;
class ScriptedDialogs;
struct sqlite3;

namespace DemoApoio {

/// True when sql returns a row: how a step sees that it already ran on this database.
bool existe(sqlite3* db, const char* sql);

/// How a step that works through the windows reports.
struct Etapa {
    const char* erro;               ///< printed before the message of an error, e.g. "Erro na baixa: "
    int empresa = 0;                ///< session company set first, when not 0
    bool todasRespostas = false;    ///< an answer prepared and never asked for is an error too
    bool avisosSempre = true;       ///< the texts the dialogs showed, always or only after an error
};

/// Runs corpo with the library's data module on db and scripted dialogs, as a clerk's session would,
/// and prints what the dialogs showed as "  [Aviso] ...". False when corpo failed (the error printed).
bool comJanelas(sqlite3* db, QTextStream& out, const Etapa& etapa, const std::function<void(ScriptedDialogs&)>& corpo);

/// A step worked through the windows: its heading, its fixtures, the work unless it already ran on this
/// database, and the pictures of its windows.
struct Passo {
    const char* titulo;                     ///< printed first, e.g. "Baixa de títulos a pagar:"
    const char* feito;                      ///< finds a row once the step ran on this database
    Etapa etapa;                            ///< how the work reports; its erro prefixes a fixture's failure too
    std::function<void()> semeia = {};      ///< the fixtures, run first; their failure ends the step
    std::vector<const char*> janelas = {};  ///< drawn after the work, whether it ran now or before
    const char* recuo = "";                 ///< goes before each line about a drawn window
};

/// Runs a step as Passo tells, the work being corpo under comJanelas; "  Já feito neste banco." when
/// feito finds a row. False when the fixtures, the work or a drawing failed.
bool executaPasso(sqlite3* db, const KorvaLibrary& library, const QString& pasta, QTextStream& out, const Passo& passo,
                  const std::function<void(ScriptedDialogs&)>& corpo);

/// The demo's clerk: a database user other than the schema owner KORVA, so that the audit log,
/// which skips the owner, records what the clerk does.
inline constexpr const char* kOperador = "OPERADOR";

/// Runs corpo on db's session as the clerk, after giving the clerk the rights the schema owner has
/// on the demo (every company, its employee row and what it may see and do), and the owner back
/// afterwards, whatever corpo threw.
void comoOperador(sqlite3* db, const std::function<void()>& corpo);

/// The file or folder NOME-parte beside the database file NOME.db of db: what a demo run writes under a
/// name of its own, so that two demo databases in one folder never refuse each other's files.
QString doBanco(sqlite3* db, const QString& parte);

/// The first column of sql's first row as text; empty when there is no row.
QString valor(sqlite3* db, const char* sql);

/// Prints titulo, then every row of sql, its columns separated by tabs.
void imprime(sqlite3* db, QTextStream& out, const char* titulo, const char* sql);

/// Types texto into a data-aware box as the clerk would; the box's exit handler is the caller's to run.
/// A box the window lacks (null) is an error.
void digita(DataLineEdit* e, const QString& texto);

/// Acts once on the next modal window (the one qual accepts, when given), as the user would; the
/// action closes it. What the action throws never crosses Qt's event loop: the window is hidden, which
/// ends its modal loop, and the failure is kept for confereModais.
void quandoModal(std::function<void(QWidget*)> acao, std::function<bool(QWidget*)> qual = {});

/// quandoModal on the next modal window of type W only (an error window that opens first is not
/// taken for it).
template <class W>
void quandoModalDe(std::function<void(W&)> acao)
{
    quandoModal([acao = std::move(acao)](QWidget* w) { acao(*static_cast<W*>(w)); },
                [](QWidget* w) { return qobject_cast<W*>(w) != nullptr; });
}

/// Throws, once, the first failure since the last call of an action of quandoModal or of a window's
/// handler (see guardaJanelas).
void confereModais();

/// Makes the demo's windows report as the library's do: what escapes a guarded handler goes to the
/// application-wide handler, which here keeps the first failure for confereModais, so that the step
/// that clicked reports it and fails.
void guardaJanelas();

/// Acts once on the next modal window of type W that abre shows; what acao throws is thrown here, after
/// the window closed, never through Qt's event loop.
template <class W>
void naJanela(const std::function<void(W&)>& acao, const std::function<void()>& abre)
{
    std::exception_ptr erro;
    quandoModal([&](QWidget* w) {
        try {
            acao(*static_cast<W*>(w));
        } catch (...) {
            erro = std::current_exception();
        }
        if (w->isVisible())
            w->hide();
    }, [](QWidget* w) { return qobject_cast<W*>(w) != nullptr; });
    abre();
    if (erro)
        std::rethrow_exception(erro);
    confereModais();
}

/// Draws a window as it stands into png and prints where; an image not written is an error.
void desenha(QWidget& janela, const QString& png, QTextStream& out);

/// A cashier's password drawn for this run: lower case, never printed nor kept in the clear.
QString senhaDoCaixa();

/// Draws each named window through the library's registry into pasta/NOME.png and prints where; false
/// when any was not drawn. recuo goes before each printed line.
bool desenhaJanelas(const KorvaLibrary& library, const QString& pasta, const std::vector<const char*>& nomes,
                    QTextStream& out, const char* recuo = "");

} // namespace DemoApoio
