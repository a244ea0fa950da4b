// The goods-return wizard: after the host's return window has chosen the invoice, the returned items
// and the kind of return, it asks for the reason, records the return on the returned order and leads
// through the follow-up of that kind (collection instruction, write-off, new order, receivable or
// payable title). The return window is handed over at creation and must outlive every page action.
#pragma once

#include "framework/Form.h"
#include "receivables/AssistenteDevolucao.h"
#include "receivables/DevolucaoMercadoriaEstado.h"

#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CurrencyEdit;
class DataSource;
class DigitacaoPedidoAberta;
class PageControl;
class Query;
class QLabel;
class RadioGroup;
class SpeedButton;
class StoredProc;
class TabSheet;
class TF_DevolucaoMercadoria;
class TF_PesquisaGlobal2;
class UpdateSQL;

/// What the collection-instruction window is given before it is shown.
struct PreparoInstrucao
{
    /// The open-titles statement of the return window and its SEQUENCIAL_PEDIDO.
    QString sql;
    double sequencialPedido = 0;
    /// The instruction code (empty for none) and its description.
    QString codigo;
    QString descricao;
    /// The main instruction buttons also lock the title selection, not only the search.
    bool travaSelecao = false;
};

/// What the receipt window is given before it is shown.
struct PreparoRecebimento
{
    double codigoCliente = 0;
    QString razaoSocial;
    bool integral = false;
};

/// The wizard is also what the instruction batch reads of the return while the wizard has it open.
class TF_DevolucaoMercadoriaAssistente : public Form, public AssistenteDevolucao, public DevolucaoMercadoriaEstado
{
    Q_OBJECT
public:
    /// devolucao: the host's return window the pages read and write; null for a wizard only created
    /// to read its flag, which then touches neither a window nor the database.
    explicit TF_DevolucaoMercadoriaAssistente(TF_DevolucaoMercadoria* devolucao, QWidget* parent = nullptr);
    ~TF_DevolucaoMercadoriaAssistente() override;

    TF_DevolucaoMercadoria* const F_DevolucaoMercadoria;

    int v_controla_numeracao_pedido = 0;
    double pedido = 0;
    double sequencial_pedido_abatimento = 0;
    bool atualiza_item = false;
    double gerou_titulo = 0;
    QString tipo_devolucao;

    PageControl* PageControl1 = nullptr;
    std::array<TabSheet*, 12> Paginas{};

    SpeedButton* B_GerarPedido = nullptr;
    SpeedButton* SpeedButton25 = nullptr;
    SpeedButton* SpeedButton1 = nullptr;
    SpeedButton* SpeedButton2 = nullptr;
    SpeedButton* B_Instrucao = nullptr;
    SpeedButton* SpeedButton26 = nullptr;
    SpeedButton* SpeedButton5 = nullptr;
    SpeedButton* SpeedButton3 = nullptr;
    SpeedButton* SpeedButton6 = nullptr;
    SpeedButton* SpeedButton28 = nullptr;
    SpeedButton* SpeedButton9 = nullptr;
    SpeedButton* SpeedButton7 = nullptr;
    SpeedButton* B_BaixaTitulo = nullptr;
    SpeedButton* SpeedButton29 = nullptr;
    SpeedButton* SpeedButton12 = nullptr;
    SpeedButton* SpeedButton10 = nullptr;
    SpeedButton* b_Pedido = nullptr;
    SpeedButton* SpeedButton27 = nullptr;
    SpeedButton* SpeedButton16 = nullptr;
    SpeedButton* SpeedButton15 = nullptr;
    SpeedButton* SpeedButton4 = nullptr;
    SpeedButton* SpeedButton30 = nullptr;
    SpeedButton* SpeedButton11 = nullptr;
    SpeedButton* SpeedButton8 = nullptr;
    CurrencyEdit* CurrencyEdit1 = nullptr;
    SpeedButton* SpeedButton17 = nullptr;
    QLabel* Label16 = nullptr;
    SpeedButton* SpeedButton21 = nullptr;
    SpeedButton* SpeedButton13 = nullptr;
    SpeedButton* SpeedButton14 = nullptr;
    SpeedButton* SpeedButton20 = nullptr;
    SpeedButton* SpeedButton31 = nullptr;
    SpeedButton* SpeedButton19 = nullptr;
    SpeedButton* SpeedButton18 = nullptr;
    SpeedButton* SpeedButton22 = nullptr;
    SpeedButton* b_ExpManual = nullptr;
    SpeedButton* SpeedButton32 = nullptr;
    SpeedButton* SpeedButton24 = nullptr;
    SpeedButton* SpeedButton23 = nullptr;
    SpeedButton* SpeedButton33 = nullptr;
    SpeedButton* SpeedButton37 = nullptr;
    SpeedButton* SpeedButton36 = nullptr;
    SpeedButton* SpeedButton35 = nullptr;
    SpeedButton* SpeedButton34 = nullptr;
    CurrencyEdit* CurrencyEdit2 = nullptr;
    SpeedButton* SpeedButton38 = nullptr;
    SpeedButton* SpeedButton41 = nullptr;
    SpeedButton* SpeedButton40 = nullptr;
    SpeedButton* SpeedButton39 = nullptr;
    RadioGroup* cxRadioGroup1 = nullptr;
    SpeedButton* SpeedButton44 = nullptr;
    SpeedButton* SpeedButton43 = nullptr;
    SpeedButton* SpeedButton42 = nullptr;

