/*
 * Registers a factory under each window's name, which builds the window, loads the records it
 * needs and hands it back in a JanelaPreparada. dono keeps the object tree alive, janela points at
 * the widget to show, and descarta, where given, drops a record left in edit. The raw pointers are
 * taken before dono is moved, because the unique_ptr is empty afterwards.
 */
#include "merchandise-returns/JanelasDevolucao.h"

#include "framework/RegistroJanelas.h"
#include "host/LibraryGlobals.h"
#include "host/TF_DevolucaoMercadoria.h"
#include "framework/routines/ClausulaIn.h"
#include "merchandise-returns/TF_DevolucaoExportacaoProdutosManual.h"
#include "merchandise-returns/TF_DevolucaoMercadoriaAssistente.h"
#include "merchandise-returns/TF_ExportacaoProdutosExpedidos.h"
#include "merchandise-returns/TF_MotivoDevolucao.h"
#include "merchandise-returns/TF_MotivoDevolucaoDetalhe.h"
#include "platform/db/Query.h"
#include "platform/ui/RadioGroup.h"
#include "framework/TNumEdit.h"

void RegistraJanelasDevolucao()
{
    RegistraJanela(QStringLiteral("TF_MotivoDevolucao"), [] {
        auto lista = std::make_unique<TF_MotivoDevolucao>();
        QWidget* janela = lista.get();
        Query* q = lista->Q_MotivoDevolucao;
        return JanelaPreparada{.dono = std::move(lista), .janela = janela, .descarta = DescartaPendentes(q)};
    });
    RegistraJanela(QStringLiteral("TF_MotivoDevolucaoDetalhe"), [] {
        auto lista = std::make_unique<TF_MotivoDevolucao>();
        // The list is opened before the dialog gets it as MainTable, so there is a current reason
        // to edit; an empty list leaves the dialog out of edit.
        lista->ReabreLista();
        Query* q = lista->Q_MotivoDevolucao;
        TF_MotivoDevolucaoDetalhe* dialogo = lista->F_MotivoDevolucaoDetalhe;
        dialogo->MainTable = q;
        if (!q->IsEmpty())
            q->Edit();
        return JanelaPreparada{.dono = std::move(lista), .janela = dialogo, .descarta = DescartaPendentes(q)};
    });
    RegistraJanela(QStringLiteral("TF_DevolucaoMercadoriaAssistente"), [] {
        auto devolucao = std::make_unique<TF_DevolucaoMercadoria>(&DataBase());
        devolucao->AdrockRadioGroup1->setItemIndex(0);
        auto* assistente = new TF_DevolucaoMercadoriaAssistente(devolucao.get(), devolucao.get());
        // dono holds the return window, not the wizard, because the wizard is built over it.
        return JanelaPreparada{.dono = std::move(devolucao), .janela = assistente, .descarta = {}};
    });
    RegistraJanela(QStringLiteral("TF_ExportacaoProdutosExpedidos"), [] {
        // The demo's local order 9545 and central order 9560, both lists loaded.
        auto janela = std::make_unique<TF_ExportacaoProdutosExpedidos>();
        janela->nedtPedOrigem->setValue(9545);
        // The exit handlers are called by hand, the order number before its item, and they load
        // the lists.
        janela->nedtPedOrigemExit();
        janela->Edt_ItemOrigemExit();
        janela->nedtPedDestino->setValue(9560);
        janela->nedtPedDestinoExit();
        janela->Edt_ItemDestinoExit();
        QWidget* w = janela.get();
        return JanelaPreparada{.dono = std::move(janela), .janela = w, .descarta = {}};
    });
    RegistraJanela(QStringLiteral("TF_DevolucaoExportacaoProdutosManual"), [] {
        // The demo's re-invoiced order 9597 offered, as its checks leave it in key 0.
        LimpaClausulaIn(0);
        // Key 0 is filled before the window is constructed, with 9597 as its only entry.
        InsereClausulaIn(0, 9597);
        auto janela = std::make_unique<TF_DevolucaoExportacaoProdutosManual>();
        QWidget* w = janela.get();
        Query* itens = janela->Q_Item_Pedido;
        // itens belongs to the window, so this callback has to run while dono is still alive.
        return JanelaPreparada{.dono = std::move(janela), .janela = w, .descarta = [itens] {
                                   if (itens->State() == dsEdit || itens->State() == dsInsert)
                                       itens->Cancel();
                               }};
    });
}
