// The preview window of the reports: the report viewer with page buttons, a page number edit, a zoom
// list and printing. Execute binds a report and shows the window modally; the report is prepared the
// first time the page number edit takes the focus, which it does as the window opens.
#pragma once

#include <QDialog>

class CurrencyEdit;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QScrollBar;
class Report;
class ReportPreview;
class SpeedButton;
class ToolBar;

class TF_Preview : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);

    /// The report has been prepared into the viewer during this showing.
    bool Executed = false;
    /// The report bound by Execute; the caller keeps it.
    Report* Relatorio = nullptr;

    ReportPreview* ppViewer1 = nullptr;
    QLabel* L_Status = nullptr;
    ToolBar* ToolBar1 = nullptr;
    SpeedButton* B_Sair = nullptr;
    SpeedButton* B_Imprime = nullptr;
    SpeedButton* SpeedButton3 = nullptr;
    SpeedButton* SpeedButton4 = nullptr;
    SpeedButton* SpeedButton5 = nullptr;
    SpeedButton* SpeedButton6 = nullptr;
    QLabel* Label1 = nullptr;
    CurrencyEdit* NumEdit1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* AdrockComboBox1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* Irparapgina1 = nullptr;
    QAction* Zoom1 = nullptr;
    QAction* Sair1 = nullptr;

    void Execute(Report& report);

    void FormShow();
    /// Prepares the report the first time in a showing.
    void NumEdit1Enter();
    /// Goes to the page typed.
    void NumEdit1Exit();
    /// The page and scroll keys; false for any other key.
    bool NumEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void AdrockComboBox1Change();
    void ppViewer1PageChange(int page);
    void ppViewer1StatusChange(const QString& status);
    void B_ImprimeClick();
    void B_SairClick();
    void SpeedButton1Click() { B_ImprimeClick(); }
    void SpeedButton2Click() { B_SairClick(); }
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CreateControls();
    void CreateMenu();
    void irParaPagina();
    QScrollBar* vertical() const;
    QScrollBar* horizontal() const;
};
