// The planned new titles of a conversion or promissory payment type: what a new one proposes, the
// budget-item check, and the promissory note printed only while the transaction is viewed.
#include "tests/liquidation/ItensLiquidacaoTest.h"

#include "framework/reports/TF_Preview.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe_Conversao.h"
#include "platform/ui/SpeedButton.h"

namespace {

// Adds planned titles through the conversion dialog and checks what reaches
// KORVA_FIN.TRANSACAO_RECEBIMENTO. The dialog works on the editor's
// Q_Transacao_Recebimento_Conversao, so a callback fills in fields on that dataset and then
// presses the dialog's save button. The payment type must have its value and be the current row
// before a title is added, because the proposal is drawn from both. Types 3 and 4 share this path
// and differ in the species they propose.
class LiquidacaoConversao : public ItensLiquidacao
{
protected:
    // Registers the callback and clicks in one call, so results can be checked as soon as it
    // returns. Nothing here closes the window: naJanela must save or close it, or the click would
    // not return.
    void adiciona(const std::function<void(TF_Liquidacao_Titulo_Detalhe_Conversao&, Query&)>& naJanela)
    {
        whenModal([this, naJanela](QWidget* w) {
            auto* d = qobject_cast<TF_Liquidacao_Titulo_Detalhe_Conversao*>(w);
            ASSERT_NE(d, nullptr);
            naJanela(*d, *editor->Q_Transacao_Recebimento_Conversao);
        });
        editor->b_adicionaConversaoClick();
    }
};

TEST_F(LiquidacaoConversao, ANewTitleTakesTheRestTheSpeciesOfItsKindAndTheReservedKey)
{
    struct Caso
    {
        int tipo;
        const char* especie;
    };
    for (const Caso& c : {Caso{3, "CV"}, Caso{4, "NP"}}) {
        SCOPED_TRACE(c.especie);
        abre({13});
        valorTipo(c.tipo, 1000);
        vaiParaTipo(c.tipo);
        adiciona([&](TF_Liquidacao_Titulo_Detalhe_Conversao& d, Query& q) {
            // Taking 400 of the type's 1.000,00 makes the next new title propose the remaining
            // 600.
            q.FieldByName(u"VALOR"_s).setAsFloat(400);
            q.FieldByName(u"DATA_VENCIMENTO_ORIGINAL"_s).setAsDate(QDate(2027, 1, 10));
            q.FieldByName(u"DATA_VENCIMENTO"_s).setAsDate(QDate(2027, 1, 10));
            d.B_Grava->Click();
        });
        // Declared outside the callback because the reserved key is needed again after the dialog
        // has closed.
        double chave = 0;
        adiciona([&](TF_Liquidacao_Titulo_Detalhe_Conversao& d, Query& q) {
            EXPECT_DOUBLE_EQ(q.FieldByName(u"VALOR"_s).AsFloat(), 600);
            EXPECT_EQ(q.FieldByName(u"CODIGO_ESPECIE"_s).AsString(), QString::fromUtf8(c.especie));
            EXPECT_EQ(q.FieldByName(u"DATA_EMISSAO"_s).AsDateTime().date(), QDate(2026, 12, 10));
            chave = q.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsFloat();
            EXPECT_GT(chave, 0);
            // The proposed number is the key written as a whole number; the cast keeps a decimal
            // part or an exponent out of the text.
            EXPECT_EQ(q.FieldByName(u"NUMERO_TITULO"_s).AsString(), QString::number(qint64(chave)));
            EXPECT_EQ(q.FieldByName(u"NUMERO_TITULO_BANCO"_s).AsString(), u"."_s);
            EXPECT_EQ(q.FieldByName(u"ORIGEM"_s).AsString(), u"D"_s);
            EXPECT_EQ(q.FieldByName(u"CODIGO_EMPENHO"_s).AsInteger(), 10);
            EXPECT_EQ(q.FieldByName(u"CODIGO_EMPRESA_LOCAL"_s).AsInteger(), 1);
            q.FieldByName(u"DATA_VENCIMENTO_ORIGINAL"_s).setAsDate(QDate(2027, 2, 10));
            q.FieldByName(u"DATA_VENCIMENTO"_s).setAsDate(QDate(2027, 2, 10));
            d.B_Grava->Click();
        });
        // The table stores the species by its sequential key, so the join brings back the code.
        // Ordering by the row's id puts the 400 before the 600.
        EXPECT_EQ(rows(u"SELECT R.VALOR, E.CODIGO_ESPECIE, R.NUMERO_TITULO_BANCO FROM KORVA_FIN.TRANSACAO_RECEBIMENTO R, "
                       "KORVA_FIN.ESPECIE_TITULO E WHERE E.SEQUENCIAL_ESPECIE_TITULO = R.SEQUENCIAL_ESPECIE_TITULO "
                       "ORDER BY R.ID_TRANSACAO_RECEBIMENTO"_s),
                  (QList<QVariantList>{{400.0, QString::fromUtf8(c.especie), u"."_s},
                                       {600.0, QString::fromUtf8(c.especie), u"."_s}}));
        // The new key is recorded with the title's currency for the package.
        EXPECT_EQ(scalar(u"SELECT MOEDA FROM KORVA_FIN.TEMP_MOEDA_LIQUIDACAO WHERE CHAVE = :k"_s, {{u"k"_s, chave}}).toInt(), Real);
        EXPECT_TRUE(modalActionsDone());
        editor->close();
        editor.reset();
    }
}

// Item 20 and an empty item are both refused. The unified chart of accounts changes the wording of
// the message, not the outcome.
TEST_F(LiquidacaoConversao, ABudgetItemOutsideRevenuesIsRefused)
{
    struct Caso
    {
        // A variant, so that a case can put null in the field; an integer could not express the
        // missing item.
        QVariant empenho;
        int unificado;
        const char* mensagem;
    };
    const Caso casos[] = {
        {20, 0, "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"},
        {QVariant(), 0, "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"},
        {20, 1, "A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"},
    };
    abre({13});
    valorTipo(3, 1000);
    vaiParaTipo(3);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Set before the dialog opens, so the flag of one case does not carry over into the next.
        exec(u"UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = :u"_s, {{u"u"_s, c.unificado}});
        adiciona([&](TF_Liquidacao_Titulo_Detalhe_Conversao& d, Query& q) {
            q.FieldByName(u"CODIGO_EMPENHO"_s).setValue(c.empenho);
            dialogs->queue(DialogButton::Ok);
            d.B_Grava->Click();
            EXPECT_EQ(dialogs->shownTexts().last(), QString::fromUtf8(c.mensagem));
            EXPECT_TRUE(d.isVisible());
            // The refused row is still pending in the dataset. Cancelling it before closing keeps
            // it out of the table and lets the next case start on a fresh row.
            q.Cancel();
            d.close();
        });
    }
    EXPECT_EQ(rowCount(u"KORVA_FIN.TRANSACAO_RECEBIMENTO"_s), 0);
    EXPECT_TRUE(modalActionsDone());
}

