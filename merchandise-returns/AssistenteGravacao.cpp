// Page 0's recording of the return on the returned order, and the wizard's cancel.
#include "merchandise-returns/TF_DevolucaoMercadoriaAssistente.h"

#include "host/LibraryGlobals.h"
#include "host/TF_DevolucaoMercadoria.h"
#include "platform/core/Errors.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <functional>
#include <map>

namespace {
// Applies the return to one product of the order. The line is named by order and product, not by
// item key, so B_GerarPedidoClick compares the items before and after to learn which rows really
// changed.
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

// The column order matters: itensDoPedido takes the first as the key and the next four as the
// values to compare and restore.
constexpr auto kSqlItens = "SELECT SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_DEVOLVIDA, DESCONTO, TIPO_DEVOLUCAO, "
                          "CODIGO_MOTIVO_DEVOLUCAO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :pedido";
// Same columns in the same order as kSqlItens, because desfazGravacao compares this row with the
// list saved from that one. A column added to one has to be added to the other and to
// kSqlRestauraItem.
constexpr auto kSqlItem = "SELECT SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_DEVOLVIDA, DESCONTO, TIPO_DEVOLUCAO, "
                         "CODIGO_MOTIVO_DEVOLUCAO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :item";
constexpr auto kSqlRestauraItem = "UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = :devolvida, DESCONTO = :desconto, "
                                  "TIPO_DEVOLUCAO = :tipo, CODIGO_MOTIVO_DEVOLUCAO = :motivo "
                                  "WHERE SEQUENCIAL_ITEM_PEDIDO = :item";
constexpr auto kSqlExcluiDevolucao = "DELETE FROM KORVA_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = :id";
constexpr auto kSqlInstrucoes =
    "SELECT T.NUMERO_TITULO, I.CODIGO_INSTRUCAO_COBRANCA FROM KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO D, "
    "KORVA_FIN.INSTRUCAO_TITULO I, KORVA_FIN.TITULO_RECEBER T "
    "WHERE I.SEQUENCIAL_INSTRUCAO_RECEBER = D.SEQUENCIAL_INSTRUCAO_RECEBER "
    "AND T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER AND D.ID_DEVOLUCAO_PEDIDO = :id "
    "ORDER BY I.SEQUENCIAL_INSTRUCAO_RECEBER";
// These are the links that TituloPagar writes; one row here is enough to stop the undo.
constexpr auto kSqlTitulosPagar =
    "SELECT T.NUMERO_TITULO, T.VALOR FROM KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR L, KORVA_FIN.TITULO_PAGAR T "
    "WHERE T.SEQUENCIAL_TITULO_PAGAR = L.SEQUENCIAL_TITULO_PAGAR AND L.ID_DEVOLUCAO_PEDIDO = :id "
    "ORDER BY L.ID_DEVOLUCAO_PEDIDO_PAGAR";
constexpr auto kSqlRefaturados = "SELECT SEQUENCIAL_PEDIDO FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO "
                                 "WHERE ID_DEVOLUCAO_PEDIDO = :id ORDER BY ID_DEVOLUCAO_PEDIDO_REFATURADO";

QString numero(double n)
{
    // Keys travel as doubles; this prints them without decimals or exponent, so 12345678 does not
    // become 1.23457e+07.
    return QString::number(n, 'f', 0);
}

// The returned order's items by key: returned quantity, discount, return code and reason.
std::map<qint64, QVariantList> itensDoPedido(double pedido)
{
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(kSqlItens));
    q.ParamByName(QStringLiteral("pedido")).setAsFloat(pedido);
    q.Open();
    std::map<qint64, QVariantList> r;
    // Values are kept as variants, so a null discount stays null and is later restored as null,
    // not as 0.
    for (; !q.Eof(); q.Next())
        r[q.Fields(0).AsInteger()] = {q.Fields(1).Value(), q.Fields(2).Value(), q.Fields(3).Value(), q.Fields(4).Value()};
    return r;
}

// The abatement order, or a null number when there is none (never 0).
void abatimento(Param& p, double pedido)
{
    if (pedido != 0)
        p.setAsFloat(pedido);
    else
        p.Clear();
}
} // namespace

