#include "payables/RegrasExibicaoTitulo.h"

#include <algorithm>
#include <initializer_list>

using C = ControleTitulo;
using A = AcessoControle;

namespace {

void define(DecisaoExibicao& d, std::initializer_list<C> controles, A acesso)
{
    for (C c : controles)
        d[c] = acesso;
}

// Item positions: "Acadêmico" (5) only with the academic module, moving the later items down.
constexpr int kAdiantamento = 2;
constexpr int kOutrasDespesas = 3;
int indiceConversao(const SituacaoExibicao& s)
{
    return s.itensOrigem == 8 ? 6 : 5;
}
int indiceFolha(const SituacaoExibicao& s)
{
    return s.itensOrigem == 8 ? 7 : 6;
}

// Items 0 to 6 limited to "Outras Despesas"; an eighth item keeps its state.
void limitaAOutrasDespesas(const SituacaoExibicao& s, DecisaoExibicao& d)
{
    for (int i = 0; i < std::min(7, s.itensOrigem); ++i)
        d.itensOrigem[size_t(i)] = i == kOutrasDespesas ? AcessoItem::Habilitado : AcessoItem::Desabilitado;
}

} // namespace

void RegraAtivaDesativa(const SituacaoExibicao& s, DecisaoExibicao& d)
{
    const A empresa = s.replicacaoDados ? A::Travado : A::Editavel;
    const auto empresaPorReplicacao = [&] { d[C::Empresa] = empresa; };
    if (s.ativaOuDesativa) {
        empresaPorReplicacao();
        d[C::EmpresaLocal] = A::Livre;
        d[C::Origem] = A::Editavel;
        // Installments stay as the caller set them: a new title may generate them, a change may not.
        define(d, {C::Novo, C::CustoInclui, C::CustoAltera, C::CustoExclui, C::MenuCusto, C::Moeda, C::Encargos,
                   C::NumeroBanco, C::Numero, C::Documento, C::Ocorrencias, C::Anexos},
               A::Livre);
        define(d, {C::Observacao, C::ObservacaoPagEletronico}, A::Editavel);
    } else {
        d[C::EmpresaLocal] = A::Travado;
        d[C::Origem] = A::SomenteLeitura;
        define(d, {C::CustoInclui, C::CustoAltera, C::CustoExclui}, d.alteraDistribuicao ? A::Livre : A::Travado);
        define(d, {C::Novo, C::MenuCusto, C::Moeda, C::Encargos, C::NumeroBanco}, A::Travado);
        empresaPorReplicacao();
        if (s.alteraTituloPagar) {
            define(d, {C::Especie, C::Fornecedor, C::VencimentoOriginal, C::Vencimento, C::Valor, C::Desconto,
                       C::TipoDesconto, C::DataDesconto, C::Numero, C::Documento},
                   A::Livre);
            d[C::Observacao] = A::Editavel;
            d[C::ObservacaoPagEletronico] = A::SomenteLeitura;
        } else {
            define(d, {C::Especie, C::Fornecedor, C::Emissao, C::VencimentoOriginal, C::Vencimento, C::Valor,
                       C::Desconto, C::TipoDesconto, C::DataDesconto, C::Numero, C::Documento},
                   A::Travado);
            define(d, {C::Observacao, C::ObservacaoPagEletronico}, A::SomenteLeitura);
        }
    }
}

void RegraOrigemAvulso(const SituacaoExibicao& s, DecisaoExibicao& d)
{
    if (s.registroNaTela && (s.origem == QLatin1String("D") || s.origem == QLatin1String("P")))
        limitaAOutrasDespesas(s, d);
}

void RegraOrigemPrevisao(const SituacaoExibicao& s, DecisaoExibicao& d)
{
    // Only a forecast not yet approved ("N" pending, "V" seen) opens again.
    if (s.estado != SituacaoExibicao::Edicao || s.origem != QLatin1String("P")
        || (s.situacaoAprovacao != QLatin1String("N") && s.situacaoAprovacao != QLatin1String("V")))
        return;
    define(d, {C::VencimentoOriginal, C::Vencimento, C::Valor, C::Numero, C::Especie, C::CustoInclui, C::CustoAltera,
               C::CustoExclui, C::Origem},
           A::Livre);
    define(d, {C::Observacao, C::ObservacaoPagEletronico}, A::Editavel);
    limitaAOutrasDespesas(s, d);
    if (s.cadastroContrato)
        d.itensOrigem[0] = d.itensOrigem[1] = AcessoItem::Habilitado;
}

