/*
 * Renders a job as plain text in memory, then writes it through OutputFile in one call.
 * destination wraps that write as a function that takes the finished job.
 */
#include "platform/textprint/TextFileWriter.h"

#include "platform/core/Errors.h"

#include "platform/core/OutputFile.h"

QByteArray TextFileWriter::render(const TextDocument& document, const Options& options)
{
    QByteArray out;
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0 && options.formFeeds)
            out += '\f';
        QStringList lines = document.pageLines(page);
        // Pads short pages only; a page with more lines than linhas is written in full.
        if (options.fullPages)
            while (lines.size() < document.linhas)
                lines << QString();
        for (const QString& line : lines)
            out += TextCharsetCodec::encode(line, options.charset) + options.lineEnd;
    }
    return out;
}

void TextFileWriter::write(const TextDocument& document, const QString& path, const Options& options)
{
    OutputFile file(path);
    if (!file.writeAll(render(document, options)))
        throw KorvaError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
}

std::function<void(const TextDocument&)> TextFileWriter::destination(const QString& path, const Options& options)
{
    // Captures path and options by value, so the function can outlive the caller's variables.
    return [path, options](const TextDocument& document) { write(document, path, options); };
}
