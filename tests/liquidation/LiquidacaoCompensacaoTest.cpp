// The offset against payable titles of the customer: the dialog that chooses them (key list 99), the
// offset type's value following the chosen payables, the removal of one, the offer on showing, and
// the posted offset as the cancellation's details show it.
#include "tests/liquidation/ItensLiquidacaoTest.h"

#include "framework/routines/ClausulaIn.h"
#include "liquidation/TF_AdicionarTituloPagar.h"
#include "liquidation/TF_Cancelamento_DetalhesLiquidacao.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SpeedButton.h"

namespace {

// Drives the editor with type 5, the offset, as the current payment type and compares the result
// in the database with what the editor's own dataset holds. Payables are seeded first, then the
// editor is opened on its receivable titles. The payables dialog is handled by a callback
// registered before the call that opens it, and message answers are queued ahead in the same way,
// because that call does not return until the window is closed. The choice lives in
// KORVA.CLAUSULA_IN under key 99, and the type's value is worked out again from it after a choice
// or a removal.
class LiquidacaoCompensacao : public ItensLiquidacao
{
protected:
    /// The payables dialog as the next modal window; naJanela acts on it and closes it.
    void noDialogo(const std::function<void(TF_AdicionarTituloPagar&)>& naJanela)
    {
        // naJanela is captured by value: noDialogo returns before the dialog opens, so a reference
        // to its parameter would be dangling when the callback runs.
        whenModal([naJanela](QWidget* w) {
            auto* d = qobject_cast<TF_AdicionarTituloPagar*>(w);
            ASSERT_NE(d, nullptr);
            naJanela(*d);
            // A dialog that naJanela already closed is left alone; one still open must be closed
            // here, or the click that opened it would not return.
            if (d->isVisible())
                d->close();
        });
    }
    // Sorted by number, so comparisons do not depend on the order of insertion. A key written
    // twice would appear twice and fail them.
    QList<int> escolhidos()
    {
        QList<int> r;
        for (const QVariantList& l : rows(u"SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 99 ORDER BY 1"_s))
            r << l.value(0).toInt();
        return r;
    }
    // Returns -1 when the dataset has no row for the type, which keeps a missing row apart from a
    // row with value zero. Locate moves the editor's current row as a side effect.
    double valorNaGrade(int codigo)
    {
        Query& t = *editor->Q_Transacao_Tipo_Baixa;
        return t.Locate(u"CODIGO_TIPO_BAIXA"_s, codigo) ? t.FieldByName(u"VALOR"_s).AsFloat() : -1;
    }
};

TEST_F(LiquidacaoCompensacao, TheOffsetIsThePayablesTotalButNeverMoreThanTheTitles)
{
    struct Caso
    {
        QList<double> pagar;
        double compensado;
    };
    // Title 13 is worth 1.000,00: 300 stays 300, 1200 is cut to 1000, and 450.10 + 549.90 reaches
    // the limit exactly, so nothing is cut.
    const Caso casos[] = {{{300}, 300}, {{1200}, 1000}, {{450.10, 549.90}, 1000}};
    // The counter runs on across the cases, giving keys 501, then 502, then 503 and 504, so no key
    // comes back with another value.
    int chave = 500;
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.compensado);
        // The dialog is told to select everything, so a payable left from the case before would be
        // added to this one's total.
        exec(u"DELETE FROM KORVA_FIN.TITULO_PAGAR"_s);
        for (double v : c.pagar)
            pagar(++chave, v);
        abre({13});
        vaiParaTipo(5);
        noDialogo([](TF_AdicionarTituloPagar& d) {
            d.b_selecionaTodosClick();
            d.B_OKClick();
        });
        editor->b_adicionaPagarClick();
        EXPECT_DOUBLE_EQ(valorTipoNoBanco(5), c.compensado);
        // The database and the editor's dataset are checked apart: the row could be written
        // correctly while the grid still showed the old value.
        EXPECT_DOUBLE_EQ(valorNaGrade(5), c.compensado);
        EXPECT_EQ(editor->Q_TitulosPagar_Selecionados->RecordCount(), c.pagar.size());
        EXPECT_TRUE(editor->b_excluiPagar->isEnabled());
        editor->close();
        // Destroying the editor, not just closing it, makes the next case start without its
        // datasets and transaction id.
        editor.reset();
    }
    EXPECT_TRUE(modalActionsDone());
}

