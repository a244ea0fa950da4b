#include "platform/db/SqlTranslator.h"

#include <QRegularExpression>

namespace SqlTranslator {

// Placeholder until the full translator lands: passes the text through and lists its parameters.
Translation translate(const QString& oracleSql)
{
    Translation t;
    t.sql = oracleSql;
    static const QRegularExpression re(QStringLiteral(R"(:([A-Za-z0-9_]+))"));
    auto it = re.globalMatch(oracleSql);
    while (it.hasNext()) {
        const QString n = it.next().captured(1).toUpper();
        if (!t.paramNames.contains(n))
            t.paramNames << n;
    }
    const QString head = oracleSql.trimmed().left(6).toUpper();
    t.returnsRows = head.startsWith(QStringLiteral("SELECT")) || head.startsWith(QStringLiteral("WITH"));
    return t;
}

} // namespace SqlTranslator
