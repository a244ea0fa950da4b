/*
 * Turns the choices of a search bar into a WHERE line and the value for its parameter. One
 * operator table feeds both the lists shown to the user and the lookup in build, so a listed name
 * is one that build accepts. The column enters the statement quoted and the predicate comes from
 * the table, while the typed text goes only into the value. The caller picks a free parameter name
 * first and passes it to build.
 */
#include "framework/search/SearchFilter.h"

#include "platform/core/Errors.h"
#include "platform/db/Param.h"

namespace {

struct SearchOperator
{
    // Both the label in the list and the key that build looks up, so the two change together.
    const char* name;
    const char* predicate;
    /// Put around the typed text (the LIKE wildcards).
    const char* before;
    const char* after;
};

// In the order of the older dialog's list.
constexpr SearchOperator kOperators[] = {
    {.name = "Contendo", .predicate = "LIKE", .before = "%", .after = "%"},
    {.name = "Iniciado", .predicate = "LIKE", .before = "", .after = "%"},
    {.name = "Finalizado", .predicate = "LIKE", .before = "%", .after = ""},
    {.name = "=", .predicate = "=", .before = "", .after = ""},
    {.name = "<", .predicate = "<", .before = "", .after = ""},
    {.name = "<=", .predicate = "<=", .before = "", .after = ""},
    {.name = ">", .predicate = ">", .before = "", .after = ""},
    {.name = ">=", .predicate = ">=", .before = "", .after = ""},
    {.name = "<>", .predicate = "<>", .before = "", .after = ""},
};

} // namespace

namespace SearchFilters {

// Callers pick a default operator by its position in this list, so reordering the table changes
// what their numbers select.
QStringList operatorsContendoFirst()
{
    QStringList names;
    for (const SearchOperator& op : kOperators)
        names << QString::fromUtf8(op.name);
    return names;
}

QStringList operatorsIniciadoFirst()
{
    QStringList names = operatorsContendoFirst();
    // Moves Contendo from first to third place: Iniciado, Finalizado, Contendo, then the
    // comparisons.
    names.move(0, 2);
    return names;
}

QString quoted(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// Tries the plain name, then numbers from 2: if PESQUISA_TEXTO is taken, the next candidate is
// PESQUISA_TEXTO_2.
QString freeParamName(const ParamList& taken)
{
    QString name = QStringLiteral("PESQUISA_TEXTO");
    for (int n = 2; taken.FindParam(name); ++n)
        name = QStringLiteral("PESQUISA_TEXTO_%1").arg(n);
    return name;
}

// Column NOME, Contendo, Upper and the text " ab " give WHERE Upper("NOME") LIKE :PESQUISA_TEXTO
// with the value %AB%.
SearchFilter build(const QString& column, const QString& op, SearchCase mode, const QString& text, const QString& paramName)
{
    const SearchOperator* found = nullptr;
    for (const SearchOperator& o : kOperators)
        if (op == QString::fromUtf8(o.name))
            found = &o;
    if (!found)
        throw KorvaError(QStringLiteral("Operador de pesquisa inválido: %1").arg(op));

    QString expression = quoted(column);
    QString value = text;
    // Column and text get the same case conversion; converting one side alone would miss matches.
    switch (mode) {
    case SearchCase::Upper:
        expression = QStringLiteral("Upper(%1)").arg(expression);
        value = value.toUpper();
        break;
    case SearchCase::Lower:
        expression = QStringLiteral("Lower(%1)").arg(expression);
        value = value.toLower();
        break;
    case SearchCase::Identical:
        break;
    }
    // The three-argument arg fills all places in one pass, so a percent sign and digit in a column
    // name isn't taken for a place marker. Trimming precedes the wildcards, which would otherwise
    // enclose the blanks.
    return SearchFilter{
        .line = QStringLiteral("WHERE %1 %2 :%3").arg(expression, QString::fromUtf8(found->predicate), paramName),
        .paramName = paramName,
        .value = QString::fromUtf8(found->before) + value.trimmed() + QString::fromUtf8(found->after),
    };
}

} // namespace SearchFilters
