/*
 * Gives detail windows their toolbar, menus, record rights, saving and closing question. An
 * opening method sets MainTable and reads the rights before the window is shown modally. When
 * changing is denied, FormShow has FormActivate record the state of the controls and lock them,
 * and preparaNovo later puts that state back. Saving and deleting both run through
 * gravaNaTransacao, which keeps the database and the table's cached updates in step.
 */
#include "framework/DetailGridBase.h"

#include "framework/FormToolBar.h"
#include "framework/routines/EdicaoConsulta.h"
#include "host/LibraryGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SavepointScope.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QMenu>

// Asks the database on each call, so the rights are as fresh as the last opening. An unset right
// is read as 0, and only 1 denies the action.
DireitosRegistro LeDireitosRegistro()
{
    Query q(&DataBase());
    q.SQL.setText(QStringLiteral(
        "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL"));
    q.Open();
    return {.NO_Insert = q.FieldByName(QStringLiteral("NO_INSERT")).AsInteger() == 1,
            .NO_Update = q.FieldByName(QStringLiteral("NO_UPDATE")).AsInteger() == 1,
            .NO_Delete = q.FieldByName(QStringLiteral("NO_DELETE")).AsInteger() == 1};
}

namespace {
QAction* menuItem(QWidget* window, QMenu* menu, const QString& caption, const QKeySequence& key)
{
    auto* a = menu->addAction(caption);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    // Added to the window as well as the menu, so that the key works while the popup is closed.
    window->addAction(a);
    return a;
}
} // namespace

