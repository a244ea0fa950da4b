// The schemas and stored packages of the Oracle side, as the statement texts name them.
#pragma once

#include <QString>

namespace OracleNames {

/// True for a schema name (upper case) such as KORVA_FIN.
bool isSchema(const QString& name);
/// The schema of a package that texts call without its schema (the server's public synonyms);
/// empty when the package is unknown.
QString packageSchema(const QString& package);

} // namespace OracleNames
