// The title-line dialog: adding a title by criterion into a provisional transaction, the gross and
// account rules of its edits, OK's account presence check, and the retention of country 5860.
#include "tests/payments/PagamentoTituloTest.h"

#include "host/LibraryGlobals.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Detalhe.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

class LinhaTituloDetalhe : public PagamentoTituloTest
{
protected:
    void SetUp() override
    {
        PagamentoTituloTest::SetUp();
        exec(u"INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, ATIVA) "
             "VALUES (201, 1, '411', 'Juros pagos', 1), (202, 1, '412', 'Descontos obtidos', 1)"_s);
        exec(u"UPDATE KORVA_FIN.PARAMETROS SET PAG_ACRESCIMO1 = 201, PAG_DESCONTO1 = 202, PAG_ACRESCIMO1_PERMITE_VALOR = 1, "
             "PAG_DESCONTO1_PERMITE_VALOR = 1, PAG_ACRESCIMO1_PERMITE_CONTA = 1, PAG_DESCONTO1_PERMITE_CONTA = 1, "
             "PAG_DESCONTO1_DESCONTO_ATE = 1, PAG_DESCONTO1_ABATIMENTO = 1"_s);
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (5, 'Banco', 'B', 1)"_s);
        titulo({.chave = 1, .valor = 500});
        titulo({.chave = 2, .valor = 300});
        abre();
        janela->seqTransacaoPag = 77;
        janela->indice_conta_default = 1; // paid from an account in reais
        janela->Q_Tipo_Baixa->ParamByName(u"tipo_baixa"_s).setAsInteger(5);
        janela->Q_Tipo_Baixa->Open();
        janela->Q_Pagamento_Titulo->Open();
        dialogo = std::make_unique<TF_Pagamento_Titulo_Novo_Baixa_Detalhe>(*janela);
    }

    void TearDown() override
    {
        dialogo.reset();
        PagamentoTituloTest::TearDown();
    }

    /// "Adiciona" of the write-off: add mode, lines already in the transaction in the key filter;
    /// acao runs while the dialog is open and must close it.
    void adiciona(const std::function<void(TF_Pagamento_Titulo_Novo_Baixa_Detalhe&)>& acao)
    {
        QString filtro;
        for (const QVariantList& l : rows(u"SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR"_s))
            filtro += l[0].toString() + u","_s;
        dialogo->Tag = 9;
        dialogo->v_filtro_titulo_pagar = filtro;
        dialogo->v_Indice_titulo = 1;
        dialogo->MostraCriterio(true);
        whenModal([&](QWidget*) { acao(*dialogo); });
        dialogo->NovoRegistro(*janela->Q_Pagamento_Titulo);
        EXPECT_TRUE(modalActionsDone());
    }

    bool procura(TF_Pagamento_Titulo_Novo_Baixa_Detalhe& d, int criterio, const QString& texto)
    {
        d.CBox_Criterio->setCurrentIndex(criterio);
        d.Edt_Criterio->setText(texto);
        return roda([&] { d.Edt_CriterioExit(); });
    }

    /// Leaves the dialog dropping the pending line.
    static void descarta(TF_Pagamento_Titulo_Novo_Baixa_Detalhe& d, Query& q)
    {
        if (q.State() == dsEdit || q.State() == dsInsert)
            q.Cancel();
        q.CancelUpdates();
        d.close();
    }

    int linhas() { return scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR"_s).toInt(); }

    std::unique_ptr<TF_Pagamento_Titulo_Novo_Baixa_Detalhe> dialogo;
};

// A key of 0 or a text that is no number used to reach the locate statement without a key condition
// and add any open title; now nothing is added.
TEST_F(LinhaTituloDetalhe, ChaveZeroOuTextoNaoAcham)
{
    const QString naoAchou = u"Título pagar inexistente nesta empresa !\r Já liquidado, ou já enviado para pagamento eletrônico!"_s;
    adiciona([&](TF_Pagamento_Titulo_Novo_Baixa_Detalhe& d) {
        for (const QString& texto : {u"0"_s, u"abc"_s}) {
            dialogs->queue(DialogButton::Ok);
            EXPECT_FALSE(procura(d, 0, texto)) << texto.toStdString();
            EXPECT_EQ(dialogs->shownTexts().last(), naoAchou);
            EXPECT_TRUE(janela->Q_Pagamento_Titulo->FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).IsNull());
        }
        EXPECT_EQ(d.Tag, 8);
        descarta(d, *janela->Q_Pagamento_Titulo);
    });
    EXPECT_EQ(linhas(), 0);
}

