// The modality window's panel dispatch and launch-form handlers as pure rules: what each bank and
// launch form shows, which columns it writes, and the favoured-party defaults of a new row.
#include "payables/modality/PaineisModalidade.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace paineis;

namespace {

// Checks the rules that turn a paying bank and a launch form into instructions for the modality
// window, with no window or database in play. An Entrada goes into MostraTabModalidade and a
// Modelo comes out, a list of Passo steps that the tests query by control or column.
// FormaLancamentoEscolhida gives the same kind of Modelo for an item picked in a launch-form
// combo. A column the model leaves out is one the row keeps, so not written and written empty are
// different results. kTitulo is the usual title, a supplier with no separate favoured party.
const QVariantMap kTitulo = {{u"RAZAO_SOCIAL_FORNECEDOR"_s, u"Fornecedor A"_s},
                             {u"TIPO_PESSOA_FORNECEDOR"_s, u"J"_s},
                             {u"CGC_FORNECEDOR"_s, u"11222333000181"_s},
                             {u"CODIGO_FAVORECIDO"_s, 0}};

// Builds the input for a changed row in the CNAB 240 layout unless told otherwise. linha, visivel,
// fgts and empresaLocal keep the defaults of Entrada, so a test that depends on one of them has to
// set it.
Entrada entrada(int banco, const QString& modalidade, EstadoLinha estado = EstadoLinha::Edicao,
                const QString& leiaute = u"CNAB 240"_s)
{
    Entrada e;
    e.banco = banco;
    e.modalidade = modalidade;
    e.estado = estado;
    e.leiaute = leiaute;
    e.titulo = kTitulo;
    return e;
}

/// The controls a model touches, beyond the common start every bank runs.
QStringList controlesTocados(const Modelo& m)
{
    // Column writes, calls and messages act on no control, and TabPix and pnlObservacao belong to
    // the common start; what is left is the work of a bank's own rules. A control is listed once
    // for each step that names it.
    QStringList r;
    for (const Passo& p : m.passos)
        if (p.tipo != Passo::Coluna && p.tipo != Passo::Chamada && p.tipo != Passo::Mensagem
            && p.controle != u"TabPix"_s && p.controle != u"pnlObservacao"_s)
            r << p.controle;
    return r;
}

TEST(PaineisModalidade, BanksWithoutPanelRulesOnlyGetTheFavouredDefaults)
{
    // The dispatch has no panel rules for 0 and 999. 399 does have a sheet of its own but gets no
    // steps inside it here; its launch-form handler arranges those sheets instead.
    for (int banco : {0, 999, 399}) {
        SCOPED_TRACE(banco);
        Entrada e = entrada(banco, u"01"_s, EstadoLinha::Insercao);
        // What is already visible decides the defaults. With the HSBC tab showing, the favoured
        // party can be seen and is filled in; for the other two banks every control named by
        // ControlesLidos is marked hidden, so nothing is.
        if (banco == 399)
            e.visivel.insert(u"TabHSBC"_s, true);
        else
            for (const QString& c : ControlesLidos())
                e.visivel.insert(c, false);
        const Modelo m = MostraTabModalidade(e);
        EXPECT_EQ(controlesTocados(m), QStringList()) << "nothing inside any tab changes";
        EXPECT_FALSE(m.chama(u"MontaCamposBoleto"_s));
        // HSBC's tab shows the favoured party, so a new row takes the supplier; an unknown bank shows none.
        EXPECT_EQ(m.coluna(u"RAZAO_SOCIAL_FAVORECIDO"_s).has_value(), banco == 399);
        // value_or turns a column that was not written into an empty text, so the other two banks
        // pass with no document at all; for 399 it is the supplier's CGC from kTitulo.
        EXPECT_EQ(m.coluna(u"CNPJ_CPF_FAVORECIDO"_s).value_or(QVariant()).toString(),
                  banco == 399 ? u"11222333000181"_s : QString());
    }
}

TEST(PaineisModalidade, BradescoLayoutChoosesTheSheets)
{
    // grade tells whether the bar-code fields are set up. In these cases a layout other than CNAB
    // 240, the empty one included, must land on TabDDA without them.
    struct Caso
    {
        QString leiaute;
        QString folha;
        bool grade;
    } casos[] = {{u"CNAB 240"_s, u"TabDupBancariaBradesco"_s, true},
                 {u"CNAB 500"_s, u"TabDDA"_s, false},
                 {QString(), u"TabDDA"_s, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.leiaute.toStdString());
        const Modelo m = MostraTabModalidade(entrada(237, u"30"_s, EstadoLinha::Edicao, c.leiaute));
        EXPECT_TRUE(m.ultimo(Passo::SoAba, c.folha).has_value());
        EXPECT_TRUE(m.ultimo(Passo::Ativa, c.folha).has_value());
        EXPECT_EQ(m.chama(u"MontaCamposBoleto"_s), c.grade);
        EXPECT_FALSE(m.tocaControles(c.grade ? u"TabDDA"_s : u"TabDupBancariaBradesco"_s))
            << "each layout has its own tab";
    }
}

TEST(PaineisModalidade, AnUnlistedLaunchFormLeavesTheSheetsAsTheyWere)
{
    const QStringList folhas = {u"TabCreditoCC"_s, u"TabDupBancaria"_s, u"TabTributo"_s, u"TabIpva"_s, u"tbPIX"_s,
                                u"TabSheet_"_s, u"TabDDA"_s};
    // An unlisted form must add no step for these sheets, not even one that hides them, so the
    // window keeps whatever sheet was open. The null text is a row that has no launch form.
    for (int banco : {1, 33, 341, 356, 409, 745}) {
        for (const QString& forma : {u"99"_s, QString()}) {
            SCOPED_TRACE(banco);
            const Modelo m = MostraTabModalidade(entrada(banco, forma));
            for (const QString& f : folhas)
                EXPECT_FALSE(m.tocaControles(f)) << f.toStdString();
        }
    }
    // Bank 41 reacts differently: its page control is hidden and stripped of tabs. The form 4 is
    // tried because it is a piece of 41, 43 and 45, and a search for text inside the list would
    // wrongly open the current-account page.
    for (const QString& forma : {u"99"_s, u"4"_s}) {
        const Modelo m = MostraTabModalidade(entrada(41, forma));
        EXPECT_EQ(m.visivel(u"pgcBanrisulTipoDocumentos"_s), false) << "the view-driven banks keep the pages hidden";
        EXPECT_TRUE(m.ultimo(Passo::SemAbas, u"pgcBanrisulTipoDocumentos"_s).has_value());
        EXPECT_FALSE(m.ultimo(Passo::SoAba, u"tabBanrisulContaCorrente"_s).has_value()) << forma.toStdString();
    }
}

TEST(PaineisModalidade, ItauTaxAndPixLeaveTheCreditSheet)
{
    // Form 16 brings the tax sheet to the front but says nothing about the credit sheet, so no
    // step may hide TabCreditoCCItau either.
    const Modelo tributo = MostraTabModalidade(entrada(341, u"16"_s));
    EXPECT_EQ(tributo.aba(u"TabTributoItau"_s), true);
    EXPECT_TRUE(tributo.ultimo(Passo::Ativa, u"TabTributoItau"_s).has_value());
    EXPECT_FALSE(tributo.tocaControles(u"TabCreditoCCItau"_s)) << "the credit sheet keeps its tab";
    EXPECT_EQ(tributo.visivel(u"pnlCodigoPagamento"_s), true);
    EXPECT_EQ(tributo.visivel(u"pnlDadosFavorecidoItau"_s), false);

    // Both PIX forms share one sheet, and the form decides which memo accepts input: 45 the key,
    // 47 the QR code. The other memo has to be switched off by a step of its own, or it would stay
    // enabled from an earlier choice.
    for (const QString& forma : {u"45"_s, u"47"_s}) {
        const Modelo pix = MostraTabModalidade(entrada(341, forma));
        EXPECT_EQ(pix.aba(u"tbPIX"_s), true);
        EXPECT_FALSE(pix.tocaControles(u"TabCreditoCCItau"_s));
        EXPECT_FALSE(pix.ultimo(Passo::Ativa, u"tbPIX"_s).has_value()) << "the active sheet stays";
        EXPECT_EQ(pix.ultimo(Passo::Habilitado, u"memoQRCode"_s)->toBool(), forma == u"47"_s);
        EXPECT_EQ(pix.ultimo(Passo::Habilitado, u"memoChave"_s)->toBool(), forma == u"45"_s);
    }
}

TEST(PaineisModalidade, BillsWithBarCodeWithAndWithoutFgts)
{
    // The same rule holds for two banks whose controls have different names, so each case carries
    // the names of its tax tab, FGTS panel and credit tab.
    struct Caso
    {
        int banco;
        const char* tributo;
        const char* fgts;
        const char* credito;
    } casos[] = {{1, "TabTributoBB", "pnlFGTSBB", "TabCreditoCCBB"},
                 {356, "TabTributoReal", "pnlFGTSReal", "TabCreditoCCReal"}};
    for (const Caso& c : casos) {
        for (bool fgts : {false, true}) {
            // One number carries both parts of the case: 10 is bank 1 without FGTS, 3561 is bank
            // 356 with it.
            SCOPED_TRACE(c.banco * 10 + fgts);
            Entrada e = entrada(c.banco, u"11"_s, EstadoLinha::Edicao);
            e.fgts = fgts;
            const Modelo m = MostraTabModalidade(e);
            EXPECT_EQ(m.aba(QString::fromLatin1(c.tributo)), fgts);
            EXPECT_EQ(m.visivel(QString::fromLatin1(c.fgts)), fgts);
            EXPECT_EQ(m.aba(QString::fromLatin1(c.credito)), false);
            EXPECT_TRUE(m.chama(u"MontaCamposBoleto"_s));
            // Without FGTS the service type is "98" in edit state too; with it the row keeps its own.
            EXPECT_EQ(m.coluna(u"FINALIDADE_DOC"_s).value_or(u"kept"_s).toString(), fgts ? u"kept"_s : u"98"_s);
        }
    }
}

TEST(PaineisModalidade, ANewRowLosesTheNameAndDocumentItsBankCannotShow)
{
    // The two flags say which values a new row must lose. They are separate because one may go
    // without the other: Itaú tax keeps the name and loses the document.
    struct Caso
    {
        const char* nome;
        int banco;
        QString forma;
        QString leiaute;
        bool nomeVazio, documentoVazio;
    } casos[] = {
        {"Bradesco CNAB 240 tax", 237, u"16"_s, u"CNAB 240"_s, true, true},
        {"Bradesco CNAB 240 credit", 237, u"01"_s, u"CNAB 240"_s, false, false},
        {"Itaú tax", 341, u"17"_s, u"CNAB 240"_s, false, true},
        {"Banco do Brasil DARF", 1, u"16"_s, u"CNAB 240"_s, true, true},
        {"Santander IPVA", 33, u"25"_s, u"CNAB 240"_s, true, true},
        {"Sicoob tax", 756, u"17"_s, u"CNAB 240"_s, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Entrada e = entrada(c.banco, c.forma, EstadoLinha::Insercao, c.leiaute);
        // The row starts with a typed name and a CPF, so an emptied column is a real change. Where
        // a flag is false the model must not mention the column, and the typed value stays.
        e.linha = {{u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Nome digitado"_s}, {u"CNPJ_CPF_FAVORECIDO"_s, u"52998224725"_s}};
        const Modelo m = MostraTabModalidade(e);
        // For this bank and form the name is emptied although its panel is visible, so the
        // visibility of that panel alone cannot be taken as the rule.
        if (c.banco == 237 && c.forma == u"16"_s) {
            EXPECT_EQ(m.visivel(u"pnlFavorecidoBradesco"_s), true) << "the name panel itself stays visible";
        }
        EXPECT_EQ(m.coluna(u"RAZAO_SOCIAL_FAVORECIDO"_s).has_value(), c.nomeVazio);
        if (c.nomeVazio) {
            EXPECT_EQ(m.coluna(u"RAZAO_SOCIAL_FAVORECIDO"_s)->toString(), QString());
        }
        EXPECT_EQ(m.coluna(u"CNPJ_CPF_FAVORECIDO"_s).has_value(), c.documentoVazio);
        // The person type goes with the document: it is written in the same cases and left alone
        // in the others.
        EXPECT_EQ(m.coluna(u"TIPO_PESSOA_FAVORECIDO"_s).has_value(), c.documentoVazio);
    }
    // A changed row keeps what it has.
    Entrada e = entrada(237, u"16"_s, EstadoLinha::Edicao);
    e.linha = {{u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Nome digitado"_s}};
    EXPECT_FALSE(MostraTabModalidade(e).coluna(u"RAZAO_SOCIAL_FAVORECIDO"_s).has_value());
}

TEST(PaineisModalidade, FavouredPartyOfTheTitle)
{
    QVariantMap titulo = kTitulo;
    // This insert merges the maps and overwrites equal keys, so CODIGO_FAVORECIDO goes from 0 to
    // 7. The title now has a favoured party apart from its supplier, whose name and CGC must no
    // longer be used.
    titulo.insert({{u"CODIGO_FAVORECIDO"_s, 7}, {u"CGC_FAVORECIDO"_s, 12345678000195.0},
                   {u"RAZAO_FAVORECIDO"_s, u"Favorecido B"_s}, {u"CODIGO_BANCO_FAVORECIDO_CCE"_s, 237},
                   {u"AGENCIA_FAVORECIDO_CCE"_s, 1234}, {u"DIGITO_AGENCIA_CCE"_s, u"5"_s},
                   {u"CONTA_FAVORECIDO_CCE"_s, 98765}, {u"DIGITO_CONTA_FAVORECIDO_CCE"_s, u"0"_s}});
    // Form 01 shows the party and form 16 does not, so the second case must leave name and
    // document empty while the bank account is still filled in.
    struct Caso
    {
        const char* nome;
        QString forma;
        bool nomeMostrado;
    } casos[] = {{"credit shows the party", u"01"_s, true}, {"tax hides it", u"16"_s, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Entrada e = entrada(1, c.forma, EstadoLinha::Insercao);
        e.titulo = titulo;
        const Modelo m = MostraTabModalidade(e);
        // The account always comes from the title, even where no panel shows it.
        EXPECT_EQ(m.coluna(u"CODIGO_BANCO_FORNECEDOR"_s)->toInt(), 237);
        EXPECT_EQ(m.coluna(u"CODIGO_AGENCIA_FORNECEDOR"_s)->toInt(), 1234);
        EXPECT_EQ(m.coluna(u"CONTA_CORRENTE_FORNECEDOR"_s)->toInt(), 98765);
        EXPECT_EQ(m.coluna(u"DIGITO_AGENCIA_FORNECEDOR"_s)->toString(), u"5"_s);
        EXPECT_EQ(m.coluna(u"DIGITO_CONTA_FORNECEDOR"_s)->toString(), u"0"_s);
        EXPECT_EQ(m.coluna(u"RAZAO_SOCIAL_FAVORECIDO"_s)->toString(), c.nomeMostrado ? u"Favorecido B"_s : QString());
        // The CGC arrives as a double, and its 14 digits must come out as 12345678000195, with no
        // exponent and no decimals.
        EXPECT_EQ(m.coluna(u"CNPJ_CPF_FAVORECIDO"_s)->toString(), c.nomeMostrado ? u"12345678000195"_s : QString())
            << "the number is stored as text";
    }
}

TEST(PaineisModalidade, ItauDrawerAndPayerInAnyState)
{
    // The state is edit because these copies, unlike the favoured-party defaults, also apply to a
    // row that already exists.
    Entrada e = entrada(341, u"30"_s, EstadoLinha::Edicao);
    e.linha = {{u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Fav"_s}, {u"TIPO_PESSOA_FAVORECIDO"_s, u"F"_s},
               {u"CNPJ_CPF_FAVORECIDO"_s, u"52998224725"_s}, {u"RAZAO_SOCIAL_PAGADOR"_s, u"Já tem"_s}};
    e.titulo.insert(u"CODIGO_EMPRESA_LOCAL"_s, 3);
    QVariant pedida;
    // The company's data reach the rules through this callback. It records the code it was asked
    // for, so the test can tell that the title's CODIGO_EMPRESA_LOCAL was passed on and not some
    // other number.
    e.empresaLocal = [&](const QVariant& codigo) -> std::optional<QVariantMap> {
        pedida = codigo;
        return QVariantMap{{u"RAZAO_SOCIAL"_s, u"Empresa 3"_s}, {u"TIPO_PESSOA"_s, u"J"_s}, {u"CGC"_s, u"1"_s}};
    };
    Modelo m = MostraTabModalidade(e);
    // Holds even though this row already has a payer: the lookup is made, but its answer is not
    // used.
    EXPECT_EQ(pedida.toInt(), 3);
    EXPECT_EQ(m.coluna(u"RAZAO_SOCIAL_SACADOR"_s)->toString(), u"Fav"_s);
    EXPECT_EQ(m.coluna(u"CNPJ_CPF_SACADOR"_s)->toString(), u"52998224725"_s);
    EXPECT_FALSE(m.coluna(u"RAZAO_SOCIAL_PAGADOR"_s).has_value()) << "a payer already there stays";
    e.linha.remove(u"RAZAO_SOCIAL_PAGADOR"_s);
    m = MostraTabModalidade(e);
    EXPECT_EQ(m.coluna(u"RAZAO_SOCIAL_PAGADOR"_s)->toString(), u"Empresa 3"_s);
    EXPECT_EQ(m.coluna(u"TIPO_PESSOA_PAGADOR"_s)->toString(), u"J"_s);
}

// --- list membership of the view-driven banks ---------------------------------------------------------

TEST(PaineisModalidade, ListMembershipIsByWholeCode)
{
    // Most of the false cases are pieces of the list text that a plain substring search would
    // accept: 4 within 41, AB within CAB, and "0, 3" across the separator of 20, 30, 31. An empty
    // code belongs to no list either.
    struct Caso
    {
        const char* lista;
        QString codigo;
        bool dentro;
    } casos[] = {
        {"41, 43, 45", u"4"_s, false}, {"41, 43, 45", u"45"_s, true}, {"01, 03, 05, 10", u"1"_s, false},
        {"01, 03, 05, 10", u"10"_s, true}, {"11", u"1"_s, false}, {"11", u"11"_s, true},
        {"CC, DOC, TED, CHQ", u"C"_s, false}, {"CC, DOC, TED, CHQ", u"CHQ"_s, true},
        {"CAB, COB", u"AB"_s, false}, {"16, 17, 18", QString(), false}, {"20, 30, 31", u"0, 3"_s, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(NaLista(QString::fromLatin1(c.lista), c.codigo), c.dentro) << c.lista << " / " << c.codigo.toStdString();
    // Every code the four banks use still finds its sheet.
    struct Folha
    {
        // The bank is part of the key, because the same code may lead to different sheets: 20
        // opens tabBanrisulTT at bank 41 but tabSofisaTributo at 637, and 45 is a current-account
        // form at 41 but PIX at 637.
        int banco;
        const char* formas;
        const char* folha;
    } folhas[] = {
        {41, "01, 03, 05, 10, 41, 43, 45", "tabBanrisulContaCorrente"}, {41, "20, 30, 31", "tabBanrisulTT"},
        {41, "11", "tabBanrisulContasTributosComCodigoBarras"}, {41, "16, 17, 18", "tabBanrisulTributo"},
        {422, "CC, DOC, TED, CHQ", "tabSafraContaCorrente"}, {422, "CAB, COB", "tabSafraTitulo"},
        {637, "01, 03, 04, 05, 41, 43, 44, 50, 70", "tabSofisaContaCorrente"}, {637, "30, 31", "tabSofisaTT"},
        {637, "11", "tabSofisaContasTributosComCodigoBarras"},
        {637, "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27", "tabSofisaTributo"}, {637, "45, 47", "tabSofisaPIX"},
        {756, "01, 03, 05, 41, 43", "TbSCreditoCCSicoob"}, {756, "30, 31", "TbSDupBancariaSicoob"},
        {756, "11", "TbSContasTributosComCodigoBarrasSicoob"}, {756, "16, 17, 18", "TbSTributoSicoob"},
    };
    for (const Folha& f : folhas)
        for (const QString& forma : QString::fromLatin1(f.formas).split(u", "_s)) {
            // Splitting on comma and space yields each code on its own, and its model must contain
            // the step that makes this sheet the only tab.
            const Modelo m = MostraTabModalidade(entrada(f.banco, forma));
            EXPECT_TRUE(m.ultimo(Passo::SoAba, QString::fromLatin1(f.folha)).has_value()) << f.folha << " " << forma.toStdString();
        }
}

TEST(PaineisModalidade, ClearingHouseByLaunchFormAndState)
{
    struct Caso
    {
        int banco;
        const char* forma;
        EstadoLinha estado;
        std::optional<QString> compensacao; // nullopt: not written; "" cleared
    } casos[] = {
        {41, "03", EstadoLinha::Edicao, u"700"_s},     {41, "43", EstadoLinha::Insercao, u"018"_s},
        {41, "45", EstadoLinha::Edicao, u"009"_s},     {41, "01", EstadoLinha::Edicao, std::nullopt},
        {637, "03", EstadoLinha::Edicao, u"700"_s},    {637, "44", EstadoLinha::Edicao, u"018"_s},
        {637, "41", EstadoLinha::Insercao, std::nullopt}, {637, "05", EstadoLinha::Edicao, QString()},
        {756, "41", EstadoLinha::Edicao, u"018"_s},    {756, "01", EstadoLinha::Edicao, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.forma);
        const Modelo m = MostraTabModalidade(entrada(c.banco, QString::fromLatin1(c.forma), c.estado));
        const auto v = m.coluna(u"CODIGO_COMPENSACAO"_s);
        if (!c.compensacao) {
            EXPECT_FALSE(v.has_value());
        } else {
            // The text "not written" matches no case, so a column the model failed to clear cannot
            // pass for one that was cleared to an empty text.
            EXPECT_EQ(v.value_or(u"not written"_s).toString(), *c.compensacao);
        }
    }
}

// --- launch forms -----------------------------------------------------------------------------------

Modelo escolhe(const QString& combo, const QString& legenda, EstadoLinha estado = EstadoLinha::Edicao,
               const QVariantMap& linha = {}, const QVariantMap& titulo = kTitulo)
{
    // Picks an item by caption as the combo would. The helper returns a Modelo, and gtest's ASSERT
    // macros only work in functions returning void, so a missing table is reported by EXPECT_TRUE
    // and followed by the return of an empty model.
    const TabelaFormas* t = TabelaDoCombo(combo);
    EXPECT_TRUE(t) << combo.toStdString();
    if (!t)
        return {};
    int item = -1;
    // The comparison is exact, so the trailing tabs of the Bradesco captions have to be given by
    // the caller. An unknown caption leaves item at -1, which the check after the loop reports.
    for (size_t i = 0; i < t->itens.size(); ++i)
        if (t->itens[i].legenda == legenda)
            item = int(i);
    EXPECT_GE(item, 0) << legenda.toStdString();
    return FormaLancamentoEscolhida(*t, item, estado, linha, titulo);
}

TEST(FormasLancamento, EveryItemGivesItsCode)
{
    // Each list is spelled out in the combo's order, because the position is what the handler
    // receives: the expected pair at index i must belong to item i. An item added in the middle
    // shifts the ones after it.
    struct Combo
    {
        const char* combo;
        std::vector<std::pair<const char*, const char*>> itens; // in the list's order
    } combos[] = {
        {"dbFormaLancamentoItau",
         {{"CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01"}, {"CHEQUE PAGAMENTO/ADMINISTRATIVO", "02"}, {"DOC \"C\"", "03"},
          {"CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05"}, {"CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06"},
          {"DOC \"D\"", "07"}, {"ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10"}, {"PAGAMENTO DE CONCESSIONÁRIAS", "13"},
          {"DARF NORMAL", "16"}, {"GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17"}, {"DARF SIMPLES", "18"}, {"IPTU", "19"},
          {"GARE - SP ICMS", "22"}, {"IPVA", "25"}, {"DPVAT", "27"}, {"GR-PR - COM CÓDIGO DE BARRAS", "28"},
          {"PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30"},
          {"PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31"}, {"TED - OUTRO TITULAR", "41"},
          {"TED - MESMO TITULAR", "43"}, {"CARTÃO SALÁRIO", "60"}, {"PIX TRANSFERÊNCIA", "45"}, {"PIX QR-CODE", "47"}}},
        {"DBCBFormaLancamentoBradesco",
         {{"Cadastro de favorecidos \t", "99"}, {"Cartão Salário\t", "04"},
          {"Cheque Pagamento / Administrativo\t", "02"}, {"Crédito em Conta Corrente\t", "01"},
          {"Crédito em Conta Poupança\t", "05"}, {"Débito em Conta Corrente\t", "50"},
          {"Depósito Judicial em Conta Corrente\t", "71"}, {"Depósito Judicial em Poupança\t", "72"},
          {"DOC/TED\t", "03"}, {"Extrato de Conta Corrente\t", "40"}, {"Extrato de Conta Investimento\t", "73"},
          {"Extrato para Gestão de Caixa\t", "70"}, {"Liquidação de Títulos do Próprio Banco", "30"},
          {"OP à Disposição\t", "10"}, {"Pagamento com Autenticação\t", "20"},
          {"Pagamento de Contas e Tributos com Código de Barras\t", "11"},
          {"Pagamento de Títulos de Outros Bancos", "31"}, {"Pix QR-CODE", "47"}, {"Pix Transferência", "45"},
          {"TED - Mesma Titularidade \t", "43"}, {"TED - Outra Titularidade \t", "41"},
          {"TED para Transferência de Conta Investimento\t", "44"}, {"Tributo - DARF Normal\t", "16"},
          {"Tributo - DARF Simples\t", "18"}, {"Tributo - DARJ\t", "21"}, {"Tributo - DPVAT\t", "27"},
          {"Tributo - GARE-SP DR\t", "23"}, {"Tributo - GARE-SP ICMS\t", "22"}, {"Tributo - GARE-SP ITCMD\t", "24"},
          {"Tributo - GPS (Guia da Previdência Social)\t", "17"}, {"Tributo - IPTU - Prefeituras\t", "19"},
          {"Tributo - IPVA\t", "25"}, {"Tributo - Licenciamento\t", "26"}}},
        {"dbFormaLancamentoReal",
         {{"Crédito em Conta Corrente", "01"}, {"Cheque Pagamento / Administrativo", "02"}, {"DOC / TED", "03"},
          {"Recibo (OP à Disposição)", "10"}, {"Pagamento de Contas e Tributos com Código de Barras", "11"},
          {"Tributo - DARF Normal", "16"}, {"Tributo - GPS (Guia da Previdência Social)", "17"},
          {"Tributo - DARF Simples", "18"}, {"Pagamento com Autenticação", "20"}, {"Tributo - GARE SP ICMS", "22"},
          {"Tributo - GARE SP DR", "23"}, {"Tributo - GARE SP ITCMD", "24"}, {"Tributo - IPVA SP", "25"},
          {"Tributo - Licenciamento SP", "26"}, {"Tributo - DPVAT SP", "27"},
          {"Liquidação de Títulos do Próprio Banco", "30"}, {"Pagamento de Títulos de Outros Bancos", "31"},
          {"TED - Outra Titularidade", "41"}, {"TED - Mesma Titularidade", "43"}}},
        {"dbFormaLancamentoSantander",
         {{"Crédito em Conta Corrente", "01"}, {"Transferências para outros bancos (DOC, TED CIP e TED STR)", "03"},
          {"Crédito em Conta Poupança", "05"}, {"Ordem de Pagamento/Recibo", "10"},
          {"Pagamento de Contas e Tributos com Código de Barras", "11"}, {"Tributo - DARF Normal", "16"},
          {"Tributo - GPS (Guia da Previdência Social)", "17"}, {"Tributo - DARF Simples", "18"},
          {"Caixa \"Autenticação\"", "20"}, {"Tributo - GARE SP ICMS", "22"}, {"Tributo - GARE SP DR", "23"},
          {"Tributo - GARE SP ITCMD", "24"}, {"Tributo - IPVA SP, RS e MG", "25"},
          {"Tributo - LICENCIAMENTO SP, RS e MG", "26"}, {"Tributo - DPVAT SP, RS e MG", "27"},
          {"Liquidação de Títulos do Próprio Banco", "30"}, {"Liquidação de Títulos outros Bancos", "31"},
          {"Ordem de Crédito por Teleprocessamento - OCT", "35"}}},
        {"dbFormaLancamentoUnb",
         {{"Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01"},
          {"Crédito em Conta Corrente do Unibanco", "02"},
          {"OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03"},
          {"Ordem Pagamento/Cheque Administrativo", "04"}, {"Liquidação de Títulos do Próprio Banco", "30"},
          {"Pagamento de Títulos de Outros Bancos", "31"}, {"Tributo - DARF Simples", "05"},
          {"Tributo - DARF Normal", "06"}, {"Tributo - GPS (Guia da Previdência Social)", "07"}}},
        {"dbFormaLancamentoCtb",
         {{"DOC COMPE", "071"}, {"Transf. de fundos de uma conta Citibank para outra conta Citibank", "072"},
          {"Cheque administrativo", "073"}, {"Pagamento de título bancário (Ficha de Compensação)", "081"},
          {"TED (novo)", "083"}}},
        {"DBComboBox2",
         {{"Crédito Conta Corrente", "01"}, {"Crédito Administrativo", "02"}, {"DOC - Documento de Crédito", "03"},
          {"Crédito em Conta Poupança", "05"}, {"Emissão de Cheque Salário", "07"},
          {"Arrecadação de Tributos Federais", "34"},
          {"Liquidação de Títulos em Carteira de Cobrança no HSBC", "30"},
          {"Liquidação de Títulos em Carteira em outros Bancos", "31"}, {" ", ""}}},
    };
    for (const Combo& c : combos) {
        SCOPED_TRACE(c.combo);
        const TabelaFormas* t = TabelaDoCombo(QString::fromLatin1(c.combo));
        ASSERT_TRUE(t);
        ASSERT_EQ(t->itens.size(), c.itens.size());
        for (size_t i = 0; i < c.itens.size(); ++i) {
            const QString legenda = QString::fromUtf8(c.itens[i].first);
            // old is the code the row has before the choice. For the HSBC item with a blank
            // caption and no code the model must leave the column out, and old is what remains.
            const Modelo m = FormaLancamentoEscolhida(*t, int(i), EstadoLinha::Edicao,
                                                      {{u"MODALIDADE_PAGAMENTO"_s, u"old"_s}}, kTitulo);
            EXPECT_EQ(m.coluna(u"DESCRICAO_MODALIDADE"_s).value_or(QVariant()).toString(), legenda) << i;
            const QString codigo = QString::fromLatin1(c.itens[i].second);
            EXPECT_EQ(m.coluna(u"MODALIDADE_PAGAMENTO"_s).value_or(u"old"_s).toString(),
                      codigo.isEmpty() ? u"old"_s : codigo)
                << legenda.toStdString();
            // A saved row shows its item again.
            EXPECT_EQ(t->indice(legenda, codigo), int(i)) << legenda.toStdString();
            // The other combos leave the sheets to the panel dispatch, which this call requests;
            // HSBC's handler sets them with its own steps.
            EXPECT_EQ(m.chama(u"MostraTabModalidade"_s), t->banco != 399);
        }
    }
}

TEST(FormasLancamento, BradescoCaptionsAreStoredExactlyAndReselectedByCode)
{
    const TabelaFormas* t = TabelaDoCombo(u"DBCBFormaLancamentoBradesco"_s);
    ASSERT_TRUE(t);
    // Bradesco finds the item by code: position 31 is returned with or without the trailing tab,
    // and an exact caption with no code gives -1.
    EXPECT_EQ(t->indice(u"Tributo - IPVA\t"_s, u"25"_s), 31);
    EXPECT_EQ(t->indice(u"Tributo - IPVA"_s, u"25"_s), 31) << "a caption that lost its tab";
    EXPECT_EQ(t->indice(u"TED - Outra Titularidade"_s, u"41"_s), 20);
    EXPECT_EQ(t->indice(u"Cadastro de favorecidos \t"_s, QString()), -1);
    // Other combos choose by caption; a row stored without one shows its code's item.
    const TabelaFormas* itau = TabelaDoCombo(u"dbFormaLancamentoItau"_s);
    // Here the caption wins: DARF NORMAL is item 8 even when the row's code says 01. The code 16
    // helps only if the caption is empty, so Darf Normal in other letter case yields -1 despite a
    // matching code.
    EXPECT_EQ(itau->indice(u"DARF NORMAL"_s, u"01"_s), 8);
    EXPECT_EQ(itau->indice(QString(), u"16"_s), 8);
    EXPECT_EQ(itau->indice(u"Darf Normal"_s, u"16"_s), -1);
    const Modelo m = escolhe(u"DBCBFormaLancamentoBradesco"_s, u"Cadastro de favorecidos \t"_s);
    EXPECT_EQ(m.coluna(u"DESCRICAO_MODALIDADE"_s)->toString(), u"Cadastro de favorecidos \t"_s);
    EXPECT_EQ(m.coluna(u"MODALIDADE_PAGAMENTO"_s)->toString(), u"99"_s);
}

TEST(FormasLancamento, SideEffectsByItemAndState)
{
    // A row with an account at bank 399 and no FGTS. Its two variants change one column each:
    // comFgts sets the flag and banco237 the bank, which is what separates the paired Real and
    // HSBC cases.
    const QVariantMap conta = {{u"CODIGO_AGENCIA_FORNECEDOR"_s, 1}, {u"CONTA_CORRENTE_FORNECEDOR"_s, 2},
                               {u"CODIGO_BANCO_FORNECEDOR"_s, 399}, {u"PAGAMENTO_FGTS"_s, 0}};
    QVariantMap comFgts = conta;
    comFgts.insert(u"PAGAMENTO_FGTS"_s, 1);
    QVariantMap banco237 = conta;
    banco237.insert(u"CODIGO_BANCO_FORNECEDOR"_s, 237);
    // A null QVariant is what clearing a column writes. It is kept apart from the empty text,
    // which some forms write instead, as Real does for the favoured party of a tax.
    const QVariant limpa;
    struct Caso
    {
        const char* nome;
        const char* combo;
        const char* legenda;
        // The state alone can change the outcome: DARF Simples at Unibanco writes 6106 as
        // CODIGO_RECEITA_TRIBUTO and 5 as CODIGO_COMPENSACAO on a new row, but leaves both columns
        // out on a changed one, so what the row holds survives.
        EstadoLinha estado;
        // What the row already holds matters too: HSBC's form for other banks clears bank 399 but
        // leaves 237, and Real's bills get 22 with FGTS and 98 without.
        QVariantMap linha;
        std::vector<std::pair<const char*, QVariant>> escritas; // "-" first: must not be written
    } casos[] = {
        {"Itaú cheque clears the account", "dbFormaLancamentoItau", "CHEQUE PAGAMENTO/ADMINISTRATIVO",
         EstadoLinha::Edicao, conta,
         {{"CODIGO_AGENCIA_FORNECEDOR", limpa}, {"CONTA_CORRENTE_FORNECEDOR", limpa}, {"ID_PARAMETRO_PAGAMENTO_INSS", limpa},
          {"-TIPO_PESSOA_FAVORECIDO", {}}}},
        {"Itaú DARF Normal keeps the payment code", "dbFormaLancamentoItau", "DARF NORMAL", EstadoLinha::Insercao, conta,
         {{"-ID_PARAMETRO_PAGAMENTO_INSS", {}}, {"TIPO_PESSOA_FAVORECIDO", u"F"_s}, {"TIPO_CONTRIBUINTE", 2},
          {"FINALIDADE_DOC", u"20"_s}}},
        {"Itaú PIX key", "dbFormaLancamentoItau", "PIX TRANSFERÊNCIA", EstadoLinha::Edicao, conta,
         {{"CODIGO_BANCO_FORNECEDOR", limpa}, {"BANCO_CREDITO", limpa}, {"CONTA_CORRENTE_FORNECEDOR", limpa},
          {"PIX_QRCODE", limpa}, {"FINALIDADE_DOC", u"20"_s}, {"-CHAVE_PIX", {}}}},
        {"Itaú PIX QR code", "dbFormaLancamentoItau", "PIX QR-CODE", EstadoLinha::Edicao, conta,
         {{"TIPO_CHAVE", limpa}, {"CHAVE_PIX", limpa}, {"-PIX_QRCODE", {}}}},
        {"Bradesco new row", "DBCBFormaLancamentoBradesco", "Tributo - IPVA\t", EstadoLinha::Insercao, conta,
         {{"MODALIDADE_PAGAMENTO", u"25"_s}, {"FINALIDADE_DOC", u"01"_s}, {"ID_PARAMETRO_PAGAMENTO_INSS", limpa}}},
        {"Bradesco own titles", "DBCBFormaLancamentoBradesco", "Liquidação de Títulos do Próprio Banco",
         EstadoLinha::Edicao, conta, {{"MODALIDADE_PAGAMENTO", u"30"_s}, {"-FINALIDADE_DOC", {}}}},
        {"Real credit forces 356", "dbFormaLancamentoReal", "Crédito em Conta Corrente", EstadoLinha::Edicao, conta,
         {{"CODIGO_BANCO_FORNECEDOR", 356}, {"TIPO_CONTRIBUINTE", limpa}, {"-RAZAO_SOCIAL_FAVORECIDO", {}}}},
        {"Real tax empties the favoured", "dbFormaLancamentoReal", "Tributo - GARE SP DR", EstadoLinha::Edicao, conta,
         {{"RAZAO_SOCIAL_FAVORECIDO", u""_s}, {"TIPO_PESSOA_FAVORECIDO", u""_s}, {"-FINALIDADE_DOC", {}}}},
        {"Real bills without FGTS", "dbFormaLancamentoReal", "Pagamento de Contas e Tributos com Código de Barras",
         EstadoLinha::Insercao, conta, {{"FINALIDADE_DOC", u"98"_s}, {"-RAZAO_SOCIAL_FAVORECIDO", {}}}},
        {"Real bills with FGTS", "dbFormaLancamentoReal", "Pagamento de Contas e Tributos com Código de Barras",
         EstadoLinha::Insercao, comFgts, {{"FINALIDADE_DOC", u"22"_s}}},
        {"Real DPVAT", "dbFormaLancamentoReal", "Tributo - DPVAT SP", EstadoLinha::Edicao, conta,
         {{"FINALIDADE_DOC", u"22"_s}, {"NUMERO_PARCELA_NOTIFICACAO", u"5"_s}}},
        {"Unibanco DARF Simples, new", "dbFormaLancamentoUnb", "Tributo - DARF Simples", EstadoLinha::Insercao, conta,
         {{"TIPO_CONTRIBUINTE", u"1"_s}, {"FINALIDADE_DOC", u"6"_s}, {"CODIGO_RECEITA_TRIBUTO", u"6106"_s},
          {"CODIGO_COMPENSACAO", u"5"_s}}},
        {"Unibanco DARF Simples, changed", "dbFormaLancamentoUnb", "Tributo - DARF Simples", EstadoLinha::Edicao, conta,
         {{"-CODIGO_RECEITA_TRIBUTO", {}}, {"-CODIGO_COMPENSACAO", {}}}},
        {"Unibanco OCT", "dbFormaLancamentoUnb", "OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial",
         EstadoLinha::Edicao, conta, {{"FINALIDADE_DOC", u""_s}, {"CODIGO_BANCO_FORNECEDOR", 409}}},
        {"Citibank cheque keeps the branch", "dbFormaLancamentoCtb", "Cheque administrativo", EstadoLinha::Edicao, conta,
         {{"-CODIGO_FILIAL", {}}, {"FINALIDADE_DOC", limpa}, {"CODIGO_COMPENSACAO", limpa}}},
        {"Citibank TED clears it", "dbFormaLancamentoCtb", "TED (novo)", EstadoLinha::Edicao, conta,
         {{"CODIGO_FILIAL", limpa}}},
        {"HSBC other banks clears 399", "DBComboBox2", "Liquidação de Títulos em Carteira em outros Bancos",
         EstadoLinha::Edicao, conta, {{"CODIGO_BANCO_FORNECEDOR", limpa}, {"TIPO_CONTA", 1}, {"FINALIDADE_DOC", u"1"_s}}},
        {"HSBC other banks keeps 237", "DBComboBox2", "Liquidação de Títulos em Carteira em outros Bancos",
         EstadoLinha::Edicao, banco237, {{"-CODIGO_BANCO_FORNECEDOR", {}}}},
        {"HSBC taxes", "DBComboBox2", "Arrecadação de Tributos Federais", EstadoLinha::Edicao, conta,
         {{"FINALIDADE_DOC", u"95"_s}, {"-ID_PARAMETRO_PAGAMENTO_INSS", {}}}},
        {"HSBC savings", "DBComboBox2", "Crédito em Conta Poupança", EstadoLinha::Edicao, conta,
         {{"TIPO_CONTA", 2}, {"ID_PARAMETRO_PAGAMENTO_INSS", limpa}}},
        {"HSBC blank item", "DBComboBox2", " ", EstadoLinha::Edicao, conta,
         {{"-MODALIDADE_PAGAMENTO", {}}, {"-TIPO_CONTA", {}}, {"-CODIGO_BANCO_FORNECEDOR", {}}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Modelo m = escolhe(QString::fromLatin1(c.combo), QString::fromUtf8(c.legenda), c.estado, c.linha);
        for (const auto& [coluna, valor] : c.escritas) {
            if (coluna[0] == '-') {
                // The column name starts after the dash. The value given with such a pair is not
                // looked at.
                EXPECT_FALSE(m.coluna(QString::fromLatin1(coluna + 1)).has_value()) << coluna;
                continue;
            }
            const auto v = m.coluna(QString::fromLatin1(coluna));
            // Must end the test before v is read, since an empty optional has no value to compare.
            ASSERT_TRUE(v.has_value()) << coluna;
            // Nullness is compared first, so an empty text cannot pass for a cleared column. The
            // values are then compared as text, which lets the number 2 match the text 2.
            EXPECT_EQ(v->isNull(), valor.isNull()) << coluna;
            if (!valor.isNull()) {
                EXPECT_EQ(v->toString(), valor.toString()) << coluna;
            }
        }
    }
}

TEST(FormasLancamento, HsbcArrangesItsSheetsItself)
{
    // This form makes one sheet the only tab and also renames it, so both steps are read. The
    // sheet's caption is longer than the combo's item, which lacks the words "de Cobrança".
    const Modelo outros = escolhe(u"DBComboBox2"_s, u"Liquidação de Títulos em Carteira em outros Bancos"_s);
    EXPECT_TRUE(outros.ultimo(Passo::SoAba, u"TabSheet2"_s).has_value());
    EXPECT_EQ(outros.ultimo(Passo::Legenda, u"TabSheet2"_s)->toString(),
              u"Liquidação de Títulos em Carteira de Cobrança em outros Bancos"_s);
    EXPECT_FALSE(outros.chama(u"MostraTabModalidade"_s));
    const Modelo tributos = escolhe(u"DBComboBox2"_s, u"Arrecadação de Tributos Federais"_s);
    EXPECT_EQ(tributos.ultimo(Passo::Legenda, u"TabSheet1"_s)->toString(), u"Arrecadação de Tributos Federeais"_s);
    EXPECT_EQ(tributos.visivel(u"DBEdit11"_s), true);
    EXPECT_EQ(tributos.ultimo(Passo::SomenteLeitura, u"AdrockDBRadioGroup12"_s)->toBool(), true);
    EXPECT_EQ(tributos.ultimo(Passo::SomenteLeitura, u"DBEdit7"_s)->toBool(), true);
    // Savings and taxes both lock DBEdit7, but savings leaves DBEdit8 open and hides the DBEdit11
    // that taxes show. The steps have to say so in both directions, or a change of form would keep
    // the previous arrangement.
    const Modelo poupanca = escolhe(u"DBComboBox2"_s, u"Crédito em Conta Poupança"_s);
    EXPECT_EQ(poupanca.ultimo(Passo::SomenteLeitura, u"DBEdit7"_s)->toBool(), true);
    EXPECT_EQ(poupanca.ultimo(Passo::SomenteLeitura, u"DBEdit8"_s)->toBool(), false);
    EXPECT_EQ(poupanca.visivel(u"DBEdit11"_s), false);
    EXPECT_TRUE(escolhe(u"DBComboBox2"_s, u" "_s).passos.size() == 1) << "only the caption the combo stores";
}

TEST(FormasLancamento, SantanderMessagesAndSupplierBank)
{
    // The row's account is at bank 341, while this item pays into bank 33. The choice must tell
    // the user and force the bank to 33; a row already at 33 gets no message.
    const QVariantMap outroBanco = {{u"CODIGO_BANCO_FORNECEDOR"_s, 341}};
    const Modelo credito = escolhe(u"dbFormaLancamentoSantander"_s, u"Crédito em Conta Corrente"_s,
                                   EstadoLinha::Insercao, outroBanco);
    ASSERT_EQ(credito.ultimo(Passo::Mensagem, u".:: Somente Transferência Bancária ::."_s, AvisoInformacao).has_value(),
              true);
    EXPECT_EQ(credito.coluna(u"CODIGO_BANCO_FORNECEDOR"_s)->toInt(), 33);
    EXPECT_EQ(credito.coluna(u"CODIGO_COMPENSACAO"_s)->toString(), u"000"_s);
    EXPECT_FALSE(credito.chama(u"BancoDoFornecedor"_s)) << "item 0 keeps the forced bank";
    const Modelo ja33 = escolhe(u"dbFormaLancamentoSantander"_s, u"Crédito em Conta Corrente"_s,
                                EstadoLinha::Edicao, {{u"CODIGO_BANCO_FORNECEDOR"_s, 33}});
    EXPECT_FALSE(ja33.ultimo(Passo::Mensagem, u".:: Somente Transferência Bancária ::."_s, AvisoInformacao).has_value());
    // Savings, unlike the first item, asks for BancoDoFornecedor, but only when the row's
    // CODIGO_BANCO_MODALIDADE is 33; this call and the next differ in nothing but that column.
    EXPECT_TRUE(escolhe(u"dbFormaLancamentoSantander"_s, u"Crédito em Conta Poupança"_s, EstadoLinha::Edicao,
                        {{u"CODIGO_BANCO_MODALIDADE"_s, 33}})
                    .chama(u"BancoDoFornecedor"_s));
    EXPECT_FALSE(escolhe(u"dbFormaLancamentoSantander"_s, u"Crédito em Conta Poupança"_s, EstadoLinha::Edicao,
                         {{u"CODIGO_BANCO_MODALIDADE"_s, 341}})
                     .chama(u"BancoDoFornecedor"_s))
        << "only while the paying bank is Santander";

    // The warning depends on both the form and the title's OBSERVACAO_PAGFOR. This copy adds the
    // text, while the last check of each case goes back to plain kTitulo, which has none.
    QVariantMap observacao = kTitulo;
    observacao.insert(u"OBSERVACAO_PAGFOR"_s, u"Pagar no dia"_s);
    const QString aviso = u"Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não "
                          u"permite o envio.\r\nPor Favor verificar."_s;
    struct Caso
    {
        const char* legenda;
        bool avisa;
    } casos[] = {{"Tributo - DARF Normal", true}, {"Liquidação de Títulos outros Bancos", true},
                 {"Crédito em Conta Poupança", false}, {"Caixa \"Autenticação\"", false},
                 {"Ordem de Pagamento/Recibo", false}};
    for (const Caso& c : casos) {
        const Modelo m = escolhe(u"dbFormaLancamentoSantander"_s, QString::fromUtf8(c.legenda), EstadoLinha::Edicao,
                                 {{u"CODIGO_BANCO_FORNECEDOR"_s, 33}}, observacao);
        // The warning is found by its kind, AvisoAtencao, and its text is the value of the step.
        // The bank message checked earlier has the kind AvisoInformacao, so it cannot be mistaken
        // for this one.
        const auto texto = m.ultimo(Passo::Mensagem, QString(), AvisoAtencao);
        EXPECT_EQ(texto.has_value(), c.avisa) << c.legenda;
        if (texto) {
            EXPECT_EQ(texto->toString(), aviso);
        }
        EXPECT_FALSE(escolhe(u"dbFormaLancamentoSantander"_s, QString::fromUtf8(c.legenda), EstadoLinha::Edicao,
                             {{u"CODIGO_BANCO_FORNECEDOR"_s, 33}})
                         .ultimo(Passo::Mensagem, QString(), AvisoAtencao)
                         .has_value())
            << "no observation, no warning";
    }
}

} // namespace
