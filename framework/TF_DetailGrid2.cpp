#include "framework/TF_DetailGrid2.h"

#include "framework/FormToolBar.h"
#include "framework/routines/EdicaoConsulta.h"
#include "host/LibraryGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLineEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>

#include <memory>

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
    window->addAction(a);
    return a;
}

bool editing(const Query* q)
{
    return q && (q->State() == dsEdit || q->State() == dsInsert);
}
} // namespace

TF_DetailGrid2::TF_DetailGrid2(QWidget* parent) : Form(parent)
{
    CreateControls();
    OnCommit = [](bool) {};
    OnShow = [this] { DetailShow(); };
    SavedObjectsCount = 0;
}

void TF_DetailGrid2::CreateControls()
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    const FormToolBar bar = createFormToolBar(*this, FormGeneration::Second);
    setCaption(QStringLiteral("F_DetailGrid2"));
    Panel_ToolBar = bar.Panel_ToolBar;
    ToolBar1 = bar.ToolBar1;
    B_Novo = addToolButton(ToolBar1, FormGeneration::Second, QStringLiteral("&Novo"),
                           QStringLiteral("Grava e insere um novo registro"));
    B_Grava = addToolButton(ToolBar1, FormGeneration::Second, QStringLiteral("&Grava"),
                            QStringLiteral("Grava e fecha a tela"));
    B_Sair = addToolButton(ToolBar1, FormGeneration::Second, QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));

    PopupMenu1 = new QMenu(this);
    Novo1 = menuItem(this, PopupMenu1, QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Grava1 = menuItem(this, PopupMenu1, QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
    N1 = PopupMenu1->addSeparator();
    Sair1 = menuItem(this, PopupMenu1, QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    PopupMenu2 = new QMenu(this);
    Adiciona1 = PopupMenu2->addAction(QStringLiteral("&Adiciona"));
    Adiciona1->setShortcut(QKeySequence(Qt::Key_Insert));
    Modifica1 = PopupMenu2->addAction(QStringLiteral("&Modifica"));
    Modifica1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = PopupMenu2->addAction(QStringLiteral("&Exclui"));
    Exclui1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));

    connect(B_Novo, &SpeedButton::clicked, this, guarded(this, &TF_DetailGrid2::B_NovoClick));
    connect(B_Grava, &SpeedButton::clicked, this, guarded(this, &TF_DetailGrid2::B_GravaClick));
    connect(B_Sair, &SpeedButton::clicked, this, guarded(this, &TF_DetailGrid2::B_SairClick));
    connect(Novo1, &QAction::triggered, this, guarded([this] { B_Novo->Click(); }));
    connect(Grava1, &QAction::triggered, this, guarded([this] { B_Grava->Click(); }));
    connect(Sair1, &QAction::triggered, this, guarded([this] { B_Sair->Click(); }));
    EnterAsTab::install(this, {.memoKeepsEnter = true, .gridAdvancesColumn = true});
}

void TF_DetailGrid2::restoreSavedObjects()
{
    if (SavedObjectsCount > 0 && !OnShow)
        OnShow = SavedObjects[0].OnShow;
    for (int i = 1; i < SavedObjectsCount; ++i) {
        const TSavedObject& s = SavedObjects[static_cast<size_t>(i)];
        if (!s.SavedObject)
            continue;
        if (s.SavedClass == QLatin1String("TSpeedButton"))
            static_cast<QWidget*>(s.SavedObject.data())->setEnabled(s.Enabled);
        else if (s.SavedClass == QLatin1String("TMenuItem"))
            static_cast<QAction*>(s.SavedObject.data())->setEnabled(s.Enabled);
        else if (s.SavedClass == QLatin1String("TDBGrid"))
            static_cast<DBGrid*>(s.SavedObject.data())->setReadOnly(s.ReadOnly);
    }
    SavedObjectsCount = 0;
}

void TF_DetailGrid2::cancelPending()
{
    if (editing(MainTable))
        MainTable->Cancel();
}

void TF_DetailGrid2::NovoRegistro(Query& MTable)
{
    const DireitosRegistro d = LeDireitosRegistro();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    restoreSavedObjects();
    MainTable = &MTable;
    SaveObjectsNow = false;
    Novo();
    ShowModal();
    cancelPending();
}

void TF_DetailGrid2::AlteraRegistro(Query& MTable)
{
    MainTable = &MTable;
    const DireitosRegistro d = LeDireitosRegistro();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    if (!OnShow)
        OnShow = SavedObjects[0].OnShow;
    SaveObjectsNow = NO_Update;
    Altera();
    ShowModal();
    cancelPending();
}

void TF_DetailGrid2::ConsultaRegistro(Query& MTable)
{
    MainTable = &MTable;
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
    MainTable = &MTable;
    Database& db = *MTable.database();
    if (!db.InTransaction())
        db.StartTransaction();
    try {
        MTable.Delete();
        MTable.ApplyUpdates();
        OnCommit(true);
        if (db.InTransaction())
            db.Commit();
    } catch (...) {
        if (db.InTransaction())
            db.Rollback();
        Cancela();
        throw;
    }
    MTable.CommitUpdates();
}

void TF_DetailGrid2::Novo()
{
    MainTable->Insert();
}

void TF_DetailGrid2::Grava()
{
    ExecutaOnExit();
    Database& db = *MainTable->database();
    if (!db.InTransaction())
        db.StartTransaction();
    try {
        MainTable->Post();
        MainTable->ApplyUpdates();
        OnCommit(false);
        if (db.InTransaction())
            db.Commit();
    } catch (...) {
        if (db.InTransaction())
            db.Rollback();
        Altera();
        throw;
    }
    MainTable->CommitUpdates();
}

void TF_DetailGrid2::Altera()
{
    MainTable->Edit();
}

void TF_DetailGrid2::Cancela()
{
    MainTable->CancelUpdates();
}

void TF_DetailGrid2::ExecutaOnExit()
{
    auto* edit = qobject_cast<DataLineEdit*>(focusWidget());
    if (!edit)
        return;
    std::function<void(QWidget*)> handler = OnExit.take(edit);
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

void TF_DetailGrid2::FormShow()
{
    if (OnShow)
        OnShow();
    if (SaveObjectsNow)
        FormActivate();
}

void TF_DetailGrid2::DetailShow()
{
    try {
        if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->focusPolicy() != Qt::NoFocus)
            FirstTabField->setFocus();
    } catch (...) {
    }
}

void TF_DetailGrid2::FormActivate()
{
    raise();
    activateWindow();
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

void TF_DetailGrid2::closeEvent(QCloseEvent* event)
{
    if (!MainTable || NO_Update || !MainTable->CachedUpdates) {
        Form::closeEvent(event);
        return;
    }
    if (!MainTable->UpdatesPending() && !RegistroAlterado(MainTable)) {
        Form::closeEvent(event);
        return;
    }
    const DialogButton answer =
        MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), DialogKind::Confirmation,
                   {DialogButton::Yes, DialogButton::No, DialogButton::Cancel});
    if (answer == DialogButton::Yes) {
        try {
            Grava();
        } catch (...) {
            handleApplicationException(std::current_exception());
            event->ignore();
            return;
        }
    } else if (answer == DialogButton::No) {
        Cancela();
    } else {
        event->ignore();
        return;
    }
    Form::closeEvent(event);
}
