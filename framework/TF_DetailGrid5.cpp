/*
 * Runs a record dialog with translated texts over the caller's query: insert, view, delete, save
 * and sort by column title. Grava only posts and runs the Altera hook through the base class's
 * transaction helper; it does not collect the text of the focused edit. The button handlers and
 * the close event therefore run ExecutaOnExit before they reach it. Novo and Grava are not
 * virtual, so the base handlers call exactly the versions here.
 */
#include "framework/TF_DetailGrid5.h"

#include "framework/TitleClickSort.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/lang/LangDispatcher.h"
#include "platform/lang/LangTranslator.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLineEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QCloseEvent>

#include <array>

namespace {
// Keys shared by setTexts and text(); each one names a message in three languages.
const QString IDS_0 = QStringLiteral("IDS_0");
const QString IDS_1 = QStringLiteral("IDS_1");

const DetailGridLook kLook{
    .caption = QStringLiteral("F_DetailGrid5"),
    .flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
             | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint,
    .novoHint = QStringLiteral("Gravar e inserir um registro"),
    .gravaHint = QStringLiteral("Gravar e fechar a tela"),
    .sairHint = QStringLiteral("Fechar a janela"),
    .modificaKey = QKeySequence(Qt::Key_Return),
    .separators = true,
};
} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent) : DetailGridBase(kLook, parent)
{
    // The base class creates the separators; these members are second names for the same widgets.
    Template_Separator1 = m_separator;
    Template_Separator2 = m_divider;
    connect(B_Novo, &SpeedButton::clicked, this, guarded(this, &TF_DetailGrid5::B_NovoClick));
    connect(B_Grava, &SpeedButton::clicked, this, guarded(this, &TF_DetailGrid5::B_GravaClick));
    connect(B_Sair, &SpeedButton::clicked, this, guarded(this, &TF_DetailGrid5::B_SairClick));
    CreateTexts();
    OnShow = [this] { DetailShow(); };
    // The form defines no active control of its own; descendants name theirs.
    FirstTabField = nullptr;
}

void TF_DetailGrid5::CreateTexts()
{
    siLangTranslator = new LangTranslator(this);
    siLangTranslator->setTexts(IDS_0, QStringLiteral("Deseja excluir registro?"),
                               QStringLiteral("Desea borrar el registro?"), QStringLiteral("Do you delete record?"));
    siLangTranslator->setTexts(IDS_1, QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                               QStringLiteral("Desea gravar el registro?"), QStringLiteral("Do you save record?"));
    // The session's language, chosen by the host at DBSync.
    if (TDataModule_Library* module = DataModule_Library())
        siLangTranslator->setDispatcher(module->siLangDispatcher_Main);
}

void TF_DetailGrid5::NovoRegistro(Query& MTable)
{
    preparaNovo(MTable);
    Novo();
    mostraModal();
}

// Opens the row for viewing with the save and insert controls off. Each control's earlier state is
// recorded and put back: if B_Novo was already disabled, before holds false for it and it stays
// disabled after the window closes.
void TF_DetailGrid5::ConsultaRegistro(Query& MTable)
{
    MainTable = &MTable;
    const std::array<QObject*, 4> controls{B_Grava, B_Novo, Grava1, Novo1};
    std::array<bool, 4> before{};
    for (size_t i = 0; i < controls.size(); ++i) {
        before[i] = controls[i]->property("enabled").toBool();
        controls[i]->setProperty("enabled", false);
    }
    ShowModal();
    for (size_t i = 0; i < controls.size(); ++i)
        controls[i]->setProperty("enabled", before[i]);
}

