#include "framework/TF_DetailGrid5.h"

#include "framework/FormToolBar.h"
#include "framework/TitleClickSort.h"
#include "framework/routines/EdicaoConsulta.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/lang/LangDispatcher.h"
#include "platform/lang/LangTranslator.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLineEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QMenu>

#include <array>

namespace {
const QString IDS_0 = QStringLiteral("IDS_0");
const QString IDS_1 = QStringLiteral("IDS_1");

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

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent) : Form(parent)
{
    CreateControls();
    CreateTexts();
    OnCommit = [](bool) {};
    OnShow = [this] { DetailShow(); };
    SavedObjectsCount = 0;
    // The form defines no active control of its own; descendants name theirs.
    FirstTabField = nullptr;
}

void TF_DetailGrid5::CreateControls()
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    const FormToolBar bar = createFormToolBar(*this, FormGeneration::Second);
    setCaption(QStringLiteral("F_DetailGrid5"));
    Panel_ToolBar = bar.Panel_ToolBar;
    ToolBar1 = bar.ToolBar1;
    Template_Separator1 = ToolBar1->addSeparator();
    B_Novo = addToolButton(ToolBar1, FormGeneration::Second, QStringLiteral("&Novo"),
                           QStringLiteral("Gravar e inserir um registro"));
    B_Grava = addToolButton(ToolBar1, FormGeneration::Second, QStringLiteral("&Grava"),
                            QStringLiteral("Gravar e fechar a tela"));
    Template_Separator2 = addToolDivider(ToolBar1);
    B_Sair = addToolButton(ToolBar1, FormGeneration::Second, QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));

    PopupMenu1 = new QMenu(this);
    Novo1 = menuItem(this, PopupMenu1, QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Grava1 = menuItem(this, PopupMenu1, QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
    N1 = PopupMenu1->addSeparator();
    Sair1 = menuItem(this, PopupMenu1, QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    PopupMenu2 = new QMenu(this);
    Adiciona1 = PopupMenu2->addAction(QStringLiteral("&Adiciona"));
    Adiciona1->setShortcut(QKeySequence(Qt::Key_Insert));
    Modifica1 = PopupMenu2->addAction(QStringLiteral("&Modifica"));
    Modifica1->setShortcut(QKeySequence(Qt::Key_Return));
    Exclui1 = PopupMenu2->addAction(QStringLiteral("&Exclui"));
    Exclui1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));

    connect(B_Novo, &SpeedButton::clicked, this, guarded(this, &TF_DetailGrid5::B_NovoClick));
    connect(B_Grava, &SpeedButton::clicked, this, guarded(this, &TF_DetailGrid5::B_GravaClick));
    connect(B_Sair, &SpeedButton::clicked, this, guarded(this, &TF_DetailGrid5::B_SairClick));
    connect(Novo1, &QAction::triggered, this, guarded([this] { B_Novo->Click(); }));
    connect(Grava1, &QAction::triggered, this, guarded([this] { B_Grava->Click(); }));
    connect(Sair1, &QAction::triggered, this, guarded([this] { B_Sair->Click(); }));
    EnterAsTab::install(this, {.memoKeepsEnter = true, .gridAdvancesColumn = true});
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

void TF_DetailGrid5::leDireitos()
{
    const DireitosRegistro d = LeDireitosRegistro();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

void TF_DetailGrid5::restoreSavedObjects()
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

void TF_DetailGrid5::cancelPending()
{
    if (editing(MainTable))
        MainTable->Cancel();
}

void TF_DetailGrid5::NovoRegistro(Query& MTable)
{
    leDireitos();
    restoreSavedObjects();
    MainTable = &MTable;
    SaveObjectsNow = false;
    Novo();
    ShowModal();
    cancelPending();
}

void TF_DetailGrid5::AlteraRegistro(Query& MTable)
{
    MainTable = &MTable;
    leDireitos();
    if (!OnShow)
        OnShow = SavedObjects[0].OnShow;
    SaveObjectsNow = NO_Update;
    Altera();
    ShowModal();
    cancelPending();
}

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
    int resposta = Retorno;
    if (Pergunta)
        resposta = static_cast<int>(MessageDlg(siLangTranslator->text(IDS_0), DialogKind::Confirmation,
                                               {DialogButton::Yes, DialogButton::No}));
    if (resposta != static_cast<int>(DialogButton::Yes))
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

void TF_DetailGrid5::Novo()
{
    MainTable->Insert();
}

void TF_DetailGrid5::Grava()
{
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

void TF_DetailGrid5::Altera()
{
    MainTable->Edit();
}

void TF_DetailGrid5::Cancela()
{
    MainTable->CancelUpdates();
}

void TF_DetailGrid5::ExecutaOnExit()
{
    QWidget* active = focusWidget();
    if (!active)
        return;
    auto* edit = qobject_cast<DataLineEdit*>(active);
    std::function<void(QWidget*)> handler;
    if (edit)
        handler = OnExit.take(edit);
    struct Reattach
    {
        TF_DetailGrid5* self;
        QWidget* active;
        std::function<void(QWidget*)>& handler;
        ~Reattach()
        {
            if (handler)
                self->OnExit.insert(active, handler);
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
    ExecutaOnExit();
    Grava();
    Novo();
    FormShow();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    close();
}

void TF_DetailGrid5::B_SairClick()
{
    close();
}

void TF_DetailGrid5::CliqueTitulo(GridColumn* Column)
{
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

void TF_DetailGrid5::FormShow()
{
    if (OnShow)
        OnShow();
    if (SaveObjectsNow)
        FormActivate();
}

void TF_DetailGrid5::DetailShow()
{
    if (FirstTabField && FirstTabField->isVisible() && FirstTabField->focusPolicy() != Qt::NoFocus)
        FirstTabField->setFocus();
}

void TF_DetailGrid5::FormActivate()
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

void TF_DetailGrid5::closeEvent(QCloseEvent* event)
{
    if (MainTable && !NO_Update && editing(MainTable)) {
        try {
            ExecutaOnExit();
        } catch (...) {
            handleApplicationException(std::current_exception());
            event->ignore();
            return;
        }
    }
    if (!MainTable || NO_Update || !MainTable->CachedUpdates) {
        Form::closeEvent(event);
        return;
    }
    if (!MainTable->UpdatesPending() && !RegistroAlterado(MainTable)) {
        Form::closeEvent(event);
        return;
    }
    const DialogButton answer = MessageDlg(siLangTranslator->text(IDS_1), DialogKind::Confirmation,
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
