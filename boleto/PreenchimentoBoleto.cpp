/*
 * Fills the components of one printed layout from one title. executa() drives the work: it stores
 * the bank codes, prepares the texts and instruction lines that the sections share, reads the bar
 * code once, and only then writes the sections from those members. Section code finds a component
 * by joining a base name with the section, so one method serves several sections. Differences
 * between layouts hang on v, differences between banks on banco() and correspondente(), which work
 * only after executa() has stored the codes.
 */
#include "boleto/PreenchimentoBoleto.h"

#include "boleto/BankRuleCalls.h"
#include "boleto/BoletoCodigoBarras.h"
#include "boleto/TBoleto.h"
#include "boleto/TkqTitulo.h"
#include "boleto/kqCobranca.h"
#include "framework/text/ConversionError.h"
#include "framework/text/TextFilters.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/FormatSettings.h"
#include "platform/report/ReportImage.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/ReportMemo.h"

#include <QLocale>

namespace {

const QString kMascaraCPF = QStringLiteral("!000\\.000\\.000\\-00;0; ");
const QString kMascaraCNPJ = QStringLiteral("!00\\.000\\.000\\/0000\\-00;0; ");
const QString kMascaraCEP = QStringLiteral("00000-000;0; ");

constexpr SecaoBoleto kInferiores[] = {SecaoBoleto::Recibo, SecaoBoleto::Ficha, SecaoBoleto::Compensacao};

/// The digits of a CNPJ for its 14-place mask: the zeros a 15-digit register number carries in
/// front are dropped, so that the mask does not print a fifteenth digit.
QString digitosCNPJ(const QString& numero)
{
    // A 15-digit number starting with 0 loses that one zero. One starting with another digit keeps
    // all fifteen, and a 14-digit number keeps its own leading zeros.
    QString d = SomenteDigitos(numero);
    while (d.size() > 14 && d.startsWith(u'0'))
        d.remove(0, 1);
    return d;
}

bool dataZero(const QDateTime& d)
{
    // Both an invalid date and midnight of 30/12/1899 count as "no date"; callers then drop the
    // date from a line or use another one.
    return !d.isValid() || d == QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QString reais(const Currency& v)
{
    return QStringLiteral("R$ ") + FormataValorBoleto(v);
}

/// The amount when above zero, else nothing.
QString positivo(const Currency& v)
{
    return v > Currency() ? FormataValorBoleto(v) : QString();
}

/// The banks whose logo covers the name box on every section, the delivery receipt included.
bool logoSobreNome(QStringView b)
{
    // Consulted for the Padrao variant only, where these banks get an empty name text.
    for (QStringView c : {u"748", u"341", u"653", u"246", u"756", u"212", u"643", u"329", u"604", u"457", u"094"})
        if (b == c)
            return true;
    return false;
}

QString nomeLogo(QStringView banco, SecaoBoleto s)
{
    // The section's numeric value indexes nomes, so the order of the names in the table must
    // follow the values of SecaoBoleto. A bank that is not in the table gives an empty name.
    for (const TBoleto::LogoBanco& l : TBoleto::logosBancos())
        if (banco == QStringView(l.banco))
            return QString::fromUtf16(l.nomes[size_t(s)]);
    return {};
}

} // namespace

// Works on whole cents, so rounding comes before formatting: 1234567.895 becomes 123456790 cents
// and prints as "1.234.567,90". The sign is taken from the rounded cents, so -0.004 prints as
// "0,00" without a minus.
QString FormataValorBoleto(const Currency& valor)
{
    const qint64 c = valor.cents();
    const qint64 a = c < 0 ? -c : c;
    QString inteiro = QString::number(a / 100);
    // Dots go in from the right, so the positions still to come on the left do not shift:
    // "1234567" gets one at 4, then one at 1. Three digits or fewer get none.
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    return (c < 0 ? QStringLiteral("-") : QString()) + inteiro + QLatin1Char(',')
           + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString FormataDataBoleto(const QDateTime& data)
{
    // An invalid date prints as the zero date instead of an empty text; callers that want nothing
    // printed must test with dataZero first.
    const QDate d = data.isValid() ? data.date() : QDate(1899, 12, 30);
    return d.toString(FormatSettings::qtShortDateFormat());
}

// The title and the layout are held by reference and must outlive this object. The variant is
// copied once, so a later change to the layout's Variante has no effect here.
PreenchimentoBoleto::PreenchimentoBoleto(const TkqTitulo& titulo, BoletoLayout& layout)
    : t(titulo), l(layout), v(layout.Variante)
{
}

// Depends on m_banco, so it is false until executa() has stored the bank code.
bool PreenchimentoBoleto::cnr399() const
{
    return banco(u"399") && t.CobrancaRegistrada == 0;
}

// Meant for one run per object: m_instrucoes is only appended to, so a second run would print the
// instruction lines twice.
void PreenchimentoBoleto::executa()
{
    const auto& conta = t.Cedente.ContaBancaria();
    // Both codes must be stored before anything else runs, because every bank rule below compares
    // against them.
    m_banco = conta.Banco.Codigo();
    m_correspondente = conta.BancoCorrespondente;
    // Taken once so that all sections print the same processing date, even when the fill runs
    // across midnight.
    m_hoje = FormataDataBoleto(localClock().now());

    // Neither of these two calls writes to the layout, so a bad our-number raises before any
    // component is changed.
    textosImpressos();
    montaInstrucoes();

    m_nomeBanco = conta.Banco.Nome();
    // The unregistered variant separates the bank's name with a dash; the other variants use two
    // blanks and start the title with a blank.
    l.Relatorio.Title = v == VarianteBoleto::SemRegistro
                            ? QStringLiteral("Cobrança - ") + t.NumeroDocumento + QStringLiteral(" - ") + m_nomeBanco
                                  + QStringLiteral(" - Sacado: ") + t.Sacado.Nome
                            : QStringLiteral(" Cobrança - ") + t.NumeroDocumento + QStringLiteral("  ") + m_nomeBanco
                                  + QStringLiteral(" - Sacado: ") + t.Sacado.Nome;

    // Read once: every read rewrites ChaveASBACE, which bank 021 prints.
    m_codigo = t.CodigoBarra();
    // Taken from the stored code, not from the title, so that the typed line and the bars of the
    // compensation section come from the same reading.
    m_linhaDigitavel = m_codigo.LinhaDigitavel();

    // The switch is written in both cases, so a layout filled earlier with the receipt on is
    // turned off again. The receipt's labels are written only when it prints.
    const bool comEntrega = t.ImprimeComprovanteEntrega != aNao;
    l.QRBandComprovanteEntrega->Enabled = comEntrega;
    if (comEntrega)
        entrega();
    secaoInferior(SecaoBoleto::Recibo);
    // The registration slip prints for every setting except tNao, and its labels are written only
    // then. Receipt and compensation sections have no such switch.
    l.QRFichaRegistro->Enabled = t.ImprimeFichaRegistro != tNao;
    if (l.QRFichaRegistro->Enabled)
        secaoInferior(SecaoBoleto::Ficha);
    secaoInferior(SecaoBoleto::Compensacao);
}

void PreenchimentoBoleto::textosImpressos()
{
    const auto& conta = t.Cedente.ContaBancaria();
    // Bank 399 prints the assignor's code without the agency: for all titles in the Padrao
    // variant, but only for unregistered ones in SemRegistro. Every other case prints agency,
    // slash, code.
    const bool soCodigo = (v == VarianteBoleto::Padrao && banco(u"399")) || (v == VarianteBoleto::SemRegistro && cnr399());
    m_textos.AAgenciaCodigoCedente = soCodigo ? t.Cedente.CodigoCedente.text() : conta.CodigoAgencia + u'/' + t.Cedente.CodigoCedente;

    bool numero = false;
    // The number is parsed only to reject text and zero, so the limited precision of a double does
    // no harm to long numbers; what prints is the original text.
    const double nn = QLocale::c().toDouble(t.NossoNumero.text().trimmed(), &numero);
    // Text such as "12A" raises the conversion error here, while an empty number or "000" falls
    // through to the message below.
    if (!t.NossoNumero.isEmpty() && !numero)
        throw ConversionError(t.NossoNumero);
    if (t.NossoNumero.isEmpty() || nn == 0)
        throw KorvaError(QStringLiteral("Nosso Número em branco ou Inválido (") + t.NossoNumero + QStringLiteral(")!"));

    // The check digit needs the account's setting to be 1, and even then unregistered bank 399
    // titles in the SemRegistro variant print the bare number.
    const bool comDigito = conta.ImprimirDigitoBoleto == 1 && !(v == VarianteBoleto::SemRegistro && cnr399());
    m_textos.ANossoNumero = comDigito ? t.NossoNumero + u'-' + t.DigitoNossoNumero() : t.NossoNumero.text();
    m_textos.ACarteira = t.Carteira;
    // Defaults are set before the bank's rule receives m_textos. Moved below that call, these
    // lines would erase whatever the rule had put there.
    m_textos.AEspecieDocumento.clear();
    m_textos.AUsoBanco.clear();
    m_cip = conta.CIP;
    FormatarBoletoDoBanco(t, m_textos);
}

// Builds the one list that every lower section prints. Order is part of the result: generated
// lines come before the title's own instructions, except for bank 329 in the Padrao variant, where
// the title's own come first. The flag primeiroInstrucoes is tested at both places, so the
// instructions are added exactly once.
void PreenchimentoBoleto::montaInstrucoes()
{
    const bool primeiroInstrucoes = v == VarianteBoleto::Padrao && banco(u"329");
    if (primeiroInstrucoes)
        m_instrucoes << t.Instrucoes;
    // The generated lines need this setting to be 1; each also needs its own date or amount. The
    // title's own instructions do not depend on it.
    if (t.GeraObsevacaoPadraoVariaveis == 1) {
        if (!dataZero(t.DataProtesto))
            m_instrucoes << QStringLiteral("Protestar em ") + FormataDataBoleto(t.DataProtesto);
        // A rebate without a date of its own is offered until the due date, so this line always
        // names a date. The discount and interest lines below leave the date out instead.
        if (t.ValorAbatimento != Currency())
            m_instrucoes << QStringLiteral("Conceder abatimento de ") + reais(t.ValorAbatimento)
                                + QStringLiteral(" para pagamento até ")
                                + FormataDataBoleto(dataZero(t.DataAbatimento) ? t.DataVencimento : t.DataAbatimento);
        if (t.ValorDesconto != Currency()) {
            QString linha = QStringLiteral("Conceder desconto de ") + reais(t.ValorDesconto);
            if (!dataZero(t.DataDesconto))
                linha += QStringLiteral(" para pagamento até ") + FormataDataBoleto(t.DataDesconto);
            m_instrucoes << linha;
        }
        // The amount is printed as given, per day of delay; no rate is worked out here.
        if (t.ValorMoraJuros != Currency()) {
            QString linha = QStringLiteral("Cobrar juros de ") + reais(t.ValorMoraJuros) + QStringLiteral(" por dia de atraso");
            if (!dataZero(t.DataMoraJuros))
                linha += QStringLiteral(" para pagamento a partir de ") + FormataDataBoleto(t.DataMoraJuros);
            m_instrucoes << linha;
        }
    }
    if (!primeiroInstrucoes)
        m_instrucoes << t.Instrucoes;
    // What follows is only for correspondent 320 and comes last in the list. Bank 021's variant
    // never prints it.
    if (v == VarianteBoleto::B021 || !correspondente(u"320"))
        return;
    const TkqCedente& c = t.Cedente;
    // The notice of fiduciary assignment is left out of the unregistered variant, which still gets
    // the assignor's name, CNPJ and address lines.
    if (v != VarianteBoleto::SemRegistro)
        m_instrucoes << QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a ") + c.RazaoSocial;
    m_instrucoes << c.RazaoSocial + QStringLiteral(" CNPJ: ") + c.NumeroCPFCGC;
    const TkqEndereco& e = c.Endereco();
    m_instrucoes << e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral(" - ") + e.CEP.text() + u' ' + e.Bairro
                        + u' ' + e.Cidade + u' ' + e.Estado.text();
}

// --- per section --------------------------------------------------------------------------------

void PreenchimentoBoleto::texto(QStringView base, SecaoBoleto s, const QString& valor)
{
    l.label(BoletoLayout::nome(base, s))->Caption = valor;
}

// Goes through item() because the component need not be a label. A missing one raises an error
// with its full name, which points to a mismatch between the base name and the layout.
void PreenchimentoBoleto::mostra(QStringView base, SecaoBoleto s, bool visivel)
{
    const QString n = BoletoLayout::nome(base, s);
    ReportItem* i = l.item(n);
    if (!i)
        throw KorvaError(QStringLiteral("O boleto não tem o componente %1").arg(n));
    i->Enabled = visivel;
}

void PreenchimentoBoleto::tamanhoFonte(QStringView base, SecaoBoleto s, double pt)
{
    l.label(BoletoLayout::nome(base, s))->Font.setPointSizeF(pt);
}

// Fills the bank header in three steps: reset logos and name, apply the variant's logo and font
// rule, then write the bank code and the place of payment. It serves the delivery receipt as well
// as the lower sections, hence the tests on entregaSecao.
void PreenchimentoBoleto::cabecalho(SecaoBoleto s)
{
    const bool entregaSecao = s == SecaoBoleto::Entrega;
    std::vector<ReportImage*> logos = l.logos(s);
    // Bank 021's variant shows all its logos and leaves the name text alone. The others start with
    // every logo off and the name written, so the switch below only has to turn on what applies.
    if (v == VarianteBoleto::B021) {
        for (ReportImage* i : logos)
            i->Enabled = true;
    } else {
        texto(u"txtNomeBanco", s, m_nomeBanco);
        for (ReportImage* i : logos)
            i->Enabled = false;
    }
    auto mostraLogo = [&](const QString& nome) { l.imagem(nome)->Enabled = true; };

    switch (v) {
    case VarianteBoleto::B021:
        break;
    case VarianteBoleto::B104:
        // With bank 104 the logo replaces the name, which is emptied again; front() requires that
        // the section has at least one logo. Another bank in this layout keeps its name at 10
        // points.
        if (banco(u"104")) {
            logos.front()->Enabled = true;
            texto(u"txtNomeBanco", s, QString());
        } else {
            tamanhoFonte(u"txtNomeBanco", s, 10);
        }
        break;
    case VarianteBoleto::SemRegistro:
        // Here a logo does not replace the name: banks 399 and 356 show both. For bank 399 the
        // compensation section uses a fixed image name instead of the one built from the section.
        if (banco(u"399"))
            mostraLogo(s == SecaoBoleto::Compensacao ? QStringLiteral("imgNomeBanco03") : BoletoLayout::nome(u"imgNomeBanco", s));
        else if (banco(u"356"))
            mostraLogo(BoletoLayout::nome(u"imgNomeBancoReal", s));
        // The size depends on the bank: 15 points for 033, 8 for 004 and 10 for the rest.
        tamanhoFonte(u"txtNomeBanco", s, banco(u"033") ? 15 : banco(u"004") ? 8 : 10);
        break;
    case VarianteBoleto::Padrao: {
        const QString logo = nomeLogo(m_banco, s);
        // The order of these tests matters. Banks 399 and 356 show their logo and keep the name;
        // bank 033 prints its name at 15 points on the delivery receipt but is treated as a logo
        // bank on the other sections, so its delivery test must come first.
        if (banco(u"399") || banco(u"356")) {
            mostraLogo(logo);
        } else if (banco(u"033") && entregaSecao) {
            tamanhoFonte(u"txtNomeBanco", s, 15);
        } else if (banco(u"033") || logoSobreNome(m_banco) || banco(u"707") || banco(u"224")) {
            // The table may hold no logo name for this section, and then no image is looked up.
            if (!logo.isEmpty())
                mostraLogo(logo);
            texto(u"txtNomeBanco", s, QString());
        } else {
            tamanhoFonte(u"txtNomeBanco", s, banco(u"004") ? 8 : 10);
        }
        break;
    }
    }
    texto(u"txtCodigoBanco", s, codigoBanco());

    // Place of payment.
    if (v == VarianteBoleto::B104)
        texto(u"lblLocalPagamento", s, QStringLiteral("Local de Pagamento"));
    else if (v != VarianteBoleto::B021)
        texto(u"lblLocalPagamento", s, captionLocalPagamento());
    // Bank 409 prints the place of payment in the case it was entered, in these two variants only;
    // everything else is raised to capitals.
    const bool semMaiusculas = banco(u"409") && (v == VarianteBoleto::Padrao || v == VarianteBoleto::SemRegistro);
    texto(u"txtLocalPagamento", s, semMaiusculas ? t.LocalPagamento.text() : t.LocalPagamento.text().toUpper());
    // Bank 001 gets 7 points instead of 8 in the Padrao variant. The delivery receipt and the
    // other two variants keep the size set in the layout.
    if (!entregaSecao && v == VarianteBoleto::Padrao)
        tamanhoFonte(u"txtLocalPagamento", s, banco(u"001") ? 7 : 8);
    else if (!entregaSecao && v == VarianteBoleto::B021)
        tamanhoFonte(u"txtLocalPagamento", s, 8);
}

// Two variants use fixed codes for some banks, and for bank 237 the digit depends on the
// correspondent: 229 gives "237-2" and 707 gives "237-4". Without a match, and in the other
// variants, the account's bank code and its digit are joined.
QString PreenchimentoBoleto::codigoBanco() const
{
    if (v == VarianteBoleto::Padrao || v == VarianteBoleto::SemRegistro) {
        if (banco(u"237") && correspondente(u"229"))
            return QStringLiteral("237-2");
        if (banco(u"094"))
            return QStringLiteral("094-1");
        if (banco(u"748"))
            return QStringLiteral("748-X");
        if (banco(u"237") && correspondente(u"707"))
            return QStringLiteral("237-4");
        if (banco(u"329"))
            return QStringLiteral("329-8");
    }
    return m_banco + u'-' + t.Cedente.ContaBancaria().Banco.Digito();
}

// Used by the Padrao and SemRegistro variants. Banks with a wording of their own are tested first;
// the last line builds the caption from m_nomeBanco, which executa() must have set by then.
QString PreenchimentoBoleto::captionLocalPagamento() const
{
    if (banco(u"341"))
        return QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)");
    if (banco(u"399"))
        return QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
    if (banco(u"409"))
        return QStringLiteral("Local de Pagamento:   Até o vencimento pagável em qualquer Banco.");
    if (banco(u"001") || banco(u"329") || (banco(u"237") && (correspondente(u"229") || correspondente(u"707"))))
        return QStringLiteral("Local de Pagamento");
    return QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ") + m_nomeBanco + u')';
}

// The first matching rule wins. Correspondent 707 is tested before the delivery receipt, so its
// suffix prints there too, whereas a CNPJ is never added on that receipt.
QString PreenchimentoBoleto::nomeCedente(SecaoBoleto s) const
{
    const TkqCedente& c = t.Cedente;
    const QString nome = c.Nome.text().toUpper();
    // Only the registration section of bank 021's layout knows the correspondents.
    if (v == VarianteBoleto::B021 && s != SecaoBoleto::Ficha)
        return nome;
    if (correspondente(u"707"))
        return nome + QStringLiteral(" / BANCO DAYCOVAL S.A");
    if (s == SecaoBoleto::Entrega)
        return nome;
    // The unregistered variant adds the CNPJ whenever a number is present. The others leave the
    // switch and add it only for correspondent 637.
    switch (v) {
    case VarianteBoleto::SemRegistro:
        return c.NumeroCPFCGC.isEmpty() ? nome : nome + QStringLiteral("      CNPJ: ") + c.NumeroCPFCGC;
    case VarianteBoleto::B021:
    case VarianteBoleto::Padrao:
    case VarianteBoleto::B104:
        break;
    }
    if (correspondente(u"637") && !c.NumeroCPFCGC.isEmpty())
        return nome + QStringLiteral("      CNPJ: ") + c.NumeroCPFCGC;
    return nome;
}

void PreenchimentoBoleto::enderecoCedente(SecaoBoleto s)
{
    // Name, address and caption tops with an address, then name and caption tops without. The
    // box runs from the section's rule at 59 (57 on the receipt, 55 on the registration slip) to
    // the next one 25 pixels down; without an address the caption sits 2 below its top and the
    // name 10 below, so that the name's line ends above the box's bottom rule.
    struct Posicoes
    {
        double nome, endereco, caption, nomeSem, captionSem;
    };
    // All three rows keep the same distances from the section's rule: name 4, address 17 and
    // caption 6 pixels below it with an address. For the compensation section at 59 that gives 63,
    // 76 and 65; without an address, 59 + 10 = 69 and 59 + 2 = 61.
    const Posicoes p = s == SecaoBoleto::Recibo ? Posicoes{61, 74, 63, 67, 59}
                       : s == SecaoBoleto::Ficha ? Posicoes{59, 72, 61, 65, 57}
                                                 : Posicoes{63, 76, 65, 69, 61};
    // Bank 021's compensation section never shows the address, so it takes the positions without
    // one even when the assignor has one.
    const bool comEndereco = !t.Cedente.EnderecoCedente.isEmpty()
                             && !(v == VarianteBoleto::B021 && s == SecaoBoleto::Compensacao);
    ReportLabel* nome = l.label(BoletoLayout::nome(u"txtNomeCedente", s));
    ReportLabel* endereco = l.label(BoletoLayout::nome(u"txtEnderecoCedente", s));
    ReportLabel* caption = l.label(BoletoLayout::nome(u"lblNomeCedente", s));
    // Text, visibility and positions are all written in both cases, so nothing stays from an
    // earlier title with a different kind of assignor.
    endereco->Caption = comEndereco ? t.Cedente.EnderecoCedente.text() : QString();
    endereco->Enabled = comEndereco;
    endereco->Top = mmFromPixels96(p.endereco);
    nome->Left = mmFromPixels96(comEndereco ? 48 : 8);
    nome->Top = mmFromPixels96(comEndereco ? p.nome : p.nomeSem);
    caption->Top = mmFromPixels96(comEndereco ? p.caption : p.captionSem);
}

// Writes the values shared by the three lower sections. Later lines may replace earlier ones, so
// the blanking for bank 341 has to stay after the fields it empties.
void PreenchimentoBoleto::valoresComuns(SecaoBoleto s)
{
    const bool padrao = v == VarianteBoleto::Padrao;
    const bool semRegistro = v == VarianteBoleto::SemRegistro;
    const bool regraBanco399 = padrao || semRegistro;
    const bool responsabilidadeAvalista = t.Cedente.ContaBancaria().BoletoResponsabilidade == u"S";

    texto(u"txtDataVencimento", s, FormataDataBoleto(t.DataVencimento));
    texto(u"txtAgenciaCodigoCedente", s, m_textos.AAgenciaCodigoCedente);
    // The 104 variant has shorter wording of its own. In both wordings the account's "S" names the
    // guarantor as the responsible party instead of the beneficiary.
    if (v == VarianteBoleto::B104)
        texto(u"lblInstrucoes", s,
              !responsabilidadeAvalista ? QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)")
              : s == SecaoBoleto::Ficha ? QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)")
                                        : QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)"));
    else
        texto(u"lblInstrucoes", s,
              responsabilidadeAvalista
                  ? QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do Sacador/Avalista.)")
                  : QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)"));
    texto(u"txtDataDocumento", s, FormataDataBoleto(t.DataDocumento));
    texto(u"txtNumeroDocumento", s, t.NumeroDocumento);
    if (v == VarianteBoleto::Padrao || v == VarianteBoleto::B021)
        texto(u"txtCIP", s, m_cip);

    // These blanks apply only in the unregistered variant. The same bank 399 title in the Padrao
    // variant prints "PD", its acceptance letter and the processing date.
    const bool brancos399 = semRegistro && cnr399();
    texto(u"txtEspecieDocumento", s,
          brancos399                          ? QString()
          : regraBanco399 && banco(u"399")    ? QStringLiteral("PD")
                                              : m_textos.AEspecieDocumento);
    texto(u"txtAceite", s, brancos399 ? QString() : t.AceiteDocumento == adSim ? QStringLiteral("S") : QStringLiteral("N"));
    texto(u"txtDataProcessamento", s, brancos399 ? QString() : m_hoje);
    texto(u"txtNossoNumero", s, m_textos.ANossoNumero);
    texto(u"txtUsoBanco", s, m_textos.AUsoBanco);
    // Bank 033 shows portfolio 101 as "RCR" in two variants; only the printed text changes, since
    // m_textos keeps "101".
    texto(u"txtCarteira", s,
          regraBanco399 && banco(u"033") && m_textos.ACarteira == u"101" ? QStringLiteral("RCR") : m_textos.ACarteira);
    texto(u"txtEspecieMoeda", s, regraBanco399 && banco(u"399") ? QStringLiteral("REAL") : QStringLiteral("R$"));
    texto(u"txtQuantidadeMoeda", s, QString());
    texto(u"txtValorMoeda", s, QString());
    texto(u"txtValorDocumento", s, FormataValorBoleto(t.ValorDocumento));
    l.memo(BoletoLayout::nome(u"txtInstrucoes", s))->Lines = m_instrucoes;
    // Zero and negative amounts leave these boxes empty instead of printing "0,00". The document
    // value above is always printed.
    texto(u"txtValorDescontoAbatimento", s, positivo(t.DescontoAbatimento));
    texto(u"txtValorCobrado", s, positivo(t.ValorCobrado));
    texto(u"txtValorMoraMultaB", s, positivo(t.ValorOutrosCreditos));
    texto(u"txtValorDescontoAbatimentoB", s, QString());
    texto(u"txtValorMoraMulta", s, QString());
    // For unregistered bank 341 titles the portfolio, the amounts and two captions written above
    // or by the layout are emptied.
    if (padrao && banco(u"341") && t.CobrancaRegistrada == 0) {
        for (QStringView base : {u"txtCarteira", u"txtValorDescontoAbatimento", u"txtValorCobrado", u"txtValorMoraMultaB",
                                 u"lblOutrasDeducoes", u"lblOutrosAcrescimos"})
            texto(base, s, QString());
    }

    const TkqPessoa& sacado = t.Sacado;
    texto(u"txtSacadoNome", s, sacado.Nome.text().toUpper());
    // Only the two known kinds of registration get a prefix and a mask; any other kind prints the
    // number as it is stored.
    texto(u"txtSacadoCPFCGC", s,
          sacado.TipoInscricao == tiPessoaFisica     ? QStringLiteral("CPF: ") + AplicaMascara(kMascaraCPF, sacado.NumeroCPFCGC)
          : sacado.TipoInscricao == tiPessoaJuridica ? QStringLiteral("CNPJ: ") + AplicaMascara(kMascaraCNPJ, digitosCNPJ(sacado.NumeroCPFCGC))
                                                     : sacado.NumeroCPFCGC.text());
    const TkqEndereco& e = sacado.Endereco();
    texto(u"txtSacadoRuaNumeroComplemento", s, (e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral("   ") + e.Complemento).toUpper());
    // The postal code is reduced to its digits first, because the mask brings its own hyphen.
    texto(u"txtSacadoCEPBairroCidadeEstado", s,
          (AplicaMascara(kMascaraCEP, SomenteDigitos(e.CEP.text())) + QStringLiteral("    ") + e.Bairro + QStringLiteral("    ") + e.Cidade
           + QStringLiteral("    ") + e.Estado.text())
              .toUpper());
    // Repeats the our-number, but stays blank for unregistered bank 399 titles in both variants,
    // unlike the fields above that go blank in only one.
    texto(u"txtCodigoBaixa", s, regraBanco399 && cnr399() ? QString() : m_textos.ANossoNumero);
}

