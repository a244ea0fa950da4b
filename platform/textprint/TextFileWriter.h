// Writes a text-printing job as plain text: each page's lines, pages separated by form feeds.
#pragma once

#include "platform/textprint/TextCharset.h"
#include "platform/textprint/TextDocument.h"

#include <functional>

class TextFileWriter
{
public:
    struct Options
    {
        QByteArray lineEnd = "\r\n";
        /// A form feed starts every page after the first; without, pages simply follow.
        bool formFeeds = true;
        /// Writes every line of the page length, the empty ones too.
        bool fullPages = false;
        /// The file goes to a dot-matrix printer on its own code page: plain letters by default.
        TextCharset charset = TextCharset::Ascii;
    };

    static QByteArray render(const TextDocument& document, const Options& options);
    /// Replaces the file as a whole; raises KorvaError when it cannot be written.
    static void write(const TextDocument& document, const QString& path, const Options& options);
    /// A TRDprint destination writing to path at Fechar.
    static std::function<void(const TextDocument&)> destination(const QString& path, const Options& options);
};
