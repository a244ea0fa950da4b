// A stored function that returns rows (an Oracle pipelined function): "SELECT ... FROM
// TABLE(SCHEMA.PACKAGE.FUNCAO(args)) ALIAS" reads it as a table.
#pragma once

#include "dbserver/RoutineContext.h"

#include <QVariant>

#include <vector>

struct sqlite3;

struct TableFunction
{
    /// The table's name, upper case, schema included: "KORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO".
    const char* name = nullptr;
    /// The result columns, in order.
    std::vector<const char*> columns;
    /// Number of arguments; arguments not given in a call are null.
    int args = 0;
    /// The rows of one call; each row holds one value per column.
    QList<QVariantList> (*impl)(RoutineContext& ctx, const QVariantList& args) = nullptr;
};

namespace TableFunctions {

/// Makes every table function of the database side callable in FROM on a connection (SQLite's
/// table-valued functions: the name with its arguments in parentheses).
void install(sqlite3* db);

} // namespace TableFunctions
