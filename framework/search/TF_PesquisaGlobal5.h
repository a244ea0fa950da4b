// The newer search dialog: as TF_PesquisaGlobal2 with "Iniciado" first in the operator list, the
// search button on the tool bar, an initial order, ROWID columns hidden, and a search that finds
// exactly one row choosing it at once.
#pragma once

#include "framework/search/ColumnSearchDialog.h"
#include "framework/search/pgStyle.h"

class TF_PesquisaGlobal5 : public ColumnSearchDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    SpeedButton* B_Localiza = nullptr;

    /// As TF_PesquisaGlobal2::Open, ordered first by the column OrderField when it is not empty.
    QVariant Open(const QString& sql, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField, const QVariantMap& params = {});

    void FormShow();
    void B_LocalizaClick();
    void DBGrid1TitleClick(GridColumn* column);

protected:
    void pressSearch() override;
    void queryOpened() override;
};
