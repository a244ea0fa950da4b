// The simple record dialog: several rows in one insert opening, and no dataset refused without
// ending the host.
#include "tests/framework/FrameworkTest.h"

#include "framework/TF_Detail_Grid.h"
#include "platform/core/Errors.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/SpeedButton.h"

using namespace Qt::StringLiterals;

namespace {

class DetailGridSimpleTest : public FrameworkTest
{
protected:
    TF_Detail_Grid dlg;
};

// The error must come out of NovoRegistro as an exception the caller can catch, and before the
// dialog appears, so no modal handler is needed here.
TEST_F(DetailGridSimpleTest, OpenedWithoutDatasetRaisesInsteadOfTerminating)
{
    EXPECT_THROW(dlg.NovoRegistro(nullptr), KorvaError);
    EXPECT_FALSE(dlg.isVisible());
}

// OK saves row 5 and at once starts another insert, with the dialog still open. Cancel then gives
// up that second, empty row, so one record remains both in the query and in the table.
TEST_F(DetailGridSimpleTest, InsertStaysOpenAfterOkAndCancelDropsOnlyTheFreshRow)
{
    exec(u"CREATE TABLE TESTE_REG (CODIGO NUMBER PRIMARY KEY, NOME VARCHAR2(40))"_s);
    Query q(&module->Database1);
    q.SQL.setText(u"SELECT CODIGO, NOME FROM TESTE_REG"_s);
    UpdateSQL upd;
    // An insert statement is enough, since the test neither changes nor deletes a stored row.
    upd.InsertSQL.setText(u"INSERT INTO TESTE_REG (CODIGO, NOME) VALUES (:CODIGO, :NOME)"_s);
    q.UpdateObject = &upd;
    q.Open();
    whenModal([&](QWidget*) {
        q.FieldByName(u"CODIGO"_s).setAsInteger(5);
        dlg.B_OK->Click();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(q.State(), dsInsert);
        dlg.B_Cancela->Click();
    });
    dlg.NovoRegistro(&q);
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(rowCount(u"TESTE_REG"_s), 1);
}

} // namespace
