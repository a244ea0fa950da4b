/*
 * Builds a search bar with column, operator, text and letter-case choices, and turns those choices
 * into changes to the dialog's query. writeFrame replaces the whole statement and so comes before
 * any filter or order. writeFilter then swaps in one filter line made from the current choices,
 * and orderByTitle sets the order and opens the query.
 */
#include "framework/search/ColumnSearchDialog.h"

#include "framework/search/HourglassCursor.h"
#include "framework/search/SearchFrame.h"
#include "platform/ui/Panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

ColumnSearchDialog::ColumnSearchDialog(QSize clientSize, const QStringList& operators, QWidget* parent)
    : SearchDialog(clientSize, parent)
{
    ComboBox1 = new QComboBox(Panel1);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->addItems(operators);
    Word_Search = new QLineEdit(Panel1);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    // One button starts checked so that a case is chosen from the beginning; radio buttons with
    // the same parent exclude one another.
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);

    m_bar = new QGridLayout(Panel1);
    m_bar->setContentsMargins(4, 4, 4, 4);
    m_bar->addWidget(ComboBox1, 0, 0);
    m_bar->addWidget(ComboBox2, 0, 1);
    m_bar->addWidget(Word_Search, 0, 2);
    auto* cases = new QHBoxLayout;
    cases->addWidget(RadioMaiuscula);
    cases->addWidget(RadioMinuscula);
    cases->addWidget(RadioIdentico);
    cases->addStretch();
    m_bar->addLayout(cases, 1, 0, 1, 3);
    // The search text in column 2 takes the spare width when the dialog grows.
    m_bar->setColumnStretch(2, 1);
}

SearchCase ColumnSearchDialog::searchCase() const
{
    if (RadioMinuscula->isChecked())
        return SearchCase::Lower;
    if (RadioIdentico->isChecked())
        return SearchCase::Identical;
    // Upper case is also the answer should no button be checked.
    return SearchCase::Upper;
}

void ColumnSearchDialog::writeFrame(const QStringList& frameLines, const QVariantMap& params)
{
    Query.Close();
    Query.SQL.Assign(frameLines);
    // The parameters come from the statement text, so their values can be set only after it is
    // assigned.
    for (auto it = params.begin(); it != params.end(); ++it)
        Query.ParamByName(it.key()).setValue(it.value());
}

void ColumnSearchDialog::writeFilter()
{
    // The previous filter and its parameter go first, so the free name is chosen among the
    // statement's own parameters only.
    SearchFrame::setFilter(Query.SQL, {});
    const SearchFilter filter = SearchFilters::build(ComboBox1->currentText(), ComboBox2->currentText(), searchCase(),
                                                     Word_Search->text(), SearchFilters::freeParamName(Query.Params));
    SearchFrame::setFilter(Query.SQL, filter.line);
    // The filter line brings the parameter into the statement, so it must be in place before the
    // value is bound. The value is bound as text whatever the column's type.
    Query.ParamByName(filter.paramName).setAsString(filter.value);
}

void ColumnSearchDialog::listColumns()
{
    // Refilling discards the previous choice and makes the first column current; selectEntry can
    // then pick another.
    ComboBox1->clear();
    ComboBox1->addItems(Query.FieldNames());
}

void ColumnSearchDialog::selectEntry(QComboBox* box, int index)
{
    // An index outside the list leaves the selection alone, whereas passing -1 on to QComboBox
    // would clear it.
    if (index >= 0 && index < box->count())
        box->setCurrentIndex(index);
}

void ColumnSearchDialog::orderByTitle(const QString& fieldName)
{
    HourglassCursor hourglass;
    // The field name is quoted as in OrdenaPorColuna, so names that are not plain identifiers can
    // be sorted by too.
    SearchFrame::setOrder(Query.SQL, QStringLiteral("ORDER BY ") + SearchFilters::quoted(fieldName));
    Query.Open();
}
