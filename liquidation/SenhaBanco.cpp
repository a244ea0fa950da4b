/*
 * Tests a typed password by opening a short-lived second connection with the session's own
 * parameters, in which server, user and password are replaced; the answer is whether that
 * connection opened.
 */
#include "liquidation/SenhaBanco.h"

#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "platform/db/Database.h"

#include <QLineEdit>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

bool SenhaBancoConfere(QLineEdit* edtSenha)
{
    Database& base = DataBase();
    const char* arquivo = base.Handle() ? sqlite3_db_filename(base.Handle(), "main") : nullptr;
    Database login(u"Database_Login"_s);
    for (const QString& linha : base.Params) {
        // The name is the text before the first '=', trimmed and upper-cased, so "user name = X"
        // is left out as USER NAME and cannot compete with the value added below.
        const QString nome = linha.section(QLatin1Char('='), 0, 0).trimmed().toUpper();
        if (nome != u"SERVER NAME"_s && nome != u"USER NAME"_s && nome != u"PASSWORD"_s)
            login.Params << linha;
    }
    login.Params << u"SERVER NAME="_s + QString::fromUtf8(arquivo ? arquivo : "") << u"USER NAME="_s + UsuarioBanco()
                 << u"PASSWORD="_s + edtSenha->text().toLower();
    edtSenha->clear();
    try {
        login.Open();
    } catch (...) {
        // Any failure to log on is a refused password; its cause is not shown.
    }
    const bool conectado = login.Connected();
    login.Close();
    login.Params.clear();
    return conectado;
}