// Records the return: one header through INCLUI_DEVOLUCAO, then one block per row of the work
// list, all in one transaction. Item values are read before and after, and the differences become
// m_itensGravados, from which desfazGravacao restores. Form state is taken over only after the
// commit.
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
            // The returned order's own invoice is the default; a grouped order replaces it with
            // the one Q_PedidoAgrupado finds, if it finds any.
            double nota = d.sequencial_nota_saida;
            if (d.pedido_agrupado == 1) {
                Q_PedidoAgrupado->Close();
                Q_PedidoAgrupado->ParamByName(QStringLiteral("sequencial_pedido")).setAsFloat(d.sequencial_pedido);
                Q_PedidoAgrupado->Open();
                if (!Q_PedidoAgrupado->IsEmpty())
                    nota = Q_PedidoAgrupado->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).AsFloat();
            }
            const double motivo = CurrencyEdit1->Value();
            // What the items were, so that the cancel can give them back exactly.
            const std::map<qint64, QVariantList> antes = itensDoPedido(d.sequencial_pedido);
            StoredProc& p = *StoredProc1;
            p.StoredProcName = QStringLiteral("KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO");
            // The component serves every attempt, so the parameters of an earlier one are removed
            // before these are created.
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
            // Kept in a local until the commit: the host's id must not name a return that was
            // rolled back.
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
            // Only items whose values differ are kept. An item going from returned quantity 0 to 5
            // is saved with both lists, an untouched one is left out, and one that did not exist
            // before is skipped as it has no earlier values.
            std::vector<ItemGravado> gravados;
            for (const auto& [chave, depois] : itensDoPedido(d.sequencial_pedido)) {
                const auto a = antes.find(chave);
                if (a != antes.end() && a->second != depois)
                    gravados.push_back({chave, a->second, depois});
            }
            // Everything that can fail in the database comes before this line. A failing commit
            // therefore leaves m_itensGravados and the host's id as they were.
            transacao.Commit();
            m_itensGravados = std::move(gravados);
            d.id_devolucao_pedido = id;
            MessageDlg(QStringLiteral("Processamento Concluído!"), DialogKind::Information, {DialogButton::Ok});
            // Marks the return as recorded; cancela reads it to decide whether there is something
            // to undo.
            atualiza_item = true;
            SpeedButton1->setEnabled(false);
            SpeedButton2->setEnabled(true);
        } catch (...) {
            // The transaction scope has already been left when this block starts, so the error is
            // not shown with the transaction open. The buttons go back to the state before
            // recording, and the exception ends here, so the line after the question still runs.
            atualiza_item = false;
            SpeedButton2->setEnabled(false);
            SpeedButton1->setEnabled(true);
            B_GerarPedido->setEnabled(true);
            handleApplicationException(std::current_exception());
        }
    }
    // Also reached when the user answers No; the flag then still has its earlier value, and the
    // button follows it.
    B_GerarPedido->setEnabled(!atualiza_item);
}

// Describes, one text per entry, what is tied to the return and cannot be undone with it. It joins
// the titles noted in m_feitos with collection instructions, payable titles and re-invoiced orders
// read fresh from the database. An empty list is the condition for an undo.
QStringList TF_DevolucaoMercadoriaAssistente::Permanece()
{
    devolucaoNecessaria();
    QStringList r = m_feitos;
    const double id = F_DevolucaoMercadoria->id_devolucao_pedido;
    // Without a recorded return there is no id to search by, yet titles noted by the wizard still
    // count.
    if (id == 0)
        return r;
    const auto le = [id](const char* sql, const std::function<QString(Query&)>& texto) {
        QStringList l;
        Query q(&DataBase());
        q.SQL.setText(QString::fromUtf8(sql));
        q.ParamByName(QStringLiteral("id")).setAsFloat(id);
        q.Open();
        for (; !q.Eof(); q.Next())
            l << texto(q);
        return l;
    };
    // The SELECT gives the title number first and the code second, the reverse of their places in
    // the text.
    r << le(kSqlInstrucoes, [](Query& q) {
        return QStringLiteral("a instrução de cobrança %1 no título %2").arg(q.Fields(1).AsString(), q.Fields(0).AsString());
    });
    r << le(kSqlTitulosPagar, [](Query& q) {
        return QStringLiteral("o título a pagar %1 (%2)")
            .arg(q.Fields(0).AsString(), DisplayFormat::formatFloat(QStringLiteral("#,###,###,##0.00"), q.Fields(1).AsFloat()));
    });
    r << le(kSqlRefaturados, [](Query& q) { return QStringLiteral("o pedido refaturado %1").arg(numero(q.Fields(0).AsFloat())); });
    return r;
}

