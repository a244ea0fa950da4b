// Bank 104, CNAB 240: file header, one batch of segments P and Q per title, trailers; and the
// return of segments T and U.
#include "collection/CampoRegistro.h"
#include "collection/CobrancaCaixa.h"
#include "collection/CodigosCobranca.h"
#include "collection/FontesRemessa.h"
#include "collection/RotinasCobranca.h"
#include "collection/TkqCobranca.h"

#include "boleto/BankRule.h"
#include "boleto/BankRuleCalls.h"
#include "platform/core/Errors.h"

namespace {

using L = LinhaRemessa;

// The account's check digit over agency and account.
QString dv(const L& l)
{
    // Agency and account are padded to 5 and 12 digits, the widths they have in the records, and
    // joined: agency 12 with account 345 is checked as 00012000000000345.
    const TkqContaBancaria& c = ContaCedente(l);
    return DigitoMod11Cobranca(FormataCampoFixo(c.CodigoAgencia, 5, false, u'0')
                                   + FormataCampoFixo(c.NumeroConta, 12, false, u'0'),
                               9, false);
}

QString inscricaoCedente(const L& l)
{
    // Indexed by the enum value, so the texts must keep the order of TTipoInscricao and a new
    // member needs an entry. The payer's table differs only in its third text, 9 instead of 3.
    static constexpr QStringView k[] = {u"1", u"2", u"3"};
    return k[l.titulo.Cedente.TipoInscricao].toString();
}

QString inscricaoSacado(const L& l)
{
    static constexpr QStringView k[] = {u"1", u"2", u"9"};
    return k[l.titulo.Sacado.TipoInscricao].toString();
}

// The lookup goes from occurrence to code, so two occurrences may share 31. In the other direction
// these two could not be told apart.
constexpr CodigoDe<TTipoOcorrencia> kMovimentos[] = {
    {toRemessaRegistrar, u"01"},
    {toRemessaBaixar, u"02"},
    {toRemessaConcederAbatimento, u"04"},
    {toRemessaCancelarAbatimento, u"05"},
    {toRemessaAlterarVencimento, u"06"},
    {toRemessaConcederDesconto, u"07"},
    {toRemessaCancelarDesconto, u"08"},
    {toRemessaProtestar, u"09"},
    {toRemessaCancelarInstrucaoProtesto, u"10"},
    {toRemessaDispensarJuros, u"31"},
    {toRemessaAlterarNomeEnderecoSacado, u"31"},
};

// A species missing here is no error: segment P writes 99 for it, so a forgotten entry goes out
// without notice.
constexpr CodigoDe<TEspecieDocumento> kEspecies[] = {
    {edCheque, u"01"},
    {edDuplicataMercantil, u"02"},
    {edDuplicataMercantialIndicacao, u"03"},
    {edDuplicataServico, u"04"},
    {edDuplicataServicoIndicacao, u"05"},
    {edDuplicataRural, u"06"},
    {edLetraCambio, u"07"},
    {edNotaCreditoComercial, u"08"},
    {edNotaCreditoExportacao, u"09"},
    {edNotaCreditoIndustrial, u"10"},
    {edNotaCreditoRural, u"11"},
    {edNotaPromissoria, u"12"},
    {edNotaPromissoriaRural, u"13"},
    {edTriplicataMercantil, u"14"},
    {edTriplicataServico, u"15"},
    {edNotaSeguro, u"16"},
    {edRecibo, u"17"},
    {edFatura, u"18"},
    {edNotaDebito, u"19"},
    {edApoliceSeguro, u"20"},
    {edMensalidadeEscolar, u"21"},
    {edParcelaConsorcio, u"22"},
};

QString movimento(const L& l)
{
    return CodigoMovimento(kMovimentos, l.titulo);
}

// Fills columns 61 to 62 of segment P. There is no default code: a value outside the four cases
// falls out of the switch and stops the remittance, with both title numbers in the message to find
// the title.
QString emissao(const L& l)
{
    switch (l.titulo.EmissaoBoleto) {
    case ebBancoEmite:
        return QStringLiteral("11");
    case ebClienteEmite:
        return QStringLiteral("22");
    case ebBancoReemite:
        return QStringLiteral("41");
    case ebBancoNaoReemite:
        return QStringLiteral("52");
    }
    throw KorvaError(QStringLiteral("Identificação inválida de emissão de boleto em remessa - Nosso número: %1 / Seu "
                                    "número: %2")
                         .arg(l.titulo.NossoNumero.text(), l.titulo.SeuNumero.text()));
}

QString ddmmaaaa(const QDateTime& d)
{
    return d.isValid() ? d.date().toString(u"ddMMyyyy") : QStringLiteral("00000000");
}

// Writes whole cents without a separator: 12.34 gives 000000000001234. An amount of more than 15
// digits is not cut, and MontaRegistro then refuses the field for its width.
QString valor15(const Currency& v)
{
    return QStringLiteral("%1").arg(v.cents(), 15, 10, QLatin1Char('0'));
}

// Whole days from the due date to a later date; 0 when the date is not later (or not given).
int diasAposVencimento(const TkqTitulo& t, const QDateTime& data)
{
    if (!data.isValid())
        return 0;
    // A title without due date counts from the zero date, as the day numbers do.
    const QDate vencimento = t.DataVencimento.isValid() ? t.DataVencimento.date() : QDate(1899, 12, 30);
    // Clamped at zero, so a date before the due date looks the same to the callers as no date.
    return int(std::max<qint64>(vencimento.daysTo(data.date()), 0));
}

// One code and two digits of days: due on 10 March with protest on 15 March gives 105. Without a
// protest date, or with one not after the due date, the result is 300.
QString protesto(const L& l)
{
    const int dias = diasAposVencimento(l.titulo, l.titulo.DataProtesto);
    return dias > 0 ? u'1' + FormataCampoFixo(QString::number(dias), 2, false, u'0') : QStringLiteral("300");
}

QString baixa(const L& l)
{
    const int dias = diasAposVencimento(l.titulo, l.titulo.DataBaixa);
    // Three digits of days here, against two for protest: 60 days after the due date gives 1060.
    return dias > 0 ? u'1' + FormataCampoFixo(QString::number(dias), 3, false, u'0') : QStringLiteral("2000");
}

QString marcaTeste(const L& l)
{
    return l.cobranca.TipoMovimento == tmRemessaTeste ? QStringLiteral("REMESSA-TESTE") : QString();
}

QString arquivoDdmmaaaa(const L& l)
{
    return ddmmaaaa(l.cobranca.DataArquivo);
}

// Columns are one-based and inclusive, and must follow each other without a gap up to 240, or
// MontaRegistro throws. A Fixo text of one character fills its whole field, a longer one needs
// exactly the field's width, and a Pronto function must return that width itself.
constexpr Campo kHeaderArquivo[] = {
    {1, 3, Formato::Fixo, u"104"},
    {4, 7, Formato::Fixo, u"0000"},
    {8, 8, Formato::Fixo, u"0"},
    {9, 17, Formato::Fixo, u" "},
    {18, 18, Formato::Pronto, {}, &inscricaoCedente},
    {19, 32, Formato::Numero, {}, [](const L& l) -> QString { return l.titulo.Cedente.NumeroCPFCGC; }},
    {33, 48, Formato::Numero, {}, [](const L& l) -> QString { return l.titulo.Cedente.CodigoCedente; }},
    {49, 52, Formato::Fixo, u" "},
    {53, 57, Formato::Numero, {}, [](const L& l) -> QString { return ContaCedente(l).CodigoAgencia; }},
    {58, 58, Formato::Numero, {}, [](const L& l) -> QString { return ContaCedente(l).DigitoAgencia; }},
    {59, 70, Formato::Numero, {}, [](const L& l) -> QString { return ContaCedente(l).NumeroConta; }},
    {71, 71, Formato::Numero, {}, [](const L& l) -> QString { return ContaCedente(l).DigitoConta; }},
    {72, 72, Formato::Pronto, {}, &dv},
    {73, 102, Formato::Alfa, {}, [](const L& l) -> QString { return l.titulo.Cedente.Nome; }},
    {103, 132, Formato::Alfa, {}, [](const L&) { return QStringLiteral("CAIXA ECONOMICA FEDERAL"); }},
    {133, 142, Formato::Fixo, u" "},
    {143, 143, Formato::Fixo, u"1"},
    {144, 151, Formato::Pronto, {}, &arquivoDdmmaaaa},
    {152, 157, Formato::Hhmmss, {}, nullptr, nullptr, [](const L& l) { return l.cobranca.DataArquivo; }},
    {158, 163, Formato::Numero, {}, [](const L& l) { return QString::number(l.cobranca.NumeroArquivo); }},
    {164, 166, Formato::Fixo, u"030"},
    {167, 171, Formato::Fixo, u"0"},
    {172, 191, Formato::Fixo, u" "},
    {192, 211, Formato::Alfa, {}, &marcaTeste},
    {212, 240, Formato::Fixo, u" "},
};

// The assignor's document takes 15 columns here and 14 in the file header, so the fields from
// CodigoCedente to the name sit one column further right. Entries cannot be copied between the two
// tables without moving their columns.
constexpr Campo kHeaderLote[] = {
    {1, 3, Formato::Fixo, u"104"},
    {4, 7, Formato::Fixo, u"0001"},
    {8, 8, Formato::Fixo, u"1"},
    {9, 9, Formato::Fixo, u"R"},
    {10, 11, Formato::Fixo, u"01"},
    {12, 13, Formato::Fixo, u"00"},
    {14, 16, Formato::Fixo, u"020"},
    {17, 17, Formato::Fixo, u" "},
    {18, 18, Formato::Pronto, {}, &inscricaoCedente},
    {19, 33, Formato::Numero, {}, [](const L& l) -> QString { return l.titulo.Cedente.NumeroCPFCGC; }},
    {34, 49, Formato::Numero, {}, [](const L& l) -> QString { return l.titulo.Cedente.CodigoCedente; }},
    {50, 53, Formato::Fixo, u" "},
    {54, 58, Formato::Numero, {}, [](const L& l) -> QString { return ContaCedente(l).CodigoAgencia; }},
    {59, 59, Formato::Numero, {}, [](const L& l) -> QString { return ContaCedente(l).DigitoAgencia; }},
    {60, 71, Formato::Numero, {}, [](const L& l) -> QString { return ContaCedente(l).NumeroConta; }},
    {72, 72, Formato::Numero, {}, [](const L& l) -> QString { return ContaCedente(l).DigitoConta; }},
    {73, 73, Formato::Pronto, {}, &dv},
    {74, 103, Formato::Alfa, {}, [](const L& l) -> QString { return l.titulo.Cedente.Nome; }},
    {104, 183, Formato::Fixo, u" "},
    {184, 191, Formato::Numero, {}, [](const L& l) { return QString::number(l.cobranca.NumeroArquivo); }},
    {192, 199, Formato::Pronto, {}, &arquivoDdmmaaaa},
    {200, 240, Formato::Fixo, u" "},
};

// Segment P carries the title itself. indice is zero-based and each title takes two lines, so P
// gets the odd numbers: 1 for the first title, 3 for the second, 5 for the third.
constexpr Campo kSegmentoP[] = {
    {1, 3, Formato::Fixo, u"104"},
    {4, 7, Formato::Fixo, u"0001"},
    {8, 8, Formato::Fixo, u"3"},
    {9, 13, Formato::Numero, {}, [](const L& l) { return QString::number(2 * l.indice + 1); }},
    {14, 14, Formato::Fixo, u"P"},
    {15, 15, Formato::Fixo, u" "},
    {16, 17, Formato::Pronto, {}, &movimento},
    {18, 22, Formato::Numero, {}, [](const L& l) -> QString { return ContaCedente(l).CodigoAgencia; }},
    {23, 23, Formato::Numero, {}, [](const L& l) -> QString { return ContaCedente(l).DigitoAgencia; }},
    {24, 35, Formato::Numero, {}, [](const L& l) -> QString { return ContaCedente(l).NumeroConta; }},
    {36, 36, Formato::Numero, {}, [](const L& l) -> QString { return ContaCedente(l).DigitoConta; }},
    {37, 37, Formato::Pronto, {}, &dv},
    {38, 46, Formato::Fixo, u" "},
    {47, 57, Formato::Numero, {}, [](const L& l) -> QString {
         // The 11 is the width of columns 47 to 57, so both change together. The call precedes the
         // zero padding, which would hide a short number.
         l.titulo.ConfereLarguraNossoNumero(11);
         return l.titulo.NossoNumero;
     }},
    {58, 60, Formato::Fixo, u"111"},
    {61, 62, Formato::Pronto, {}, &emissao},
    {63, 73, Formato::Numero, {}, [](const L& l) -> QString { return l.titulo.SeuNumero; }},
    {74, 77, Formato::Fixo, u" "},
    {78, 85, Formato::Pronto, {}, [](const L& l) { return ddmmaaaa(l.titulo.DataVencimento); }},
    {86, 100, Formato::Valor, {}, nullptr, [](const L& l) { return l.titulo.ValorDocumento; }},
    {101, 105, Formato::Fixo, u"0"},
    {106, 106, Formato::Fixo, u" "},
    {107, 108, Formato::Pronto, {},
     [](const L& l) {
         return CodigoDoValor<TEspecieDocumento>(kEspecies, l.titulo.EspecieDocumento).value_or(QStringLiteral("99"));
     }},
    {109, 109, Formato::Pronto, {},
     [](const L& l) { return l.titulo.AceiteDocumento == adSim ? QStringLiteral("A") : QStringLiteral("N"); }},
    {110, 117, Formato::Pronto, {}, [](const L& l) { return ddmmaaaa(l.titulo.DataDocumento); }},
    // Interest: "1" with a daily amount (from its date when given), "4" without.
    {118, 141, Formato::Pronto, {},
     [](const L& l) {
         // Code, date and amount are written as one field of 1 + 8 + 15 = 24 characters. Interest
         // of 0.50 a day from 5 March 2024 gives 1, 05032024 and 000000000000050; without a date
         // its eight digits are zeros. The other branch needs 23 zeros to reach the same width.
         const TkqTitulo& t = l.titulo;
         if (t.ValorMoraJuros > Currency())
             return u'1' + ddmmaaaa(t.DataMoraJuros) + valor15(t.ValorMoraJuros);
         return u'4' + QString(23, u'0');
     }},
    {142, 165, Formato::Pronto, {},
     [](const L& l) {
         // Built like the interest field, except that the code without a discount is 0, which
         // makes the field 24 zeros.
         const TkqTitulo& t = l.titulo;
         if (t.ValorDesconto > Currency())
             return u'1' + ddmmaaaa(t.DataDesconto) + valor15(t.ValorDesconto);
         return u'0' + QString(23, u'0');
     }},
    {166, 180, Formato::Valor, {}, nullptr, [](const L& l) { return l.titulo.ValorIOF; }},
    {181, 195, Formato::Valor, {}, nullptr, [](const L& l) { return l.titulo.ValorAbatimento; }},
    {196, 220, Formato::Alfa, {}, [](const L& l) -> QString { return l.titulo.SeuNumero; }},
    {221, 223, Formato::Pronto, {}, &protesto},
    {224, 227, Formato::Pronto, {}, &baixa},
    {228, 229, Formato::Fixo, u"09"},
    {230, 240, Formato::Fixo, u" "},
};

// Segment Q carries the payer and takes the even numbers, so it has to be written right after the
// P of the same indice.
constexpr Campo kSegmentoQ[] = {
    {1, 3, Formato::Fixo, u"104"},
    {4, 7, Formato::Fixo, u"0001"},
    {8, 8, Formato::Fixo, u"3"},
    {9, 13, Formato::Numero, {}, [](const L& l) { return QString::number(2 * l.indice + 2); }},
    {14, 14, Formato::Fixo, u"Q"},
    {15, 15, Formato::Fixo, u" "},
    {16, 17, Formato::Pronto, {}, &movimento},
    {18, 18, Formato::Pronto, {}, &inscricaoSacado},
    {19, 33, Formato::Numero, {}, [](const L& l) -> QString { return l.titulo.Sacado.NumeroCPFCGC; }},
    {34, 73, Formato::Alfa, {}, [](const L& l) -> QString { return l.titulo.Sacado.Nome; }},
    {74, 113, Formato::Alfa, {}, &EnderecoSacado},
    {114, 128, Formato::Alfa, {}, [](const L& l) -> QString { return l.titulo.Sacado.Endereco().Bairro; }},
    {129, 136, Formato::Pronto, {}, &CepSacado},
    {137, 151, Formato::Alfa, {}, [](const L& l) -> QString { return l.titulo.Sacado.Endereco().Cidade; }},
    {152, 153, Formato::Pronto, {}, &EstadoSacado},
    {154, 154, Formato::Fixo, u"0"},
    {155, 169, Formato::Fixo, u"0"},
    {170, 240, Formato::Fixo, u" "},
};

// linhas is the list size before this record is added. The file header is counted though it lies
// outside the batch, which makes up for this trailer not being counted yet: three titles give 1 +
// 1 + 6 = 8, the true number of lines in the batch.
constexpr Campo kTrailerLote[] = {
    {1, 3, Formato::Fixo, u"104"},
    {4, 7, Formato::Fixo, u"0001"},
    {8, 8, Formato::Fixo, u"5"},
    {9, 17, Formato::Fixo, u" "},
    {18, 23, Formato::Numero, {}, [](const L& l) { return QString::number(l.linhas); }},
    {24, 46, Formato::Fixo, u"0"},
    {47, 69, Formato::Fixo, u" "},
    {70, 92, Formato::Fixo, u"0"},
    {93, 240, Formato::Fixo, u" "},
};

// This count covers the whole file, so 1 is added for the trailer itself: with three titles the
// list holds 9 lines and 10 is written. The batch count is a literal because only one batch is
// generated.
constexpr Campo kTrailerArquivo[] = {
    {1, 3, Formato::Fixo, u"104"},
    {4, 7, Formato::Fixo, u"9999"},
    {8, 8, Formato::Fixo, u"9"},
    {9, 17, Formato::Fixo, u" "},
    {18, 23, Formato::Fixo, u"000001"},
    {24, 29, Formato::Numero, {}, [](const L& l) { return QString::number(l.linhas + 1); }},
    {30, 240, Formato::Fixo, u" "},
};

// --- return --------------------------------------------------------------------------------------

constexpr CodigoDe<TTipoOcorrencia> kOcorrencias[] = {
    {toRetornoRegistroConfirmado, u"02"},
    {toRetornoRegistroRecusado, u"03"},
    {toRetornoRegistroRecusado, u"30"},
    {toRetornoLiquidado, u"06"},
    {toRetornoLiquidado, u"17"},
    {toRetornoBaixado, u"09"},
    {toRetornoRecebimentoInstrucaoConcederAbatimento, u"12"},
    {toRetornoRecebimentoInstrucaoCancelarAbatimento, u"13"},
    {toRetornoRecebimentoInstrucaoAlterarVencimento, u"14"},
    {toRetornoRecebimentoInstrucaoProtestar, u"19"},
    {toRetornoRecebimentoInstrucaoSustarProtesto, u"20"},
    {toRetornoEncaminhadoACartorio, u"23"},
    {toRetornoRetiradoDeCartorio, u"24"},
    {toRetornoProtestado, u"25"},
    {toRetornoComandoRecusado, u"26"},
    {toRetornoRecebimentoInstrucaoAlterarDados, u"27"},
    {toRetornoDebitoTarifas, u"28"},
    {toRetornoRecebimentoInstrucaoConcederDesconto, u"36"},
    {toRetornoRecebimentoInstrucaoCancelarDesconto, u"37"},
    {toRetornoProtestoOuSustacaoEstornado, u"43"},
    {toRetornoBaixaOuLiquidacaoEstornada, u"44"},
    {toRetornoDadosAlterados, u"45"},
};

// A blank or unknown digit is not refused but becomes tiOutro, as do the 3 and the 9 that the
// remittance writes.
TTipoInscricao inscricaoDeUmDigito(QStringView s)
{
    return s == u"1" ? tiPessoaFisica : s == u"2" ? tiPessoaJuridica : tiOutro;
}

// The columns are those of kHeaderArquivo, so the two tables have to change together. Column 72,
// the digit over agency and account, is not read back.
constexpr Leitura kHeaderRetorno[] = {
    {1, 3, [](TkqTitulo& t, QStringView s) { t.Cedente.ContaBancaria().Banco.SetCodigo(s.toString()); }},
    {18, 18, [](TkqTitulo& t, QStringView s) { t.Cedente.TipoInscricao = inscricaoDeUmDigito(s); }},
    {19, 32, [](TkqTitulo& t, QStringView s) { DefineTexto(t.Cedente.NumeroCPFCGC, s); }},
    {33, 48, [](TkqTitulo& t, QStringView s) { DefineTexto(t.Cedente.CodigoCedente, s); }},
    {53, 57, [](TkqTitulo& t, QStringView s) { DefineTexto(t.Cedente.ContaBancaria().CodigoAgencia, s); }},
    {58, 58, [](TkqTitulo& t, QStringView s) { DefineTexto(t.Cedente.ContaBancaria().DigitoAgencia, s); }},
    {59, 70, [](TkqTitulo& t, QStringView s) { DefineTexto(t.Cedente.ContaBancaria().NumeroConta, s); }},
    {71, 71, [](TkqTitulo& t, QStringView s) { DefineTexto(t.Cedente.ContaBancaria().DigitoConta, s); }},
    {73, 102, [](TkqTitulo& t, QStringView s) { DefineTexto(t.Cedente.Nome, s.trimmed()); }},
};

constexpr Leitura kSegmentoT[] = {
    {16, 17,
     [](TkqTitulo& t, QStringView s) {
         // Several codes may give one occurrence, as 06 and 17 both give toRetornoLiquidado, so
         // the code cannot be recovered from the title. A code not in the table becomes
         // toRetornoOutrasOcorrencias instead of an error.
         t.TipoOcorrencia = ValorDoCodigo<TTipoOcorrencia>(kOcorrencias, s, toRetornoOutrasOcorrencias);
     }},
    {47, 56, [](TkqTitulo& t, QStringView s) { DefineTexto(t.NossoNumero, s); }},
    {59, 69, [](TkqTitulo& t, QStringView s) { DefineTexto(t.SeuNumero, s); }},
    {74, 81, [](TkqTitulo& t, QStringView s) { t.DataVencimento = DataDdmmaaaa(s); }},
    {82, 96, [](TkqTitulo& t, QStringView s) { t.ValorDocumento = CentavosCampo(s); }},
    {133, 133, [](TkqTitulo& t, QStringView s) { t.Sacado.TipoInscricao = inscricaoDeUmDigito(s); }},
    {134, 148, [](TkqTitulo& t, QStringView s) { DefineTexto(t.Sacado.NumeroCPFCGC, s); }},
    {149, 188, [](TkqTitulo& t, QStringView s) { DefineTexto(t.Sacado.Nome, s.trimmed()); }},
    {199, 213, [](TkqTitulo& t, QStringView s) { t.ValorDespesaCobranca = CentavosCampo(s); }},
    {214, 223, [](TkqTitulo& t, QStringView s) { DefineTexto(t.MotivoRejeicaoComando, s); }},
};

// CentavosCampo refuses a blank field, so the first four amounts must be digits throughout, while
// CentavosCampoAparado reads a blank as zero. Using the strict one on a field that can come blank
// would stop the reading at that line.
constexpr Leitura kSegmentoU[] = {
    {18, 32, [](TkqTitulo& t, QStringView s) { t.ValorMoraJuros = CentavosCampo(s); }},
    {33, 47, [](TkqTitulo& t, QStringView s) { t.ValorDesconto = CentavosCampo(s); }},
    {48, 62, [](TkqTitulo& t, QStringView s) { t.ValorAbatimento = CentavosCampo(s); }},
    {63, 77, [](TkqTitulo& t, QStringView s) { t.ValorIOF = CentavosCampo(s); }},
    // What the payer paid, blank on an occurrence without a payment.
    {78, 92, [](TkqTitulo& t, QStringView s) { t.ValorCobrado = CentavosCampoAparado(s); }},
    {108, 122, [](TkqTitulo& t, QStringView s) { t.ValorOutrasDespesas = CentavosCampoAparado(s); }},
    {123, 137, [](TkqTitulo& t, QStringView s) { t.ValorOutrosCreditos = CentavosCampoAparado(s); }},
    {138, 145, [](TkqTitulo& t, QStringView s) { t.DataOcorrencia = DataDdmmaaaa(s); }},
    {146, 153, [](TkqTitulo& t, QStringView s) { t.DataCredito = DataDdmmaaaa(s); }},
};

bool segmento(const QString& linha, QChar s)
{
    // Column 14 is index 13. The size test keeps at() inside the line, and a line too short for it
    // counts as no segment, so the reader passes over it.
    return linha.size() > 13 && linha.at(13) == s;
}

} // namespace

