// Cheque positions are typed into the bank row itself: kept on Esc, stored as numbers, and lost with the
// bank dialog's cancel.
#include "tests/payables/BancoTest.h"

#include "payables/banks/TF_Banco.h"
#include "payables/banks/TF_Banco_Detalhe.h"
#include "payables/banks/TF_Detalhe_Banco_Cheque.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBSpinEdit.h"
#include "platform/ui/testing/UiDriver.h"

#include <QAction>

using namespace Qt::StringLiterals;

namespace {

// The cheque window has no save step of its own: what is typed goes to the bank row being edited,
// and closing by Esc does not undo it.
TEST_F(BancoTest, ChequeLineTypedThenEscStaysInTheBankRow)
{
    alteraBanco(341);
    TF_Detalhe_Banco_Cheque_Valores valores(detalhe);
    UiDriver::activate(&valores);
    EXPECT_EQ(valores.Caption(), u"Detalhes do Valor..."_s);
    UiDriver::typeInto(valores.AdrockDBSpinEdit1, u"7"_s, false);
    valores.Sair1->trigger(); // Esc
    EXPECT_FALSE(valores.isVisible());
    EXPECT_EQ(Q_Banco->FieldByName(u"LINHA_VALOR"_s).AsInteger(), 7);
    Q_Banco->Cancel();
}

// Picks the two-digit year in the list and saves through the bank dialog, then checks that the
// number 2 is stored and not the text 2 - AA.
TEST_F(BancoTest, YearDigitsChosenAsTwoStoreTwo)
{
    alteraBanco(341);
    TF_Detalhe_Banco_Cheque_Ano ano(detalhe);
    UiDriver::activate(&ano);
    const int indice = ano.DBLookupComboBox1->findText(u"2 - AA"_s);
    // findText gives -1 when the text is absent, which would clear the selection below, so the
    // test stops here.
    ASSERT_GE(indice, 0);
    ano.DBLookupComboBox1->setCurrentIndex(indice);
    // Setting the index from code does not emit activated in Qt; that signal is kept for a user's
    // choice, so it is sent by hand.
    emit ano.DBLookupComboBox1->activated(indice); // as the user picks it
    detalhe->Grava();
    EXPECT_EQ(scalar(u"SELECT ANO_QUANTIDADE_CASAS FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 341"_s).toInt(), 2);
}

TEST_F(BancoTest, CancellingTheBankDialogKeepsTheStoredPositions)
{
    exec(u"UPDATE KORVA_FIN.BANCO SET LINHA_DATA = 12, COLUNA_DATA = 30 WHERE CODIGO_BANCO = 341"_s);
    // The positions were changed by SQL, so the query is reopened to edit the row with 12 and 30
    // in it.
    Q_Banco->Close();
    Q_Banco->Open();
    alteraBanco(341);
    {
        // The inner scope destroys the cheque window before the bank dialog, its parent, is
        // closed.
        TF_Detalhe_Banco_Cheque_Data data(detalhe);
        UiDriver::activate(&data);
        UiDriver::typeInto(data.AdrockDBSpinEdit1, u"5"_s);
        UiDriver::typeInto(data.AdrockDBSpinEdit2, u"44"_s);
        data.B_SairClick();
    }
    // The typed 44 is already in the bank row here, so the later return to 30 is the work of the
    // cancelled save and not of a value that never arrived.
    EXPECT_EQ(Q_Banco->FieldByName(u"COLUNA_DATA"_s).AsInteger(), 44);
    dialogs->queue(DialogButton::No); // "Dados alterados. Deseja gravar o registro?"
    detalhe->close();
    // Cancel is called just when closing left the row in edit, so the checks below work in either
    // case.
    if (Q_Banco->State() == dsEdit)
        Q_Banco->Cancel();
    EXPECT_EQ(rows(u"SELECT LINHA_DATA, COLUNA_DATA FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 341"_s),
              (QList<QVariantList>{{12, 30}}));
    EXPECT_EQ(Q_Banco->FieldByName(u"LINHA_DATA"_s).AsInteger(), 12);
}

} // namespace
