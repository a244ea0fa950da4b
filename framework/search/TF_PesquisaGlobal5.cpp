/*
 * Runs a modal search over a caller's statement: Open wraps it in an outer SELECT, opens it to
 * fill the column list, then shows the dialog and reads the chosen row's value. Each press of the
 * search button rewrites the filter on the same Query and reopens it. Tag carries the style from
 * Open to FormShow, 1 with the search bar and 0 for the grid alone.
 */
#include "framework/search/TF_PesquisaGlobal5.h"

#include "framework/FormToolBar.h"
#include "framework/search/HourglassCursor.h"
#include "framework/search/SearchFrame.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

namespace {
const QString kRowId = QStringLiteral("ROWID");
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : ColumnSearchDialog(QSize(540, 438), SearchFilters::operatorsIniciadoFirst(), parent)
{
    B_Localiza = addToolButton(ToolBar1, FormGeneration::First, QStringLiteral("&Localizar"),
                               QStringLiteral("Localiza um registro"));
    // textChanged fires only on a change, so the starting state has to be set here.
    B_Localiza->setEnabled(false);
    connect(B_Localiza, &SpeedButton::clicked, this, guarded(this, &TF_PesquisaGlobal5::B_LocalizaClick));
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& text) { B_Localiza->setEnabled(!text.isEmpty()); });
    Pesquisar1->setText(QStringLiteral("&Localizar"));
    Localizar1 = PopupMenu2->addAction(QStringLiteral("Localizar"));
    connect(Localizar1, &QAction::triggered, this, guarded([this] {
                B_Localiza->Click();
                DBGrid1->setFocus();
            }));
    setSearchEdit(Word_Search, Localizar1);
    connect(DBGrid1, &DBGrid::TitleClick, this, guarded(this, &TF_PesquisaGlobal5::DBGrid1TitleClick));
}

QVariant TF_PesquisaGlobal5::Open(const QString& sql, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField, const QVariantMap& params)
{
    bindDatabase();
    QVariant result;
    try {
        const QString order = OrderField.trimmed();
        // An OrderField of blanks only trims to empty and adds no ORDER BY line.
        writeFrame(SearchFrame::lines(QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"),
                                      order.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + SearchFilters::quoted(order)),
                   params);
        Query.Open();
        const bool bar = Style == pgWordSearch;
        Panel1->setVisible(bar);
        B_Localiza->setVisible(bar);
        Pesquisar1->setEnabled(bar);
        Tag = bar ? 1 : 0;
        if (bar) {
            listColumns();
            // DefaultField counts ROWID, so it is applied before that entry is removed: with
            // ROWID, CODIGO, NOME a value of 3 selects index 2, NOME, which stays selected as it
            // moves to index 1.
            selectEntry(ComboBox1, DefaultField - 1);
            if (const int rowId = ComboBox1->findText(kRowId, Qt::MatchFixedString); rowId >= 0)
                ComboBox1->removeItem(rowId);
            selectEntry(ComboBox2, DefaultOperator - 1);
        }
        // The value is read while Query is still open; after a cancel the result stays an invalid
        // QVariant.
        if (runModal([this] { FormShow(); }))
            result = resultField(ResultField).Value();
    } catch (...) {
        Query.Close();
        throw;
    }
    Query.Close();
    return result;
}

void TF_PesquisaGlobal5::FormShow()
{
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    HourglassCursor hourglass;
    writeFilter();
    Query.Open();
    // A single hit is accepted at once, several put the cursor on the first, and none leaves the
    // dialog open for another search.
    if (Query.RecordCount() == 1)
        B_OK->Click();
    else if (Query.RecordCount() > 1)
        Query.First();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(GridColumn* column)
{
    orderByTitle(column->FieldName());
}

void TF_PesquisaGlobal5::queryOpened()
{
    SearchDialog::queryOpened();
    // Upper-casing the name hides the column in whatever case the statement spells it, like the
    // case-insensitive findText in Open.
    for (int c = 0; c < DBGrid1->ColumnCount(); ++c)
        if (DBGrid1->Columns(c).FieldName().toUpper() == kRowId)
            DBGrid1->Columns(c).setVisible(false);
}

void TF_PesquisaGlobal5::pressSearch()
{
    B_Localiza->Click();
}
