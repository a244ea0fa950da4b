// The receipt of a posted liquidation as the posting offers it: the payer dialog, then layout A or B
// in the preview, read back as text from the PDF the preview's report exports. A receipt holds only
// the receipts its own transaction wrote.
#include "tests/liquidation/ItensLiquidacaoTest.h"
#include "tests/liquidation/LiquidacaoTituloTest.h"

#include "framework/reports/TF_Preview.h"
#include "liquidation/ReciboLiquidacao.h"
#include "liquidation/TF_LiquidacaoTitulo_ImprimeRecibo.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe_Cheque.h"
#include "liquidation/TF_Liquidacao_Titulo_Modifica.h"
#include "platform/report/Report.h"
#include "platform/ui/SpeedButton.h"

#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

constexpr int kTransacao = 9480;

/// The pages of a report as pdftotext reads its PDF, each page's white space simplified.
QStringList textoPdf(Report& relatorio)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"recibo.pdf"_s);
    relatorio.ExportToPdf(pdf);
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty()) {
        ADD_FAILURE() << "pdftotext (poppler-utils, scripts/install-deps.sh) is not installed";
        return {};
    }
    QProcess p;
    p.start(pdftotext, {pdf, u"-"_s});
    EXPECT_TRUE(p.waitForFinished(30000));
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    while (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    for (QString& pagina : paginas)
        pagina = pagina.simplified();
    return paginas;
}

