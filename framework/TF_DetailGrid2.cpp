/*
 * Runs a record dialog over the caller's query: it inserts, views or deletes a row and saves
 * through the transaction helpers of its base class. Saving first makes the focused edit hand over
 * its text, then posts the row and runs the Altera hook inside the helper. The buttons and the
 * close question all save through the virtual Grava, so a descendant's override covers each of
 * them.
 */
#include "framework/TF_DetailGrid2.h"

#include "platform/db/Query.h"
#include "platform/ui/DataLineEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>

namespace {
const DetailGridLook kLook{
    .caption = QStringLiteral("F_DetailGrid2"),
    .flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
             | Qt::WindowCloseButtonHint,
    .novoHint = QStringLiteral("Grava e insere um novo registro"),
    .gravaHint = QStringLiteral("Grava e fecha a tela"),
    .sairHint = QStringLiteral("Fechar a tela"),
    .modificaKey = QKeySequence(Qt::ALT | Qt::Key_Return),
};
} // namespace

TF_DetailGrid2::TF_DetailGrid2(QWidget* parent) : DetailGridBase(kLook, parent)
{
    connect(B_Novo, &SpeedButton::clicked, this, guarded(this, &TF_DetailGrid2::B_NovoClick));
    connect(B_Grava, &SpeedButton::clicked, this, guarded(this, &TF_DetailGrid2::B_GravaClick));
    connect(B_Sair, &SpeedButton::clicked, this, guarded(this, &TF_DetailGrid2::B_SairClick));
    // DetailShow is virtual and is called at show time, so a descendant's version runs although
    // this is set in the base constructor.
    OnShow = [this] { DetailShow(); };
}

void TF_DetailGrid2::NovoRegistro(Query& MTable)
{
    preparaNovo(MTable);
    Novo();
    // The row is already inserted when the window appears, so the show handler can fill in
    // defaults.
    mostraModal();
}

void TF_DetailGrid2::ConsultaRegistro(Query& MTable)
{
    MainTable = &MTable;
    // Buttons and actions share only QObject as a base, so "enabled" is set by property name.
    // Saving and inserting stay off while the modal window is open.
    for (QObject* o : std::initializer_list<QObject*>{B_Grava, B_Novo, Grava1, Novo1})
        o->setProperty("enabled", false);
    ShowModal();
    for (QObject* o : std::initializer_list<QObject*>{B_Grava, B_Novo, Grava1, Novo1})
        o->setProperty("enabled", true);
}

void TF_DetailGrid2::ExcluiRegistro(Query& MTable)
{
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), DialogKind::Confirmation,
                   {DialogButton::Yes, DialogButton::No})
        != DialogButton::Yes)
        return;
    excluiNaTransacao(MTable);
}

void TF_DetailGrid2::Novo()
{
    MainTable->Insert();
}

void TF_DetailGrid2::Grava()
{
    // Must precede the post: text still being typed is not yet in its field and would be left out
    // of the saved row.
    ExecutaOnExit();
    gravaNaTransacao(MainTable, false, [this] { MainTable->Post(); }, [this] { Altera(); });
}

void TF_DetailGrid2::ExecutaOnExit()
{
    auto* edit = qobject_cast<DataLineEdit*>(focusWidget());
    if (!edit)
        return;
    // Taken out of the map while the focus is cleared; the handler is then called by hand, after
    // the edit has written its text.
    std::function<void(QWidget*)> handler = OnExit.take(edit);
    // Restores the handler and the focus from a destructor, so both also come back when the
    // handler throws. The exception still reaches Grava and stops the save.
    struct Reattach
    {
        TF_DetailGrid2* self;
        DataLineEdit* edit;
        std::function<void(QWidget*)>& handler;
        ~Reattach()
        {
            if (handler)
                self->OnExit.insert(edit, handler);
            if (edit->isEnabled() && edit->isVisible())
                edit->setFocus();
        }
    } reattach{this, edit, handler};
    edit->clearFocus(); // the edit writes its text into its field on leaving
    if (handler)
        handler(edit);
}

void TF_DetailGrid2::B_NovoClick()
{
    // An error while saving leaves here before a new row is inserted, so the user stays on the
    // record that failed.
    Grava();
    Novo();
    FormShow();
}

void TF_DetailGrid2::B_GravaClick()
{
    Grava();
    close();
}

void TF_DetailGrid2::B_SairClick()
{
    close();
}

void TF_DetailGrid2::DetailShow()
{
    // Placing the focus is a convenience; an error in it must not stop the window from showing.
    try {
        if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->focusPolicy() != Qt::NoFocus)
            FirstTabField->setFocus();
    } catch (...) {
    }
}

void TF_DetailGrid2::closeEvent(QCloseEvent* event)
{
    fechaPerguntando(event, QStringLiteral("Dados alterados. Deseja gravar o registro?"), [this] { Grava(); });
}
