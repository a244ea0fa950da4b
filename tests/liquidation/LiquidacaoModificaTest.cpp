// The settlement-values dialog over the editor's title rows: gross or net with additions and
// discounts, the company's default accounts filled and checked, and a title brought in by its key.
#include "liquidation/TF_Liquidacao_Titulo_Modifica.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "tests/liquidation/EditorLiquidacaoTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Runs the dialog against the editor's own title rows: tit reads and writes fields of the row
// being edited, and the dialog's handlers are then called directly to recalculate. Default
// accounts come from KORVA_FIN.PARAMETROS, so the parameters are set before the editor opens. The
// same dialog serves two buttons, one changing the current title and one adding a title by key,
// and the panel for the key is visible just for the second.
class LiquidacaoModifica : public EditorLiquidacao
{
protected:
    void SetUp() override
    {
        EditorLiquidacao::SetUp();
        exec(u"UPDATE KORVA_FIS.CONTA_CONTABIL SET VISIVEL_FINANCEIRO = 1"_s);
        exec(u"UPDATE KORVA_FIN.PARAMETROS SET REC_DESCONTO2 = 103, REC_ACRESCIMO1_PERMITE_VALOR = 1, REC_DESCONTO2_PERMITE_VALOR = 1, "
             "REC_ACRESCIMO1_PERMITE_CONTA = 1, REC_DESCONTO2_PERMITE_CONTA = 1"_s);
    }
    /// Runs acao on the dialog that button opens; the dialog is closed afterwards if still open.
    void noDialogo(void (TF_Liquidacao_Titulo_Detalhe::*botao)(), const std::function<void(TF_Liquidacao_Titulo_Modifica&)>& acao)
    {
        // Capturing by reference works here because the button is clicked before noDialogo
        // returns, while acao is still alive.
        whenModal([&](QWidget* w) {
            auto* d = qobject_cast<TF_Liquidacao_Titulo_Modifica*>(w);
            if (!d) {
                ADD_FAILURE() << "not the settlement-values dialog";
                w->close();
                return;
            }
            // An exception is turned into a test failure inside the callback, so it does not
            // travel through the modal loop and the dialog is still closed below.
            try {
                acao(*d);
            } catch (...) {
                ADD_FAILURE() << exceptionMessage(std::current_exception()).toStdString();
            }
            if (d->isVisible())
                d->close();
        });
        (editor.get()->*botao)();
        EXPECT_TRUE(modalActionsDone());
    }
    // Reads the keys of one list in ascending order, so a comparison does not depend on how they
    // were inserted.
    QList<int> clausula(int chave)
    {
        QList<int> r;
        for (const QVariantList& l : rows(u"SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = :c ORDER BY 1"_s, {{u"c"_s, chave}}))
            r << l[0].toInt();
        return r;
    }
};

TEST_F(LiquidacaoModifica, GrossOrNetWithAdditionsAndDiscountsAndTheDefaultAccounts)
{
    abre({11});
    noDialogo(&TF_Liquidacao_Titulo_Detalhe::b_modificaClick, [&](TF_Liquidacao_Titulo_Modifica& d) {
        EXPECT_TRUE(d.panelCriterio->isHidden());
        tit("ACRESCIMO1").setAsFloat(5);
        tit("DESCONTO2").setAsFloat(2.5);
        d.Atualiza_Valor();
        // Gross mode: 100 + 5 - 2.5 = 102.5.
        EXPECT_DOUBLE_EQ(tit("VALOR_LIQUIDO").AsFloat(), 102.5);
        // The defaults of the empty slots, checked and described.
        EXPECT_EQ(tit("CONTA_CA1").AsInteger(), 311);
        EXPECT_EQ(tit("DESCRICAO_CONTA_CA1").AsString(), u"Juros recebidos"_s);
        EXPECT_EQ(tit("CONTA_CD2").AsInteger(), 411);

        d.rbLiquido->setChecked(true);
        d.Verifica_Opcao();
        EXPECT_FALSE(d.DBEdit1->isEnabled());
        tit("VALOR_LIQUIDO").setAsFloat(90);
        d.DBEdit6Exit();
        // Net mode works backwards from the net: 90 - 5 + 2.5 = 87.5.
        EXPECT_DOUBLE_EQ(tit("VALOR_BRUTO").AsFloat(), 87.5);
        EXPECT_EQ(d.Label2->text(), u"10,00"_s); // the open 100,00 less the net
        d.B_Grava->Click();
    });
    // The table keeps the accounts by their keys, 101 and 103, while the dialog showed them by
    // number, 311 and 411.
    EXPECT_EQ(rows(u"SELECT VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, DESCONTO2, CONTA_ACRESCIMO1, CONTA_DESCONTO2 "
                   "FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER"_s),
              (QList<QVariantList>{{87.5, 90.0, 5.0, 2.5, 101, 103}}));
}

