// The boleto service's text routines and how a row travels: hexadecimal codes, escapes turned into
// single-byte characters, accents removed, message lines, and the two writers per kind of value.
#include "boleto-issuing/ClienteWSBoleto.h"
#include "boleto-issuing/FMXUtils.h"
#include "boleto-issuing/UDeDadosParaJSON.h"
#include "platform/db/Query.h"
#include "tests/support/DbTest.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

// Fixes the exact text and JSON forms exchanged with the boleto service. The conversion routines
// are plain functions checked with direct inputs: hexadecimal codes take two digits each, with a
// leading 00 yielding no character, and invalid digits throw. The JSON writers need a data set, so
// the later tests put one row in a small table through linha and keep the query open. A
// TDeDadosParaJSON ties a column to a key and a kind, and the same list goes to the registration
// writer and the print writer, whose results differ for some kinds.
TEST(TFMXUtils, HexadecimalBothWays)
{
    EXPECT_EQ(TFMXUtils::StringToHex(u"A\né"_s), u"410AE9"_s);
    EXPECT_EQ(TFMXUtils::HexToString(u"00E9"_s), u"é"_s);
    EXPECT_EQ(TFMXUtils::HexToString(u"0041424344"_s), u"ABCD"_s);
    // The input holds 404 / 2 = 202 codes, yet only 100 characters come back: the result is
    // capped.
    EXPECT_EQ(TFMXUtils::HexToString(QString(404, u'4')).size(), 100);
    EXPECT_THROW(TFMXUtils::HexToString(u"00ZZ"_s), KorvaError);
}

TEST(TFMXUtils, ReplaceHexToStringKeepsTheLowByte)
{
    struct Caso
    {
        QString entrada;
        QString saida;
    };
    const Caso casos[] = {
        {uR"({"a":"Jos\u00e9"})"_s, u"{\"a\":\"José\"}"_s},
        {uR"(\u20ac e \u20AC)"_s, u"\u00ac e \u00ac"_s},          // the euro sign travels as code AC
        {uR"(\u00e7\u00e3o \u00e7)"_s, u"ção ç"_s},                  // every occurrence at once
        {u"sem escapes"_s, u"sem escapes"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada.toStdString());
        EXPECT_EQ(TFMXUtils::ReplaceHexToString(c.entrada), c.saida);
    }
    // An escape that is cut short or has invalid digits throws instead of being passed through as
    // text.
    for (const QString& ruim : {uR"(\u12)"_s, uR"(x\uZZZZ)"_s, uR"(\u)"_s}) {
        SCOPED_TRACE(ruim.toStdString());
        EXPECT_THROW(TFMXUtils::ReplaceHexToString(ruim), KorvaError);
    }
}

TEST(TFMXUtils, RemoveAcentoAndCommaText)
{
    EXPECT_EQ(TFMXUtils::RemoveAcento(u"ç ã Á É ü ñ Ç"_s), u"c a A E u n C"_s);
    // A character without a plain equivalent becomes one question mark, so the length of the text
    // is kept.
    EXPECT_EQ(TFMXUtils::RemoveAcento(u"€ 中 ½"_s), u"? ? ?"_s);
    EXPECT_EQ(TFMXUtils::RemoveAcento(u"Texto simples. 123"_s), u"Texto simples. 123"_s);
    EXPECT_EQ(TFMXUtils::ReplaceCommaText(u"\"a1\",\"b2\""_s), u"a1,b2"_s);
}

// A line ends at a full stop, and whatever follows the last one is dropped, so a text without any
// gives no lines. Line breaks are removed, spaces trimmed, lines cut at 70 characters and the list
// stopped at eight. With 70 letters and a stop, the cut takes the stop itself.
TEST(LinhasMensagemWSBoleto, SentencesUpToEachFullStop)
{
    const QString longa = QString(75, u'x') + u"."_s;
    struct Caso
    {
        const char* nome;
        QString observacao;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"sem ponto, nada", u"Nao receber apos o vencimento"_s, {}},
        {"um ponto e cauda: a frase", u"Pagável em qualquer banco. Depois disso"_s, {u"Pagavel em qualquer banco."_s}},
        {"71 caracteres cortados a 70", QString(70, u'y') + u"."_s, {QString(70, u'y')}},
        {"longa cortada", longa, {QString(70, u'x')}},
        {"quebras removidas, espaços aparados", u"  Um.\r\n  Dois. "_s, {u"Um."_s, u"Dois."_s}},
        {"no máximo oito", u"1.2.3.4.5.6.7.8.9.10."_s,
         {u"1."_s, u"2."_s, u"3."_s, u"4."_s, u"5."_s, u"6."_s, u"7."_s, u"8."_s}},
        {"em branco", u"   "_s, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(LinhasMensagemWSBoleto(c.observacao), c.linhas);
    }
}

TEST(ListasDeDadosParaJSON, SizesAndFirstItems)
{
    EXPECT_EQ(ListaCamposTitulo().size(), 58u);
    int daColuna = 0;
    for (const auto& [nome, item] : ListaCamposTitulo())
        daColuna += item.NomeColunaDataSet.isEmpty() ? 0 : 1;
    // Of the 58 fields, 32 name a column and the other 26 have an empty column name, so for those
    // the writers can only put the default of the kind.
    EXPECT_EQ(daColuna, 32); // 25 the boleto data set has and 7 it lacks
    EXPECT_EQ(ListaCamposTitulo().front().second.NomeColunaAPI, u"TituloLocalPagamento"_s);
    EXPECT_EQ(ListaCamposTitulo().back().second.NomeColunaAPI, u"TituloTipoCobranca"_s);
    ASSERT_EQ(ListaCamposImpressao().size(), 1u);
    EXPECT_EQ(ListaCamposImpressao().front().second.NomeColunaAPI, u"TipoImpressao"_s);
    EXPECT_EQ(ListaCamposCedente().size() + ListaCamposConta().size() + ListaCamposConvenio().size(), 36u);
}