class ReciboLiquidacaoTest : public LiquidacaoTituloTest
{
protected:
    void SetUp() override
    {
        LiquidacaoTituloTest::SetUp();
        exec(u"UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'Campo Grande', UF = 'MS', CEP = '79000000', ENDERECO = 'Rua A', "
             "NUMERO = '10', CGC = '12345678000195', INSCRICAO_ESTADUAL = '283000000', TELEFONE = '6733334444' "
             "WHERE CODIGO_EMPRESA = 1"_s);
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO) VALUES "
             "(1, 'Banco', 'B'), (2, 'Cheque', 'C'), (3, 'Dinheiro', 'D'), (9, 'Compensação', 'V')"_s);
        exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Banco Itaú')"_s);
    }

    /// A title of the transaction.
    void daTransacao(int chave, int cliente, double valor, const QString& observacao = {})
    {
        titulo({.chave = chave, .numero = u"NF%1"_s.arg(chave), .cliente = cliente, .valor = valor});
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET OBSERVACAO = :O WHERE SEQUENCIAL_TITULO_RECEBER = :K"_s,
             {{u"O"_s, observacao.isEmpty() ? QVariant() : QVariant(observacao)}, {u"K"_s, chave}});
        exec(u"INSERT INTO KORVA_FIN.TRANSACAO_TITULO_RECEBER (ID_TRANSACAO_TITULO_RECEBER, ID_TRANSACAO_LIQUIDACAO, "
             "SEQUENCIAL_TITULO_RECEBER) VALUES (:K, :T, :K)"_s,
             {{u"K"_s, chave}, {u"T"_s, kTransacao}});
    }

    /// The effected row that ties a receipt (in coluna) to the title's line of the transaction.
    void efetuada(int titulo, const QString& coluna, int recebimento)
    {
        exec(u"INSERT INTO KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS (ID_TRANSACAO_BAIXAS_EFETUADAS, SEQUENCIAL_TITULO_RECEBER, "
             "ID_TRANSACAO_TITULO_RECEBER, %1) VALUES (:I, :T, :T, :R)"_s.arg(coluna),
             {{u"I"_s, recebimento}, {u"T"_s, titulo}, {u"R"_s, recebimento}});
    }

    /// A bank receipt of the transaction, or of an earlier one (nestaTransacao false).
    void recebeBanco(int titulo, double bruto, double acrescimo, double desconto, const QDate& data = kHoje,
                     bool nestaTransacao = true)
    {
        exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_TITULO_RECEBER, "
             "CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, VALOR_LIQUIDO) "
             "VALUES (:I, :T, 1, :D, :B, :A, 0, :DS, 0, :L)"_s,
             {{u"I"_s, ++m_chave}, {u"T"_s, titulo}, {u"D"_s, data}, {u"B"_s, bruto}, {u"A"_s, acrescimo},
              {u"DS"_s, desconto}, {u"L"_s, bruto + acrescimo - desconto}});
        if (nestaTransacao)
            efetuada(titulo, u"ID_RECEBIMENTO_TITULO"_s, m_chave);
    }

    void recebeCheque(int titulo, double bruto, double acrescimo, const QString& numero)
    {
        const int recebimento = ++m_chave;
        exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, "
             "CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, ACRESCIMO, DESCONTO, VALOR_LIQUIDO) VALUES (:I, :T, 2, :D, :B, :A, 0, :L)"_s,
             {{u"I"_s, recebimento}, {u"T"_s, titulo}, {u"D"_s, kHoje}, {u"B"_s, bruto}, {u"A"_s, acrescimo},
              {u"L"_s, bruto + acrescimo}});
        exec(u"INSERT INTO KORVA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, NUMERO_CHEQUE, CODIGO_BANCO, CODIGO_AGENCIA, VALOR, "
             "DATA_VENCIMENTO) VALUES (:I, :N, 341, '1234', :L, :V)"_s,
             {{u"I"_s, recebimento}, {u"N"_s, numero}, {u"L"_s, bruto + acrescimo}, {u"V"_s, QDate(2027, 1, 9)}});
        exec(u"INSERT INTO KORVA_FIN.LINK_RECEBIMENTO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_CHEQUE_PRE) "
             "VALUES (:I, :I)"_s, {{u"I"_s, recebimento}});
        efetuada(titulo, u"ID_RECEBIMENTO_TITULO_CHEQUE"_s, recebimento);
    }

    void recebeFatura(int titulo, double valor, int tipo)
    {
        exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
             "CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (:I, :T, :TB, :D, :V, :V)"_s,
             {{u"I"_s, ++m_chave}, {u"T"_s, titulo}, {u"TB"_s, tipo}, {u"D"_s, kHoje}, {u"V"_s, valor}});
        efetuada(titulo, u"SEQUENCIAL_RECEBIMENTO_FATURA"_s, m_chave);
    }

    /// The title's documents: each pair is an invoice number and an order number (0: none).
    void documentos(int titulo, const QList<std::pair<int, int>>& docs)
    {
        for (auto [nota, pedido] : docs) {
            const int k = ++m_chave;
            if (nota)
                exec(u"INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA) VALUES (:K, :N)"_s,
                     {{u"K"_s, k}, {u"N"_s, nota}});
            if (pedido)
                exec(u"INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO) VALUES (:K, :P)"_s,
                     {{u"K"_s, k}, {u"P"_s, pedido}});
            exec(u"INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
                 "SEQUENCIAL_PEDIDO) VALUES (:T, :N, :P)"_s,
                 {{u"T"_s, titulo}, {u"N"_s, nota ? QVariant(k) : QVariant()}, {u"P"_s, pedido ? QVariant(k) : QVariant()}});
        }
    }

    /// Runs the receipt as the posting does; the payer dialog is answered with outro (empty: "Cliente")
    /// and OK. Returns the previewed pages as pdftotext reads them.
    QStringList imprime(const QString& outro = {})
    {
        QStringList paginas;
        whenModal([&](QWidget* janela) {
            auto* d = qobject_cast<TF_LiquidacaoTitulo_ImprimeRecibo*>(janela);
            ASSERT_NE(d, nullptr) << janela->windowTitle().toStdString();
            EXPECT_EQ(d->windowTitle(), u"Imprimir o Recibo em nome do..."_s);
            EXPECT_TRUE(d->RB_Cliente->isChecked());
            EXPECT_FALSE(d->E_Outro->isVisibleTo(d));
            if (!outro.isNull()) {
                d->RB_Outro->click();
                EXPECT_TRUE(d->E_Outro->isVisibleTo(d));
                d->E_Outro->setText(outro);
            }
            whenModal([&](QWidget* p) {
                auto* preview = qobject_cast<TF_Preview*>(p);
                ASSERT_NE(preview, nullptr);
                paginas = textoPdf(*preview->Relatorio);
                preview->B_Sair->Click();
            });
            d->B_OK->click();
        });
        ImprimeReciboLiquidacao(kTransacao, kHoje, nullptr);
        EXPECT_TRUE(modalActionsDone());
        return paginas;
    }

    int m_chave = 0;
};

