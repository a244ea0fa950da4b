// Key lookups and configuration reads on the library's database ("Data_Base").
//
// Table, column, key and condition arguments are statement text written by the program, never
// by the user: they are pasted into the statement as they are. Every outside value travels as a
// bound parameter. Database errors propagate to the caller.
#pragma once

#include "platform/db/Param.h"
#include "platform/db/Query.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

/// The first column of "SELECT coluna FROM tabela WHERE chave = :1" (plus "AND (condicao)" when
/// the condition is not empty); null when no row matches. coluna may be any expression.
/// valor is compared as Oracle compares a text with the key column: a number matches a numeric
/// key or its text form in a text key, a date is bound as a date.
QVariant BuscaValor(const QString& tabela,
                    const QString& coluna,
                    const QString& chave,
                    const QString& condicao,
                    const QVariant& valor);

/// The same statement with valor bound with its own type. Nothing when no row matches; otherwise
/// a new list (the caller owns it) with one input-output parameter per column, named after the
/// column and typed like it, holding the column's value as text (empty for a null column).
std::unique_ptr<ParamList> BuscaRegistro(const QString& tabela,
                                         const QString& colunas,
                                         const QString& chave,
                                         const QString& condicao,
                                         const QVariant& valor);

/// A column of the one-row KORVA.CONFIG_KORVA; null when the table has no row. coluna must be a
/// plain column name; a column the table lacks raises.
QVariant ValorConfig(const QString& coluna);

/// Replaces consulta with a new query on "Data_Base" holding sql and opens it; returns it.
/// The caller owns the query, also when opening fails.
Query& AbreConsultaSQL(std::unique_ptr<Query>& consulta, const QString& sql);

/// A new query on "Data_Base" holding sql, opened with those of the values it has parameters for
/// (a value the statement does not name is left out, so one map serves statements of a family).
std::unique_ptr<Query> AbreConsulta(const QString& sql, const QVariantMap& valores);
