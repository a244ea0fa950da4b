// korva-host servico-boleto and the demo's title through the boleto service, run as a person runs them:
// the stand-in answers on the loopback address, and neither the token nor the CNPJs reach the output.
#include "tests/hostsim/CaminhoKorvaHost.h"
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the korva-host executable as a child process and judges it from outside: by its output,
// exit code, HTTP answers and files. ambiente builds each child's environment with or without a
// token, and pede plays the HTTP client on the port the child announces. kToken ties the steps
// together: the child gets it through the environment, the client sends it in a header, and the
// tests then search the output to see that it does not appear.
const QByteArray kToken = "fedcba9876543210fedcba9876543210";

// Both token variables are removed before one is optionally set, so a token present on the machine
// that runs the tests cannot change the result of the runs without one.
QProcessEnvironment ambiente(bool comToken)
{
    // Static, because the children use this path after the function has returned; the directory is
    // removed when the test program ends.
    static const QTemporaryDir temporaria;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"TMPDIR"_s, temporaria.path());
    env.remove(u"KORVA_BOLETO_WS_TOKEN"_s);
    env.remove(u"KORVA_BOLETO_WS_TOKEN_FILE"_s);
    if (comToken)
        env.insert(u"KORVA_BOLETO_WS_TOKEN"_s, QString::fromLatin1(kToken));
    return env;
}

// One request on a connection of its own; the whole answer as received.
QByteArray pede(quint16 porta, const QByteArray& requisicao)
{
    QTcpSocket s;
    s.connectToHost(u"127.0.0.1"_s, porta);
    EXPECT_TRUE(s.waitForConnected(5000));
    s.write(requisicao);
    QByteArray resposta;
    // Collects pieces until the peer closes the connection, which ends the wait at once, or until
    // 5 s pass without data.
    while (s.waitForReadyRead(5000))
        resposta += s.readAll();
    return resposta;
}

TEST(ServicoBoletoCommand, AnswersOnLoopbackAndMasksTheSecrets)
{
    QProcess p;
    p.setProcessEnvironment(ambiente(true));
    // Port 0 avoids a clash with a port already in use; the real number is read from the output
    // below.
    p.start(caminhoKorvaHost(), {u"servico-boleto"_s, u"--porta"_s, u"0"_s});
    ASSERT_TRUE(p.waitForStarted());
    QByteArray saida;
    // Output arrives in pieces, so it is accumulated until the closing hint appears; 20 s of
    // silence also ends the loop, and the match below then fails showing what came.
    while (!saida.contains("Encerre") && p.waitForReadyRead(20000))
        saida += p.readAllStandardOutput();
    // The newline after the digits matters: it proves that the port number was received whole.
    const QRegularExpressionMatch m =
        QRegularExpression(u"BOLETO_WS_ENDERECO +http://127\\.0\\.0\\.1:(\\d+)\n"_s).match(QString::fromUtf8(saida));
    ASSERT_TRUE(m.hasMatch()) << saida.toStdString();
    const auto porta = static_cast<quint16>(m.captured(1).toUInt());

    const QByteArray certo = pede(porta, "GET /api/v1/boletos?IdIntegracao=ID-9 HTTP/1.1\r\nHost: x\r\ntoken-sh: " + kToken
                                             + "\r\ncnpj-sh: 11222333000181\r\n\r\n");
    EXPECT_TRUE(certo.startsWith("HTTP/1.1 200")) << certo.toStdString();
    EXPECT_TRUE(certo.contains(R"("idintegracao":"ID-9")")) << certo.toStdString();
    // The wrong token must be refused with 401; the body "[]" has the 2 bytes that Content-Length
    // declares.
    const QByteArray errado =
        pede(porta, "POST /api/v1/boletos/lote HTTP/1.1\r\nHost: x\r\ntoken-sh: outro\r\nContent-Length: 2\r\n\r\n[]");
    EXPECT_TRUE(errado.startsWith("HTTP/1.1 401")) << errado.toStdString();

    // The log line may arrive after the HTTP answer, so it is awaited before kill() ends the
    // process.
    while (!saida.contains("-> 401") && p.waitForReadyRead(5000))
        saida += p.readAllStandardOutput();
    p.kill();
    p.waitForFinished();
    // Standard error joins the text here, so the searches for the token and the CNPJ cover both
    // streams.
    saida += p.readAllStandardOutput() + p.readAllStandardError();
    EXPECT_TRUE(saida.contains("GET /api/v1/boletos?IdIntegracao=ID-9 -> 200")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("POST /api/v1/boletos/lote -> 401")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("BOLETO_WS_CNPJ_SH            ****")) << saida.toStdString();
    EXPECT_FALSE(saida.contains(kToken));
    EXPECT_FALSE(saida.contains("11222333000181"));
}

