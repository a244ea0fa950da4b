// The entry window of a return's re-invoiced order, as the goods-return wizard opens it and as the
// wizard's order-header checks read it while it is open.
#pragma once

#include <QString>
#include <QVariant>

class QWidget;
class TF_DevolucaoDigitacaoPedido;
class TF_DevolucaoMercadoriaAssistente;

/// Opens the entry window modally on the wizard's Q_Pedido: novo inserts a new order row, otherwise
/// the current row is shown. Returns when the window is closed and released.
void AbreDigitacaoPedido(TF_DevolucaoMercadoriaAssistente* assistente, bool novo);

/// What the wizard's header checks read of the open entry window. The window sets the wizard's
/// F_DevolucaoDigitacaoPedido to itself while it is shown and back to null when it closes.
class DigitacaoPedidoAberta
{
public:
    virtual ~DigitacaoPedidoAberta() = default;
    /// "E" (by sales team), "R" (by sales region) or anything else.
    virtual QString filtroDigitacaoPedido() const = 0;
    /// 1 when the client has payment species of its own, else 0.
    virtual int especiePagamentoCliente() const = 0;
    /// Whether the price-table button is enabled (not locked by the client or a section).
    virtual bool tabelaPrecoHabilitada() const = 0;
    /// VISUALIZAR_PEDIDOS of the user's permission row (null without a row).
    virtual QVariant visualizarPedidos() const = 0;
    /// The sales-team field, focused when the team check refuses.
    virtual QWidget* equipeVenda() const = 0;
};
