// What the detail window of a payable title lets the user change when it is shown: decided from the
// title's state, approval, origin, payments, rights, the register's modes and the configuration,
// with later rules overriding earlier ones (their order is part of the rule).
#pragma once

#include <QString>

#include <array>
#include <optional>

enum class ControleTitulo {
    Origem,
    Empresa,
    EmpresaLocal,
    Especie,
    Numero,
    Fornecedor,
    Emissao,
    VencimentoOriginal,
    Vencimento,
    Moeda,
    Valor,
    Desconto,
    TipoDesconto,
    DataDesconto,
    NumeroBanco,
    /// Fine and interest fields, interest value, daily discount, bank, expenses, boleto fee.
    Encargos,
    Contrato,
    Documento,
    Observacao,
    ObservacaoPagEletronico,
    CustoInclui,
    CustoAltera,
    CustoExclui,
    Parcela,
    Novo,
    Quantidade
};

enum class AcessoControle {
    Inalterado, ///< no rule touched it: it keeps what the caller set
    Livre,      ///< enabled, read-only state kept
    Travado,    ///< disabled
    Editavel,   ///< enabled and writable
    SomenteLeitura,
};

struct SituacaoExibicao
{
    enum Estado { Consulta, Edicao, Insercao } estado = Consulta;
    QString origem;
    QString situacaoAprovacao;
    bool aprovacaoPagamento = false;   ///< configuration APROVACAO_PAGAMENTO is 1
    bool replicacaoDados = false;      ///< configuration utiliza_replicacao_dados is 1
    std::optional<bool> alteraDistribuicao; ///< the user's employee row, when there is one
    bool integradoDataflex = false;
    bool ativaOuDesativa = false;
    bool alteraTituloPagar = true;     ///< the company's ALTERA_TITULO_PAGAR is not 0
    bool temPagamentos = false;
    bool registroNaTela = false;
    bool cadastroContrato = false;
    bool tributacaoEntrada = false;
    bool devolucao = false;
    bool capitalGiro = false;
    bool habilitarDataEmissao = false;
};

struct DecisaoExibicao
{
    std::array<AcessoControle, size_t(ControleTitulo::Quantidade)> controles{};
    /// Company, supplier, value and issue date of the merchandise return are filled in.
    bool preencheDevolucao = false;
    bool alteraDistribuicao = false;

    AcessoControle operator[](ControleTitulo c) const { return controles[size_t(c)]; }
    AcessoControle& operator[](ControleTitulo c) { return controles[size_t(c)]; }
};

DecisaoExibicao RegrasExibicaoTitulo(const SituacaoExibicao& s);
