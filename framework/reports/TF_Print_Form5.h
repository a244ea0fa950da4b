// Second generation of the print-options windows: the guarded Visualiza and Imprime buttons, two
// hidden buttons (Exportar, Envia) for descendants, and the export services: a query to a spreadsheet
// file, a report to a PDF file, the export window, and the preview of a report.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class DataSet;
class QPrintDialog;
class QPrinter;
class QVBoxLayout;
class Report;
class SpeedButton;
class ToolBar;

class TF_Print_Form5 : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);
    ~TF_Print_Form5() override;

    /// A guarded button's handler is running.
    bool BotaoClicado = false;
    /// What the guarded buttons run; they start as calls of B_VisualizaClick and B_ImprimeClick.
    std::function<void(QObject* Sender)> EventoVisualizaFilho;
    std::function<void(QObject* Sender)> EventoImprimeFilho;
    // Free for descendants.
    ::DataSet* MainTable = nullptr;
    Report* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    QString caminho;

    ToolBar* ToolBar1 = nullptr;
    SpeedButton* B_Visualiza = nullptr;
    SpeedButton* B_Imprime = nullptr;
    SpeedButton* B_Exportar = nullptr;
    SpeedButton* B_Envia = nullptr;
    QWidget* ToolButton1 = nullptr;
    SpeedButton* B_Sair = nullptr;
    /// Created on first use by B_ConfiguraClick, with page numbers enabled.
    QPrintDialog* PrintDialog1 = nullptr;
    QPrinter& Printer();
    /// The window's layout, under the tool bar: option controls go here.
    QVBoxLayout* optionsLayout() const { return m_layout; }

    void ExecutaVisualizacao(QObject* Sender);
    void ExecutaImpressao(QObject* Sender);

    virtual void FormShow();
    void B_SairClick();
    void B_ConfiguraClick();
    /// Closes the window (for descendants that add such a button).
    void ToolButton6Click();

    /// Shows the report in a preview window of its own, released afterwards also on error.
    void Preview(QObject* Sender, Report& report);
    /// The query to a spreadsheet file, then offers to open it; any failure is one message.
    void exportar_excel2(::DataSet* Q_Registro, const QString& caminho);
    /// The query to a spreadsheet laid out as the office automation did (the first
    /// NumeroTotalColunas fields, 0 for all); asks before overwriting. Failures propagate.
    void exportar_excel(::DataSet* Q_Registro, const QString& caminho, int NumeroTotalColunas);
    /// The report to a PDF file at exactly that path; asks before overwriting. Failures propagate.
    void exportar_pdf(Report* ppRelatorio, const QString& caminho);
    /// The export window, modal, over these values.
    void exportar_relatorio(::DataSet* Q_Registro, Report* ppRelatorio, int NumeroTotalColunas);

protected:
    virtual void B_VisualizaClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);

    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    /// True when the file is not there yet or the user agreed to replace it.
    bool podeGravar(const QString& path) const;

    QVBoxLayout* m_layout = nullptr;
    std::unique_ptr<QPrinter> m_printer;
};