// 300 + 200 = 500 stays under the title's 1.000,00, so the limit does not hide the effect of a
// removal on the value.
TEST_F(LiquidacaoCompensacao, RemovingTheLastPayableTakesTheOffsetOut)
{
    pagar(501, 300);
    pagar(502, 200);
    abre({13});
    vaiParaTipo(5);
    noDialogo([](TF_AdicionarTituloPagar& d) {
        d.b_selecionaTodosClick();
        d.B_OKClick();
    });
    editor->b_adicionaPagarClick();
    EXPECT_DOUBLE_EQ(valorTipoNoBanco(5), 500);

    // Declined: nothing changes.
    dialogs->queue(DialogButton::No);
    editor->b_excluiPagarClick();
    EXPECT_EQ(escolhidos(), (QList<int>{501, 502}));
    EXPECT_EQ(dialogs->shownTexts().last(), u"Confirmar Exclusão do Titulo Selecionado?"_s);

    dialogs->queue(DialogButton::Yes);
    editor->b_excluiPagarClick();
    EXPECT_EQ(escolhidos().size(), 1);
    // Which payable goes first depends on the current row, which the test does not fix. The
    // expected value follows the one left: 300 if 501 remains, 200 if 502 remains.
    EXPECT_DOUBLE_EQ(valorTipoNoBanco(5), escolhidos() == QList<int>{501} ? 300 : 200);

    dialogs->queue(DialogButton::Yes);
    editor->b_excluiPagarClick();
    EXPECT_TRUE(escolhidos().isEmpty());
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = 5"_s).toInt(), 0);
    // The type's row is gone from the database, yet the dataset still lists type 5 with zero; a
    // missing row would give -1 here.
    EXPECT_DOUBLE_EQ(valorNaGrade(5), 0);
    EXPECT_FALSE(editor->b_excluiPagar->isEnabled());
    EXPECT_TRUE(modalActionsDone());
}

// Payables 501 to 505 are worth 10 to 50, so the total alone tells which ones were chosen.
TEST_F(LiquidacaoCompensacao, TheDialogMarksInvertsAndOffersOnlyWhatIsNotChosen)
{
    for (int k = 501; k <= 505; ++k)
        pagar(k, 10 * (k - 500));
    abre({13});
    vaiParaTipo(5);
    noDialogo([](TF_AdicionarTituloPagar& d) {
        Query& q = *d.Q_TitulosPagar;
        EXPECT_EQ(q.RecordCount(), 5);
        // Rows 1 and 3 are 501 and 503. Inverting the marks leaves 502, 504 and 505, and 20 + 40 +
        // 50 gives the 110 expected at the end.
        for (int linha : {1, 3}) {
            q.setRecNo(linha);
            q.Edit();
            q.FieldByName(u"SELECIONA"_s).setAsInteger(1);
            q.Post();
        }
        d.b_inverteSelecaoClick();
        EXPECT_EQ(q.RecNo(), 5) << "left on the last row";
        d.B_OKClick();
    });
    editor->b_adicionaPagarClick();
    EXPECT_EQ(escolhidos(), (QList<int>{502, 504, 505}));

    // Those chosen are not offered again; none marked keeps the dialog open.
    noDialogo([this](TF_AdicionarTituloPagar& d) {
        // Five payables less the three chosen leaves 501 and 503.
        EXPECT_EQ(d.Q_TitulosPagar->RecordCount(), 2);
        dialogs->queue(DialogButton::Ok);
        d.B_OKClick();
        EXPECT_EQ(dialogs->shownTexts().last(), u"Não Existe Titulo selecionado, verifique"_s);
        EXPECT_TRUE(d.isVisible());
        // Marking everything first gives the clearing something to undo; otherwise the zero below
        // would prove nothing.
        d.b_selecionaTodosClick();
        d.b_desmarcaTodosClick();
        EXPECT_EQ(d.Q_TitulosPagar->FieldByName(u"SELECIONA"_s).AsInteger(), 0);
        d.B_CancelaClick();
    });
    editor->b_adicionaPagarClick();
    EXPECT_EQ(escolhidos(), (QList<int>{502, 504, 505}));
    EXPECT_DOUBLE_EQ(valorTipoNoBanco(5), 110) << "the rule runs again after \"&Cancela\"";
    EXPECT_TRUE(modalActionsDone());
}