TEST_F(LiquidacaoConversao, ThePromissoryNotePrintsOnlyWhileViewing)
{
    abre({13});
    valorTipo(4, 1000);
    vaiParaTipo(4);
    // Just the due dates are filled in; the value stays as proposed, the whole 1.000,00 of the
    // type.
    adiciona([&](TF_Liquidacao_Titulo_Detalhe_Conversao& d, Query& q) {
        q.FieldByName(u"DATA_VENCIMENTO_ORIGINAL"_s).setAsDate(QDate(2027, 1, 10));
        q.FieldByName(u"DATA_VENCIMENTO"_s).setAsDate(QDate(2027, 1, 10));
        d.B_Grava->Click();
    });
    EXPECT_FALSE(editor->b_imprime->isEnabled()) << "editing: no note";
    // The handler is called directly, which bypasses the disabled button, so it has to refuse by
    // itself. No callback is waiting for a preview here.
    editor->b_imprimeClick(); // nothing opens

    // The same transaction viewed: the note of the planned title is previewed.
    TF_Liquidacao_Titulo_Detalhe consulta(janela.get());
    // The viewing mode and the transaction id are set before FormShow, which loads the form from
    // them.
    consulta.v_consultando = true;
    consulta.v_id_transacao_liquidacao = editor->v_id_transacao_liquidacao;
    consulta.FormShow();
    ASSERT_TRUE(consulta.Q_Transacao_Tipo_Baixa->Locate(u"CODIGO_TIPO_BAIXA"_s, 4));
    EXPECT_TRUE(consulta.b_imprime->isEnabled());
    // Stays empty if no preview appears. The title is copied because the preview is closed inside
    // the callback.
    QString visto;
    whenModal([&visto](QWidget* w) {
        auto* p = qobject_cast<TF_Preview*>(w);
        ASSERT_NE(p, nullptr);
        visto = p->windowTitle();
        p->close();
    });
    consulta.b_imprimeClick();
    EXPECT_FALSE(visto.isEmpty());
    EXPECT_TRUE(modalActionsDone());
}

} // namespace