    Query* Q_Verifica_Categoria = nullptr;
    Query* Q_PedidoAgrupado = nullptr;
    Query* Q_ValidaPedido = nullptr;
    StoredProc* StoredProc1 = nullptr;

    /// The re-invoiced order's header (cached updates, parameter SEQUENCIAL_PEDIDO), the source its
    /// entry window's controls bind to, its update statements and the order-occurrence block.
    Query* Q_Pedido = nullptr;
    DataSource* DS_Pedido = nullptr;
    UpdateSQL* UPD_Pedido = nullptr;
    Query* I_OcorrenciaPedido = nullptr;
    /// The order's entry window while it is open, null otherwise (see DigitacaoPedido.h).
    DigitacaoPedidoAberta* F_DevolucaoDigitacaoPedido = nullptr;

    /// The instruction batch and the receipts window, opened in goods-return mode inside the wizard's
    /// transaction (see the actions); tests may replace them to see what the windows are given.
    std::function<void(const PreparoInstrucao&)> MostraInstrucaoTitulo;
    std::function<void(const PreparoRecebimento&)> MostraRecebimentoTitulo;

    void FormShow() override;

    // What the instruction batch reads of the return.
    int tipo() const override;
    int escolha() const override;
    bool quebraPeso() const override;
    QVariant codigoInstrucaoIntegral() const override;
    Totais totais() const override;
    QString composicao() const override;
    double sequencialPedido() const override;
    int pedidoAgrupado() const override;
    double idDevolucaoPedido() const override;

    /// The kind (0 to 8) and extent (0, 1) chosen in the return window.
    int Tipo() const;
    int Extensao() const;
    bool QuebraPeso() const;
    /// The one-letter return code for the chosen kind and weight-loss box.
    QString CodigoDevolucao() const;
    /// The company parameter's instruction code for the return (empty for none); pagina2 uses only
    /// the extent rows.
    QString CodigoInstrucao(bool pagina2 = false) const;
    /// The order whose titles the instruction lists.
    double PedidoInstrucao(bool pagina2 = false);
    /// The returned order is a bonus order (its category's operation is "B").
    bool PedidoBonificacao();

    // Reason and abatement pages.
    void SpeedButton17Click();
    void CurrencyEdit1Exit();
    void SpeedButton21Click();
    void SpeedButton38Click();
    void CurrencyEdit2Exit();

    // Recording and cancelling.
    void B_GerarPedidoClick();
    void SpeedButton25Click();
    void SpeedButton13Click();

    // Actions on the titles.
    void B_InstrucaoClick();
    void SpeedButton6Click();
    void B_BaixaTituloClick();
    void SpeedButton20Click();
    void SpeedButton37Click();
    /// The payable title for the return amount; true when one was saved (its key in gerou_titulo).
    bool TituloPagar();
    void b_PedidoClick();
    /// The order header's open, insert (numbering and defaults) and before-post (checks) handlers.
    void Q_PedidoAfterOpen();
    void Q_PedidoAfterInsert();
    void Q_PedidoBeforePost();
    /// Page 8: the returned order's boxes moved to the re-invoiced order through the transfer window,
    /// or the new order's shipped quantities typed by hand.
    void SpeedButton22Click();
    void b_ExpManualClick();

    // Navigation.
    void SpeedButton14Click();
    void SpeedButton39Click();
    void SpeedButton40Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void VoltarClick();
    void SpeedButton7Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void SpeedButton12Click();
    void SpeedButton15Click();
    void SpeedButton16Click();
    void SpeedButton8Click();
    void SpeedButton18Click();
    void SpeedButton19Click();
    void SpeedButton23Click();
    void SpeedButton24Click();
    void SpeedButton34Click();
    void SpeedButton42Click();
    void SpeedButton43Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// The follow-ups of the recorded return that the cancel cannot take back, as the user reads them:
    /// what moved money or hangs on the return (receipts, instructions, titles, a re-invoiced order);
    /// empty when nothing was recorded or only the return itself was.
    QStringList Permanece();

private:
    void CreateControls();
    void vaiPara(int pagina);
    void conclui();
    void cancela(bool perguntar);
    /// Takes the recorded return back in one transaction: the items as they were before it, the record
    /// gone. Refused, with nothing changed, when the items changed since or something hangs on it.
    void desfazGravacao();
    void apareceInstrucao(bool travaSelecao, bool pagina2);
    void devolucaoNecessaria() const;
    void instrucaoTitulo(const PreparoInstrucao& p);
    void recebimentoTitulo(const PreparoRecebimento& r);
    void criaPedido();
    void validaCategoria(double empresa);

    std::unique_ptr<Query> m_categoria;
    std::unique_ptr<Query> m_agrupado;
    std::unique_ptr<Query> m_validaPedido;
    std::unique_ptr<StoredProc> m_proc;
    std::unique_ptr<Query> m_pedido;
    std::unique_ptr<UpdateSQL> m_updPedido;
    std::unique_ptr<Query> m_ocorrencia;
    std::unique_ptr<TF_PesquisaGlobal2> m_pesquisa;
    /// The returned order's items the recording changed: key, then returned quantity, discount, return
    /// code and reason before it and after it.
    struct ItemGravado
    {
        QVariant chave;
        QVariantList antes, depois;
    };
    std::vector<ItemGravado> m_itensGravados;
    /// The follow-ups of this wizard that nothing in the database ties to the return (receipts, a
    /// receivable title), as the user is told they remain.
    QStringList m_feitos;
};
