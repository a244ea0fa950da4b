// What both record dialogs (TF_DetailGrid2 and TF_DetailGrid5) share: their controls, the user's
// rights, view-only mode and the save protocol (post or delete, the cached updates and OnCommit in one
// transaction). The dialogs keep their own texts, questions, edit exit handling and operations.
#pragma once

#include "framework/Form.h"
#include "platform/ui/DialogService.h"

#include <QHash>
#include <QKeySequence>
#include <QPointer>

#include <array>
#include <functional>

class Panel;
class Query;
class QAction;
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

/// How a record dialog's window and tool bar look.
struct DetailGridLook
{
    QString caption;
    Qt::WindowFlags flags;
    QString novoHint;
    QString gravaHint;
    QString sairHint;
    QKeySequence modificaKey;
    /// A separator before Novo and a divider before Sair.
    bool separators = false;
};

class DetailGridBase : public Form
{
public:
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
    /// The caller's open transaction owns what this window saves: a save inside it is a savepoint,
    /// released into it (a failure undoes that save alone), never a commit or rollback of it.
    bool DentroDaTransacao = false;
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

    void AlteraRegistro(Query& MTable);

    void Altera();
    void Cancela();

    void FormShow() override;

protected:
    /// Builds the tool bar and the menus; the dialog connects its own button handlers.
    DetailGridBase(const DetailGridLook& look, QWidget* parent);

    /// The rights, the controls view-only mode disabled back, the table, then no view-only mode.
    void preparaNovo(Query& MTable);
    /// Runs the dialog, then drops a row still being edited.
    void mostraModal();
    /// Deletes MTable's current row in the save protocol; a failure cancels the cached updates.
    void excluiNaTransacao(Query& MTable);
    /// The save protocol around step: a transaction unless one runs, then the cached updates and
    /// OnCommit(excluindo), commit and a clear cache. On failure: rollback, undo, and the error again.
    void gravaNaTransacao(Query* const& table, bool excluindo, const std::function<void()>& step,
                          const std::function<void()>& undo);
    /// The end of closing: with cached changes asks whether to save (grava), drop them or stay.
    void fechaPerguntando(QCloseEvent* event, const QString& pergunta, const std::function<void()>& grava);
    /// The close question alone: None when nothing was asked; Cancel (and a failed grava, already
    /// reported) leaves the event ignored.
    DialogButton perguntaAoFechar(QCloseEvent* event, const QString& pergunta, const std::function<void()>& grava);
    /// Runs step; on failure reports it and keeps the window open (false).
    bool executaOuFica(QCloseEvent* event, const std::function<void()>& step);
    bool mainTableEditing() const;

    /// The look's separators (null without them).
    QWidget* m_separator = nullptr;
    QWidget* m_divider = nullptr;

private:
    void leDireitos();
    void FormActivate();
    void restoreSavedObjects();
};
