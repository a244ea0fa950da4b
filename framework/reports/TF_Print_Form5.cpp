/*
 * Carries the export services of the second-generation print window and picks up its two hidden
 * buttons. exportar_excel and exportar_pdf first ask podeGravar, then check their source, write
 * the file and report success; their errors reach the caller. exportar_excel2 instead turns every
 * error into one message. exportar_relatorio hands its arguments to a modal export window.
 */
#include "framework/reports/TF_Print_Form5.h"

#include "framework/reports/AbrePlanilha.h"
#include "framework/reports/QuerySpreadsheet.h"
#include "framework/reports/TF_Preview.h"
#include "framework/reports/TF_RelatorioExportar.h"
#include "platform/core/Errors.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QFileInfo>

namespace {
const PrintFormLook kLook{
    .objectName = QStringLiteral("F_Print_Form5"),
    .generation = FormGeneration::Second,
    .visualizaHint = QStringLiteral("Exibir o relatório em vídeo"),
    .imprimeHint = QStringLiteral("Imprimir o relatório"),
    .sairHint = QStringLiteral("Fechar a janela"),
    .hiddenButtons = {{.caption = QStringLiteral("E&xportar"), .hint = QStringLiteral("Exportar")},
                      {.caption = QStringLiteral("&Envia"), .hint = QStringLiteral("Enviar E-mail")}},
    .memoKeepsEnter = true,
};

const QString kExportado = QStringLiteral("Relatório exportado com sucesso");

// The wait cursor for the length of a scope.
struct WaitCursor
{
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; the destructor
    // gives it even when an exception leaves the scope.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time and pop an entry that belongs to other code.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
} // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* parent) : PrintFormBase<TF_Global_Form5>(kLook, parent)
{
    // The indexes follow the order of kLook.hiddenButtons: 0 is "E&xportar" and 1 is "&Envia".
    // Reordering that list means changing these lines too.
    B_Exportar = m_hiddenButtons.at(0);
    B_Envia = m_hiddenButtons.at(1);
}

void TF_Print_Form5::ToolButton6Click()
{
    close();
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
    // The try also spans the question and the opening of the file, so an error there ends in the
    // same message even though the spreadsheet is already written.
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
    // The question comes before the null check, so answering No returns quietly even without a
    // query.
    if (!podeGravar(caminho))
        return;
    if (!Q_Registro)
        throw KorvaError(QStringLiteral("Não há consulta para exportar."));
    {
        // The inner scope ends before the success message, so the normal cursor is back when that
        // dialog opens.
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
    // The window only borrows the query and the report; both must live until exec() returns.
    TF_RelatorioExportar exportar(this);
    exportar.Q_Registro = Q_Registro;
    exportar.ppRelatorio = ppRelatorio;
    exportar.NumeroTotalColunas = NumeroTotalColunas;
    exportar.exec();
}
