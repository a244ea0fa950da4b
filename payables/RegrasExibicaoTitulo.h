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
    /// The cost tab's menu items (add, change, delete).
    MenuCusto,
    /// Both occurrence buttons.
    Ocorrencias,
    /// The attachment grid.
    Anexos,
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
    /// Origin items: 8 with the academic module, else 7.
    int itensOrigem = 7;
    /// Configuration CALCULO_FATURAMENTO is "METODO_C".
    bool metodoC = false;
    /// The stored title has a NUMERO_RECNO_DATAFLEX.
    bool recnoArmazenado = false;
    /// Days from the server's today to the original due date on screen.
    int diasAteVencimentoOriginal = 0;
    /// The register's `titulo` is set.
    bool registroTitulo = false;
    /// SITUACAO_APROVACAO of the stored title.
    QString aprovacaoArmazenada;
    /// For a goods-receipt title: whether the company and user have a local company of collection.
    std::optional<bool> localCobranca;
    bool planoContasUnificado = false;
};

/// Whether one origin item may be chosen; Inalterado leaves the item as it is.
enum class AcessoItem { Inalterado, Habilitado, Desabilitado };

struct DecisaoExibicao
{
    std::array<AcessoControle, size_t(ControleTitulo::Quantidade)> controles{};
    /// Company, supplier, value and issue date of the merchandise return are filled in.
    bool preencheDevolucao = false;
    bool alteraDistribuicao = false;
    /// The distribution-table panel is shown and the cost grid's third column is "Conta Contábil".
    bool tabelaRateio = false;
    /// Item by item, the origins that may be chosen (by index; items past the last one unused).
    std::array<AcessoItem, 8> itensOrigem{};

    AcessoControle operator[](ControleTitulo c) const { return controles[size_t(c)]; }
    AcessoControle& operator[](ControleTitulo c) { return controles[size_t(c)]; }
};

DecisaoExibicao RegrasExibicaoTitulo(const SituacaoExibicao& s);

/// The caller's choice between an editable and a looked-at title, alone, over what d holds.
void RegraAtivaDesativa(const SituacaoExibicao& s, DecisaoExibicao& d);
/// Shown from the register, a loose or forecast title may only become "Outras Despesas".
void RegraOrigemAvulso(const SituacaoExibicao& s, DecisaoExibicao& d);
/// A forecast changed while pending or seen reopens (items limited as for a loose title).
void RegraOrigemPrevisao(const SituacaoExibicao& s, DecisaoExibicao& d);