// The order of the records matters, because each one receives the list size at that moment and
// both trailers derive their counts from it. Starting from an empty list, N titles end in 2N + 4
// lines. The only result is true: problems leave as exceptions, with the lines added so far still
// in Remessa.
bool GerarRemessaCaixaCnab240(const BankRule& banco, TkqCobranca& cob, QStringList& Remessa)
{
    IniciaRemessa(cob, Remessa);
    const auto confereBanco = [&](const TkqTitulo& t) {
        if (CodigoClasseBanco(t.Cedente.ContaBancaria().Banco.Codigo()) != banco.codigo)
            throw KorvaError(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                                 .arg(t.NossoNumero.text(), banco.codigo, NomeBancoCobranca(banco)));
    };
    // Headers and trailers take the assignor from the first title, so the list must not be empty
    // here. Segment P reads the account from its own title.
    const TkqTitulo& primeiro = cob.Titulos[0];
    confereBanco(primeiro);
    Remessa << MontaRegistro(kHeaderArquivo, 240, L{cob, primeiro});
    Remessa << MontaRegistro(kHeaderLote, 240, L{cob, primeiro, 0, int(Remessa.size())});
    for (int i = 0; i < cob.Titulos.Count(); ++i) {
        const TkqTitulo& t = cob.Titulos[i];
        confereBanco(t);
        Remessa << MontaRegistro(kSegmentoP, 240, L{cob, t, i, int(Remessa.size())});
        Remessa << MontaRegistro(kSegmentoQ, 240, L{cob, t, i, int(Remessa.size())});
    }
    Remessa << MontaRegistro(kTrailerLote, 240, L{cob, primeiro, 0, int(Remessa.size())});
    Remessa << MontaRegistro(kTrailerArquivo, 240, L{cob, primeiro, 0, int(Remessa.size())});
    return true;
}