DetailGridBase::DetailGridBase(const DetailGridLook& look, QWidget* parent) : Form(parent)
{
    setWindowFlags(look.flags);
    const FormToolBar bar = createFormToolBar(*this, FormGeneration::Second);
    setCaption(look.caption);
    Panel_ToolBar = bar.Panel_ToolBar;
    ToolBar1 = bar.ToolBar1;
    if (look.separators)
        m_separator = ToolBar1->addSeparator();
    B_Novo = addToolButton(ToolBar1, FormGeneration::Second, QStringLiteral("&Novo"), look.novoHint);
    B_Grava = addToolButton(ToolBar1, FormGeneration::Second, QStringLiteral("&Grava"), look.gravaHint);
    if (look.separators)
        m_divider = addToolDivider(ToolBar1);
    B_Sair = addToolButton(ToolBar1, FormGeneration::Second, QStringLiteral("&Sair"), look.sairHint);

    PopupMenu1 = new QMenu(this);
    Novo1 = menuItem(this, PopupMenu1, QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Grava1 = menuItem(this, PopupMenu1, QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
    N1 = PopupMenu1->addSeparator();
    Sair1 = menuItem(this, PopupMenu1, QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    // These entries go into the menu alone, unlike those of PopupMenu1. Insert is used in both,
    // and two window-wide actions with the same key would make it ambiguous.
    PopupMenu2 = new QMenu(this);
    Adiciona1 = PopupMenu2->addAction(QStringLiteral("&Adiciona"));
    Adiciona1->setShortcut(QKeySequence(Qt::Key_Insert));
    Modifica1 = PopupMenu2->addAction(QStringLiteral("&Modifica"));
    Modifica1->setShortcut(look.modificaKey);
    Exclui1 = PopupMenu2->addAction(QStringLiteral("&Exclui"));
    Exclui1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));

    // Menu and keys click the button, so an action has one path whichever way it is started.
    connect(Novo1, &QAction::triggered, this, guarded([this] { B_Novo->Click(); }));
    connect(Grava1, &QAction::triggered, this, guarded([this] { B_Grava->Click(); }));
    connect(Sair1, &QAction::triggered, this, guarded([this] { B_Sair->Click(); }));
    EnterAsTab::install(this, {.memoKeepsEnter = true, .gridAdvancesColumn = true});
    // Lets gravaNaTransacao call it unchecked, as calling an empty function object would throw.
    OnCommit = [](bool) {};
    SavedObjectsCount = 0;
}

void DetailGridBase::leDireitos()
{
    const DireitosRegistro d = LeDireitosRegistro();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

// Undoes what FormActivate did. Record 0 carries just the show handler, so the controls start at
// 1. Setting the count to 0 makes a second call harmless.
void DetailGridBase::restoreSavedObjects()
{
    if (SavedObjectsCount > 0 && !OnShow)
        OnShow = SavedObjects[0].OnShow;
    for (int i = 1; i < SavedObjectsCount; ++i) {
        const TSavedObject& s = SavedObjects[static_cast<size_t>(i)];
        if (!s.SavedObject)
            continue;
        // The class name decides the cast, so it must match the kind of object FormActivate
        // recorded under it.
        if (s.SavedClass == QLatin1String("TSpeedButton"))
            static_cast<QWidget*>(s.SavedObject.data())->setEnabled(s.Enabled);
        else if (s.SavedClass == QLatin1String("TMenuItem"))
            static_cast<QAction*>(s.SavedObject.data())->setEnabled(s.Enabled);
        else if (s.SavedClass == QLatin1String("TDBGrid"))
            static_cast<DBGrid*>(s.SavedObject.data())->setReadOnly(s.ReadOnly);
    }
    SavedObjectsCount = 0;
}

bool DetailGridBase::mainTableEditing() const
{
    return MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert);
}

// An earlier opening without the right to change may have left the controls locked, so they are
// restored before a new record is entered. SaveObjectsNow is cleared so that FormShow does not
// lock them again.
void DetailGridBase::preparaNovo(Query& MTable)
{
    leDireitos();
    restoreSavedObjects();
    MainTable = &MTable;
    SaveObjectsNow = false;
}

void DetailGridBase::mostraModal()
{
    ShowModal();
    // Reached when the window has closed; a record still being edited or inserted is cancelled, so
    // the table does not stay in that state.
    if (mainTableEditing())
        MainTable->Cancel();
}

void DetailGridBase::AlteraRegistro(Query& MTable)
{
    MainTable = &MTable;
    leDireitos();
    // FormActivate moves the show handler into record 0 and clears OnShow, so it must be fetched
    // back before the window is shown again.
    if (!OnShow)
        OnShow = SavedObjects[0].OnShow;
    SaveObjectsNow = NO_Update;
    Altera();
    mostraModal();
}

void DetailGridBase::excluiNaTransacao(Query& MTable)
{
    MainTable = &MTable;
    Query* const table = &MTable;
    gravaNaTransacao(table, true, [&MTable] { MTable.Delete(); }, [this] { Cancela(); });
}

// Runs step, applies the cached updates and calls OnCommit as one unit; on failure it calls undo
// and passes the exception on. table is a reference to the caller's pointer, so a step that
// changes the pointer decides which table is applied. It must already be set on entry, because the
// database is taken from it first.
void DetailGridBase::gravaNaTransacao(Query* const& table, bool excluindo, const std::function<void()>& step,
                                      const std::function<void()>& undo)
{
    Database& db = *table->database();
    // Within a surrounding transaction a savepoint bounds this unit, and the final commit is left
    // to whoever opened the transaction.
    if (DentroDaTransacao && db.InTransaction()) {
        try {
            SavepointScope unidade(db);
            step();
            table->ApplyUpdates();
            OnCommit(excluindo);
            unidade.Commit();
        } catch (...) {
            // unidade is destroyed before the handler is entered, so undo runs after the savepoint
            // scope has ended.
            undo();
            throw;
        }
        table->CommitUpdates();
        return;
    }
    // A transaction already open is joined, and then committed or rolled back below as if it had
    // been started here.
    if (!db.InTransaction())
        db.StartTransaction();
    try {
        step();
        table->ApplyUpdates();
        OnCommit(excluindo);
        // Checked again because step or OnCommit may have ended the transaction.
        if (db.InTransaction())
            db.Commit();
    } catch (...) {
        if (db.InTransaction())
            db.Rollback();
        undo();
        throw;
    }
    // Comes after the database commit, so that a failed commit still finds the cached updates for
    // undo to work on.
    table->CommitUpdates();
}

void DetailGridBase::Altera()
{
    MainTable->Edit();
}

void DetailGridBase::Cancela()
{
    MainTable->CancelUpdates();
}

void DetailGridBase::FormShow()
{
    // The handler runs before the locking, so that the recorded state includes what it set up and
    // it cannot unlock controls afterwards.
    if (OnShow)
        OnShow();
    if (SaveObjectsNow)
        FormActivate();
}

void DetailGridBase::FormActivate()
{
    raise();
    activateWindow();
    // The handler is saved before OnShow is cleared in the next line; the other fields of this
    // record are unused.
    SavedObjects[0] = TSavedObject{.SavedObject = nullptr, .SavedClass = {}, .Enabled = false, .ReadOnly = false, .OnShow = OnShow};
    OnShow = nullptr;
    SavedObjectsCount = 1;
    const auto record = [this](QObject* o, const char* cls, bool enabled, bool readOnly) {
        if (SavedObjectsCount >= static_cast<int>(SavedObjects.size()))
            return; // a window with more controls than records keeps the rest as they are
        SavedObjects[static_cast<size_t>(SavedObjectsCount++)] =
            TSavedObject{.SavedObject = o, .SavedClass = QLatin1String(cls), .Enabled = enabled, .ReadOnly = readOnly, .OnShow = {}};
    };
    for (QObject* o : findChildren<QObject*>()) {
        // Compares the exact class name, so a subclass with its own meta-object is not matched.
        // B_Sair and Sair1 are left out to keep a way of closing the locked window.
        const QByteArray cls = o->metaObject()->className();
        if (cls == "SpeedButton" && o != B_Sair) {
            auto* w = static_cast<QWidget*>(o);
            record(o, "TSpeedButton", w->isEnabled(), false);
            w->setEnabled(false);
        } else if (cls == "QAction" && o != Sair1 && !static_cast<QAction*>(o)->isSeparator()) {
            auto* a = static_cast<QAction*>(o);
            record(o, "TMenuItem", a->isEnabled(), false);
            a->setEnabled(false);
        } else if (cls == "DBGrid") {
            auto* g = static_cast<DBGrid*>(o);
            record(o, "TDBGrid", true, g->ReadOnly());
            g->setReadOnly(true);
        }
    }
    SaveObjectsNow = false;
}

// Reports an exception here instead of letting it pass through Qt's event handling, and ignores
// the close event so the window stays open with its data.
bool DetailGridBase::executaOuFica(QCloseEvent* event, const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (...) {
        handleApplicationException(std::current_exception());
        event->ignore();
        return false;
    }
}

// None means there was nothing to ask. Cancel also stands for a Yes whose saving failed, so a
// caller has one value to test for staying open, and the event is already ignored then.
DialogButton DetailGridBase::perguntaAoFechar(QCloseEvent* event, const QString& pergunta,
                                              const std::function<void()>& grava)
{
    if (!MainTable || NO_Update || !MainTable->CachedUpdates)
        return DialogButton::None;
    if (!MainTable->UpdatesPending() && !RegistroAlterado(MainTable))
        return DialogButton::None;
    const DialogButton answer =
        MessageDlg(pergunta, DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No, DialogButton::Cancel});
    if (answer == DialogButton::Yes) {
        if (!executaOuFica(event, grava))
            return DialogButton::Cancel;
    } else if (answer == DialogButton::No) {
        // Drops the cached changes through Cancela and lets the window close.
        Cancela();
    } else {
        event->ignore();
        return DialogButton::Cancel;
    }
    return answer;
}

void DetailGridBase::fechaPerguntando(QCloseEvent* event, const QString& pergunta, const std::function<void()>& grava)
{
    // None, Yes and No all go on to the normal closing.
    if (perguntaAoFechar(event, pergunta, grava) == DialogButton::Cancel)
        return;
    Form::closeEvent(event);
}