// Two customers: a page each with the customer's own total in figures and words; a title of two
// invoices shows "DIVERSOS", one of an invoice and an order both; offsets and other dates stay out.
TEST_F(ReciboLiquidacaoTest, LayoutAPaginaPorClienteComSeusTitulosECheques)
{
    // Every title worth what it received: a receipt above the open value is refused.
    daTransacao(101, 7, 350);
    daTransacao(102, 7, 200);
    daTransacao(103, 8, 1149.25);
    recebeBanco(101, 300, 0, 10);
    recebeBanco(101, 50, 0, 0, kHoje.addDays(-1), false);
    recebeCheque(102, 200, 5, u"000555"_s);
    recebeFatura(103, 150.25, 3);
    recebeFatura(103, 999, 9);
    documentos(101, {{4401, 0}, {4402, 0}});
    documentos(102, {{4455, 77}});

    const QStringList paginas = imprime();
    ASSERT_EQ(paginas.size(), 2) << paginas.join(u"\n---\n"_s).toStdString();
    const QString& a = paginas[0];
    const QString& b = paginas[1];
    for (const QString& t : {u"Empresa 1"_s, u"Recibo"_s, u"R$495,00"_s, u"Recebemos de Frigorífico Boi Gordo"_s,
                             u"quatrocentos e noventa e cinco reais ************************"_s,
                             u"Referente ao pagamento de:"_s, u"DIVERSOS"_s, u"4455 / 77"_s, u"290,00"_s, u"205,00"_s,
                             u"10,00"_s, u"Campo Grande, 10 de dezembro de 2026"_s, u"CNPJ: 12.345.678/0001-95"_s})
        EXPECT_TRUE(a.contains(t)) << t.toStdString() << "\n" << a.toStdString();
    EXPECT_FALSE(a.contains(u"Laticínio"_s));
    EXPECT_TRUE(a.contains(u"300,00"_s)) << "yesterday's receipt lowers the open value, not the receipt";
    for (const QString& t : {u"R$150,25"_s, u"Recebemos de Laticínio Serra"_s,
                             u"cento e cinquenta reais e vinte e cinco centavos"_s,
                             u"Conforme Cheque(s) nº(s):"_s, u"000555 - Bco. Banco Itaú - Ag. 1234 - Vencimento 09/01/2027"_s,
                             u"ESTE RECIBO TERÁ QUITAÇÃO PLENA SOMENTE APÓS QUITAÇÃO POSITIVA DO(S) CHEQUE(S) ACIMA."_s})
        EXPECT_TRUE(b.contains(t)) << t.toStdString() << "\n" << b.toStdString();
    EXPECT_FALSE(b.contains(u"999"_s)) << "an offset is no payment";
    EXPECT_FALSE(b.contains(u"Frigorífico"_s));
}

// "Outro": the typed name is the payer, an empty one prints empty; without cheques no cheque clause.
TEST_F(ReciboLiquidacaoTest, LayoutAOutroPagador)
{
    daTransacao(101, 7, 1.01);
    recebeBanco(101, 1.01, 0, 0);
    const struct
    {
        QString outro;
        QString esperado;
    } casos[] = {{u"Cooperativa Vale Verde"_s, u"Recebemos de Cooperativa Vale Verde a importância de"_s},
                 {u""_s, u"Recebemos de a importância de"_s}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.outro.toStdString());
        const QStringList paginas = imprime(c.outro);
        ASSERT_EQ(paginas.size(), 1);
        EXPECT_TRUE(paginas[0].contains(c.esperado)) << paginas[0].toStdString();
        EXPECT_TRUE(paginas[0].contains(u"um real e um centavo"_s));
        EXPECT_FALSE(paginas[0].contains(u"Frigorífico"_s));
        EXPECT_FALSE(paginas[0].contains(u"Conforme Cheque"_s));
    }
}

