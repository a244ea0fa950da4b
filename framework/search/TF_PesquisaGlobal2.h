// The search dialog with a search bar: the caller passes a statement, the dialog wraps it and lets
// the user filter any column with an operator ("Contendo" first in the list).
#pragma once

#include "framework/search/ColumnSearchDialog.h"
#include "framework/search/pgStyle.h"

class TF_PesquisaGlobal2 : public ColumnSearchDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    SpeedButton* B_Pesquisa = nullptr;

    /// The ResultField column (1-based) of the chosen row, or null when the user cancelled.
    /// DefaultField and DefaultOperator (1-based) preselect the search bar; params are the values of
    /// the statement's own parameters.
    QVariant Open(const QString& sql, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QVariantMap& params = {});

    void FormShow();
    void B_PesquisaClick();
    void DBGrid1TitleClick(GridColumn* column);

protected:
    void pressSearch() override;
};
