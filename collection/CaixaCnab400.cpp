// Bank 104, CNAB 400: header, one detail per title, trailer; and the return of detail lines.
#include "collection/CampoRegistro.h"
#include "collection/CobrancaCaixa.h"
#include "collection/CodigosCobranca.h"
#include "collection/FontesRemessa.h"
#include "collection/RotinasCobranca.h"
#include "collection/TkqCobranca.h"

#include "boleto/BankRule.h"
#include "platform/core/Errors.h"

namespace {

using L = LinhaRemessa;

// The first literal covers eleven columns in one piece, since a table only has to fill the line
// without gaps. The bank code comes from the title's account and is not a literal as in the 240
// layout. The header is the first line of the file, so its record number is fixed at 000001.
constexpr Campo kHeader[] = {
    {1, 11, Formato::Fixo, u"01REMESSA01"},
    {12, 26, Formato::Alfa, {}, [](const L&) { return QStringLiteral("COBRANCA"); }},
    {27, 30, Formato::Numero, {}, [](const L& l) -> QString { return ContaCedente(l).CodigoAgencia; }},
    {31, 41, Formato::Numero, {}, [](const L& l) -> QString { return ContaCedente(l).NumeroConta; }},
    {42, 42, Formato::Pronto, {}, &DigitoContaCedente},
    {43, 46, Formato::Fixo, u" "},
    {47, 76, Formato::Alfa, {}, [](const L& l) -> QString { return l.titulo.Cedente.Nome; }},
    {77, 79, Formato::Numero, {}, [](const L& l) { return ContaCedente(l).Banco.Codigo(); }},
    {80, 94, Formato::Alfa, {}, [](const L&) { return QStringLiteral("C ECON FEDERAL"); }},
    {95, 100, Formato::Ddmmaa, {}, nullptr, nullptr, [](const L& l) { return l.cobranca.DataArquivo; }},
    {101, 389, Formato::Fixo, u" "},
    {390, 394, Formato::Numero, {}, [](const L& l) { return QString::number(l.cobranca.NumeroArquivo); }},
    {395, 400, Formato::Fixo, u"000001"},
};

// Movement, species and acceptance are fixed in this layout, whatever the title holds.
constexpr Campo kDetalhe[] = {
    {1, 1, Formato::Fixo, u"1"},
    {2, 3, Formato::Pronto, {}, [](const L& l) { return InscricaoDoisDigitos(l.titulo.Cedente); }},
    {4, 17, Formato::Numero, {}, [](const L& l) -> QString { return l.titulo.Cedente.NumeroCPFCGC; }},
    {18, 21, Formato::Numero, {}, [](const L& l) -> QString { return ContaCedente(l).CodigoAgencia; }},
    {22, 32, Formato::Numero, {}, [](const L& l) -> QString { return ContaCedente(l).NumeroConta; }},
    {33, 33, Formato::Pronto, {}, &DigitoContaCedente},
    {34, 35, Formato::Fixo, u" "},
    {36, 37, Formato::Fixo, u"00"},
    {38, 62, Formato::Alfa, {}, [](const L& l) -> QString { return l.titulo.SeuNumero; }},
    {63, 72, Formato::Numero, {}, [](const L& l) -> QString {
         // The 10 is the width of columns 63 to 72 and differs from the 11 passed in the 240
         // layout, so the limit belongs to the layout and not to the title. The call comes before
         // the zero padding, after which a short number would look like a full one. The check
         // digit follows in a column of its own.
         l.titulo.ConfereLarguraNossoNumero(10);
         return l.titulo.NossoNumero;
     }},
    {73, 73, Formato::Numero, {}, [](const L& l) { return l.titulo.CalcularDigitoNossoNumero(); }},
    {74, 76, Formato::Fixo, u" "},
    {77, 106, Formato::Alfa, {}, [](const L& l) { return l.titulo.Instrucoes.join(u' '); }},
    {107, 108, Formato::Numero, {}, [](const L& l) { return l.titulo.Carteira; }},
    {109, 110, Formato::Fixo, u"01"},
    {111, 120, Formato::Alfa, {}, [](const L& l) -> QString { return l.titulo.SeuNumero; }},
    {121, 126, Formato::Ddmmaa, {}, nullptr, nullptr, [](const L& l) { return l.titulo.DataVencimento; }},
    {127, 139, Formato::Valor, {}, nullptr, [](const L& l) { return l.titulo.ValorDocumento; }},
    {140, 142, Formato::Numero, {}, [](const L& l) { return ContaCedente(l).Banco.Codigo(); }},
    {143, 147, Formato::Fixo, u"0"},
    {148, 149, Formato::Fixo, u"09"},
    {150, 150, Formato::Fixo, u"N"},
    {151, 156, Formato::Ddmmaa, {}, nullptr, nullptr, [](const L& l) { return l.titulo.DataDocumento; }},
    {157, 160, Formato::Fixo, u" "},
    {161, 218, Formato::Fixo, u"0"},
    {219, 220, Formato::Pronto, {}, [](const L& l) { return InscricaoDoisDigitos(l.titulo.Sacado); }},
    {221, 234, Formato::Numero, {}, [](const L& l) -> QString { return l.titulo.Sacado.NumeroCPFCGC; }},
    {235, 274, Formato::Alfa, {}, [](const L& l) -> QString { return l.titulo.Sacado.Nome; }},
    {275, 314, Formato::Alfa, {}, &EnderecoSacado},
    {315, 326, Formato::Alfa, {}, [](const L& l) -> QString { return l.titulo.Sacado.Endereco().Bairro; }},
    {327, 334, Formato::Pronto, {}, &CepSacado},
    {335, 349, Formato::Alfa, {}, [](const L& l) -> QString { return l.titulo.Sacado.Endereco().Cidade; }},
    {350, 351, Formato::Pronto, {}, &EstadoSacado},
    {352, 367, Formato::Fixo, u"0"},
    {368, 389, Formato::Fixo, u" "},
    {390, 393, Formato::Fixo, u"0000"},
    {394, 394, Formato::Fixo, u"1"},
    {395, 400, Formato::Numero, {}, &NumeroRegistroDetalhe},
};

// A single space fills columns 2 to 394, so this trailer carries no totals of titles or amounts,
// only the number in 395 to 400, the same columns that hold the record number in the header and
// the details.
constexpr Campo kTrailer[] = {
    {1, 1, Formato::Fixo, u"9"},
    {2, 394, Formato::Fixo, u" "},
    {395, 400, Formato::Numero, {}, &TotalRegistrosCnab400},
};

// --- return --------------------------------------------------------------------------------------

constexpr FaixaOcorrencia kOcorrencias[] = {
    {1, 1, toRetornoRegistroConfirmado},
    {2, 2, toRetornoBaixado},
    {23, 24, toRetornoBaixado},
    {3, 3, toRetornoAbatimentoConcedido},
    {4, 4, toRetornoAbatimentoCancelado},
    {5, 5, toRetornoVencimentoAlterado},
    {6, 12, toRetornoDadosAlterados},
    {30, 30, toRetornoDadosAlterados},
    {20, 20, toRetornoTituloEmSer},
    {21, 22, toRetornoLiquidado},
    {25, 25, toRetornoProtestado},
    {26, 26, toRetornoEncaminhadoACartorio},
    {27, 27, toRetornoProtestoSustado},
    {28, 29, toRetornoProtestoOuSustacaoEstornado},
    {31, 32, toRetornoDebitoTarifas},
    {33, 33, toRetornoBaixaOuLiquidacaoEstornada},
    {99, 99, toRetornoRegistroRecusado},
};

// Each detail line carries the assignor and the account itself, in the columns where kDetalhe
// writes them, whereas the 240 return takes them once from the file header. Further on the two
// tables differ: column 111 starts the occurrence date here and SeuNumero there. Amounts are 13
// digits of cents, so 0000000012345 is 123.45.
constexpr Leitura kDetalheRetorno[] = {
    {2, 3, [](TkqTitulo& t, QStringView s) { t.Cedente.TipoInscricao = InscricaoDeDoisDigitos(s); }},
    {4, 17, [](TkqTitulo& t, QStringView s) { DefineTexto(t.Cedente.NumeroCPFCGC, s); }},
    {18, 21, [](TkqTitulo& t, QStringView s) { DefineTexto(t.Cedente.ContaBancaria().CodigoAgencia, s); }},
    {22, 32, [](TkqTitulo& t, QStringView s) { DefineTexto(t.Cedente.ContaBancaria().NumeroConta, s); }},
    {33, 33, [](TkqTitulo& t, QStringView s) { DefineTexto(t.Cedente.ContaBancaria().DigitoConta, s); }},
    {38, 62, [](TkqTitulo& t, QStringView s) { DefineTexto(t.SeuNumero, s); }},
    {63, 72, [](TkqTitulo& t, QStringView s) { DefineTexto(t.NossoNumero, s); }},
    {80, 82,
     [](TkqTitulo& t, QStringView s) {
         // The text is read as a number, so 021 becomes 21 and falls in the range 21 to 22,
         // toRetornoLiquidado. The ranges in kOcorrencias do not overlap, which is why they need
         // not be sorted; a new one has to keep to that. Text that is not a number throws in
         // InteiroCampo.
         t.TipoOcorrencia = OcorrenciaDaFaixa(kOcorrencias, InteiroCampo(s));
         // The same three characters are kept as text whatever the occurrence is. Without them 021
         // and 022 could not be told apart, as both become toRetornoLiquidado.
         DefineTexto(t.MotivoRejeicaoComando, s);
     }},
    {107, 108, [](TkqTitulo& t, QStringView s) { DefineTexto(t.Carteira, s); }},
    {111, 116, [](TkqTitulo& t, QStringView s) { t.DataOcorrencia = DataDdmmaa(s); }},
    {153, 165, [](TkqTitulo& t, QStringView s) { t.ValorDocumento = CentavosCampo(s); }},
    {176, 188, [](TkqTitulo& t, QStringView s) { t.ValorDespesaCobranca = CentavosCampo(s); }},
    {215, 227, [](TkqTitulo& t, QStringView s) { t.ValorIOF = CentavosCampo(s); }},
    {228, 240, [](TkqTitulo& t, QStringView s) { t.ValorAbatimento = CentavosCampo(s); }},
    {241, 253, [](TkqTitulo& t, QStringView s) { t.ValorDesconto = CentavosCampo(s); }},
    // What the payer paid, blank on an occurrence without a payment.
    {254, 266, [](TkqTitulo& t, QStringView s) { t.ValorCobrado = CentavosCampoAparado(s); }},
    {267, 279, [](TkqTitulo& t, QStringView s) { t.ValorMoraJuros = CentavosCampo(s); }},
    {280, 292, [](TkqTitulo& t, QStringView s) { t.ValorOutrosCreditos = CentavosCampoAparado(s); }},
    {294, 299, [](TkqTitulo& t, QStringView s) { t.DataCredito = DataDdmmaa(s); }},
    {325, 354, [](TkqTitulo& t, QStringView s) { DefineTexto(t.Sacado.Nome, s); }},
};

} // namespace

