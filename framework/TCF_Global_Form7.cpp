/*
 * Gives a window the third-generation tool bar and Enter-as-Tab handling, and offers two static
 * routines that adjust a dataset's provider flags.
 */
#include "framework/TCF_Global_Form7.h"

#include "framework/FormToolBar.h"
#include "platform/db/DataSet.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/ToolBar.h"

TCF_Global_Form7::TCF_Global_Form7(QWidget* parent) : Form(parent)
{
    CreateControls();
}

void TCF_Global_Form7::CreateControls()
{
    // The shared builder returns the parts; keeping them in members lets descendants add buttons
    // to ToolBar1.
    const FormToolBar bar = createFormToolBar(*this, FormGeneration::Third);
    Panel_ToolBar = bar.Panel_ToolBar;
    Panel_TopToolBar = bar.Panel_TopToolBar;
    ToolBar1 = bar.ToolBar1;
    Panel_Separator_1 = bar.Panel_Separator_1;
    Bevel_Panel = bar.Bevel_Panel;
    Template_Separator1 = ToolBar1->addSeparator();
    KeyPreview = EnterAsTab::install(this, {.memoKeepsEnter = false, .gridAdvancesColumn = true});
}

void TCF_Global_Form7::SetFlagField(DataSet& dataSet, const QStringList& FieldNames, unsigned Flags)
{
    for (const QString& name : FieldNames) {
        Field& field = dataSet.FieldByName(name);
        field.ProviderFlags = Flags;
        field.Required = false;
    }
}

// Run it after SetFlagField when both are used: the other order would overwrite the key flags of a
// name found in both lists.
void TCF_Global_Form7::SetFlagKey(DataSet& dataSet, const QStringList& KeyNames)
{
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        Field& field = dataSet.Fields(i);
        if (KeyNames.contains(field.FieldName, Qt::CaseSensitive))
            field.ProviderFlags = pfInUpdate | pfInWhere | pfInKey;
        else
            field.ProviderFlags &= ~unsigned(pfInWhere);
    }
}
