// Merging PDF files into one, with the qpdf library.
#include "framework/shell/PdfMerge.h"

#include "platform/core/Errors.h"
#include "platform/core/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <vector>

namespace {
QString reason(const std::exception& e)
{
    return QString::fromLocal8Bit(e.what());
}

// An input read whole into memory: qpdf then seeks in the buffer, not with a system call per object.
// The bytes must outlive the QPDF, whose copied pages read their streams until the merge is written.
struct Entrada
{
    QByteArray bytes;
    std::unique_ptr<QPDF> pdf;
};

Entrada readPdf(const QString& arquivo)
{
    if (!QFileInfo(arquivo).isFile())
        throw KorvaError(QStringLiteral("Arquivo PDF não encontrado: %1").arg(arquivo));
    Entrada entrada;
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        throw KorvaError(QStringLiteral("Não foi possível ler o arquivo PDF %1: %2").arg(arquivo, file.errorString()));
    entrada.bytes = file.readAll();
    entrada.pdf = std::make_unique<QPDF>();
    try {
        // A damaged file that qpdf can repair is merged as repaired; its warnings are not news.
        entrada.pdf->setSuppressWarnings(true);
        entrada.pdf->processMemoryFile(QFile::encodeName(arquivo).constData(), entrada.bytes.constData(),
                                       static_cast<size_t>(entrada.bytes.size()));
    } catch (const std::exception& e) {
        throw KorvaError(QStringLiteral("Não foi possível ler o arquivo PDF %1: %2").arg(arquivo, reason(e)));
    }
    return entrada;
}

QByteArray writePdf(QPDF& pdf, const QString& caminho)
{
    try {
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
    } catch (const std::exception& e) {
        throw KorvaError(QStringLiteral("Não foi possível gerar o arquivo PDF %1: %2").arg(caminho, reason(e)));
    }
}
} // namespace

QByteArray JuntaPDFEmMemoria(const QStringList& arquivos, const QString& nome)
{
    if (arquivos.isEmpty())
        throw KorvaError(QStringLiteral("Nenhum arquivo PDF informado para gerar %1.").arg(nome));

    QPDF merged;
    merged.emptyPDF();
    QPDFPageDocumentHelper mergedPages(merged);
    // Copied pages keep reading their streams from the inputs until the merge is written.
    std::vector<Entrada> inputs;
    for (const QString& arquivo : arquivos) {
        inputs.push_back(readPdf(arquivo));
        try {
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*inputs.back().pdf).getAllPages())
                mergedPages.addPage(page, false);
        } catch (const std::exception& e) {
            throw KorvaError(QStringLiteral("Não foi possível ler o arquivo PDF %1: %2").arg(arquivo, reason(e)));
        }
    }
    return writePdf(merged, nome);
}

void JuntaPDF(const QStringList& arquivos, const QString& destino, QString& caminho)
{
    const QString result = QDir::tempPath() + QLatin1Char('/') + destino;
    const QByteArray bytes = JuntaPDFEmMemoria(arquivos, result);
    OutputFile out(result);
    if (!out.writeAll(bytes))
        throw KorvaError(QStringLiteral("Não foi possível gravar o arquivo PDF %1: %2").arg(result, out.errorString()));
    caminho = result;
}