DecisaoExibicao RegrasExibicaoTitulo(const SituacaoExibicao& s)
{
    DecisaoExibicao d;
    d.alteraDistribuicao = false;
    // Every showing starts with all the origin items selectable.
    for (int i = 0; i < std::min(int(d.itensOrigem.size()), s.itensOrigem); ++i)
        d.itensOrigem[size_t(i)] = AcessoItem::Habilitado;
    const bool insercao = s.estado == SituacaoExibicao::Insercao;
    const bool edicao = s.estado == SituacaoExibicao::Edicao;
    const QString& o = s.origem;
    const bool aprovadoOuVisto = s.situacaoAprovacao == QLatin1String("A") || s.situacaoAprovacao == QLatin1String("V");
    // Replication keeps the company of stored titles as the central database gave it.
    const A empresa = s.replicacaoDados ? A::Travado : A::Editavel;
    const auto empresaPorReplicacao = [&] { d[C::Empresa] = empresa; };
    const A origemComoNovo = o == QLatin1String("P") && s.cadastroContrato ? A::Travado : A::Livre;

    // By state and approval.
    if (insercao) {
        d[C::Origem] = origemComoNovo;
        define(d, {C::Empresa, C::Especie, C::Numero, C::VencimentoOriginal, C::Vencimento, C::Moeda, C::Valor,
                   C::Fornecedor},
               A::Livre);
    } else if (s.aprovacaoPagamento) {
        if (!aprovadoOuVisto) {
            define(d, {C::Origem, C::Especie, C::Numero, C::VencimentoOriginal, C::Vencimento, C::Moeda, C::Valor,
                       C::Fornecedor, C::Desconto, C::TipoDesconto, C::DataDesconto},
                   A::Livre);
            empresaPorReplicacao();
        } else if (o != QLatin1String("P")) {
            define(d, {C::EmpresaLocal, C::Origem, C::Especie, C::Emissao, C::VencimentoOriginal, C::Vencimento,
                       C::Moeda, C::Valor, C::Fornecedor, C::Desconto, C::TipoDesconto, C::DataDesconto},
                   A::Travado);
            d[C::Numero] = A::Livre;
            define(d, {C::Observacao, C::ObservacaoPagEletronico}, A::Editavel);
            empresaPorReplicacao();
        } else {
            d[C::Origem] = origemComoNovo;
            define(d, {C::Especie, C::Numero, C::VencimentoOriginal, C::Vencimento, C::Moeda, C::Valor}, A::Livre);
            empresaPorReplicacao();
        }
        if (aprovadoOuVisto && s.alteraDistribuicao) {
            d.alteraDistribuicao = *s.alteraDistribuicao;
            define(d, {C::CustoInclui, C::CustoAltera, C::CustoExclui}, d.alteraDistribuicao ? A::Livre : A::Travado);
        }
    }
    if (s.integradoDataflex)
        d[C::Origem] = A::Livre;

    // The caller's choice between an editable and a looked-at title.
    RegraAtivaDesativa(s, d);

    // Titles integrated from the invoicing module (method C) keep their local company open while they
    // may still be redirected.
    if (s.metodoC && s.recnoArmazenado)
        define(d, {C::EmpresaLocal, C::Fornecedor}, A::Livre);
    if (s.metodoC && (edicao || insercao)) {
        if (s.recnoArmazenado)
            d[C::EmpresaLocal] = A::Livre;
        else if (edicao)
            d[C::EmpresaLocal] = s.diasAteVencimentoOriginal > 1 ? A::Livre : A::Travado;
        if (edicao && (s.registroTitulo || s.aprovacaoArmazenada == QLatin1String("N")))
            d[C::EmpresaLocal] = A::Livre;
    }

    if (s.devolucao) {
        d.preencheDevolucao = true;
        d[C::Novo] = A::Travado;
    }
    // A title with payments cannot change currency.
    if (d[C::Moeda] != A::Travado && s.temPagamentos)
        d[C::Moeda] = A::Travado;
    if (insercao)
        d[C::Empresa] = A::Editavel;
    // The local company of collection of the company and user, for goods-receipt titles.
    if (o == QLatin1String("M") && s.localCobranca)
        d[C::EmpresaLocal] = *s.localCobranca ? A::Travado : A::Livre;
    d.tabelaRateio = s.planoContasUnificado;
    // No title becomes a conversion, and no title being written becomes payroll.
    if (o == QLatin1String("O"))
        d[C::Origem] = A::Travado;
    else
        d.itensOrigem[size_t(indiceConversao(s))] = AcessoItem::Desabilitado;
    if (edicao || insercao)
        d.itensOrigem[size_t(indiceFolha(s))] = AcessoItem::Desabilitado;
    if (o == QLatin1String("L")) {
        // Payroll titles come from the payroll: only the electronic-payment remark stays open.
        define(d, {C::Numero, C::Fornecedor, C::EmpresaLocal, C::Especie, C::Contrato, C::Empresa, C::Moeda, C::Valor,
                   C::Encargos, C::NumeroBanco, C::Documento, C::Emissao, C::VencimentoOriginal, C::Vencimento,
                   C::DataDesconto, C::Observacao, C::TipoDesconto, C::Desconto, C::Origem},
               A::Travado);
        d[C::ObservacaoPagEletronico] = A::Editavel;
    }
    // Advances come from their own process.
    d.itensOrigem[kAdiantamento] = AcessoItem::Desabilitado;
    if (o == QLatin1String("A"))
        define(d, {C::Origem, C::Fornecedor, C::Parcela}, A::Travado);
    RegraOrigemAvulso(s, d);
    // Changing a stored title from the register on screen keeps its identity; a viewer does not get this.
    if (edicao && s.registroNaTela)
        define(d, {C::Empresa, C::Especie, C::Numero, C::Fornecedor, C::VencimentoOriginal, C::Vencimento, C::Moeda,
                   C::Valor, C::NumeroBanco, C::Origem, C::Desconto, C::DataDesconto},
               A::Travado);
    if (s.tributacaoEntrada) {
        for (C c : {C::Origem, C::Empresa, C::EmpresaLocal, C::Especie, C::Numero, C::Fornecedor, C::Emissao,
                    C::VencimentoOriginal, C::Vencimento, C::Moeda, C::Valor, C::Desconto, C::TipoDesconto,
                    C::DataDesconto, C::NumeroBanco, C::Encargos, C::Contrato, C::Documento})
            d[c] = A::SomenteLeitura;
        define(d, {C::CustoInclui, C::CustoExclui, C::Parcela, C::Anexos}, A::Travado);
        d[C::CustoAltera] = A::Livre;
        define(d, {C::Observacao, C::ObservacaoPagEletronico}, A::Editavel);
        d[C::Ocorrencias] = A::Livre;
    }
    // A forecast still pending or only seen reopens while it is changed.
    RegraOrigemPrevisao(s, d);
    if (o == QLatin1String("T") || (o == QLatin1String("P") && s.cadastroContrato))
        d[C::Novo] = A::Travado;
    if (o == QLatin1String("M"))
        define(d, {C::Empresa, C::Fornecedor}, A::Travado);
    if (s.capitalGiro) {
        for (C c : {C::Origem, C::Empresa, C::EmpresaLocal, C::Especie, C::Numero, C::Fornecedor, C::Emissao,
                    C::VencimentoOriginal, C::Moeda, C::Valor, C::Desconto, C::TipoDesconto, C::DataDesconto,
                    C::NumeroBanco, C::Encargos, C::Contrato, C::Documento, C::Observacao, C::ObservacaoPagEletronico})
            d[c] = A::SomenteLeitura;
        define(d, {C::CustoInclui, C::CustoAltera, C::CustoExclui, C::Ocorrencias}, A::Travado);
        d[C::Vencimento] = A::Editavel;
    }
    d[C::Emissao] = s.habilitarDataEmissao ? A::Livre : A::Travado;
    return d;
}