// There are two ways to end with nothing to offset. Titles of different customers stop the click
// before the dialog opens, while a customer without open payables still gets the dialog, with its
// OK disabled.
TEST_F(LiquidacaoCompensacao, TitlesOfTwoCustomersOrNoPayablesOffsetNothing)
{
    exec(u"INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (8, 'Frigorífico Sul')"_s);
    titulo(14, Real, 200);
    // Title 14 is moved to customer 8 before the editor opens, while title 13 belongs to customer
    // 7.
    exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 8 WHERE SEQUENCIAL_TITULO_RECEBER = 14"_s);
    abre({13, 14});
    vaiParaTipo(5);
    EXPECT_FALSE(editor->TitulosMesmoCliente());
    dialogs->queue(DialogButton::Ok);
    // No callback is registered for this click, because the abort comes before any payables dialog
    // is shown.
    EXPECT_THROW(editor->b_adicionaPagarClick(), SilentAbort);
    EXPECT_EQ(dialogs->shownTexts().last(), u"Não permitido os \"Títulos &Selecionados\" não são do mesmo Cliente"_s);
    editor->close();

    abre({13});
    vaiParaTipo(5);
    noDialogo([this](TF_AdicionarTituloPagar& d) {
        // The message has already been shown when the callback runs, so its answer has to be
        // queued outside, before the click.
        EXPECT_EQ(dialogs->shownTexts().last(), u"Cliente não possui nenhum titulo a pagar em aberto."_s);
        EXPECT_FALSE(d.B_OK->isEnabled());
        d.B_CancelaClick();
    });
    dialogs->queue(DialogButton::Ok);
    editor->b_adicionaPagarClick();
    EXPECT_DOUBLE_EQ(valorTipoNoBanco(5), 0);
    EXPECT_TRUE(modalActionsDone());
}

// With the parameter on, opening the editor asks the question and then shows the dialog. Answer
// and callback are therefore registered before abre, and no button is clicked.
TEST_F(LiquidacaoCompensacao, ShowingTheEditorOffersTheCustomersOpenPayables)
{
    exec(u"UPDATE KORVA_FIN.PARAMETROS SET UTILIZA_COMPENSACAO_FINANCEIRA = 1"_s);
    pagar(501, 300);
    dialogs->queue(DialogButton::Yes);
    noDialogo([](TF_AdicionarTituloPagar& d) {
        // The dialog receives the customer, company and currency of the liquidation, which decide
        // the payables it can offer.
        EXPECT_DOUBLE_EQ(d.CodigoCliente(), 7);
        EXPECT_DOUBLE_EQ(d.Empresa(), 1);
        EXPECT_DOUBLE_EQ(d.Moeda(), Real);
        d.b_selecionaTodosClick();
        d.B_OKClick();
    });
    abre({13});
    EXPECT_EQ(dialogs->shownTexts().first(),
              u"Identificamos que o Cliente 7 - Açougue Central possui Títulos a Pagar abertos. Deseja compensá-los?"_s);
    EXPECT_DOUBLE_EQ(valorTipoNoBanco(5), 300);
    EXPECT_TRUE(modalActionsDone());
}