// Layout B: a page per payer holding the receipt twice, the net amount in words, the payer's titles
// and issue dates joined, and the first non-empty observation of the rows in both copies.
TEST_F(ReciboLiquidacaoTest, LayoutBDuasViasPorPagador)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET LAYOUT_RECIBO = 'LAYOUT_B'"_s);
    // Client 8's row (NF103) comes first and has no observation; client 7's has one.
    daTransacao(101, 7, 300, u"Pago no balcão"_s);
    daTransacao(102, 7, 200, u"Pago no balcão"_s);
    daTransacao(103, 8, 2);
    recebeBanco(101, 300, 0, 10);
    recebeBanco(102, 200, 0, 0);
    recebeBanco(103, 2, 0, 0);

    const QStringList paginas = imprime();
    ASSERT_EQ(paginas.size(), 2) << paginas.join(u"\n---\n"_s).toStdString();
    const QString& a = paginas[0].contains(u"Frigorífico"_s) ? paginas[0] : paginas[1];
    const QString& b = paginas[0].contains(u"Frigorífico"_s) ? paginas[1] : paginas[0];
    for (const QString& t : {u"1ª Via"_s, u"2ª Via"_s, u"Eu, Empresa 1, DECLARO para os devidos fins de direito"_s,
                             u"Frigorífico Boi Gordo a importância líquida de R$ 490,00"_s,
                             u"quatrocentos e noventa reais ************************"_s, u"NF101, NF102"_s,
                             u"30/11/2026, 30/11/2026"_s, u"Pago no balcão"_s, u"Campo Grande, 10 de dezembro de 2026"_s})
        EXPECT_TRUE(a.contains(t)) << t.toStdString() << "\n" << a.toStdString();
    EXPECT_EQ(a.count(u"Pago no balcão"_s), 2) << "the observation is in both copies";
    EXPECT_TRUE(b.contains(u"dois reais ************************"_s)) << b.toStdString();
    EXPECT_EQ(b.count(u"Pago no balcão"_s), 2) << "the same observation on every page";
    EXPECT_TRUE(b.contains(u"Laticínio Serra a importância líquida de R$ 2,00"_s)) << b.toStdString();
}

// Cancelled: the customer is selected again, nothing is read and no receipt is shown.
TEST_F(ReciboLiquidacaoTest, DialogoCanceladoNaoImprime)
{
    daTransacao(101, 7, 300);
    recebeBanco(101, 300, 0, 0);
    whenModal([](QWidget* janela) {
        auto* d = qobject_cast<TF_LiquidacaoTitulo_ImprimeRecibo*>(janela);
        ASSERT_NE(d, nullptr);
        d->RB_Outro->click();
        d->E_Outro->setText(u"Alguém"_s);
        d->B_Cancela->click();
        EXPECT_TRUE(d->RB_Cliente->isChecked());
        EXPECT_TRUE(d->E_Outro->text().isEmpty());
    });
    refuseModal();
    ImprimeReciboLiquidacao(kTransacao, kHoje, nullptr);
    EXPECT_TRUE(modalActionsDone());
}

