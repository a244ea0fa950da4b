// The main record dialog: edits one row of its caller's query and saves it, with the query's cached
// changes and the descendant's commit hook, in one database transaction.
#pragma once

#include "framework/Form.h"

#include <QHash>
#include <QPointer>

#include <array>
#include <functional>

class Panel;
class Query;
class QAction;
class QFrame;
class QMenu;
class SpeedButton;
class ToolBar;

/// A control whose state view-only mode changed. Record 0 keeps only the window's show handler.
struct TSavedObject
{
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    std::function<void()> OnShow;
};
using TSavedObjects = std::array<TSavedObject, 513>;

/// The rights of the connection's user; true means forbidden.
struct DireitosRegistro
{
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
/// Reads the rights from the session package on "Data_Base". Errors propagate.
DireitosRegistro LeDireitosRegistro();

class TF_DetailGrid2 : public Form
{
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* parent = nullptr);

    QString LogKorva;
    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    Query* MainTable = nullptr;
    QPointer<QWidget> FirstTabField;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    /// Runs inside the save's transaction, after the cached updates; true for a delete.
    std::function<void(bool)> OnCommit;
    /// The window's show handler; view-only mode removes it while it lasts.
    std::function<void()> OnShow;
    /// Exit handlers of the data edits, run by ExecutaOnExit for the edit being typed in.
    QHash<QWidget*, std::function<void(QWidget*)>> OnExit;

    Panel* Panel_ToolBar = nullptr;
    ToolBar* ToolBar1 = nullptr;
    SpeedButton* B_Novo = nullptr;
    SpeedButton* B_Grava = nullptr;
    SpeedButton* B_Sair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Grava1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Sair1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* Adiciona1 = nullptr;
    QAction* Modifica1 = nullptr;
    QAction* Exclui1 = nullptr;

    void NovoRegistro(Query& MTable);
    void AlteraRegistro(Query& MTable);
    void ExcluiRegistro(Query& MTable);
    void ConsultaRegistro(Query& MTable);

    virtual void Novo();
    virtual void Grava();
    void Altera();
    void Cancela();
    void ExecutaOnExit();

    void B_NovoClick();
    void B_GravaClick();
    void B_SairClick();

    void FormShow() override;

protected:
    /// The base show handler: focuses FirstTabField. Descendants extend it for their field defaults.
    virtual void DetailShow();
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void FormActivate();
    void restoreSavedObjects();
    void cancelPending();
};
