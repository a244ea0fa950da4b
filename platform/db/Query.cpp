/*
 * Runs an SQL text written in Oracle's dialect on SQLite and keeps the result as an in-memory
 * dataset. A change of text closes the set and rebuilds the parameters; opening it translates the
 * text, takes parameter values from an active master, binds them and reads the rows into the cell
 * cache, typing undeclared columns from their values on the way. Totals and ranks the translation
 * set aside are worked out once the last row is in. Writing goes through a handler or an update
 * object, and one row can be re-read by key or position. A database must be set before any of
 * these run SQL.
 */
#include "platform/db/Query.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlTranslator.h"
#include "platform/db/Statement.h"
#include "platform/db/UpdateSQL.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Takes the first number after an opening parenthesis: "VARCHAR2(60)" gives 60, "NUMBER(10,2)"
// gives 10, and a type without a size gives 0.
int declaredSize(const QString& decl)
{
    static const QRegularExpression re(QStringLiteral(R"(\(\s*(\d+))"));
    const auto m = re.match(decl);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Text and null both end in the default. The caller, settle in doOpen, filters nulls out first, so
// a leading null does not turn a column into text.
FieldType typeOfStorage(int sqliteType)
{
    switch (sqliteType) {
    case SQLITE_INTEGER:
        return FieldType::Integer;
    case SQLITE_FLOAT:
        return FieldType::Float;
    case SQLITE_BLOB:
        return FieldType::Blob;
    default:
        return FieldType::String;
    }
}

// Columns of these types keep their numbers as doubles even where SQLite hands back an integer.
bool realColumn(FieldType type)
{
    return type == FieldType::Float || type == FieldType::Currency || type == FieldType::Date
        || type == FieldType::DateTime;
}

// One column of the current statement row in the form the row cache keeps.
QVariant readCell(sqlite3_stmt* st, int i, FieldType type)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        // SQLite may store a whole amount as an integer; in a Float column 10 has to come back as
        // 10.0, like its neighbours.
        if (realColumn(type))
            return sqlite3_column_double(st, i);
        return static_cast<qlonglong>(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(st, i);
    case SQLITE_TEXT: {
        const int n = sqlite3_column_bytes(st, i);
        if (n == 0)
            return {}; // Oracle has no empty text
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), n);
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(st, i));
        // QByteArray copies the bytes, as fromUtf8 does for text: SQLite's pointer is good only
        // until the statement moves on.
        return QByteArray(data, sqlite3_column_bytes(st, i));
    }
    default:
        return {};
    }
}

// Equality for finding a row by key: two nulls match, a null never matches a value, and an integer
// 5 matches a double 5.0, since the same key may have been read under different storage classes.
bool sameValue(const QVariant& a, const QVariant& b)
{
    const bool an = a.isNull() || !a.isValid(), bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an && bn;
    const int ta = a.typeId(), tb = b.typeId();
    const auto numeric = [](int t) { return t == QMetaType::LongLong || t == QMetaType::Double; };
    if (numeric(ta) && numeric(tb))
        return std::fabs(a.toDouble() - b.toDouble()) < 1e-9;
    return a == b;
}

} // namespace

Query::Query(Database* db)
{
    // The callback holds this, which stays valid because the QObject member m_link makes a Query
    // impossible to copy or move.
    SQL.OnChange = [this] { sqlChanged(); };
    if (db)
        setDatabase(db);
}

Query::~Query()
{
    // The database holds callbacks that capture this query, so they have to go before the object
    // does.
    if (m_db)
        m_db->unregisterDataSet(this);
}

void Query::setDatabase(Database* db)
{
    // Setting the same database again leaves an open query open.
    if (db == m_db)
        return;
    Close();
    if (m_db)
        m_db->unregisterDataSet(this);
    m_db = db;
    if (m_db) {
        DatabaseName = m_db->DatabaseName;
        // The first callback only closes the set. The second also forgets the database, after
        // which requireDb throws until another is set and the destructor has nothing left to
        // unregister from.
        m_db->registerDataSet(
            this, [this] { Close(); },
            [this] {
                Close();
                m_db = nullptr;
            });
    }
}