// The guarantor counts as present when the name is not empty. Without one, the caption is emptied
// together with the name and number, so no heading stands over an empty box.
void PreenchimentoBoleto::avalista(SecaoBoleto s)
{
    const TkqPessoa& a = t.SacadoAvalista();
    const bool tem = !a.Nome.isEmpty();
    if (!tem)
        texto(u"lblSacadoAvalista", s, QString());
    texto(u"txtSacadoAvalistaNome", s, tem ? a.Nome.text().toUpper() : QString());
    texto(u"txtSacadoAvalistaCPFCGC", s, tem ? QStringLiteral("CNPJ: ") + AplicaMascara(kMascaraCNPJ, a.NumeroCPFCGC) : QString());
}

// Decides where the typed line appears on the payer's receipt: the 104 variant has a separate
// label for it, the unregistered one shows none, and the other two follow the assignor's setting.
void PreenchimentoBoleto::cabecalhoRecibo()
{
    const SecaoBoleto s = SecaoBoleto::Recibo;
    if (v == VarianteBoleto::B104) {
        l.label(QStringLiteral("txtLinhaDigitavel4"))->Caption = m_linhaDigitavel;
        return;
    }
    if (v == VarianteBoleto::SemRegistro)
        return;
    // Setting "1" shows the typed line under the payer heading; anything else shows the
    // lblReciboSacado heading. The two headings are switched in opposite ways, so exactly one is
    // visible.
    const bool comLinha = t.Cedente.LinhaDigitavelRecibPagador == u"1";
    texto(u"txtLinhaDigitavel", s, comLinha ? m_linhaDigitavel : QString());
    mostra(u"txtLinhaDigitavel", s, comLinha);
    texto(u"lblReciboPagador", s, comLinha ? QStringLiteral("Recibo Pagador") : QString());
    mostra(u"lblReciboPagador", s, comLinha);
    mostra(u"lblReciboSacado", s, !comLinha);
}

