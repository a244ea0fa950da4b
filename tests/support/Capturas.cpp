#include "tests/support/Capturas.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace Capturas {

QString pasta()
{
    const QString dir = qEnvironmentVariable("KORVA_CAPTURAS");
    if (dir.isEmpty())
        return {};
    QDir().mkpath(dir);
    return dir;
}

QString captura(QWidget& janela, const QString& nome)
{
    const QString dir = pasta();
    if (dir.isEmpty())
        return {};
    if (!janela.isVisible())
        janela.show();
    // The layout settles and the widgets paint only once their events have run.
    QApplication::processEvents();
    QApplication::processEvents();
    const QString file = QDir(dir).filePath(nome + QStringLiteral(".png"));
    return janela.grab().save(file) ? file : QString();
}

} // namespace Capturas