TEST(ServicoBoletoCommand, SqlShowsTheServiceCnpjsMasked)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"s.db"_s);
    // Each call is a separate process, so a later command sees only what an earlier one stored in
    // the database file.
    const auto roda = [&](const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(ambiente(false));
        p.start(caminhoKorvaHost(), args);
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    roda({u"init"_s, db});
    roda({u"sql"_s, db, u"INSERT INTO SYS.SETTINGS (NAME, VALUE) VALUES ('BOLETO_WS_CNPJ_SH', :V)"_s, u"V=11222333000181"_s});
    roda({u"sql"_s, db, u"INSERT INTO SYS.SETTINGS (NAME, VALUE) VALUES ('BOLETO_WS_ENDERECO', 'https://x')"_s});
    const QString out = roda({u"sql"_s, db, u"SELECT NAME, VALUE FROM SYS.SETTINGS ORDER BY NAME"_s});
    // Only the CNPJ's value is masked, the address stays readable; ORDER BY NAME fixes the row
    // order that this exact comparison needs.
    EXPECT_EQ(out, u"NAME\tVALUE\nBOLETO_WS_CNPJ_SH\t****\nBOLETO_WS_ENDERECO\thttps://x\n"_s);
}

TEST(ServicoBoletoCommand, RefusesToRunWithoutTheToken)
{
    QProcess p;
    p.setProcessEnvironment(ambiente(false));
    p.start(caminhoKorvaHost(), {u"servico-boleto"_s});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains("KORVA_BOLETO_WS_TOKEN"));
}

TEST(ServicoBoletoCommand, DemoRegistersAndPrintsATitleThroughTheService)
{
    QTemporaryDir dir;
    QProcess p;
    p.setProcessEnvironment(ambiente(true));
    p.start(caminhoKorvaHost(), {u"demo"_s, dir.filePath(u"demo.db"_s)});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    ASSERT_EQ(p.exitCode(), 0) << err.toStdString() << out.toStdString();
    const qsizetype inicio = out.indexOf(u"Serviço de boletos simulado em http://127.0.0.1:"_s);
    ASSERT_GE(inicio, 0) << out.toStdString();
    QStringList linhas = out.mid(inicio).split(u'\n');
    // Cuts each line at the first two spaces followed by "[{" or "{". The prefix "  [Serviço]"
    // survives because its bracket is not followed by a brace.
    for (QString& l : linhas)
        l = l.section(u"  [{"_s, 0, 0).section(u"  {"_s, 0, 0); // bodies aside
    // Two print rounds in order: each asks for the title's state, requests the print, waits and
    // downloads. The second gets protocol PROT-2 and waits 6 s instead of 5.
    const QStringList esperadas{
        u"  [Serviço] POST /api/v1/boletos/lote -> 200"_s,
        u"  [Serviço] GET /api/v1/boletos?IdIntegracao=ID-1 -> 200"_s,
        u"  [Serviço] POST /api/v1/boletos/impressao/lote -> 200"_s,
        u"[Espera] 5 s antes de baixar o PDF"_s,
        u"  [Serviço] GET /api/v1/boletos/impressao/lote/PROT-1 -> 200"_s,
        u"  [Serviço] GET /api/v1/boletos?IdIntegracao=ID-1 -> 200"_s,
        u"  [Serviço] POST /api/v1/boletos/impressao/lote -> 200"_s,
        u"[Espera] 6 s antes de baixar o PDF"_s,
        u"  [Serviço] GET /api/v1/boletos/impressao/lote/PROT-2 -> 200"_s,
    };
    EXPECT_EQ(linhas.mid(1, esperadas.size()), esperadas) << out.mid(inicio).toStdString();
    EXPECT_TRUE(out.contains(u"KORVA_FIN.TITULO_RECEBER 9301: ID_INTEGRACAO_PLUGBOLETO=ID-1 TIPO_REMESSA=PM\n"_s));
    // The row's key and the date in the file name change from run to run, so they are matched as
    // digits.
    EXPECT_TRUE(QRegularExpression(u"KORVA_FIN.TITULO_RECEBER_BOLETO \\d+: pb_\\d\\d-\\d\\d-\\d{4}_ID-1\\.pdf ORIGEM=M "
                                   "VALOR_BOLETO=2400 JUSTIFICATIVA=Demonstração do serviço de boletos"_s)
                    .match(out)
                    .hasMatch())
        << out.mid(inicio).toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(u"LoteBoletosServico.pdf"_s)));
    EXPECT_FALSE(out.contains(QString::fromLatin1(kToken)) || err.contains(QString::fromLatin1(kToken)));
    EXPECT_FALSE(out.contains(u"11222333000181"_s) || out.contains(u"12345678000195"_s));
}

} // namespace
