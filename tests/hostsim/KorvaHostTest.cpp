// korva-host run as a user runs it: a separate process that loads libkorvafin.so.
#include "dbserver/Server.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <QProcess>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {
struct HostRun
{
    int exitCode;
    QString out;
    QString err;
};

HostRun korvaHost(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QString::fromUtf8(KORVA_HOST_PATH), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QStringList sessionNames(const QString& path)
{
    sqlite3* h = Server::Open(path);
    Statement st(h, uR"(SELECT NAME FROM "KORVA.KORVA_SESSION" ORDER BY NAME)"_s);
    QStringList names;
    while (st.step())
        names << st.value(0).toString();
    sqlite3_close_v2(h);
    return names;
}
} // namespace

TEST(KorvaHost, DemoCreatesTheDatabaseBindsTheLibraryAndReleasesIt)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"demo.db"_s);

    const HostRun first = korvaHost({u"demo"_s, db, u"--idioma=3"_s});

    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const QString& out = first.out;
    EXPECT_TRUE(out.contains(u"Banco de demonstração criado: "_s + db));
    EXPECT_TRUE(out.contains(u"libkorvafin.so"_s));
    EXPECT_TRUE(out.contains(u"  *BDE*LANGUAGE=3\n  *BDE*DEFAULT COMPANY=1\n"_s)) << out.toStdString();
    EXPECT_TRUE(out.contains(u"Linhas de sessão que ficaram com o host:\n  KORVA-HOST DEMO=sim\nDBSync"_s))
        << out.toStdString();
    EXPECT_TRUE(out.contains(u"A conexão do host continua aberta."_s));
    EXPECT_EQ(sessionNames(db), QStringList{u"KORVA-HOST DEMO"_s});
    // The listing goes beside the database.
    const QString listagem = dir.filePath(u"demo-listagem.pdf"_s);
    EXPECT_TRUE(out.contains(u"Listagem gravada: "_s + listagem)) << out.toStdString();
    QFile pdf(listagem);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");

    const HostRun again = korvaHost({u"demo"_s, db});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.startsWith(u"Banco existente: "_s + db));
    EXPECT_EQ(sessionNames(db), QStringList{u"KORVA-HOST DEMO"_s});
}

TEST(KorvaHost, ReportsWhatStopsItWithANonZeroExit)
{
    QTemporaryDir dir;
    // A database whose session rows cannot be deleted: DBSync fails inside the library, and its
    // exception must still be reported after the library is unloaded.
    const QString locked = dir.filePath(u"locked.db"_s);
    {
        sqlite3* h = Server::Open(locked);
        ASSERT_EQ(sqlite3_exec(h,
                               R"(CREATE TRIGGER LOCKED BEFORE DELETE ON "KORVA.KORVA_SESSION"
                                  BEGIN SELECT RAISE(ABORT, 'sessão bloqueada'); END;)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close_v2(h);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"KORVAFIN_LIBRARY"_s, dir.filePath(u"nao-existe.so"_s));
    struct Case
    {
        QStringList args;
        QProcessEnvironment env;
        QString message;
    };
    const Case kCases[] = {
        {.args = {u"demo"_s, dir.filePath(u"a.db"_s)}, .env = env, .message = u"não foi possível carregar a biblioteca"_s},
        {.args = {u"demo"_s, locked},
         .env = QProcessEnvironment::systemEnvironment(),
         .message = u"sessão bloqueada"_s},
        {.args = {u"demo"_s, u"--talvez"_s}, .env = QProcessEnvironment::systemEnvironment(), .message = u"opção desconhecida"_s},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const HostRun r = korvaHost(c.args, c.env);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
}

TEST(KorvaHost, SqlRunsOracleDialectStatementsWithBoundParameters)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"sql.db"_s);
    ASSERT_EQ(korvaHost({u"init"_s, db}).exitCode, 0);
    ASSERT_EQ(korvaHost({u"sql"_s, db,
                         u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (:C, :R)"_s,
                         u"C=7"_s, u"R=Frigorífico O'Brien"_s})
                  .exitCode,
              0);
    const HostRun run = korvaHost(
        {u"sql"_s, db,
         u"SELECT E.RAZAO_SOCIAL, NVL(S.NAME, 'sem sessão') SESSAO, DECODE(E.CODIGO_EMPRESA, 7, 'sete', 'outra') D, "
         "TO_CHAR(TO_DATE('05/01/2024', 'DD/MM/YYYY'), 'DD/MM/YYYY') DT, TO_CHAR(1234.5, 'FM999G990D00') VALOR, "
         "KORVA_FIN.SQ_TITULO_PAGAR.NEXTVAL SEQ, KORVA.FORMATA_CNPJ('11222333000181') CNPJ "
         "FROM KORVA_FIS.EMPRESA E, KORVA.KORVA_SESSION S WHERE E.CODIGO_EMPRESA = S.N_VALUE(+) AND ROWNUM = 1"_s});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.trimmed().split(u'\n');
    ASSERT_EQ(lines.size(), 2) << run.out.toStdString();
    EXPECT_EQ(lines[0], u"RAZAO_SOCIAL\tSESSAO\tD\tDT\tVALOR\tSEQ\tCNPJ"_s);
    EXPECT_EQ(lines[1], u"Frigorífico O'Brien\tsem sessão\tsete\t05/01/2024\t1.234,50\t1\t11.222.333/0001-81"_s);

    const HostRun bad = korvaHost({u"sql"_s, db, u"SELECT * FROM KORVA.NAO_EXISTE"_s});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_FALSE(bad.err.isEmpty());
}

