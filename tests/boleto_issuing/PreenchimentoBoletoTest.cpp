// The model fill from a title: the bank-specific rules, the amounts by value option, the guarantor
// document, the instruction lines of an observation, and a run where one title's properties must
// not reach the next.
#include "boleto-issuing/PreenchimentoBoletoTitulo.h"
#include "boleto/BoletoLayout.h"
#include "boleto/BoletoSaida.h"
#include "boleto/TkqTitulo.h"
#include "platform/report/ReportLabel.h"
#include "tests/boleto_issuing/GeracaoBoletoTest.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Fills the boleto model from titles and checks both the model and the returned result, first
// directly through PreencheBoletoTitulo and then through whole runs of the engine. entradaBase()
// gives a complete title of bank 341, and the table-driven tests change only the columns a case is
// about before filling a new model. One table checks single rules, another fills each case twice,
// with laser off and on, to pin where the two paths differ. The last two tests put two titles
// through GerarBoleto and look at what the second one was left with.
EntradaPreenchimento entradaBase()
{
    EntradaPreenchimento e;
    // Many expected values below come from these figures: the discount of 30.0 is 3000 cents, the
    // daily interest of 0.5 is 50 cents, and a fine of 2 % on 1500.00 is 30.00. Changing one here
    // means changing the cases that rely on it.
    e.titulo = {
        {u"SEQUENCIAL_TITULO_RECEBER"_s, 1.0},
        {u"CODIGO_BANCO"_s, 341.0},
        {u"CARTEIRA"_s, u"109"_s},
        {u"CODIGO_CEDENTE"_s, u"12345"_s},
        {u"DIGITO_CEDENTE"_s, u"6"_s},
        {u"CONTA_CORRENTE_DEFAULT"_s, u"12345"_s},
        {u"DIGITO_CONTA_CORRENTE_DEFAULT"_s, u"6"_s},
        {u"DATA_VENCIMENTO"_s, QDateTime(QDate(2025, 4, 10), QTime(0, 0))},
        {u"DATA_EMISSAO"_s, QDateTime(QDate(2025, 3, 10), QTime(0, 0))},
        {u"DATA_DESCONTO"_s, QDateTime(QDate(2025, 4, 1), QTime(0, 0))},
        {u"VALOR"_s, 1500.0},
        {u"VALOR_DESCONTO"_s, 30.0},
        {u"MORA_DIARIA"_s, 0.5},
        {u"MULTA"_s, 2.0},
        {u"NUMERO_TITULO"_s, u"NF900/1"_s},
        {u"NOME_CLIENTE"_s, u"Agropecuaria Santa Rita Ltda"_s},
        {u"CNPJ_CLIENTE"_s, u"11444777000161"_s},
        {u"TIPO_INSCRICAO"_s, u"J"_s},
        {u"CIDADE"_s, u"Rio Verde"_s},
        {u"TIPO_IDENTIFICADOR_BOLETO"_s, 4},
        {u"COBRANCA_REGISTRADA"_s, 1},
        {u"CNPJ"_s, u"12345678000195"_s},
    };
    e.agencia = {{u"CODIGO_AGENCIA_DEFAULT"_s, u"1234"_s}, {u"DIGITO_AGENCIA_DEFAULT"_s, u"5"_s}};
    e.cedente = {{u"CEDENTE"_s, u"Frigorifico Serra Azul Ltda"_s}, {u"CGC"_s, u"12345678000195"_s}};
    // The bank is held twice, here and in the title's CODIGO_BANCO, and the two must agree;
    // comBanco() changes them together.
    e.Codigo_Banco = 341;
    e.NumeroBoletoTitulo = u"12345678"_s;
    return e;
}

// One row of the table: prepara changes a fresh base input before the fill, and confere gets the
// filled model together with the result.
struct Caso
{
    const char* nome;
    std::function<void(EntradaPreenchimento&)> prepara;
    std::function<void(const TkqTitulo&, const ResultadoPreenchimento&)> confere;
};

