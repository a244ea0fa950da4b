/*
 * Shows the remittance log report in a preview window or, in a console run, exports it to a PDF
 * and prints the path. Callers reach it through logReport(), which prefers the replacement set by
 * setLogReport().
 */
#include "remittance/EngineLogReport.h"

#include "framework/reports/TF_Preview.h"
#include "platform/core/Errors.h"
#include "platform/report/ReportPreview.h"
#include "remittance/TF_Relatorio_Log_Remessa_Pagfor.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QSignalBlocker>
#include <QTemporaryFile>
#include <QTextStream>
#include <QTimer>

namespace {

// Not owned: whoever installs a report keeps it alive until it is replaced. Null brings back the
// built-in engine.
LogReport* installed = nullptr;

bool consoleRun()
{
    return qEnvironmentVariable("KORVA_DIALOGS") == QLatin1String("console")
           || QGuiApplication::platformName() == QLatin1String("offscreen");
}

} // namespace

LogReport& logReport()
{
    static EngineLogReport engine;
    return installed ? *installed : engine;
}

void setLogReport(LogReport* report)
{
    installed = report;
}

QString EngineLogReport::previewFolder()
{
    const QString dir = qEnvironmentVariable("KORVA_RELATORIOS");
    return dir.isEmpty() ? QDir::tempPath() : dir;
}

QString EngineLogReport::writePdf(TF_Relatorio_Log_Remessa_Pagfor& report)
{
    QTemporaryFile file(previewFolder() + QStringLiteral("/Inconsistencias_Remessa_XXXXXX.pdf"));
    // The file must outlive this object, since the caller receives only its path. It is closed
    // before the export writes to it by name.
    file.setAutoRemove(false);
    if (!file.open())
        throw KorvaError(QStringLiteral("Não foi possível criar o relatório em %1.").arg(previewFolder()));
    const QString path = file.fileName();
    file.close();
    report.ExportToPdf(path);
    return path;
}

void EngineLogReport::preview(TF_Relatorio_Log_Remessa_Pagfor& report)
{
    if (consoleRun()) {
        const QString path = writePdf(report);
        QTextStream(stdout) << QStringLiteral("Relatório: ") << path << Qt::endl;
        return;
    }
    TF_Preview window(report.Owner);
    // The window opens fitted to the page width; this report opens on the whole page.
    QTimer::singleShot(0, &window, [&window] {
        // Keeps the index change from triggering the combo box's own handlers; the fit is applied
        // directly below.
        const QSignalBlocker quiet(window.AdrockComboBox1);
        window.AdrockComboBox1->setCurrentIndex(1);
        window.ppViewer1->fitPage();
    });
    window.Execute(report);
}
