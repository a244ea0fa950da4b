// The entry window of the new order a re-invoicing return produces. It owns no header dataset: it edits
// the wizard's order row (Q_Pedido through DS_Pedido) and adds, prices and writes the items of that
// order. Opened new by the wizard, or to look at an existing order; a viewer writes nothing.
#pragma once

#include "framework/TF_DetailGrid2.h"
#include "merchandise-returns/DigitacaoPedido.h"
#include "merchandise-returns/PesquisasPedidoDevolucao.h"

#include <functional>
#include <memory>
#include <vector>

class DataSource;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBMemo;
class DBSpinEdit;
class DBText;
class PageControl;
class Panel;
class Query;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class SpeedButton;
class TabSheet;
class TF_DevolucaoMercadoria;
class TF_DevolucaoMercadoriaAssistente;
class UpdateSQL;

/// The public fields the header lookups and checks share come from CamposDigitacaoPedido.
class TF_DevolucaoDigitacaoPedido : public TF_DetailGrid2, public CamposDigitacaoPedido, public DigitacaoPedidoAberta
{
    Q_OBJECT
public:
    /// assistente: the wizard whose Q_Pedido/DS_Pedido the window edits; its outer return window may be
    /// null (an order looked at from elsewhere).
    explicit TF_DevolucaoDigitacaoPedido(TF_DevolucaoMercadoriaAssistente* assistente, QWidget* parent = nullptr);
    ~TF_DevolucaoDigitacaoPedido() override;

    TF_DevolucaoMercadoriaAssistente* const F_Assistente;
    TF_DevolucaoMercadoria* const F_DevolucaoMercadoria;

    // Public fields beside the shared ones.
    int LimiteItensPedido = 0;
    int sequencial_linha = 0;
    bool efetivado = false;
    bool Historico_Pedido = false;
    /// The connected agent's entity code and type (vRepresentanteDigitando: the user is an agent).
    double vCodigoRepresentanteConectado = 0;
    QString vTipoRepresentante;

    /// The header lookups and exit checks.
    std::unique_ptr<PesquisasPedidoDevolucao> Pesquisas;

    // What the wizard's header checks read.
    QString filtroDigitacaoPedido() const override { return vFiltro_digitacao_pedido; }
    int especiePagamentoCliente() const override { return especie_pagamento_cliente; }
    bool tabelaPrecoHabilitada() const override;
    QVariant visualizarPedidos() const override;
    QWidget* equipeVenda() const override;

    // Header.
    DBEdit* DBEdit2 = nullptr;
    SpeedButton* B_Empresa = nullptr;
    DBText* DBText_RazaoSocial = nullptr;
    DBText* DBText_NumeroPedido = nullptr;
    Panel* Panel_Regiao = nullptr;
    DBEdit* DBEdit7 = nullptr;
    SpeedButton* B_Regiao = nullptr;
    DBText* DBText_Regiao = nullptr;
    DBText* DBText_Data = nullptr;
    QCheckBox* CheckBox_DataEntrega = nullptr;
    DBDateEdit* DBDateEdit_Entrega = nullptr;
    Panel* Panel_Equipe = nullptr;
    DBEdit* dbEquipeVenda = nullptr;
    SpeedButton* B_EquipeVenda = nullptr;
    DBText* DBText_Equipe = nullptr;
    DBEdit* DBEdit1 = nullptr;
    SpeedButton* B_Representante = nullptr;
    DBText* DBText_Representante = nullptr;
    DBEdit* DBEdit4 = nullptr;
    SpeedButton* B_Cliente = nullptr;
    DBText* DBText_Cliente = nullptr;
    Panel* Panel_Secao = nullptr;
    DBEdit* DBEdit9 = nullptr;
    SpeedButton* B_Secao = nullptr;
    DBText* DBText_Secao = nullptr;
    DBEdit* DBEdit3 = nullptr;
    SpeedButton* B_Categoria = nullptr;
    DBText* DBText_Categoria = nullptr;
    DBEdit* DBEdit5 = nullptr;
    SpeedButton* B_TabelaPreco = nullptr;
    DBText* DBText_Tabela = nullptr;
    DBEdit* DBEdit6 = nullptr;
    SpeedButton* B_CondicaoPagamento = nullptr;
    DBText* DBText_Condicao = nullptr;
    DBEdit* DBEdit11 = nullptr;
    SpeedButton* B_EspeciePagamento = nullptr;
    DBText* DBText_Especie = nullptr;
    SpeedButton* b_adiciona = nullptr;
    SpeedButton* b_Composicao = nullptr;
    QWidget* Panel_Cabecalho = nullptr;

