// "Exportação dos Produtos Expedidos - Manual": the shipped quantity and weight of the re-invoiced
// order's items typed by hand. Each changed row is written at once, and the quantity to invoice
// follows the shipped quantity; an order already invoiced is refused. The orders offered are those the re-invoiced order's checks put in
// key 0 of the IN-clause work table.
#pragma once

#include "framework/TF_Single_Form.h"

#include <memory>

class CurrencyEdit;
class DataSource;
class DBGrid;
class QLabel;
class Query;
class SpeedButton;
class TF_PesquisaGlobal2;
class UpdateSQL;

class TF_DevolucaoExportacaoProdutosManual : public TF_Single_Form
{
    Q_OBJECT
public:
    explicit TF_DevolucaoExportacaoProdutosManual(QWidget* parent = nullptr);
    ~TF_DevolucaoExportacaoProdutosManual() override;

    CurrencyEdit* EditPedido = nullptr;
    SpeedButton* b_pedido = nullptr;
    /// The order's client name; "-" until an order is found.
    QLabel* lblCliente = nullptr;
    DBGrid* DBGrid1 = nullptr;
    /// The order's items (cached updates); a posted row is written through UPD_Item_Pedido at once.
    Query* Q_Item_Pedido = nullptr;
    UpdateSQL* UPD_Item_Pedido = nullptr;
    DataSource* DS_Item_Pedido = nullptr;

    void FormShow() override;
    void b_pedidoClick();
    void EditPedidoExit();
    /// Posts (and so writes) a pending edit before the window goes.
    void FormClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void Q_Item_PedidoAfterOpen();
    void Q_Item_PedidoAfterInsert();
    void Q_Item_PedidoAfterPost();
    void postaPendente();
    /// True, after saying so and dropping a pending edit, when the order is already invoiced.
    bool recusaFaturado(double pedido);

    std::unique_ptr<Query> m_itens;
    std::unique_ptr<UpdateSQL> m_update;
    std::unique_ptr<TF_PesquisaGlobal2> m_pesquisa;
};
