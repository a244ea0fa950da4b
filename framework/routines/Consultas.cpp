/*
 * Looks up values and records with SQL put together from table, column and key names. BuscaValor
 * and BuscaRegistro share textoBusca, bind the key as its first parameter and differ in what they
 * return: one value or a detached copy of the row. ValorConfig reads one configuration column,
 * while the two open functions hand the caller an open query to read and own.
 */
#include "framework/routines/Consultas.h"

#include "framework/routines/ConsultaRotina.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

using namespace Rotinas;

namespace {

// With table T, column A, key ID and condition "X = 1 OR Y = 2" the lines are "SELECT A FROM T
// WHERE ID = :1" and "AND (X = 1 OR Y = 2)". Without the parentheses the OR would let in rows of
// other keys.
QStringList textoBusca(const QString& tabela, const QString& coluna, const QString& chave, const QString& condicao)
{
    QStringList linhas{QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ")
                       + chave + QStringLiteral(" = :1")};
    if (!condicao.isEmpty())
        linhas << QStringLiteral("AND (") + condicao + QLatin1Char(')');
    return linhas;
}

// Oracle converts the key text to the key column's type. SQLite reaches the same matches when
// numbers are bound as numbers (its column affinity turns them into text for a text key) and
// dates as the Julian days the date columns hold.
QVariant chaveComoOracle(const QVariant& valor)
{
    // A null key finds no row, because in SQL a comparison with NULL is never true.
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::QString:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return valor;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = valor.toDouble();
        // 42.0 becomes the integer 42, while 42.5 stays a double. The limit lies just under 2^53,
        // up to which a double holds every integer exactly, and it keeps the cast within range.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
            return static_cast<qlonglong>(d);
        return d;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return valor.toLongLong();
    default:
        return valor.toString();
    }
}

} // namespace

QVariant BuscaValor(const QString& tabela,
                    const QString& coluna,
                    const QString& chave,
                    const QString& condicao,
                    const QVariant& valor)
{
    auto consulta = novaConsulta(textoBusca(tabela, coluna, chave, condicao));
    Param& chaveParam = consulta->Params.Items(0);
    // The value is stored directly in the parameter, so Bound is set by hand along with it.
    chaveParam.Value = chaveComoOracle(valor);
    chaveParam.Bound = true;
    return primeiroValor(*consulta);
}

std::unique_ptr<ParamList> BuscaRegistro(const QString& tabela,
                                         const QString& colunas,
                                         const QString& chave,
                                         const QString& condicao,
                                         const QVariant& valor)
{
    auto consulta = novaConsulta(textoBusca(tabela, colunas, chave, condicao));
    consulta->Params.Items(0).setValue(valor);
    consulta->Open();
    // A missing row gives nullptr, which differs from a found row whose fields are null.
    if (consulta->IsEmpty())
        return nullptr;
    // The fields are copied because the query is destroyed on return.
    auto registro = std::make_unique<ParamList>();
    for (int i = 0; i < consulta->FieldCount(); ++i) {
        const Field& campo = consulta->Fields(i);
        Param& p = registro->CreateParam(campo.FieldName, campo.DataType, ParamDirection::InputOutput);
        const QString texto = campo.AsString();
        // Values are kept as text whatever the field's DataType, and an empty text becomes null,
        // as Oracle treats empty strings.
        p.Value = texto.isEmpty() ? QVariant() : QVariant(texto);
        p.Bound = true;
    }
    return registro;
}

QVariant ValorConfig(const QString& coluna)
{
    // There is no WHERE clause; the first row supplies the value.
    auto consulta = novaConsulta(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM KORVA.CONFIG_KORVA"));
    return primeiroValor(*consulta);
}

Query& AbreConsultaSQL(std::unique_ptr<Query>& consulta, const QString& sql)
{
    // The assignment frees the query held before, so a reference returned by an earlier call with
    // the same pointer is no longer valid.
    consulta = novaConsulta(QStringList{});
    consulta->SQL.setText(sql);
    consulta->Open();
    return *consulta;
}

std::unique_ptr<Query> AbreConsulta(const QString& sql, const QVariantMap& valores)
{
    auto consulta = novaConsulta(sql);
    // A value whose name is not a parameter of the statement is skipped, so one map can serve
    // several statements.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (Param* p = consulta->Params.FindParam(it.key()))
            p->setValue(it.value());
    consulta->Open();
    return consulta;
}