Database& Query::requireDb() const
{
    if (!m_db)
        throw DbError(QStringLiteral("Banco de dados não informado para o conjunto de dados %1").arg(Name));
    return *m_db;
}

// Runs through SQL.OnChange, so it must cope with half-written text: a translation that fails with
// DbError falls back to a plain scan for names.
void Query::sqlChanged()
{
    Close();
    m_prepared = false;
    QStringList names;
    try {
        names = SqlTranslator::translate(SQL.Text()).paramNames;
    } catch (const DbError&) {
        // A text still being built may not translate yet; its parameters are read again at Open.
        static const QRegularExpression re(QStringLiteral(R"((?<![:\w]):([A-Za-z_][A-Za-z0-9_]*|\d+))"));
        // The lookbehind skips a colon that follows a word character or another colon, so
        // "HH24:MI" and "a::b" yield no parameter while "= :cod" yields COD.
        auto it = re.globalMatch(SQL.Text());
        while (it.hasNext()) {
            // Names are compared in upper case, so :cod and :COD become one parameter.
            const QString n = it.next().captured(1).toUpper();
            if (!names.contains(n))
                names << n;
        }
    }
    Params.ResetTo(names);
}

// Reports translation errors early and sets up Params. Opening and executing translate for
// themselves and do not look at m_prepared, so calling this first is optional.
void Query::Prepare()
{
    const auto t = requireDb().translate(SQL.Text());
    Params.ResetTo(t->paramNames);
    m_prepared = true;
}

void Query::setDataSource(DataSource* master)
{
    // Only connections from the old master to this query's m_link are dropped; other listeners of
    // that master keep theirs.
    if (m_master)
        QObject::disconnect(m_master, nullptr, &m_link, nullptr);
    m_master = master;
    // m_link is the context object because Query is not itself a QObject: destroying the query
    // destroys m_link, which ends the connection.
    if (master)
        QObject::connect(master, &DataSource::dataChanged, &m_link, [this] { masterChanged(); });
}

// Without an active master, or for a parameter no master field is named after, the value set by
// the caller stays. A data type already chosen is kept too; only Unknown takes the field's type.
void Query::setParamsFromMaster()
{
    if (!m_master || !m_master->DataSet() || !m_master->DataSet()->Active())
        return;
    ::DataSet& master = *m_master->DataSet();
    for (int i = 0; i < Params.Count(); ++i) {
        Param& p = Params.Items(i);
        if (const Field* f = master.FindField(p.Name)) {
            if (p.DataType == FieldType::Unknown)
                p.DataType = f->DataType;
            p.setValue(f->Value());
        }
    }
}

// A closed detail is not opened by its master, and a detail whose master has closed keeps the rows
// it has. m_refreshing stops a change signalled during the reopening from starting another one.
void Query::masterChanged()
{
    if (!Active() || m_refreshing || !m_master || !m_master->DataSet() || !m_master->DataSet()->Active())
        return;
    m_refreshing = true;
    DisableControls();
    try {
        Close();
        Open();
    } catch (...) {
        // The same clean-up as on success, so that DisableControls stays balanced and later master
        // moves are still followed when reopening fails.
        EnableControls();
        m_refreshing = false;
        throw;
    }
    EnableControls();
    m_refreshing = false;
}

