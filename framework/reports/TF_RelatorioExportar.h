// The export window: asks for the format (Excel or PDF) and the path, then writes the query to a
// spreadsheet file or the report to a PDF file through a print window of its own.
#pragma once

#include "platform/ui/FileDialog.h"

#include <QDialog>

#include <memory>

class DataSet;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Report;
class SpeedButton;
class TF_Print_Form5;
class ToolBar;

class TF_RelatorioExportar : public QDialog
{
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);
    ~TF_RelatorioExportar() override;

    ::DataSet* Q_Registro = nullptr;
    Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    ToolBar* ToolBar1 = nullptr;
    SpeedButton* B_Localiza = nullptr;
    SpeedButton* B_Sair = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cxComboFormaExportar = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* caminho = nullptr;
    QPushButton* b_arquivo = nullptr;
    FileDialog SaveDialog1{FileDialogRequest::Save};

    void FormShow();
    void b_arquivoClick();
    /// Salvar: writes the chosen format to the path typed.
    void B_LocalizaClick();

    /// The path the PDF is written to: ".pdf" is added unless the path already ends with it.
    static QString caminhoPdf(const QString& typed);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();

    std::unique_ptr<TF_Print_Form5> m_print;
};
