// Unibanco's return: supplier, bar-code and tax payments in one file, told apart by the record
// type (column 1) and, for type "2", the kind in column 65.
#include "host/TF_Processar_Retorno.h"
#include "returns/CamposRetorno.h"
#include "returns/ConversoesRetorno.h"
#include "returns/LeituraRetorno.h"
#include "returns/LinhaRetorno.h"
#include "returns/LocalizaItem.h"
#include "returns/ProcessarRetorno.h"

#include <array>

namespace {

constexpr const char* kTag = "/*PRG #7973*/";

// A null coluna marks an unused slot of the fixed-size array, and the filling loop passes over it.
struct Coluna
{
    const char* coluna;
    Posicao pos;
};

enum class Total : quint8 { Tipo1, Completo, Curto, Tributo };

// All that differs between the record kinds, held as data so that one loop handles them. A change
// to a layout reaches every record that layoutDe maps to it.
struct Layout
{
    Posicao item;
    /// Columns copied from the record; a position of {0, 0} writes the column empty.
    std::array<Coluna, 6> campos;
    /// BANCO written as a constant instead of from the record.
    const char* bancoConstante;
    Total total;
    Posicao documento;
    Posicao pagamento;
    /// PROCESSAR is 1 when 376-377 holds one of these.
    std::array<const char*, 2> processa;
    // A {0, 0} entry writes its IR column empty. The first entry also matters for SITUACAO, since
    // text in IR1 leads to the rejected status.
    std::array<Posicao, 5> ir;
    Posicao vencimento;
    QDate (*dataVencimento)(const QString&);
    Posicao dataPagamento;
};

constexpr Posicao kNada{};

// The empty ir list gives five {0, 0} positions, so IR1 to IR5 come out empty and a type "1"
// record is never marked REJEITADO. It is also the only layout with separate columns for the
// document and payment amounts; the others read both from 66-78.
const Layout kTipo1{
    .item = {273, 282},
    .campos = {{{"FORNECEDOR", {165, 194}}, {"BANCO", {215, 217}}, {"AGENCIA", {195, 198}},
                {"CONTA_CORRENTE", {199, 204}}, {"DIGITO_CONTA_CORRENTE", {205, 205}}, {nullptr, kNada}}},
    .bancoConstante = nullptr,
    .total = Total::Tipo1,
    .documento = {405, 417},
    .pagamento = {488, 500},
    .processa = {"17", "22"},
    .ir = {},
    .vencimento = {399, 404},
    .dataVencimento = &ConversoesRetorno::dataDDMMAA,
    .dataPagamento = {378, 383},
};
const Layout kConta{
    .item = {79, 93},
    .campos = {{{"FORNECEDOR", {106, 135}}, {"BANCO", {44, 47}}, {"AGENCIA", {48, 51}}, {"DIGITO_AGENCIA", {324, 324}},
                {"CONTA_CORRENTE", {52, 61}}, {"DIGITO_CONTA_CORRENTE", {325, 325}}}},
    .bancoConstante = nullptr,
    .total = Total::Completo,
    .documento = {66, 78},
    .pagamento = {66, 78},
    .processa = {"52", "52"},
    .ir = {Posicao{384, 385}, {386, 387}, {388, 389}, {400, 401}, {402, 403}},
    .vencimento = {253, 258},
    .dataVencimento = &ConversoesRetorno::dataDDMMAA,
    .dataPagamento = {351, 356},
};
// The kNada entries are not padding: they make AGENCIA, CONTA_CORRENTE and DIGITO_CONTA_CORRENTE
// be written empty instead of being left out of the row.
const Layout kCodigoBarras{
    .item = {231, 245},
    .campos = {{{"FORNECEDOR", {106, 135}}, {"BANCO", {44, 47}}, {"AGENCIA", kNada}, {"CONTA_CORRENTE", kNada},
                {"DIGITO_CONTA_CORRENTE", kNada}, {nullptr, kNada}}},
    .bancoConstante = nullptr,
    .total = Total::Curto,
    .documento = {66, 78},
    .pagamento = {66, 78},
    .processa = {"52", "52"},
    .ir = {Posicao{378, 379}, {380, 381}, {383, 384}, {385, 386}, {387, 388}},
    .vencimento = {253, 258},
    .dataVencimento = &ConversoesRetorno::dataDDMMAA,
    .dataPagamento = {100, 105},
};
// BANCO is absent from campos because bancoConstante supplies it. The due date and the payment
// date share columns 351-356, so "000000" there also leaves SITUACAO unwritten.
const Layout kTributo{
    .item = {357, 367},
    .campos = {{{"FORNECEDOR", {13, 42}}, {"AGENCIA", {2, 5}}, {"CONTA_CORRENTE", {6, 11}},
                {"DIGITO_CONTA_CORRENTE", {12, 12}}, {nullptr, kNada}, {nullptr, kNada}}},
    .bancoConstante = "409",
    .total = Total::Tributo,
    .documento = {66, 78},
    .pagamento = {66, 78},
    .processa = {"52", "52"},
    .ir = {Posicao{384, 385}, {386, 387}, {388, 389}, {400, 401}, {402, 403}},
    .vencimento = {351, 356},
    .dataVencimento = &ConversoesRetorno::dataAAMMDD,
    .dataPagamento = {351, 356},
};

/// The layout of a detail record; null for a type "2" record of an unlisted kind.
const Layout* layoutDe(const RegistroRetorno& r)
{
    if (r.bruto(1, 1) == QLatin1String("1"))
        return &kTipo1;
    const QString tipo = r.bruto(65, 65);
    if (tipo == QLatin1String("9"))
        return &kCodigoBarras;
    if (tipo == QLatin1String("6"))
        return &kTributo;
    // The length test matters: a line shorter than 65 columns gives an empty text, and contains()
    // is true for an empty string, which would pick kConta. A "5" is not in the list and ends in
    // null.
    if (tipo.size() == 1 && QStringLiteral("0123478").contains(tipo))
        return &kConta;
    return nullptr;
}

} // namespace

