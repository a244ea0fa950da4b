// The lookups (F3 or the button beside a field) and the exit checks of the re-invoiced order's
// header fields. They read and write the order header dataset (the wizard's Q_Pedido) and the entry
// window's public state; what they do to the window's controls goes through the hooks below.
#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class Query;
class QWidget;
class TF_PesquisaGlobal2;

/// The entry window's public fields the lookups and checks read and write.
struct CamposDigitacaoPedido
{
    /// Category filter mode 0 to 3 (FILTRO_CATEGORIA_PEDIDO of the sales parameters).
    int vFiltroCategoriaVenda = 0;
    /// "E" (by sales team), "R" (by sales region) or anything else.
    QString vFiltro_digitacao_pedido;
    /// 1 when the client has payment species of its own; set by the client exit.
    int especie_pagamento_cliente = 0;
    /// 1 when price tables belong to companies.
    int tabela_preco_descentralizada = 0;
    /// True: the agent and client exits skip their checks.
    bool sair = false;
    /// The database user is an agent: a refused agent keeps the focus where it is.
    bool vRepresentanteDigitando = false;
};

/// The header fields, by the order column the field edits.
enum class CampoPedido {
    Empresa,        // CODIGO_EMPRESA
    Regiao,         // SEQUENCIAL_REGIAO_VENDA
    Representante,  // CODIGO_ENTIDADE_REPRESENTANTE
    Cliente,        // CODIGO_ENTIDADE_CLIENTE
    EquipeVenda,    // CODIGO_EQUIPE_VENDA
    Secao,          // ID_SECAO_COMERCIAL
    Categoria,      // SEQUENCIAL_CATEGORIA_PEDIDO
    TabelaPreco,    // NUMERO_TABELA
    Condicao,       // CODIGO_CONDICAO_PAGAMENTO
    Especie,        // ID_ESPECIE_COBRANCA
};

class PesquisasPedidoDevolucao
{
public:
    /// pedido: the order header (in edit or insert state while the window edits it); dono: the
    /// parent of the search dialog when the library has no shared one.
    PesquisasPedidoDevolucao(Query& pedido, QWidget* dono, CamposDigitacaoPedido& campos);
    ~PesquisasPedidoDevolucao();

    // --- hooks to the window (each may stay empty) -------------------------------------------
    /// VISUALIZAR_PEDIDOS of the window's Q_VerificaPermissao (null: no row).
    std::function<QVariant()> VisualizarPedidos;
    /// Puts the focus in a field (focus failures are the window's to ignore).
    std::function<void(CampoPedido)> Foca;
    /// The discount rules (Visualiza_Descontos).
    std::function<void()> VisualizaDescontos;
    /// Reopens Q_Cliente with a client entity code; returns its tem_secao (0 without a row).
    std::function<int(const QVariant& entidade)> ReabreCliente;
    /// Reopens Q_Credito_Cliente on the header's CODIGO_CLIENTE, SEQUENCIAL_PEDIDO and CODIGO_EMPRESA.
    std::function<void()> ReabreCredito;
    /// Enables (window colour) or disables (menu colour) the price-table field and its button.
    std::function<void(bool)> HabilitaTabelaPreco;
    /// The focus after a client was accepted: the section field when its panel is visible and the
    /// field enabled, else the category field when enabled.
    std::function<void()> FocaAposCliente;

    /// The lookup of a field: focuses it, shows the search dialog and, for a chosen row, writes the
    /// value into the header and runs the field's exit. Returns whether a row was chosen.
    bool Pesquisa(CampoPedido campo);
    /// The exit check of a field; a refusal shows its message (if any) and raises the silent abort.
    void Sai(CampoPedido campo);

    /// The statement and bound values a lookup opens the dialog with (what Pesquisa shows).
    struct Consulta
    {
        QString sql;
        QVariantMap params;
        int campoResultado = 1;
        int campoPadrao = 1;
        int operadorPadrao = 1;
    };
    Consulta ConsultaDe(CampoPedido campo) const;

private:
    void saiEmpresa();
    void saiRegiao();
    void saiRepresentante();
    void saiCliente();
    void saiEquipeVenda();
    void saiSecao();
    void saiCategoria();
    void saiTabelaPreco();
    void saiCondicao();
    void saiEspecie();
    QVariant visualizar() const;
    void foca(CampoPedido campo) const;

    Query& m_pedido;
    QWidget* m_dono;
    CamposDigitacaoPedido& m_campos;
    std::unique_ptr<TF_PesquisaGlobal2> m_pesquisa;
};

/// The header column a field edits.
QString colunaDe(CampoPedido campo);
