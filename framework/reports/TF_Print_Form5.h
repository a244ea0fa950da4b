// Second generation of the print-options windows: the guarded Visualiza and Imprime buttons, two
// hidden buttons (Exportar, Envia) for descendants, and the export services: a query to a spreadsheet
// file, a report to a PDF file, the export window, and the preview of a report.
#pragma once

#include "framework/TF_Global_Form5.h"
#include "framework/reports/PrintFormBase.h"

// Built once, in PrintFormBase.cpp.
extern template class PrintFormBase<TF_Global_Form5>;

class DataSet;
class Report;

class TF_Print_Form5 : public PrintFormBase<TF_Global_Form5>
{
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);

    // Free for descendants.
    ::DataSet* MainTable = nullptr;
    Report* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    QString caminho;

    /// Hidden; for descendants.
    SpeedButton* B_Exportar = nullptr;
    SpeedButton* B_Envia = nullptr;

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

private:
    /// True when the file is not there yet or the user agreed to replace it.
    bool podeGravar(const QString& path) const;
};
