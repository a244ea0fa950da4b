/*
 * Answers single-row lookups in SQLite, keyed by one bound number, text or date, and builds the
 * query texts that the readers give it. Both public lookups go through procura, which prepares the
 * statement on first use, binds the key at the indices prepara found, steps once and reads the row
 * while it is still current. They differ in how the key is bound and in the member vector that
 * receives the row. The column order in the query texts matters, because callers pick values by
 * index.
 */
#include "returns/LocalizaItem.h"

#include "host/LibraryGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Param.h"
#include "platform/db/DateCalls.h"
#include "platform/db/Statement.h"

#include <sqlite3.h>

LocalizaItem::LocalizaItem(const QString& sql) : m_sql(sql) {}

LocalizaItem::~LocalizaItem() = default;

// Works on a local statement and moves it into m_statement only as the last step, so an exception
// on the way leaves the member null and the next lookup starts over. That is why the lists are
// cleared before they are filled.
void LocalizaItem::prepara()
{
    Database& db = DataBase();
    const auto t = db.translate(m_sql);
    if (t->block)
        throw DbError(QStringLiteral("A instrução não retorna registros"), m_sql);
    if (!t->paramNames.contains(QStringLiteral("SEQUENCIAL")))
        throw DbError(QStringLiteral("Parâmetro sequencial não encontrado"), m_sql);
    // Only the first row is read: a select-list rownum is then 1, without numbering every row.
    auto st = std::make_unique<Statement>(db.Handle(), t->sqlFirstRow.isEmpty() ? t->sql : t->sqlFirstRow);
    const int n = st->columnCount();
    if (n == 0)
        throw DbError(QStringLiteral("A instrução não retorna registros"), m_sql);
    m_tipos.clear();
    for (int i = 0; i < n; ++i)
        m_tipos.push_back(Statement::typeFromDecl(st->columnDeclType(i)));
    // The names are looked up once here, not for every record.
    m_indices.clear();
    m_indicesData.clear();
    const QString flag = QLatin1String(DateCalls::kDateFlagPrefix) + QStringLiteral("SEQUENCIAL");
    // SQLite numbers parameters from 1 and returns the name with its leading mark, which nome + 1
    // drops. A parameter without a name comes back null, becomes an empty text and matches neither
    // list.
    for (int i = 1; i <= sqlite3_bind_parameter_count(st->handle()); ++i) {
        const char* nome = sqlite3_bind_parameter_name(st->handle(), i);
        const QString semDoisPontos = nome ? QString::fromUtf8(nome + 1) : QString();
        if (semDoisPontos.compare(QStringLiteral("SEQUENCIAL"), Qt::CaseInsensitive) == 0)
            m_indices.push_back(i);
        else if (semDoisPontos.compare(flag, Qt::CaseInsensitive) == 0)
            m_indicesData.push_back(i);
    }
    m_statement = std::move(st);
}

QVariant LocalizaItem::valor(int coluna) const
{
    const FieldType tipo = m_tipos[static_cast<size_t>(coluna)];
    // As a dataset keeps them: a whole number in a decimal column is a double, and Oracle has no
    // empty text. Numbers are read without a conversion between variants.
    sqlite3_stmt* st = m_statement->handle();
    // The declared type decides what a stored integer becomes: 5 is returned as 5.0 from a decimal
    // column and as a whole number from other columns, while date columns go on to the statement's
    // own conversion.
    if (sqlite3_column_type(st, coluna) == SQLITE_INTEGER) {
        if (tipo == FieldType::Float || tipo == FieldType::Currency)
            return static_cast<double>(sqlite3_column_int64(st, coluna));
        if (tipo != FieldType::Date && tipo != FieldType::DateTime)
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, coluna)));
    }
    QVariant v = m_statement->value(coluna, tipo);
    if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
        return {};
    return v;
}

std::optional<double> LocalizaItem::numero(int coluna) const
{
    const FieldType tipo = m_tipos[static_cast<size_t>(coluna)];
    sqlite3_stmt* st = m_statement->handle();
    if (tipo != FieldType::Date && tipo != FieldType::DateTime) {
        switch (sqlite3_column_type(st, coluna)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
            return static_cast<double>(sqlite3_column_int64(st, coluna));
        case SQLITE_FLOAT:
            return sqlite3_column_double(st, coluna);
        default:
            break;
        }
    }
    const QVariant v = valor(coluna);
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toDouble();
}

