// The receipt of a posted liquidation in its two layouts: A, one page per customer listing the
// titles paid and the cheques received; B, one page per payer and title observation holding the
// receipt twice. The payer is the one chosen in TF_LiquidacaoTitulo_ImprimeRecibo.
#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class LayoutRecibo;
class Query;
class QWidget;
class Report;
class TF_LiquidacaoTitulo_ImprimeRecibo;

class ReciboLiquidacao
{
public:
    explicit ReciboLiquidacao(const TF_LiquidacaoTitulo_ImprimeRecibo& dialogo);
    ~ReciboLiquidacao();

    Query* Q_IMPRESSAO_RECIBO_A = nullptr;
    Query* Q_Cheques = nullptr;
    Query* Q_IMPRESSAO_RECIBO_B = nullptr;
    LayoutRecibo* ppRepA = nullptr;
    LayoutRecibo* ppRepB = nullptr;

    /// Layout A's total: the net paid over every row.
    double valor_recibo2 = 0;
    /// Layout B's observation: the first non-empty title observation of its rows.
    QString observacoes;

    /// Opens what layout A prints for the receipts the transaction wrote; the date closes each page.
    void AbreLayoutA(const QVariant& idTransacao, const QDate& dataLiquidacao);
    /// Opens what layout B prints for the receipts the transaction wrote.
    void AbreLayoutB(const QVariant& idTransacao, const QDate& dataLiquidacao);
    /// The report of a configured layout: "LAYOUT_A" is layout A, any other value layout B.
    Report& Layout(const QString& layout);
    /// Opens the report of the layout.
    void Abre(const QString& layout, const QVariant& idTransacao, const QDate& dataLiquidacao);

    /// The amount of a customer's receipt in layout A: the net paid over the customer's rows.
    double ValorReciboCliente(const QVariant& cliente) const;

private:
    void CriaLayoutA();
    void CriaLayoutB();

    const TF_LiquidacaoTitulo_ImprimeRecibo& m_dialogo;
    QDate m_dataLiquidacao;
    QHash<qint64, double> m_valorCliente;
    std::vector<std::unique_ptr<Query>> m_queries;
    std::unique_ptr<LayoutRecibo> m_repA;
    std::unique_ptr<LayoutRecibo> m_repB;
};

/// The receipt layout of KORVA.CONFIG_KORVA; "LAYOUT_A" when it is null or cannot be read.
QString LayoutReciboLiquidacao();

/// After a liquidation is committed: asks for the payer and, on OK, previews the configured layout
/// for the transaction and its liquidation date. Cancelled, nothing is read or shown.
void ImprimeReciboLiquidacao(const QVariant& idTransacao, const QDate& dataLiquidacao, QWidget* dono);
