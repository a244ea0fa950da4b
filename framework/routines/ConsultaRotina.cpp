/*
 * Creates queries on the library's database and reads single values from them.
 */
#include "framework/routines/ConsultaRotina.h"

#include "host/LibraryGlobals.h"

namespace Rotinas {

std::unique_ptr<Query> novaConsulta(const QStringList& linhas)
{
    auto consulta = std::make_unique<Query>(&DataBase());
    consulta->SQL.Assign(linhas);
    return consulta;
}

QVariant primeiroValor(Query& consulta)
{
    consulta.Open();
    // No row or no column gives an invalid QVariant, which callers see as null.
    if (consulta.IsEmpty() || consulta.FieldCount() == 0)
        return {};
    return consulta.Fields(0).Value();
}

} // namespace Rotinas
