#include "framework/reports/TF_Print_Form5.h"

#include "framework/reports/AbrePlanilha.h"
#include "framework/reports/PrintButtonGuard.h"
#include "framework/reports/QuerySpreadsheet.h"
#include "framework/reports/TF_Preview.h"
#include "framework/reports/TF_RelatorioExportar.h"
#include "platform/core/Errors.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
constexpr int kButtonWidth = 87;

SpeedButton* toolButton(ToolBar* bar, const QString& caption, const QString& hint)
{
    auto* button = new SpeedButton(caption);
    button->setHint(hint);
    button->setFixedWidth(kButtonWidth);
    bar->addControl(button);
    return button;
}

const QString kExportado = QStringLiteral("Relatório exportado com sucesso");

// The wait cursor for the length of a scope.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
} // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Print_Form5"));
    CreateControls();
    EventoVisualizaFilho = [this](QObject* Sender) { B_VisualizaClick(Sender); };
    EventoImprimeFilho = [this](QObject* Sender) { B_ImprimeClick(Sender); };
    EnterAsTab::install(this, {.memoKeepsEnter = true});
}

TF_Print_Form5::~TF_Print_Form5()
{
    // The dialog refers to the printer, which goes first.
    delete PrintDialog1;
}

void TF_Print_Form5::CreateControls()
{
    setWindowTitle(QStringLiteral("Relatorio"));
    ToolBar1 = new ToolBar(this);
    B_Visualiza = toolButton(ToolBar1, QStringLiteral("&Visualiza"), QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = toolButton(ToolBar1, QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    B_Exportar = toolButton(ToolBar1, QStringLiteral("E&xportar"), QStringLiteral("Exportar"));
    B_Exportar->hide();
    B_Envia = toolButton(ToolBar1, QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"));
    B_Envia->hide();
    ToolButton1 = ToolBar1->addSeparator();
    B_Sair = toolButton(ToolBar1, QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));

    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(ToolBar1);
    m_layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(B_Visualiza, &SpeedButton::clicked, this, guarded([this] { ExecutaVisualizacao(B_Visualiza); }));
    connect(B_Imprime, &SpeedButton::clicked, this, guarded([this] { ExecutaImpressao(B_Imprime); }));
    connect(B_Sair, &SpeedButton::clicked, this, guarded(this, &TF_Print_Form5::B_SairClick));
}

QPrinter& TF_Print_Form5::Printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    return *m_printer;
}

void TF_Print_Form5::ExecutaVisualizacao(QObject* Sender)
{
    runPrintButton(this, BotaoClicado, EventoVisualizaFilho, Sender);
}

void TF_Print_Form5::ExecutaImpressao(QObject* Sender)
{
    runPrintButton(this, BotaoClicado, EventoImprimeFilho, Sender);
}

void TF_Print_Form5::FormShow() {}

void TF_Print_Form5::B_SairClick()
{
    close();
}

void TF_Print_Form5::ToolButton6Click()
{
    close();
}

void TF_Print_Form5::B_ConfiguraClick()
{
    if (!PrintDialog1) {
        PrintDialog1 = new QPrintDialog(&Printer(), this);
        PrintDialog1->setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    PrintDialog1->exec();
}

void TF_Print_Form5::B_VisualizaClick(QObject* /*Sender*/) {}

void TF_Print_Form5::B_ImprimeClick(QObject* /*Sender*/) {}

void TF_Print_Form5::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TF_Print_Form5::Preview(QObject* /*Sender*/, Report& report)
{
    TF_Preview preview(this);
    preview.Execute(report);
}

bool TF_Print_Form5::podeGravar(const QString& path) const
{
    if (!QFileInfo::exists(path))
        return true;
    return MessageDlg(QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"),
                      DialogKind::Warning, {DialogButton::Yes, DialogButton::No})
        == DialogButton::Yes;
}

void TF_Print_Form5::exportar_excel2(::DataSet* Q_Registro, const QString& caminho)
{
    try {
        if (!Q_Registro)
            throw KorvaError(QStringLiteral("Não há consulta para exportar."));
        writeTypedSpreadsheet(*Q_Registro, caminho);
        if (MessageBox(QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                       QStringLiteral(".:: Processo Concluído ::."), MB_YESNO | MB_ICONQUESTION)
            == IDYES)
            AbrePlanilha(this, caminho);
    } catch (...) {
        MessageDlg(QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: "
                                  "Office ou OpenOffice."),
                   DialogKind::Information, {DialogButton::Ok});
    }
}

void TF_Print_Form5::exportar_excel(::DataSet* Q_Registro, const QString& caminho, int NumeroTotalColunas)
{
    if (!podeGravar(caminho))
        return;
    if (!Q_Registro)
        throw KorvaError(QStringLiteral("Não há consulta para exportar."));
    {
        WaitCursor wait;
        writeTextSpreadsheet(*Q_Registro, caminho, NumeroTotalColunas);
    }
    MessageDlg(kExportado, DialogKind::Information, {DialogButton::Ok});
}

void TF_Print_Form5::exportar_pdf(Report* ppRelatorio, const QString& caminho)
{
    if (!podeGravar(caminho))
        return;
    if (!ppRelatorio)
        throw KorvaError(QStringLiteral("Não há relatório para exportar."));
    ppRelatorio->ExportToPdf(caminho);
    MessageDlg(kExportado, DialogKind::Information, {DialogButton::Ok});
}

void TF_Print_Form5::exportar_relatorio(::DataSet* Q_Registro, Report* ppRelatorio, int NumeroTotalColunas)
{
    TF_RelatorioExportar exportar(this);
    exportar.Q_Registro = Q_Registro;
    exportar.ppRelatorio = ppRelatorio;
    exportar.NumeroTotalColunas = NumeroTotalColunas;
    exportar.exec();
}
