// The payment receipt of the payment window's current write-off, in the receipt window of the
// payable titles.
#include "payments/TF_Pagamento_Titulo_Novo.h"

#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "payables/ReciboPagamento.h"
#include "payables/TF_Titulo_Pagar_DataPagamento.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"

#include <memory>

namespace {

// Every payment row of the title counts, a write-off by cancellation too, as long as one paying type
// of a bank, cheque or document kind exists.
const QString kDataPagamento = QStringLiteral(R"(SELECT MAX(V.DATA) data FROM (
SELECT MAX(pt.data) data FROM KORVA_FIN.PAGAMENTO_TITULO pt, KORVA_FIN.TIPO_BAIXA t
 WHERE pt.sequencial_titulo_pagar = :sequencial_titulo_pagar AND t.PAGAR = 1 AND t.TIPO IN ('B', 'C', 'D')
UNION ALL
SELECT MAX(pa.data) data FROM KORVA_FIN.PAGAMENTO_FATURA pa, KORVA_FIN.TIPO_BAIXA t
 WHERE pa.sequencial_titulo_pagar = :sequencial_titulo_pagar AND t.PAGAR = 1 AND t.TIPO IN ('B', 'C', 'D')
)V HAVING MAX(V.DATA) IS NOT NULL)");

} // namespace

void TF_Pagamento_Titulo_Novo::ImprimeReciboPagamento(QWidget* dono)
{
    // 1. The receipt window lives for this receipt only.
    auto recibo = std::make_unique<TF_Titulo_Pagar_DataPagamento>();
    // 2. to 4.
    LimpaClausulaIn(0);
    LimpaClausulaIn(99);
    LimpaClausulaIn(12);
    Query& linhas = *Q_Pagamento_Titulo;
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        InsereClausulaIn(0, linhas.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat());
        InsereClausulaIn(99, linhas.FieldByName(QStringLiteral("ID_TRANSACAO_TITULO_PAGAR")).AsFloat());
    }
    for (Q_TransacaoPag->First(); !Q_TransacaoPag->Eof(); Q_TransacaoPag->Next())
        InsereClausulaIn(12, Q_TransacaoPag->FieldByName(QStringLiteral("ID_TRANSACAO_PAGAMENTO")).AsFloat());
    // 5. The last line's company heads the receipt.
    recibo->AbreEmpresas(linhas.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value(), EmpresaAtual());
    // 6. Only these four layouts; any other value prints layout A.
    QString layout = ValorConfig(QStringLiteral("IMPRIME_RECIBO_PAGAR")).toString().trimmed();
    if (layout != QLatin1String("LAYOUT_B") && layout != QLatin1String("LAYOUT_F") && layout != QLatin1String("LAYOUT_C")
        && layout != QLatin1String("LAYOUT_D"))
        layout = QStringLiteral("LAYOUT_A");
    // 7.
    if (layout == QLatin1String("LAYOUT_C") || layout == QLatin1String("LAYOUT_D")) {
        Query data(&DataBase());
        data.SQL.setText(kDataPagamento);
        data.ParamByName(QStringLiteral("sequencial_titulo_pagar"))
            .setValue(linhas.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
        data.Open();
        if (data.IsEmpty()) {
            MessageDlg(QStringLiteral("Não existe Pagamento nesta data!"), DialogKind::Warning, {DialogButton::Ok});
            Abort();
        }
        recibo->data_pagamento->setDate(data.FieldByName(QStringLiteral("data")).AsDateTime().date());
    }
    if (layout == QLatin1String("LAYOUT_F"))
        recibo->v_lista_valor_liquidado = QStringLiteral("S");
    // 8. and 9.
    recibo->AbreRecibo(layout);
    VisualizaRecibo(recibo->Layout(layout), dono ? dono : this);
}
