// The filter a search bar builds from a column, an operator of its list, a case option and the typed
// text. The text is always bound as a parameter: nothing typed ever becomes part of the statement.
#pragma once

#include <QString>
#include <QStringList>

class ParamList;

enum class SearchCase { Upper, Lower, Identical };

struct SearchFilter
{
    /// "WHERE Upper("NOME") LIKE :PESQUISA_TEXTO"
    QString line;
    QString paramName;
    /// What the parameter is bound to ("%AB%").
    QString value;
};

namespace SearchFilters {

/// The operator lists of the dialogs: "Contendo" first (the older dialog), "Iniciado" first (the newer ones).
QStringList operatorsContendoFirst();
QStringList operatorsIniciadoFirst();
/// A name in double quotes, a double quote inside it doubled.
QString quoted(const QString& name);
/// A parameter name that none of the statement's own parameters uses.
QString freeParamName(const ParamList& taken);
/// Raises KorvaError for an operator that is not in the lists.
SearchFilter build(const QString& column, const QString& op, SearchCase mode, const QString& text, const QString& paramName);

} // namespace SearchFilters
