// The routines of the cancellation window and its cancel buttons: the integral cancellation of a
// liquidation transaction or of a bank-return receipt.
#include "liquidation/TF_Cancelamento_Liquidacao_Titulo.h"

#include "host/LibraryGlobals.h"
#include "liquidation/CancelamentoLiquidacaoApoio.h"
#include "liquidation/CancelamentoLiquidacaoSql.h"
#include "liquidation/DiarioCancelamento.h"
#include "liquidation/TF_Cancelamento_DetalhesLiquidacao.h"
#include "liquidation/TF_Liquidacao_Titulo_Autenticacao.h"
#include "liquidation/TF_Reabertura_Caixa.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QCheckBox>

using namespace Qt::StringLiterals;
using CancelamentoLiquidacaoApoio::consulta;
using CancelamentoLiquidacaoApoio::executa;

// ---- Routines ----

bool TF_Cancelamento_Liquidacao_Titulo::VerificaConciliacao(qint64 transacao)
{
    std::unique_ptr<Query> q = consulta(CancelamentoLiquidacaoSql::Conciliacao());
    q->ParamByName(u"id_transacao_liquidacao"_s).setAsInteger(transacao);
    q->Open();
    if (q->IsEmpty())
        return false;
    // Only the first row found is named. With several reconciled movements the clerk reads one
    // date and one account, and the others stay unmentioned.
    MessageBox(u"Existem Documento(s) lançado(s) em Extrato Bancário conciliado(s) na data "_s
                   + q->FieldByName(u"DATA"_s).AsDateTime().date().toString(u"dd/MM/yyyy"_s) + u" para a conta "_s
                   + q->FieldByName(u"NUMERO_CONTA"_s).AsString() + u"."_s + QLatin1Char('\r')
                   + u"Desfaça a Conciliação do Extrato Bancário para continuar."_s,
               u".:: Extrato Bancário Conciliado ::."_s, MB_OK | MB_ICONERROR);
    return true;
}

// An unknown title gives an empty string. The callers compare the result with "PA", so such a
// title takes the ordinary path.
QString TF_Cancelamento_Liquidacao_Titulo::TipoRemessaTitulo(qint64 titulo)
{
    std::unique_ptr<Query> q = consulta(
        u"SELECT /*PRG #6029*/ TIPO_REMESSA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"_s);
    q->ParamByName(u"sequencial_titulo_receber"_s).setAsInteger(titulo);
    q->Open();
    return q->IsEmpty() ? QString() : q->Fields(0).AsString();
}

bool TF_Cancelamento_Liquidacao_Titulo::VerificaEncontroContas(qint64 transacao)
{
    std::unique_ptr<Query> q = consulta(u"SELECT /*PRG #6029*/ 1 FROM KORVA_FIN.TRANSACAO_TIPO_BAIXA TTB, KORVA_FIN.TIPO_BAIXA TB "
                                        "WHERE TTB.ID_TRANSACAO_LIQUIDACAO = :id_transacao_liquidacao "
                                        "AND TB.CODIGO_TIPO_BAIXA = TTB.CODIGO_TIPO_BAIXA AND TB.TIPO = 'CD'"_s);
    q->ParamByName(u"id_transacao_liquidacao"_s).setAsInteger(transacao);
    q->Open();
    // Only the existence of a row is read, so one payment type of the kind is enough, however many
    // others the transaction has.
    return !q->IsEmpty();
}

// The join goes through the receipts, so this must be asked while they still exist: cancelaRetorno
// calls it before its DELETE, after which it would find nothing.
bool TF_Cancelamento_Liquidacao_Titulo::VerificaIdentificacaoCredito(qint64 titulo, qint64 movimento)
{
    try {
        std::unique_ptr<Query> q = consulta(u"SELECT /*PRG #6029*/ 1 FROM KORVA_FIN.RECEBIMENTO_TITULO RT, KORVA_FIN.CREDITO_IDENTIFICADO CI "
                                            "WHERE RT.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber "
                                            "AND RT.SEQUENCIAL_MOVIMENTO_BANCARIO = :sequencial_movimento_bancario "
                                            "AND CI.ID_RECEBIMENTO_TITULO = RT.ID_RECEBIMENTO_TITULO"_s);
        q->ParamByName(u"sequencial_titulo_receber"_s).setAsInteger(titulo);
        q->ParamByName(u"sequencial_movimento_bancario"_s).setAsInteger(movimento);
        q->Open();
        return !q->IsEmpty();
    } catch (const std::exception&) {
        return false;
    }
}