void Query::doOpen()
{
    Database& db = requireDb();
    const auto t = db.translate(SQL.Text());
    if (t->block)
        throw DbError(QStringLiteral("A instrução não retorna registros"), SQL.Text());
    // The list has to be rebuilt before the master's values go in, because setParamsFromMaster
    // walks the parameters present at that moment.
    Params.ResetTo(t->paramNames);
    setParamsFromMaster();
    // Every row is read, so whole-result totals are cheaper here than in the statement.
    const bool totalsHere = !t->readAllAggregates.empty();
    // sqlReadAll returns the plain terms of each row in place of window results;
    // setResultAggregates turns them into the results after the loop.
    Statement st(db.Handle(), totalsHere ? t->sqlReadAll : t->sql);
    st.bind(Params);
    const int n = st.columnCount();
    // A statement without columns, such as an UPDATE, is refused here before its first step, so it
    // changes nothing.
    if (n == 0)
        throw DbError(QStringLiteral("A instrução não retorna registros"), SQL.Text());
    std::vector<ColumnDef> columns(static_cast<size_t>(n));
    std::vector<FieldType> types(static_cast<size_t>(n));
    // Expression columns have no declared type: they take the type of their first non-null value
    // (Unsure). One typed integer by a whole first value stays Whole while it holds whole numbers:
    // SQLite keeps whole amounts as integers, so a later fraction shows the column holds amounts.
    enum Pending : quint8 { Settled, Unsure, Whole };
    std::vector<quint8> pending(static_cast<size_t>(n), Settled);
    for (int i = 0; i < n; ++i) {
        const QString decl = st.columnDeclType(i);
        auto& c = columns[static_cast<size_t>(i)];
        c.name = st.columnName(i);
        c.type = Statement::typeFromDecl(decl);
        c.size = declaredSize(decl);
        types[static_cast<size_t>(i)] = c.type;
        if (c.type == FieldType::Unknown)
            pending[static_cast<size_t>(i)] = Unsure;
    }
    setColumns(columns);
    // The totals are written into their columns' cells once every row is read.
    if (totalsHere)
        for (const ResultAggregate& a : t->readAllAggregates)
            keepEveryCell(n - a.fromEnd);
    sqlite3_stmt* h = st.handle();
    // Example for an undeclared column reading null, 10, 2.5, 20: the null leaves it Unsure, 10
    // makes it Integer and Whole, 2.5 makes it Float and Settled, and 20 is then stored as 20.0.
    // The 10 already cached stays an integer cell. A real such as 3.0 has no fraction and leaves
    // the column Whole.
    const auto settle = [&](size_t i, int type, sqlite3_value* v) {
        if (pending[i] == Unsure && type != SQLITE_NULL) {
            types[i] = typeOfStorage(type);
            Fields(static_cast<int>(i)).DataType = types[i];
            pending[i] = type == SQLITE_INTEGER ? Whole : Settled;
        } else if (pending[i] == Whole && type == SQLITE_FLOAT) {
            const double d = sqlite3_value_double(v);
            if (d != std::trunc(d)) {
                types[i] = FieldType::Float;
                Fields(static_cast<int>(i)).DataType = FieldType::Float;
                pending[i] = Settled;
            }
        }
    };
    while (st.step()) {
        for (int i = 0; i < n; ++i) {
            // One locked call per column; the value accessors below need no lock.
            sqlite3_value* v = sqlite3_column_value(h, i);
            const int type = sqlite3_value_type(v);
            if (pending[static_cast<size_t>(i)] != Settled)
                settle(static_cast<size_t>(i), type, v);
            switch (type) {
            case SQLITE_INTEGER:
                if (realColumn(types[static_cast<size_t>(i)]))
                    addCell(sqlite3_value_double(v));
                else
                    addCell(static_cast<qint64>(sqlite3_value_int64(v)));
                break;
            case SQLITE_FLOAT:
                addCell(sqlite3_value_double(v));
                break;
            case SQLITE_TEXT: {
                // The text is fetched in its own statement before its length: sqlite3_value_text
                // may convert the value, and the order in which call arguments are evaluated is
                // not fixed. The blob case does the same.
                const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
                addTextCell(text, sqlite3_value_bytes(v));
                break;
            }
            case SQLITE_BLOB: {
                const void* data = sqlite3_value_blob(v);
                addBlobCell(data, sqlite3_value_bytes(v));
                break;
            }
            // A null still adds a cell, since cells are appended by position and a gap would shift
            // the rest of the row.
            default:
                addNullCell();
            }
        }
        endRow();
    }
    // Columns that never showed a value become text. This precedes the totals, which read the
    // field type and may replace it.
    for (int i = 0; i < n; ++i)
        if (pending[static_cast<size_t>(i)] == Unsure)
            Fields(i).DataType = FieldType::String;
    if (totalsHere)
        setResultAggregates(t->readAllAggregates, n);
}