void TF_DetailGrid5::ExcluiRegistro(Query& MTable, bool Pergunta, int Retorno)
{
    // Retorno counts only when Pergunta is false, as the dialog's answer replaces it otherwise.
    // ExcluiRegistro(q, false) deletes at once with the default 6, while ExcluiRegistro(q, false,
    // 7) returns without touching the row.
    int resposta = Retorno;
    if (Pergunta)
        resposta = static_cast<int>(MessageDlg(siLangTranslator->text(IDS_0), DialogKind::Confirmation,
                                               {DialogButton::Yes, DialogButton::No}));
    if (resposta != static_cast<int>(DialogButton::Yes))
        return;
    excluiNaTransacao(MTable);
}

void TF_DetailGrid5::Novo()
{
    MainTable->Insert();
}

void TF_DetailGrid5::Grava()
{
    // Call ExecutaOnExit first when an edit may have the focus, or its typed text will not be in
    // the posted row.
    gravaNaTransacao(MainTable, false, [this] { MainTable->Post(); }, [this] { Altera(); });
}

// Makes the focused control finish as if the user had left it, then gives the focus back. Any
// focused widget is accepted, but only a DataLineEdit can have an exit handler to run; with no
// focus there is nothing to do.
void TF_DetailGrid5::ExecutaOnExit()
{
    QWidget* active = focusWidget();
    if (!active)
        return;
    auto* edit = qobject_cast<DataLineEdit*>(active);
    std::function<void(QWidget*)> handler;
    if (edit)
        handler = OnExit.take(edit);
    // The destructor puts the handler and the focus back on both the normal and the exception
    // path. It holds handler by reference, so handler has to be declared before it.
    struct Reattach
    {
        TF_DetailGrid5* self;
        QWidget* active;
        std::function<void(QWidget*)>& handler;
        ~Reattach()
        {
            if (handler)
                self->OnExit.insert(active, handler);
            // The exit handler may have disabled or hidden the control, so its state is tested
            // again here.
            if (active->isEnabled() && active->isVisible() && active->focusPolicy() != Qt::NoFocus)
                active->setFocus();
        }
    } reattach{this, active, handler};
    active->clearFocus(); // a data edit writes its text into its field on leaving
    if (handler)
        handler(active);
}

void TF_DetailGrid5::B_NovoClick()
{
    // The order matters: an error from the exit handler prevents the save, and an error from the
    // save prevents the new row.
    ExecutaOnExit();
    Grava();
    Novo();
    FormShow();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    // Reached only when the save did not throw, so a failed save leaves the window open with its
    // data.
    close();
}

void TF_DetailGrid5::B_SairClick()
{
    close();
}

void TF_DetailGrid5::CliqueTitulo(GridColumn* Column)
{
    // Looks through every grid under the window for the column object itself, compared by address;
    // an unknown column does nothing.
    for (DBGrid* grid : findChildren<DBGrid*>())
        for (int i = 0; i < grid->ColumnCount(); ++i)
            if (&grid->Columns(i) == Column) {
                auto* query = grid->DataSource() ? dynamic_cast<Query*>(grid->DataSource()->DataSet()) : nullptr;
                if (!query)
                    throw KorvaError(QStringLiteral("A grade não mostra uma consulta."));
                sortQueryByField(*query, Column->FieldName());
                return;
            }
}

void TF_DetailGrid5::DetailShow()
{
    // Tests visibility, since a field on a hidden page cannot usefully take the focus.
    if (FirstTabField && FirstTabField->isVisible() && FirstTabField->focusPolicy() != Qt::NoFocus)
        FirstTabField->setFocus();
}

void TF_DetailGrid5::closeEvent(QCloseEvent* event)
{
    // Brings the focused edit's text into the row before the closing question. This is done only
    // with a table that is being edited and may be updated; a false result ends the close attempt
    // here, before anything is asked.
    if (MainTable && !NO_Update && mainTableEditing() && !executaOuFica(event, [this] { ExecutaOnExit(); }))
        return;
    // The text is fetched at each close, so it follows the language in force at that moment.
    fechaPerguntando(event, siLangTranslator->text(IDS_1), [this] { Grava(); });
}
