// "Exportação de Produtos Expedidos": moves shipped boxes (KORVA_VEN.ITEM_PEDIDO_LOTE) from one sales
// order to another. Either order may live in the local database or in the central one ("@MASTER");
// a box that changes database is copied and deleted with both replication modes on around the
// writes. Used freely, by the goods-return wizard (executandoDevolucao) and by an NF-e cancellation
// (SetarPedidoOrigemDestino / DesfazerTransferenciaPedidoOrigemDestino).
#pragma once

#include "framework/TF_Single_Form.h"

#include <QVariant>

#include <memory>

class DataSource;
class DBGrid;
class QGroupBox;
class QLabel;
class Query;
class SpeedButton;
class TF_PesquisaGlobal2;
class TNumEdit;

class TF_ExportacaoProdutosExpedidos : public TF_Single_Form
{
    Q_OBJECT
public:
    explicit TF_ExportacaoProdutosExpedidos(QWidget* parent = nullptr);
    ~TF_ExportacaoProdutosExpedidos() override;

    bool executandoDevolucao = false;
    bool executandoCancelamentoNFe = false;
    bool vFinalizadaTransferencia = false;

    QWidget* Panel_Origem = nullptr;
    QWidget* Panel_Botoes = nullptr;
    QWidget* Panel_Destino = nullptr;
    QGroupBox* GroupBox_Origem = nullptr;
    QGroupBox* GroupBox_Destino = nullptr;
    TNumEdit* nedtPedOrigem = nullptr;
    TNumEdit* nedtPedDestino = nullptr;
    TNumEdit* Edt_ItemOrigem = nullptr;
    TNumEdit* Edt_ItemDestino = nullptr;
    SpeedButton* btnPesqPedOrigem = nullptr;
    SpeedButton* btnPesqPedDestino = nullptr;
    SpeedButton* btnPesqItemOrigem = nullptr;
    SpeedButton* btnPesqItemDestino = nullptr;
    QLabel* lblClienteOrigem = nullptr;
    QLabel* lblClienteDestino = nullptr;
    QLabel* lblItemOrigem = nullptr;
    QLabel* lblItemDestino = nullptr;
    DBGrid* grdOrigem = nullptr;
    DBGrid* grdDestino = nullptr;
    SpeedButton* btnOrigemDestino = nullptr;
    SpeedButton* btnOrigemDestinoTodos = nullptr;
    SpeedButton* btnDestinoOrigem = nullptr;
    SpeedButton* btnDestinoOrigemTodos = nullptr;

    Query* Q_Origem = nullptr;
    Query* Q_Destino = nullptr;
    DataSource* DS_Origem = nullptr;
    DataSource* DS_Destino = nullptr;
    Query* Q_Verifica_Composto = nullptr;
    Query* Q_Verifica_Similar = nullptr;
    Query* Q_Verifica_Composto_DBLink = nullptr;
    Query* Q_Verifica_Similar_DBLink = nullptr;

    void FormShow() override;
    /// The close handler: what an NF-e cancellation caller reads in vFinalizadaTransferencia.
    void FormClose();

    // Order and item fields.
    void nedtPedOrigemExit();
    void nedtPedDestinoExit();
    void Edt_ItemOrigemExit();
    void Edt_ItemDestinoExit();
    void btnPesqPedOrigemClick();
    void btnPesqPedDestinoClick();
    void btnPesqItemOrigemClick();
    void btnPesqItemDestinoClick();

    // ">", ">>", "<", "<<".
    void btnOrigemDestinoClick();
    void btnOrigemDestinoTodosClick();
    void btnDestinoOrigemClick();
    void btnDestinoOrigemTodosClick();

    /// Moves the selected boxes (or all) of the source list to the target order. Both lists are
    /// reloaded afterwards, whatever the outcome.
    void TransfereEtiquetas(Query& origem, DBGrid& grade, double pedidoOrigem, double pedidoDestino,
                            double seqItemDestino, const QString& linkOrigem, const QString& linkDestino, bool todos);
    /// Deletes the label-control row of the box when it links the two orders (either direction).
    bool RemoveControleEtiqueta(double numeroCaixa, double pedidoA, double pedidoB);

    // NF-e cancellation.
    void SetarPedidoOrigemDestino(double pedidoDestino, double pedidoOrigem);
    bool DesfazerTransferenciaPedidoOrigemDestino(double pedidoDestino, double pedidoOrigem);

    /// "LOCAL" or "REMOTO" once the order field was checked; empty before.
    QString linkPedidoOrigem() const { return link_PedidoOrigem; }
    QString linkPedidoDestino() const { return link_PedidoDestino; }
    /// Which list the label-control step walks (0 the box under the cursor, 1 origin, 2 destination).
    int todos() const { return static_cast<int>(nTodos); }
    bool similarComposicao() const { return vSimilarComposicao; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool PedidosConferidos();
    void CreateControls();
    void AtualizaBotoes();
    /// Loads a list with the local or remote template for its order and item filter.
    void AbreLista(Query& lista, const QString& link, double pedido, double produto);
    /// The order fields' common check; returns the client name and sets the link, or aborts.
    void VerificaPedido(bool origem);
    void VerificaItem(bool origem);
    /// True when the origin order's first listed product is composite, or it has similar products.
    bool PedidoComposto(double pedido, const QString& link);
    bool PedidoSimilar(double pedido, const QString& link);
    QVariant Pesquisa(const QString& sql, const QVariantMap& params = {});
    void Foca(QWidget* campo);

    double pedidoOrigemAntigo = 0;
    double pedidoDestinoAntigo = 0;
    double nSeqItemPedidoOrigem = 0;
    double nSeqItemPedidoDestino = 0;
    double nTodos = 0;
    QString link_PedidoOrigem;
    QString link_PedidoDestino;
    bool vSimilarComposicao = true;
    bool vDesfazerTransferenciaPedido = false;

    std::unique_ptr<TF_PesquisaGlobal2> m_pesquisa;
};
