// "Detalhes da Devolução": what lies behind a payable title created by a goods return, read-only. The
// receivable title of the return with its order, invoice and agent, the title's collection
// instructions, the order's discounted items with their reasons and the agent's commission entries
// of the order. Opened from the host's payable-approval window, or in history mode from the
// re-invoiced order's entry window.
#pragma once

#include "framework/TF_Consult_Form.h"

#include <QVariant>

class DataSource;
class DBGrid;
class DBText;
class PageControl;
class Query;
class QAction;
class TabSheet;
class TF_AprovacaoTituloPagar;
class TF_DevolucaoDigitacaoPedido;

class TF_AprovacaoTituloPagarDetalhe : public TF_Consult_Form
{
    Q_OBJECT
public:
    explicit TF_AprovacaoTituloPagarDetalhe(QWidget* parent = nullptr);
    ~TF_AprovacaoTituloPagarDetalhe() override;

    /// False: the title is the approval window's selected one and the order can be opened. True
    /// (history mode): the title is the current one of the approval window's history and the order
    /// is the one F_DevolucaoDigitacaoPedido shows.
    bool titulo_historico = false;
    /// The entry window that opened this one in history mode.
    TF_DevolucaoDigitacaoPedido* F_DevolucaoDigitacaoPedido = nullptr;

    DBText* DBText_Pedido = nullptr;
    DBText* DBText_NotaFiscal = nullptr;
    DBText* DBText_Titulo = nullptr;
    DBText* DBText_Agente = nullptr;
    PageControl* PageControl1 = nullptr;
    TabSheet* TS_Instrucoes = nullptr;
    TabSheet* TS_ItensDevolvidos = nullptr;
    TabSheet* TS_ContaCorrente = nullptr;
    DBGrid* DBGrid_Instrucao = nullptr;
    DBGrid* DBGrid_Comissao = nullptr;
    DBGrid* DBGrid_ContaCorrente = nullptr;
    DBText* DBText_TotalValorBase = nullptr;
    DBText* DBText_Comissao = nullptr;
    DBText* DBText_ExtornoComissao = nullptr;
    QAction* N1 = nullptr;
    QAction* TituloReceber1 = nullptr;
    /// On the menu for its shortcut; it does nothing.
    QAction* Pedido1 = nullptr;

    Query* Q_Detalhes = nullptr;
    Query* Q_Instrucao = nullptr;
    Query* Q_Comissao = nullptr;
    Query* Q_ContaCorrente = nullptr;
    DataSource* DS_Detalhes = nullptr;
    DataSource* DS_Instrucao = nullptr;
    DataSource* DS_Comissao = nullptr;
    DataSource* DS_ContaCorrente = nullptr;

    /// Fills the header and the three tabs for the mode; a failure goes to the error window.
    void FormShow() override;
    /// The same, raising what fails.
    void Mostra();
    /// "&Título Receber": the receivable title, read-only.
    void b_detalheClick();
    /// "&Pedido": the order in its entry window, read-only (normal mode).
    void b_imprimeClick();

private:
    void CreateQueries();
    void CreateControls();
    TF_AprovacaoTituloPagar& aprovacao() const;
    void reabreTitulo(const QVariant& titulo);
    void reabrePedido(const QVariant& pedido);
};
