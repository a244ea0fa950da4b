// The fill rules of the layouts, each case a title change and the texts it must print.
#include "BoletoPrint.h"

#include "boleto/TBoleto.h"
#include "boleto/TBoleto104.h"
#include "framework/text/ConversionError.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

namespace {

using Ajuste = void (*)(TkqTitulo&);

// A title for banco, changed by ajusta, is printed and looked up by component name. An expected ""
// means the component is there with empty text, which is a different outcome from nullptr. Name
// endings tell the sections apart: none for the receipt, 2 for the registration slip, 3 for the
// compensation section, Entrega for the delivery receipt.
struct FillCase
{
    const char* caso;
    const char* banco;
    Ajuste ajusta;
    std::vector<std::pair<const char*, const char*>> textos;   // component, text; nullptr: not printed
};

const FillCase kCases[] = {
    {"341 unregistered empties wallet and extra amounts", "341",
     [](TkqTitulo& t) {
         // The amounts below are set on purpose: an empty box then proves that it was suppressed
         // and not just that the title had no value.
         t.CobrancaRegistrada = 0;
         t.DescontoAbatimento = Currency::fromCents(100);
         t.ValorCobrado = Currency::fromCents(200);
         t.ValorOutrosCreditos = Currency::fromCents(300);
     },
     {{"txtCarteira3", ""}, {"txtValorDescontoAbatimento3", ""}, {"txtValorCobrado3", ""}, {"txtValorMoraMultaB", ""},
      {"lblOutrasDeducoes3", ""}, {"lblOutrosAcrescimos", ""}}},
    {"341 registered prints them", "341",
     [](TkqTitulo& t) {
         t.DescontoAbatimento = Currency::fromCents(100);
         t.ValorCobrado = Currency::fromCents(123400);
         // A negative amount of other credits selects the deductions caption, while the box
         // txtValorMoraMultaB3 stays empty.
         t.ValorOutrosCreditos = Currency::fromCents(-300);
     },
     {{"txtCarteira3", "009"}, {"txtValorDescontoAbatimento3", "1,00"}, {"txtValorCobrado3", "1.234,00"},
      {"txtValorMoraMultaB3", ""}, {"lblOutrasDeducoes3", "(-) Outras Deduções"}}},
    // The bank's FormatarBoleto rewrites the agency box of registered 399 titles.
    {"399 registered", "399", [](TkqTitulo&) {},
     {{"txtEspecieDocumento3", "PD"}, {"txtEspecieMoeda3", "REAL"}, {"txtAgenciaCodigoCedente3", "1234/12345-06"},
      {"lblLocalPagamento3", "Local de Pagamento (Pagar preferencialmente em agência do HSBC)"},
      {"txtNomeBanco3", "HSBC"}, {"txtCodigoBaixa3", "1234567890-3"}}},
    {"033 wallet 101 prints RCR", "033", [](TkqTitulo& t) { t.Carteira = QStringLiteral("101"); },
     {{"txtCarteira3", "RCR"}, {"txtNomeBanco3", ""}}},
    {"237 through 229", "237", [](TkqTitulo& t) { t.Cedente.ContaBancaria().BancoCorrespondente = QStringLiteral("229"); },
     {{"txtCodigoBanco3", "237-2"}, {"lblLocalPagamento3", "Local de Pagamento"}}},
    {"237 through 707", "237", [](TkqTitulo& t) { t.Cedente.ContaBancaria().BancoCorrespondente = QStringLiteral("707"); },
     {{"txtCodigoBanco3", "237-4"}, {"txtNomeCedente3", "FRIGORÍFICO MODELO LTDA / BANCO DAYCOVAL S.A"}}},
    {"637 adds the CNPJ below the delivery receipt", "001",
     [](TkqTitulo& t) {
         // The CNPJ is added to the beneficiary's name in the compensation section but not on the
         // delivery receipt, so both names are checked.
         t.Cedente.ContaBancaria().BancoCorrespondente = QStringLiteral("637");
         t.ImprimeComprovanteEntrega = aSim;
     },
     {{"txtNomeCedente3", "FRIGORÍFICO MODELO LTDA      CNPJ: 12345678000195"},
      {"txtNomeCedenteEntrega", "FRIGORÍFICO MODELO LTDA"}, {"lblLocalPagamento3", "Local de Pagamento"}}},
    {"other banks name themselves in the caption", "004", [](TkqTitulo&) {},
     {{"lblLocalPagamento3", "Local de Pagamento (Pagável preferencialmente em qualquer Agência BANCO DO NORDESTE)"},
      {"txtNomeBanco3", "BANCO DO NORDESTE"}}},
    {"409 keeps the place of payment as typed", "409", [](TkqTitulo& t) { t.LocalPagamento = QStringLiteral("Pague em dia"); },
     {{"txtLocalPagamento3", "Pague em dia"},
      {"lblLocalPagamento3", "Local de Pagamento:   Até o vencimento pagável em qualquer Banco."}}},
    {"standard lines after the title's own", "001",
     [](TkqTitulo& t) {
         // Turns on the generated lines, one for each value set below: protest, rebate, discount
         // and interest. For 001 the expected text has them ahead of the title's own "Não receber
         // após 30 dias."
         t.GeraObsevacaoPadraoVariaveis = 1;
         t.DataProtesto = QDateTime(QDate(2024, 8, 10), QTime(0, 0));
         // Amounts are in cents and print in Brazilian format: 1050 as 10,50, 200000 as 2.000,00
         // and 35 as 0,35.
         t.ValorAbatimento = Currency::fromCents(1050);
         t.ValorDesconto = Currency::fromCents(200000);
         t.ValorMoraJuros = Currency::fromCents(35);
         t.DataMoraJuros = QDateTime(QDate(2024, 8, 2), QTime(0, 0));
     },
     {{"txtInstrucoes3", "Protestar em 10/08/2024\nConceder abatimento de R$ 10,50 para pagamento até 01/08/2024\n"
                         "Conceder desconto de R$ 2.000,00\nCobrar juros de R$ 0,35 por dia de atraso para pagamento a "
                         "partir de 02/08/2024\nNão receber após 30 dias."}}},
    {"329 puts the title's lines first", "329",
     [](TkqTitulo& t) {
         // Same switch as in the 001 case but the opposite order: for 329 the title's own line is
         // expected first and the generated protest line after it.
         t.GeraObsevacaoPadraoVariaveis = 1;
         t.DataProtesto = QDateTime(QDate(2024, 8, 10), QTime(0, 0));
     },
     {{"txtInstrucoes3", "Não receber após 30 dias.\nProtestar em 10/08/2024"}, {"txtCodigoBanco3", "329-8"}}},
    {"standard lines off", "001",
     [](TkqTitulo& t) { t.DataProtesto = QDateTime(QDate(2024, 8, 10), QTime(0, 0)); },
     {{"txtInstrucoes3", "Não receber após 30 dias."}}},
    {"correspondent 320 lines", "001",
     [](TkqTitulo& t) {
         // With the title's own lines gone, whatever prints comes from the correspondent. The
         // generated-line switch is not set here, so these lines do not depend on it.
         t.Instrucoes.clear();
         t.Cedente.ContaBancaria().BancoCorrespondente = QStringLiteral("320");
         t.Cedente.RazaoSocial = QStringLiteral("Modelo SA");
         // The address parts are joined into one line as street, number, CEP, district, city and
         // state. The CEP appears as stored, with no hyphen added.
         t.Cedente.Endereco().Rua = QStringLiteral("Rua A");
         t.Cedente.Endereco().Numero = QStringLiteral("10");
         t.Cedente.Endereco().CEP = QStringLiteral("01001000");
         t.Cedente.Endereco().Bairro = QStringLiteral("Sé");
         t.Cedente.Endereco().Cidade = QStringLiteral("São Paulo");
         t.Cedente.Endereco().Estado = QStringLiteral("SP");
     },
     {{"txtInstrucoes3", "Titulo cedido fiduciariamente, não pagar diretamente a Modelo SA\n"
                         "Modelo SA CNPJ: 12345678000195\nRua A, 10 - 01001000 Sé São Paulo SP"}}},
    {"payer of another kind and no guarantor", "001",
     [](TkqTitulo& t) {
         // For this kind the number is printed as typed, with neither label nor mask, so text such
         // as X-1 must survive. The person payer's case shows the masked form.
         t.Sacado.TipoInscricao = tiOutro;
         t.Sacado.NumeroCPFCGC = QStringLiteral("X-1");
         // An empty name is enough to blank the guarantor's caption, name and number together.
         t.SacadoAvalista().Nome.clear();
         t.Cedente.ContaBancaria().BoletoResponsabilidade = QStringLiteral("S");
     },
     {{"txtSacadoCPFCGC3", "X-1"}, {"lblSacadoAvalista3", ""}, {"txtSacadoAvalistaNome3", ""},
      {"txtSacadoAvalistaCPFCGC", ""},
      {"lblInstrucoes3", "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
                         "Sacador/Avalista.)"}}},
    {"person payer", "001",
     [](TkqTitulo& t) {
         // Eleven digits get the label and the mask: 12345678901 prints as CPF: 123.456.789-01.
         t.Sacado.TipoInscricao = tiPessoaFisica;
         t.Sacado.NumeroCPFCGC = QStringLiteral("12345678901");
     },
     {{"txtSacadoCPFCGC", "CPF: 123.456.789-01"}, {"txtAceite3", "N"}, {"txtDataProcessamento3", "15/07/2024"}}},
    {"typable line on the payer's receipt", "001",
     [](TkqTitulo& t) { t.Cedente.LinhaDigitavelRecibPagador = QStringLiteral("1"); },
     {{"lblReciboPagador", "Recibo Pagador"}, {"lblReciboSacado", nullptr}}},
    {"no typable line on the payer's receipt", "001", [](TkqTitulo&) {},
     {{"lblReciboPagador", nullptr}, {"txtLinhaDigitavel", nullptr}, {"lblReciboSacado", "Recibo do Pagador"}}},
    {"all four sections", "748",
     [](TkqTitulo& t) {
         // The delivery receipt and the registration slip are added to the receipt and the
         // compensation section, which print without being asked for.
         t.ImprimeComprovanteEntrega = aSim;
         t.ImprimeFichaRegistro = tSim;
     },
     {{"txtCodigoBancoEntrega", "748-X"}, {"txtNomeBancoEntrega", ""}, {"txtNumeroDocumento2", "NF-1001"},
      {"lblFichaCaixa", "Ficha de Registro"}, {"txtEspecieMoedaEntrega", "R$"}, {"txtSacadoNomeEntrega", "AÇOUGUE SÃO JOÃO"}}},
    {"021 prints its ASBACE key", "021",
     [](TkqTitulo& t) {
         t.ImprimeFichaRegistro = tSim;
         // Together with the account below, this rebuilds the data of the 021 manual row in the
         // bank rules tests, so the printed key must equal the free field expected there.
         t.NossoNumero = QStringLiteral("12345678");
         t.Cedente.ContaBancaria().NumeroConta = QStringLiteral("1234567");
         t.Cedente.ContaBancaria().DigitoConta = QStringLiteral("8");
         t.Cedente.EnderecoCedente = QStringLiteral("Rua A, 10");
         // The correspondent's name is added on the registration slip but not in the compensation
         // section. In the same way, the address set above is expected in the receipt and absent
         // from section 3.
         t.Cedente.ContaBancaria().BancoCorrespondente = QStringLiteral("707");
     },
     {{"txtChaveASBACE3", "CHAVE ASBACE: 1234567800012345678402103"}, {"txtChaveASBACE2", "CHAVE ASBACE: 1234567800012345678402103"},
      {"txtEnderecoCedente", "Rua A, 10"}, {"txtEnderecoCedente3", nullptr},
      {"txtNomeCedente2", "FRIGORÍFICO MODELO LTDA / BANCO DAYCOVAL S.A"}, {"txtNomeCedente3", "FRIGORÍFICO MODELO LTDA"}}},
    {"104 captions and typable line on the receipt", "104",
     [](TkqTitulo& t) {
         t.ImprimeFichaRegistro = tSim;
         // The resulting captions differ between sections by a final full stop: section 2 has it,
         // section 3 does not. The comparison is exact, so both forms matter.
         t.Cedente.ContaBancaria().BoletoResponsabilidade = QStringLiteral("S");
         // Three characters go in and 10 is expected in the box, so for 104 the wallet prints
         // shortened to two.
         t.Carteira = QStringLiteral("101");
     },
     {{"lblInstrucoes2", "Instruções (Texto de Responsabilidade do Sacador/Avalista.)"},
      {"lblInstrucoes3", "Instruções (Texto de Responsabilidade do Sacador/Avalista)"},
      {"lblDescontoAbatimento3", "(-) Desconto"}, {"lblValorMoeda3", "xValor"}, {"txtCarteira3", "10"},
      {"txtNomeBanco2", ""}, {"txtCIP3", nullptr}}},
    {"399 unregistered blanks what the bank fills", "399",
     [](TkqTitulo& t) {
         // Selects the layout in which the document kind, acceptance, processing date and
         // write-off code are expected to be present but empty.
         t.CobrancaRegistrada = 0;
         t.Cedente.ContaBancaria().ImprimirDigitoBoleto = 1;
         t.Parcela = QStringLiteral("3/6");
         // Street and Complemento each carry a whole line of the address, and the expected texts
         // show them printed unchanged, one per component.
         t.Cedente.Endereco().Rua = QStringLiteral("Rua A, 10 - Sé");
         t.Cedente.Endereco().Complemento = QStringLiteral("01001-000 SP");
         t.ImprimeComprovanteEntrega = aSim;
     },
     {{"txtNossoNumero3", "1234567890"}, {"txtAgenciaCodigoCedente3", "1234567"}, {"txtEspecieDocumento3", ""},
      {"txtAceite3", ""}, {"txtDataProcessamento3", ""}, {"txtCodigoBaixa3", ""}, {"txtParcela3", "3/6"},
      {"txtCedenteRuaNumeroComplementoBairro", "Rua A, 10 - Sé"}, {"txtCedenteCEPEstado", "01001-000 SP"},
      {"txtNomeCedenteEntrega", "FRIGORÍFICO MODELO LTDA"}, {"lblNomeCedenteEntrega", "Cedente"},
      {"lblReciboSacado", "Recibo do Sacado"}}},
};

TEST(BoletoFill, PrintsEachRulesTexts)
{
    // Not used by name again: it acts through its lifetime, so it has to be declared before the
    // titles and outlive the loop.
    RelogioFixo relogio;
    for (const FillCase& c : kCases) {
        SCOPED_TRACE(c.caso);
        auto t = fullTitle(QString::fromLatin1(c.banco));
        // Needs the bank already set, because the number is fitted to the title. It comes before
        // ajusta so that a case can still put in its own our-number, as the 021 case does.
        t->NossoNumero = nossoNumeroQueCabe(*t, QStringLiteral("1234567890"));
        c.ajusta(*t);
        const Impresso b = imprime(*t);
        for (const auto& [nome, esperado] : c.textos) {
            SCOPED_TRACE(nome);
            const auto texto = b.texto(QLatin1String(nome));
            if (!esperado) {
                // The streamed message is evaluated only when the expectation fails, that is, when
                // texto holds a value, so the dereference does not touch an empty optional.
                EXPECT_FALSE(texto) << texto->toStdString();
                continue;
            }
            // Leaves the whole test at the first missing component, since the next line
            // dereferences texto. The cases after it are then not run.
            ASSERT_TRUE(texto);
            // Expected texts carry accents and are read as UTF-8, while component names are plain
            // ASCII and go through QLatin1String.
            EXPECT_EQ(*texto, QString::fromUtf8(esperado));
        }
    }
}

// The name's box runs from the rule under the place of payment to the rule over "Data do
// Documento": with or without the beneficiary's address, the name's line ends above that rule in
// the receipt, the registration slip and the compensation section.
TEST(BoletoFill, BeneficiaryAddressMovesTheName)
{
    RelogioFixo relogio;
    for (const bool comEndereco : {true, false}) {
        SCOPED_TRACE(comEndereco);
        auto t = fullTitle(QStringLiteral("001"));
        t->ImprimeFichaRegistro = tSim;
        t->Cedente.EnderecoCedente = comEndereco ? QStringLiteral("Rua A, 10") : QString();
        const Impresso b = imprime(*t);
        const PlacedItem* nome = b.item(QStringLiteral("txtNomeCedente3"));
        ASSERT_NE(nome, nullptr);
        // The bank code sits 6 pixels below the top of its band, so taking that off gives the
        // band's origin, from which the name's height is measured.
        const double topoBanda = b.item(QStringLiteral("txtCodigoBanco3"))->rect.top() - mmFromPixels96(6);
        // With the address the name starts 86 pixels from the left, otherwise 46, and its top
        // moves from 69 up to 63. The tolerance is 0.01 mm.
        EXPECT_NEAR(nome->rect.left(), mmFromPixels96(38 + (comEndereco ? 48 : 8)), 0.01);
        EXPECT_NEAR(nome->rect.top() - topoBanda, mmFromPixels96(comEndereco ? 63 : 69), 0.01);
        EXPECT_EQ(b.texto(QStringLiteral("txtEnderecoCedente3")).has_value(), comEndereco);
        for (const char* secao : {"", "2", "3"}) {
            SCOPED_TRACE(secao);
            const PlacedItem* n = b.item(QStringLiteral("txtNomeCedente") + QLatin1String(secao));
            const PlacedItem* abaixo = b.item(QStringLiteral("lblDataDocumento") + QLatin1String(secao));
            ASSERT_TRUE(n && abaixo);
            // "Data do Documento" sits a pixel under the rule.
            EXPECT_LE(n->rect.bottom(), abaixo->rect.top() - mmFromPixels96(1) + 0.01);
        }
    }
}

TEST(BoletoFill, FourSectionsPutTheCompensationSectionOnANewPage)
{
    auto t = fullTitle(QStringLiteral("001"));
    // The same title is printed three times with a section added in between: two sections and then
    // three fit on one page, and the fourth brings the second page.
    EXPECT_EQ(imprime(*t).doc.pageCount(), 1);
    t->ImprimeComprovanteEntrega = aSim;
    EXPECT_EQ(imprime(*t).doc.pageCount(), 1);
    t->ImprimeFichaRegistro = tSim;
    const Impresso b = imprime(*t);
    ASSERT_EQ(b.doc.pageCount(), 2);
    // Checks that the compensation band is alone on the new page, with nothing spilling over from
    // the sections before it.
    for (const PlacedItem& i : b.doc.pages[1].items)
        EXPECT_EQ(i.band, QStringLiteral("bandDetalhe"));
    // On its own page the band begins 5 mm down, and the bank code keeps its usual offset of 6
    // pixels inside it.
    EXPECT_NEAR(b.item(QStringLiteral("txtCodigoBanco3"))->rect.top(), 5 + mmFromPixels96(6), 0.01);
}

TEST(BoletoFill, OurNumberMustBeAPositiveNumber)
{
    // Empty text and zeros alone are refused alike, and the message repeats the text as given, so
    // the empty case ends in "()!".
    for (const char* nn : {"", "0000"}) {
        SCOPED_TRACE(nn);
        auto t = fullTitle(QStringLiteral("341"));
        t->NossoNumero = QString::fromLatin1(nn);
        TBoleto layout;
        try {
            t->MontaLayoutBoleto(layout);
            FAIL() << "no error";
        } catch (const KorvaError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Nosso Número em branco ou Inválido (%1)!").arg(QLatin1String(nn)));
        }
    }
    auto t = fullTitle(QStringLiteral("341"));
    // A letter is a different failure from a blank or zero number: it surfaces as a
    // ConversionError, checked here through the 104 layout.
    t->NossoNumero = QStringLiteral("12A4");
    TBoleto104 layout;
    EXPECT_THROW(t->MontaLayoutBoleto104(layout), ConversionError);
}

TEST(BoletoFill, BankWithoutRulesFailsOnItsName)
{
    // A code with no rules of its own. Building the layout must stop with the message below, which
    // is worded differently from the one the JSON entry point gives for the same bank.
    auto t = fullTitle(QStringLiteral("999"));
    TBoleto layout;
    try {
        t->MontaLayoutBoleto(layout);
        FAIL() << "no error";
    } catch (const KorvaError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O banco 999 não está disponível"));
    }
}

TEST(BoletoFill, ReportTitleNamesDocumentBankAndPayer)
{
    auto t = fullTitle(QStringLiteral("341"));
    // Spaces are part of the expectation: this title begins with one and has two before the bank's
    // name. The payer keeps the case typed in, although the printed box shows the name in
    // capitals.
    EXPECT_EQ(imprime(*t).doc.title, QStringLiteral(" Cobrança - NF-1001  Banco Itaú S.A. - Sacado: Açougue São João"));
    t = fullTitle(QStringLiteral("399"));
    // The unregistered 399 title goes through another form, with no leading space and with dashes
    // between the parts.
    t->CobrancaRegistrada = 0;
    EXPECT_EQ(imprime(*t).doc.title, QStringLiteral("Cobrança - NF-1001 - HSBC - Sacado: Açougue São João"));
}

} // namespace