// Title 13 (1.000,00) offset whole against payable 501 (1.200,00): the posting pays 1.000,00 of it
// and the details of the posted liquidation list that payable with what it was paid, beside the
// title with its offset receipt.
TEST_F(LiquidacaoCompensacao, ThePostedOffsetsDetailsListThePayablePaidWithItsAmount)
{
    pagar(501, 1200);
    pagar(502, 80);
    abre({13});
    vaiParaTipo(5);
    noDialogo([](TF_AdicionarTituloPagar& d) {
        Query& q = *d.Q_TitulosPagar;
        // 501 is marked by key and 502 left unmarked, so the books can show that an unchosen
        // payable keeps its balance.
        ASSERT_TRUE(q.Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 501));
        q.Edit();
        q.FieldByName(u"SELECIONA"_s).setAsInteger(1);
        q.Post();
        d.B_OKClick();
    });
    editor->b_adicionaPagarClick();
    ASSERT_DOUBLE_EQ(valorTipoNoBanco(5), 1000);
    // The id is copied before the posting because the editor resets it to zero on success, and the
    // queries and the details below need it.
    const qint64 id = static_cast<qint64>(editor->v_id_transacao_liquidacao);
    editor->B_OKClick();
    // An id that is still set means the posting stopped; the texts shown so far are then printed
    // as the likely reason.
    ASSERT_EQ(editor->v_id_transacao_liquidacao, 0) << dialogs->shownTexts().join(u" | "_s).toStdString();

    // The books: the title settled by one offset receipt, the payable paid 1.000,00 under the payment
    // transaction that receipt names, the other payable untouched.
    EXPECT_EQ(rows(u"SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(13), SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO "
                   "FROM KORVA_FIN.RECEBIMENTO_FATURA"_s),
              (QList<QVariantList>{{0.0, 13, 1000.0}}));
    // The payment is reached from the liquidation id through the payment transaction, so a break
    // in any of these links returns no row and fails the comparison.
    EXPECT_EQ(rows(u"SELECT P.SEQUENCIAL_TITULO_PAGAR, P.VALOR_LIQUIDO, P.ORIGEM_LANCAMENTO FROM KORVA_FIN.PAGAMENTO_FATURA P, "
                   "KORVA_FIN.TRANSACAO_PAGAR_EFETUADA E, KORVA_FIN.TRANSACAO_RECEBER_PAGAR V "
                   "WHERE E.ID_PAGAMENTO_FATURA = P.ID_PAGAMENTO_FATURA AND V.ID_TRANSACAO_PAGAMENTO = E.ID_TRANSACAO_PAGAMENTO "
                   "AND V.ID_TRANSACAO_LIQUIDACAO = :id"_s,
                   {{u"id"_s, id}}),
              (QList<QVariantList>{{501, 1000.0, u"LTR"_s}}));
    // 501 keeps 1200 - 1000 = 200 open, and 502 keeps its whole 80.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_PAGAR, KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(SEQUENCIAL_TITULO_PAGAR) "
                   "FROM KORVA_FIN.TITULO_PAGAR ORDER BY 1"_s),
              (QList<QVariantList>{{501, 200.0}, {502, 80.0}}));

    TF_Cancelamento_DetalhesLiquidacao d;
    d.setIdTransacaoLiquidacao(id);
    d.FormShow();
    // The settled amount has a different field name in the two datasets, so the name is passed in
    // and the other three columns are shared.
    const auto linhas = [](Query& q, const char* valor) {
        QList<QVariantList> r;
        for (q.First(); !q.Eof(); q.Next())
            r << QVariantList{q.FieldByName(u"CHAVE"_s).AsInteger(), q.FieldByName(u"NUMERO_TITULO"_s).AsString(),
                              q.FieldByName(u"VALOR"_s).AsFloat(), q.FieldByName(QLatin1String(valor)).AsFloat()};
        return r;
    };
    EXPECT_EQ(linhas(*d.Q_Receber, "VALOR_LIQUIDADO_COMPENSACAO"), (QList<QVariantList>{{13, u"T-13"_s, 1000.0, 1000.0}}));
    EXPECT_EQ(linhas(*d.Q_Pagar, "VALOR_LIQUIDADO"), (QList<QVariantList>{{501, u"P-501"_s, 1200.0, 1000.0}}));
    // The footer adds up the paid amounts, 1.000,00, and not the payable's own 1.200,00.
    EXPECT_EQ(d.grdPagar->footerText(8), u"1.000,00"_s);
    EXPECT_TRUE(modalActionsDone());
}

} // namespace
