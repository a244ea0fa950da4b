// The register's reports: the analytic one with each credit's titles, cheques and returns and their
// totals, the synthetic one line per credit, the header taken from the register's filter, a credit's
// group kept on one page, and the options window's preview and printing from "Imprime".
#include "tests/credit_identification/IdentificacaoCreditoTest.h"

#include "credit-identification/TF_Rel_Identificacao_credito.h"
#include "framework/reports/TF_Preview.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/SpeedButton.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using ::testing::ElementsAre;

// Prepares the register's two reports from seeded credits and reads the result back as text.
// impressos turns the prepared document's dump into page, band, height and text, and linhas joins
// one band's texts into printed rows, which the tests compare with literal lists. The fixture owns
// the options window that hands out the reports and destroys it before the register. The last test
// goes through the register's print button instead and reads the printed PDF with an external
// program.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

struct Impresso
{
    int pagina;
    QString banda;
    QString y;
    QString texto;
};

/// The non-empty texts of the prepared report with their page, band and height, in printing order.
std::vector<Impresso> impressos(const ReportDocument& doc)
{
    // The greedy last group runs to the closing quote at the line's end, so an apostrophe inside a
    // printed text stays part of it. A dump line of another shape, or one with an empty text, does
    // not match and is skipped.
    static const QRegularExpression linha(uR"(^p(\d+) (\S+) y=(\S+) x=\S+ '(.+)'$)"_s);
    std::vector<Impresso> r;
    for (const QString& l : doc.toText(true).split(u'\n', Qt::SkipEmptyParts))
        if (const QRegularExpressionMatch m = linha.match(l); m.hasMatch())
            r.push_back({m.captured(1).toInt(), m.captured(2), m.captured(3), m.captured(4)});
    return r;
}

/// What one band printed, a line per printed row (texts at the same height joined by " | ").
QStringList linhas(const std::vector<Impresso>& doc, const QString& banda)
{
    QStringList r;
    const Impresso* anterior = nullptr;
    for (const Impresso& t : doc) {
        // A text of another band ends the current row, so two printings of the band with something
        // between them stay apart even at equal heights.
        if (t.banda != banda) {
            anterior = nullptr;
            continue;
        }
        // The page is compared too, since the same height comes back on the next page.
        if (anterior && anterior->pagina == t.pagina && anterior->y == t.y)
            r.last() += u" | "_s + t.texto;
        else
            r << t.texto;
        anterior = &t;
    }
    return r;
}

class RelatorioIdentificacaoCreditoTest : public IdentificacaoCreditoTest
{
protected:
    void SetUp() override
    {
        IdentificacaoCreditoTest::SetUp();
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
             "VALUES (1, 'DM', 'Duplicata'), (2, 'CH', 'Cheque')"_s);
        // Credit 1: two titles (one with additions and discounts), a cheque and a return; all of
        // it identified. Credit 2: pending, nothing identified.
        credito({.chave = 1, .valor = 1000, .identificacao = kHoje});
        tituloIdentificado(1, 11, 600);
        tituloIdentificado(1, 12, 250.5, 9);
        // 595 plus additions of 7 and 3 less discounts of 3 and 2 gives 600, the amount the title
        // was identified with, so the net column agrees with the credit's pending value.
        exec(u"UPDATE KORVA_FIN.RECEBIMENTO_TITULO SET VALOR_BRUTO = 595, ACRESCIMO1 = 7, ACRESCIMO2 = 3, DESCONTO1 = 3, "
             "DESCONTO2 = 2 WHERE ID_RECEBIMENTO_TITULO = 11"_s);
        // This update and the next have no WHERE and reach the rows present at this point, so they
        // must follow the titles; titles that a test adds later are not touched.
        exec(u"UPDATE KORVA_FIN.RECEBIMENTO_TITULO SET USUARIO = 'MARIA', DATA_CRIACAO = :D"_s, {{u"D"_s, kHoje}});
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_ESPECIE_TITULO = 1"_s);
        exec(u"INSERT INTO KORVA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, NUMERO_CHEQUE, CODIGO_CLIENTE, VALOR, "
             "SEQUENCIAL_ESPECIE_TITULO) VALUES (21, '000777', 8, 100, 2)"_s);
        // The database notes who wrote the cheque movement and when.
        chequeIdentificado(1, 21, 100);
        // 600 + 250.50 + 100 + 49.50 makes the full 1000 of credit 1, which is why the report
        // shows it with 0,00 pending.
        devolucao(1, 31, 49.5);
        credito({.chave = 2, .valor = 500});
    }

    /// The register on every status of the day, with its report options over it.
    TF_Rel_Identificacao_credito& opcoes(const QString& conta = u"1234-5"_s)
    {
        // The window is the register's child: it goes before the register it was made for.
        janela.reset();
        abre(conta);
        // The three statuses are ticked before the search runs; the identified credit 1 and the
        // pending credit 2 must both be in the list that the reports print.
        for (QCheckBox* c : {registro->cbPendentes, registro->cbIdentificados, registro->cbEstornados})
            c->setChecked(true);
        registro->b_executaClick();
        janela = std::make_unique<TF_Rel_Identificacao_credito>(*registro);
        // The reference is good until the next opcoes call or TearDown, both of which destroy the
        // window.
        return *janela;
    }

    // Kept as a member so that the window outlives the opcoes call and a report taken from it can
    // still be prepared in the test.
    std::unique_ptr<TF_Rel_Identificacao_credito> janela;

    void TearDown() override
    {
        janela.reset();
        IdentificacaoCreditoTest::TearDown();
    }
};

