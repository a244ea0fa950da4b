// What the detail window lets the user change at show time, as cases over the rules.
#include "payables/RegrasExibicaoTitulo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using C = ControleTitulo;
using A = AcessoControle;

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
    struct Caso
    {
        const char* nome;
        SituacaoExibicao situacao;
        std::vector<std::pair<C, A>> esperado;
    };
    SituacaoExibicao pago = alteracao();
    pago.temPagamentos = true;
    SituacaoExibicao registroNaTela = alteracao();
    registroNaTela.registroNaTela = true;
    SituacaoExibicao folha = alteracao();
    folha.origem = u"L"_s;
    SituacaoExibicao tributacao = alteracao();
    tributacao.tributacaoEntrada = true;
    SituacaoExibicao devolucao = alteracao();
    devolucao.estado = SituacaoExibicao::Insercao;
    devolucao.devolucao = true;
    SituacaoExibicao olharBloqueado = alteracao();
    olharBloqueado.estado = SituacaoExibicao::Consulta;
    olharBloqueado.ativaOuDesativa = false;
    olharBloqueado.alteraTituloPagar = false;
    SituacaoExibicao olharLiberado = olharBloqueado;
    olharLiberado.alteraTituloPagar = true;
    SituacaoExibicao aprovado = alteracao();
    aprovado.ativaOuDesativa = false;
    aprovado.aprovacaoPagamento = true;
    aprovado.situacaoAprovacao = u"A"_s;
    aprovado.alteraDistribuicao = true;
    SituacaoExibicao previsaoVista = alteracao();
    previsaoVista.origem = u"P"_s;
    previsaoVista.situacaoAprovacao = u"V"_s;
    previsaoVista.ativaOuDesativa = false;
    previsaoVista.alteraTituloPagar = false;
    SituacaoExibicao previsaoAprovada = previsaoVista;
    previsaoAprovada.situacaoAprovacao = u"A"_s;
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
        for (const auto& [controle, acesso] : c.esperado)
            EXPECT_EQ(int(d[controle]), int(acesso)) << c.nome << ", control " << int(controle);
    }
    EXPECT_TRUE(RegrasExibicaoTitulo(devolucao).preencheDevolucao);
    EXPECT_FALSE(RegrasExibicaoTitulo(alteracao()).preencheDevolucao);
    EXPECT_TRUE(RegrasExibicaoTitulo(aprovado).alteraDistribuicao);
}

} // namespace
