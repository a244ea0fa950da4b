// Stand-alone routines of schema KORVA.
#include "dbserver/Packages.h"

namespace {

// SQLite has no national-language settings; dates and numbers are converted by the built-ins.
QVariant setNlsParameters(RoutineContext&, QVariantList&)
{
    return {};
}

} // namespace

const RoutineTable kKorvaRoutines = {
    {.name = "KORVA.SET_NLS_PARAMETERS", .kind = RoutineKind::Procedure, .impl = &setNlsParameters},
};