namespace {

using Cell = CellStore::Cell;

// SQLite's order of values: null, numbers (by value, whole and real alike), texts, blobs (bytes,
// then length; the schema declares no other collation).
int storageRank(const Cell& c)
{
    switch (c.type) {
    case Cell::Null: return 0;
    case Cell::Int:
    // Integers and reals share a rank so that 1 and 1.0 compare as equal and count as one distinct
    // value.
    case Cell::Real: return 1;
    case Cell::Text: return 2;
    default: return 3;
    }
}

int compareNumbers(const Cell& a, const Cell& b)
{
    if (a.type == Cell::Int && b.type == Cell::Int)
        return a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
    // long double holds every 64-bit integer exactly.
    const long double x = a.type == Cell::Int ? static_cast<long double>(a.i) : a.d;
    const long double y = b.type == Cell::Int ? static_cast<long double>(b.i) : b.d;
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace

// Each row's dense ranks of the ordering value its cell holds, as DENSE_RANK() OVER (ORDER BY
// value) gives them in each term's direction and null placement, and the rows in the order the
// window put them in.
void Query::setDenseRanks(const ResultAggregate& a, int column)
{
    using Cell = CellStore::Cell;
    // Points into the cells being ranked, so the cells must stay unchanged until the last lookup
    // is done. bytes is set only for texts and blobs.
    struct Key
    {
        const Cell* cell;
        const char* bytes;
    };
    // One three-way order serves the sort, the removal of duplicates and the binary search; these
    // agree only while they share it.
    auto compare = [](const Key& x, const Key& y) {
        const int rx = storageRank(*x.cell);
        const int ry = storageRank(*y.cell);
        if (rx != ry)
            return rx < ry ? -1 : 1;
        if (rx == 1)
            return compareNumbers(*x.cell, *y.cell);
        if (rx == 0)
            return 0;
        // Compares the common length first, then puts the shorter value first: "ab" comes before
        // "abc".
        const int c = std::memcmp(x.bytes, y.bytes, std::min(x.cell->bytes, y.cell->bytes));
        if (c != 0)
            return c < 0 ? -1 : 1;
        return x.cell->bytes < y.cell->bytes ? -1 : (x.cell->bytes > y.cell->bytes ? 1 : 0);
    };
    std::vector<Key> keys;
    bool anyNull = false;
    // Nulls stay out of the keys because their place can differ between the terms of one item;
    // anyNull records that they take up a rank.
    forEachReadCell(column, [&](Cell& c) {
        if (c.type == Cell::Null)
            anyNull = true;
        else
            keys.push_back({&c, c.type == Cell::Text || c.type == Cell::Blob ? readCellBytes(c) : nullptr});
    });
    std::sort(keys.begin(), keys.end(), [&](const Key& x, const Key& y) { return compare(x, y) < 0; });
    // Leaves the distinct values in ascending order, so a value's index equals the number of
    // distinct values below it.
    keys.erase(std::unique(keys.begin(), keys.end(), [&](const Key& x, const Key& y) { return compare(x, y) == 0; }),
               keys.end());
    const qint64 distinct = static_cast<qint64>(keys.size());
    // Ranks are written after every lookup: the cells being ranked are the keys.
    std::vector<qint64> values;
    std::vector<qint64> firstRanks;
    forEachReadCell(column, [&](Cell& c) {
        // Example with 10, 20, 20, null and an item adding an ascending rank (nulls first) to a
        // descending one (nulls last), minus 1. distinct is 2 and constant is -1. For 10 the ranks
        // are 2 and 2, for 20 they are 3 and 1, for null 1 and 3, so every row gets 3, the number
        // of distinct values counting null as one.
        qint64 value = a.constant;
        qint64 below = 0; // distinct values before this one going up
        if (c.type != Cell::Null) {
            const Key self{&c, c.type == Cell::Text || c.type == Cell::Blob ? readCellBytes(c) : nullptr};
            below = std::lower_bound(keys.begin(), keys.end(), self,
                                     [&](const Key& x, const Key& y) { return compare(x, y) < 0; })
                - keys.begin();
        }
        for (const ResultAggregate::Rank& r : a.ranks) {
            // Nulls placed first take rank 1 together and push the other values up by one; placed
            // last they get distinct + 1 and move nothing.
            const qint64 nullsBefore = anyNull && r.nullsFirst ? 1 : 0;
            qint64 rank = 0;
            if (c.type == Cell::Null)
                rank = r.nullsFirst ? 1 : distinct + 1;
            else
                rank = nullsBefore + (r.descending ? distinct - below : below + 1);
            value += r.sign * rank;
            // Keeps exactly one entry per row, from the first term alone, to match the row order
            // that orderReadRows expects.
            if (&r == &a.ranks.front())
                firstRanks.push_back(rank);
        }
        values.push_back(value);
    });
    // Relies on forEachReadCell visiting the rows in the same order as the pass that filled
    // values; rows may be reordered only after this.
    size_t row = 0;
    forEachReadCell(column, [&](Cell& c) {
        c = Cell{};
        c.type = Cell::Int;
        c.i = values[row++];
    });
    Fields(column).DataType = FieldType::Integer;
    // SQLite hands the rows out in the order of the first ranking window, ties as read.
    orderReadRows(firstRanks);
}

// Totals each listed column over the rows read and writes the total into every row, as
// COUNT(*) OVER () and SUM(x) OVER () give it (SUM: an integer while every term is one, null
// when no term is set).
void Query::setResultAggregates(const std::vector<ResultAggregate>& aggregates, int columns)
{
    using Cell = CellStore::Cell;
    for (const ResultAggregate& a : aggregates) {
        // Counted from the end because a star earlier in the list expands to an unknown number of
        // columns: in "t.*, COUNT(*) OVER ()" fromEnd is 1, the last column whatever t holds.
        const int column = columns - a.fromEnd;
        if (column < 0)
            continue;
        if (a.kind == ResultAggregate::Kind::DenseRank) {
            setDenseRanks(a, column);
            continue;
        }
        Cell total{};
        if (a.kind == ResultAggregate::Kind::Count) {
            // The statement put a constant 1 in this column, so the cells are counted without
            // looking at them.
            qint64 rows = 0;
            forEachReadCell(column, [&](Cell&) { ++rows; });
            total.type = Cell::Int;
            total.i = rows;
        } else {
            bool any = false;
            // Both sums run side by side, so switching to the real one loses no earlier term: 10
            // and 20 give the integer 30, 10 and 2.5 give 12.5.
            bool whole = true;
            qint64 sumInt = 0;
            double sumReal = 0;
            forEachReadCell(column, [&](Cell& c) {
                if (c.type == Cell::Int) {
                    any = true;
                    sumReal += static_cast<double>(c.i);
                    // On overflow sumInt holds a wrapped value; clearing whole keeps it from being
                    // used, and the total comes from sumReal.
                    if (whole && __builtin_add_overflow(sumInt, c.i, &sumInt))
                        whole = false;
                } else if (c.type == Cell::Real) {
                    any = true;
                    whole = false;
                    sumReal += c.d;
                }
            });
            if (any && whole) {
                total.type = Cell::Int;
                total.i = sumInt;
            } else if (any) {
                total.type = Cell::Real;
                total.d = sumReal;
            }
        }
        // Keeps the total's cell and the field's type in step: in a real column an integer total
        // of 30 is written as 30.0.
        const bool real = total.type == Cell::Real || realColumn(Fields(column).DataType);
        if (total.type == Cell::Int && real) {
            total.type = Cell::Real;
            total.d = static_cast<double>(total.i);
        }
        // A null total leaves the type found while reading. A count over no rows still types its
        // field as Integer, though there is no cell to write.
        if (total.type != Cell::Null)
            Fields(column).DataType = real ? FieldType::Float : FieldType::Integer;
        forEachReadCell(column, [&](Cell& c) { c = total; });
    }
}

void Query::ExecSQL()
{
    Database& db = requireDb();
    const auto t = db.translate(SQL.Text());
    Params.ResetTo(t->paramNames);
    setParamsFromMaster();
    // If Execute throws, the count from the previous run remains.
    m_rowsAffected = db.Execute(*t, Params);
}

// The handler goes first and UpdateObject is used only if it leaves handled false. With neither
// set nothing is written and no error is raised.
void Query::applyUpdate(UpdateKind kind)
{
    if (OnUpdateRecord) {
        bool handled = false;
        OnUpdateRecord(*this, kind, handled);
        if (handled)
            return;
    }
    if (UpdateObject)
        UpdateObject->Apply(kind, *this, requireDb());
}

void Query::RefreshCurrentRowFrom(const DataSet& source)
{
    checkActive();
    // Copies the columns both sets have, by position and not by name, so the two must list them in
    // the same order.
    const int n = std::min(source.FieldCount(), dataFieldCount());
    std::vector<QVariant> row;
    row.reserve(static_cast<size_t>(FieldCount()));
    for (int i = 0; i < n; ++i)
        row.push_back(source.storedValue(i));
    replaceCurrentRow(std::move(row));
}

void Query::RefreshRecord()
{
    checkActive();
    CheckBrowseMode();
    if (IsEmpty())
        return;
    // Empty parts are skipped and names trimmed, so "A; B;" means A and B.
    const QStringList keys = KeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    std::vector<int> keyIndex;
    std::vector<QVariant> keyValues;
    for (const QString& k : keys) {
        const Field& f = FieldByName(k.trimmed());
        keyIndex.push_back(f.Index());
        // The row is looked up by the stored old value: a key edited but not yet written would not
        // be found in the database.
        keyValues.push_back(storedOldValue(f.Index()));
    }
    const int position = currentFetchIndex();
    const QString notFound = QStringLiteral("Registro não encontrado ou alterado por outro usuário");
    // With neither keys nor a fetched position there is nothing to look for, so it fails before
    // running the query.
    if (keys.isEmpty() && position < 0)
        throw DbError(notFound);

    Database& db = requireDb();
    const auto t = db.translate(SQL.Text());
    setParamsFromMaster();
    // Uses the full statement, not sqlReadAll: reading stops at the match, so window results have
    // to come from SQLite itself.
    Statement st(db.Handle(), t->sql);
    st.bind(Params);
    sqlite3_stmt* h = st.handle();
    const int n = std::min(st.columnCount(), dataFieldCount());
    int at = 0;
    while (st.step()) {
        bool match = true;
        if (keys.isEmpty()) {
            match = at++ == position;
        } else {
            for (size_t k = 0; match && k < keyIndex.size(); ++k) {
                const int i = keyIndex[k];
                // A key column the statement no longer returns counts as no match.
                match = i < n && sameValue(readCell(h, i, Fields(i).DataType), keyValues[k]);
            }
        }
        if (!match)
            continue;
        std::vector<QVariant> row;
        row.reserve(static_cast<size_t>(FieldCount()));
        for (int i = 0; i < n; ++i)
            row.push_back(readCell(h, i, Fields(i).DataType));
        // The first matching row wins and the rest are not read.
        replaceCurrentRow(std::move(row));
        return;
    }
    throw DbError(notFound);
}
