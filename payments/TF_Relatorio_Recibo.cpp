/*
 * Puts the movement keys selected in the batch window into a KORVA.CLAUSULA_IN list, opens the
 * receipts' query on that list and sends the report to the printer or the preview. The list and
 * the parameters must be in place before the query opens.
 */
#include "payments/TF_Relatorio_Recibo.h"

#include "framework/reports/TF_Preview.h"
#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "payments/TF_Impressao_Cheque_Pemarol.h"
#include "payments/TF_Recibo_Cheque.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/SpeedButton.h"

#include <QPrintDialog>
#include <QPrinter>

using namespace Qt::StringLiterals;

TF_Relatorio_Recibo::TF_Relatorio_Recibo(TF_Impressao_Cheque_Pemarol& janela) : TF_Print_Form(&janela), m_janela(janela)
{
    setCaption(u"Impressão de Recibos"_s);
    resize(360, 90);
    DialogoImpressora = [this] {
        QPrintDialog dialogo(&Printer(), this);
        return dialogo.exec() == QDialog::Accepted;
    };
}

void TF_Relatorio_Recibo::B_ImprimeClick(QObject* Sender)
{
    if (!DialogoImpressora())
        return;
    const QString chaves = m_janela.MovimentosSelecionados();
    const bool imprime = Sender == B_Imprime;
    if (imprime && !DialogoImpressora())
        return;
    TF_Recibo_Cheque recibo;
    // Splitting an empty text would still give one empty key, stored as 0.
    if (chaves.isEmpty())
        return;
    // Clears the keys of an earlier run, whose receipts would otherwise come out again.
    LimpaClausulaIn(kChaveRecibosCheque);
    for (const QString& chave : chaves.split(u','))
        InsereClausulaIn(kChaveRecibosCheque, chave.toDouble());
    Query& q = *recibo.Q_Recibo;
    q.ParamByName(u"CODIGO_EMPRESA"_s).setValue(EmpresaAtual());
    q.ParamByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).setAsFloat(static_cast<double>(m_janela.seq_conta));
    q.ParamByName(u"OBRIGATORIO_BANCO_PAGAR"_s).setAsInteger(ValorConfig(u"obrigatorio_banco_pagar"_s).toInt());
    q.Open();
    // When set, the hook replaces both the printer and the preview; imprime tells it which was
    // asked for.
    if (m_janela.SaidaRelatorio) {
        m_janela.SaidaRelatorio(recibo, imprime);
    } else if (imprime) {
        recibo.Print(Printer());
    } else {
        TF_Preview preview;
        preview.Execute(recibo);
    }
}
