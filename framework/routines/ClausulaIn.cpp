/*
 * Fills and empties the key lists that other statements use in place of a literal IN list. A
 * caller clears a key with LimpaClausulaIn, then calls InsereClausulaIn once per value. The type
 * of the value picks a row of kTiposAceitos, whose column decides both the insert text and the way
 * the parameter is set.
 */
#include "framework/routines/ClausulaIn.h"

#include "framework/routines/ConsultaRotina.h"
#include "platform/core/Errors.h"

#include <QDateTime>

using namespace Rotinas;

namespace {

constexpr auto kSqlLimpa = "DELETE KORVA.CLAUSULA_IN WHERE CHAVE = :Chave";

enum class Coluna { Numero, Data, Caracter };

struct TipoAceito
{
    QMetaType::Type tipo;
    Coluna coluna;
};

// The variant types the work table takes, as the desktop variants had them: small, normal and
// byte integers, single and double floats; dates; texts. Everything else is refused.
constexpr TipoAceito kTiposAceitos[] = {
    {.tipo = QMetaType::Short, .coluna = Coluna::Numero},
    {.tipo = QMetaType::Int, .coluna = Coluna::Numero},
    {.tipo = QMetaType::UChar, .coluna = Coluna::Numero},
    {.tipo = QMetaType::Float, .coluna = Coluna::Numero},
    {.tipo = QMetaType::Double, .coluna = Coluna::Numero},
    {.tipo = QMetaType::QDate, .coluna = Coluna::Data},
    {.tipo = QMetaType::QDateTime, .coluna = Coluna::Data},
    {.tipo = QMetaType::QString, .coluna = Coluna::Caracter},
};

const char* textoInsercao(Coluna coluna)
{
    switch (coluna) {
    case Coluna::Numero:
        return "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:CHAVE, :VALOR)";
    case Coluna::Data:
        return "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, DATA) VALUES (:CHAVE, :VALOR)";
    case Coluna::Caracter:
        // Leaves the switch for the return at the end, which gives the function a result on every
        // path.
        break;
    }
    return "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (:CHAVE, :VALOR)";
}

} // namespace

// Needed before a key is filled again: inserting only adds rows, so those of an earlier list would
// otherwise stay in it.
void LimpaClausulaIn(int chave)
{
    auto consulta = novaConsulta(QString::fromLatin1(kSqlLimpa));
    consulta->ParamByName(QStringLiteral("Chave")).setAsInteger(chave);
    consulta->ExecSQL();
}

void InsereClausulaIn(int chave, const QVariant& valor)
{
    // Types are compared exactly, with no conversion, so a 64-bit integer finds no entry even when
    // its value is small. The pointer then stays null and the value is refused before a query is
    // built.
    const TipoAceito* aceito = nullptr;
    if (valor.isValid() && !valor.isNull()) {
        for (const TipoAceito& t : kTiposAceitos)
            if (valor.typeId() == t.tipo)
                aceito = &t;
    }
    if (!aceito)
        throw KorvaError(QStringLiteral("Tipo de dado inválido!"));

    auto consulta = novaConsulta(QString::fromLatin1(textoInsercao(aceito->coluna)));
    consulta->ParamByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    Param& p = consulta->ParamByName(QStringLiteral("VALOR"));
    // Widening a float directly would carry its binary error along: 1.1f becomes about 1.10000002
    // and no longer equals 1.1. Seven significant digits drop that error.
    switch (aceito->coluna) {
    case Coluna::Numero:
        // A single float arrives as the number its text shows (1.1f as 1.1), as the text form did.
        if (valor.typeId() == QMetaType::Float)
            p.setAsFloat(QString::number(valor.toFloat(), 'g', 7).toDouble());
        else if (valor.typeId() == QMetaType::Double)
            p.setAsFloat(valor.toDouble());
        else
            p.setAsInteger(valor.toLongLong());
        break;
    case Coluna::Data:
        // A plain date has no time of day, so it is set apart from a date with time.
        if (valor.typeId() == QMetaType::QDate)
            p.setAsDate(valor.toDate());
        else
            p.setAsDateTime(valor.toDateTime());
        break;
    case Coluna::Caracter:
        p.setAsString(valor.toString());
        break;
    }
    consulta->ExecSQL();
}
