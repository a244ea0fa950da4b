#include "payables/RegrasExibicaoTitulo.h"

#include <initializer_list>

using C = ControleTitulo;
using A = AcessoControle;

namespace {

void define(DecisaoExibicao& d, std::initializer_list<C> controles, A acesso)
{
    for (C c : controles)
        d[c] = acesso;
}

} // namespace

DecisaoExibicao RegrasExibicaoTitulo(const SituacaoExibicao& s)
{
    DecisaoExibicao d;
    d.alteraDistribuicao = false;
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
    if (s.ativaOuDesativa) {
        empresaPorReplicacao();
        d[C::EmpresaLocal] = A::Livre;
        d[C::Origem] = A::Editavel;
        // Installments stay as the caller set them: a new title may generate them, a change may not.
        define(d, {C::Novo, C::CustoInclui, C::CustoAltera, C::CustoExclui, C::Moeda, C::Encargos,
                   C::NumeroBanco, C::Numero, C::Documento},
               A::Livre);
        define(d, {C::Observacao, C::ObservacaoPagEletronico}, A::Editavel);
    } else {
        d[C::EmpresaLocal] = A::Travado;
        d[C::Origem] = A::SomenteLeitura;
        define(d, {C::CustoInclui, C::CustoAltera, C::CustoExclui}, d.alteraDistribuicao ? A::Livre : A::Travado);
        define(d, {C::Novo, C::Moeda, C::Encargos, C::NumeroBanco}, A::Travado);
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

    if (s.devolucao) {
        d.preencheDevolucao = true;
        d[C::Novo] = A::Travado;
    }
    // A title with payments cannot change currency.
    if (d[C::Moeda] != A::Travado && s.temPagamentos)
        d[C::Moeda] = A::Travado;
    if (insercao)
        d[C::Empresa] = A::Editavel;
    if (o == QLatin1String("L")) {
        // Payroll titles come from the payroll: only the electronic-payment remark stays open.
        define(d, {C::Numero, C::Fornecedor, C::EmpresaLocal, C::Especie, C::Contrato, C::Empresa, C::Moeda, C::Valor,
                   C::Encargos, C::NumeroBanco, C::Documento, C::Emissao, C::VencimentoOriginal, C::Vencimento,
                   C::DataDesconto, C::Observacao, C::TipoDesconto, C::Desconto, C::Origem},
               A::Travado);
        d[C::ObservacaoPagEletronico] = A::Editavel;
    }
    if (o == QLatin1String("A"))
        define(d, {C::Origem, C::Fornecedor, C::Parcela}, A::Travado);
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
        define(d, {C::CustoInclui, C::CustoExclui, C::Parcela}, A::Travado);
        d[C::CustoAltera] = A::Livre;
        define(d, {C::Observacao, C::ObservacaoPagEletronico}, A::Editavel);
    }
    // A forecast still pending or only seen reopens while it is changed.
    if (edicao && o == QLatin1String("P")
        && (s.situacaoAprovacao == QLatin1String("N") || s.situacaoAprovacao == QLatin1String("V"))) {
        define(d, {C::VencimentoOriginal, C::Vencimento, C::Valor, C::Numero, C::Especie, C::CustoInclui,
                   C::CustoAltera, C::CustoExclui, C::Origem},
               A::Livre);
        define(d, {C::Observacao, C::ObservacaoPagEletronico}, A::Editavel);
    }
    if (o == QLatin1String("T") || (o == QLatin1String("P") && s.cadastroContrato))
        d[C::Novo] = A::Travado;
    if (o == QLatin1String("M"))
        define(d, {C::Empresa, C::Fornecedor}, A::Travado);
    if (s.capitalGiro) {
        for (C c : {C::Origem, C::Empresa, C::EmpresaLocal, C::Especie, C::Numero, C::Fornecedor, C::Emissao,
                    C::VencimentoOriginal, C::Moeda, C::Valor, C::Desconto, C::TipoDesconto, C::DataDesconto,
                    C::NumeroBanco, C::Encargos, C::Contrato, C::Documento, C::Observacao, C::ObservacaoPagEletronico})
            d[c] = A::SomenteLeitura;
        define(d, {C::CustoInclui, C::CustoAltera, C::CustoExclui}, A::Travado);
        d[C::Vencimento] = A::Editavel;
    }
    d[C::Emissao] = s.habilitarDataEmissao ? A::Livre : A::Travado;
    return d;
}
