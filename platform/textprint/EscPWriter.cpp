/*
 * Encodes a text-printing job as ESC/P bytes and sends them to a device. render writes the setup
 * codes, then walks each page's sorted segments line by line, handing those that share a line to
 * LineWriter. LineWriter tracks the head position and switches a text's styles off again after it,
 * so the next text starts from the default pitch.
 */
#include "platform/textprint/EscPWriter.h"

#include "platform/core/Errors.h"

#include <QFile>

#include <cmath>

namespace {

constexpr char ESC = 0x1B;
constexpr char SI = 0x0F;  // condensed on
constexpr char DC2 = 0x12; // condensed off

/// Positions across a line are kept in 1/60 inch, the unit of ESC $.
constexpr double kUnitsPerInch = 60.0;

QByteArray esc(char command)
{
    return QByteArray(1, ESC) + command;
}

QByteArray pitchCodes(double cpi)
{
    // The tolerance is there because 120/7 cpi is not a round number. SI or DC2 is sent in every
    // case, so condensed mode left by an earlier text cannot carry over.
    if (std::abs(cpi - 20) < 0.1)
        return esc('M') + SI;
    if (std::abs(cpi - 120.0 / 7.0) < 0.1)
        return esc('P') + SI;
    if (std::abs(cpi - 15) < 0.1)
        return esc('g') + DC2;
    if (std::abs(cpi - 12) < 0.1)
        return esc('M') + DC2;
    return esc('P') + DC2;
}

class LineWriter
{
public:
    LineWriter(const TextDocument& doc, const EscPWriter::Options& options)
        : m_doc(doc), m_options(options), m_defaultCpi(charactersPerInch(doc.pitch)),
          m_cellUnits(kUnitsPerInch / m_defaultCpi)
    {
    }

    QByteArray line(const std::vector<const TextSegment*>& segments)
    {
        QByteArray out;
        double head = 0;
        for (const TextSegment* s : segments) {
            const double target = (s->coluna - 1) * m_cellUnits;
            const double gap = (target - head) / m_cellUnits;
            // Blanks work only for whole cells forward. At 10 cpi a cell is 6 units: five
            // characters at 20 cpi from column 1 leave head at 15, so column 10 (54) is 6.5 cells
            // away and needs an absolute move.
            if (gap > -1e-6 && std::abs(gap - std::round(gap)) < 1e-6) {
                out += QByteArray(static_cast<int>(std::round(gap)), ' ');
            } else {
                const int units = static_cast<int>(std::lround(target));
                // Low byte first: 300 units go out as 44 and 1.
                out += esc('$') + static_cast<char>(units % 256) + static_cast<char>(units / 256);
            }
            head = target;
            out += styled(*s, head);
        }
        return out;
    }

private:
    QByteArray styled(const TextSegment& s, double& head)
    {
        const TextStyles styles = s.estilos;
        const double cpi = charactersPerInch(m_doc.pitch, styles);
        const bool pitchChanges = styles & (TextStyle::comp12 | TextStyle::comp17 | TextStyle::comp20);
        QByteArray on, off;
        if (pitchChanges) {
            // expandido is left out because ESC W sets double width by itself; cpi, taken with all
            // the styles, serves for the advance below.
            on += pitchCodes(charactersPerInch(m_doc.pitch, styles & ~TextStyles(TextStyle::expandido)));
            off.prepend(pitchCodes(m_defaultCpi));
        }
        if (styles & TextStyle::negrito) {
            on += esc('E');
            // Prepending undoes the styles in the reverse order of switching them on.
            off.prepend(esc('F'));
        }
        if (styles & TextStyle::italico) {
            on += esc('4');
            off.prepend(esc('5'));
        }
        if (styles & TextStyle::sublinhado) {
            on += esc('-') + '\x01';
            // A char rather than a string literal, so the zero byte is kept.
            off.prepend(esc('-') + '\x00');
        }
        if (styles & TextStyle::expandido) {
            on += esc('W') + '\x01';
            off.prepend(esc('W') + '\x00');
        }
        head += s.texto.size() * kUnitsPerInch / cpi;
        return on + TextCharsetCodec::encode(s.texto, m_options.charset) + off;
    }

    const TextDocument& m_doc;
    const EscPWriter::Options& m_options;
    double m_defaultCpi;
    double m_cellUnits;
};

} // namespace

QByteArray EscPWriter::render(const TextDocument& document, const Options& options)
{
    QByteArray out;
    if (options.reset)
        out += esc('@');
    out += document.lpp == LinesPerInch::Oito ? esc('0') : esc('2');
    // ESC C counts lines at the current spacing, so the spacing goes first. The count is held to 1
    // to 127: 132 lines become 127.
    out += esc('C') + static_cast<char>(std::clamp(document.linhas, 1, 127));
    out += pitchCodes(charactersPerInch(document.pitch));

    LineWriter writer(document, options);
    for (int page = 0; page < document.pageCount(); ++page) {
        const std::vector<TextSegment> segments = document.sortedSegments(page);
        int line = 1;
        for (size_t i = 0; i < segments.size();) {
            for (; line < segments[i].linha; ++line)
                out += "\r\n";
            std::vector<const TextSegment*> onLine;
            for (; i < segments.size() && segments[i].linha == line; ++i)
                onLine.push_back(&segments[i]);
            out += writer.line(onLine) + "\r\n";
            ++line;
        }
        out += '\f';
    }
    return out;
}

void EscPWriter::write(const TextDocument& document, const QString& devicePath, const Options& options)
{
    QFile device(devicePath);
    const QByteArray bytes = render(document, options);
    // Unbuffered, so a failed or short write shows here and not at close.
    if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || device.write(bytes) != bytes.size())
        throw KorvaError(QStringLiteral("Não foi possível enviar a impressão para %1: %2").arg(devicePath, device.errorString()));
}

std::function<void(const TextDocument&)> EscPWriter::destination(const QString& devicePath, const Options& options)
{
    return [devicePath, options](const TextDocument& document) { write(document, devicePath, options); };
}
