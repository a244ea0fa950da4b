// What the detail window lets the user change at show time, as cases over the rules.
#include "payables/RegrasExibicaoTitulo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using C = ControleTitulo;
using A = AcessoControle;

// The starting point for the cases in all three tests: a title in the Edicao state, origin D,
// approval N, with ativaOuDesativa on. Fields not set here keep the defaults of SituacaoExibicao.
// It returns by value, so a case can change its own copy without touching another; changing a
// value here shifts the expectations of every case built on it.
SituacaoExibicao alteracao()
{
    SituacaoExibicao s;
    s.estado = SituacaoExibicao::Edicao;
    s.origem = u"D"_s;
    s.situacaoAprovacao = u"N"_s;
    s.ativaOuDesativa = true;
    return s;
}

TEST(RegrasExibicaoTitulo, CasesOfStateOriginRightsAndModes)
{
    // A case lists just the controls that matter to it; a control left out of esperado is not
    // checked, so a new rule for it would pass unnoticed.
    struct Caso
    {
        const char* nome;
        SituacaoExibicao situacao;
        std::vector<std::pair<C, A>> esperado;
    };
    // Differs from the base in temPagamentos alone. The plain base follows it in the table as the
    // counterpart, so the step of Moeda from Livre to Travado can come from the payments and
    // nothing else.
    SituacaoExibicao pago = alteracao();
    pago.temPagamentos = true;
    SituacaoExibicao registroNaTela = alteracao();
    registroNaTela.registroNaTela = true;
    SituacaoExibicao folha = alteracao();
    folha.origem = u"L"_s;
    SituacaoExibicao tributacao = alteracao();
    tributacao.tributacaoEntrada = true;
    // Used twice: in the table for C::Novo, and after the loop for preencheDevolucao, which is a
    // field of the decision and not a control.
    SituacaoExibicao devolucao = alteracao();
    devolucao.estado = SituacaoExibicao::Insercao;
    devolucao.devolucao = true;
    SituacaoExibicao olharBloqueado = alteracao();
    olharBloqueado.estado = SituacaoExibicao::Consulta;
    olharBloqueado.ativaOuDesativa = false;
    olharBloqueado.alteraTituloPagar = false;
    // Copied from olharBloqueado with a single flag turned, so the pair isolates
    // alteraTituloPagar: Numero and Valor go from Travado to Livre and Observacao from
    // SomenteLeitura to Editavel, while Moeda and ObservacaoPagEletronico stay the same in both.
    SituacaoExibicao olharLiberado = olharBloqueado;
    olharLiberado.alteraTituloPagar = true;
    // ativaOuDesativa is off, yet CustoInclui is expected Livre: alteraDistribuicao has to win
    // over the look-only choice for the cost lines.
    SituacaoExibicao aprovado = alteracao();
    aprovado.ativaOuDesativa = false;
    aprovado.aprovacaoPagamento = true;
    aprovado.situacaoAprovacao = u"A"_s;
    aprovado.alteraDistribuicao = true;
    // Both ativaOuDesativa and alteraTituloPagar are off, which would leave the fields closed;
    // origin P with approval V in the Edicao state must open them again. The next situation
    // changes V to A and nothing else, and Valor and Numero are expected Travado.
    SituacaoExibicao previsaoVista = alteracao();
    previsaoVista.origem = u"P"_s;
    previsaoVista.situacaoAprovacao = u"V"_s;
    previsaoVista.ativaOuDesativa = false;
    previsaoVista.alteraTituloPagar = false;
    SituacaoExibicao previsaoAprovada = previsaoVista;
    previsaoAprovada.situacaoAprovacao = u"A"_s;
    // ativaOuDesativa stays on from the base, so the expected locks on Empresa and Fornecedor
    // cannot come from a look-only window.
    SituacaoExibicao notas = alteracao();
    notas.origem = u"M"_s;
    notas.estado = SituacaoExibicao::Consulta;

    const Caso casos[] = {
        {"a title with payments keeps its currency", pago, {{C::Moeda, A::Travado}, {C::Valor, A::Inalterado}}},
        {"without payments the currency opens", alteracao(), {{C::Moeda, A::Livre}}},
        {"a change from the register on screen keeps the title's identity",
         registroNaTela,
         {{C::Empresa, A::Travado}, {C::Numero, A::Travado}, {C::Valor, A::Travado}, {C::Origem, A::Travado},
          {C::Moeda, A::Travado}, {C::Observacao, A::Editavel}}},
        {"the same title through a viewer is not locked",
         alteracao(),
         {{C::Empresa, A::Editavel}, {C::Numero, A::Livre}, {C::Origem, A::Editavel}}},
        {"payroll: all locked but the electronic-payment remark",
         folha,
         {{C::Valor, A::Travado}, {C::Numero, A::Travado}, {C::Origem, A::Travado}, {C::Encargos, A::Travado},
          {C::Observacao, A::Travado}, {C::ObservacaoPagEletronico, A::Editavel}}},
        {"entry taxation: read-only but cost changes, remarks and occurrences",
         tributacao,
         {{C::Valor, A::SomenteLeitura}, {C::Fornecedor, A::SomenteLeitura}, {C::CustoAltera, A::Livre},
          {C::CustoInclui, A::Travado}, {C::CustoExclui, A::Travado}, {C::Parcela, A::Travado},
          {C::Observacao, A::Editavel}}},
        {"return mode fills the return in and forbids a new title", devolucao, {{C::Novo, A::Travado}}},
        {"a look where the company forbids changes",
         olharBloqueado,
         {{C::Numero, A::Travado}, {C::Observacao, A::SomenteLeitura}, {C::ObservacaoPagEletronico, A::SomenteLeitura},
          {C::Origem, A::SomenteLeitura}, {C::Valor, A::Travado}, {C::Moeda, A::Travado}}},
        {"a look where the company allows changes",
         olharLiberado,
         {{C::Numero, A::Livre}, {C::Observacao, A::Editavel}, {C::ObservacaoPagEletronico, A::SomenteLeitura},
          {C::Valor, A::Livre}, {C::Moeda, A::Travado}}},
        {"approved: cost lines by the user's right",
         aprovado,
         {{C::CustoInclui, A::Livre}, {C::EmpresaLocal, A::Travado}}},
        {"a seen forecast reopens in a change",
         previsaoVista,
         {{C::Valor, A::Livre}, {C::Numero, A::Livre}, {C::Especie, A::Livre}, {C::Origem, A::Livre}}},
        {"an approved forecast does not", previsaoAprovada, {{C::Valor, A::Travado}, {C::Numero, A::Travado}}},
        {"goods receipt: company and supplier locked", notas, {{C::Empresa, A::Travado}, {C::Fornecedor, A::Travado}}},
    };
    for (const Caso& c : casos) {
        const DecisaoExibicao d = RegrasExibicaoTitulo(c.situacao);
        // The values are compared as int so that a failure shows readable numbers; the message
        // adds the case and the control's number to find the row.
        for (const auto& [controle, acesso] : c.esperado)
            EXPECT_EQ(int(d[controle]), int(acesso)) << c.nome << ", control " << int(controle);
    }
    EXPECT_TRUE(RegrasExibicaoTitulo(devolucao).preencheDevolucao);
    EXPECT_FALSE(RegrasExibicaoTitulo(alteracao()).preencheDevolucao);
    EXPECT_TRUE(RegrasExibicaoTitulo(aprovado).alteraDistribuicao);
}

