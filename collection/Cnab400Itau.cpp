// The CNAB 400 collection files of banks 341 and 653: one layout, the bank's code and name
// taken from its rule class.
#include "collection/ArquivosCobranca.h"
#include "collection/CampoRegistro.h"
#include "collection/CodigosCobranca.h"
#include "collection/FontesRemessa.h"
#include "collection/RotinasCobranca.h"
#include "collection/TkqCobranca.h"

#include "platform/core/Errors.h"



namespace {

using L = LinhaRemessa;

// Movement types a remittance of this layout can carry, with their two-digit codes.
// CodigoMovimento raises for a type that has no row here, so a new type needs a row before titles
// with it can be written. Each code must stay two characters long, because positions 109 to 110
// are written as Pronto, without padding.
constexpr CodigoDe<TTipoOcorrencia> kMovimentos[] = {
    {toRemessaRegistrar, u"01"},
    {toRemessaBaixar, u"02"},
    {toRemessaConcederAbatimento, u"04"},
    {toRemessaCancelarAbatimento, u"05"},
    {toRemessaAlterarVencimento, u"06"},
    {toRemessaAlterarNumeroControle, u"08"},
    {toRemessaProtestar, u"09"},
    {toRemessaCancelarInstrucaoProtesto, u"18"},
    {toRemessaDispensarJuros, u"47"},
};

// Several document types share a code: edDuplicataMercantil and edDuplicataMercantialIndicacao
// both write 01. The table therefore cannot be turned round to read a return, and kEspeciesRetorno
// keeps one value for each code.
constexpr CodigoDe<TEspecieDocumento> kEspecies[] = {
    {edDuplicataMercantil, u"01"},
    {edDuplicataMercantialIndicacao, u"01"},
    {edNotaPromissoria, u"02"},
    {edNotaPromissoriaRural, u"02"},
    {edNotaSeguro, u"03"},
    {edMensalidadeEscolar, u"04"},
    {edRecibo, u"05"},
    {edContrato, u"06"},
    {edCosseguros, u"07"},
    {edDuplicataServico, u"08"},
    {edDuplicataServicoIndicacao, u"08"},
    {edLetraCambio, u"09"},
    {edNotaDebito, u"13"},
};

// Raises KorvaError, naming the title, when its occurrence has no row in kMovimentos, so no detail
// is written with an empty movement code.
QString movimento(const L& l)
{
    return CodigoMovimento(kMovimentos, l.titulo);
}

// A document type without a row is written as 99 instead of being refused, unlike a movement. The
// template argument is spelled out because the compiler cannot deduce it from an array passed
// where a span is expected.
QString especie(const L& l)
{
    return CodigoDoValor<TEspecieDocumento>(kEspecies, l.titulo.EspecieDocumento).value_or(QStringLiteral("99"));
}

// The rows follow each other from 1 to 400; when a field is widened, its neighbour must give up
// the same positions. Account and name come from the first title's beneficiary, so they describe
// the whole file only if its titles share that beneficiary. The explicit QString return types
// matter: a lambda converts to the texto pointer only if it returns exactly QString, not a type
// that merely converts to it.
constexpr Campo kHeader[] = {
    {1, 11, Formato::Fixo, u"01REMESSA01"},
    {12, 26, Formato::Alfa, {}, [](const L&) { return QStringLiteral("COBRANCA"); }},
    {27, 30, Formato::Numero, {}, [](const L& l) -> QString { return ContaCedente(l).CodigoAgencia; }},
    {31, 32, Formato::Fixo, u"00"},
    {33, 37, Formato::Numero, {}, [](const L& l) -> QString { return ContaCedente(l).NumeroConta; }},
    {38, 38, Formato::Pronto, {}, &DigitoContaCedente},
    {39, 46, Formato::Fixo, u" "},
    {47, 76, Formato::Alfa, {}, [](const L& l) -> QString { return l.titulo.Cedente.Nome; }},
    {77, 79, Formato::Numero, {}, [](const L& l) { return ContaCedente(l).Banco.Codigo(); }},
    {80, 94, Formato::Alfa, {}, [](const L& l) { return ContaCedente(l).Banco.Nome(); }},
    {95, 100, Formato::Ddmmaa, {}, nullptr, nullptr, [](const L& l) { return l.cobranca.DataArquivo; }},
    {101, 394, Formato::Fixo, u" "},
    {395, 400, Formato::Fixo, u"000001"},
};

// One record for each title, again without a gap from 1 to 400. An amount of 1234.56 fills its 13
// positions as 0000000123456, and a title without a discount date gets 000000 in 174 to 179. Any
// acceptance other than adSim is written as N. The rows marked Pronto get no padding, so their
// functions must return the exact width themselves. The record number starts at 2, after the
// header: the title with indice 2 is written as 000004.
constexpr Campo kDetalhe[] = {
    {1, 1, Formato::Fixo, u"1"},
    {2, 3, Formato::Pronto, {}, [](const L& l) { return InscricaoDoisDigitos(l.titulo.Cedente); }},
    {4, 17, Formato::Numero, {}, [](const L& l) -> QString { return l.titulo.Cedente.NumeroCPFCGC; }},
    {18, 21, Formato::Numero, {}, [](const L& l) -> QString { return ContaCedente(l).CodigoAgencia; }},
    {22, 23, Formato::Fixo, u"00"},
    {24, 28, Formato::Numero, {}, [](const L& l) -> QString { return ContaCedente(l).NumeroConta; }},
    {29, 29, Formato::Pronto, {}, &DigitoContaCedente},
    {30, 37, Formato::Fixo, u" "},
    {38, 62, Formato::Alfa, {}, [](const L& l) -> QString { return l.titulo.SeuNumero; }},
    {63, 70, Formato::Numero, {}, [](const L& l) -> QString { return l.titulo.NossoNumero; }},
    {71, 83, Formato::Fixo, u"0"},
    {84, 86, Formato::Numero, {}, [](const L& l) { return l.titulo.Carteira; }},
    {87, 107, Formato::Fixo, u" "},
    {108, 108, Formato::Fixo, u"I"},
    {109, 110, Formato::Pronto, {}, &movimento},
    {111, 120, Formato::Alfa, {}, [](const L& l) -> QString { return l.titulo.NumeroDocumento; }},
    {121, 126, Formato::Ddmmaa, {}, nullptr, nullptr, [](const L& l) { return l.titulo.DataVencimento; }},
    {127, 139, Formato::Valor, {}, nullptr, [](const L& l) { return l.titulo.ValorDocumento; }},
    {140, 142, Formato::Numero, {}, [](const L& l) { return ContaCedente(l).Banco.Codigo(); }},
    {143, 147, Formato::Fixo, u"0"},
    {148, 149, Formato::Pronto, {}, &especie},
    {150, 150, Formato::Pronto, {},
     [](const L& l) { return l.titulo.AceiteDocumento == adSim ? QStringLiteral("A") : QStringLiteral("N"); }},
    {151, 156, Formato::Ddmmaa, {}, nullptr, nullptr, [](const L& l) { return l.titulo.DataDocumento; }},
    {157, 160, Formato::Fixo, u" "},
    {161, 173, Formato::Valor, {}, nullptr, [](const L& l) { return l.titulo.ValorMoraJuros; }},
    {174, 179, Formato::Ddmmaa, {}, nullptr, nullptr, [](const L& l) { return l.titulo.DataDesconto; }},
    {180, 192, Formato::Valor, {}, nullptr, [](const L& l) { return l.titulo.ValorDesconto; }},
    {193, 205, Formato::Valor, {}, nullptr, [](const L& l) { return l.titulo.ValorIOF; }},
    {206, 218, Formato::Valor, {}, nullptr, [](const L& l) { return l.titulo.ValorAbatimento; }},
    {219, 220, Formato::Pronto, {}, [](const L& l) { return InscricaoDoisDigitos(l.titulo.Sacado); }},
    {221, 234, Formato::Numero, {}, [](const L& l) -> QString { return l.titulo.Sacado.NumeroCPFCGC; }},
    {235, 264, Formato::Alfa, {}, [](const L& l) -> QString { return l.titulo.Sacado.Nome; }},
    {265, 274, Formato::Fixo, u" "},
    {275, 314, Formato::Alfa, {}, &EnderecoSacado},
    {315, 326, Formato::Alfa, {}, [](const L& l) -> QString { return l.titulo.Sacado.Endereco().Bairro; }},
    {327, 334, Formato::Pronto, {}, &CepSacado},
    {335, 349, Formato::Alfa, {}, [](const L& l) -> QString { return l.titulo.Sacado.Endereco().Cidade; }},
    {350, 351, Formato::Pronto, {}, &EstadoSacado},
    {352, 394, Formato::Fixo, u" "},
    {395, 400, Formato::Numero, {}, &NumeroRegistroDetalhe},
};

// With three titles the details are numbered 2 to 4, and the trailer writes 3 + 2 = 5 as 000005,
// which is both the record count and the trailer's own number.
constexpr Campo kTrailer[] = {
    {1, 1, Formato::Fixo, u"9"},
    {2, 394, Formato::Fixo, u" "},
    {395, 400, Formato::Numero, {}, &TotalRegistrosCnab400},
};

// --- return --------------------------------------------------------------------------------------

constexpr CodigoDe<TEspecieDocumento> kEspeciesRetorno[] = {
    {edDuplicataMercantil, u"01"},
    {edNotaPromissoria, u"02"},
    {edNotaSeguro, u"03"},
    {edMensalidadeEscolar, u"04"},
    {edRecibo, u"05"},
    {edContrato, u"06"},
    {edCosseguros, u"07"},
    {edDuplicataServico, u"08"},
    {edLetraCambio, u"09"},
    {edNotaDebito, u"13"},
};

// Rows are grouped by meaning rather than by code. No two ranges overlap, so their order does not
// change a result; keep it so when adding a row, because the first range that holds the code wins.
// Code 28 falls in 26 to 30 and gives toRetornoDebitoTarifas, while 47 is in no range and gives
// toRetornoOutrasOcorrencias.
constexpr FaixaOcorrencia kOcorrencias[] = {
    {2, 2, toRetornoRegistroConfirmado},
    {3, 3, toRetornoRegistroRecusado},
    {6, 6, toRetornoLiquidado},
    {8, 8, toRetornoLiquidado},
    {9, 9, toRetornoBaixado},
    {11, 11, toRetornoTituloEmSer},
    {12, 12, toRetornoAbatimentoConcedido},
    {13, 13, toRetornoAbatimentoCancelado},
    {14, 14, toRetornoVencimentoAlterado},
    {16, 17, toRetornoComandoRecusado},
    {19, 19, toRetornoRecebimentoInstrucaoProtestar},
    {20, 20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, 23, toRetornoEncaminhadoACartorio},
    {32, 32, toRetornoProtestado},
    {34, 34, toRetornoDespesasProtesto},
    {45, 45, toRetornoDespesasProtesto},
    {35, 35, toRetornoDespesasSustacaoProtesto},
    {46, 46, toRetornoDespesasSustacaoProtesto},
    {26, 30, toRetornoDebitoTarifas},
    {33, 33, toRetornoDebitoTarifas},
    {36, 44, toRetornoDebitoTarifas},
    {48, 48, toRetornoDebitoTarifas},
    {51, 56, toRetornoDebitoTarifas},
};

// Unlike the writing tables, this one may leave gaps: positions without a row, such as 22 to 23,
// are ignored. CentavosCampo needs digits, so CentavosCampoAparado is used for the amounts that
// may come blank. A date of 150324 becomes 15 March 2024, and one of zeros leaves the title
// without a date.
constexpr Leitura kDetalheRetorno[] = {
    {2, 3, [](TkqTitulo& t, QStringView s) { t.Cedente.TipoInscricao = InscricaoDeDoisDigitos(s); }},
    {4, 17, [](TkqTitulo& t, QStringView s) { DefineTexto(t.Cedente.NumeroCPFCGC, s); }},
    {18, 21, [](TkqTitulo& t, QStringView s) { DefineTexto(t.Cedente.ContaBancaria().CodigoAgencia, s); }},
    {24, 28,
     [](TkqTitulo& t, QStringView s) {
         // The account number is the only source here for the beneficiary's code, so the same five
         // characters fill both fields.
         DefineTexto(t.Cedente.ContaBancaria().NumeroConta, s);
         DefineTexto(t.Cedente.CodigoCedente, s);
     }},
    {29, 29,
     [](TkqTitulo& t, QStringView s) {
         // The digit is doubled in the same way as the number, which keeps account and beneficiary
         // code in step.
         DefineTexto(t.Cedente.ContaBancaria().DigitoConta, s);
         DefineTexto(t.Cedente.DigitoCodigoCedente, s);
     }},
    {38, 62, [](TkqTitulo& t, QStringView s) { DefineTexto(t.SeuNumero, s); }},
    {63, 70, [](TkqTitulo& t, QStringView s) { DefineTexto(t.NossoNumero, s); }},
    {83, 85, [](TkqTitulo& t, QStringView s) { DefineTexto(t.Carteira, s); }},
    {109, 110,
     [](TkqTitulo& t, QStringView s) { t.TipoOcorrencia = OcorrenciaDaFaixa(kOcorrencias, InteiroCampo(s)); }},
    {111, 116, [](TkqTitulo& t, QStringView s) { t.DataOcorrencia = DataDdmmaa(s); }},
    {153, 165, [](TkqTitulo& t, QStringView s) { t.ValorDocumento = CentavosCampo(s); }},
    {174, 175,
     [](TkqTitulo& t, QStringView s) {
         // A code without a row, including the 99 that a remittance writes for unlisted types,
         // becomes edOutros. Code 01 comes back as edDuplicataMercantil even when the title was
         // sent as edDuplicataMercantialIndicacao.
         t.EspecieDocumento = ValorDoCodigo<TEspecieDocumento>(kEspeciesRetorno, s, edOutros);
     }},
    {176, 188, [](TkqTitulo& t, QStringView s) { t.ValorDespesaCobranca = CentavosCampo(s); }},
    {215, 227, [](TkqTitulo& t, QStringView s) { t.ValorIOF = CentavosCampo(s); }},
    {228, 240, [](TkqTitulo& t, QStringView s) { t.ValorAbatimento = CentavosCampo(s); }},
    {241, 253, [](TkqTitulo& t, QStringView s) { t.ValorDesconto = CentavosCampo(s); }},
    // What the payer paid ("valor principal"), blank on an occurrence without a payment.
    {254, 266, [](TkqTitulo& t, QStringView s) { t.ValorCobrado = CentavosCampoAparado(s); }},
    {267, 279, [](TkqTitulo& t, QStringView s) { t.ValorMoraJuros = CentavosCampo(s); }},
    {280, 292, [](TkqTitulo& t, QStringView s) { t.ValorOutrosCreditos = CentavosCampoAparado(s); }},
    {296, 301, [](TkqTitulo& t, QStringView s) { t.DataCredito = DataDdmmaa(s); }},
    {325, 354,
     [](TkqTitulo& t, QStringView s) {
         // The field is taken at its full 30 positions; nothing here trims the blanks that pad a
         // shorter name.
         DefineTexto(t.Sacado.Nome, s);
         // No row reads an inscription type for the payer, so it is set to tiOutro and does not
         // keep an earlier value of the title.
         t.Sacado.TipoInscricao = tiOutro;
     }},
};

} // namespace

bool GerarRemessaCnab400Itau(const BankRule& banco, TkqCobranca* ACobranca, QStringList& Remessa)
{
    // The three tables are passed in the order of the records in the file: header, one detail for
    // each title, trailer.
    GeraRemessaCnab400(banco, *ACobranca, kHeader, kDetalhe, kTrailer, Remessa);
    // Failures leave as exceptions, such as the one for a movement without a code, so reaching
    // this line means the records were made.
    return true;
}

bool LerRetornoCnab400Itau(const BankRule& banco, TkqCobranca* ACobranca, const LinhasRetorno& Retorno)
{
    TkqCobranca& cob = *ACobranca;
    IniciaRetorno(cob, Retorno);
    // The header is checked before a detail is read, so a remittance or another kind of return is
    // refused before its lines are taken for titles. The comparison covers the first 19 characters
    // and is case-sensitive.
    if (!Retorno.first().startsWith(u"02RETORNO01COBRANCA"))
        throw KorvaError(cob.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança"));
    LeRetornoCnab400(banco, cob, Retorno, kDetalheRetorno, 109, 113);
    return true;
}
