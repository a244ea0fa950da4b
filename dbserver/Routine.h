// A stored routine of the database side: one entry of a package's routine table.
#pragma once

#include "dbserver/RoutineContext.h"

#include <QVariant>

#include <vector>

enum class RoutineKind { Function, Procedure };

/// Receives the call's arguments in order; a procedure writes its output arguments into args.
/// Returns the function's value (ignored for a procedure). Failures are thrown (see OraError).
using RoutineImpl = QVariant (*)(RoutineContext& ctx, QVariantList& args);

struct Routine
{
    /// The SQL function name, upper case, schema included: "KORVA.PKG_KORVA.GET_EMPRESA".
    const char* name = nullptr;
    int minArgs = 0;
    int maxArgs = 0;
    RoutineKind kind = RoutineKind::Function;
    /// Zero-based positions of a procedure's OUT and IN OUT arguments.
    std::vector<int> outArgs = {};
    RoutineImpl impl = nullptr;
    /// A function that reads nothing but its arguments and stored rows: a call is answered with the
    /// result of an equal earlier call while nothing was written since (RoutineRecall).
    bool recall = false;
    /// The position of a day argument that the function replaces by today on the server when missing
    /// or null; such a call is always worked out, since the clock moves without a write. -1: none.
    int todayArg = -1;
};

using RoutineTable = std::vector<Routine>;
