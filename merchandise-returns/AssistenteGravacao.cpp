// Page 0's recording of the return on the returned order, and the wizard's cancel.
#include "merchandise-returns/TF_DevolucaoMercadoriaAssistente.h"

#include "host/LibraryGlobals.h"
#include "host/TF_DevolucaoMercadoria.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

namespace {
constexpr auto kBlocoItem = " begin /* PRG #5123 */ \n"
                            " korva_ven.pkg_devolucao_pedido.atualiza_pedido(:id_devolucao_pedido,     \n"
                            "                                                :sequencial_pedido,       \n"
                            "                                                :codigo_motivo_devolucao, \n"
                            "                                                :sequencial_produto,      \n"
                            "                                                :tipo_devolucao,          \n"
                            "                                                :desconto,                \n"
                            "                                                :quantidade_devolvida,    \n"
                            "                                                :sequencial_pedido_abatimento); \n"
                            " end; ";

// The abatement order, or a null number when there is none (never 0).
void abatimento(Param& p, double pedido)
{
    if (pedido != 0)
        p.setAsFloat(pedido);
    else
        p.Clear();
}
} // namespace

void TF_DevolucaoMercadoriaAssistente::B_GerarPedidoClick()
{
    devolucaoNecessaria();
    TF_DevolucaoMercadoria& d = *F_DevolucaoMercadoria;
    if (MessageDlg(QStringLiteral("Confirma atualização do pedido? "), DialogKind::Confirmation,
                   {DialogButton::Yes, DialogButton::No})
        == DialogButton::Yes) {
        try {
            // The record and every item update stand or fall together: a retry records once.
            TransactionScope transacao(DataBase());
            tipo_devolucao = CodigoDevolucao();
            double nota = d.sequencial_nota_saida;
            if (d.pedido_agrupado == 1) {
                Q_PedidoAgrupado->Close();
                Q_PedidoAgrupado->ParamByName(QStringLiteral("sequencial_pedido")).setAsFloat(d.sequencial_pedido);
                Q_PedidoAgrupado->Open();
                if (!Q_PedidoAgrupado->IsEmpty())
                    nota = Q_PedidoAgrupado->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).AsFloat();
            }
            const double motivo = CurrencyEdit1->Value();
            StoredProc& p = *StoredProc1;
            p.StoredProcName = QStringLiteral("KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO");
            p.Params.Clear();
            p.Params.CreateParam(QStringLiteral("P_SEQUENCIAL_PEDIDO"), FieldType::Float).setAsFloat(d.sequencial_pedido);
            p.Params.CreateParam(QStringLiteral("P_SEQUENCIAL_NOTA_SAIDA"), FieldType::Float).setAsFloat(nota);
            p.Params.CreateParam(QStringLiteral("P_CODIGO_MOTIVO_DEVOLUCAO"), FieldType::Float).setAsFloat(motivo);
            p.Params.CreateParam(QStringLiteral("P_TIPO_DEVOLUCAO"), FieldType::String).setAsString(tipo_devolucao);
            abatimento(p.Params.CreateParam(QStringLiteral("P_SEQUENCIAL_PEDIDO_ABATIMENTO"), FieldType::Float),
                       sequencial_pedido_abatimento);
            p.Params.CreateParam(QStringLiteral("P_ID_DEVOLUCAO_PEDIDO"), FieldType::Float, ParamDirection::Output);
            p.Prepare();
            p.ExecProc();
            const double id = p.ParamByName(QStringLiteral("P_ID_DEVOLUCAO_PEDIDO")).AsFloat();

            Query& itens = *d.Q_WorkItemPedido;
            for (itens.First(); !itens.Eof(); itens.Next()) {
                Query bloco(&DataBase());
                bloco.SQL.setText(QString::fromUtf8(kBlocoItem));
                bloco.ParamByName(QStringLiteral("id_devolucao_pedido")).setAsFloat(id);
                bloco.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(d.sequencial_pedido);
                bloco.ParamByName(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO")).setAsFloat(motivo);
                bloco.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))
                    .setValue(itens.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).Value());
                bloco.ParamByName(QStringLiteral("TIPO_DEVOLUCAO")).setAsString(tipo_devolucao);
                bloco.ParamByName(QStringLiteral("DESCONTO")).setValue(itens.FieldByName(QStringLiteral("DESCONTO")).Value());
                bloco.ParamByName(QStringLiteral("QUANTIDADE_DEVOLVIDA"))
                    .setValue(itens.FieldByName(QStringLiteral("QUANTIDADE")).Value());
                abatimento(bloco.ParamByName(QStringLiteral("sequencial_pedido_abatimento")), sequencial_pedido_abatimento);
                bloco.ExecSQL();
            }
            transacao.Commit();
            d.id_devolucao_pedido = id;
            MessageDlg(QStringLiteral("Processamento Concluído!"), DialogKind::Information, {DialogButton::Ok});
            atualiza_item = true;
            SpeedButton1->setEnabled(false);
            SpeedButton2->setEnabled(true);
        } catch (...) {
            atualiza_item = false;
            SpeedButton2->setEnabled(false);
            SpeedButton1->setEnabled(true);
            B_GerarPedido->setEnabled(true);
            handleApplicationException(std::current_exception());
        }
    }
    B_GerarPedido->setEnabled(!atualiza_item);
}

void TF_DevolucaoMercadoriaAssistente::cancela(bool perguntar)
{
    devolucaoNecessaria();
    if (perguntar
        && MessageDlg(QStringLiteral("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? "),
                      DialogKind::Warning, {DialogButton::Yes, DialogButton::No})
               != DialogButton::Yes)
        return;
    TF_DevolucaoMercadoria& d = *F_DevolucaoMercadoria;
    Query& itens = *d.Q_WorkItemPedido;
    if (itens.Active()) {
        itens.First();
        while (!itens.IsEmpty()) {
            const int antes = itens.RecordCount();
            static_cast<QAbstractButton*>(d.SpeedButton4)->click();
            // A click that takes nothing out would otherwise repeat for ever.
            if (itens.RecordCount() == antes)
                break;
            itens.Next();
        }
    }
    d.assistente_concluido = false;
    close();
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton25Click()
{
    cancela(true);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton13Click()
{
    cancela(false);
}
