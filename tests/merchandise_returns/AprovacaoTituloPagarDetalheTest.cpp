// The return detail of a payable approval: header and tabs in both modes, the commission totals, the
// discounted items, and what its buttons and menu items open (and leave behind when that fails).
#include "tests/merchandise_returns/PedidoDevolucaoTest.h"

#include "host/TF_AprovacaoTituloPagar.h"
#include "merchandise-returns/AbreTituloReceber.h"
#include "merchandise-returns/TF_AprovacaoTituloPagarDetalhe.h"
#include "merchandise-returns/TF_DevolucaoDigitacaoPedido.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "receivables/TF_Titulo_Receber_Novo.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

#include <QAction>
#include <QTableView>
#include <QTimer>

namespace {

using Detalhe = TF_AprovacaoTituloPagarDetalhe;

// Order 100 of the returned invoice 900 as a complete sale with zero prices, its receivable titles 10
// (selected for approval) and 11 (in the history), an instruction on title 10, and the agent's
// commission entries: two releases (base 50 and 30, commission 5 and 3) and a reversal of 10.
class AprovacaoDetalheTest : public PedidoDevolucaoTest
{
protected:
    void SetUp() override
    {
        // The base set-up creates order 100, invoice 900 and the other rows that the updates below
        // change.
        PedidoDevolucaoTest::SetUp();
        // The order of the statements matters: species, commitments and titles are written before
        // the rows that refer to them.
        for (const QString& sql : {
                 u"INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO) "
                 "VALUES (11, 1101, 'Picanha', 1), (12, 1201, 'Costela', 1)"_s,
                 u"UPDATE KORVA_FIN.REPRESENTANTE SET RAZAO_SOCIAL = 'Agente Sete Ltda' WHERE CODIGO_REPRESENTANTE = 7"_s,
                 u"UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_TABELA_PRECO = 10, SEQUENCIAL_CONDICAO_PAGAMENTO = 20, "
                 "ID_ESPECIE_COBRANCA = 30, SEQUENCIAL_REGIAO_VENDA = 3, SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 100"_s,
                 u"UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = 4, TIPO_DEVOLUCAO = 'D', CODIGO_MOTIVO_DEVOLUCAO = 1, "
                 "TIPO_UNIDADE_MEDIDA = 'P', VALOR_UNITARIO = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = 1"_s,
                 u"UPDATE KORVA_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = 'P', VALOR_UNITARIO = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = 2"_s,
                 u"INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
                 "VALUES (1, 'DP', 'Duplicata')"_s,
                 u"INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Receitas', 'R')"_s,
                 u"INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, "
                 "CODIGO_GRUPO_EMPENHO) VALUES (10, 'Venda', 1, 1, 1)"_s,
                 u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                 "CODIGO_CLIENTE, NUMERO_TITULO, VALOR, CODIGO_REPRESENTANTE, DATA_VENCIMENTO, CODIGO_EMPENHO, "
                 "SEQUENCIAL_ESPECIE_TITULO) VALUES "
                 "(10, 1, 1, 50, '1234-1', 175, 7, TO_DATE('15/01/2027', 'DD/MM/YYYY'), 10, 1), "
                 "(11, 1, 1, 50, '1234-2', 175, 7, TO_DATE('15/02/2027', 'DD/MM/YYYY'), 10, 1)"_s,
                 u"INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
                 "SEQUENCIAL_PEDIDO) VALUES (10, 900, 100), (11, 900, 100)"_s,
                 u"INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
                 "SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO_CRIACAO, COMPLEMENTO, OBSERVACAO) "
                 "VALUES (1, 61, 10, TO_DATE('10/12/2026', 'DD/MM/YYYY'), 'CLARA', '15,00', 'Devolução parcial')"_s,
                 u"INSERT INTO KORVA_FIN.ESPECIE_COMISSAO (CODIGO_ESPECIE_COMISSAO, DESCRICAO, OPERACAO) "
                 "VALUES (1, 'Comissão', 'C'), (2, 'Estorno', 'D')"_s,
                 u"INSERT INTO KORVA_FIN.CONTA_CORRENTE_AGENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_PEDIDO, "
                 "CODIGO_ESPECIE_COMISSAO, TIPO_LIBERACAO, VALOR_BASE, VALOR, ALIQUOTA_COMISSAO) VALUES "
                 "(1, 7, 100, 1, 'L', 50, 5, 10), (2, 7, 100, 1, NULL, 30, 3, 10), (3, 7, 100, 2, 'D', 100, 10, 10)"_s,
             })
            exec(sql);
        // The approval window acts as the host. Its two lists are replaced by one-row queries, so
        // the current title is fixed: 10 in the selection and 11 in the history.
        aprovacao = std::make_unique<TF_AprovacaoTituloPagar>(&DataBase());
        aprovacao->Q_Titulos->SQL.setText(u"SELECT 1 CODIGO_EMPRESA, 10 SEQUENCIAL_TITULO_RECEBER FROM DUAL"_s);
        aprovacao->Q_Titulos->Open();
        aprovacao->Q_Historico->SQL.setText(u"SELECT 11 SEQUENCIAL_TITULO_RECEBER FROM DUAL"_s);
        aprovacao->Q_Historico->Open();
    }
    void TearDown() override
    {
        // Released before the base tear-down because its queries use the fixture's database.
        aprovacao.reset();
        PedidoDevolucaoTest::TearDown();
    }