TEST(KorvaHost, SqlRefusesAMissingParameterAndDeepNestingWithAMessage)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"sql.db"_s);
    ASSERT_EQ(korvaHost({u"init"_s, db}).exitCode, 0);
    const QString insert = u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (7, 'Sete')"_s;
    ASSERT_EQ(korvaHost({u"sql"_s, db, insert}).exitCode, 0);
    const QString razao = u"SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 7"_s;
    const QString update = u"UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = :R WHERE CODIGO_EMPRESA = :C"_s;

    const struct
    {
        QStringList args;
        QString message;
    } refused[] = {
        {{update, u"C=7"_s}, u"Nenhum valor atribuído ao parâmetro 'R'"_s},
        {{u"SELECT "_s + u"("_s.repeated(50'000) + u"1"_s + u")"_s.repeated(50'000) + u" FROM DUAL"_s},
         u"Comando com mais de 100 níveis de parênteses aninhados"_s},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.message.toStdString());
        const HostRun run = korvaHost(QStringList{u"sql"_s, db} + r.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(r.message)) << run.err.left(300).toStdString();
        EXPECT_EQ(korvaHost({u"sql"_s, db, razao}).out, u"RAZAO_SOCIAL\nSete\n"_s);
    }
    // An empty value is the null the user asked for.
    ASSERT_EQ(korvaHost({u"sql"_s, db, update, u"C=7"_s, u"R="_s}).exitCode, 0);
    EXPECT_EQ(korvaHost({u"sql"_s, db, razao}).out, u"RAZAO_SOCIAL\n\n"_s);
}

TEST(KorvaHost, RemessaGeneratesTheFileMarksThePaymentAndTellsACancelledRunApart)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"remessa.db"_s);
    const HostRun demo = korvaHost({u"demo"_s, db});
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString() << demo.out.toStdString();
    EXPECT_TRUE(demo.out.contains(u"[Informação] Arquivo "_s + dir.path() + u"/remessas/PG"_s)) << demo.out.toStdString();

    const QString out = dir.filePath(u"saida"_s);
    const HostRun again = korvaHost({u"remessa"_s, db, u"--banco"_s, u"cnab240"_s, u"--pagamento"_s, u"1"_s, u"--dir"_s, out});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString() << again.out.toStdString();
    // The next remittance number of the day: a name none of the demo's remittances took.
    const QRegularExpressionMatch gerado = QRegularExpression(u"(PG\\d{6}\\.REM) gerado !"_s).match(again.out);
    ASSERT_TRUE(gerado.hasMatch()) << again.out.toStdString();
    EXPECT_FALSE(demo.out.contains(gerado.captured(1))) << again.out.toStdString();

    {
        sqlite3* h = Server::Open(db);
        ASSERT_EQ(sqlite3_exec(h, R"(INSERT INTO "KORVA_FIN.LOG_REMESSA_PAGFOR" VALUES (0, 2, 'pendente'))", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close_v2(h);
    }
    const HostRun cancelled = korvaHost({u"remessa"_s, db, u"--banco=cnab240"_s, u"--pagamento=1"_s, u"--dir="_s + out});
    EXPECT_EQ(cancelled.exitCode, 2) << cancelled.err.toStdString();
    EXPECT_TRUE(cancelled.out.contains(u"Relatório: "_s + out)) << cancelled.out.toStdString();
    EXPECT_TRUE(cancelled.out.contains(u"Envio do arquivo cancelado !"_s));

    EXPECT_EQ(korvaHost({u"remessa"_s, db, u"--banco=cnab240"_s, u"--pagamento=99"_s}).exitCode, 1);
    EXPECT_EQ(korvaHost({u"remessa"_s, db, u"--banco=naoexiste"_s, u"--pagamento=1"_s}).exitCode, 1);
}
