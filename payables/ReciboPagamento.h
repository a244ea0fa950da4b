// The payment receipt as its callers print it: the register from the titles selected in its grid,
// and the payment of payable titles right after a payment, for the titles and transactions it made.
#pragma once

#include <QDate>
#include <QList>
#include <QVariant>

class Report;
class QWidget;
class TF_Titulo_Pagar_DataPagamento;

/// What a payment just made leaves for its receipt.
struct PagamentoRecibo
{
    /// Key list 0: the titles paid.
    QList<qint64> titulos;
    /// Key list 99: the title transactions (KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR) of the payment.
    QList<qint64> transacoesTitulo;
    /// Key list 12: the payment transactions (KORVA_FIN.TRANSACAO_PAGAR_EFETUADA) of the payment.
    QList<qint64> transacoesPagamento;
    /// The company of the titles.
    QVariant empresa;
};

/// Prints the receipt of a payment just made in the layout of IMPRIME_RECIBO_PAGAR ("S" list flag
/// for layout F: only that payment's lines), previewed with printing to a file. janela is the
/// receipt window to use; without one a window is created for this receipt and released after it.
/// The key lists 0, 99 and 12 are cleared and refilled first.
void ImprimeReciboPagamento(const PagamentoRecibo& pagamento, TF_Titulo_Pagar_DataPagamento* janela = nullptr);

/// The latest payment date of a title (bank and invoice payments of settlement types that pay
/// titles); a null date when it has none.
QDate UltimaDataPagamento(const QVariant& titulo);

/// Fills key list chave with the keys, after clearing it.
void PreencheClausulaIn(int chave, const QList<qint64>& valores);

/// The receipt in the preview window, which can print it and save it to a file.
void VisualizaRecibo(Report& recibo, QWidget* parent);