void comBanco(EntradaPreenchimento& e, int banco)
{
    e.Codigo_Banco = banco;
    e.titulo[u"CODIGO_BANCO"_s] = double(banco);
}

// Two sentences closed by a period and a last word without one, to show what becomes of a tail
// that no period ends.
const QString kDuasFrases = u"Pagavel em qualquer agencia. Apos o vencimento cobrar multa. ultima"_s;

TEST(PreencheBoletoTitulo, BankRulesAmountsAndInstructionLines)
{
    const Caso casos[] = {
        {"observação de duas frases e uma palavra final",
         [](EntradaPreenchimento& e) {
             e.observacaoBanco = [](double, const QVariant&) {
                 return LinhaColunas{{u"OBSERVACAO_BOLETO"_s, kDuasFrases}};
             };
         },
         [](const TkqTitulo& m, const ResultadoPreenchimento& r) {
             // The result has eight lines whatever the text fills. Each sentence keeps its period
             // and loses the blank before it, and the unfinished tail is not among them.
             EXPECT_EQ(r.linhasInstrucao, (QStringList{u"Pagavel em qualquer agencia."_s, u"Apos o vencimento cobrar multa."_s,
                                                       {}, {}, {}, {}, {}, {}}));
             // The tail is not lost, though: it still reaches the model's instructions.
             EXPECT_TRUE(m.Instrucoes.join(u'|').contains(u"ultima"_s));
         }},
        {"observação de 75 caracteres sem ponto",
         [](EntradaPreenchimento& e) {
             e.observacaoBanco = [](double, const QVariant&) {
                 // With no period in the text there is no sentence to cut, so the eight lines are
                 // all expected empty, which is what QStringList(8) builds.
                 return LinhaColunas{{u"OBSERVACAO_BOLETO"_s, QString(75, u'x')}};
             };
         },
         [](const TkqTitulo&, const ResultadoPreenchimento& r) { EXPECT_EQ(r.linhasInstrucao, QStringList(8)); }},
        {"banco 741 imprime como 237, carteira 19",
         [](EntradaPreenchimento& e) { comBanco(e, 741); },
         [](const TkqTitulo& m, const ResultadoPreenchimento&) {
             // The input says bank 741 and wallet 109; the model must hold 237 and 19, so both are
             // replaced and not copied.
             EXPECT_EQ(m.Cedente.ContaBancaria().Banco.Codigo(), u"237"_s);
             EXPECT_EQ(m.Carteira, u"19"_s);
         }},
        {"banco 33 com código de 7 dígitos",
         [](EntradaPreenchimento& e) {
             comBanco(e, 33);
             // Seven digits go through as they are, while the eight of the next case are padded on
             // the left to nine: 12345678 becomes 012345678.
             e.titulo[u"CODIGO_CEDENTE"_s] = u"1234567"_s;
         },
         [](const TkqTitulo& m, const ResultadoPreenchimento&) { EXPECT_EQ(m.Cedente.CodigoCedente, u"1234567"_s); }},
        {"banco 33 com código de 8 dígitos",
         [](EntradaPreenchimento& e) {
             comBanco(e, 33);
             e.titulo[u"CODIGO_CEDENTE"_s] = u"12345678"_s;
         },
         [](const TkqTitulo& m, const ResultadoPreenchimento&) { EXPECT_EQ(m.Cedente.CodigoCedente, u"012345678"_s); }},
        {"banco 1 com nosso número de 17 caracteres",
         [](EntradaPreenchimento& e) {
             comBanco(e, 1);
             // In a number of 17 characters the first seven are the agreement code:
             // 12345670000000012 gives 1234567.
             e.NumeroBoletoTitulo = u"12345670000000012"_s;
         },
         [](const TkqTitulo& m, const ResultadoPreenchimento&) { EXPECT_EQ(m.Cedente.CodigoConvenio, u"1234567"_s); }},
        {"valor atualizado: sem desconto, abatimento nem juros; duas linhas no fim",
         [](EntradaPreenchimento& e) { e.OpcaoValor = 2; },
         [](const TkqTitulo& m, const ResultadoPreenchimento&) {
             // The base input does carry a discount and daily interest, so these zeros come from
             // the value option and not from missing columns.
             EXPECT_EQ(m.ValorDesconto, Currency());
             EXPECT_EQ(m.ValorAbatimento, Currency());
             EXPECT_EQ(m.ValorMoraJuros, Currency());
             EXPECT_FALSE(m.DataDesconto.isValid());
             // Guards the mid() below, whose start would be negative with fewer than two lines. A
             // failed ASSERT leaves only this lambda, and the loop goes on to the next case.
             ASSERT_GE(m.Instrucoes.size(), 2);
             EXPECT_EQ(m.Instrucoes.mid(m.Instrucoes.size() - 2),
                       (QStringList{u"ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO."_s,
                                    u"VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS."_s}));
         }},
        {"valor do documento: desconto até a data e juros",
         [](EntradaPreenchimento&) {},
         [](const TkqTitulo& m, const ResultadoPreenchimento& r) {
             EXPECT_EQ(m.ValorDesconto, Currency::fromCents(3000));
             EXPECT_EQ(m.DataDesconto.date(), QDate(2025, 4, 1));
             EXPECT_EQ(m.ValorMoraJuros, Currency::fromCents(50));
             // The digit line is kept as its 47 bare digits, without dots or blanks.
             EXPECT_EQ(r.linhaDigitavel.size(), 47);
         }},
        {"avalista sem dígitos e empresa sem CNPJ",
         [](EntradaPreenchimento& e) {
             // The guarantor is printed only when this flag is set. With neither the guarantor nor
             // the company giving a digit, the number comes out as fifteen zeros rather than
             // empty.
             e.titulo[u"IMPRIME_SACADOR_AVALISTA"_s] = 1;
             e.titulo[u"SACADOR_AVALISTA"_s] = u"Garantidora"_s;
             e.titulo[u"SACADOR_AVALISTA_CNPJ"_s] = u"--"_s;
             e.titulo[u"CNPJ"_s] = QString();
         },
         [](const TkqTitulo& m, const ResultadoPreenchimento&) {
             EXPECT_EQ(m.SacadoAvalista().NumeroCPFCGC, u"000000000000000"_s);
         }},
        // The open and updated values are net of the abatement: the boleto deducts it only from the
        // title's value (it was deducted from all three, so the bank took it twice).
        {"abatimento deduzido só do valor do título",
         [](EntradaPreenchimento& e) {
             // The amount and the switch on the next line are both set, and OpcaoValor keeps its
             // default, so the full 100.00, or 10000 cents, is expected in the model.
             e.titulo[u"DESCONTO_ABATIMENTO"_s] = 100.0;
             e.descontoAbatimentoBoleto = 1;
         },
         [](const TkqTitulo& m, const ResultadoPreenchimento&) {
             EXPECT_EQ(m.DescontoAbatimento, Currency::fromCents(10000));
         }},
        {"valor aberto: o abatimento já fora",
         [](EntradaPreenchimento& e) {
             e.titulo[u"DESCONTO_ABATIMENTO"_s] = 100.0;
             e.descontoAbatimentoBoleto = 1;
             // The only change from the case before: same amount, same switch, but the abatement
             // must now be zero.
             e.OpcaoValor = 1;
         },
         [](const TkqTitulo& m, const ResultadoPreenchimento&) { EXPECT_EQ(m.DescontoAbatimento, Currency()); }},
        {"marcas do modelo de observação",
         [](EntradaPreenchimento& e) {
             // Printed as R$234,50, with a decimal comma and two places.
             e.titulo[u"DESCONTO_ABATIMENTO"_s] = 234.5;
             e.titulo[u"DIAS_PROTESTO"_s] = 5.0;
             e.observacaoBanco = [](double, const QVariant&) {
                 // Each tag is followed by a period, so each expansion ends up on a line of its
                 // own. The flag in the second column must arrive in the model as
                 // GeraObsevacaoPadraoVariaveis.
                 return LinhaColunas{{u"OBSERVACAO_BOLETO"_s, u"NF <numero nota>.<valor abatimento>.<dias protesto>."_s},
                                     {u"GERAR_OBS_PADRAO_VARIAVEIS"_s, 1}};
             };
             // The invoice number comes from a callback and not from a title column, so a case
             // that uses the tag has to supply it.
             e.numeroNota = [](double) { return u"4711"_s; };
         },
         [](const TkqTitulo& m, const ResultadoPreenchimento& r) {
             EXPECT_EQ(r.linhasInstrucao.mid(0, 3),
                       (QStringList{u"NF 4711."_s, u"Conceder Abatimento de R$234,50 sobre o Valor do Título."_s,
                                    u"Sujeito a Protesto após 5 dias do Vencimento."_s}));
             // Besides the text, the result reports with a 1 that the abatement and the protest
             // days were written by the observation.
             EXPECT_EQ(r.ObservacaoValorAbatimento, 1);
             EXPECT_EQ(r.ObservacaoDiasProtesto, 1);
             EXPECT_EQ(m.GeraObsevacaoPadraoVariaveis, 1);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Input and model are both built anew for every case, so nothing a case sets can reach the
        // next one.
        EntradaPreenchimento e = entradaBase();
        c.prepara(e);
        auto modelo = NovoModeloBoleto();
        const ResultadoPreenchimento r = PreencheBoletoTitulo(*modelo, e);
        c.confere(*modelo, r);
    }
}

// The CEP columns carry their hyphen ("75900-000") and the payer's CNPJ reaches the model in 15
// digits: the model keeps the CEP's eight digits, and the printed boleto shows the whole CEP and
// the CNPJ in its fourteen-digit mask. A correspondent 320 issues with the company's own CEP.
TEST(PreencheBoletoTitulo, PrintsTheWholeCepAndTheFourteenDigitCnpj)
{
    EntradaPreenchimento e = entradaBase();
    // The base title has neither CEP nor state, so both are given here for the printed line to be
    // whole.
    e.titulo[u"CEP"_s] = u"75900-000"_s;
    e.titulo[u"UF"_s] = u"GO"_s;
    auto modelo = NovoModeloBoleto();
    PreencheBoletoTitulo(*modelo, e);
    EXPECT_EQ(modelo->Sacado.Endereco().CEP.text(), u"75900000"_s);
    const auto layout = CriaLayoutBoleto(*modelo);
    PreencheLayoutBoleto(*modelo, *layout);
    // The layout repeats the payer's labels in a section whose names end in 3, and both copies
    // must show the same text.
    for (const QString& secao : {QString(), u"3"_s}) {
        // The spacing is part of the check: eight blanks between CEP and city, as the title gives
        // no district, and four before the state. The city also comes out in capitals.
        EXPECT_EQ(layout->label(u"txtSacadoCEPBairroCidadeEstado"_s + secao)->Caption, u"75900-000        RIO VERDE    GO"_s);
        EXPECT_EQ(layout->label(u"txtSacadoCPFCGC"_s + secao)->Caption, u"CNPJ: 11.444.777/0001-61"_s);
    }

    EntradaPreenchimento c = entradaBase();
    // Only the correspondent is 320; the title itself stays with bank 341. The CEP is put in the
    // cedente columns, where the company's own address is read.
    c.Banco_Correspondente = 320.0;
    c.cedente[u"CEP"_s] = u"01001-000"_s;
    auto correspondente = NovoModeloBoleto();
    PreencheBoletoTitulo(*correspondente, c);
    EXPECT_EQ(correspondente->Cedente.Endereco().CEP.text(), u"01001000"_s);
}

// The laser path's fill next to the run's: what each case shows in both.
TEST(PreencheBoletoTitulo, TheLaserPathsDifferences)
{
    // olha reduces the outcome to one string, so a case only has to state what the run gives
    // (normal) and what the laser path gives (laser).
    struct CasoLaser
    {
        const char* nome;
        std::function<void(EntradaPreenchimento&)> prepara;
        std::function<QString(const TkqTitulo&, const ResultadoPreenchimento&)> olha;
        QString normal;
        QString laser;
    };
    // Shared by the cases about instruction lines. Lines are joined with a bar, so their order is
    // checked too, and a line of two blanks shows up between two bars.
    const auto instrucoes = [](const TkqTitulo& m, const ResultadoPreenchimento&) { return m.Instrucoes.join(u'|'); };
    const CasoLaser casos[] = {
        {"banco 604: o nome do beneficiário só na geração",
         [](EntradaPreenchimento& e) {
             comBanco(e, 604);
             // The two names differ, so the model's Nome shows which column was taken: the
             // beneficiary's in the run, the cedente's on the laser path.
             e.titulo[u"NOME_CEDENTE"_s] = u"Serra Azul"_s;
             e.titulo[u"NOME_BENEFICIARIO"_s] = u"Fundo Beneficiario"_s;
         },
         [](const TkqTitulo& m, const ResultadoPreenchimento&) { return m.Cedente.Nome; }, u"Fundo Beneficiario"_s,
         u"Serra Azul"_s},
        {"banco 707: o código da conta do título",
         [](EntradaPreenchimento& e) {
             comBanco(e, 707);
             // The run takes 777, its digit 7 and the operation 321, giving 000000777-7 321. The
             // laser path keeps the title's own 12345 and 6 with the company code, giving
             // 000012345-6 999. Both pad the code to nine digits.
             e.titulo[u"CODIGO_CEDENTE_DAYCOVAL"_s] = u"777"_s;
             e.titulo[u"DIGITO_CEDENTE_DAYCOVAL"_s] = u"7"_s;
             e.titulo[u"OPERACAO_DAYCOVAL"_s] = u"321"_s;
             e.titulo[u"CODIGO_EMPRESA_BANCO"_s] = u"999"_s;
         },
         [](const TkqTitulo& m, const ResultadoPreenchimento&) {
             return m.Cedente.CodigoCedente + u"-"_s + m.Cedente.DigitoCodigoCedente + u" "_s + m.Cedente.CodigoConvenio;
         },
         u"000000777-7 321"_s, u"000012345-6 999"_s},
        {"banco 104 com código de 7 caracteres",
         [](EntradaPreenchimento& e) {
             comBanco(e, 104);
             // The same seven-character code goes into both fills, but only the run marks the
             // cedente as a seven-position one.
             e.titulo[u"CODIGO_CEDENTE"_s] = u"1234567"_s;
         },
         [](const TkqTitulo& m, const ResultadoPreenchimento&) {
             return m.Cedente.Cedente7posicoes ? u"7 posições"_s : u"-"_s;
         },
         u"7 posições"_s, u"-"_s},
        {"METODO_B da empresa 1: sem linha de protesto",
         [](EntradaPreenchimento& e) {
             // The two texts differ by the protest line alone; the blank lines, the CNPJ line and
             // the closing pair of client and invoice stay in the same order.
             e.Metodo_Faturamento = u"METODO_B"_s;
             e.titulo[u"EMPRESA_LOCAL"_s] = 1;
             e.titulo[u"CODIGO_CLIENTE_REPRESENTANTE"_s] = u"77/12"_s;
             e.titulo[u"NOTA_SAIDA"_s] = 4711.0;
         },
         instrucoes,
         u"  |PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO|  |C.N.P.J./CEDENTE - 12345678000195|  |  |  |(77/12) (NF: 4711)"_s,
         u"  |C.N.P.J./CEDENTE - 12345678000195|  |  |  |(77/12) (NF: 4711)"_s},
        {"METODO_E: o protesto antes da ordem de pagamento",
         [](EntradaPreenchimento& e) { e.Metodo_Faturamento = u"METODO_E"_s; }, instrucoes,
         u"Apos o vencimento cobrar 2%|***Ordem de pagamento nao quita o boleto***|Sujeito a protesto apos 03 dias do vencimento"_s,
         u"Apos o vencimento cobrar 2%|Sujeito a protesto apos 03 dias do vencimento|***Ordem de pagamento nao quita o boleto***"_s},
        {"METODO_E no banco 1: as linhas também",
         [](EntradaPreenchimento& e) {
             // For this bank the run leaves the instructions empty while the laser path writes the
             // three lines, in its own order with the protest second.
             e.Metodo_Faturamento = u"METODO_E"_s;
             comBanco(e, 1);
             e.NumeroBoletoTitulo = u"12345670000000012"_s;
         },
         instrucoes, u""_s,
         u"Apos o vencimento cobrar 2%|Sujeito a protesto apos 03 dias do vencimento|***Ordem de pagamento nao quita o boleto***"_s},
        {"METODO_H no banco 107: a multa diária em reais, 2 % de 1.500,00",
         [](EntradaPreenchimento& e) {
             // 1500.00 at 2 % gives the R$30,00 of the text. Both paths must write the same here,
             // so this case guards a likeness and not a difference.
             e.Metodo_Faturamento = u"METODO_H"_s;
             comBanco(e, 107);
         },
         instrucoes,
         u"Após o vencimento cobrar R$30,00 diários, referentes a mora.|Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto."_s,
         u"Após o vencimento cobrar R$30,00 diários, referentes a mora.|Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto."_s},
        {"valor atualizado: sem as linhas de fecho",
         [](EntradaPreenchimento& e) { e.OpcaoValor = 2; }, instrucoes,
         u"ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.|VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS."_s,
         u""_s},
        {"nada calculado para guardar",
         [](EntradaPreenchimento&) {},
         [](const TkqTitulo&, const ResultadoPreenchimento& r) {
             // Sizes are enough here: 47 digits and eight lines after a run, none of either on the
             // laser path.
             return QString::number(r.linhaDigitavel.size()) + u" "_s + QString::number(r.linhasInstrucao.size());
         },
         u"47 8"_s, u"0 0"_s},
    };
    for (const CasoLaser& c : casos) {
        for (const bool laser : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (laser ? " (laser)" : " (geração)"));
            // Rebuilt for each of the two fills, because prepara changes the input it is given.
            // The laser flag is set after prepara, so a case cannot override it.
            EntradaPreenchimento e = entradaBase();
            c.prepara(e);
            e.laser = laser;
            auto modelo = NovoModeloBoleto();
            const ResultadoPreenchimento r = PreencheBoletoTitulo(*modelo, e);
            // Compared as std::string, which a failed check prints as readable text.
            EXPECT_EQ(c.olha(*modelo, r).toStdString(), (laser ? c.laser : c.normal).toStdString());
        }
    }
}

// Adds nothing to the database fixture; it gives the engine tests a suite of their own, since
// googletest does not let TEST and TEST_F share a suite name.
class PreenchimentoNoMotor : public GeracaoBoletoTest
{
};

// The model used to be one object for the whole run: what the first title set only under a
// condition (guarantor, discount) was printed on the second.
TEST_F(PreenchimentoNoMotor, ASecondTitleGetsNeitherTheGuarantorNorTheDiscountOfTheFirst)
{
    // Account 11 carries the guarantor; the second title stays on its default account, which has
    // none.
    exec(u"insert into korva_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, codigo_banco, sequencial_agencia, "
         "numero_conta, digito_conta, codigo_cedente, digito_cedente, imprime_sacador_avalista, sacador_avalista, "
         "cpf_cnpj_avalista) values (11, 1, 341, 1, '54321', '0', '54321', '0', 1, 'Garantidora Sul', '11222333000181')"_s);
    // The first title brings both conditional parts, the guarantor through its account and the
    // discount through its own columns, so either could leak into the next.
    addTitulo(1, u"sequencial_conta_corrente = 11, desconto = 2, data_desconto = to_date('01/04/2025', 'dd/mm/yyyy')"_s);
    addTitulo(2);
    // The order matters: title 1 has to be filled first for anything of it to be left over.
    lista({1, 2});
    MotorBoleto m;
    m.Faturamento = 1;
    // After the run, kqBoleto holds the last title filled, which is what the checks below read.
    ASSERT_TRUE(m.GerarBoleto(u"M"_s, u"V"_s, 0, QDate(2025, 4, 1), {}, false, false, false));
    EXPECT_TRUE(m.kqBoleto->SacadoAvalista().Nome.isEmpty());
    EXPECT_TRUE(m.kqBoleto->SacadoAvalista().NumeroCPFCGC.isEmpty());
    EXPECT_EQ(m.kqBoleto->ValorDesconto, Currency());
    EXPECT_FALSE(m.kqBoleto->DataDesconto.isValid());
    // Title 1 is on account 54321, so this number shows that the model examined is really that of
    // title 2.
    EXPECT_EQ(m.kqBoleto->Cedente.ContaBancaria().NumeroConta, u"12345"_s);
}

// Two titles, the first with an observation and the second without: the second's lines come from
// its own instructions.
TEST_F(PreenchimentoNoMotor, InstructionLinesAreWorkedOutAnewForEachTitle)
{
    // Sets the observation on account 10, which title 1 uses; account 11, inserted next for title
    // 2, gets none.
    exec(u"update korva_fin.conta_corrente set utiliza_observacao_boleto = 1, observacao_boleto = 'Nao receber apos 30 dias.' "
         "where sequencial_conta_corrente = 10"_s);
    exec(u"insert into korva_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, codigo_banco, sequencial_agencia, "
         "numero_conta, digito_conta, codigo_cedente, digito_cedente) values (11, 1, 341, 1, '54321', '0', '54321', '0')"_s);
    // This billing method writes three instruction lines of its own, so the title without an
    // observation has something to store.
    exec(u"update korva.config_korva set calculo_faturamento = 'METODO_E'"_s);
    addTitulo(1);
    addTitulo(2, u"sequencial_conta_corrente = 11"_s);
    lista({1, 2});
    MotorBoleto m;
    m.Faturamento = 1;
    ASSERT_TRUE(m.GerarBoleto(u"M"_s, u"V"_s, 0, QDate(2025, 4, 1), {}, false, false, false));
    const auto linhas = rows(u"select linha_instrucao_1, linha_instrucao_2, linha_instrucao_3 "
                             "from korva_fin.titulo_receber_boleto order by sequencial_titulo_receber"_s);
    // Stops the test before the rows are indexed if a title was not stored.
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0][0].toString(), u"Nao receber apos 30 dias."_s);
    // A line without text is stored as null, not as an empty string.
    EXPECT_TRUE(linhas[0][1].isNull());
    // The whole row is compared, so a line left from the first title would show. The order is that
    // of the run, with the protest last, and not that of the laser path.
    EXPECT_EQ(linhas[1], (QVariantList{u"Apos o vencimento cobrar 2%"_s, u"***Ordem de pagamento nao quita o boleto***"_s,
                                       u"Sujeito a protesto apos 03 dias do vencimento"_s}));
}

} // namespace
