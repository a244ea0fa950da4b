/*
 * Turns a record table and the current rows into one fixed-width text. The constructor flattens
 * the table's parts into entries and prepares what no row can change: column names, finished
 * literals and the kind of date pattern. Each call to format then walks the entries in order,
 * fetches the column where the source reads one, gets the value, runs the field's steps and
 * appends the result. Rows must be current and the kept numbers set in the context before the
 * call.
 */
#include "remittance/RecordFormatter.h"

#include "framework/text/TextFilters.h"
#include "framework/text/TextPadding.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSet.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "remittance/RecordText.h"

#include <cmath>

namespace {

QString fromView(std::string_view v)
{
    return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
}

bool numericType(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::Float || t == FieldType::Currency;
}

/// A column read as a number: numbers as they are, texts parsed; a null or blank reads as 0.
double asNumber(const Field& f)
{
    if (f.IsNull())
        return 0.0;
    if (numericType(f.DataType))
        return f.AsFloat();
    const QString text = f.AsString().trimmed();
    if (text.isEmpty())
        return 0.0;
    double v = 0;
    // An unreadable text raises instead of counting as 0, so that a bad column value does not
    // become a zero amount in the record.
    if (!DisplayFormat::strToFloat(text, &v))
        throw KorvaError(QStringLiteral("'%1' não é um número válido (%2).").arg(text, f.FieldName));
    return v;
}

// Whether a date pattern is made of dd, MM, yy and yyyy only (every pattern the layouts use):
// such a date is written digit by digit instead of through the locale's formatter.
bool plainDatePattern(const QString& pattern)
{
    if (pattern.isEmpty())
        return false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run) == c)
            ++run;
        // A run of equal letters is judged whole: "ddMMyyyy" has runs of 2, 2 and 4 and passes,
        // while "d", "yyy" or a separator leaves the pattern to Qt.
        const bool ok = c == u'y' ? (run == 2 || run == 4) : ((c == u'd' || c == u'M') && run == 2);
        if (!ok)
            return false;
        i += run;
    }
    return true;
}

QString plainDate(QDate date, const QString& pattern)
{
    // The code below writes exactly four digits for a full year, so other years and invalid dates
    // are left to Qt.
    if (!date.isValid() || date.year() < 1000 || date.year() > 9999)
        return date.toString(pattern);
    // The buffer starts uninitialized, so the loop must write every position. That holds only for
    // patterns accepted by plainDatePattern, made of runs of two or four letters.
    QString out(pattern.size(), Qt::Uninitialized);
    QChar* o = out.data();
    const auto put = [&o](int value, int digits) {
        for (int k = digits - 1; k >= 0; --k) {
            o[k] = QChar(u'0' + value % 10);
            value /= 10;
        }
        o += digits;
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == u'y' && i + 3 < pattern.size() && pattern.at(i + 3) == u'y') {
            put(date.year(), 4);
            i += 4;
            continue;
        }
        put(c == u'y' ? date.year() % 100 : c == u'd' ? date.day() : date.month(), 2);
        i += 2;
    }
    return out;
}

} // namespace

QDate dateOf(const Field& f)
{
    if (f.IsNull())
        return QDate(1899, 12, 30);
    if (f.DataType == FieldType::String)
        return f.AsDateTime().date();
    // Julian days start at noon: the day of a date at midnight is the next whole number.
    return QDate::fromJulianDay(static_cast<qint64>(std::floor(f.AsFloat() + 0.5)));
}

const Field& RecordContext::field(Ds ds, const QString& name) const
{
    const DataSet* set = datasets[static_cast<size_t>(ds)];
    if (!set)
        throw KorvaError(QStringLiteral("Conjunto de dados do registro não informado para o campo %1.").arg(name));
    return set->FieldByName(name);
}

// The spec is kept by pointer and the entries point at its fields, so the spec and its tables must
// outlive the formatter.
RecordFormatter::RecordFormatter(const RecordSpec& spec) : m_spec(&spec)
{
    for (const auto& part : spec.parts) {
        for (const FieldSpec& f : part) {
            Entry e{&f, fromView(f.source.name), fromView(f.source.text)};
            // A literal reads no row: its steps are taken once here, not for every record.
            if (f.source.kind == Source::Kind::Literal) {
                e.text = apply(e.text, f);
                e.done = true;
            }
            e.plainDate = f.source.kind == Source::Kind::Date && plainDatePattern(e.text);
            m_fields.push_back(std::move(e));
            m_usesClock = m_usesClock || f.source.kind == Source::Kind::Now;
        }
    }
}

QString RecordFormatter::format(RecordContext& ctx) const
{
    QString record;
    format(ctx, record);
    return record;
}

