/*
 * Wraps the caller's statement in a SELECT, opens it unfiltered and lets the user narrow or sort
 * the rows before choosing one. A search replaces the frame's filter line and reopens the query,
 * and a click on a column title does the same for the order line. Open returns the chosen value
 * and closes the query on success, cancel and error alike.
 */
#include "framework/search/TF_PesquisaGlobal2.h"

#include "framework/search/HourglassCursor.h"
#include "framework/search/SearchFrame.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : ColumnSearchDialog(QSize(705, 440), SearchFilters::operatorsContendoFirst(), parent)
{
    B_Pesquisa = new SpeedButton(QStringLiteral("&Pesquisar"), Panel1);
    m_bar->addWidget(B_Pesquisa, 0, 3);
    connect(B_Pesquisa, &SpeedButton::clicked, this, guarded(this, &TF_PesquisaGlobal2::B_PesquisaClick));
    Localizar1 = PopupMenu2->addAction(QStringLiteral("&Localizar"));
    connect(Localizar1, &QAction::triggered, this, guarded([this] {
                B_Pesquisa->Click();
                DBGrid1->setFocus();
            }));
    setSearchEdit(Word_Search, Localizar1);
    connect(DBGrid1, &DBGrid::TitleClick, this, guarded(this, &TF_PesquisaGlobal2::DBGrid1TitleClick));
}

QVariant TF_PesquisaGlobal2::Open(const QString& sql, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QVariantMap& params)
{
    bindDatabase();
    QVariant result;
    try {
        // The brackets stand on lines of their own, so a line comment ending the caller's
        // statement can't swallow the closing one.
        writeFrame(SearchFrame::lines(QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")")), params);
        Query.Open();
        const bool bar = Style == pgWordSearch;
        Panel1->setVisible(bar);
        B_Pesquisa->setVisible(bar);
        Pesquisar1->setEnabled(bar);
        if (bar) {
            // The column names come from the query, so this has to follow its opening.
            listColumns();
            // Defaults count from 1 and entries from 0: DefaultField 2 selects the second column,
            // and DefaultOperator 4 selects "=" in the list given to the constructor.
            selectEntry(ComboBox1, DefaultField - 1);
            selectEntry(ComboBox2, DefaultOperator - 1);
        }
        if (runModal([this] { FormShow(); }))
            result = resultField(ResultField).Value();
    } catch (...) {
        Query.Close();
        throw;
    }
    Query.Close();
    return result;
}

void TF_PesquisaGlobal2::FormShow()
{
    // This runs before the dialog is on screen, when isVisible would still be false; isVisibleTo
    // asks whether the edit will show once the dialog does.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick()
{
    HourglassCursor hourglass;
    writeFilter();
    Query.Open();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(GridColumn* column)
{
    orderByTitle(column->FieldName());
}

void TF_PesquisaGlobal2::pressSearch()
{
    B_Pesquisa->Click();
}