// A failure in preparing, binding, stepping or in le itself ends in the same false as a lookup
// without a row. Callers therefore cannot tell an error from a missing item.
template <class Liga, class Le>
bool LocalizaItem::procura(Liga liga, bool data, Le le)
{
    try {
        if (!m_statement)
            prepara();
        Statement& st = *m_statement;
        // No read is left open on the connection between two records, whatever ends this one; the
        // statement so starts every lookup already reset.
        struct Reinicia
        {
            Statement& st;
            ~Reinicia() { st.reset(); }
        } reinicia{st};
        for (const int i : m_indices)
            liga(st.handle(), i);
        // The flag is bound as 1 when the key is a date and 0 otherwise.
        for (const int i : m_indicesData)
            sqlite3_bind_int(st.handle(), i, data);
        if (!st.step())
            return false;
        // Has to run before the scope ends: the reset in the destructor drops the current row, and
        // its columns cannot be read after that.
        le();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<QVariantList> LocalizaItem::busca(const QVariant& sequencial)
{
    // Bound as a query parameter takes it (an empty text is null).
    Param p(QStringLiteral("SEQUENCIAL"));
    p.setValue(sequencial);
    const bool data = p.Value.typeId() == QMetaType::QDate || p.Value.typeId() == QMetaType::QDateTime;
    const bool achou = procura([&](sqlite3_stmt* st, int i) { Statement::bindValue(st, i, p.Value); }, data, [this] {
        m_valores.resize(m_tipos.size());
        for (size_t i = 0; i < m_tipos.size(); ++i)
            m_valores[i] = valor(static_cast<int>(i));
    });
    if (!achou)
        return std::nullopt;
    // The list is built from the kept values, so it stays usable after the next lookup, unlike the
    // result of buscaNumero.
    return QVariantList(m_valores.begin(), m_valores.end());
}

const std::vector<std::optional<double>>* LocalizaItem::buscaNumero(double sequencial)
{
    // As a parameter binds a number, without making one for every record.
    const bool achou = procura([sequencial](sqlite3_stmt* st, int i) { sqlite3_bind_double(st, i, sequencial); }, false, [this] {
        m_numeros.resize(m_tipos.size());
        for (size_t i = 0; i < m_tipos.size(); ++i)
            m_numeros[i] = numero(static_cast<int>(i));
    });
    return achou ? &m_numeros : nullptr;
}

namespace SqlRetorno {

namespace {
QString comTag(const char* tag, const char* corpo)
{
    const QString t = QString::fromLatin1(tag);
    return QStringLiteral("Select ") + (t.isEmpty() ? QString() : t + u' ') + QString::fromLatin1(corpo);
}
} // namespace

// Index 1 is the title and index 2 the modality. The "is null" test is needed because in SQL a
// null compared by <> is not true, which would drop items that have no return yet.
QString itemEletronico(const char* tag)
{
    return comTag(tag, "rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade\n"
                       "  from korva_fin.item_pagamento_eletronico\n"
                       " where sequencial_item_pagamento = :sequencial\n"
                       "   and (retorno <> 'O' or retorno is null)");
}

// Index 1 gives back the same id that was searched for, so a match only confirms that the transfer
// exists and is still open.
QString transferencia(const char* tag)
{
    return comTag(tag, "rownum, id_item_pagamento_transf\n"
                       "  from korva_fin.item_pagamento_transferencia\n"
                       " where id_item_pagamento_transf = :sequencial\n"
                       "   and (retorno <> 'O' or retorno is null)");
}

// The same condition as itemEletronico, but with the modality at index 1, where the Bradesco
// reader takes it.
QString modalidadeItem(const char* tag)
{
    return comTag(tag, "rownum, id_titulo_pagar_modalidade\n"
                       "  from korva_fin.item_pagamento_eletronico\n"
                       " where sequencial_item_pagamento = :sequencial\n"
                       "   and (retorno <> 'O' or retorno is null)");
}

// The parameter keeps the name "sequencial" although it carries a tracking code, because prepara
// rejects a statement without it. Rows are not filtered by retorno here.
QString rastreamento(const char* tag)
{
    return comTag(tag, "rownum, id_titulo_pagar_modalidade\n"
                       "  from korva_fin.titulo_pagar_modalidade\n"
                       " where codigo_rastreamento = :sequencial");
}

} // namespace SqlRetorno
