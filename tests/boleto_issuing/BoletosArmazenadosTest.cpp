// Stored boletos brought back as files, opened or printed through the desktop shell, and the batch
// merged into Merge.pdf; where those files are written, under which names, and that they go.
#include "tests/boleto_issuing/GeracaoBoletoTest.h"

#include "framework/shell/PastaTemporariaPrivada.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using BoletosArmazenados = GeracaoBoletoTest;

// The expected row is inserted second of three, so picking by insertion order, first or last,
// would open the wrong file. The last argument of armazena sets the rows apart by age: the one
// stored with 1 has to win over 2 and 3.
TEST_F(BoletosArmazenados, TheNewestOfThreeIsWrittenAndOpened)
{
    armazena(1, u"Tit1-antigo.pdf"_s, pdfCom(u"antigo"_s), 3);
    armazena(1, u"Tit1-novo.pdf"_s, pdfCom(u"novo"_s), 1);
    armazena(1, u"Tit1-medio.pdf"_s, pdfCom(u"medio"_s), 2);
    MotorBoleto m;
    // The second argument chooses the verb: true asks the shell for open, false, further down, for
    // print.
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
    // Two blanks count as no name, so one is built: Tit, the title's 42, at least eight digits and
    // .pdf.
    armazena(42, u"  "_s, pdfCom(u"sem nome"_s), 1);
    MotorBoleto m;
    const QString caminho = m.carregarBoleto(42);
    EXPECT_TRUE(QRegularExpression(u"^Tit42\\d{8,}\\.pdf$"_s).match(QFileInfo(caminho).fileName()).hasMatch())
        << caminho.toStdString();
    EXPECT_EQ(QFileInfo(caminho).absolutePath(), m.PastaArquivos());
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
    // Imprimir still asks for printing here, so the open verb below can come only from the user's
    // row with mode V. The next test has no such row and gets print for the same kind of batch.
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
    EXPECT_EQ(QFileInfo(shell.pedidos[0].arquivo).fileName(), u"Merge.pdf"_s);
    EXPECT_TRUE(textoPdf(shell.pedidos[0].conteudo).contains(u"lote de um"_s));
    // A merge that fails answers False and asks nothing of the shell.
    EXPECT_FALSE(m.ImprimeBoletosGerados({temp.filePath(u"nao-existe.pdf"_s)}));
    // Still the one request of the first batch: the failed merge added none.
    EXPECT_EQ(shell.pedidos.size(), 1u);
}

