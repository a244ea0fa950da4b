// Bradesco CNAB 240 payment remittance, records of 240 positions. Each table lists the fields in
// order with the positions of the bank's layout; a cell's steps run in the order given.
#include "remittance/BradescoCnab240Layout.h"

#include "framework/text/TextFilters.h"
#include "framework/text/TextPadding.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "remittance/Cnab240Layout.h"
#include "remittance/PercentualReceitaBruta.h"
#include "remittance/Cnab240Fragments.h"
#include "remittance/RecordContext.h"
#include "remittance/RecordText.h"

#include <QStringList>

#include <array>
#include <cmath>

using namespace src;
using namespace op;
using namespace Cnab240Fragments;

namespace BradescoCnab240 {

namespace {

QString modalidadeItem(const RecordContext& ctx)
{
    return ctx.item(QStringLiteral("MODALIDADE_PAGAMENTO")).AsString();
}

bool pix(const QString& modalidade)
{
    return modalidade == QLatin1String("45") || modalidade == QLatin1String("47");
}

QString marcaPix(const RecordContext& ctx)
{
    return ctx.field(Ds::Pagamento, QStringLiteral("REMESSA_PIX")).AsFloat() == 1.0 ? QStringLiteral("PIX") : QString();
}

QString versaoLote(const RecordContext& ctx)
{
    const QString modalidade = ctx.field(Ds::Lote, QStringLiteral("MODALIDADE_PAGAMENTO")).AsString();
    const QString versao = versaoLeiauteLote(modalidade);
    // Such items are refused before the file is opened; a header short of its version is never written.
    if (versao.isEmpty())
        throw KorvaError(QStringLiteral("Modalidade de pagamento %1 sem versão de leiaute de lote.").arg(modalidade));
    return versao;
}

QString camara(const RecordContext& ctx)
{
    return camaraCentralizadora(modalidadeItem(ctx), ctx.item(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).AsFloat());
}

QString informacaoPix(const RecordContext& ctx)
{
    return pix(modalidadeItem(ctx)) ? ctx.item(QStringLiteral("INFORMACAO_PIX")).AsString() : QString();
}

QString complementoTipoServico(const RecordContext& ctx)
{
    return modalidadeItem(ctx) == QLatin1String("03")
               ? CompletaZeros(ctx.item(QStringLiteral("FINALIDADE_DOC")).AsString(), 2)
               : Espacos(2);
}

bool ted(const QString& m)
{
    return m == QLatin1String("41") || m == QLatin1String("43") || m == QLatin1String("44");
}

QString finalidadeTed(const RecordContext& ctx)
{
    return ted(modalidadeItem(ctx)) ? CompletaZeros(ctx.item(QStringLiteral("FINALIDADE_DOC")).AsString(), 5) : Espacos(5);
}

QString tipoConta(const RecordContext& ctx)
{
    const QString m = modalidadeItem(ctx);
    if (m != QLatin1String("03") && !ted(m))
        return Espacos(2);
    const QString tipo = ctx.item(QStringLiteral("TIPO_CONTA_TITULO_PAGAR")).AsString();
    return tipo == QLatin1String("02") || tipo == QLatin1String("12") ? QStringLiteral("PP") : QStringLiteral("CC");
}

QString enderecoOuQrCode(const RecordContext& ctx)
{
    if (modalidadeItem(ctx) == QLatin1String("47"))
        return CompletaEspacos(ctx.item(QStringLiteral("PIX_QRCODE")).AsString(), 30);
    return CompletaEspacos(MaiusculasAscii(RemoveAcentos(ctx.item(QStringLiteral("ENDERECO_FORNECEDOR")).AsString()).left(30)), 30);
}

QString codigoBarras(const RecordContext& ctx)
{
    return pix(modalidadeItem(ctx)) ? QString(44, QLatin1Char('0')) : Cnab240::codigoBarrasSegmentoJ(ctx);
}

QString movimentoJ52(const RecordContext& ctx)
{
    return pix(modalidadeItem(ctx)) ? QStringLiteral("01") : QStringLiteral("00");
}

QString percentual(const RecordContext& ctx)
{
    return PercentualReceitaBruta(ctx[Num::Valor], ctx.item(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA")).AsFloat(), 7);
}

// Positions 001-013 of every detail segment, then the segment letter.
// The paying company, positions 018-102 of both headers.
#define BRADESCO_EMPRESA(...)                                                                    \
    {.name = "Tipo de inscrição", .first = 18, .last = 18, .source = whole("TIPO_INSCRICAO_EMPRESA", Ds::Parametro), .steps = {zeros}}, \
        {.name = "CNPJ", .first = 19, .last = 32, .source = par("CNPJ_EMPRESA"), .steps = {digits, first(14), zeros}}, \
        {.name = "Convênio", .first = 33, .last = 52, .source = par("CODIGO_CONVENIO_PAGAMENTO"), .steps = {__VA_ARGS__}}, \
        {.name = "Agência", .first = 53, .last = 57, .source = par("CODIGO_AGENCIA"), .steps = {first(5), zeros}}, \
        {.name = "Dígito da agência", .first = 58, .last = 58, .source = par("DIGITO_AGENCIA"), .steps = {first(1), blanks}}, \
        {.name = "Conta", .first = 59, .last = 70, .source = par("NUMERO_CONTA"), .steps = {first(12), zeros}}, \
        {.name = "Dígito da conta", .first = 71, .last = 71, .source = par("DIGITO_CONTA"), .steps = {first(1), upper, blanks}}, \
        {.name = "Dígito da agência/conta", .first = 72, .last = 72, .source = par("DIGITO_CONTA"), .steps = {charAt(2), upper, blanks}}, \
        {.name = "Nome da empresa", .first = 73, .last = 102, .source = par("RAZAO_SOCIAL_EMPRESA"), .steps = {first(30), upper, blanks, noAccents}}

constexpr FieldSpec kHeaderArquivoFields[] = {
    {.name = "Banco", .first = 1, .last = 3, .source = lit("237")},
    {.name = "Lote", .first = 4, .last = 7, .source = lit("0000")},
    {.name = "Registro", .first = 8, .last = 8, .source = lit("0")},
    {.name = "CNAB", .first = 9, .last = 17, .source = none(), .steps = {blanks}},
    BRADESCO_EMPRESA(blanks),
    {.name = "Nome do banco", .first = 103, .last = 132, .source = lit("BANCO BRADESCO"), .steps = {blanks}},
    {.name = "CNAB", .first = 133, .last = 142, .source = none(), .steps = {blanks}},
    {.name = "Código remessa", .first = 143, .last = 143, .source = lit("1")},
    {.name = "Data de geração", .first = 144, .last = 151, .source = now("ddMMyyyy")},
    {.name = "Hora de geração", .first = 152, .last = 157, .source = now("HHmmss")},
    {.name = "Nº sequencial do arquivo", .first = 158, .last = 163, .source = pag("NUMERO_PAGAMENTO"), .steps = {zeros}},
    {.name = "Versão do leiaute", .first = 164, .last = 166, .source = lit("089")},
    {.name = "Densidade", .first = 167, .last = 171, .source = lit("01600")},
    {.name = "Reservado ao banco", .first = 172, .last = 191, .source = hook(&marcaPix), .steps = {blanks}},
    {.name = "Reservado à empresa", .first = 192, .last = 211, .source = none(), .steps = {blanks}},
    {.name = "CNAB", .first = 212, .last = 240, .source = none(), .steps = {blanks}},
};

constexpr auto kHeaderLoteFields = join(fields({
    {.name = "Banco", .first = 1, .last = 3, .source = lit("237")},
    {.name = "Lote", .first = 4, .last = 7, .source = lote("NUMERO_LOTE"), .steps = {zeros}},
    {.name = "Registro", .first = 8, .last = 8, .source = lit("1")},
    {.name = "Operação", .first = 9, .last = 9, .source = lit("C")},
    {.name = "Tipo de serviço", .first = 10, .last = 11, .source = lote("FINALIDADE_DOC"), .steps = {zeros}},
    {.name = "Forma de lançamento", .first = 12, .last = 13, .source = lote("MODALIDADE_PAGAMENTO"), .steps = {zeros}},
    {.name = "Versão do leiaute do lote", .first = 14, .last = 16, .source = hook(&versaoLote)},
    {.name = "CNAB", .first = 17, .last = 17, .source = lit(" ")},
    BRADESCO_EMPRESA(first(9), blanks),
}), kHeaderLoteEndereco, fields({
    {.name = "Forma de pagamento", .first = 223, .last = 224, .source = lit("01")},
    {.name = "CNAB", .first = 225, .last = 240, .source = none(), .steps = {blanks}},
}));

constexpr auto kSegmentoAInicio = join(segmentoInicio(banco("237"), "A"), fields({
    {.name = "Tipo de movimento", .first = 15, .last = 15, .source = lit("0")},
    {.name = "Instrução", .first = 16, .last = 17, .source = lit("00")},
    {.name = "Câmara", .first = 18, .last = 20, .source = hook(&camara)},
}));

constexpr FieldSpec kSegmentoAConta[] = {
    {.name = "Banco favorecido", .first = 21, .last = 23, .source = col("CODIGO_BANCO_FORNECEDOR"), .steps = {zeros}},
    {.name = "Agência favorecido", .first = 24, .last = 28, .source = col("CODIGO_AGENCIA_FORNECEDOR"), .steps = {zeros}},
    {.name = "Dígito da agência", .first = 29, .last = 29, .source = col("DIGITO_AGENCIA_FORNECEDOR"), .steps = {first(1), blanks}},
    {.name = "Conta favorecido", .first = 30, .last = 41, .source = col("CONTA_CORRENTE"), .steps = {zeros}},
    {.name = "Dígito da conta", .first = 42, .last = 42, .source = col("DIGITO_CONTA_CORRENTE"), .steps = {trim, first(1), blanks}},
    {.name = "Dígito da agência/conta", .first = 43, .last = 43, .source = col("DIGITO_CONTA_CORRENTE"), .steps = {trim, charAt(2), blanks}},
};

constexpr FieldSpec kSegmentoAContaPix[] = {
    {.name = "Banco favorecido", .first = 21, .last = 23, .source = none(), .steps = {blanks}},
    {.name = "Agência favorecido", .first = 24, .last = 28, .source = none(), .steps = {blanks}},
    {.name = "Dígito da agência", .first = 29, .last = 29, .source = none(), .steps = {blanks}},
    {.name = "Conta favorecido", .first = 30, .last = 41, .source = none(), .steps = {blanks}},
    {.name = "Dígito da conta", .first = 42, .last = 42, .source = none(), .steps = {blanks}},
    {.name = "Dígito da agência/conta", .first = 43, .last = 43, .source = none(), .steps = {blanks}},
};

constexpr FieldSpec kSegmentoAFim[] = {
    {.name = "Nome do favorecido", .first = 44, .last = 73, .source = col("RAZAO_SOCIAL_FAVORECIDO"), .steps = {first(30), upper, blanks, noAccents}},
    {.name = "Seu número", .first = 74, .last = 93, .source = hook(&Cnab240::numeroItem), .steps = {blanks}},
    {.name = "Data do pagamento", .first = 94, .last = 101, .source = date("DATA_PAGAMENTO", "ddMMyyyy", Ds::Pagamento)},
    {.name = "Moeda", .first = 102, .last = 104, .source = lit("BRL")},
    {.name = "Quantidade de moeda", .first = 105, .last = 119, .source = none(), .steps = {zeros}},
    {.name = "Valor do pagamento", .first = 120, .last = 134, .source = numberCents(Num::Valor)},
    {.name = "Nosso número", .first = 135, .last = 154, .source = none(), .steps = {blanks}},
    {.name = "Data real", .first = 155, .last = 162, .source = none(), .steps = {zeros}},
    {.name = "Valor real", .first = 163, .last = 177, .source = none(), .steps = {zeros}},
    {.name = "Informação 2", .first = 178, .last = 217, .source = hook(&informacaoPix), .steps = {blanks}},
    {.name = "Complemento tipo serviço", .first = 218, .last = 219, .source = hook(&complementoTipoServico)},
    {.name = "Finalidade TED", .first = 220, .last = 224, .source = hook(&finalidadeTed)},
    {.name = "Tipo de conta", .first = 225, .last = 226, .source = hook(&tipoConta)},
    {.name = "CNAB", .first = 227, .last = 229, .source = none(), .steps = {blanks}},
    {.name = "Aviso", .first = 230, .last = 230, .source = lit("0")},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
};

constexpr auto kSegmentoBFields = join(segmentoInicio(banco("237"), "B"), kSegmentoBEndereco, fields({
    {.name = "CEP", .first = 118, .last = 122, .source = col("CEP_FORNECEDOR"), .steps = {num8, first(5), zeros}},
    {.name = "Complemento do CEP", .first = 123, .last = 125, .source = col("CEP_FORNECEDOR"), .steps = {num8, mid(6, 3), blanks}},
    {.name = "Estado", .first = 126, .last = 127, .source = col("UF_FORNECEDOR"), .steps = {upper, blanks}},
    {.name = "Vencimento", .first = 128, .last = 135, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy")},
    {.name = "Valor do documento", .first = 136, .last = 150, .source = numberCents(Num::Valor)},
    {.name = "Abatimento", .first = 151, .last = 165, .source = cents("ABATIMENTO")},
    {.name = "Desconto", .first = 166, .last = 180, .source = numberCents(Num::Deducoes)},
    {.name = "Mora", .first = 181, .last = 195, .source = cents("VALOR_MORA")},
    {.name = "Multa", .first = 196, .last = 210, .source = none(), .steps = {zeros}},
    {.name = "Código do documento", .first = 211, .last = 225, .source = none(), .steps = {blanks}},
    {.name = "Aviso", .first = 226, .last = 226, .source = lit("0")},
    {.name = "CNAB", .first = 227, .last = 240, .source = none(), .steps = {blanks}},
}));

constexpr auto kSegmentoBPixFields = join(segmentoInicio(banco("237"), "B"), fields({
    {.name = "Tipo de chave", .first = 15, .last = 17, .source = col("TIPO_CHAVE"), .steps = {blanks}},
    {.name = "Tipo de inscrição", .first = 18, .last = 18, .source = personType("TIPO_PESSOA_FAVORECIDO")},
    {.name = "Inscrição", .first = 19, .last = 32, .source = col("CNPJ_FAVORECIDO"), .steps = {digits, first(14), zeros}},
    {.name = "Logradouro ou QR code", .first = 33, .last = 62, .source = hook(&enderecoOuQrCode)},
    {.name = "Informação PIX", .first = 63, .last = 127, .source = col("INFORMACAO_PIX"), .steps = {blanks}},
    {.name = "Chave PIX", .first = 128, .last = 226, .source = col("CHAVE_PIX"), .steps = {blanks}},
    {.name = "CNAB", .first = 227, .last = 240, .source = none(), .steps = {blanks}},
}));

constexpr auto kSegmentoJFields = join(segmentoInicio(banco("237"), "J"), fields({
    {.name = "Tipo de movimento", .first = 15, .last = 15, .source = lit("0")},
    {.name = "Instrução", .first = 16, .last = 17, .source = lit("00")},
    {.name = "Código de barras", .first = 18, .last = 61, .source = hook(&codigoBarras)},
    {.name = "Nome do cedente", .first = 62, .last = 91, .source = col("RAZAO_SOCIAL_FAVORECIDO"), .steps = {first(30), upper, blanks, noAccents}},
    {.name = "Vencimento", .first = 92, .last = 99, .source = date("DATA_VENCIMENTO_ORIGINAL", "ddMMyyyy")},
    {.name = "Valor nominal", .first = 100, .last = 114, .source = numberCents(Num::ValorNominal)},
    {.name = "Desconto e abatimento", .first = 115, .last = 129, .source = numberCents(Num::Deducoes)},
    {.name = "Mora e multa", .first = 130, .last = 144, .source = numberCents(Num::Acrescimos)},
    {.name = "Data do pagamento", .first = 145, .last = 152, .source = date("DATA_PAGAMENTO", "ddMMyyyy", Ds::Pagamento)},
    {.name = "Valor do pagamento", .first = 153, .last = 167, .source = numberCents(Num::Valor)},
    {.name = "Quantidade de moeda", .first = 168, .last = 182, .source = none(), .steps = {zeros}},
    {.name = "Seu número", .first = 183, .last = 202, .source = hook(&Cnab240::numeroItem), .steps = {blanks}},
    {.name = "Nosso número", .first = 203, .last = 222, .source = none(), .steps = {blanks}},
    {.name = "Moeda", .first = 223, .last = 224, .source = col("CODIGO_INDICE"), .steps = {zeros}},
    {.name = "CNAB", .first = 225, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

constexpr auto kSegmentoJ52Inicio = join(segmentoInicio(banco("237"), "J"), fields({
    {.name = "CNAB", .first = 15, .last = 15, .source = lit(" ")},
    {.name = "Movimento", .first = 16, .last = 17, .source = hook(&movimentoJ52)},
    {.name = "Registro opcional", .first = 18, .last = 19, .source = lit("52")},
    {.name = "Tipo de inscrição do pagador", .first = 20, .last = 20, .source = personType("TIPO_PESSOA_PAGADOR")},
    {.name = "Inscrição do pagador", .first = 21, .last = 35, .source = col("CNPJ_CPF_PAGADOR"), .steps = {digits, first(15), zeros}},
    {.name = "Nome do pagador", .first = 36, .last = 75, .source = col("RAZAO_SOCIAL_PAGADOR"), .steps = {noAccents, first(40), upper, blanks}},
    {.name = "Tipo de inscrição do beneficiário", .first = 76, .last = 76, .source = personType("TIPO_PESSOA_FAVORECIDO")},
    {.name = "Inscrição do beneficiário", .first = 77, .last = 91, .source = col("CNPJ_FAVORECIDO"), .steps = {digits, first(15), zeros}},
    {.name = "Nome do beneficiário", .first = 92, .last = 131, .source = col("RAZAO_SOCIAL_FAVORECIDO"), .steps = {noAccents, first(40), upper, blanks}},
}));

constexpr FieldSpec kSegmentoJ52Sacador[] = {
    {.name = "Tipo de inscrição do sacador", .first = 132, .last = 132, .source = personType("TIPO_PESSOA_SACADOR")},
    {.name = "Inscrição do sacador", .first = 133, .last = 147, .source = col("CNPJ_CPF_SACADOR"), .steps = {digits, first(15), zeros}},
    {.name = "Nome do sacador", .first = 148, .last = 187, .source = col("RAZAO_SOCIAL_SACADOR"), .steps = {noAccents, first(40), upper, blanks}},
    {.name = "CNAB", .first = 188, .last = 240, .source = none(), .steps = {blanks}},
};

constexpr FieldSpec kSegmentoJ52Pix45Fim[] = {
    {.name = "CNAB", .first = 132, .last = 240, .source = none(), .steps = {blanks}},
};

constexpr FieldSpec kSegmentoJ52Pix47Fim[] = {
    {.name = "QR code", .first = 132, .last = 210, .source = col("PIX_QRCODE"), .steps = {blanks}},
    {.name = "Chave PIX", .first = 211, .last = 240, .source = col("CHAVE_PIX"), .steps = {blanks}},
};

constexpr auto kSegmentoOFields = join(segmentoInicio(banco("237"), "O"), fields({
    {.name = "Tipo de movimento", .first = 15, .last = 15, .source = lit("0")},
    {.name = "Instrução", .first = 16, .last = 17, .source = lit("00")},
    {.name = "Código de barras", .first = 18, .last = 61, .source = col("CODIGO_BARRA_BOLETO"), .steps = {first(44), noAccents, upper, blanks}},
    {.name = "Nome da concessionária", .first = 62, .last = 91, .source = col("RAZAO_SOCIAL_FAVORECIDO"), .steps = {first(30), upper, blanks, noAccents}},
    {.name = "Vencimento", .first = 92, .last = 99, .source = date("DATA_VENCIMENTO_BOLETO", "ddMMyyyy")},
    {.name = "Data do pagamento", .first = 100, .last = 107, .source = date("DATA_PAGAMENTO_BOLETO", "ddMMyyyy")},
    {.name = "Valor do pagamento", .first = 108, .last = 122, .source = numberCents(Num::Valor)},
    {.name = "Seu número", .first = 123, .last = 142, .source = hook(&Cnab240::numeroItem), .steps = {blanks}},
    {.name = "Nosso número", .first = 143, .last = 162, .source = col("NOSSO_NUMERO"), .steps = {first(20), blanks}},
    {.name = "CNAB", .first = 163, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
}));

constexpr auto kSegmentoWFields = join(segmentoInicio(banco("237"), "W"), kSegmentoWFgts);

constexpr auto kSegmentoNInicio = join(segmentoInicio(banco("237"), "N"), fields({
    {.name = "Tipo de movimento", .first = 15, .last = 15, .source = lit("0")},
    {.name = "Instrução", .first = 16, .last = 17, .source = lit("00")},
    {.name = "Seu número", .first = 18, .last = 37, .source = hook(&Cnab240::numeroItem), .steps = {blanks}},
    {.name = "Nosso número", .first = 38, .last = 57, .source = none(), .steps = {blanks}},
    {.name = "Nome do contribuinte", .first = 58, .last = 87, .source = col("NOME_CONTRIBUINTE"), .steps = {first(30), upper, blanks, noAccents}},
    {.name = "Data do pagamento", .first = 88, .last = 95, .source = date("DATA_PAGAMENTO", "ddMMyyyy", Ds::Pagamento)},
    {.name = "Valor do pagamento", .first = 96, .last = 110, .source = numberCents(Num::Valor)},
}));

constexpr FieldSpec kSegmentoNFim[] = {
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
};

// The tax's contributor, positions 111-132 of every tax layout.
#define BRADESCO_CONTRIBUINTE                                                                             \
    {.name = "Código da receita", .first = 111, .last = 116, .source = col("CODIGO_RECEITA_TRIBUTO"), .steps = {first(6), blanks}}, \
        {.name = "Tipo de inscrição do contribuinte", .first = 117, .last = 118, .source = col("TIPO_CONTRIBUINTE"), .steps = {first(2), zeros}}, \
        {.name = "Inscrição do contribuinte", .first = 119, .last = 132, .source = col("ID_CONTRIBUINTE"), .steps = {digits, first(14), zeros}}

constexpr FieldSpec kTributo16[] = {
    BRADESCO_CONTRIBUINTE,
    {.name = "Código de identificação do tributo", .first = 133, .last = 134, .source = lote("MODALIDADE_PAGAMENTO"), .steps = {first(2), blanks}},
    {.name = "Período de apuração", .first = 135, .last = 142, .source = col("EXERCICIO"), .steps = {first(8), zeros}},
    {.name = "Número de referência", .first = 143, .last = 159, .source = col("NUMERO_REFERENCIA_TRIBUTO"), .steps = {first(17), blanks}},
    {.name = "Valor principal", .first = 160, .last = 174, .source = numberCents(Num::Valor)},
    {.name = "Valor da multa", .first = 175, .last = 189, .source = cents("MULTA")},
    {.name = "Juros e encargos", .first = 190, .last = 204, .source = numberCents(Num::MoraOutras)},
    {.name = "Vencimento", .first = 205, .last = 212, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy")},
    {.name = "CNAB", .first = 213, .last = 230, .source = none(), .steps = {blanks}},
};

constexpr FieldSpec kTributo17[] = {
    BRADESCO_CONTRIBUINTE,
    {.name = "Código de identificação do tributo", .first = 133, .last = 134, .source = lote("MODALIDADE_PAGAMENTO"), .steps = {first(2), blanks}},
    {.name = "Competência", .first = 135, .last = 140, .source = col("EXERCICIO"), .steps = {first(6), zeros}},
    {.name = "Valor do tributo", .first = 141, .last = 155, .source = numberCents(Num::Valor)},
    {.name = "Valor de outras entidades", .first = 156, .last = 170, .source = cents("VALOR_OUTRAS_ENTIDADES")},
    {.name = "Atualização monetária", .first = 171, .last = 185, .source = none(), .steps = {zeros}},
    {.name = "CNAB", .first = 186, .last = 230, .source = none(), .steps = {blanks}},
};

constexpr FieldSpec kTributo18[] = {
    BRADESCO_CONTRIBUINTE,
    {.name = "Código de identificação do tributo", .first = 133, .last = 134, .source = lote("MODALIDADE_PAGAMENTO"), .steps = {first(2), blanks}},
    {.name = "Período de apuração", .first = 135, .last = 142, .source = col("EXERCICIO"), .steps = {first(8), zeros}},
    {.name = "Receita bruta acumulada", .first = 143, .last = 157, .source = cents("VALOR_RECEITA_BRUTA_ACUMULADA")},
    {.name = "Percentual da receita bruta", .first = 158, .last = 164, .source = hook(&percentual)},
    {.name = "Valor principal", .first = 165, .last = 179, .source = numberCents(Num::Valor)},
    {.name = "Valor da multa", .first = 180, .last = 194, .source = cents("MULTA")},
    {.name = "Juros e encargos", .first = 195, .last = 209, .source = numberCents(Num::MoraOutras)},
    {.name = "CNAB", .first = 210, .last = 230, .source = none(), .steps = {blanks}},
};

constexpr FieldSpec kTributo22a24[] = {
    BRADESCO_CONTRIBUINTE,
    {.name = "Código de identificação do tributo", .first = 133, .last = 134, .source = lote("MODALIDADE_PAGAMENTO"), .steps = {first(2), zeros}},
    {.name = "Vencimento", .first = 135, .last = 142, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy")},
    {.name = "Inscrição estadual", .first = 143, .last = 154, .source = col("INSCRICAO_ESTADUAL_TRIBUTO"), .steps = {digits, first(12), zeros}},
    {.name = "Dívida ativa", .first = 155, .last = 167, .source = col("CODIGO_DIVIDA_ATIVA"), .steps = {digits, first(13), zeros}},
    {.name = "Período de referência", .first = 168, .last = 173, .source = col("EXERCICIO"), .steps = {first(6), zeros}},
    {.name = "Parcela ou notificação", .first = 174, .last = 186, .source = col("NUMERO_PARCELA_NOTIFICACAO"), .steps = {digits, first(13), zeros}},
    {.name = "Valor da receita", .first = 187, .last = 201, .source = numberCents(Num::Valor)},
    {.name = "Juros", .first = 202, .last = 215, .source = numberCents(Num::MoraOutras)},
    {.name = "Multa", .first = 216, .last = 229, .source = cents("MULTA")},
    {.name = "CNAB", .first = 230, .last = 230, .source = lit(" ")},
};

constexpr FieldSpec kTributo21[] = {
    BRADESCO_CONTRIBUINTE,
    {.name = "Inscrição estadual", .first = 133, .last = 140, .source = col("INSCRICAO_ESTADUAL_TRIBUTO"), .steps = {digits, first(8), zeros}},
    {.name = "Número do documento", .first = 141, .last = 156, .source = col("NUMERO_TITULO"), .steps = {digits, first(16), zeros}},
    {.name = "Valor da receita", .first = 157, .last = 171, .source = numberCents(Num::Valor)},
    {.name = "Atualização monetária", .first = 172, .last = 186, .source = none(), .steps = {zeros}},
    {.name = "Mora", .first = 187, .last = 201, .source = cents("VALOR_MORA")},
    {.name = "Multa", .first = 202, .last = 216, .source = cents("MULTA")},
    {.name = "Vencimento", .first = 217, .last = 224, .source = date("DATA_VENCIMENTO_SEM_FORMATO", "ddMMyyyy")},
    {.name = "Período de referência", .first = 225, .last = 230, .source = col("EXERCICIO"), .steps = {first(6), zeros}},
};

constexpr FieldSpec kTrailerLoteFields[] = {
    {.name = "Banco", .first = 1, .last = 3, .source = lit("237")},
    {.name = "Lote", .first = 4, .last = 7, .source = lote("NUMERO_LOTE"), .steps = {zeros}},
    {.name = "Registro", .first = 8, .last = 8, .source = lit("5")},
    {.name = "CNAB", .first = 9, .last = 17, .source = none(), .steps = {blanks}},
    {.name = "Quantidade de registros", .first = 18, .last = 23, .source = number(Num::QtdeRegistrosLote), .steps = {zeros}},
    {.name = "Somatória dos valores", .first = 24, .last = 41, .source = numberCents(Num::ValorLote)},
    {.name = "Somatória de moedas", .first = 42, .last = 59, .source = none(), .steps = {zeros}},
    {.name = "Número aviso de débito", .first = 60, .last = 65, .source = lit("000000")},
    {.name = "CNAB", .first = 66, .last = 230, .source = none(), .steps = {blanks}},
    {.name = "Ocorrências", .first = 231, .last = 240, .source = none(), .steps = {blanks}},
};

constexpr FieldSpec kTrailerArquivoFields[] = {
    {.name = "Banco", .first = 1, .last = 3, .source = lit("237")},
    {.name = "Lote", .first = 4, .last = 7, .source = lit("9999")},
    {.name = "Registro", .first = 8, .last = 8, .source = lit("9")},
    {.name = "CNAB", .first = 9, .last = 17, .source = none(), .steps = {blanks}},
    {.name = "Quantidade de lotes", .first = 18, .last = 23, .source = number(Num::QtdeLotes), .steps = {zeros}},
    {.name = "Quantidade de registros", .first = 24, .last = 29, .source = number(Num::QtdeEnviar), .steps = {zeros}},
    {.name = "Quantidade de contas", .first = 30, .last = 35, .source = lit("000000")},
    {.name = "CNAB", .first = 36, .last = 240, .source = none(), .steps = {blanks}},
};

#undef BRADESCO_EMPRESA
#undef BRADESCO_CONTRIBUINTE

} // namespace

const RecordSpec kHeaderArquivo{.name = "Header de arquivo", .length = 240, .parts = {kHeaderArquivoFields}};
const RecordSpec kHeaderLote{.name = "Header de lote", .length = 240, .parts = {kHeaderLoteFields}};
const RecordSpec kSegmentoA{.name = "Segmento A", .length = 240, .parts = {kSegmentoAInicio, kSegmentoAConta, kSegmentoAFim}};
const RecordSpec kSegmentoAPix{.name = "Segmento A (PIX)", .length = 240, .parts = {kSegmentoAInicio, kSegmentoAContaPix, kSegmentoAFim}};
const RecordSpec kSegmentoB{.name = "Segmento B", .length = 240, .parts = {kSegmentoBFields}};
const RecordSpec kSegmentoBPix{.name = "Segmento B (PIX)", .length = 240, .parts = {kSegmentoBPixFields}};
const RecordSpec kSegmentoJ{.name = "Segmento J", .length = 240, .parts = {kSegmentoJFields}};
const RecordSpec kSegmentoJ52{.name = "Segmento J-52", .length = 240, .parts = {kSegmentoJ52Inicio, kSegmentoJ52Sacador}};
const RecordSpec kSegmentoJ52Pix45{.name = "Segmento J-52 (PIX chave)", .length = 240, .parts = {kSegmentoJ52Inicio, kSegmentoJ52Pix45Fim}};
const RecordSpec kSegmentoJ52Pix47{.name = "Segmento J-52 (PIX QR code)", .length = 240, .parts = {kSegmentoJ52Inicio, kSegmentoJ52Pix47Fim}};
const RecordSpec kSegmentoO{.name = "Segmento O", .length = 240, .parts = {kSegmentoOFields}};
const RecordSpec kSegmentoW{.name = "Segmento W", .length = 240, .parts = {kSegmentoWFields}};
const RecordSpec kSegmentoN16{.name = "Segmento N (DARF)", .length = 240, .parts = {kSegmentoNInicio, kTributo16, kSegmentoNFim}};
const RecordSpec kSegmentoN17{.name = "Segmento N (GPS)", .length = 240, .parts = {kSegmentoNInicio, kTributo17, kSegmentoNFim}};
const RecordSpec kSegmentoN18{.name = "Segmento N (DARF simples)", .length = 240, .parts = {kSegmentoNInicio, kTributo18, kSegmentoNFim}};
const RecordSpec kSegmentoN21{.name = "Segmento N (tributo 21)", .length = 240, .parts = {kSegmentoNInicio, kTributo21, kSegmentoNFim}};
const RecordSpec kSegmentoN22a24{.name = "Segmento N (GARE)", .length = 240, .parts = {kSegmentoNInicio, kTributo22a24, kSegmentoNFim}};
const RecordSpec kTrailerLote{.name = "Trailer de lote", .length = 240, .parts = {kTrailerLoteFields}};
const RecordSpec kTrailerArquivo{.name = "Trailer de arquivo", .length = 240, .parts = {kTrailerArquivoFields}};

std::span<const RecordSpec* const> allRecords()
{
    static const std::array<const RecordSpec*, 19> all = {
        &kHeaderArquivo, &kHeaderLote,   &kSegmentoA,      &kSegmentoAPix,     &kSegmentoB,
        &kSegmentoBPix,  &kSegmentoJ,    &kSegmentoJ52,    &kSegmentoJ52Pix45, &kSegmentoJ52Pix47,
        &kSegmentoO,     &kSegmentoW,    &kSegmentoN16,    &kSegmentoN17,      &kSegmentoN18,
        &kSegmentoN21,   &kSegmentoN22a24, &kTrailerLote,  &kTrailerArquivo};
    return all;
}

QString versaoLeiauteLote(const QString& modalidade)
{
    static const QStringList k045 = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                     QStringLiteral("41"), QStringLiteral("43"), QStringLiteral("44"),
                                     QStringLiteral("45"), QStringLiteral("47")};
    static const QStringList k040 = {QStringLiteral("30"), QStringLiteral("31")};
    static const QStringList k012 = {QStringLiteral("11"), QStringLiteral("16"), QStringLiteral("17"),
                                     QStringLiteral("18"), QStringLiteral("21"), QStringLiteral("22"),
                                     QStringLiteral("23"), QStringLiteral("24")};
    if (k045.contains(modalidade))
        return QStringLiteral("045");
    if (k040.contains(modalidade))
        return QStringLiteral("040");
    if (k012.contains(modalidade))
        return QStringLiteral("012");
    return {};
}

QString camaraCentralizadora(const QString& modalidade, double bancoFavorecido)
{
    if (pix(modalidade))
        return QStringLiteral("009");
    if (bancoFavorecido == 237)
        return QStringLiteral("000");
    if (modalidade == QLatin1String("03"))
        return QStringLiteral("700");
    if (ted(modalidade))
        return QStringLiteral("018");
    return QStringLiteral("000");
}

} // namespace BradescoCnab240
