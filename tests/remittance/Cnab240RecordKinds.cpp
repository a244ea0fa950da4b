/*
 * Classifies CNAB 240 lines and compares them for the golden tests. A file is split into lines,
 * each line is matched to its layout table by fixed positions, and the table then drives the field
 * comparison. The golden file helpers share one folder, set by a macro that must be a string
 * literal.
 */
#include "tests/remittance/Cnab240RecordKinds.h"

#include "remittance/Cnab240Layout.h"

#include <QFile>

const RecordSpec* cnab240RecordOf(const QByteArray& line)
{
    // Position 8 holds the record type; a shorter line becomes '?' and ends in null.
    switch (line.size() > 7 ? line[7] : '?') {
    case '0':
        return &Cnab240::kHeaderArquivo;
    case '1':
        return &Cnab240::kHeaderLote;
    case '5':
        return &Cnab240::kTrailerLote;
    case '9':
        return &Cnab240::kTrailerArquivo;
    case '3':
        break;
    default:
        return nullptr;
    }
    switch (line.size() > 13 ? line[13] : '?') {
    case 'A':
        return &Cnab240::kSegmentoA;
    case 'B':
        return &Cnab240::kSegmentoB;
    case 'O':
        return &Cnab240::kSegmentoO;
    case 'W':
        return &Cnab240::kSegmentoW;
    case 'J':
        // The order matters: finding "52" at positions 18-19 proves that index 14 exists. The
        // blank is also required because a plain J starts its bar code at position 18.
        return line.mid(17, 2) == "52" && line[14] == ' ' ? &Cnab240::kSegmentoJ52 : &Cnab240::kSegmentoJ;
    case 'N': {
        const QByteArray tributo = line.mid(132, 2);
        // Any tax modality other than 16 or 17 gets the N18 table.
        return tributo == "16" ? &Cnab240::kSegmentoN16 : tributo == "17" ? &Cnab240::kSegmentoN17 : &Cnab240::kSegmentoN18;
    }
    default:
        return nullptr;
    }
}

QList<QByteArray> recordLines(const QByteArray& file)
{
    QList<QByteArray> lines = file.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    return lines;
}

QString fieldDifferences(const RecordSpec& spec, const QByteArray& expected, const QByteArray& actual)
{
    QStringList out;
    if (expected.size() != actual.size())
        out << QStringLiteral("%1: %2 != %3 posições").arg(QLatin1String(spec.name)).arg(expected.size()).arg(actual.size());
    for (const auto& part : spec.parts) {
        for (const FieldSpec& f : part) {
            // Field positions count from 1: first 18 with width 6 reads mid(17, 6).
            const QByteArray e = expected.mid(f.first - 1, f.width());
            const QByteArray a = actual.mid(f.first - 1, f.width());
            if (e != a)
                out << QStringLiteral("%1 / %2 (%3-%4): '%5' != '%6'")
                           .arg(QLatin1String(spec.name), QString::fromUtf8(f.name.data(), qsizetype(f.name.size())))
                           .arg(f.first)
                           .arg(f.last)
                           .arg(QString::fromLatin1(e), QString::fromLatin1(a));
        }
    }
    return out.join(QLatin1Char('\n'));
}

QByteArray goldenFile(const QString& name)
{
    // A file that cannot be opened reads as empty, which then fails the callers' line counts.
    QFile f(QStringLiteral(REMITTANCE_TEST_DATA "/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void maybeWriteGolden(const QString& name, const QByteArray& bytes)
{
    if (qEnvironmentVariableIsEmpty("KORVA_GRAVA_GOLDEN"))
        return;
    QFile f(QStringLiteral(REMITTANCE_TEST_DATA "/") + name);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}