TEST_F(RelatorioIdentificacaoCreditoTest, AnaliticoMostraCadaCreditoComSeusTitulosChequesEDevolucoesETotais)
{
    const std::vector<Impresso> doc = impressos(opcoes().ppReport1()->Prepare());

    // Empty texts leave no trace in a row: credit 2 has no identification date, so its row has
    // eight texts where credit 1 has nine.
    EXPECT_THAT(linhas(doc, u"ppDetailBand3"_s),
                ElementsAre(u"Recebimento | 1234-5 | 10/12/2026 | Depósito | D1 | 1.000,00 | 10/12/2026 | IDENTIFICADO | 0,00"_s,
                            u"Recebimento | 1234-5 | 10/12/2026 | Depósito | D2 | 500,00 | PENDENTE | 500,00"_s));
    // Titles and cheques print only for the credit that has them; its returns block prints for both.
    EXPECT_THAT(linhas(doc, u"ppSubReport1Cabecalho"_s),
                ElementsAre(u"Títulos"_s,
                            u"Chave | Título | Esp. | Cliente | Usuário Criação | Valor Bruto | Acrésc. | Desc. | Valor Líquido"_s));
    // For title 11 the additions column is 7 + 3 and the discounts column 3 + 2. Title 12 was
    // given neither, so its gross and net are both 250,50.
    EXPECT_THAT(linhas(doc, u"ppSubReport1"_s),
                ElementsAre(u"11 | T11 | DM | Frigorífico Boi Gordo | MARIA - 10/12/2026 | 595,00 | 10,00 | 5,00 | 600,00"_s,
                            u"12 | T12 | DM | Laticínio Serra | MARIA - 10/12/2026 | 250,50 | 0,00 | 0,00 | 250,50"_s));
    EXPECT_THAT(linhas(doc, u"ppSubReport1Rodape"_s), ElementsAre(u"Total: | 845,50 | 10,00 | 5,00 | 850,50"_s));
    EXPECT_THAT(linhas(doc, u"ppSubReport2Cabecalho"_s),
                ElementsAre(u"Cheques"_s,
                            u"Chave | Cheque | Esp. | Cliente | Usuário Criação | Valor Bruto | Acrésc. | Desc. | Valor Líquido"_s));
    EXPECT_THAT(linhas(doc, u"ppSubReport2"_s),
                ElementsAre(u"21 | 000777 | CH | Boi Gordo Filial | MARIA - 10/12/2026 | 100,00 | 0,00 | 0,00 | 100,00"_s));
    EXPECT_THAT(linhas(doc, u"ppSubReport2Rodape"_s), ElementsAre(u"Total: | 100,00 | 0,00 | 0,00 | 100,00"_s));
    EXPECT_THAT(linhas(doc, u"ppSubReport3Cabecalho"_s),
                ElementsAre(u"Devoluções Créditos"_s, u"Data | Espécie | Documento | Histórico | Valor | Conta"_s,
                            u"Devoluções Créditos"_s, u"Data | Espécie | Documento | Histórico | Valor | Conta"_s));
    EXPECT_THAT(linhas(doc, u"ppSubReport3"_s), ElementsAre(u"10/12/2026 | 2 | Devolução de crédito | 49,50 | 1234-5"_s));
    EXPECT_THAT(linhas(doc, u"ppSubReport3Rodape"_s), ElementsAre(u"Total: | 49,50"_s, u"Total: | 0,00"_s));
    EXPECT_THAT(linhas(doc, u"ppSummaryBand1"_s), ElementsAre(u"Total | 1.500,00 | 500,00"_s));
    EXPECT_THAT(linhas(doc, u"ppGroupHeaderBand1"_s).value(0),
                u"Origem | Conta | Data | Histórico | Documento | Valor | Data Identificação | Situação | Pendente"_s);
}