void RecordFormatter::format(RecordContext& ctx, QString& record) const
{
    // The clock is read once per record, so that its date and time fields agree with each other.
    if (m_usesClock)
        ctx.now = localClock().now();
    record.resize(0);
    record.reserve(m_spec->length);
    for (const Entry& e : m_fields) {
        if (e.done)
            record += e.text;
        else if (e.plainDate)
            record += apply(plainDate(dateOf(columnOf(e, ctx)), e.text), *e.spec);
        else
            record += apply(value(*e.spec, readsColumn(e.spec->source.kind) ? &columnOf(e, ctx) : nullptr, e.text, ctx),
                            *e.spec);
    }
}

bool RecordFormatter::readsColumn(Source::Kind kind)
{
    switch (kind) {
    case Source::Kind::Text:
    case Source::Kind::Whole:
    case Source::Kind::Cents:
    case Source::Kind::Date:
    case Source::Kind::PersonType:
        return true;
    default:
        return false;
    }
}

// Saves a lookup by name for each record by remembering the column found last. This changes
// mutable members of the entry during a const format, so one formatter must not be used by two
// threads at once.
const Field& RecordFormatter::columnOf(const Entry& e, const RecordContext& ctx)
{
    const DataSet* set = ctx.datasets[static_cast<size_t>(e.spec->source.ds)];
    // A reopened dataset keeps the Field of a column that keeps its name; one it no longer has is
    // looked up again.
    if (set && set == e.set && e.column && e.column->Index() < set->FieldCount()
        && &set->Fields(e.column->Index()) == e.column)
        return *e.column;
    // Raises when the dataset is not set or lacks the column, before the entry is updated.
    const Field& f = ctx.field(e.spec->source.ds, e.name);
    e.set = set;
    e.column = &f;
    return f;
}

// Looks the column up anew and, unlike format, does not refresh the clock: for a Now field the
// caller must have set ctx.now.
QString RecordFormatter::fieldText(const FieldSpec& field, const RecordContext& ctx)
{
    const Field* column = readsColumn(field.source.kind) ? &ctx.field(field.source.ds, fromView(field.source.name)) : nullptr;
    return apply(value(field, column, fromView(field.source.text), ctx), field);
}

// The column is used without a null test in the five kinds that readsColumn lists. A new kind that
// reads a column must be added there too.
QString RecordFormatter::value(const FieldSpec& f, const Field* column, const QString& text, const RecordContext& ctx)
{
    const Source& s = f.source;
    switch (s.kind) {
    case Source::Kind::Literal:
        return text;
    case Source::Kind::Text:
        return column->AsString();
    case Source::Kind::Whole:
        return NumeroInteiro(asNumber(*column));
    case Source::Kind::Cents:
        return CentavosFormatados(asNumber(*column), f.width());
    case Source::Kind::Date:
        return dateOf(*column).toString(text);
    case Source::Kind::Number:
        return NumeroInteiro(ctx[s.num]);
    case Source::Kind::NumberCents:
        return CentavosFormatados(ctx[s.num], f.width());
    case Source::Kind::Now:
        return ctx.now.toString(text);
    case Source::Kind::PersonType:
        return column->AsString() == QLatin1String("F") ? QStringLiteral("1") : QStringLiteral("2");
    case Source::Kind::Hook:
        return s.hook(ctx);
    }
    return {};
}

// Unset steps have the kind End, so a field without steps returns its value unchanged, and a table
// that uses all six leaves through the end of the loop.
QString RecordFormatter::apply(QString text, const FieldSpec& f)
{
    for (const Op& o : f.steps) {
        switch (o.kind) {
        case Op::Kind::End:
            return text;
        case Op::Kind::Mid:
            // Tables count characters from 1 and QString from 0: mid(6, 3) on "01310100" starts at
            // index 5 and gives "100".
            text = text.mid(o.a - 1, o.b);
            break;
        case Op::Kind::Trim:
            text = text.trimmed();
            break;
        case Op::Kind::Digits:
            text = SomenteDigitos(text);
            break;
        case Op::Kind::Alnum:
            text = SomenteAlfanumericos(text);
            break;
        case Op::Kind::Upper:
            text = MaiusculasSemAcentos(text);
            break;
        case Op::Kind::NoAccents:
            text = RemoveAcentos(text);
            break;
        case Op::Kind::Num8:
            text = Numero8Digitos(text);
            break;
        case Op::Kind::Zeros:
            text = CompletaZeros(text, o.a > 0 ? o.a : f.width());
            break;
        case Op::Kind::Blanks:
            text = CompletaEspacos(text, o.a > 0 ? o.a : f.width());
            break;
        }
    }
    return text;
}