TEST_F(LinhaTituloDetalhe, AdicionaPorChaveEFiltraAsLinhasDaTransacao)
{
    adiciona([&](TF_Pagamento_Titulo_Novo_Baixa_Detalhe& d) {
        EXPECT_FALSE(d.B_Novo->isEnabled());
        ASSERT_TRUE(procura(d, 0, u"1"_s));
        EXPECT_EQ(d.Tag, 9);
        // The heading shows the title just found (it used to keep the empty line's).
        EXPECT_TRUE(d.Lbl_Titulo->text().endsWith(u" - T1"_s)) << d.Lbl_Titulo->text().toStdString();
        EXPECT_EQ(d.Lbl_Favorecido->text(), u"Fornecedor A"_s);
        EXPECT_FALSE(d.Lbl_Vencimento->text().isEmpty());
        d.B_GravaClick();
    });
    EXPECT_EQ(dialogo->Tag, 1);
    ASSERT_EQ(linhas(), 1);
    // The second title joins; the same title again is refused as a duplicate.
    adiciona([&](TF_Pagamento_Titulo_Novo_Baixa_Detalhe& d) {
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(procura(d, 0, u"1"_s));
        EXPECT_EQ(dialogs->shownTexts().last(), u"O Título Nº T1 para o Favorecido Fornecedor A já existe nesta Liquidação! "_s);
        ASSERT_TRUE(procura(d, 1, u"T2"_s));
        d.B_GravaClick();
    });
    EXPECT_EQ(dialogo->v_titulo_pagar, u" AND TTP.SEQUENCIAL_TITULO_PAGAR IN ( 1,2 )"_s);
    std::set<qint64> vistos;
    Query& q = *janela->Q_Pagamento_Titulo;
    for (q.First(); !q.Eof(); q.Next())
        vistos.insert(q.FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).AsInteger());
    EXPECT_EQ(vistos, (std::set<qint64>{1, 2}));
    const QList<QVariantList> l = rows(u"SELECT VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO, VALOR_COTACAO "
                                       "FROM KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 2"_s);
    ASSERT_EQ(l.size(), 1);
    EXPECT_DOUBLE_EQ(l[0][0].toDouble(), 300);
    EXPECT_DOUBLE_EQ(l[0][1].toDouble(), 300);
    EXPECT_EQ(l[0][2].toInt(), 1);
    EXPECT_DOUBLE_EQ(l[0][3].toDouble(), 1);
}

// A dollar title (US$ 100) added to a write-off paid in reais: without a quotation on the base date
// it is refused with the quotation's message and the line takes nothing (it used to be proposed at
// R$ 100); quoted at 5,20 it comes in as R$ 520 at that rate.
TEST_F(LinhaTituloDetalhe, TituloEmDolarSemCotacaoRecusado)
{
    titulo({.chave = 3, .valor = 100, .indice = 2});
    exec(u"DELETE FROM KORVA_FIN.COTACAO_INDICE"_s);
    janela->DateEdit3->setDate(kQuarta);
    adiciona([&](TF_Pagamento_Titulo_Novo_Baixa_Detalhe& d) {
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(procura(d, 0, u"3"_s));
        EXPECT_EQ(dialogs->shownTexts().last(), u"Não há cotação do índice Dólar (2) em 11/03/2026."_s);
        Query& l = *janela->Q_Pagamento_Titulo;
        EXPECT_TRUE(l.FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).IsNull());
        EXPECT_TRUE(l.FieldByName(u"VALOR_BRUTO"_s).IsNull());
        exec(u"INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :D, 5.2)"_s, {{u"D"_s, kQuarta}});
        ASSERT_TRUE(procura(d, 0, u"3"_s));
        d.B_GravaClick();
    });
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_PAGAR, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO, VALOR_COTACAO "
                   "FROM KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR"_s),
              (QList<QVariantList>{{3, 520.0, 520.0, 1, 5.2}}));
}