// Runs the shared steps for one lower section, then adds what only that section or variant has.
// Each condition mirrors the components a layout owns, so a new text needs a matching label in the
// layouts that reach it.
void PreenchimentoBoleto::secaoInferior(SecaoBoleto s)
{
    cabecalho(s);
    texto(u"txtNomeCedente", s, nomeCedente(s));
    if (v != VarianteBoleto::SemRegistro)
        enderecoCedente(s);
    valoresComuns(s);
    if (s != SecaoBoleto::Ficha)
        avalista(s);
    if (s == SecaoBoleto::Recibo)
        cabecalhoRecibo();
    // The section's numeric value is the label's suffix, so changing the values of SecaoBoleto
    // would break this name. The key is current only because executa() has read the bar code
    // before any section is written.
    if (v == VarianteBoleto::B021)
        l.label(QStringLiteral("txtChaveASBACE%1").arg(int(s)))->Caption = QStringLiteral("CHAVE ASBACE: ") + t.ChaveASBACE;
    if (v == VarianteBoleto::SemRegistro) {
        texto(u"txtParcela", s, t.Parcela);
        if (s == SecaoBoleto::Recibo) {
            texto(u"txtCedenteRuaNumeroComplementoBairro", s, t.Cedente.Endereco().Rua);
            texto(u"txtCedenteCEPEstado", s, t.Cedente.Endereco().Complemento);
        }
    }
    if (s == SecaoBoleto::Compensacao) {
        texto(u"txtLinhaDigitavel", s, m_linhaDigitavel);
        // The code is assigned before the repaint, so that the bars are drawn from this title's
        // code.
        l.imgCodigoBarras3->Codigo = m_codigo.Codigo;
        l.imgCodigoBarras3->Repinta();
    }
}

// The delivery receipt has only part of the fields and does not go through valoresComuns(). A rule
// both need, such as "REAL" for bank 399, is therefore written twice and must be changed in both
// places.
void PreenchimentoBoleto::entrega()
{
    const SecaoBoleto s = SecaoBoleto::Entrega;
    cabecalho(s);
    const bool regraBanco399 = v == VarianteBoleto::Padrao || v == VarianteBoleto::SemRegistro;
    texto(u"txtDataVencimento", s, FormataDataBoleto(t.DataVencimento));
    texto(u"txtNomeCedente", s, nomeCedente(s));
    texto(u"txtAgenciaCodigoCedente", s, m_textos.AAgenciaCodigoCedente);
    texto(u"txtNumeroDocumento", s, t.NumeroDocumento);
    texto(u"txtDataProcessamento", s, m_hoje);
    texto(u"txtNossoNumero", s, m_textos.ANossoNumero);
    texto(u"txtEspecieMoeda", s, regraBanco399 && banco(u"399") ? QStringLiteral("REAL") : QStringLiteral("R$"));
    texto(u"txtValorDocumento", s, FormataValorBoleto(t.ValorDocumento));
    texto(u"txtSacadoNome", s, t.Sacado.Nome.text().toUpper());
}