// Holds a table with a column for each sort of value, and the query opened over its single row.
class DeDadosParaJSON : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec(u"CREATE TABLE \"KORVA_FIN.MAPA_TESTE\" (S VARCHAR2(30), F NUMBER, I NUMBER(5), B NUMBER(1), D DATE, N VARCHAR2(5))"_s);
    }
    // Replaces the row and opens a new query. The reference returned belongs to q, so the next
    // call makes the earlier one invalid.
    Query& linha(const QString& valores)
    {
        exec(u"DELETE FROM KORVA_FIN.MAPA_TESTE"_s);
        exec(u"INSERT INTO KORVA_FIN.MAPA_TESTE VALUES ("_s + valores + u")"_s);
        q = std::make_unique<Query>(&db);
        q->SQL.setText(u"SELECT * FROM KORVA_FIN.MAPA_TESTE"_s);
        q->Open();
        return *q;
    }
    std::unique_ptr<Query> q;
};

TEST_F(DeDadosParaJSON, EveryKindInBothVariants)
{
    using T = TJSONTipoCampo;
    Query& r = linha(u"'ÁGUA água', 1234.5, 42, 1, TO_DATE('14/12/2024 10:30', 'DD/MM/YYYY HH24:MI'), NULL"_s);
    struct Caso
    {
        QString coluna;
        T tipo;
        QJsonValue registro; // Undefined: the key is not written
        QJsonValue impressao;
    };
    // QJsonObject::value returns Undefined for a key that is absent, which keeps "not written"
    // apart from a key written as null.
    const QJsonValue nada = QJsonValue::Undefined;
    // Where the writers part: registration strips accents, writes 1234.5 as the text 1234,5 and
    // puts a point before the milliseconds; print keeps accents, writes a number and uses a colon.
    // Money appears in the registration only, and only for F. A missing column gives an empty
    // text, false, null or 0, depending on the kind.
    const Caso casos[] = {
        {u"S"_s, T::tpString, u"AGUA água"_s, u"ÁGUA água"_s},
        {u"N"_s, T::tpString, u""_s, u""_s},                      // present but null
        {u"F"_s, T::tpNumeric, u"1234,5"_s, 1234.5},
        {u"I"_s, T::tpNumeric, 42, 42},
        {u"S"_s, T::tpNumeric, nada, nada},
        {u"I"_s, T::tpInteger, 42, 42},
        {u"B"_s, T::tpBoolean, true, true},
        {u"D"_s, T::tpDate, u"14-12-2024"_s, u"14-12-2024"_s},
        {u"N"_s, T::tpDate, QJsonValue::Null, QJsonValue::Null},
        {u"D"_s, T::tpDateTime, u"14-12-2024T10:30:00.000"_s, u"14-12-2024T10:30:00:000"_s},
        {u"F"_s, T::tpMoney, u"1.234,50"_s, nada},
        {u"I"_s, T::tpMoney, nada, nada},
        // a column the data set lacks, or none at all
        {u"FALTA"_s, T::tpString, u""_s, u""_s},
        {u"FALTA"_s, T::tpBoolean, false, false},
        {u"FALTA"_s, T::tpDate, QJsonValue::Null, QJsonValue::Null},
        {u"FALTA"_s, T::tpDateTime, QJsonValue::Null, QJsonValue::Null},
        {u""_s, T::tpNumeric, 0, 0},
        {u"FALTA"_s, T::tpInteger, 0, 0},
        {u"FALTA"_s, T::tpMoney, 0, nada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.coluna + u" tipo "_s + QString::number(int(c.tipo))).toStdString());
        const TListaDeDadosParaJSON lista{{c.coluna, TDeDadosParaJSON(c.coluna, u"k"_s, c.tipo)}};
        EXPECT_EQ(JSONRegistroDeDados(r, lista).value(u"k"_s), c.registro);
        EXPECT_EQ(JSONImpressaoDeDados(r, lista, {}).value(u"k"_s), c.impressao);
    }
}

TEST_F(DeDadosParaJSON, PrintBodyCarriesTheIdsAsTextsAndEscapesBeyondAscii)
{
    Query& r = linha(u"'x', 0, 2, 0, NULL, NULL"_s);
    const TListaDeDadosParaJSON lista{{u"I"_s, TDeDadosParaJSON(u"I"_s, u"TipoImpressao"_s, TJSONTipoCampo::tpInteger)}};
    const QJsonObject o = JSONImpressaoDeDados(r, lista, {u"AbC-1"_s, u"77"_s});
    EXPECT_EQ(o.value(u"Boletos"_s).toArray(), (QJsonArray{u"AbC-1"_s, u"77"_s}));
    EXPECT_EQ(o.value(u"TipoImpressao"_s), 2);
    EXPECT_EQ(TextoJSON(QJsonObject{{u"a"_s, u"é€"_s}}), uR"({"a":"\u00e9\u20ac"})"_s);
}

} // namespace
