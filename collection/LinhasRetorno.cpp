/*
 * Cuts a collection return into lines and makes each a text only on request. Both forms of
 * doArquivo record just the start and size of each line; operator[] then gets the bytes through
 * bytesDe, from the caller's array or from the block of the file read last. Copies of a result
 * share that block, and a read through a const object can replace it.
 */
#include "collection/LinhasRetorno.h"

#include "platform/core/Errors.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace {
constexpr qint64 kBloco = qint64(1) << 22;

KorvaError alterado(const QFile& f)
{
    return KorvaError(QStringLiteral("O arquivo %1 foi alterado durante a leitura").arg(f.fileName()));
}
} // namespace

LinhasRetorno LinhasRetorno::doArquivo(const QByteArray& bytes)
{
    LinhasRetorno l;
    l.m_bytes = bytes.constData();
    qsizetype fim = bytes.size();
    // Only one line ending is dropped. The bytes of "A\r\nB\r\n" give A and B, while "A\n\n" gives
    // A and an empty line.
    if (fim > 0 && bytes.at(fim - 1) == '\n')
        --fim;
    if (fim > 0 && bytes.at(fim - 1) == '\r')
        --fim;
    if (fim == 0)
        return l;
    qsizetype inicio = 0;
    while (true) {
        qsizetype quebra = bytes.indexOf('\n', inicio);
        // The LF dropped above is still in the array, so a search can find it beyond fim.
        if (quebra < 0 || quebra > fim)
            quebra = fim;
        qsizetype corte = quebra;
        if (corte > inicio && bytes.at(corte - 1) == '\r')
            --corte;
        l.m_linhas.push_back({inicio, corte - inicio});
        if (quebra >= fim)
            break;
        inicio = quebra + 1;
    }
    return l;
}

LinhasRetorno LinhasRetorno::doArquivo(std::shared_ptr<QFile> arquivo)
{
    // The lines are cut as from the bytes above: the last line's ending first, from the file's tail.
    QFile& f = *arquivo;
    LinhasRetorno l;
    const qint64 tamanho = f.size();
    const qint64 cauda = std::min<qint64>(tamanho, 2);
    char ultimos[2] = {};
    if (!f.seek(tamanho - cauda) || f.read(ultimos, cauda) != cauda)
        throw alterado(f);
    qint64 fim = tamanho;
    if (fim > 0 && ultimos[fim - 1 - (tamanho - cauda)] == '\n')
        --fim;
    // ultimos holds only the last two bytes, so the position is checked before it is used as an
    // index.
    if (fim > 0 && fim - 1 >= tamanho - cauda && ultimos[fim - 1 - (tamanho - cauda)] == '\r')
        --fim;
    if (fim == 0)
        return l;

    // One scan finds every line ending before fim; the byte before an ending may be in the block before.
    QByteArray bloco(static_cast<qsizetype>(std::min(kBloco, fim)), Qt::Uninitialized);
    if (!f.seek(0))
        throw alterado(f);
    qint64 lidos = 0;
    qint64 inicio = 0;
    char anterior = 0;
    while (lidos < fim) {
        const qint64 n = f.read(bloco.data(), std::min<qint64>(bloco.size(), fim - lidos));
        if (n <= 0)
            throw alterado(f);
        const char* d = bloco.constData();
        for (const char* p = d; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(d + n - p)))); ++p) {
            const qint64 quebra = lidos + (p - d);
            // When the LF is the first byte of a block, its CR was the last byte of the previous
            // one, kept in anterior.
            const char antes = p > d ? p[-1] : anterior;
            l.m_linhas.push_back({inicio, quebra - inicio - (quebra > inicio && antes == '\r' ? 1 : 0)});
            inicio = quebra + 1;
        }
        anterior = d[n - 1];
        lidos += n;
    }
    l.m_linhas.push_back({inicio, fim - inicio - (fim > inicio && anterior == '\r' ? 1 : 0)});

    l.m_arquivo = std::make_shared<Arquivo>();
    l.m_arquivo->arquivo = std::move(arquivo);
    l.m_arquivo->bloco = std::move(bloco);
    // Emptied so that bytesDe does not take the scan's last block for the one that starts at
    // position 0.
    l.m_arquivo->bloco.resize(0);
    // The readers look at the first line again and again; it is kept apart from the blocks.
    l.m_arquivo->primeira = QString::fromLatin1(l.bytesDe(l.m_linhas.front()), l.m_linhas.front().tamanho);
    return l;
}

// For a file, the pointer holds only until the next call, which may overwrite the block.
const char* LinhasRetorno::bytesDe(const Linha& l) const
{
    if (!m_arquivo)
        return m_bytes + l.inicio;
    Arquivo& a = *m_arquivo;
    if (l.inicio < a.inicio || l.inicio + l.tamanho > a.inicio + a.bloco.size()) {
        // The next block starts at the line: lines asked for in order each find theirs in it.
        QFile& f = *a.arquivo;
        // At least 4 MiB, or the whole line if it is longer, so a line always fits in one block.
        a.bloco.resize(static_cast<qsizetype>(std::max<qint64>(kBloco, l.tamanho)));
        const qint64 n = f.seek(l.inicio) ? f.read(a.bloco.data(), a.bloco.size()) : -1;
        // A short read is normal near the end of the file; it is an error only if the line itself
        // is incomplete. The block is then emptied, so a later call does not use its bytes.
        if (n < l.tamanho) {
            a.bloco.resize(0);
            throw alterado(f);
        }
        a.bloco.resize(static_cast<qsizetype>(n));
        a.inicio = l.inicio;
    }
    return a.bloco.constData() + (l.inicio - a.inicio);
}

QString LinhasRetorno::operator[](qsizetype i) const
{
    if (!m_texto)
        return m_lista.at(i);
    const Linha& l = m_linhas.at(static_cast<size_t>(i));
    if (i == 0 && m_arquivo && !m_arquivo->primeira.isNull())
        return m_arquivo->primeira;
    return QString::fromLatin1(bytesDe(l), l.tamanho);
}

QStringList LinhasRetorno::lista() const
{
    if (!m_texto)
        return m_lista;
    QStringList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out << (*this)[i];
    return out;
}