// Each record of type "1" or "2" picks a Layout, its item number is looked up, and only a hit
// makes a row. The columns are then filled in dependent order: the copied fields, CAMPO_TOTAL
// built from them, the IR codes, and last SITUACAO, decided from IR1 and PROCESSAR.
void ProcessarRetornoUnibanco(TF_Processar_Retorno** janela)
{
    LeituraRetorno leitura(janela);
    LocalizaItem item(SqlRetorno::itemEletronico(kTag));
    int detalhes = 0;
    leitura.pula(1);
    while (const RegistroRetorno* proxima = leitura.proxima()) {
        const RegistroRetorno& r = *proxima;
        const QString tipo = r.bruto(1, 1);
        if (tipo != QLatin1String("1") && tipo != QLatin1String("2"))
            continue;
        // Counted before the skips below, so ID is the record's place among the detail records and
        // may have gaps: if the second of three finds no item, the rows get IDs 1 and 3.
        ++detalhes;
        const Layout* lay = layoutDe(r);
        if (!lay)
            continue;
        const auto numero = ConversoesRetorno::numero(r.campo(lay->item));
        if (!numero)
            continue;
        const auto achado = item.busca(*numero);
        if (!achado)
            continue;

        LinhaRetorno linha(leitura, r);
        linha.numero("ID", detalhes);
        linha.campo("NUMERO_PAGAMENTO", lay->item);
        for (const Coluna& c : lay->campos)
            if (c.coluna)
                linha.campo(c.coluna, c.pos);
        if (lay->bancoConstante)
            linha.texto("BANCO", QString::fromLatin1(lay->bancoConstante));
        // Has to follow the copied columns and the constant bank, because textoDe reads them back
        // from the row. For Tipo1, bank 409, branch 1234, account 567890, digit 1 and supplier X
        // give 409/1234/567890-1/X.
        switch (lay->total) {
        case Total::Tipo1:
            linha.texto("CAMPO_TOTAL", linha.textoDe("BANCO") + u'/' + linha.textoDe("AGENCIA") + u'/'
                                           + linha.textoDe("CONTA_CORRENTE") + u'-' + linha.textoDe("DIGITO_CONTA_CORRENTE")
                                           + u'/' + linha.textoDe("FORNECEDOR"));
            break;
        case Total::Completo:
            linha.campoTotalCompleto();
            break;
        case Total::Curto:
            linha.campoTotalCurto();
            break;
        case Total::Tributo: {
            const QString guia = r.bruto(334, 334);
            // A value other than "1" or "2" leaves CAMPO_TOTAL unwritten.
            if (guia == QLatin1String("1"))
                linha.texto("CAMPO_TOTAL", linha.textoDe("BANCO") + QStringLiteral("/DARF/") + linha.textoDe("FORNECEDOR"));
            else if (guia == QLatin1String("2"))
                linha.texto("CAMPO_TOTAL", linha.textoDe("BANCO") + QStringLiteral("/GPS/") + linha.textoDe("FORNECEDOR"));
            break;
        }
        }
        linha.numero("VALOR_DOCUMENTO", CamposRetorno::centavos(r, lay->documento, "VALOR_DOCUMENTO"));
        linha.numero("VALOR_PAGAMENTO", CamposRetorno::centavos(r, lay->pagamento, "VALOR_PAGAMENTO"));
        const QString codigo = r.bruto(376, 377);
        const bool processar = codigo == QLatin1String(lay->processa[0]) || codigo == QLatin1String(lay->processa[1]);
        linha.numero("PROCESSAR", processar ? 1 : 0);
        static const char* const kIr[] = {"IR1", "IR2", "IR3", "IR4", "IR5"};
        for (size_t k = 0; k < 5; ++k) {
            if (lay->ir[k].vazia())
                linha.vazio(kIr[k]);
            else
                linha.campo(kIr[k], lay->ir[k]);
        }
        const QString textoVencimento = r.campo(lay->vencimento);
        // A text that gives no valid date empties the column, and the row is still posted.
        const QDate vencimento = lay->dataVencimento(textoVencimento);
        if (vencimento.isValid())
            linha.data("DATA_VENCIMENTO", vencimento);
        else
            linha.vazio("DATA_VENCIMENTO");
        linha.texto("TIPO", QStringLiteral("D"));
        linha.numero("TIPO_DOCUMENTO", 0);
        linha.vazio("FORMA_PAGAMENTO");
        linha.texto("NUMERO_TITULO", ConversoesRetorno::textoNumero(achado->value(1).toDouble()));
        // A null from the lookup leaves the column unwritten instead of turning into 0.
        if (!achado->value(2).isNull())
            linha.numero("ID_TITULO_PAGAR_MODALIDADE", achado->value(2).toDouble());

        if (r.campo(lay->dataPagamento) != QLatin1String("000000")) {
            // A code in IR1 outweighs PROCESSAR. For kConta with "52" in 376-377, "AB" in 384-385
            // gives REJEITADO and blanks there give OK; with blanks and a code other than "52",
            // SITUACAO stays unwritten.
            if (!linha.textoDe("IR1").isEmpty()) {
                linha.texto("SITUACAO", QStringLiteral("REJEITADO"));
                linha.vazio("DATA_PAGAMENTO");
            } else if (processar) {
                linha.texto("SITUACAO", QStringLiteral("OK"));
                linha.data("DATA_PAGAMENTO", CamposRetorno::data(r, lay->vencimento, "DATA_PAGAMENTO", lay->dataVencimento));
            }
        }
        linha.numero("CODIGO_BANCO", 409);
        linha.posta();
    }
    leitura.termina(true);
}