// Which origins may be chosen, the local company by invoicing method and collection parameter, the
// distribution-table panel: later rules override earlier ones.
TEST(RegrasExibicaoTitulo, OriginItemsLocalCompanyAndDistributionTable)
{
    using I = AcessoItem;
    // Items are addressed by zero-based position, so the eighth item is index 7. controles has a
    // default, which lets rows that check items alone leave it out.
    struct Caso
    {
        const char* nome;
        SituacaoExibicao situacao;
        std::vector<std::pair<int, I>> itens;
        std::vector<std::pair<C, A>> controles = {};
    };
    // Only the state differs from the base, since ativaOuDesativa remains on. That is enough to
    // turn item 6 from Desabilitado to Habilitado.
    SituacaoExibicao olhar = alteracao();
    olhar.estado = SituacaoExibicao::Consulta;
    SituacaoExibicao conversao = alteracao();
    conversao.origem = u"O"_s;
    // With eight items the same positions mean other origins: the Habilitado that olhar expects at
    // index 6 is expected at 7 here, and 6 is Desabilitado. Code that uses a fixed index must take
    // itensOrigem into account.
    SituacaoExibicao academico = olhar;
    academico.itensOrigem = 8;
    SituacaoExibicao avulsoNaTela = olhar;
    avulsoNaTela.registroNaTela = true;
    avulsoNaTela.itensOrigem = 8;
    SituacaoExibicao previsaoContrato = alteracao();
    previsaoContrato.origem = u"P"_s;
    previsaoContrato.situacaoAprovacao = u"V"_s;
    previsaoContrato.cadastroContrato = true;
    // The locking combination: one day left and a stored approval of A. situacaoAprovacao is still
    // N from the base, so the lock has to follow aprovacaoArmazenada. Each of the three copies
    // below breaks the combination in one way and expects EmpresaLocal to be Livre: two days
    // instead of one, a stored N, or a stored recno.
    SituacaoExibicao metodoC = alteracao();
    metodoC.metodoC = true;
    metodoC.diasAteVencimentoOriginal = 1;
    metodoC.aprovacaoArmazenada = u"A"_s;
    SituacaoExibicao metodoCPrazo = metodoC;
    metodoCPrazo.diasAteVencimentoOriginal = 2;
    SituacaoExibicao metodoCPendente = metodoC;
    metodoCPendente.aprovacaoArmazenada = u"N"_s;
    SituacaoExibicao metodoCIntegrado = metodoC;
    metodoCIntegrado.recnoArmazenado = true;
    metodoCIntegrado.ativaOuDesativa = false;
    SituacaoExibicao notasComLocal = olhar;
    notasComLocal.origem = u"M"_s;
    notasComLocal.ativaOuDesativa = true;
    notasComLocal.localCobranca = true;
    // Without localCobranca the local company is expected Livre even though ativaOuDesativa is off
    // here, so the goods receipt rule must override the look-only one.
    SituacaoExibicao notasSemLocal = notasComLocal;
    notasSemLocal.localCobranca = false;
    notasSemLocal.ativaOuDesativa = false;

    const Caso casos[] = {
        {"a change: no advance, no conversion, no payroll",
         alteracao(),
         {{0, I::Habilitado}, {2, I::Desabilitado}, {3, I::Habilitado}, {4, I::Habilitado}, {5, I::Desabilitado},
          {6, I::Desabilitado}}},
        {"a look may still show payroll", olhar, {{5, I::Desabilitado}, {6, I::Habilitado}}},
        {"a conversion locks the whole group", conversao, {{5, I::Habilitado}}, {{C::Origem, A::Travado}}},
        {"eight items: conversion and payroll move down", academico,
         {{5, I::Habilitado}, {6, I::Desabilitado}, {7, I::Habilitado}}},
        {"a loose title from the register on screen: only other expenses, the eighth item kept",
         avulsoNaTela,
         {{0, I::Desabilitado}, {1, I::Desabilitado}, {2, I::Desabilitado}, {3, I::Habilitado}, {4, I::Desabilitado},
          {5, I::Desabilitado}, {6, I::Desabilitado}, {7, I::Habilitado}}},
        {"a seen forecast in contract mode may also become goods receipt or contract",
         previsaoContrato,
         {{0, I::Habilitado}, {1, I::Habilitado}, {2, I::Desabilitado}, {3, I::Habilitado}, {4, I::Desabilitado}},
         {{C::Observacao, A::Editavel}, {C::CustoInclui, A::Livre}}},
        {"method C: due in a day locks the local company", metodoC, {}, {{C::EmpresaLocal, A::Travado}}},
        {"method C: more than a day left", metodoCPrazo, {}, {{C::EmpresaLocal, A::Livre}}},
        {"method C: pending approval stored", metodoCPendente, {}, {{C::EmpresaLocal, A::Livre}}},
        {"method C: an integrated title keeps local company and supplier open",
         metodoCIntegrado,
         {},
         {{C::EmpresaLocal, A::Livre}, {C::Fornecedor, A::Livre}}},
        {"goods receipt with a collection parameter", notasComLocal, {}, {{C::EmpresaLocal, A::Travado}}},
        {"goods receipt without one", notasSemLocal, {}, {{C::EmpresaLocal, A::Livre}}},
    };
    for (const Caso& c : casos) {
        const DecisaoExibicao d = RegrasExibicaoTitulo(c.situacao);
        for (const auto& [item, acesso] : c.itens)
            EXPECT_EQ(int(d.itensOrigem[size_t(item)]), int(acesso)) << c.nome << ", item " << item;
        for (const auto& [controle, acesso] : c.controles)
            EXPECT_EQ(int(d[controle]), int(acesso)) << c.nome << ", control " << int(controle);
    }
    // The decision has a slot for the eighth item even when the situation does not ask for eight;
    // that slot must then stay Inalterado.
    EXPECT_EQ(int(RegrasExibicaoTitulo(alteracao()).itensOrigem[7]), int(I::Inalterado)) << "no eighth item";
    SituacaoExibicao unificado = alteracao();
    unificado.planoContasUnificado = true;
    EXPECT_TRUE(RegrasExibicaoTitulo(unificado).tabelaRateio);
    EXPECT_FALSE(RegrasExibicaoTitulo(alteracao()).tabelaRateio);
}

