// Twin of TF_DetailGrid2 with translated texts, a delete that may skip its question and title-click
// sorting. Its operations are plain: descendants extend the handlers, not Novo or Grava.
#pragma once

#include "framework/Form.h"
#include "framework/TF_DetailGrid2.h"

#include <QHash>
#include <QPointer>

#include <functional>

class DBGrid;
class GridColumn;
class LangTranslator;
class Panel;
class Query;
class QAction;
class QMenu;
class SpeedButton;
class ToolBar;

class TF_DetailGrid5 : public Form
{
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);

    QString LogKorva;
    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    Query* MainTable = nullptr;
    QPointer<QWidget> FirstTabField;
    /// Runs inside the save's transaction, after the cached updates; true for a delete.
    std::function<void(bool)> OnCommit;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    /// The window's show handler; view-only mode removes it while it lasts.
    std::function<void()> OnShow;
    /// Exit handlers of the data edits, run by ExecutaOnExit for the edit being typed in.
    QHash<QWidget*, std::function<void(QWidget*)>> OnExit;

    Panel* Panel_ToolBar = nullptr;
    ToolBar* ToolBar1 = nullptr;
    QWidget* Template_Separator1 = nullptr;
    SpeedButton* B_Novo = nullptr;
    SpeedButton* B_Grava = nullptr;
    QWidget* Template_Separator2 = nullptr;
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
    /// The window's texts in Portuguese, Spanish and English, following the library's language.
    LangTranslator* siLangTranslator = nullptr;

    void NovoRegistro(Query& MTable);
    void AlteraRegistro(Query& MTable);
    /// Pergunta false takes Retorno as the answer (6, Yes, deletes).
    void ExcluiRegistro(Query& MTable, bool Pergunta = true, int Retorno = 6);
    void ConsultaRegistro(Query& MTable);

    void Novo();
    void Grava();
    void Altera();
    void Cancela();
    void ExecutaOnExit();

    void B_NovoClick();
    void B_GravaClick();
    void B_SairClick();
    /// Sorts the column's query by the column's field (see TF_Consult_Form5).
    void CliqueTitulo(GridColumn* Column);

    void FormShow() override;

protected:
    /// The base show handler: focuses FirstTabField. Descendants extend it for their field defaults.
    virtual void DetailShow();
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void CreateTexts();
    void FormActivate();
    void restoreSavedObjects();
    void cancelPending();
    void leDireitos();
};
