// Writes a text-printing job in ESC/P, the command language of dot-matrix printers, for a raw
// printer device or a file copied to one.
#pragma once

#include "platform/textprint/TextCharset.h"
#include "platform/textprint/TextDocument.h"

#include <functional>

class EscPWriter
{
public:
    struct Options
    {
        /// Printers are usually left on their own code page, so accents are dropped by default.
        TextCharset charset = TextCharset::Ascii;
        /// Starts with ESC @ (printer reset).
        bool reset = true;
    };

    /// Setup (reset, line spacing ESC 2 / ESC 0, page length ESC C n, default pitch), then each
    /// page's lines ended by CR LF and each page by a form feed. Texts in other styles switch
    /// with ESC E/F (bold), ESC 4/5, ESC -, ESC W, ESC M/P and SI/DC2 (condensed) and back.
    static QByteArray render(const TextDocument& document, const Options& options);
    /// Writes to a device or file path as it is (no replacing); raises KorvaError on failure.
    static void write(const TextDocument& document, const QString& devicePath, const Options& options);
    static std::function<void(const TextDocument&)> destination(const QString& devicePath, const Options& options);
};
