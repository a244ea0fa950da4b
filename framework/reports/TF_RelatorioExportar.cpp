/*
 * Runs the modal export window, from choosing a format to writing the file. The caller sets
 * Q_Registro and ppRelatorio before showing it; the user then types a path or picks one with the
 * file dialog. B_LocalizaClick reads the format and the path from the controls and passes the
 * matching source to m_print, which does the writing.
 */
#include "framework/reports/TF_RelatorioExportar.h"

#include "framework/reports/TF_Print_Form5.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// The print window is created without a parent, so m_print alone owns it; this class uses it just
// for its export methods.
TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent)
    : QDialog(parent), m_print(std::make_unique<TF_Print_Form5>())
{
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    CreateControls();
}

// Defined here because the header only declares TF_Print_Form5, and unique_ptr needs the complete
// type to delete it.
TF_RelatorioExportar::~TF_RelatorioExportar() = default;

void TF_RelatorioExportar::CreateControls()
{
    setWindowTitle(QStringLiteral("Exportar"));
    ToolBar1 = new ToolBar(this);
    B_Localiza = new SpeedButton(QStringLiteral("&Salvar"));
    B_Localiza->setHint(QStringLiteral("Salvar"));
    ToolBar1->addControl(B_Localiza);
    B_Sair = new SpeedButton(QStringLiteral("&Sair"));
    B_Sair->setHint(QStringLiteral("Fechar a janela"));
    ToolBar1->addControl(B_Sair);

    Label1 = new QLabel(QStringLiteral("Formato"));
    cxComboFormaExportar = new QComboBox;
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    Label2 = new QLabel(QStringLiteral("Caminho"));
    caminho = new QLineEdit;
    caminho->setMinimumWidth(320);
    b_arquivo = new QPushButton(QStringLiteral("..."));
    b_arquivo->setFixedWidth(30);
    SaveDialog1.DefaultExt = QStringLiteral("xlsx");

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(cxComboFormaExportar, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(caminho, 1, 1);
    fields->addWidget(b_arquivo, 1, 2);
    // The controls made without a parent become children of the dialog through this layout, which
    // also gives them their owner.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    layout->addLayout(fields);

    connect(B_Localiza, &SpeedButton::clicked, this, guarded(this, &TF_RelatorioExportar::B_LocalizaClick));
    connect(B_Sair, &SpeedButton::clicked, this, &QDialog::close);
    connect(b_arquivo, &QPushButton::clicked, this, guarded(this, &TF_RelatorioExportar::b_arquivoClick));
}

void TF_RelatorioExportar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example after minimizing; skipping
    // them keeps the format the user has chosen.
    if (!event->spontaneous())
        FormShow();
}

void TF_RelatorioExportar::FormShow()
{
    cxComboFormaExportar->setCurrentText(QStringLiteral("Excel"));
}

void TF_RelatorioExportar::b_arquivoClick()
{
    // A cancelled dialog leaves the typed path as it was.
    if (SaveDialog1.Execute())
        caminho->setText(SaveDialog1.FileName);
}

QString TF_RelatorioExportar::caminhoPdf(const QString& typed)
{
    // "vendas" becomes "vendas.pdf", "vendas.PDF" stays as it is, and "vendas.txt" becomes
    // "vendas.txt.pdf", because an existing extension is not replaced.
    return typed.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? typed : typed + QStringLiteral(".pdf");
}

void TF_RelatorioExportar::B_LocalizaClick()
{
    if (caminho->text().isEmpty()) {
        MessageDlg(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
                   DialogKind::Information, {DialogButton::Ok});
        caminho->setFocus();
        return;
    }
    // The format is matched by its text, so these strings must equal the items added in
    // CreateControls; a renamed item would match no branch and write nothing.
    if (cxComboFormaExportar->currentText() == QStringLiteral("Excel"))
        m_print->exportar_excel2(Q_Registro, caminho->text());
    else if (cxComboFormaExportar->currentText() == QStringLiteral("PDF"))
        m_print->exportar_pdf(ppRelatorio, caminhoPdf(caminho->text()));
}
