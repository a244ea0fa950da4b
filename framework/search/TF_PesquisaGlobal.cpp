/*
 * Runs a statement written by the caller and returns one column of the row chosen. With WordSearch
 * set, showing the dialog runs a first search with empty text, and each later search binds a new
 * pattern to the statement's WordSearch parameter. Without it, the panel is hidden and the
 * statement runs once as it stands. The caller sets the statement, WordSearch and ResultField
 * before Open.
 */
#include "framework/search/TF_PesquisaGlobal.h"

#include "framework/search/HourglassCursor.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : SearchDialog(QSize(426, 336), parent)
{
    CreateControls();
}

void TF_PesquisaGlobal::CreateControls()
{
    B_Pesquisa = new SpeedButton(QStringLiteral("&Pesquisar"), Panel1);
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Word_Search = new QLineEdit(QStringLiteral("%"), Panel1);
    RadioButton1 = new QRadioButton(QStringLiteral("Conteúdo"), Panel1);
    RadioButton1->setToolTip(QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Iniciado por"), Panel1);
    RadioButton2->setToolTip(QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = new QRadioButton(QStringLiteral("Finalizado por"), Panel1);
    RadioButton3->setToolTip(QStringLiteral("Considera o final do campo para executar a pesquisa"));

    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(Word_Search, 0, 0, 1, 3);
    grid->addWidget(B_Pesquisa, 0, 3);
    grid->addWidget(Label1, 1, 0, 1, 4);
    grid->addWidget(RadioButton1, 2, 0);
    grid->addWidget(RadioButton2, 2, 1);
    grid->addWidget(RadioButton3, 2, 2);

    Pesquisar2 = PopupMenu2->addAction(QStringLiteral("&Localizar"));
    connect(Pesquisar2, &QAction::triggered, this, guarded([this] {
                B_Pesquisa->Click();
                DBGrid1->setFocus();
            }));
    setSearchEdit(Word_Search, Pesquisar2);
    connect(B_Pesquisa, &SpeedButton::clicked, this, guarded(this, &TF_PesquisaGlobal::B_PesquisaClick));
}

// Cancelling leaves m_results as the last accepted row filled it.
QVariant TF_PesquisaGlobal::Open()
{
    bindDatabase();
    QVariant result;
    try {
        if (runModal([this] { FormShow(); })) {
            // Checked first, so a bad ResultField raises before the earlier results are cleared.
            const Field& chosen = resultField(ResultField);
            m_results.clear();
            // The row's values are collected while the query is still open, since Results is read
            // after Open has closed it.
            for (int i = 0; i < Query.FieldCount(); ++i)
                m_results << Query.Fields(i).Value();
            result = chosen.Value();
        }
    } catch (...) {
        Query.Close();
        throw;
    }
    Query.Close();
    return result;
}

void TF_PesquisaGlobal::FormShow()
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        // Called directly, so an error in the first search reaches Open, which closes the query
        // and passes the error on.
        B_PesquisaClick();
        return;
    }
    Query.Close();
    Query.Open();
    DBGrid1->setFocus();
}

// The text is upper-cased, so the statement has to compare it with upper-case data. For "ana" the
// modes give %ANA%, ANA% and %ANA; empty text gives only wildcards.
void TF_PesquisaGlobal::B_PesquisaClick()
{
    HourglassCursor hourglass;
    const QString text = Word_Search->text().toUpper().trimmed();
    QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    if (RadioButton2->isChecked())
        pattern = text + QLatin1Char('%');
    else if (RadioButton3->isChecked())
        pattern = QLatin1Char('%') + text;
    // The query is closed first so that the reopening runs with the new value.
    Query.Close();
    Query.ParamByName(QStringLiteral("WordSearch")).setAsString(pattern);
    Query.Open();
}

void TF_PesquisaGlobal::pressSearch()
{
    B_Pesquisa->Click();
}
