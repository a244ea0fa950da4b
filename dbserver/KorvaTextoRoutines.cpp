// Stand-alone text routines of schema KORVA that statements call on column values.
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"

namespace {

// The decimal digits of a value, in order; null when it has none (Oracle has no empty text).
QVariant soNumero(RoutineContext&, QVariantList& args)
{
    if (RoutineArgs::isNull(args[0]))
        return {};
    const QString text = RoutineArgs::text(args[0]);
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits.isEmpty() ? QVariant() : QVariant(digits);
}

} // namespace

const RoutineTable kKorvaTextoRoutines = {
    {.name = "KORVA.SO_NUMERO", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Function, .impl = &soNumero},
};