// Every link goes, not only the first: a link left behind would point at a deleted receipt. Only the
// receipts about to be deleted lose theirs.
bool TF_Cancelamento_Liquidacao_Titulo::ExcluiVinculosRetorno(qint64 movimento, qint64 titulo)
{
    // The links are reached through the receipts' keys, so this has to run before the receipts are
    // deleted. A pair without receipts gives an empty loop and changes nothing.
    std::unique_ptr<Query> recebimentos = consulta(CancelamentoLiquidacaoSql::RecebimentoTitulo());
    recebimentos->ParamByName(u"sequencial_movimento_bancario"_s).setAsInteger(movimento);
    recebimentos->ParamByName(u"sequencial_titulo_receber"_s).setAsInteger(titulo);
    recebimentos->Open();
    std::unique_ptr<Query> vinculos = consulta(CancelamentoLiquidacaoSql::RelacAbatimentoCobranca());
    for (recebimentos->First(); !recebimentos->Eof(); recebimentos->Next()) {
        // The same query object serves every receipt. It is closed before the new key is bound, so
        // that Open fetches this receipt's links and not the previous one's.
        vinculos->Close();
        vinculos->ParamByName(u"id_recebimento_titulo"_s).setValue(recebimentos->Fields(0).Value());
        vinculos->Open();
        for (vinculos->First(); !vinculos->Eof(); vinculos->Next()) {
            // Kept for the three statements that follow the link's own deletion. When the link
            // carries no instruction the value is null, and as "= NULL" matches nothing in SQL,
            // those statements touch no row.
            const QVariant instrucao = vinculos->FieldByName(u"SEQUENCIAL_INSTRUCAO_RECEBER"_s).Value();
            executa(u"DELETE /*PRG #6029*/ FROM KORVA_FIN.RELAC_ABATIMENTO_COBRANCA WHERE ID_RELAC_ABATIMENTO_COBRANCA = :id"_s,
                    {{"id", vinculos->FieldByName(u"ID_RELAC_ABATIMENTO_COBRANCA"_s).Value()}});
            // The approvals refer to the instruction by its key, so they go before the instruction
            // row does.
            executa(u"DELETE /*PRG #6029*/ FROM KORVA_FIN.TITULO_PAGAR_APROVACAO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :instrucao"_s,
                    {{"instrucao", instrucao}});
            // The instruction is detached from its return first, in a statement of its own, so the
            // row no longer carries SEQUENCIAL_RETORNO when the DELETE reaches it.
            executa(u"UPDATE /*PRG #6029*/ KORVA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_RETORNO = NULL "
                    "WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :instrucao"_s,
                    {{"instrucao", instrucao}});
            executa(u"DELETE /*PRG #6029*/ FROM KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :instrucao"_s,
                    {{"instrucao", instrucao}});
        }
    }
    // True is the only value returned and cancelaRetorno does not read it. A failure can reach the
    // caller only as an exception.
    return true;
}

// ---- Buttons ----

void TF_Cancelamento_Liquidacao_Titulo::B_DetalheClick()
{
    // With the list closed or empty there is no current row to take a key from.
    if (!Q_Transacao->Active() || Q_Transacao->IsEmpty())
        return;
    TF_Cancelamento_DetalhesLiquidacao dialogo(this);
    // The key is taken as text and converted to 64 bits, as the cancel buttons do; an empty text
    // converts to 0.
    dialogo.setIdTransacaoLiquidacao(Q_Transacao->FieldByName(u"ID_TRANSACAO_LIQUIDACAO"_s).AsString().toLongLong());
    dialogo.ShowModal();
}

void TF_Cancelamento_Liquidacao_Titulo::B_ReaberturaClick()
{
    TF_Reabertura_Caixa dialogo(this);
    dialogo.ShowModal();
}

