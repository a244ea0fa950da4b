/*
 * Wraps a prepared SQLite statement from compilation to finalization. The constructor compiles the
 * text, the bind overloads match parameters by name and pass values through bindValue, and step()
 * moves through the rows that value() then reads. Dates travel as Julian day numbers, so a reader
 * needs a type hint, which typeFromDecl can derive from a column's declared type, to get them back
 * as dates.
 */
#include "platform/db/Statement.h"

#include "platform/core/DateValue.h"
#include "platform/db/DateCalls.h"
#include "platform/db/DbError.h"

#include <sqlite3.h>

namespace {
// Looks at the stored type alone, so a variant holding an invalid date still counts as a date.
bool holdsDate(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}
} // namespace

Statement::Statement(sqlite3* db, const QString& sqliteSql) : m_db(db), m_sql(sqliteSql)
{
    if (!db)
        throw DbError(QStringLiteral("Banco de dados não conectado"), sqliteSql);
    const QByteArray utf8 = sqliteSql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &m_stmt, nullptr) != SQLITE_OK) {
        // The message is read first because it belongs to the connection and a later call may
        // replace it. The handle is given up here since a constructor that throws never reaches
        // the destructor; finalizing a null handle does nothing.
        const QString msg = DbError::messageOf(db);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw DbError(msg, sqliteSql);
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

// The variant's type picks the SQLite storage class, which decides how the value compares and
// sorts later. The index counts from 1, as SQLite numbers its parameters, unlike the column
// indexes of value(), which start at 0.
void Statement::bindValue(sqlite3_stmt* stmt, int index, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString s = v.toString();
        if (s.isEmpty()) {
            sqlite3_bind_null(stmt, index); // Oracle keeps an empty text as null
        } else {
            const QByteArray b = s.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; b is gone at the end
            // of this block, long before step() reads the parameter.
            sqlite3_bind_text(stmt, index, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        }
        break;
    }
    case QMetaType::QDate:
        // Bound as a floating-point number, so a date compares numerically with other stored
        // Julian days and keeps its fraction of a day.
        sqlite3_bind_double(stmt, index, DateValue::toJulian(v.toDate()));
        break;
    case QMetaType::QDateTime:
        sqlite3_bind_double(stmt, index, DateValue::toJulian(v.toDateTime()));
        break;
    case QMetaType::Bool:
        sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, v.toDouble());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        sqlite3_bind_int64(stmt, index, v.toLongLong());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(stmt, index, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        break;
    }
    // Remaining types go in as their text form; one that has no text form gives an empty string
    // and so becomes null.
    default: {
        const QString s = v.toString();
        if (s.isEmpty()) {
            sqlite3_bind_null(stmt, index);
        } else {
            const QByteArray b = s.toUtf8();
            sqlite3_bind_text(stmt, index, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        }
    }
    }
}

// Walks the parameters of the statement, not the list, so list entries the statement doesn't
// mention are left unread.
void Statement::bind(const ParamList& params)
{
    const int n = sqlite3_bind_parameter_count(m_stmt);
    for (int i = 1; i <= n; ++i) {
        const char* raw = sqlite3_bind_parameter_name(m_stmt, i);
        // A nameless parameter, such as a plain "?", can't be looked up and keeps its present
        // binding.
        if (!raw)
            continue;
        // SQLite returns the name with its leading mark, so ":CODE" becomes "CODE".
        const QString name = QString::fromUtf8(raw + 1);
        if (name.startsWith(QLatin1String(DateCalls::kDateFlagPrefix))) {
            // A flag parameter tells the SQL whether its partner holds a date. The partner's name
            // is what follows the prefix; sizeof counts the closing zero of the literal, hence the
            // minus 1.
            const Param* p = params.FindParam(name.mid(qsizetype(sizeof DateCalls::kDateFlagPrefix) - 1));
            // The declared type counts too, so a date parameter whose value is null still sets the
            // flag to 1. A partner absent from the list gives 0.
            sqlite3_bind_int(m_stmt, i, p && (holdsDate(p->Value) || p->DataType == FieldType::Date
                                              || p->DataType == FieldType::DateTime));
            continue;
        }
        bindValue(m_stmt, i, params.ValueToBind(name));
    }
}

