// The payment receipts of payable titles: a small date dialog that owns the receipt datasets and the
// six receipt layouts. A caller fills the key lists 0, 99 and 12 of KORVA.CLAUSULA_IN, prepares the
// company queries, chooses the layout and previews it (see ReciboPagamento.h).
#pragma once

#include "framework/TFilter.h"
#include "framework/reports/TF_Relatorio_Default.h"
#include "framework/text/TExtenso.h"

#include <QDate>
#include <QPointer>

#include <memory>
#include <vector>

class DateEdit;
class Query;
class QLabel;
class ReportDBText;
class ReportLabel;
class ReportMemo;

/// One copy of a receipt: the items its band handlers fill.
struct ViaRecibo
{
    ReportLabel* valor = nullptr;          // the net amount after "a importância líquida de R$"
    ReportLabel* extenso = nullptr;        // "(" + amount in words + ")"
    ReportLabel* valorRecebido = nullptr;  // the box "Valor Recebido"
    ReportLabel* referente = nullptr;      // "referente ao pagamento ... do(s):"
    ReportLabel* fechamento = nullptr;     // the closing sentence
    ReportLabel* tituloFormas = nullptr;   // "Através das formas de pagamento:"
    ReportMemo* formas = nullptr;          // payment lines
    ReportLabel* tituloObservacoes = nullptr;
    ReportMemo* titulosObservacoes = nullptr; // the title beside each remark, or a blank line
    ReportMemo* observacoes = nullptr;
};

/// A receipt layout: the framework's report base without its page header and footer, its logo
/// images loaded from the current company the first time it prints.
class LayoutRecibo : public TF_Relatorio_Default
{
public:
    LayoutRecibo();

    std::vector<ViaRecibo> Vias;
    /// The logo of every copy; empty when the company's logo cannot be had.
    std::vector<ReportImage*> Logotipos;

protected:
    void F_Relatorio_DefaultBeforePrint(bool& PrintReport) override;

private:
    bool m_logotipoCarregado = false;
};

class TF_Titulo_Pagar_DataPagamento : public TFilter
{
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_DataPagamento(QWidget* parent = nullptr);
    ~TF_Titulo_Pagar_DataPagamento() override;

    /// The amount of the receipt being printed, recomputed by the band handlers.
    double v_valor_titulo = 0;
    /// "S" when the receipt is for one payment just made: the amounts are its transactions'.
    QString v_lista_valor_liquidado;

    QLabel* Label1 = nullptr;
    DateEdit* data_pagamento = nullptr;
    TExtenso Extenso1;

    Query* Q_Empresa_Report = nullptr;
    Query* Q_Firma = nullptr;
    Query* Q_Recibo = nullptr;
    Query* Q_HistoricoPagamento = nullptr;
    Query* Q_Recibo_layoutA = nullptr;
    Query* Q_FormaPagamento = nullptr;
    Query* Q_Pagamento = nullptr;

    LayoutRecibo* ppReport1 = nullptr;   // layout B
    LayoutRecibo* ppReport2 = nullptr;   // layout C
    LayoutRecibo* ppReport3 = nullptr;   // layout D
    LayoutRecibo* ppReport4 = nullptr;   // layout A
    LayoutRecibo* ppReport5 = nullptr;   // layout E
    LayoutRecibo* ppRLayout_F = nullptr; // layout F

    /// An empty date or one outside 01/01/1970 .. today + 3650 days: "Informe uma data válida !",
    /// the focus back in the date and the dialog stays; otherwise it closes with OK.
    void B_OKClick() override;
    /// The date of data_pagamento when it lies in the accepted range; a null date otherwise.
    QDate DataPagamentoValida() const;
    void Q_ReciboBeforeOpen();
    void Q_FormaPagamentoBeforeOpen();

    /// Q_Empresa_Report for the company of the titles and Q_Firma for the firm of the declaration.
    void AbreEmpresas(const QVariant& empresaReport, const QVariant& empresaFirma);
    /// Q_Pagamento reopened for a payee with the list flag; its valor_pago. A settlement state (0 open,
    /// 1 settled) and a title key other than 0 keep only those titles; null takes all the payee's.
    double ReabrePagamento(const QVariant& codigoFornecedor, const QVariant& baixaLiquidada = {},
                           const QVariant& chave = {});
    /// The report of a value of IMPRIME_RECIBO_PAGAR ("LAYOUT_B" .. "LAYOUT_F"; any other is layout A).
    LayoutRecibo& Layout(const QString& valor);
    /// Reopens what the layout prints: Q_Recibo_layoutA for layout A, Q_Recibo for the others.
    void AbreRecibo(const QString& valor);

    // Band handlers.
    void ppDetailBand3BeforePrint();
    void ppDetailBand5BeforePrint();
    void ppDetailBand6BeforePrint();
    void ppGroupHeaderBand4BeforePrint();
    void ppDetailBand1BeforePrint();
    void ppGroupHeaderBand2BeforePrint();

private:
    void CreateControls();
    void CreateDatasets();
    void CreateLayouts();
    /// The payment history of the current Q_Recibo payee into the copies (layouts C and D); soDaLinha
    /// keeps the titles of the current row only.
    void HistoricoPagamento(LayoutRecibo& layout, int maximoLinhas, bool observacoes, bool soDaLinha);
    /// The amount the row's titles were paid, in figures and words, and the closing by settlement into
    /// the copies (layouts B, E and F).
    void ValoresDoRecibo(LayoutRecibo& layout);

    std::vector<std::unique_ptr<Query>> m_queries;
    std::vector<std::unique_ptr<LayoutRecibo>> m_layouts;
};

/// The register's receipt window: created by the register and released with it.
extern QPointer<TF_Titulo_Pagar_DataPagamento> F_Titulo_Pagar_DataPagamento;