TEST_F(RelatorioIdentificacaoCreditoTest, CabecalhoVemDoFiltroDoRegistroComOuSemConta)
{
    struct Caso
    {
        QString conta;
        QString linhaConta;
        QString banco;
        QString agencia;
    };
    const Caso casos[] = {
        {u"1234-5"_s, u"1234-5 - Movimento"_s, u"1 - Banco do Brasil"_s, u"3040 - Centro"_s},
        {QString(), u" - < Todas >"_s, u"- - -"_s, u"- - -"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linhaConta.toStdString());
        // Each case needs a new register, because the report's header is taken from the filter the
        // register was opened with.
        TF_Rel_Identificacao_credito& o = opcoes(c.conta);
        const std::vector<Impresso> doc = impressos(o.ppReport2()->Prepare());
        EXPECT_THAT(linhas(doc, u"QRBand2"_s),
                    ElementsAre(u"Identificação de Créditos - Sintético"_s, u"Empresa: | Frigorífico 1"_s,
                                u"Conta: | "_s + c.linhaConta, u"Banco: | "_s + c.banco, u"Agência: | "_s + c.agencia,
                                u"Periodo: | 10/12/2026 à 10/12/2026"_s,
                                u"Origem | Conta | Data | Histórico | Documento | Valor | Data Identificação | Situação | Pendente"_s));
        EXPECT_THAT(linhas(doc, u"QRBand4"_s),
                    ElementsAre(u"Korva - Sistemas Corporativos - RB | Emissão: | 10/12/2026 | Pag.: | 1 | Usuário: MARIA"_s));
        // One line per credit, no sub-report, and the sums.
        EXPECT_EQ(linhas(doc, u"ppDetailBand1"_s).size(), 2);
        EXPECT_THAT(linhas(doc, u"ppSummaryBand1"_s), ElementsAre(u"Total | 1.500,00 | 500,00"_s));
    }
}

TEST_F(RelatorioIdentificacaoCreditoTest, LogotipoDaEmpresaNoCabecalhoEIlegivelNaoImpedeOImpresso)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(40, 20, QImage::Format_RGB32).save(&buffer, "PNG");
    const struct
    {
        const char* caso;
        QByteArray logotipo;
        qsizetype imagens;
    } casos[] = {{"legível", png, 1}, {"ilegível", QByteArray("isto nao e uma imagem \xff"), 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        exec(u"UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = 1"_s, {{u"L"_s, c.logotipo}});
        const ReportDocument doc = opcoes().ppReport1()->Prepare();
        // Image items without a decoded picture are left out of the count, so the unreadable logo
        // must give 0 whether or not an item is placed for it.
        const auto logotipos = std::count_if(doc.pages[0].items.begin(), doc.pages[0].items.end(), [](const PlacedItem& i) {
            return i.kind == PlacedItem::Image && !i.image.isNull();
        });
        EXPECT_EQ(logotipos, c.imagens);
        // The summary row closes the report, so finding it shows that an unreadable logo did not
        // cut the printing short.
        EXPECT_EQ(linhas(impressos(doc), u"ppSummaryBand1"_s).size(), 1);
    }
}

