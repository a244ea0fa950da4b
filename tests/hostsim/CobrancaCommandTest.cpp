// korva-host cobranca: the remittance of a JSON list of titles and the reading of a return.
#include "tests/hostsim/CaminhoKorvaHost.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Execucao
{
    int codigo;
    QString saida;
    QString erro;
};

// Runs the cobranca command to its end and collects its output. A crash is reported as -1, which
// keeps it apart from the command's own codes 1 and 2.
Execucao cobranca(const QStringList& args)
{
    QProcess p;
    p.start(caminhoKorvaHost(), QStringList{u"cobranca"_s} + args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Replaces earlier content. The file is closed on return, so the data is on disk before a command
// reads it. A failed ASSERT leaves only this helper, not the calling test.
void grava(const QString& caminho, const QByteArray& conteudo)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// Builds a record of n characters from fields given by their 1-based column: {77, "341"} fills
// columns 77 to 79. Each text overwrites as many characters as it has, so the length stays n while
// the fields fit.
QString registro(int n, QChar fill, std::initializer_list<std::pair<int, QString>> campos)
{
    QString r(n, fill);
    for (const auto& [p, t] : campos)
        r.replace(p - 1, t.size(), t);
    return r;
}

} // namespace

TEST(CobrancaCommand, WritesTheRemittanceOfAJsonList)
{
    QTemporaryDir dir;
    const QString json = dir.filePath(u"titulos.json"_s);
    const QString saida = dir.filePath(u"cobranca.rem"_s);
    // The amount is given once as text and once as a number, and the second title omits most
    // fields; both forms must be accepted.
    grava(json, R"({"LayoutArquivo": "laCNAB400", "NumeroArquivo": 3, "DataArquivo": "2024-07-20", "Titulos": [
        {"NossoNumero": "12345678", "SeuNumero": "NF1", "Carteira": "109", "DataVencimento": "2024-08-01",
         "ValorDocumento": "1234.56", "Cedente": {"Nome": "Frigorífico", "ContaBancaria": {"Banco": "341",
         "CodigoAgencia": "0057", "NumeroConta": "12345", "DigitoConta": "6"}}, "Sacado": {"Nome": "Cliente"}},
        {"NossoNumero": "2", "ValorDocumento": 10, "Cedente": {"ContaBancaria": {"Banco": "341"}}}]})");

    const Execucao r = cobranca({u"remessa"_s, json, saida});

    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    ASSERT_EQ(linhas.size(), 5); // three records and the empty text after the last CR LF
    // Four lines end in CR LF, and the split adds a fifth, empty piece that the loop leaves out.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(linhas[i].size(), 401) << "linha " << i + 1; // 400 and the CR
    // Columns 127 to 139 hold the amount in cents, padded with zeros: 1234.56 becomes
    // 0000000123456.
    EXPECT_EQ(linhas[1].mid(126, 13), "0000000123456");

    // A refused title ends with code 1 and is named by its zero-based place in the list.
    grava(json, R"({"Titulos": [{"Valor": 1}]})");
    const Execucao ruim = cobranca({u"remessa"_s, json, saida});
    EXPECT_EQ(ruim.codigo, 1);
    EXPECT_TRUE(ruim.erro.contains(u"Titulos[0]: "_s)) << ruim.erro.toStdString();
}

TEST(CobrancaCommand, PrintsTheTitlesOfAReturnAndRefusesAMalformedLine)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(u"cobranca.ret"_s);
    const QString header = registro(400, u' ', {{1, u"02RETORNO01COBRANCA"_s}, {77, u"341"_s}, {95, u"020824"_s},
                                                {109, u"00017"_s}});
    // Filling with zeros makes the amounts not set here read as 0.00; columns that must be empty
    // are blanked explicitly.
    const QString detalhe = registro(400,
                                     u'0',
                                     {{1, u"102"_s},
                                      {30, QString(8, u' ')},
                                      {38, u"NF1001"_s.leftJustified(25)},
                                      {63, u"12345678"_s},
                                      {109, u"06010824"_s},
                                      {153, u"0000000123456"_s},
                                      {254, u"0000000124000"_s},
                                      {280, QString(13, u' ')},
                                      {296, u"020824"_s},
                                      {325, u"JOSE DA SILVA"_s.leftJustified(30)}});
    const QString trailer = registro(400, u' ', {{1, u"9"_s}});
    // Latin-1 writes one byte per character, so columns and bytes coincide.
    grava(arquivo, (QStringList{header, detalhe, trailer}.join(u"\r\n"_s) + u"\r\n"_s).toLatin1());

    const Execucao r = cobranca({u"retorno"_s, u"341"_s, arquivo});

    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    const QStringList linhas = r.saida.split(u'\n', Qt::SkipEmptyParts);
    // Only the detail record yields a title, printed on the second line; the header and trailer
    // records add none.
    ASSERT_EQ(linhas.size(), 2);
    // The last two digits of an amount are cents, so 0000000124000 prints as 1240.00. Dates gain a
    // four-digit year: 010824 becomes 01/08/2024.
    EXPECT_EQ(linhas[1],
              u"12345678\tNF1001\tO título foi liquidado\t01/08/2024\t\t\t1234.56\t1240.00\t0.00\t0.00\t0.00\t02/08/2024\t"
              "JOSE DA SILVA"_s);

    QString ruim = detalhe;
    ruim.replace(160, 3, u"1A3"_s);
    grava(arquivo, (QStringList{header, ruim, trailer}.join(u"\r\n"_s) + u"\r\n"_s).toLatin1());
    const Execucao recusa = cobranca({u"retorno"_s, u"341"_s, arquivo});
    EXPECT_EQ(recusa.codigo, 1);
    EXPECT_TRUE(
        recusa.erro.contains(u"Linha 2 do arquivo retorno inválida: '000000011A356' não é um valor inteiro válido"_s))
        << recusa.erro.toStdString();
}

TEST(CobrancaCommand, UsageNamesTheBankCodeApartFromTheDatabase)
{
    // Every other command's BANCO is the database file; here the argument is a bank's code.
    const Execucao r = cobranca({u"retorno"_s, u"341"_s});
    // A missing argument gives 2, unlike the 1 of a file that was read and refused.
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.erro.contains(u"cobranca retorno CODIGO_BANCO ARQUIVO"_s)) << r.erro.toStdString();
    QProcess geral;
    // Without arguments the program prints its general usage on standard error, which must name
    // the argument in the same way.
    geral.start(caminhoKorvaHost(), QStringList{});
    ASSERT_TRUE(geral.waitForFinished(60000));
    const QString uso = QString::fromUtf8(geral.readAllStandardError());
    EXPECT_TRUE(uso.contains(u"cobranca retorno CODIGO_BANCO ARQUIVO"_s)) << uso.toStdString();
}