// The three tables hold the whole layout and GeraRemessaCnab400 does the work, so a change of
// columns is made in the tables and not here. The only result is true, which leaves exceptions as
// the one way to report a failure.
bool GerarRemessaCaixaCnab400(const BankRule& banco, TkqCobranca& cob, QStringList& Remessa)
{
    GeraRemessaCnab400(banco, cob, kHeader, kDetalhe, kTrailer, Remessa);
    return true;
}

// Accepts or refuses the file by its first line and leaves the details to LeRetornoCnab400. A
// wrong length sets laOutro before the throw, so that the caller can still see from cob that the
// layout did not match.
void LerRetornoCaixaCnab400(const BankRule& banco, TkqCobranca& cob, const LinhasRetorno& Retorno)
{
    IniciaRetorno(cob, Retorno);
    const QString& header = Retorno.first();
    if (header.size() != 400) {
        cob.LayoutArquivo = laOutro;
        throw KorvaError(
            QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes").arg(header.size()));
    }
    cob.LayoutArquivo = laCNAB400;
    // These 19 characters answer to what kHeader writes from column 1, 01REMESSA01 followed by
    // COBRANCA, so a remittance file fails here. The layout is already set to laCNAB400 by then
    // and stays so after the throw.
    if (!header.startsWith(u"02RETORNO01COBRANCA"))
        throw KorvaError(cob.NomeArquivo
                         + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
    // 390 and 394 are the columns where kHeader writes the file number, so moving that field means
    // changing both places.
    LeRetornoCnab400(banco, cob, Retorno, kDetalheRetorno, 390, 394);
}
