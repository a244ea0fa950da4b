// Splitting a text into parts at delimiter characters.
#include "framework/shell/TextSplit.h"

QStringList QuebraTexto(const QString& texto, const QString& delimitador)
{
    QString text = texto;
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    if (text.isEmpty())
        return {};

    QStringList parts;
    QString part;
    for (const QChar c : std::as_const(text)) {
        // Each character of delimitador splits on its own; an empty delimitador leaves the text in
        // one part.
        if (delimitador.contains(c)) {
            parts.append(part);
            part.clear();
        } else {
            part.append(c);
        }
    }
    // Appended even when empty, so "a;" gives "a" and an empty part.
    parts.append(part);
    return parts;
}