// Reads the chosen row, asks for confirmation and runs one of two cancellations in a database
// transaction. Both report a refusal or failure by throwing, so the single handler below can roll
// back first and show the message afterwards.
void TF_Cancelamento_Liquidacao_Titulo::B_Cancelar_IntegralClick()
{
    Query& q = *Q_Transacao;
    if (!q.Active() || q.IsEmpty())
        return;
    const qint64 titulo = q.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger();
    const qint64 movimento = q.FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).AsInteger();
    const QString chave = q.FieldByName(u"ID_TRANSACAO_LIQUIDACAO"_s).AsString();
    const QString tipoBaixa = q.FieldByName(u"TIPOBAIXA"_s).AsString();
    // A "PA" title changes two things: the clerk confirms a different warning, and in return mode
    // the identified-credit check is skipped.
    const bool plugBoleto = TipoRemessaTitulo(titulo) == u"PA"_s;
    const DialogButton resposta = plugBoleto
        ? MessageDlg(CancelamentoLiquidacaoApoio::AvisoPlugBoleto(), DialogKind::Warning, {DialogButton::Yes, DialogButton::No})
        : MessageDlg(u"Confirma o cancelamento?"_s, DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No});
    // Anything but an explicit Yes ends here, before the database is touched.
    if (resposta != DialogButton::Yes)
        return;

    Database& db = DataBase();
    std::unique_ptr<TF_Liquidacao_Titulo_Autenticacao> carimbo;
    try {
        // A transaction that is already open is joined, not nested. The Commit or Rollback below
        // then ends that one, with whatever it held before.
        if (!db.InTransaction())
            db.StartTransaction();
        // The two modes identify their target differently: a bank-return receipt by movement and
        // title together, a liquidation by its transaction key.
        if (CheckBoxRetorno->isChecked())
            cancelaRetorno(movimento, titulo, plugBoleto);
        else
            cancelaTransacao(chave.toLongLong(), tipoBaixa, carimbo);
        if (db.InTransaction())
            db.Commit();
        // Stamped once committed: no other user waits on the printer or on the clerk.
        if (carimbo)
            carimbo->ShowModal();
    } catch (const std::exception& e) {
        // An error in the stamping dialog also lands here, but the commit has been made by then.
        // With no transaction open nothing is rolled back, and only the message appears.
        if (db.InTransaction())
            db.Rollback();
        // KorvaError carries its text as a QString; other exceptions offer only the bytes of
        // what(), read here as UTF-8.
        const auto* korva = dynamic_cast<const KorvaError*>(&e);
        MessageDlg(CancelamentoLiquidacaoApoio::Problemas() + QLatin1Char('\r') + (korva ? korva->message() : QString::fromUtf8(e.what())), DialogKind::Error,
                   {DialogButton::Ok});
    }
    // The search runs again after a failure too, so the list shows what the database holds now and
    // not what was on screen before the attempt.
    b_executaClick();
}

