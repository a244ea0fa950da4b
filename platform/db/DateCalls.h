// TRUNC and ROUND of a date or of a number, told apart by the argument's type when a statement is
// translated: dates travel as bare Julian day numbers, so the value itself cannot tell.
#pragma once

#include "platform/db/SqlNode.h"

#include <functional>

struct BlockScope;

namespace DateCalls {

/// The declared type of a table's column ("DATE", "NUMBER(10)" ...), the table named as statements
/// name it ("KORVA_FIN.TITULO_PAGAR", "CONTA@MASTER"); empty when the table or column is unknown.
using ColumnTypes = std::function<QString(const QString& table, const QString& column)>;

/// Prefix of the hidden parameter that says, when bound, whether the parameter named after it holds a date.
inline constexpr char kDateFlagPrefix[] = "KORVA_DATE_";

/// Renames TRUNC/ROUND of a date (a DATE column, SYSDATE, TO_DATE, date ± number, ...) to
/// TRUNC_DATE/ROUND_DATE; those of a parameter choose by the bound value's type. Runs on the Oracle
/// nodes before they are rewritten; returns the hidden parameters it added.
QStringList run(SqlNodes& nodes, const ColumnTypes* columns, const BlockScope* scope);

} // namespace DateCalls
