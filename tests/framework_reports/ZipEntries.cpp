/*
 * Extracts one zip member from a file read whole into memory. zipEntry finds the end record from
 * the back, walks the central directory until a name matches, then goes through the member's local
 * header to its bytes, which inflateRaw unpacks if they are compressed.
 */
#include "ZipEntries.h"

#include <QFile>

#include <zlib.h>

namespace {
quint32 u16(const QByteArray& b, qsizetype at)
{
    // The bytes pass through quint8 because char may be signed, and 0x80 would otherwise extend
    // its sign over the higher bits.
    return static_cast<quint8>(b[at]) | static_cast<quint8>(b[at + 1]) << 8;
}
quint32 u32(const QByteArray& b, qsizetype at)
{
    return u16(b, at) | u16(b, at + 2) << 16;
}

std::optional<QByteArray> inflateRaw(const QByteArray& packed, quint32 size)
{
    QByteArray out(static_cast<qsizetype>(size), '\0');
    z_stream z{};
    // Negative window bits make zlib expect raw deflate data, since a zip member has no zlib
    // header.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    // The output buffer has exactly the size the directory states, so data that is cut short or
    // longer than stated does not reach the stream end.
    if (rc != Z_STREAM_END)
        return std::nullopt;
    return out;
}
} // namespace

std::optional<QByteArray> zipEntry(const QString& zipPath, const QString& member)
{
    QFile file(zipPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray zip = file.readAll();
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size())
        return std::nullopt;
    const quint32 entries = u16(zip, end + 10);
    qsizetype at = u32(zip, end + 16);
    for (quint32 i = 0; i < entries && at + 46 <= zip.size(); ++i) {
        if (u32(zip, at) != 0x02014b50)
            return std::nullopt;
        const quint32 method = u16(zip, at + 10);
        const quint32 packedSize = u32(zip, at + 20);
        const quint32 size = u32(zip, at + 24);
        const quint32 nameLength = u16(zip, at + 28);
        const quint32 extra = u16(zip, at + 30);
        const quint32 comment = u16(zip, at + 32);
        const qsizetype local = u32(zip, at + 42);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        // Moves to the next entry before the name test, so that continue does not stay on the same
        // one.
        at += 46 + nameLength + extra + comment;
        if (name != member)
            continue;
        // The name and extra lengths are read again from the local header, whose extra field may
        // differ in length from the central one.
        const qsizetype data = local + 30 + u16(zip, local + 26) + u16(zip, local + 28);
        const QByteArray packed = zip.mid(data, packedSize);
        if (method == 0)
            return packed;
        return method == 8 ? inflateRaw(packed, size) : std::nullopt;
    }
    return std::nullopt;
}
