/*
 * Splits a bracketed list of name="value" settings into a map, matching one setting at a time from
 * left to right.
 */
#include "webservices/InfoText.h"

#include <QRegularExpression>

#include <stdexcept>

namespace korva::ws {

QMap<QString, QString> parseInfoText(const QString& text)
{
    QMap<QString, QString> out;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return out;
    if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        throw std::invalid_argument("info text without brackets: " + t.toStdString());
    static const QRegularExpression item(QStringLiteral(R"re(\s*(\w+)\s*=\s*"([^"]*)"\s*(,|$))re"));
    const QString body = t.mid(1, t.size() - 2);
    qsizetype pos = 0;
    while (pos < body.size()) {
        // The match must start exactly at pos, so stray text between settings throws instead of
        // being skipped.
        const auto m = item.match(body, pos, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            throw std::invalid_argument("malformed info text: " + t.toStdString());
        // A name given twice keeps its last value.
        out.insert(m.captured(1), m.captured(2));
        pos = m.capturedEnd();
    }
    return out;
}

} // namespace korva::ws