// Checks length, record type, bank and header mark, then the kind of batch, before reading any
// title. Length comes first because the other checks address fixed columns. An exception at a bad
// line ends the reading, and the titles added before it stay in cob.
void LerRetornoCaixaCnab240(const BankRule& banco, TkqCobranca& cob, const LinhasRetorno& Retorno)
{
    IniciaRetorno(cob, Retorno);
    const QString& header = Retorno.first();
    if (header.size() != 240) {
        cob.LayoutArquivo = laOutro;
        throw KorvaError(
            QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = %1 bytes").arg(header.size()));
    }
    // Set before the remaining checks, so a file refused by one of them still leaves laCNAB240,
    // while a wrong length leaves laOutro.
    cob.LayoutArquivo = laCNAB240;
    // Index 142 is column 143, where kHeaderArquivo writes 1. A remittance file opened as a return
    // is therefore stopped here.
    if (header.at(142) != u'2')
        throw KorvaError(cob.NomeArquivo
                         + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (Posicoes(header, 1, 3) != banco.codigo)
        RetornoDeOutroBanco(banco);
    if (header.at(7) != u'0')
        throw KorvaError(QStringLiteral(
            "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"));
    const QString lote = Retorno.value(1);
    if (Posicoes(lote, 9, 11) != u"T01")
        throw KorvaError(QStringLiteral("Este não é um lote de retorno de cobrança"));

    // The file header fills the assignor once. The tables for T and U do not touch those fields,
    // so each title added carries them.
    TkqTitulo titulo;
    LeRegistro(kHeaderRetorno, header, titulo);
    LeLinhaRetorno(2, lote, 240, [&](QStringView l) {
        cob.DataArquivo = DataDdmmaaaa(Posicoes(l, 192, 199));
        cob.NumeroArquivo = InteiroCampo(Posicoes(l, 184, 191));
    });
    // Every line before the two trailers is a T segment, possibly followed by its U segment; any
    // other line (another segment, a second batch) is passed over.
    const int fim = int(Retorno.size()) - 2;
    // Index 2 is the first line after the two headers, and i + 1 is its line number in messages.
    // With 9 lines fim is 7 and indexes 2 to 6 are visited; with 4 lines the loop does not run.
    int i = 2;
    while (i < fim) {
        QString linha = Retorno[i];
        if (!segmento(linha, u'T') && !segmento(linha, u'U')) {
            ++i;
            continue;
        }
        if (segmento(linha, u'T')) {
            LeLinhaRetorno(i + 1, linha, 240, [&](QStringView l) { LeRegistro(kSegmentoT, l, titulo); });
            ++i;
            if (i < fim)
                linha = Retorno[i];
        }
        // If the T was the last line before the trailers, linha still holds it and this test
        // fails, so the title is added from T alone. The same goes for a T followed by another: T,
        // U, T, T, U gives three titles.
        if (i < fim && segmento(linha, u'U')) {
            LeLinhaRetorno(i + 1, linha, 240, [&](QStringView l) { LeRegistro(kSegmentoU, l, titulo); });
            ++i;
        }
        cob.Titulos.Add(titulo);
    }
}
