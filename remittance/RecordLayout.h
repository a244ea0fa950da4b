// Fixed-width records as data: a record is a table of fields, each with its positions (1-based and
// inclusive, as the bank's manual prints them), where its value comes from, and the steps that turn
// that value into the field's text, applied in order. The engine pads and never cuts: a value
// longer than its field is written whole, and the written-file check rejects the record.
#pragma once

#include <QtGlobal>

#include <array>
#include <span>
#include <string_view>

class QString;
struct RecordContext;

/// The datasets a field reads; bare column names of the bank's tables are the items dataset.
enum class Ds : quint8 { Item, Pagamento, Parametro, Lote };
inline constexpr int kDatasetCount = 4;

/// Numbers the generator keeps while it writes (counters and the item's computed amounts).
enum class Num : quint8 {
    RegistroLote,      // record number inside the batch
    QtdeRegistrosLote, // records of the batch, header and trailer included
    ValorLote,         // amount of the batch
    QtdeEnviar,        // records of the file
    QtdeLotes,         // batches of the file
    Valor,             // the item's amount
    Acrescimos,        // the item's additions
    Deducoes,          // the item's deductions
    ValorNominal,      // amount - additions + deductions
    MoraOutras,        // late interest plus other entities' amount
    Extra1,            // free for a bank's own numbers
    Extra2,
};
inline constexpr int kNumCount = 12;

struct Source
{
    enum class Kind : quint8 {
        Literal,    // text written as it is
        Text,       // the column's default text form (null reads as an empty text)
        Whole,      // the column read as a number, written as a plain whole number
        Cents,      // the column's amount x 100, rounded, at least the field's width in digits
        Date,       // the column's date with a Qt date pattern (null reads as 30/12/1899)
        Number,     // a kept number, written as a plain whole number
        NumberCents,// a kept amount x 100, rounded, at least the field's width in digits
        Now,        // the workstation clock with a Qt date-time pattern
        PersonType, // "1" when the column holds "F", otherwise "2"
        Hook,       // computed by a bank's function
    };
    Kind kind = Kind::Literal;
    Ds ds = Ds::Item;
    std::string_view name = {};    // column name
    std::string_view text = {};    // literal or pattern
    Num num = Num::RegistroLote;
    QString (*hook)(const RecordContext&) = nullptr;
};

namespace src {
constexpr Source lit(std::string_view t) { return {.kind = Source::Kind::Literal, .text = t}; }
/// An empty text: with a fill step, a field of blanks or zeros.
constexpr Source none() { return lit({}); }
constexpr Source col(std::string_view n, Ds ds = Ds::Item) { return {.kind = Source::Kind::Text, .ds = ds, .name = n}; }
constexpr Source pag(std::string_view n) { return col(n, Ds::Pagamento); }
constexpr Source par(std::string_view n) { return col(n, Ds::Parametro); }
constexpr Source lote(std::string_view n) { return col(n, Ds::Lote); }
constexpr Source whole(std::string_view n, Ds ds = Ds::Item) { return {.kind = Source::Kind::Whole, .ds = ds, .name = n}; }
constexpr Source cents(std::string_view n, Ds ds = Ds::Item) { return {.kind = Source::Kind::Cents, .ds = ds, .name = n}; }
constexpr Source date(std::string_view n, std::string_view pattern, Ds ds = Ds::Item)
{
    return {.kind = Source::Kind::Date, .ds = ds, .name = n, .text = pattern};
}
constexpr Source number(Num n) { return {.kind = Source::Kind::Number, .num = n}; }
constexpr Source numberCents(Num n) { return {.kind = Source::Kind::NumberCents, .num = n}; }
constexpr Source now(std::string_view pattern) { return {.kind = Source::Kind::Now, .text = pattern}; }
constexpr Source personType(std::string_view n) { return {.kind = Source::Kind::PersonType, .name = n}; }
constexpr Source hook(QString (*f)(const RecordContext&)) { return {.kind = Source::Kind::Hook, .hook = f}; }
} // namespace src

/// One step of a field, in the order the bank's table lists it.
struct Op
{
    enum class Kind : quint8 {
        End,       // no more steps
        Mid,       // characters a .. a+b-1 (1-based); "first N characters" is Mid(1, N)
        Trim,      // blanks off both ends
        Digits,    // "0" to "9" only
        Alnum,     // ASCII letters and digits only
        Upper,     // MaiusculasSemAcentos: accents off, then upper case
        NoAccents, // RemoveAcentos
        Num8,      // Numero8Digitos
        Zeros,     // zeros on the left up to a width (0: the field's width)
        Blanks,    // blanks on the right up to a width (0: the field's width)
    };
    Kind kind = Kind::End;
    int a = 0;
    int b = 0;
};

namespace op {
inline constexpr Op trim{Op::Kind::Trim};
inline constexpr Op digits{Op::Kind::Digits};
inline constexpr Op alnum{Op::Kind::Alnum};
inline constexpr Op upper{Op::Kind::Upper};
inline constexpr Op noAccents{Op::Kind::NoAccents};
inline constexpr Op num8{Op::Kind::Num8};
inline constexpr Op zeros{Op::Kind::Zeros};
inline constexpr Op blanks{Op::Kind::Blanks};
constexpr Op first(int n) { return {Op::Kind::Mid, 1, n}; }
constexpr Op mid(int from, int count) { return {Op::Kind::Mid, from, count}; }
constexpr Op charAt(int at) { return {Op::Kind::Mid, at, 1}; }
constexpr Op zerosTo(int width) { return {Op::Kind::Zeros, width}; }
constexpr Op blanksTo(int width) { return {Op::Kind::Blanks, width}; }
} // namespace op

inline constexpr int kMaxSteps = 6;

struct FieldSpec
{
    std::string_view name; // as in the bank's manual
    int first = 0;
    int last = 0;
    Source source;
    std::array<Op, kMaxSteps> steps = {};

    constexpr int width() const { return last - first + 1; }
};

/// A record kind: its fields in order, possibly in up to three consecutive parts (a segment whose
/// middle depends on the item's modality shares its outer parts).
struct RecordSpec
{
    std::string_view name;
    int length = 0;
    std::array<std::span<const FieldSpec>, 3> parts = {};
};