    // Client situation.
    QGroupBox* GroupBox_Situacao = nullptr;
    DBText* DBText_Situacao = nullptr;
    DBText* DBText_LimitePedido = nullptr;
    DBText* DBText_LimiteCredito = nullptr;
    DBText* DBText_Debito = nullptr;
    DBText* DBText_Saldo = nullptr;

    // Pages.
    PageControl* PageControl1 = nullptr;
    TabSheet* TS_Produtos = nullptr;
    TabSheet* TS_Observacoes = nullptr;
    TabSheet* TS_Descontos = nullptr;
    DBGrid* DBGrid1 = nullptr;
    SpeedButton* SpeedButton4 = nullptr;
    DBText* DBText_ValorTotal = nullptr;
    DBText* DBText_PesoTotal = nullptr;
    DBMemo* DBMemo_Faturamento = nullptr;
    DBMemo* DBMemo_Expedicao = nullptr;
    QPlainTextEdit* Memo_Romaneio = nullptr;
    QLabel* Label_DescontoPromocional = nullptr;
    DBSpinEdit* DBSpin_DescontoPromocional = nullptr;
    QLabel* Label_PercPromocional = nullptr;
    QLabel* Label_DescontoEspecial = nullptr;
    DBSpinEdit* DBSpin_DescontoEspecial = nullptr;
    QLabel* Label_PercEspecial = nullptr;
    QLabel* Label_DescontoFinanceiro = nullptr;
    DBSpinEdit* DBSpin_DescontoFinanceiro = nullptr;
    QLabel* Label_PercFinanceiro = nullptr;
    SpeedButton* b_devolucao = nullptr;

    // Queries.
    Query* Q_VerificaPermissao = nullptr;
    Query* Q_Entidade = nullptr;
    Query* Q_Cliente = nullptr;
    Query* Q_Credito_Cliente = nullptr;
    DataSource* DS_Credito_Cliente = nullptr;
    Query* Q_Peso = nullptr;
    DataSource* DS_Peso = nullptr;
    Query* Q_Item_Pedido = nullptr;
    DataSource* DS_Item_Pedido = nullptr;
    UpdateSQL* UpdQ_Item_Pedido = nullptr;
    Query* Q_Composicao = nullptr;
    Query* Q_TipoComissao = nullptr;
    Query* Q_PPL_TABELA_PRECO = nullptr;

    /// The order's header dataset and its data source (the wizard's).
    Query& Q_Pedido() const;
    DataSource* DS_Pedido() const;

    /// Opens the new order the wizard inserted (true) or looks at the wizard's current order.
    void Abre(bool novo);

    void Visualiza_Descontos();
    void CheckBox_DataEntregaClick();
    void B_NovoClick() override;
    void B_GravaClick() override;
    /// The return detail of the payable approval in history mode, on this order, modally; only for
    /// a window opened for the order's history.
    void b_devolucaoClick();

    // Items.
    void b_adicionaClick();
    void b_ComposicaoClick();
    void SpeedButton4Click();
    /// Leaving a grid column: the displayed total of quantity and unit-price columns.
    void DBGrid1ColExit(int coluna);
    void Q_Item_PedidoBeforePost();
    void Q_Item_PedidoAfterPost();
    void Q_Item_PedidoAfterDelete();
    bool ValidaTabelaPreco() const;
    static double ArredondaValor(int decimais, double valor);

protected:
    void DetailShow() override;
    void Novo() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    /// Deletes the current item and inserts its components, in the caller's transaction.
    void trocaPorComponentes();
    void CreateQueries();
    void reabreItens();
    void reabreCredito();
    void reabrePeso();
    void colore(QWidget* campo, SpeedButton* botao, bool habilitado);
    bool cabecalhoEditando() const;
    /// Posts the header and applies its cached updates, leaving it in edit state.
    void gravaCabecalho(bool editarAntes);
    double codigoEmpresaParametros() const;
    int tipoDevolucao() const;
    double idDevolucaoPedido() const;
    void ligaDevolucao();
    /// The close steps of a new order; false keeps the window open.
    bool fechaPedidoNovo();
    [[noreturn]] void recusaPreco(double preco);

    void criaConsultasItens();
    void ligaPesquisas();
    DBEdit* campoDe(CampoPedido campo) const;
    SpeedButton* botaoDe(CampoPedido campo) const;
    void colunaEntrou();
    /// The unit keys of the unit column; true when the key was one.
    bool teclaUnidade(QChar tecla);

    bool m_novo = false;
    int m_coluna = -1;
    /// True while the window reopens and positions the item list itself.
    bool m_posicionando = false;
    std::vector<std::unique_ptr<Query>> m_queries;
    std::unique_ptr<UpdateSQL> m_updItem;
};
