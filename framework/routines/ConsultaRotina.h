// Internal to the routines: the query each routine builds on the library's database.
#pragma once

#include "platform/db/Query.h"

#include <QStringList>

#include <memory>

namespace Rotinas {

/// A new query on "Data_Base" holding these lines; the routine frees it before returning.
std::unique_ptr<Query> novaConsulta(const QStringList& linhas);
inline std::unique_ptr<Query> novaConsulta(const QString& sql)
{
    return novaConsulta(QStringList{sql});
}

/// The first column of the first row, or null when there is no row.
QVariant primeiroValor(Query& consulta);

} // namespace Rotinas
