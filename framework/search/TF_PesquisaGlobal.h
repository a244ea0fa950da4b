// The search dialog whose caller writes the whole statement: when WordSearch is set, the statement
// compares a column with the parameter WordSearch, which the dialog binds to the typed text with the
// wildcards of the chosen mode.
#pragma once

#include "framework/search/SearchDialog.h"

#include <QVariantList>

class QLabel;
class QRadioButton;

class TF_PesquisaGlobal : public SearchDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    SpeedButton* B_Pesquisa = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QAction* Pesquisar2 = nullptr;

    /// The statement has the parameter WordSearch and the search panel is shown.
    bool WordSearch = false;
    /// 1-based column whose value Open returns.
    int ResultField = 1;

    /// Shows the dialog over the statement the caller put in Query. The chosen row's ResultField
    /// column, or null when the user cancelled; the query is closed either way.
    QVariant Open();
    /// One value per column of the row last chosen, 1-based; null past the last column.
    QVariant Results(int column) const { return m_results.value(column - 1); }
    int ResultCount() const { return static_cast<int>(m_results.size()); }

    void FormShow();
    void B_PesquisaClick();

protected:
    void pressSearch() override;

private:
    void CreateControls();

    QVariantList m_results;
};