// An unreadable or empty configuration keeps layout A.
TEST_F(ReciboLiquidacaoTest, LayoutConfigurado)
{
    EXPECT_EQ(LayoutReciboLiquidacao(), u"LAYOUT_A"_s);
    exec(u"UPDATE KORVA.CONFIG_KORVA SET LAYOUT_RECIBO = 'LAYOUT_B'"_s);
    EXPECT_EQ(LayoutReciboLiquidacao(), u"LAYOUT_B"_s);
    ASSERT_EQ(sqlite3_exec(handle, R"(ALTER TABLE "KORVA.CONFIG_KORVA" RENAME TO "KORVA.CONFIG_KORVA_X")", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(LayoutReciboLiquidacao(), u"LAYOUT_A"_s);
}

// Title 13 (1.000,00) received twice on one day through the editor: 100,00 by cheque 000101, then
// 200,00 by cheque 000102.
class ReciboDuasLiquidacoes : public ItensLiquidacao
{
protected:
    void SetUp() override
    {
        ItensLiquidacao::SetUp();
        exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, "
             "NUMERO_CONTA, NOME_CONTA, ATIVA, CODIGO_INDICE) VALUES (501, 1, 341, 29, '1001', 'Caixa loja', 'S', 1)"_s);
    }
    /// One liquidation of part of title 13, by one cheque of that value, posted with "&OK" (antesDoOk
    /// runs just before it); returns its key.
    qint64 recebeEmCheque(double valor, int numero, const std::function<void()>& antesDoOk = {})
    {
        abre({13});
        cab("NUMERO_CONTA").setAsString(u"1001"_s);
        editor->dbNumeroContaExit();
        EXPECT_TRUE(editor->Q_Transacao_Titulo_Receber->Locate(u"SEQUENCIAL_TITULO_RECEBER"_s, 13));
        whenModal([this, valor](QWidget* w) {
            auto* d = qobject_cast<TF_Liquidacao_Titulo_Modifica*>(w);
            ASSERT_NE(d, nullptr);
            tit("VALOR_BRUTO").setAsFloat(valor);
            d->Atualiza_Valor();
            d->B_Grava->Click();
        });
        editor->b_modificaClick();
        valorTipo(2, valor);
        vaiParaTipo(2);
        whenModal([this, valor, numero](QWidget* w) {
            auto* d = qobject_cast<TF_Liquidacao_Titulo_Detalhe_Cheque*>(w);
            ASSERT_NE(d, nullptr);
            d->ComDataPacket1Packet(u"3410029<0180%1>5722003654011"_s.arg(numero, 6, 10, QChar(u'0')));
            editor->Q_Transacao_Recebimento_Cheque->FieldByName(u"VALOR"_s).setAsFloat(valor);
            d->B_Grava->Click();
        });
        editor->b_adicionaChequeClick();
        EXPECT_TRUE(modalActionsDone());
        const qint64 id = static_cast<qint64>(editor->v_id_transacao_liquidacao);
        if (antesDoOk)
            antesDoOk();
        editor->B_OKClick();
        EXPECT_EQ(editor->v_id_transacao_liquidacao, 0) << dialogs->shownTexts().join(u" | "_s).toStdString();
        editor.reset();
        return id;
    }
    /// The receipt offered next: the payer dialog gets OK and the preview's pages go to paginas.
    void leRecibo(QStringList& paginas)
    {
        whenModal([this, &paginas](QWidget* w) {
            auto* d = qobject_cast<TF_LiquidacaoTitulo_ImprimeRecibo*>(w);
            ASSERT_NE(d, nullptr);
            whenModal([&paginas](QWidget* p) {
                auto* preview = qobject_cast<TF_Preview*>(p);
                ASSERT_NE(preview, nullptr);
                paginas = textoPdf(*preview->Relatorio);
                preview->B_Sair->Click();
            });
            d->B_OK->click();
        });
    }
};

// The second receipt is of its own 200,00 in both layouts, figures, words and cheque list: the first
// liquidation's 100,00 and cheque, of the same title and day, stay on the first receipt.
TEST_F(ReciboDuasLiquidacoes, EachReceiptHoldsOnlyItsOwnTransaction)
{
    recebeEmCheque(100, 101);
    exec(u"UPDATE KORVA.CONFIG_KORVA SET IMPRIME_RECIBO_RECEBER = 1"_s);
    QStringList a, b;
    const qint64 segunda = recebeEmCheque(200, 102, [&] { leRecibo(a); });
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(rows(u"SELECT VALOR_LIQUIDO FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE ORDER BY 1"_s),
              (QList<QVariantList>{{100.0}, {200.0}}));
    EXPECT_DOUBLE_EQ(scalar(u"SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(13) FROM DUAL"_s).toDouble(), 700);

    exec(u"UPDATE KORVA.CONFIG_KORVA SET LAYOUT_RECIBO = 'LAYOUT_B'"_s);
    leRecibo(b);
    ImprimeReciboLiquidacao(segunda, QDate(2026, 12, 10), nullptr);
    EXPECT_TRUE(modalActionsDone());

    ASSERT_EQ(a.size(), 1) << a.join(u"\n---\n"_s).toStdString();
    ASSERT_EQ(b.size(), 1) << b.join(u"\n---\n"_s).toStdString();
    for (const QString& t : {u"R$200,00"_s, u"duzentos reais ************************"_s, u"T-13"_s,
                             u"Conforme Cheque(s) nº(s):"_s, u"000102 - Bco. Itaú"_s})
        EXPECT_TRUE(a[0].contains(t)) << t.toStdString() << "\n" << a[0].toStdString();
    for (const QString& t : {u"300,00"_s, u"100,00"_s, u"000101"_s})
        EXPECT_FALSE(a[0].contains(t)) << t.toStdString() << "\n" << a[0].toStdString();
    for (const QString& t : {u"importância líquida de R$ 200,00"_s, u"duzentos reais ************************"_s})
        EXPECT_TRUE(b[0].contains(t)) << t.toStdString() << "\n" << b[0].toStdString();
    EXPECT_FALSE(b[0].contains(u"300,00"_s)) << b[0].toStdString();
}

} // namespace
