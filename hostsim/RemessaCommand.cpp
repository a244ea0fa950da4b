/*
 * Generates the remittance of one electronic payment and judges the outcome by what the database
 * holds afterwards. cmdRemessa checks the options and passes executaRemessa to
 * executaComBiblioteca, which supplies the connection, the library and the output stream.
 * executaRemessa stores the folder when one is given, places the window on the payment, calls the
 * bank's entry point and then reads SITUACAO to choose the exit code.
 */
#include "hostsim/RemessaCommand.h"

#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "hostsim/ComandoBiblioteca.h"
#include "hostsim/HostOptions.h"
#include "hostsim/KorvaLibrary.h"
#include "hostsim/windows/EnviarPagamentoBanco.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {
// The host's own settings and reads, in SQLite's dialect.
constexpr auto kSqlDiretorio = R"(UPDATE "KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO" SET DIRETORIO_ARQUIVO_REMESSA = :DIR
                                   WHERE SEQUENCIAL_CONTA_CORRENTE = (SELECT SEQUENCIAL_CONTA_CORRENTE
                                     FROM "KORVA_FIN.PAGAMENTO_ELETRONICO" WHERE SEQUENCIAL_PAGAMENTO = :P))";
constexpr auto kSqlSituacao = R"(SELECT SITUACAO FROM "KORVA_FIN.PAGAMENTO_ELETRONICO" WHERE SEQUENCIAL_PAGAMENTO = :P)";

// Gives an empty text when the payment has no row, which the caller treats as not sent.
QString situacao(sqlite3* db, double pagamento)
{
    Statement st(db, QString::fromLatin1(kSqlSituacao));
    st.bind(QStringLiteral("P"), pagamento);
    return st.step() ? st.value(0).toString() : QString();
}
} // namespace

int executaRemessa(sqlite3* db, KorvaLibrary& library, const QString& banco, double pagamento, const QString& dir,
                   QTextStream& out)
{
    if (!dir.isEmpty()) {
        // Made absolute so that the stored folder does not depend on the working directory, and
        // ended with a slash: "out" under /tmp becomes "/tmp/out/".
        const QString folder = QDir(dir).absolutePath() + QLatin1Char('/');
        QDir().mkpath(folder);
        // The folder belongs to the payment's current account, not to the payment. For an unknown
        // payment the subquery gives NULL and no row is updated; posiciona reports it further
        // down.
        Statement st(db, QString::fromLatin1(kSqlDiretorio));
        st.bind(QStringLiteral("DIR"), folder);
        st.bind(QStringLiteral("P"), pagamento);
        st.step();
        // Where the library writes a report it previews during a console run.
        qputenv("KORVA_RELATORIOS", QFile::encodeName(folder));
    }

    // The host's windows, on its own database component over the same connection.
    Database hostDb;
    hostDb.AdoptHandle(db);
    bool cancelled = false;
    {
        EnviarPagamentoBanco janela(&hostDb);
        if (!janela.posiciona(pagamento)) {
            hostDb.ReleaseHandle();
            throw std::runtime_error("pagamento eletrônico não encontrado: " + QString::number(pagamento).toStdString());
        }
        TF_Enviar_Pagamento_Banco_Senha senha;
        // The entry point takes the address of a window pointer, so the pointer needs a variable
        // that lives through the call.
        TF_Enviar_Pagamento_Banco* variavel = &janela;
        out << "Remessa " << banco << " do pagamento " << QString::number(pagamento) << ":" << Qt::endl;
        try {
            cancelled = !library.GeraRemessa(banco, &variavel, &senha);
        } catch (...) {
            hostDb.ReleaseHandle();
            throw;
        }
    }
    // On a normal run the block above has already destroyed the window, which was built on hostDb,
    // before the handle is given back.
    hostDb.ReleaseHandle();
    if (cancelled) {
        out << "Remessa cancelada." << Qt::endl;
        return 2;
    }
    // A run that ends without an exception is not enough for exit code 0: the payment must also
    // read "E".
    if (situacao(db, pagamento) == QLatin1String("E"))
        return 0;
    out << "Pagamento não marcado como enviado." << Qt::endl;
    return 1;
}

int cmdRemessa(const QStringList& args, const HostOptions& options)
{
    bool ok = false;
    const double pagamento = options.pagamento.toDouble(&ok);
    if (args.size() < 2 || options.banco.isEmpty() || !ok)
        throw std::runtime_error("uso: korva-host remessa BANCO --banco NOME --pagamento N [--dir PASTA]");
    return executaComBiblioteca(args[1], options, [&](sqlite3* db, KorvaLibrary& library, QTextStream& out) {
        return executaRemessa(db, library, options.banco, pagamento, options.dir, out);
    });
}
