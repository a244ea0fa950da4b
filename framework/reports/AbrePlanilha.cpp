/*
 * Tries a chain of programs for a spreadsheet, each step reporting by its bool whether the next is
 * needed. Only AbrePlanilha shows the final warning, so the two single attempts can be used alone.
 */
#include "framework/reports/AbrePlanilha.h"

#include "framework/shell/ShellRoutines.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

bool AbrePlanilhaExcel(QWidget* janela, const QString& arquivo)
{
    return AbreArquivo(arquivo, janela);
}

bool AbrePlanilhaOpenOffice(QWidget* /*janela*/, const QString& arquivo)
{
    const QFileInfo file(arquivo);
    if (!file.isFile())
        return false;
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        // The first name found decides the result. True means the program was launched, not that
        // it has loaded the file.
        if (!program.isEmpty())
            return QProcess::startDetached(program, {file.absoluteFilePath()});
    }
    return false;
}

void AbrePlanilha(QWidget* janela, const QString& arquivo)
{
    if (AbrePlanilhaExcel(janela, arquivo) || AbrePlanilhaOpenOffice(janela, arquivo))
        return;
    MessageBox(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                              "Verifique se algum destes softwares estão instalado!"),
               QStringLiteral(".:: Advertência ::."), MB_ICONWARNING);
}