// Sets the named parameter together with its date flag and leaves the others as they were. A name
// the statement doesn't have changes nothing. The loop runs to the end because the flag is a
// separate parameter, and because SQLite treats ":a" and ":A" as two.
void Statement::bind(const QString& name, const QVariant& value)
{
    const int n = sqlite3_bind_parameter_count(m_stmt);
    for (int i = 1; i <= n; ++i) {
        const char* raw = sqlite3_bind_parameter_name(m_stmt, i);
        if (!raw)
            continue;
        const QString bound = QString::fromUtf8(raw + 1);
        if (bound.compare(name, Qt::CaseInsensitive) == 0)
            bindValue(m_stmt, i, value);
        else if (bound.startsWith(QLatin1String(DateCalls::kDateFlagPrefix))
                 && bound.mid(qsizetype(sizeof DateCalls::kDateFlagPrefix) - 1).compare(name, Qt::CaseInsensitive) == 0)
            sqlite3_bind_int(m_stmt, i, holdsDate(value));
    }
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The message is fetched before the reset for the same reason as in the constructor. The reset
    // lets the statement be bound and run again after the error.
    const QString msg = DbError::messageOf(m_db);
    sqlite3_reset(m_stmt);
    throw DbError(msg, m_sql);
}

void Statement::reset()
{
    // Bindings survive a reset in SQLite, so a rerun uses the earlier values unless they are bound
    // again.
    sqlite3_reset(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

QString Statement::columnDeclType(int i) const
{
    const char* d = sqlite3_column_decltype(m_stmt, i);
    return d ? QString::fromUtf8(d) : QString();
}

FieldType Statement::typeFromDecl(const QString& declRaw)
{
    const QString decl = declRaw.toUpper();
    if (decl.isEmpty())
        return FieldType::Unknown;
    // Matched by prefix, so "TIMESTAMP(6)" counts as well. DATE gives DateTime because an Oracle
    // DATE carries a time of day.
    if (decl.startsWith(QLatin1String("DATE")) || decl.startsWith(QLatin1String("TIMESTAMP")))
        return FieldType::DateTime;
    if (decl.contains(QLatin1String("BLOB")) || decl.startsWith(QLatin1String("LONG RAW")) ||
        decl.startsWith(QLatin1String("RAW")))
        return FieldType::Blob;
    if (decl.contains(QLatin1String("CLOB")))
        return FieldType::Memo;
    // A match anywhere in the name covers CHAR, VARCHAR2 and NVARCHAR2 alike.
    if (decl.contains(QLatin1String("CHAR")) || decl.contains(QLatin1String("TEXT")))
        return FieldType::String;
    if (decl.startsWith(QLatin1String("INT")) || decl == QLatin1String("SMALLINT"))
        return FieldType::Integer;
    if (decl.startsWith(QLatin1String("NUMBER")) || decl.startsWith(QLatin1String("NUMERIC")) ||
        decl.startsWith(QLatin1String("DECIMAL")) || decl.startsWith(QLatin1String("FLOAT")) ||
        decl.startsWith(QLatin1String("REAL")) || decl.startsWith(QLatin1String("DOUBLE"))) {
        // NUMBER(p) and NUMBER(p,0) hold whole numbers.
        const int open = decl.indexOf(QLatin1Char('('));
        if (open > 0) {
            // "NUMBER(10,2)" leaves "10,2", whose second part "2" leads to Float; "NUMBER(10)"
            // leaves the one part "10" and gives Integer. A bare NUMBER has no parenthesis and
            // gives Float.
            const QString inner = decl.mid(open + 1).chopped(1);
            const QStringList parts = inner.split(QLatin1Char(','));
            if (parts.size() == 1 || parts.value(1).trimmed() == QLatin1String("0"))
                return FieldType::Integer;
        }
        return FieldType::Float;
    }
    return FieldType::Unknown;
}

// The storage class of the value in this row decides first, since SQLite lets it differ from the
// declared type; the hint only turns numbers, or text that reads as a number, into dates. The type
// is asked before the value is fetched, as a conversion could change it.
QVariant Statement::value(int i, FieldType hint) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        // SQLite may store a Julian day without a fraction as an integer, so a date can arrive
        // here too.
        if (hint == FieldType::Date || hint == FieldType::DateTime)
            return DateValue::fromJulian(static_cast<double>(sqlite3_column_int64(m_stmt, i)));
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT:
        if (hint == FieldType::Date || hint == FieldType::DateTime)
            return DateValue::fromJulian(sqlite3_column_double(m_stmt, i));
        return QVariant(sqlite3_column_double(m_stmt, i));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, i));
        // The bytes are copied, because SQLite's buffer lasts only until the next step, reset or
        // finalize.
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_stmt, i)));
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
        // The length is asked after the text, so it counts the bytes of the UTF-8 form just
        // produced.
        const QString s = QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, i));
        if (hint == FieldType::Date || hint == FieldType::DateTime) {
            bool ok = false;
            // Text such as "2451544.5" is read as a Julian day; "2024-01-05" doesn't parse as a
            // number and is returned as text.
            const double j = s.toDouble(&ok);
            if (ok)
                return DateValue::fromJulian(j);
        }
        return s;
    }
    }
}