// The caller's choice alone, as the window applies it outside show time: only what it decides changes.
TEST(RegrasExibicaoTitulo, EditableOrLookedAtAlone)
{
    // RegraAtivaDesativa writes into the decision it is given. Starting from a fresh one shows
    // which controls the rule touches: Parcela must come out Inalterado.
    SituacaoExibicao s = alteracao();
    DecisaoExibicao editavel;
    RegraAtivaDesativa(s, editavel);
    for (C c : {C::MenuCusto, C::Ocorrencias, C::Anexos, C::Novo, C::CustoInclui})
        EXPECT_EQ(int(editavel[c]), int(A::Livre)) << int(c);
    EXPECT_EQ(int(editavel[C::Parcela]), int(A::Inalterado));
    s.ativaOuDesativa = false;
    const struct
    {
        bool alteraDistribuicao;
        A custo;
    } casos[] = {{false, A::Travado}, {true, A::Livre}};
    for (const auto& c : casos) {
        // A new decision for each case, as values left from the previous round would spoil the
        // Inalterado checks below.
        DecisaoExibicao olhar;
        // Must be set before the call: the rule takes this right from the decision and not from
        // the situation.
        olhar.alteraDistribuicao = c.alteraDistribuicao;
        RegraAtivaDesativa(s, olhar);
        EXPECT_EQ(int(olhar[C::CustoAltera]), int(c.custo));
        EXPECT_EQ(int(olhar[C::MenuCusto]), int(A::Travado)) << "the menu items follow no right";
        EXPECT_EQ(int(olhar[C::Novo]), int(A::Travado));
        // The rule is not symmetrical: Ocorrencias becomes Livre when editable, but is left alone,
        // not locked, when looked at.
        EXPECT_EQ(int(olhar[C::Ocorrencias]), int(A::Inalterado));
        for (AcessoItem item : olhar.itensOrigem)
            EXPECT_EQ(int(item), int(AcessoItem::Inalterado));
    }
}

} // namespace
