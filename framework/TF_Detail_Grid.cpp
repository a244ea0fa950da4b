/*
 * Runs a small modal dialog over a dataset in one of three modes: 'N' inserts, 'A' edits and 'C'
 * only views. The public entry points go through open, which stores the mode and the dataset
 * before showing the window; FormShow then puts the dataset in the matching state. OK posts the
 * row, and press_ok tells closeEvent whether the window is closing without OK, in which case the
 * dataset's edit is cancelled.
 */
#include "framework/TF_Detail_Grid.h"

#include "framework/FormToolBar.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSet.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QCloseEvent>

namespace {
const QString kInvalida = QStringLiteral("Procedimento inválido de ativação do formulário.");
}

TF_Detail_Grid::TF_Detail_Grid(QWidget* parent) : Form(parent)
{
    const FormToolBar bar = createFormToolBar(*this, FormGeneration::Second);
    setCaption(QStringLiteral("Inserir o nome"));
    B_OK = addToolButton(bar.ToolBar1, FormGeneration::Second, QStringLiteral("&OK"), QString());
    B_Cancela = addToolButton(bar.ToolBar1, FormGeneration::Second, QStringLiteral("&Cancela"), QString());
    connect(B_OK, &SpeedButton::clicked, this, guarded(this, &TF_Detail_Grid::B_OKClick));
    connect(B_Cancela, &SpeedButton::clicked, this, guarded(this, &TF_Detail_Grid::B_CancelaClick));
    // A memo keeps Enter for new lines here, while other controls move on to the next one.
    EnterAsTab::install(this, {.memoKeepsEnter = true, .gridAdvancesColumn = true});
}

// The host application must never be terminated by the library: a dialog opened without its
// dataset is refused with an error that the caller's handler shows.
void TF_Detail_Grid::open(QChar op, DataSet* table)
{
    if (!table)
        throw KorvaError(kInvalida);
    // Both must be set before ShowModal, because FormShow reads them while the window is opening.
    operation = op;
    MainTable = table;
    ShowModal();
}

void TF_Detail_Grid::NovoRegistro(DataSet* CurrentTable) { open(QLatin1Char('N'), CurrentTable); }
void TF_Detail_Grid::AlteraRegistro(DataSet* CurrentTable) { open(QLatin1Char('A'), CurrentTable); }
void TF_Detail_Grid::ConsultaRegistro(DataSet* CurrentTable) { open(QLatin1Char('C'), CurrentTable); }

void TF_Detail_Grid::focusFirst()
{
    // A missing or disabled first field leaves the focus where it is.
    if (FirstTabField && FirstTabField->isEnabled())
        FirstTabField->setFocus();
}

void TF_Detail_Grid::FormShow()
{
    // Reset at each show, so an OK from an earlier use of the same dialog does not count for this
    // one.
    press_ok = false;
    // Covers a window shown without going through open.
    if (!MainTable)
        throw KorvaError(kInvalida);
    if (operation == QLatin1Char('A')) {
        MainTable->Edit();
        focusFirst();
    } else if (operation == QLatin1Char('N')) {
        MainTable->Insert();
        focusFirst();
    } else if (operation == QLatin1Char('C')) {
        // View mode disables the focusable direct children; a control nested in a panel is
        // disabled along with its panel if that panel is focusable.
        for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->focusPolicy() != Qt::NoFocus) {
                ObjectField = w;
                ObjectFieldClass = QString::fromLatin1(w->metaObject()->className()).left(255);
                w->setEnabled(false);
            }
        // OK stays usable, since in view mode it is a way to close the window.
        B_OK->setEnabled(true);
    }
}

void TF_Detail_Grid::B_OKClick()
{
    press_ok = true;
    // Nothing was edited in view mode, so there is no row to post.
    if (operation == QLatin1Char('C')) {
        close();
        return;
    }
    MainTable->Post();
    MainTable->Refresh();
    // Insert mode stays open with a fresh row, so several records can be entered in turn; edit
    // mode closes after its one save.
    if (operation == QLatin1Char('N')) {
        MainTable->Insert();
        focusFirst();
        return;
    }
    close();
}

void TF_Detail_Grid::B_CancelaClick()
{
    MainTable->Cancel();
    close();
}

void TF_Detail_Grid::closeEvent(QCloseEvent* event)
{
    // Covers closing by the title bar as well as by a button: without OK the pending edit or
    // insert is dropped.
    if (!press_ok && MainTable)
        MainTable->Cancel();
    Form::closeEvent(event);
}