// Puts the changed items back and deletes the return, in one transaction. It throws when something
// is tied to the return or an item no longer has the values recorded; the commit is then never
// reached. The caller must have made sure that a return is recorded.
void TF_DevolucaoMercadoriaAssistente::desfazGravacao()
{
    TF_DevolucaoMercadoria& d = *F_DevolucaoMercadoria;
    TransactionScope transacao(DataBase());
    // Checked again inside: another road may have tied something to the return, or changed its items.
    if (!Permanece().isEmpty())
        throw KorvaError(QStringLiteral("A devolução %1 já tem lançamentos ligados a ela e não foi desfeita.")
                             .arg(numero(d.id_devolucao_pedido)));
    Query atual(&DataBase());
    atual.SQL.setText(QString::fromUtf8(kSqlItem));
    Query restaura(&DataBase());
    restaura.SQL.setText(QString::fromUtf8(kSqlRestauraItem));
    for (const ItemGravado& i : m_itensGravados) {
        atual.Close();
        atual.ParamByName(QStringLiteral("item")).setValue(i.chave);
        atual.Open();
        // An item that has disappeared gives an empty list, which never equals the four saved
        // values, so it is refused like a changed one.
        const QVariantList agora = atual.IsEmpty() ? QVariantList()
                                                   : QVariantList{atual.Fields(1).Value(), atual.Fields(2).Value(),
                                                                  atual.Fields(3).Value(), atual.Fields(4).Value()};
        // All four values must match. If the return left quantity 5 and the item now has 7,
        // restoring the old 0 would wipe out someone else's change.
        if (agora != i.depois)
            throw KorvaError(QStringLiteral("O item %1 do pedido %2 foi alterado depois da devolução; nada foi desfeito.")
                                 .arg(i.chave.toString(), numero(d.sequencial_pedido)));
        // Positions 0 to 3 of the saved list are columns 1 to 4 of kSqlItens, the key not being
        // part of the list.
        restaura.ParamByName(QStringLiteral("devolvida")).setValue(i.antes[0]);
        restaura.ParamByName(QStringLiteral("desconto")).setValue(i.antes[1]);
        restaura.ParamByName(QStringLiteral("tipo")).setValue(i.antes[2]);
        restaura.ParamByName(QStringLiteral("motivo")).setValue(i.antes[3]);
        restaura.ParamByName(QStringLiteral("item")).setValue(i.chave);
        restaura.ExecSQL();
    }
    Query exclui(&DataBase());
    exclui.SQL.setText(QString::fromUtf8(kSqlExcluiDevolucao));
    exclui.ParamByName(QStringLiteral("id")).setAsFloat(d.id_devolucao_pedido);
    exclui.ExecSQL();
    transacao.Commit();
    // Cleared only after the commit, so a failed undo still knows the return and can be tried
    // again.
    d.id_devolucao_pedido = 0;
    atualiza_item = false;
    m_itensGravados.clear();
}

// Ends the wizard without a return. The order is: refuse if something must stay, ask if perguntar
// is set, undo the record, empty the host's work list, close. An exception from the undo leaves
// the work list and the window as they are.
void TF_DevolucaoMercadoriaAssistente::cancela(bool perguntar)
{
    devolucaoNecessaria();
    TF_DevolucaoMercadoria& d = *F_DevolucaoMercadoria;
    // Both are needed: the flag says the recording succeeded and the id says which return to undo.
    // When either is missing, only the work list is emptied.
    const bool gravada = atualiza_item && d.id_devolucao_pedido != 0;
    if (gravada) {
        // Money moved (or something hangs on the return): no undo is offered, the user is told what stays.
        const QStringList permanece = Permanece();
        if (!permanece.isEmpty()) {
            MessageDlg(QStringLiteral("Esta devolução não pode mais ser desfeita. Permanecem gravados:\n- a devolução %1 do pedido %2\n- ")
                               .arg(numero(d.id_devolucao_pedido), numero(d.sequencial_pedido))
                           + permanece.join(QStringLiteral("\n- "))
                           + QStringLiteral("\nConclua o assistente."),
                       DialogKind::Warning, {DialogButton::Ok});
            return;
        }
    }
    // Asked before the undo's transaction opens: none waits on the answer.
    if (perguntar
        && MessageDlg(QStringLiteral("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? "),
                      DialogKind::Warning, {DialogButton::Yes, DialogButton::No})
               != DialogButton::Yes)
        return;
    if (gravada)
        desfazGravacao();
    Query& itens = *d.Q_WorkItemPedido;
    if (itens.Active()) {
        itens.First();
        // Runs until the list is empty, not until its last row, so rows passed over by the cursor
        // moves are still taken out.
        while (!itens.IsEmpty()) {
            const int antes = itens.RecordCount();
            // Removal goes through the host's own button, so its handler does the same work as for
            // a user. Qt ignores click() on a disabled button; the count then stays the same and
            // the loop ends.
            static_cast<QAbstractButton*>(d.SpeedButton4)->click();
            // A click that takes nothing out would otherwise repeat for ever.
            if (itens.RecordCount() == antes)
                break;
            itens.Next();
        }
    }
    // Set before closing, so that the host finds the wizard marked as not concluded.
    d.assistente_concluido = false;
    close();
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton25Click()
{
    cancela(true);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton13Click()
{
    // Skips the question only: a return with entries tied to it is still refused, with the message
    // listing them.
    cancela(false);
}