TEST_F(RelatorioIdentificacaoCreditoTest, UmCreditoComSeusTitulosFicaNumaSoPagina)
{
    // Credits 3 to 16 with five titles each (keys 100 * credit + n): a page holds four or five groups.
    for (int k = 3; k <= 16; ++k) {
        // Five titles of 100 use up the 500, so these credits add to the value total and nothing
        // to the pending one.
        credito({.chave = k, .valor = 500, .identificacao = kHoje});
        for (int t = 0; t < 5; ++t)
            tituloIdentificado(k, 100 * k + t, 100);
    }
    RelatorioIdentificacaoCredito& relatorio = *opcoes().ppReport1();
    // The titles printed on another page than their credit's line.
    const auto separados = [&relatorio](int& paginas) {
        const ReportDocument preparado = relatorio.Prepare();
        paginas = preparado.pageCount();
        const std::vector<Impresso> doc = impressos(preparado);
        static const QRegularExpression documento(u"^D\\d+$"_s);
        std::map<int, int> paginaDoCredito;
        QStringList r;
        for (const Impresso& t : doc) {
            // A credit's line comes before its titles in printing order, so its page is already
            // known when a title is read. If it were not, operator[] would add page 0 and the
            // title would be reported as separated.
            if (t.banda == u"ppDetailBand3"_s && documento.match(t.texto).hasMatch())
                paginaDoCredito[t.texto.mid(1).toInt()] = t.pagina;
            // The title's key holds its credit: T1403 gives 1403 / 100 = 14. T11 and T12 of credit
            // 1 do not follow that scheme, and the limit of 300 keeps them out.
            if (t.banda == u"ppSubReport1"_s && t.texto.startsWith(u'T') && t.texto.mid(1).toInt() >= 300
                && t.pagina != paginaDoCredito[t.texto.mid(1).toInt() / 100])
                r << t.texto;
        }
        EXPECT_EQ(paginaDoCredito.size(), 16u);
        // 1000 + 500 + 14 x 500 = 8500; the pending 500,00 is credit 2's.
        EXPECT_THAT(linhas(doc, u"ppSummaryBand1"_s), ElementsAre(u"Total | 8.500,00 | 500,00"_s));
        return r;
    };
    int paginas = 0;
    EXPECT_THAT(separados(paginas), ::testing::IsEmpty());
    EXPECT_GE(paginas, 3);
    // The same list with groups free to break splits some credit from its titles.
    relatorio.band(u"ppGroupHeaderBand1"_s)->KeepGroupTogether = false;
    // The counter-check: it shows that separados does find split groups when they occur, so the
    // empty result above means something.
    EXPECT_THAT(separados(paginas), ::testing::Not(::testing::IsEmpty()));
}

TEST_F(RelatorioIdentificacaoCreditoTest, ImprimeDoRegistroVisualizaEImprimeEmPdf)
{
    opcoes();
    posiciona(2);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(u"analitico.pdf"_s);
    int paginas = 0;
    // The action must be set before the click on B_Print, because a modal window holds that click
    // until it is closed. The preview's action is set inside this one in the same way, ahead of
    // B_Visualiza.
    whenModal([&](QWidget* w) {
        auto* o = qobject_cast<TF_Rel_Identificacao_credito*>(w);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->windowTitle(), u"Relatório Identificação de Crédito"_s);
        EXPECT_TRUE(o->RbSintetico->isChecked());
        o->RbAnalitico->setChecked(true);
        whenModal([&](QWidget* p) {
            auto* preview = qobject_cast<TF_Preview*>(p);
            ASSERT_NE(preview, nullptr);
            EXPECT_EQ(preview->Relatorio, o->ppReport1());
            preview->NumEdit1Enter();
            paginas = preview->ppViewer1->pageCount();
            preview->B_Sair->Click();
        });
        o->B_Visualiza->Click();
        // Sends the output to a file before B_Imprime is clicked, so the test needs no printer.
        o->Printer().setOutputFormat(QPrinter::PdfFormat);
        o->Printer().setOutputFileName(pdf);
        o->B_Imprime->Click();
        o->B_Sair->Click();
    });
    registro->B_Print->Click();
    // Guards against a window that did not open: the expectations inside the actions would then be
    // skipped without a failure.
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(registro->Q_Identificao_Credito->FieldByName(u"ID_CREDITO_INDEFINIDO"_s).AsInteger(), 2)
        << "the clerk's credit stays current";

    QProcess texto;
    texto.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    ASSERT_TRUE(texto.waitForFinished(20000)) << "pdftotext (poppler-utils) is needed";
    ASSERT_EQ(texto.exitCode(), 0);
    const QString impresso = QString::fromUtf8(texto.readAllStandardOutput());
    for (const QString& esperado : {u"Identificação de Créditos - Analítico"_s, u"Títulos"_s, u"T11"_s, u"850,50"_s,
                                    u"Devoluções Créditos"_s, u"1.500,00"_s})
        EXPECT_TRUE(impresso.contains(esperado)) << esperado.toStdString() << "\n" << impresso.toStdString();
}

} // namespace
