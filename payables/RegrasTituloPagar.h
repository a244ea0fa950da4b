// The rules of the payable-title dataset: the key and defaults of a new title, the checks and
// completions before a post, the delete rules and what follows a post or the start of an edit. They
// run whoever drives the dataset (the register, the detail window, a caller inserting through them).
#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class Query;

/// What the rules need from the windows around the dataset; an empty hook does nothing (or answers
/// "none": company 0, origin "T", no cost lines).
struct GanchosTituloPagar
{
    /// The company chosen in the register's company list (0 for "<Todas>").
    std::function<qint64()> empresaEscolhida = {};
    /// The register's v_origem: "O" while it is driven without being shown.
    std::function<QString()> origemRegistro = {};
    /// The number of cost lines of the title in the detail window.
    std::function<int()> linhasCusto = {};
    /// Focus the detail window's discount-date or species control, when it can take the focus.
    std::function<void()> focaDataDesconto = {};
    std::function<void()> focaEspecie = {};
    /// An accepted issue date of a typed title: its control is locked.
    std::function<void()> travaDataEmissao = {};
    /// After a post: the cost lines of the title (GeraCustoTituloPagar).
    std::function<void()> geraCusto = {};
    /// After a post with data replication: the company control and its search locked.
    std::function<void()> travaEmpresa = {};
    /// The origin choices of the detail window (after a post and when an edit starts).
    std::function<void()> ajustaOrigens = {};
};

class RegrasTituloPagar
{
public:
    /// Attaches the rules to the dataset's events (after insert/edit/post/open, before post/delete).
    RegrasTituloPagar(Query& titulo, GanchosTituloPagar ganchos);

    void AfterInsert();
    void BeforePost();
    void AfterPost();
    void AfterEdit();
    void BeforeDelete();
    void AfterOpen();

    void AtualizaTipoDesconto();
    bool habilitarDataEmissao();
    int DiasEmissaoTituloAvulso();
    bool ValidaDataEmissao();

    GanchosTituloPagar Ganchos;

private:
    /// The approval rules of a delete: a title with an approval row stays.
    void RecusaAprovado();

    Query& Q_TituloPagar;
    /// CODIGO_FAVORECIDO when the edit of a stored title began.
    QVariant m_favorecidoInicial;
};
