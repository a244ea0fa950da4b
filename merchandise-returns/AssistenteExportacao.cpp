// The wizard's page 8: what was already shipped for the returned order carried over to the
// re-invoiced order, box by box through the transfer window or as quantities typed by hand.
#include "merchandise-returns/TF_DevolucaoMercadoriaAssistente.h"

#include "framework/TNumEdit.h"
#include "host/TF_DevolucaoMercadoria.h"
#include "merchandise-returns/TF_DevolucaoExportacaoProdutosManual.h"
#include "merchandise-returns/TF_ExportacaoProdutosExpedidos.h"
#include "platform/ui/Dialogs.h"

namespace {
// An order key as a clerk reads it: no decimals for a whole number.
QString numero(double valor)
{
    return QString::number(valor, 'g', 15);
}
} // namespace

void TF_DevolucaoMercadoriaAssistente::SpeedButton22Click()
{
    devolucaoNecessaria();
    const double devolvido = F_DevolucaoMercadoria->sequencial_pedido;
    // The window goes in every case, also when a check of it fails.
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> janela;
    if (Tipo() == 1 && Extensao() == 1) {
        if (MessageDlg(QStringLiteral("Deseja exportar todas as caixas do pedido origem (%1) para o pedido destino (%2) "
                                      "gerado?")
                           .arg(numero(devolvido), numero(pedido)),
                       DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No})
            != DialogButton::Yes)
            return;
        janela = std::make_unique<TF_ExportacaoProdutosExpedidos>(this);
        janela->executandoDevolucao = true;
        janela->nedtPedOrigem->setValue(devolvido);
        janela->nedtPedOrigemExit();
        janela->nedtPedDestino->setValue(pedido);
        janela->nedtPedDestinoExit();
        janela->show();
        janela->hide();
        // In return mode ">>" loads both lists with every item itself before moving every box.
        janela->btnOrigemDestinoTodosClick();
        return;
    }
    janela = std::make_unique<TF_ExportacaoProdutosExpedidos>(this);
    janela->executandoDevolucao = true;
    janela->nedtPedOrigem->setValue(devolvido);
    janela->nedtPedDestino->setValue(pedido);
    janela->ShowModal();
}

void TF_DevolucaoMercadoriaAssistente::b_ExpManualClick()
{
    TF_DevolucaoExportacaoProdutosManual manual(this);
    manual.ShowModal();
}
