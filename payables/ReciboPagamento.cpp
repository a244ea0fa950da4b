/*
 * Prepares a payment receipt and shows it in the preview. ImprimeReciboPagamento fills the work
 * table with the title and transaction keys, sets company, date and options on the payment-date
 * window, and only then has that window open the receipt for the configured layout. The window
 * holds the reports, so it must live until the preview returns.
 */
#include "payables/ReciboPagamento.h"

#include "framework/reports/TF_Preview.h"
#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "payables/TF_Titulo_Pagar_DataPagamento.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"

#include <memory>

namespace {
// Payments made on the title itself and through an invoice are merged before taking the latest
// date. The same parameter serves both halves.
constexpr auto kSqlUltimaData = R"(SELECT /*PRG #4043*/ MAX(X.DATA) DATA
  FROM (SELECT P.DATA FROM KORVA_FIN.PAGAMENTO_TITULO P, KORVA_FIN.TIPO_BAIXA TB
         WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
           AND TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA AND TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')
        UNION ALL
        SELECT P.DATA FROM KORVA_FIN.PAGAMENTO_FATURA P, KORVA_FIN.TIPO_BAIXA TB
         WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
           AND TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA AND TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')) X)";
} // namespace

QDate UltimaDataPagamento(const QVariant& titulo)
{
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(kSqlUltimaData));
    q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(titulo);
    q.Open();
    const Field& data = q.FieldByName(QStringLiteral("DATA"));
    // MAX without GROUP BY returns one row even when no payment matches, so the missing date shows
    // up as a null field and not as an empty result.
    return data.IsNull() ? QDate() : data.AsDateTime().date();
}

void PreencheClausulaIn(int chave, const QList<qint64>& valores)
{
    // Without this, keys left under the same number by an earlier receipt would mix with the new
    // ones.
    LimpaClausulaIn(chave);
    // The work table keeps numbers as floating point; keys stay exact far beyond any sequence.
    for (qint64 v : valores)
        InsereClausulaIn(chave, static_cast<double>(v));
}

void VisualizaRecibo(Report& recibo, QWidget* parent)
{
    TF_Preview preview(parent);
    preview.Execute(recibo);
}

void ImprimeReciboPagamento(const PagamentoRecibo& pagamento, TF_Titulo_Pagar_DataPagamento* janela)
{
    // Owns the window only when the caller passes none; a caller's window is used and left alive.
    std::unique_ptr<TF_Titulo_Pagar_DataPagamento> propria;
    if (!janela) {
        propria = std::make_unique<TF_Titulo_Pagar_DataPagamento>();
        janela = propria.get();
    }
    PreencheClausulaIn(0, pagamento.titulos);
    PreencheClausulaIn(99, pagamento.transacoesTitulo);
    PreencheClausulaIn(12, pagamento.transacoesPagamento);
    // The titles' company heads the receipt; the firm of the declaration is the current company.
    janela->AbreEmpresas(pagamento.empresa, EmpresaAtual());

    const QString layout = ValorConfig(QStringLiteral("IMPRIME_RECIBO_PAGAR")).toString();
    // Only these two layouts have their date set here, from the first title alone; without titles
    // the date is null.
    if (layout == QLatin1String("LAYOUT_C") || layout == QLatin1String("LAYOUT_D"))
        janela->data_pagamento->setDate(pagamento.titulos.isEmpty() ? QDate()
                                                                    : UltimaDataPagamento(pagamento.titulos.first()));
    if (layout == QLatin1String("LAYOUT_F"))
        janela->v_lista_valor_liquidado = QStringLiteral("S");
    janela->AbreRecibo(layout);
    VisualizaRecibo(janela->Layout(layout), janela->parentWidget());
}
