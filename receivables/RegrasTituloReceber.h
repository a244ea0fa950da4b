// The rules of the receivable-title dataset: the key and defaults of a new title, the origin choices
// when an edit starts, the checks before a post (in order, each refusal a message and a silent abort)
// and the work after a post. They run whoever drives the dataset; what they need of the detail
// window goes through the hooks.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>

class Query;

/// The ledger account of a title's ledger item for the title's company, as the cost-object rules
/// read it.
struct ContaContabilTitulo
{
    int possui_centro_custo = 0;
    /// Number of cost objects allowed for the account.
    int possui_objeto_custo = 0;
    QVariant codigo_conta_contabil;
};

/// What the rules need from the windows around the dataset. An empty hook does nothing or gives the
/// answer the rules would read themselves (noted per hook).
struct GanchosTituloReceber
{
    /// The company chosen in the register's company list (0 for "<Todas>").
    std::function<qint64()> empresaEscolhida = {};
    /// The detail window's exit of the local-company edit, run for a new title.
    std::function<void()> saidaEmpresaLocal = {};
    /// The detail window is showing.
    std::function<bool()> detalheVisivel = {};
    /// Enables or disables one choice of the detail's origin group (0-based, in the group's order).
    std::function<void(int escolha, bool habilitada)> habilitaOrigem = {};
    /// The company in the detail's company edit (empty: the title's CODIGO_EMPRESA).
    std::function<QVariant()> empresaDetalhe = {};
    /// The text of the detail's cost-object edit (empty: the title's CODIGO_OBJETO_CUSTO).
    std::function<QString()> objetoCustoDetalhe = {};
    /// The detail's verifica_conta_contabil for a ledger item (adjusts the title's cost object).
    std::function<void(const QVariant& codigo_empenho)> verifica_conta_contabil = {};
    /// The detail's Q_ContaContabil after verifica_conta_contabil (empty: the rules read it).
    std::function<ContaContabilTitulo()> contaContabil = {};
    /// The detail's ValidaContaCorrente (may refuse with its message and an abort).
    std::function<void()> ValidaContaCorrente = {};
    /// Shows or hides the detail's correspondent-bank panel.
    std::function<void(bool)> mostraBancoCorrespondente = {};
    /// An accepted emission date of a new manual title: its edit is locked.
    std::function<void()> travaDataEmissao = {};
    /// After a post with data replication: the detail's company edit and button locked.
    std::function<void()> travaEmpresa = {};
    /// After a post: the detail's old_banco and old_conta take the saved bank and account.
    std::function<void(const QVariant& banco, const QVariant& conta)> gravouConta = {};
};

class RegrasTituloReceber
{
public:
    /// Attaches the rules to the dataset's events (after insert/edit/post, before post/delete).
    RegrasTituloReceber(Query& titulo, GanchosTituloReceber ganchos);

    void AfterInsert();
    void AfterEdit();
    void BeforePost();
    void AfterPost();
    /// A title that money hangs on (receipts, a remittance awaiting its return, boletos,
    /// conversions) is not deleted: the reason and a silent abort.
    void BeforeDelete();

    /// True when the emission date of the dataset's new manual title may be typed.
    bool habilitarDataEmissao() const;
    /// The emission date of a new manual title lies in the allowed days (else the warning box).
    bool ValidaDataEmissao();

    GanchosTituloReceber Ganchos;
    /// Set while only the grid's selection column changes: no rule runs; the work after post clears it.
    bool vSelecao = false;
    /// The supplier advance the title being saved reimburses; 0 after creation and after each post.
    double id_adiantamento_fornecedor = 0;

private:
    Query& Q_Titulo_Receber;
    ContaContabilTitulo leContaContabil(const QVariant& empenho, const QVariant& empresa) const;
    int diasEmissaoTituloAvulso() const;
};