void TF_Cancelamento_Liquidacao_Titulo::cancelaRetorno(qint64 movimento, qint64 titulo, bool plugBoleto)
{
    // The links go first because they are found through the receipts deleted below. If the credit
    // check then refuses, the caller's rollback brings them back.
    ExcluiVinculosRetorno(movimento, titulo);
    // Told by the caller once the transaction is rolled back: no message waits inside it.
    if (!plugBoleto && VerificaIdentificacaoCredito(titulo, movimento))
        throw KorvaError(u"Esse Titulo foi Liquidado pela Tela de Identificação de Crédito!"_s + QLatin1Char('\r')
                         + u"Por favor efetuar o cancelamento da liquidação na tela que originou a Baixa(Identificação de Crédito)."_s);
    // Receipts of the same title on other movements stay, and the next statement depends on that.
    // If title 10 was paid on movements 7 and 8, cancelling 7 leaves the receipt on 8, NOT EXISTS
    // is false and the title is not reset. Had 7 been the only one, its received amount would
    // return to 0 and its settlement fields to null.
    executa(u"DELETE /*PRG #6029*/ FROM KORVA_FIN.RECEBIMENTO_TITULO RT WHERE RT.SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento "
            "AND RT.SEQUENCIAL_TITULO_RECEBER = :titulo"_s,
            {{"movimento", movimento}, {"titulo", titulo}});
    // The receipts' triggers already recomputed a title that other receipts still pay.
    executa(u"UPDATE /*PRG #6029*/ KORVA_FIN.TITULO_RECEBER T SET VALOR_RECEBIDO=0, CODIGO_TIPO_BAIXA=NULL, DATA_BAIXA=NULL, "
            "USUARIO_BAIXA=NULL WHERE T.SEQUENCIAL_TITULO_RECEBER = :titulo AND NOT EXISTS (SELECT 1 FROM "
            "KORVA_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)"_s,
            {{"titulo", titulo}});
    // Opened after the DELETE, so the receipts just removed are no longer there to be counted.
    std::unique_ptr<Query> soma = consulta(CancelamentoLiquidacaoSql::SomaLiquido());
    soma->ParamByName(u"sequencial_movimento_bancario"_s).setAsInteger(movimento);
    soma->Open();
    // The movement lives only as long as something remains on it. CONTADOR 0 deletes it; CONTADOR
    // 1 with VALOR 100 keeps it and rewrites its amount to 100.
    if (soma->FieldByName(u"CONTADOR"_s).AsInteger() <= 0)
        executa(u"DELETE /*PRG #6029*/ FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento"_s,
                {{"movimento", movimento}});
    else
        executa(u"UPDATE /*PRG #6029*/ KORVA_FIN.MOVIMENTO_BANCARIO SET VALOR = :valor WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento"_s,
                {{"valor", soma->FieldByName(u"VALOR"_s).AsFloat()}, {"movimento", movimento}});
}

// Checks come before writes: closed cash box, reconciled statement, closed month, then the journal
// and finally the cancellation. It opens and ends no transaction itself; the caller must have one
// open, so that a failure at the last step also undoes the journal.
void TF_Cancelamento_Liquidacao_Titulo::cancelaTransacao(qint64 transacao, const QString& tipoBaixa,
                                                         std::unique_ptr<TF_Liquidacao_Titulo_Autenticacao>& carimbo)
{
    if (CancelamentoLiquidacaoApoio::CaixaJaFechado(transacao))
        throw KorvaError(CancelamentoLiquidacaoApoio::CaixaFechado());
    // The routine has already told the clerk the reason, so this leaves without a text of its own,
    // whereas the closed cash box above travels as text for the handler to show.
    if (VerificaConciliacao(transacao))
        Abort();
    // Other transactions write nothing to the journal and go straight to the procedure call.
    if (utiliza_caixa_financeira == 1 || tipoBaixa == u"O"_s) {
        // A closed accounting month is never changed, whether the cancellation is printed or not.
        DiarioCancelamento::VerificaFechamento(LocalEscolhido(), Q_Transacao->FieldByName(u"DATA_BAIXA"_s).Value(), transacao);
        if (autentica_documento_liquidacao) {
            // Ownership passes to the caller through carimbo. If a later step throws, the dialog
            // is destroyed without having been shown.
            carimbo = std::make_unique<TF_Liquidacao_Titulo_Autenticacao>(this);
            carimbo->Set_ID_TRANSACAO_LIQUIDACAO(transacao);
            // Runs inside the caller's transaction; only the showing of the dialog waits for the
            // commit.
            carimbo->Lanca();
        } else {
            DiarioCancelamento::LancaSemImpressao(transacao, LocalEscolhido());
        }
    }
    // Last on purpose: every refusal above has had its chance, and the journal was written while
    // the transaction still stood. An error raised here reaches the button's handler, which rolls
    // back everything.
    Query cancela(&DataBase());
    cancela.SQL.setText(u"BEGIN korva_fin.pkg_transacao_liquidacao.cancela_transacao_liquidacao(:id_transacao_liquidacao, 'LTR'); END;"_s);
    cancela.ParamByName(u"id_transacao_liquidacao"_s).setAsInteger(transacao);
    cancela.ExecSQL();
}
