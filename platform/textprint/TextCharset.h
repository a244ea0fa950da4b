// How the texts of a job become bytes for a file or a printer.
#pragma once

#include <QByteArray>
#include <QString>

enum class TextCharset {
    /// ISO-8859-1, the files' ANSI text.
    Latin1,
    /// Accents removed and anything else outside ASCII written as '?', for printers left on
    /// their own code page.
    Ascii,
    Utf8,
};

namespace TextCharsetCodec {

/// "Março" -> "Marco", "ÇÃO" -> "CAO".
QString withoutAccents(const QString& text);
QByteArray encode(const QString& text, TextCharset charset);

} // namespace TextCharsetCodec