// The open value is the title's value less its abatement: with the abatement flag on, the new line
// used to take the abatement off that value a second time, and the posting settled the title for
// 100,00 less than it owed.
TEST_F(LinhaTituloDetalhe, AbatimentoSaiUmaVezDoValorAberto)
{
    exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET ABATIMENTO = 100 WHERE SEQUENCIAL_TITULO_PAGAR = 1"_s);
    adiciona([&](TF_Pagamento_Titulo_Novo_Baixa_Detalhe& d) {
        ASSERT_TRUE(procura(d, 0, u"1"_s));
        d.B_GravaClick();
    });
    const QList<QVariantList> l = rows(u"SELECT VALOR_BRUTO, DESCONTO1, DESCONTO2, VALOR_LIQUIDO "
                                       "FROM KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"_s);
    ASSERT_EQ(l.size(), 1);
    EXPECT_DOUBLE_EQ(l[0][0].toDouble(), 400);
    EXPECT_DOUBLE_EQ(l[0][1].toDouble(), 0);
    EXPECT_DOUBLE_EQ(l[0][2].toDouble(), 0);
    EXPECT_DOUBLE_EQ(l[0][3].toDouble(), 400);
}

TEST_F(LinhaTituloDetalhe, OkSemContaDoAcrescimoRecusa)
{
    adiciona([&](TF_Pagamento_Titulo_Novo_Baixa_Detalhe& d) {
        ASSERT_TRUE(procura(d, 0, u"1"_s));
        Query& q = *janela->Q_Pagamento_Titulo;
        q.FieldByName(u"ACRESCIMO1"_s).setAsFloat(10);
        q.FieldByName(u"CONTA_CA1"_s).Clear();
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(roda([&] { d.B_GravaClick(); }));
        EXPECT_EQ(dialogs->shownTexts().last(), u"Falta Conta Acréscimo 1 !"_s);
        // Leaving the amount gives the slot the company's default account.
        d.Atualiza_Valor();
        EXPECT_EQ(q.FieldByName(u"CONTA_CA1"_s).AsString(), u"411"_s);
        EXPECT_EQ(d.Lbl_CA1->text(), u"Juros pagos"_s);
        EXPECT_DOUBLE_EQ(q.FieldByName(u"VALOR_LIQUIDO"_s).AsFloat(), 510);
        descarta(d, q);
    });
    EXPECT_EQ(linhas(), 0);
}

TEST_F(LinhaTituloDetalhe, BrutoDoisSegueOBrutoOuOAbertoConvertido)
{
    exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TITULO_PAGAR = 1"_s);
    adiciona([&](TF_Pagamento_Titulo_Novo_Baixa_Detalhe& d) {
        ASSERT_TRUE(procura(d, 0, u"1"_s));
        Query& q = *janela->Q_Pagamento_Titulo;
        // Five reais per dollar on the base date.
        EXPECT_DOUBLE_EQ(q.FieldByName(u"VALOR_BRUTO"_s).AsFloat(), 2500);
        q.FieldByName(u"INDICE_VLR_ABERTO"_s).setAsInteger(2);
        q.FieldByName(u"VALOR_ABERTO"_s).setAsFloat(500);
        q.FieldByName(u"VALOR_BRUTO"_s).setAsFloat(500);
        d.DBEdit6Exit();
        EXPECT_DOUBLE_EQ(q.FieldByName(u"VALOR_BRUTO2"_s).AsFloat(), 2500);
        q.FieldByName(u"VALOR_BRUTO"_s).setAsFloat(480);
        d.DBEdit6Exit();
        EXPECT_DOUBLE_EQ(q.FieldByName(u"VALOR_BRUTO2"_s).AsFloat(), 480);
        descarta(d, q);
    });
}

TEST_F(LinhaTituloDetalhe, RetencaoDoPais5860TravaDesconto1)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 5860"_s);
    exec(u"INSERT INTO KORVA_FIS.RETENCAO_IVA_TITULO (SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (1, 12.5)"_s);
    exec(u"INSERT INTO KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR (ID_TRANSACAO_TITULO_PAGAR, ID_TRANSACAO_PAGAMENTO, "
         "SEQUENCIAL_TITULO_PAGAR, VALOR_BRUTO, VALOR_LIQUIDO, VALOR_ABERTO, DATA) VALUES (1, 77, 1, 500, 500, 500, :D)"_s,
         {{u"D"_s, kQuarta}});
    Query& q = *janela->Q_Pagamento_Titulo;
    q.Close();
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    whenModal([&](QWidget*) {
        EXPECT_DOUBLE_EQ(q.FieldByName(u"DESCONTO1"_s).AsFloat(), 12.5);
        EXPECT_FALSE(dialogo->DBEdit9->isEnabled());
        EXPECT_TRUE(dialogo->DBEdit7->isEnabled());
        descarta(*dialogo, q);
    });
    dialogo->AlteraRegistro(q);
    EXPECT_TRUE(modalActionsDone());
}

} // namespace