    // Gives the texts as a grid would show them, so amounts are compared in their formatted form,
    // such as "10,00". It leaves the cursor at the end of the query.
    static QStringList coluna(Query& q, const QString& campo)
    {
        QStringList valores;
        for (q.First(); !q.Eof(); q.Next())
            valores << q.FieldByName(campo).DisplayText();
        return valores;
    }

    /// The rows of the order's items and the items it keeps, to see that nothing went.
    QList<QVariantList> pedidoGravado()
    {
        // The left join keeps the order visible even with its items gone, so a lost order and lost
        // items give different results. Intact, it returns two rows, one per item.
        return rows(u"SELECT P.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_ITEM_PEDIDO, I.VALOR_UNITARIO FROM KORVA_VEN.PEDIDO P "
                    "LEFT JOIN KORVA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                    "WHERE P.SEQUENCIAL_PEDIDO = 100 ORDER BY 2"_s);
    }

    std::unique_ptr<TF_AprovacaoTituloPagar> aprovacao;
};

// Compares the queries' values with the texts on the header, so both the sums and their way to the
// screen are covered.
TEST_F(AprovacaoDetalheTest, NormalModeShowsTheSelectedTitleAndTheOrdersCommissionTotals)
{
    Detalhe d;
    // No title is passed in: the detail finds the approval window by itself, so aprovacao has to
    // exist by now.
    d.Mostra();

    EXPECT_EQ(d.DBText_Pedido->text(), u"100"_s);
    EXPECT_EQ(d.DBText_NotaFiscal->text(), u"1234"_s);
    EXPECT_EQ(d.DBText_Titulo->text(), u"1234-1"_s);
    // The agent's code 7 is shown padded to eight digits.
    EXPECT_EQ(d.DBText_Agente->text().trimmed(), u"00000007 - Agente Sete Ltda"_s);
    EXPECT_EQ(d.PageControl1->ActivePage(), d.TS_Instrucoes);
    EXPECT_TRUE(d.b_imprime->isEnabled());
    EXPECT_EQ(d.b_detalhe->Caption(), u"&Título Receber"_s);
    EXPECT_EQ(d.b_imprime->Caption(), u"&Pedido"_s);
    EXPECT_EQ(coluna(*d.Q_Instrucao, u"DESCRICAO"_s), QStringList{u"Abatimento"_s});
    EXPECT_EQ(coluna(*d.Q_Instrucao, u"USERNAME"_s), QStringList{u"CLARA"_s});

    // A reversal ("D") counts only as "Extorno Comissão"; a release of any other type, or none, in the
    // two others.
    EXPECT_EQ(coluna(*d.Q_ContaCorrente, u"TIPO"_s), (QStringList{u"C"_s, u"C"_s, u"D"_s}));
    // 50 + 30 = 80 for the base and 5 + 3 = 8 for the commission. The reversal's base of 100 stays
    // out of the 80, and its 10 appears separately.
    EXPECT_EQ(d.Q_ContaCorrente->FieldByName(u"VALOR_PEDIDO"_s).AsFloat(), 80);
    EXPECT_EQ(d.Q_ContaCorrente->FieldByName(u"VALOR_COMISSAO"_s).AsFloat(), 8);
    EXPECT_EQ(d.Q_ContaCorrente->FieldByName(u"EXTORNO_COMISSAO"_s).AsFloat(), 10);
    EXPECT_EQ(d.DBText_TotalValorBase->text(), u"80,00"_s);
    EXPECT_EQ(d.DBText_Comissao->text(), u"8,00"_s);
    EXPECT_EQ(d.DBText_ExtornoComissao->text(), u"10,00"_s);
}

TEST_F(AprovacaoDetalheTest, ReturnedItemsListEachDiscountedItemOnceWithItsCommissionDebit)
{
    struct Caso
    {
        const char* nome;
        // A statement run before the window opens; empty leaves the data as they are.
        QString preparo;
        QStringList produtos;
        QStringList descontoComissao;
    };
    const Caso casos[] = {
        {"a debit entry", {}, {u"Picanha"_s}, {u"10,00"_s}},
        // Fixed: each debit entry of the order listed the item once more (and doubled its discount
        // total); the order's debits are one sum beside each item.
        {"two debit entries",
         u"INSERT INTO KORVA_FIN.CONTA_CORRENTE_AGENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_PEDIDO, "
         "CODIGO_ESPECIE_COMISSAO, TIPO_LIBERACAO, VALOR_BASE, VALOR, ALIQUOTA_COMISSAO) VALUES (4, 7, 100, 2, 'D', 40, 4, 10)"_s,
         {u"Picanha"_s}, {u"14,00"_s}},
        // Only credits: the item stays, without a commission debit.
        {"credits only", u"DELETE FROM KORVA_FIN.CONTA_CORRENTE_AGENTE WHERE SEQUENCIAL_CONTA_CORRENTE IN (3, 4)"_s,
         {u"Picanha"_s}, {u"0,00"_s}},
        {"no entries", u"DELETE FROM KORVA_FIN.CONTA_CORRENTE_AGENTE"_s, {u"Picanha"_s}, {u"0,00"_s}},
        {"no discounted item", u"UPDATE KORVA_VEN.ITEM_PEDIDO SET DESCONTO = 0"_s, {}, {}},
    };
    // The cases build on each other, as nothing is restored between them. The second adds entry 4,
    // giving 10 + 4 = 14; the third removes both debits; the fourth removes the remaining credits;
    // the fifth clears the discounts. Changing their order changes the expected values.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.preparo.isEmpty())
            exec(c.preparo);
        // A new window for each case, so its queries read the data as just prepared.
        Detalhe d;
        d.Mostra();
        EXPECT_EQ(coluna(*d.Q_Comissao, u"PRODUTO"_s), c.produtos);
        EXPECT_EQ(coluna(*d.Q_Comissao, u"Desc. Comissão"_s), c.descontoComissao);
        if (!c.produtos.isEmpty()) {
            EXPECT_EQ(coluna(*d.Q_Comissao, u"TIPO"_s), QStringList{u"Devolução"_s});
            EXPECT_EQ(coluna(*d.Q_Comissao, u"MOTIVO"_s), QStringList{u"Avaria"_s});
            EXPECT_EQ(coluna(*d.Q_Comissao, u"Qtd Devolvida"_s), QStringList{u"4,00"_s});
            // The discount belongs to the item and stays 1.5 in the first four cases, however many
            // commission entries the order has.
            EXPECT_EQ(d.Q_Comissao->FieldByName(u"DESCONTO_TOTAL"_s).AsFloat(), 1.5);
        }
        // Counts the rows in the grid's own model as well, so the list the user sees cannot differ
        // from the query.
        EXPECT_EQ(d.DBGrid_Comissao->View()->model()->rowCount(), c.produtos.size());
    }
}

TEST_F(AprovacaoDetalheTest, ThePedidoMenuItemDoesNothingWhileTheTituloReceberItemActs)
{
    Detalhe d;
    d.Mostra();
    EXPECT_EQ(d.Pedido1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(d.TituloReceber1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    // Set before the menu item is triggered, so that a window opening from it would be noticed.
    refuseModal();
    d.Pedido1->trigger();
    EXPECT_TRUE(dialogs->shown().isEmpty());
    EXPECT_EQ(pedidoGravado().size(), 2);

    // The other item runs "&Título Receber": here it fails, and the failure reaches the error window.
    QStringList erros;
    // A menu action reports its error to this handler rather than to the caller. The handler holds
    // a reference to the local list, so it is removed again before the test ends.
    setApplicationExceptionHandler([&erros](std::exception_ptr e) { erros << exceptionMessage(e); });
    // SQLite looks in the temp schema first, so this one-column table hides the real one and
    // queries for its columns fail.
    raw(u"CREATE TEMP TABLE \"KORVA_FIN.TITULO_RECEBER\" (X)"_s);
    d.TituloReceber1->trigger();
    // The temp prefix matters: it removes the table that hides the real one, and the real titles
    // come back untouched.
    raw(u"DROP TABLE temp.\"KORVA_FIN.TITULO_RECEBER\""_s);
    setApplicationExceptionHandler({});
    EXPECT_EQ(erros.size(), 1);
}

TEST_F(AprovacaoDetalheTest, TituloReceberShowsTheSelectedTitleReadOnlyAsksNothingAndResumesTimer1)
{
    Detalhe d;
    d.Mostra();
    // Stopped here so that finding it active at the end proves the button's action started it.
    aprovacao->Timer1->stop();
    // Row count and total in a single text, which notices a title added, removed or changed in
    // value.
    const QVariant antes = scalar(u"SELECT COUNT(*) || '|' || SUM(VALOR) FROM KORVA_FIN.TITULO_RECEBER"_s);
    // Set inside the window's handler; without it, a window that did not open would skip the
    // checks there unnoticed.
    bool visto = false;
    whenModal([&](QWidget* w) {
        auto* t = qobject_cast<TF_Titulo_Receber_Novo_Detalhe*>(w);
        ASSERT_NE(t, nullptr);
        visto = true;
        EXPECT_EQ(t->MainTable->FieldByName(u"NUMERO_TITULO"_s).AsString(), u"1234-1"_s);
        // A viewer offers no saving: the command is hidden, removing an instruction is off, and
        // leaving remains possible.
        EXPECT_FALSE(t->Grava1->isVisible());
        EXPECT_FALSE(t->b_del_instrucao->isEnabled());
        EXPECT_TRUE(t->B_Sair->isEnabled());
        t->B_Sair->Click();
    });
    d.b_detalhe->Click();
    EXPECT_TRUE(modalActionsDone());
    EXPECT_TRUE(visto);
    // Leaving raised no question, so opening the title to look at it did not count as a change.
    EXPECT_TRUE(dialogs->shown().isEmpty()) << dialogs->shownTexts().join(u'\n').toStdString();
    EXPECT_EQ(scalar(u"SELECT COUNT(*) || '|' || SUM(VALOR) FROM KORVA_FIN.TITULO_RECEBER"_s), antes);
    EXPECT_TRUE(aprovacao->Timer1->isActive());
    // The register that served to open the title is gone too, and its global pointer has been
    // cleared.
    EXPECT_TRUE(F_Titulo_Receber_Novo.isNull());
}

TEST_F(AprovacaoDetalheTest, AFailingTituloReceberTurnsTimer1BackOnAndReleasesTheRegister)
{
    Detalhe d;
    d.Mostra();
    // Both failures come before a window could open, so one that opened would be wrong here.
    refuseModal();
    struct Caso
    {
        const char* nome;
        QString titulos;
        QString quebra;
        // An empty text skips its step: titulos leaves the selection as it stands, quebra breaks
        // nothing, and mensagem accepts whatever text the error has.
        QString mensagem;
    } const casos[] = {
        {"an unknown title", u"SELECT 1 CODIGO_EMPRESA, 999 SEQUENCIAL_TITULO_RECEBER FROM DUAL"_s, {},
         u"O título a receber 999 não foi encontrado."_s},
        // The register's list cannot be read.
        {"a database failure", {}, u"CREATE TEMP TABLE \"KORVA_FIN.TITULO_RECEBER\" (X)"_s, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.titulos.isEmpty()) {
            // The query is closed before its text changes and opened again, so the current row is
            // the one with title 999.
            aprovacao->Q_Titulos->Close();
            aprovacao->Q_Titulos->SQL.setText(c.titulos);
            aprovacao->Q_Titulos->Open();
        }
        if (!c.quebra.isEmpty())
            raw(c.quebra);
        // The host pauses its refresh before the action.
        aprovacao->Timer1->stop();
        QString erro;
        try {
            // Calls the handler itself, not the button, so the exception arrives here and its text
            // can be compared.
            d.b_detalheClick();
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        // Undone before the checks, so the real table is back whatever their outcome.
        if (!c.quebra.isEmpty())
            raw(u"DROP TABLE temp.\"KORVA_FIN.TITULO_RECEBER\""_s);
        EXPECT_FALSE(erro.isEmpty());
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(erro, c.mensagem);
        }
        // The timer has to come back on the failing path too, or the host's list would stop
        // refreshing after one error.
        EXPECT_TRUE(aprovacao->Timer1->isActive());
        // Five minutes in milliseconds: resuming keeps the host's interval.
        EXPECT_EQ(aprovacao->Timer1->interval(), 300000);
        EXPECT_TRUE(F_Titulo_Receber_Novo.isNull());
    }

    // No approval window at all: a plain message, nothing opened.
    aprovacao.reset();
    try {
        d.b_detalheClick();
        // Records a failure without throwing, so the catch below does not mistake it for the
        // expected error.
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), u"A janela de aprovação de títulos a pagar não está aberta."_s);
    }
}

TEST_F(AprovacaoDetalheTest, PedidoShowsTheZeroPricedOrderReadOnlyAndDeletesNothing)
{
    // Taken before the window opens, with both items at price zero, to be compared with the same
    // rows after it closes.
    const QList<QVariantList> antes = pedidoGravado();
    ASSERT_EQ(antes.size(), 2);
    Detalhe d;
    d.Mostra();
    bool visto = false;
    whenModal([&](QWidget* w) {
        auto* j = qobject_cast<TF_DevolucaoDigitacaoPedido*>(w);
        ASSERT_NE(j, nullptr);
        visto = true;
        // Both items are loaded although their prices are zero, and the window has the order of
        // the selected title.
        EXPECT_EQ(j->Q_Pedido().FieldByName(u"SEQUENCIAL_PEDIDO"_s).AsInteger(), 100);
        EXPECT_EQ(j->Q_Item_Pedido->RecordCount(), 2);
        // The fields are locked and no item can be added; the exit is the one button checked here
        // that stays on.
        EXPECT_TRUE(j->DBEdit1->isReadOnly());
        EXPECT_FALSE(j->b_adiciona->isEnabled());
        EXPECT_TRUE(j->B_Sair->isEnabled());
        j->B_Sair->Click();
    });
    d.b_imprime->Click();
    EXPECT_TRUE(modalActionsDone());
    EXPECT_TRUE(visto);
    // Closing a viewer of an order with zero prices neither asks nor deletes.
    EXPECT_TRUE(dialogs->shown().isEmpty()) << dialogs->shownTexts().join(u'\n').toStdString();
    EXPECT_EQ(pedidoGravado(), antes);
}

TEST_F(AprovacaoDetalheTest, HistoryModeShowsTheHistoryTitleWithTheEntryWindowsOrderAndNoPedido)
{
    // The entry window looking at order 100, as the order's history opens it.
    TF_DevolucaoMercadoriaAssistente visor(nullptr);
    // Closed first, so that opening it again runs the query with the new order number.
    visor.Q_Pedido->Close();
    visor.Q_Pedido->ParamByName(u"SEQUENCIAL_PEDIDO"_s).setAsFloat(100);
    visor.Q_Pedido->Open();
    TF_DevolucaoDigitacaoPedido entrada(&visor);
    // Set before the click below, since it is what makes the detail open on the history title.
    entrada.Historico_Pedido = true;
    // Removes the release with base 50, which leaves 30 and the reversal of 10. The totals then
    // differ from the 80,00 of normal mode, so they must have been read for this window.
    exec(u"DELETE FROM KORVA_FIN.CONTA_CORRENTE_AGENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 1"_s);

    bool visto = false;
    whenModal([&](QWidget* w) {
        auto* d = qobject_cast<Detalhe*>(w);
        ASSERT_NE(d, nullptr);
        visto = true;
        EXPECT_TRUE(d->titulo_historico);
        // "1234-2" is title 11, the row of Q_Historico, while the selection in Q_Titulos is still
        // on title 10.
        EXPECT_EQ(d->DBText_Titulo->text(), u"1234-2"_s);
        EXPECT_EQ(d->DBText_Pedido->text(), u"100"_s);
        EXPECT_EQ(d->DBText_TotalValorBase->text(), u"30,00"_s);
        EXPECT_EQ(d->DBText_ExtornoComissao->text(), u"10,00"_s);
        EXPECT_EQ(d->PageControl1->ActivePage(), d->TS_Instrucoes);
        // The one instruction belongs to title 10, so an empty list confirms that the tab follows
        // the history title.
        EXPECT_TRUE(d->Q_Instrucao->IsEmpty());
        EXPECT_FALSE(d->b_imprime->isEnabled());
        // The order button's handler opens nothing in this mode either.
        d->b_imprimeClick();
        d->B_Sair->Click();
    });
    // Opens the detail as a modal window, so the checks above run inside this call and the lines
    // after it run once that window has closed.
    entrada.b_devolucaoClick();
    EXPECT_TRUE(modalActionsDone());
    EXPECT_TRUE(visto);
}

} // namespace