// The discount's account is still visible and is accepted, so the later stop comes from the
// addition's account, 311, alone.
TEST_F(LiquidacaoModifica, ADefaultAccountHiddenFromFinanceStopsAndAZeroValueClearsItsAccount)
{
    exec(u"UPDATE KORVA_FIS.CONTA_CONTABIL SET VISIVEL_FINANCEIRO = 0 WHERE CONTA = 311"_s);
    abre({11});
    noDialogo(&TF_Liquidacao_Titulo_Detalhe::b_modificaClick, [&](TF_Liquidacao_Titulo_Modifica& d) {
        tit("DESCONTO2").setAsFloat(2.5);
        d.Atualiza_Valor();
        EXPECT_EQ(tit("CONTA_CD2").AsInteger(), 411);
        // Back to zero, the discount must lose both account and description, or the row would keep
        // an account with no value behind it.
        tit("DESCONTO2").setAsFloat(0);
        d.Atualiza_Valor();
        EXPECT_TRUE(tit("CONTA_CD2").IsNull());
        EXPECT_TRUE(tit("DESCRICAO_CONTA_CD2").IsNull());

        tit("ACRESCIMO1").setAsFloat(5);
        dialogs->queue(DialogButton::Ok);
        EXPECT_THROW(d.Atualiza_Valor(), SilentAbort);
        EXPECT_EQ(dialogs->shownTexts().last(),
                  u"Conta Acréscimo não é de último nível ou não é visível no módulo financeiro!"_s);
        // The abort leaves the row in edit with the 5 in it; cancelling drops that change before
        // the dialog is closed.
        editor->Q_Transacao_Titulo_Receber->Cancel();
    });
}

TEST_F(LiquidacaoModifica, ATitleAlreadyInTheTransactionIsRefusedBeforeAnyListIsWritten)
{
    abre({11});
    noDialogo(&TF_Liquidacao_Titulo_Detalhe::b_adicionaClick, [&](TF_Liquidacao_Titulo_Modifica& d) {
        EXPECT_FALSE(d.panelCriterio->isHidden());
        d.Edit1->setText(u"11"_s);
        dialogs->queue(DialogButton::Ok);
        EXPECT_THROW(d.Edit1Exit(), SilentAbort);
        EXPECT_EQ(dialogs->shownTexts().last(), u"Este Título já existe nesta Liquidação! "_s);
        // The refusal comes before any write: list 1 is still empty and list 2 still holds title
        // 11 alone.
        EXPECT_EQ(clausula(1), QList<int>{});
        EXPECT_EQ(clausula(2), QList<int>{11});

        const double antes = editor->v_id_transacao_liquidacao;
        d.Edit1->setText(u"12"_s);
        d.Edit1Exit();
        // Adding a title gives the editor a new transaction id, so an id read earlier must not be
        // used afterwards.
        EXPECT_NE(editor->v_id_transacao_liquidacao, antes);
        EXPECT_EQ(clausula(2), (QList<int>{11, 12}));
        EXPECT_EQ(tit("SEQUENCIAL_TITULO_RECEBER").AsInteger(), 12);
        EXPECT_EQ(editor->Q_Transacao_Titulo_Receber->State(), DataSetState::dsEdit);
        // Cancelling undoes just the open edit. Title 12 was already brought into the transaction
        // when its key was entered, as the query below shows.
        editor->Q_Transacao_Titulo_Receber->Cancel();
    });
    // There is no filter by transaction, so rows left under the former id would show up here as a
    // second title 11.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER ORDER BY 1"_s),
              (QList<QVariantList>{{11}, {12}}));
}

} // namespace
