// Stored boletos brought back as files, opened or printed through the desktop shell, and the batch
// merged into Merge.pdf.
#include "tests/boleto_issuing/GeracaoBoletoTest.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

using BoletosArmazenados = GeracaoBoletoTest;

TEST_F(BoletosArmazenados, TheNewestOfThreeIsWrittenAndOpened)
{
    armazena(1, u"Tit1-antigo.pdf"_s, pdfCom(u"antigo"_s), 3);
    armazena(1, u"Tit1-novo.pdf"_s, pdfCom(u"novo"_s), 1);
    armazena(1, u"Tit1-medio.pdf"_s, pdfCom(u"medio"_s), 2);
    MotorBoleto m;
    EXPECT_TRUE(m.ImprimeBoletoGerado(1, true));
    ASSERT_EQ(shell.pedidos.size(), 1u);
    EXPECT_EQ(shell.pedidos[0].verbo, u"open"_s);
    EXPECT_EQ(QFileInfo(shell.pedidos[0].arquivo).fileName(), u"Tit1-novo.pdf"_s);
    EXPECT_TRUE(textoPdf(shell.pedidos[0].conteudo).contains(u"novo"_s));
    EXPECT_TRUE(m.ImprimeBoletoGerado(1, false));
    EXPECT_EQ(shell.pedidos.back().verbo, u"print"_s);
}

TEST_F(BoletosArmazenados, AnEmptyFileNameBecomesTitSequentialAndDateTimeDigits)
{
    armazena(42, u"  "_s, pdfCom(u"sem nome"_s), 1);
    MotorBoleto m;
    const QString caminho = m.carregarBoleto(42);
    EXPECT_TRUE(QRegularExpression(u"^Tit42\\d{8,}\\.pdf$"_s).match(QFileInfo(caminho).fileName()).hasMatch())
        << caminho.toStdString();
    EXPECT_EQ(QFileInfo(caminho).absolutePath(), QFileInfo(temp.path()).absoluteFilePath());
}

TEST_F(BoletosArmazenados, ATitleWithoutAStoredBoletoAsksNothingOfTheShell)
{
    MotorBoleto m;
    EXPECT_FALSE(m.ImprimeBoletoGerado(7, true));
    EXPECT_TRUE(m.carregarBoleto(7).isEmpty());
    EXPECT_TRUE(shell.pedidos.empty());
}

TEST_F(BoletosArmazenados, AViewingUserNeverGetsAPrintedBatch)
{
    exec(u"insert into korva_rh.funcionario (id_funcionario, username, modo_emissao_documento_edoc) "
         "values (1, user, 'V')"_s);
    armazena(1, u"Tit1.pdf"_s, pdfCom(u"um"_s), 1);
    MotorBoleto m;
    ASSERT_EQ(m.Imprimir, 1);
    EXPECT_TRUE(m.ImprimeBoletosGerados({m.carregarBoleto(1)}));
    ASSERT_EQ(shell.pedidos.size(), 1u);
    EXPECT_EQ(shell.pedidos[0].verbo, u"open"_s);
}

TEST_F(BoletosArmazenados, ABatchOfOneStillMakesMergePdf)
{
    armazena(1, u"Tit1.pdf"_s, pdfCom(u"lote de um"_s), 1);
    MotorBoleto m;
    EXPECT_TRUE(m.ImprimeBoletosGerados({m.carregarBoleto(1)}));
    ASSERT_EQ(shell.pedidos.size(), 1u);
    EXPECT_EQ(shell.pedidos[0].verbo, u"print"_s);
    EXPECT_EQ(shell.pedidos[0].arquivo, QDir(temp.path()).filePath(u"Merge.pdf"_s));
    EXPECT_TRUE(textoPdf(shell.pedidos[0].conteudo).contains(u"lote de um"_s));
    // A merge that fails answers False and asks nothing of the shell.
    EXPECT_FALSE(m.ImprimeBoletosGerados({temp.filePath(u"nao-existe.pdf"_s)}));
    EXPECT_EQ(shell.pedidos.size(), 1u);
}

} // namespace
