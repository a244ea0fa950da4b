/*
 * Loads the whole remittance file into memory and passes its bytes to checkRemittanceFile,
 * together with the bank code and layout from the payment query, the totals and counts from the
 * senha window and the detail count from the run state.
 */
#include "remittance/ValidaArquivoRemessa.h"

#include "host/TF_Enviar_Pagamento_Banco.h"
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "platform/core/Errors.h"
#include "platform/ui/Dialogs.h"
#include "remittance/RemittanceFileCheck.h"
#include "remittance/RunState.h"

#include <QFile>

void ValidaArquivoRemessa(TF_Enviar_Pagamento_Banco& janela, TF_Enviar_Pagamento_Banco_Senha& senha)
{
    RunState& state = runState();
    QFile file(state.ArquivoRemessa);
    // Raised before any check runs, so ErroRemessa keeps its earlier value here.
    if (!file.open(QIODevice::ReadOnly))
        throw KorvaError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(state.ArquivoRemessa, file.errorString()));
    const QByteArray bytes = file.readAll();
    file.close();

    RemittanceCheckInput in;
    in.banco = static_cast<int>(janela.Q_Pagamento->FieldByName(QStringLiteral("CODIGO_BANCO")).AsFloat());
    in.leiaute = janela.Q_Pagamento->FieldByName(QStringLiteral("LEIAUTE_PAGFOR")).AsString();
    in.totalGerado = senha.TotalGerado;
    in.totalPagar = senha.TotalPagar;
    in.qtdeGerada = senha.QtdeGerada;
    in.qtdeEnviar = senha.QtdeEnviar;
    in.qtdeDetalhes = state.QtdeDetalhes;
    // Nothing here resets ErroRemessa, so a 1 set before this call survives a check that reports
    // no failure.
    checkRemittanceFile(bytes, in, [&state](const QString& message) {
        MessageDlg(message, DialogKind::Information, {DialogButton::Ok});
        state.ErroRemessa = 1;
    });
}