// The shared temporary folder is every local user's: nothing of a boleto run goes there, and what the
// run wrote in its own folder is gone once it has been stored, merged and handed to the desktop.
TEST_F(BoletosArmazenados, EveryRunLeavesTheTemporaryFolderEmpty)
{
    addTitulo(1);
    addTitulo(2);
    lista({1, 2});
    MotorBoleto m;
    // The cases share one MotorBoleto and depend on their order: the first issues and stores the
    // boletos of both titles, and the other two bring those stored rows back.
    const struct
    {
        const char* nome;
        std::function<bool()> executa;
        const char* verbo;
    } casos[] = {
        {"generated and printed",
         [&] { return m.GerarBoleto(u"M"_s, u"I"_s, 0, QDate(2025, 4, 20), u"teste"_s, true, true, false); }, "print"},
        {"stored ones reused and viewed",
         [&] {
             // With Imprimir at 0 the batch is opened instead of printed. It stays 0 for the last
             // case, which chooses its verb through its own argument.
             m.Imprimir = 0;
             return m.GerarBoleto(u"M"_s, u"V"_s, 0, QDate(2025, 4, 20), u"teste"_s, false, true, false);
         },
         "open"},
        {"a stored one opened", [&] { return m.ImprimeBoletoGerado(1, true); }, "open"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        shell.pedidos.clear();
        EXPECT_TRUE(c.executa());
        ASSERT_EQ(shell.pedidos.size(), 1u);
        EXPECT_EQ(shell.pedidos[0].verbo, QString::fromLatin1(c.verbo));
        EXPECT_TRUE(shell.pedidos[0].conteudo.startsWith("%PDF"));
        // The slash belongs to the prefix, so a sibling folder whose name merely starts the same
        // way does not pass.
        EXPECT_TRUE(shell.pedidos[0].arquivo.startsWith(PastaTemporariaPrivada() + u'/')) << shell.pedidos[0].arquivo.toStdString();
        EXPECT_EQ(arquivosNaPastaTemporaria(), QStringList());
    }
    // Two rows after three runs: one per title from the first run and none from the runs that
    // reuse them.
    EXPECT_EQ(rowCount(u"korva_fin.titulo_receber_boleto"_s), 2);
}

TEST_F(BoletosArmazenados, APlantedLinkIsNeverFollowed)
{
    // All the planted links point at this one file, so a write through any of them would show in
    // its content.
    const QString alvo = temp.filePath(u"alvo.txt"_s);
    {
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("intocado");
    }
    armazena(1, u"Tit1.pdf"_s, pdfCom(u"guardado"_s), 1);
    addTitulo(1);
    lista({1});
    MotorBoleto m;
    // Links under the names a run writes: in the shared folder, in the private one, in the run's own.
    for (const QString& pasta : {temp.path(), PastaTemporariaPrivada(), m.PastaArquivos()})
        for (const QString& nome : {u"Merge.pdf"_s, u"Tit1.pdf"_s})
            ASSERT_TRUE(QFile::link(alvo, QDir(pasta).filePath(nome)));
    m.Imprimir = 0;
    EXPECT_TRUE(m.GerarBoleto(u"M"_s, u"V"_s, 0, QDate(2025, 4, 20), u"teste"_s, false, true, false));
    ASSERT_EQ(shell.pedidos.size(), 1u);
    EXPECT_TRUE(textoPdf(shell.pedidos[0].conteudo).contains(u"guardado"_s));
    QFile f(alvo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("intocado"));
    // In these two folders the links must still be links afterwards: the run has neither replaced
    // nor deleted them.
    for (const QString& pasta : {temp.path(), PastaTemporariaPrivada()})
        EXPECT_TRUE(QFileInfo(QDir(pasta).filePath(u"Merge.pdf"_s)).isSymLink());

    // A taken name gets a number instead.
    const QString pasta = m.PastaArquivos();
    // QFile::link fails when the name exists, so this assertion also shows that no Tit1.pdf was
    // left in the run's folder by the batch above.
    ASSERT_TRUE(QFile::link(alvo, QDir(pasta).filePath(u"Tit1.pdf"_s)));
    EXPECT_EQ(m.carregarBoleto(1), QDir(pasta).filePath(u"Tit1 (2).pdf"_s));
    // Eight bytes is the length of intocado, so the numbered file was not written through the link
    // either.
    EXPECT_EQ(QFileInfo(alvo).size(), 8);
}

TEST_F(BoletosArmazenados, AStoredNameIsOnlyANameAndTwoAlikeBothReachTheBatch)
{
    // Only the last part of a stored path survives, with either kind of slash, and characters such
    // as the colon and the tab are dropped: a:b, tab, c.pdf becomes abc.pdf.
    const struct
    {
        QString armazenado;
        QString escrito;
    } casos[] = {
        {u"../../fora.pdf"_s, u"fora.pdf"_s},
        {u"..\\pasta\\fora.pdf"_s, u"fora.pdf"_s},
        {temp.filePath(u"absoluto.pdf"_s), u"absoluto.pdf"_s},
        {u"a:b\tc.pdf"_s, u"abc.pdf"_s},
    };
    MotorBoleto m;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.armazenado.toStdString());
        exec(u"delete from korva_fin.titulo_receber_boleto"_s);
        armazena(1, c.armazenado, pdfCom(u"um"_s), 1);
        const QString caminho = m.carregarBoleto(1);
        EXPECT_EQ(caminho, QDir(m.PastaArquivos()).filePath(c.escrito));
        // The first two cases both end as fora.pdf. Without this removal the second would find the
        // name taken and get a numbered one.
        QFile::remove(caminho);
    }
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(u"absoluto.pdf"_s)));

    exec(u"delete from korva_fin.titulo_receber_boleto"_s);
    addTitulo(1);
    addTitulo(2);
    lista({1, 2});
    // Both titles store the same file name. If the second file overwrote the first, the merged
    // text would lack primeiro, which is why both words are looked for below.
    armazena(1, u"boleto.pdf"_s, pdfCom(u"primeiro"_s), 1);
    armazena(2, u"boleto.pdf"_s, pdfCom(u"segundo"_s), 1);
    EXPECT_TRUE(m.GerarBoleto(u"M"_s, u"I"_s, 0, QDate(2025, 4, 20), u"teste"_s, false, true, false));
    ASSERT_EQ(shell.pedidos.size(), 1u);
    const QString lote = textoPdf(shell.pedidos[0].conteudo);
    EXPECT_TRUE(lote.contains(u"primeiro"_s) && lote.contains(u"segundo"_s)) << lote.toStdString();
}

} // namespace
