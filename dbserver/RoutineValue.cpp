/*
 * Carries values across the border between SQLite and the stored routines. fromSql turns an
 * argument into a QVariant and toSql sets a result from one, while encodeOutArgs packs output
 * arguments into a single marked text, since an SQL function returns just one value. SQLite has no
 * date or Boolean type, so on the way out both become numbers.
 */
#include "dbserver/RoutineValue.h"

#include "platform/core/DateValue.h"
#include "platform/db/ServerCall.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <sqlite3.h>

#include <algorithm>

namespace RoutineValue {

// Text and blobs are copied with their byte length, because SQLite owns the buffers and may free
// them after the call. A date that toSql wrote as a Julian day comes back as a plain double.
QVariant fromSql(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QVariant(QString::fromUtf8(text, sqlite3_value_bytes(v)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_value_blob(v));
        return QVariant(QByteArray(data, sqlite3_value_bytes(v)));
    }
    default:
        return {};
    }
}

void toSql(sqlite3_context* ctx, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        sqlite3_result_int(ctx, v.toBool() ? 1 : 0);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        sqlite3_result_int64(ctx, v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_result_double(ctx, v.toDouble());
        return;
    case QMetaType::QDate:
        sqlite3_result_double(ctx, DateValue::toJulian(v.toDate()));
        return;
    case QMetaType::QDateTime:
        sqlite3_result_double(ctx, DateValue::toJulian(v.toDateTime()));
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy, which it needs because b is gone when
        // this function returns.
        sqlite3_result_blob(ctx, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        return;
    }
    // Types not listed above go out in their text form. An empty text becomes null here, while a
    // single space stays a text.
    default: {
        const QByteArray b = v.toString().toUtf8();
        if (b.isEmpty())
            sqlite3_result_null(ctx);
        else
            sqlite3_result_text(ctx, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    }
    }
}

namespace {
// Gives toSql's answers in JSON form for dates, Booleans and empty texts, so an output argument
// reads like a function result.
QJsonValue toJson(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QJsonValue::Null;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return v.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::QDate:
        return DateValue::toJulian(v.toDate());
    case QMetaType::QDateTime:
        return DateValue::toJulian(v.toDateTime());
    case QMetaType::QByteArray:
        // A JSON string holds text, not raw bytes, hence base64. The array alone does not tell
        // such an entry from an ordinary text.
        return QString::fromLatin1(v.toByteArray().toBase64());
    default: {
        const QString s = v.toString();
        return s.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(s);
    }
    }
}
} // namespace

// Positions in outArgs count from zero. With arguments 5, "A", 2.5 and outArgs holding 1, the
// marker is followed by [null,"A",null]: the array keeps its full length, so each output stays at
// its own index. A null entry may be an input or an output that is null.
QString encodeOutArgs(const QVariantList& args, const std::vector<int>& outArgs)
{
    QJsonArray array;
    for (int i = 0; i < args.size(); ++i) {
        const bool out = std::find(outArgs.begin(), outArgs.end(), i) != outArgs.end();
        array.append(out ? toJson(args[i]) : QJsonValue(QJsonValue::Null));
    }
    return QLatin1String(kOutMarker) + QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace RoutineValue
