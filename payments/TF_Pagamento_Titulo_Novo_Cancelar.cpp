// Cancelling a write-off from the paid-titles tab: the whole payment of a list row or the payment of
// one title. Everything a cancellation changes is one transaction: a refusal or a failure leaves the
// database as it was; the audit row follows the commit.
#include "payments/TF_Pagamento_Titulo_Novo.h"

#include "framework/routines/Auditoria.h"
#include "payments/EncontroContas.h"
#include "payments/TF_Pagamento_Titulo_Novo_Cancelar_Cheque.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"

namespace {

const QString kConciliado = QStringLiteral("ATENÇÃO: Este pagamento está vinculado à um movimento bancário que esta conciliado! "
                                           "Para cancelar o pagamento é necessário desfazer a conciliação.");
const QString kEletronico =
    QStringLiteral("ATENÇÃO: Este pagamento está vinculado à um pagamento eletrônico e não poderá ser cancelado !");

// Binds each value by its map key, so each key has to match a parameter of the statement. Nothing
// is begun or committed here: the statement belongs to whatever transaction is open on DataBase().
void executa(const QString& sql, const QVariantMap& parametros)
{
    Query q(&DataBase());
    q.SQL.setText(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.ParamByName(it.key()).setValue(it.value());
    q.ExecSQL();
}

// True when at least one row matches; the callers select a constant 1 because no column is read.
bool existe(const QString& sql, const QVariantMap& parametros)
{
    Query q(&DataBase());
    q.SQL.setText(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.ParamByName(it.key()).setValue(it.value());
    q.Open();
    return !q.IsEmpty();
}

/// An electronic-payment item blocks when the bank has not returned it ('R'); an item without any
/// return code does not.
void recusaEletronico(const QString& sql, const QVariantMap& parametros)
{
    // The queries test RETORNO <> 'R', which in SQL is not true for a NULL; that is how an item
    // without a return code yields no row and passes.
    if (!existe(sql, parametros))
        return;
    // The user is told here, so the callers' SilentAbort handlers roll back and rethrow with no
    // text of their own.
    MessageDlg(kEletronico, DialogKind::Error, {DialogButton::Ok});
    Abort();
}

// Checks the titles paid by a bank movement, reaching them through PAGAMENTO_TITULO. It has to run
// before those payments are deleted, or the join would find nothing and let the cancellation
// through. Unlike E2 and E3 it does not look at VALOR_CARTEIRA.
void E1(const QVariant& movimento)
{
    recusaEletronico(QStringLiteral(R"(SELECT /*PRG# 3739*/ 1 FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I, KORVA_FIN.PAGAMENTO_TITULO P
 WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento
   AND I.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR
   AND I.RETORNO <> 'R')"),
                     {{QStringLiteral("movimento"), movimento}});
}

// Checks one title, and blocks only when its VALOR_CARTEIRA is zero or less: with an item not
// returned, a title at 0 is refused while one at 150 passes.
void E2(const QVariant& titulo)
{
    recusaEletronico(QStringLiteral(R"(SELECT /*PRG# 3739*/ 1 FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I, KORVA_FIN.TITULO_PAGAR T
 WHERE I.SEQUENCIAL_TITULO_PAGAR = :titulo
   AND T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR
   AND I.RETORNO <> 'R'
   AND T.VALOR_CARTEIRA <= 0)"),
                     {{QStringLiteral("titulo"), titulo}});
}

// The same test as E2 for the titles of a payment transaction. They are reached through
// TRANSACAO_PAGAR_EFETUADA and PAGAMENTO_FATURA, so it must come before the transaction's payments
// are deleted.
void E3(const QVariant& transacao)
{
    recusaEletronico(QStringLiteral(R"(SELECT /*PRG# 3739*/ 1
  FROM KORVA_FIN.TRANSACAO_PAGAR_EFETUADA E, KORVA_FIN.PAGAMENTO_FATURA P, KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I,
       KORVA_FIN.TITULO_PAGAR T
 WHERE E.ID_TRANSACAO_PAGAMENTO = :transacao
   AND P.ID_PAGAMENTO_FATURA = E.ID_PAGAMENTO_FATURA
   AND I.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR
   AND T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR
   AND I.RETORNO <> 'R'
   AND T.VALOR_CARTEIRA <= 0)"),
                     {{QStringLiteral("transacao"), transacao}});
}

/// The values of the list row an action works on, read before anything is reopened.
struct Linha
{
    // Zero or null means that the row is not a bank movement; both handlers choose their branch on
    // this.
    QVariant movimento;
    QVariant conta;
    QString especie;
    QString documento;
    QVariant valor;
    QString tipo;
    QString origem;
    // Its meaning depends on tipo: for 'T' and 'CD' rows it is the key of a payment transaction,
    // otherwise the key of one PAGAMENTO_FATURA row. Using it without looking at tipo could delete
    // an unrelated payment.
    QVariant idPagamentoFatura;
    QVariant titulo;
};

// Reads the row the query stands on, so the caller first makes sure that the query is open and not
// empty.
Linha linhaDe(Query& q)
{
    const auto f = [&q](const char* nome) -> Field& { return q.FieldByName(QLatin1String(nome)); };
    return Linha{.movimento = f("SEQUENCIAL_MOVIMENTO_BANCARIO").Value(), .conta = f("SEQUENCIAL_CONTA_CORRENTE").Value(),
                 .especie = f("CODIGO_ESPECIE").AsString(), .documento = f("DOCUMENTO").AsString(),
                 .valor = f("VALOR").Value(), .tipo = f("TIPO").AsString(), .origem = f("ORIGEM_LANCAMENTO").AsString(),
                 .idPagamentoFatura = f("ID_PAGAMENTO_FATURA").Value(), .titulo = f("SEQUENCIAL_TITULO_PAGAR").Value()};
}

/// The payer's own cheque is cancelled with a reason, unless it has no number ("-").
void justificaCheque(const Linha& l, QWidget* dono)
{
    if (l.especie != QLatin1String("CHE") || l.documento == QLatin1String("-"))
        return;
    // The dialog inserts its record through the same database inside the caller's transaction, so
    // a later failure removes the reason together with the rest. Closing it without OK gives up
    // the whole cancellation.
    TF_Pagamento_Titulo_Novo_Cancelar_Cheque dialogo(l.conta, l.documento, l.valor, dono);
    if (dialogo.ShowModal() != QDialog::Accepted)
        Abort();
}

/// What remains of a movement after some of its payments went: its value becomes the rest (with its
/// reversed titles); a movement with nothing left goes when removeVazio.
void ajustaMovimento(Query& soma, const QVariant& movimento, bool removeVazio, bool removeEfetuadas)
{
    // The query is shared, so it is closed and reopened to run again for this movement. Call this
    // after the payments are deleted: the sum must see the deletions already made in the open
    // transaction.
    soma.Close();
    soma.ParamByName(QStringLiteral("MOVIMENTO_BANCARIO")).setValue(movimento);
    soma.Open();
    const QVariantMap chave{{QStringLiteral("movimento"), movimento}};
    // With CONTADOR 1 and VALOR 200 the movement is kept and its value set to 200. With CONTADOR 0
    // it is deleted when removeVazio is true and left untouched otherwise.
    if (soma.FieldByName(QStringLiteral("CONTADOR")).AsInteger() > 0) {
        executa(QStringLiteral("UPDATE /*PRG# 3739*/ KORVA_FIN.MOVIMENTO_BANCARIO SET VALOR = :valor "
                               "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento"),
                {{QStringLiteral("movimento"), movimento}, {QStringLiteral("valor"), soma.FieldByName(QStringLiteral("VALOR")).AsFloat()}});
        // Set when the whole payment is cancelled, and clear when a single title leaves the
        // movement and the other links must stay.
        if (removeEfetuadas)
            executa(QStringLiteral("DELETE /*PRG# 3739*/ FROM KORVA_FIN.TRANSACAO_PAGAR_EFETUADA "
                                   "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento"),
                    chave);
    } else if (removeVazio) {
        executa(QStringLiteral("DELETE /*PRG# 3739*/ FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento"),
                chave);
    }
}

/// An offsetting ('LTP'): each receivable liquidation settled against the payment transaction is
/// undone with its payable and receivable payments.
void cancelaCompensacao(const QVariant& transacao)
{
    Query q(&DataBase());
    q.SQL.setText(QStringLiteral(R"(SELECT DISTINCT R.ID_TRANSACAO_LIQUIDACAO, R.ID_TRANSACAO_PAGAMENTO, E.ID_PAGAMENTO_FATURA,
       R.SEQUENCIAL_RECEBIMENTO_FATURA
  FROM KORVA_FIN.TRANSACAO_RECEBER_PAGAR R, KORVA_FIN.TRANSACAO_PAGAR_EFETUADA E
 WHERE R.ID_TRANSACAO_PAGAMENTO = :id_transacao_pagamento
   AND E.ID_TRANSACAO_PAGAMENTO = R.ID_TRANSACAO_PAGAMENTO)"));
    q.ParamByName(QStringLiteral("id_transacao_pagamento")).setValue(transacao);
    q.Open();
    // Each pass takes its keys from the fetched row, not from the tables it is emptying. Oracle
    // keeps an open cursor's result as it was at opening, so deleting the joined rows does not cut
    // the loop short. The link between the two sides goes first, then both transactions are
    // cancelled by their packages, and the payment and the receipt go last.
    for (; !q.Eof(); q.Next()) {
        const QVariant liquidacao = q.FieldByName(QStringLiteral("ID_TRANSACAO_LIQUIDACAO")).Value();
        executa(QStringLiteral("DELETE FROM KORVA_FIN.TRANSACAO_RECEBER_PAGAR WHERE ID_TRANSACAO_LIQUIDACAO = :liquidacao"),
                {{QStringLiteral("liquidacao"), liquidacao}});
        executa(QStringLiteral("BEGIN KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO.CANCELA_TRANSACAO_LIQUIDACAO(:liquidacao, 'LTP'); END;"),
                {{QStringLiteral("liquidacao"), liquidacao}});
        executa(QStringLiteral("BEGIN KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.CANCELA_TRANSACAO_PAGAMENTO(:transacao); END;"),
                {{QStringLiteral("transacao"), q.FieldByName(QStringLiteral("ID_TRANSACAO_PAGAMENTO")).Value()}});
        executa(QStringLiteral("DELETE FROM KORVA_FIN.PAGAMENTO_FATURA WHERE ID_PAGAMENTO_FATURA = :pagamento"),
                {{QStringLiteral("pagamento"), q.FieldByName(QStringLiteral("ID_PAGAMENTO_FATURA")).Value()}});
        executa(QStringLiteral("DELETE FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_RECEBIMENTO_FATURA = :recebimento"),
                {{QStringLiteral("recebimento"), q.FieldByName(QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA")).Value()}});
    }
}

// Finds the payments through the transaction's TRANSACAO_PAGAR_EFETUADA rows, which this statement
// leaves in place. If cancelaCompensacao has already removed the payments, it matches no row,
// which is not an error.
void excluiPagamentosDaTransacao(const QVariant& transacao)
{
    executa(QStringLiteral(R"(DELETE /*PRG# 3739*/ FROM KORVA_FIN.PAGAMENTO_FATURA
 WHERE ID_PAGAMENTO_FATURA IN (SELECT E.ID_PAGAMENTO_FATURA FROM KORVA_FIN.TRANSACAO_PAGAR_EFETUADA E
                                WHERE E.ID_TRANSACAO_PAGAMENTO = :transacao))"),
            {{QStringLiteral("transacao"), transacao}});
}

/// The received-cheque liquidation that paid a kind 'T' transaction; 0 when none.
QVariant liquidacaoCheques(const QVariant& transacao)
{
    Query q(&DataBase());
    q.SQL.setText(QStringLiteral(R"(SELECT /*PRG# 3739*/ TB.ID_TRANSACAO_LIQUIDACAO_CHEQUE
  FROM KORVA_FIN.TRANSACAO_PAGAR_CHEQUES PC, KORVA_FIN.TRANSACAO_BAIXAEFETUADA_CHEQUE BE,
       KORVA_FIN.TRANSACAO_TIPO_BAIXA_CHEQUE TB
 WHERE PC.ID_TRANSACAO_PAGAMENTO = :transacao
   AND BE.ID_RECEBIMENTO_CHEQUE_FATURA = PC.ID_RECEBIMENTO_CHEQUE_FATURA
   AND TB.ID_TRANSACAO_TIPO_BAIXA_CHEQUE = BE.ID_TRANSACAO_TIPO_BAIXA_CHEQUE
 ORDER BY TB.ID_TRANSACAO_LIQUIDACAO_CHEQUE)"));
    q.ParamByName(QStringLiteral("transacao")).setValue(transacao);
    q.Open();
    // The rows are ordered by key, so when several liquidations match, the lowest one is returned.
    return q.IsEmpty() ? QVariant(0) : q.FieldByName(QStringLiteral("ID_TRANSACAO_LIQUIDACAO_CHEQUE")).Value();
}

// A KorvaError carries its own text; for other exceptions what() is read as UTF-8.
QString mensagemDe(const std::exception& e)
{
    if (const auto* k = dynamic_cast<const KorvaError*>(&e))
        return k->message();
    return QString::fromUtf8(e.what());
}

/// The failure as the user sees it: its text, then that nothing was done.
[[noreturn]] void cancelada(const std::exception& e)
{
    // Always throws, so a handler ending in this call never reaches the steps that follow a
    // commit. Call it after desfaz, since the text tells the user that nothing was done.
    throw KorvaError(mensagemDe(e) + QStringLiteral("\n\nOperação cancelada!"));
}

void desfaz()
{
    // Rolls back the whole open transaction, including work done before the handler if the handler
    // joined one already open. Without a transaction it does nothing, so it can be called from any
    // failure point.
    Database& db = DataBase();
    if (db.InTransaction())
        db.Rollback();
}

} // namespace

// A row without a movement arrives as 0 and is answered without a query. Otherwise either sign of
// reconciliation is enough: SITUACAO 'C' or a filled DATA_CONCILIACAO.
bool TF_Pagamento_Titulo_Novo::MovimentoConciliado(double movimento)
{
    if (movimento == 0)
        return false;
    return existe(QStringLiteral("SELECT /*PRG# 3739*/ 1 FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento "
                                 "AND (SITUACAO = 'C' OR DATA_CONCILIACAO IS NOT NULL)"),
                  {{QStringLiteral("movimento"), movimento}});
}

void TF_Pagamento_Titulo_Novo::atualizaAbertos()
{
    // An open-titles list never searched has nothing to refresh.
    if (Q_Titulo_Aberto->Active())
        Reativa_Sql();
}

// Removes the title's transaction links only when the title is open again and no payment of it
// remains in either table. If a title was paid in two parts and one is cancelled, the other part's
// row keeps the links. It therefore has to run after the payment is deleted.
void TF_Pagamento_Titulo_Novo::limpaTransacaoTitulo(double titulo)
{
    executa(QStringLiteral(R"(DELETE /*PRG# 3739*/ FROM KORVA_FIN.TRANSACAO_TITULO_PAGAR
 WHERE SEQUENCIAL_TITULO_PAGAR = :titulo
   AND EXISTS (SELECT 1 FROM KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo AND T.DATA_BAIXA IS NULL)
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_TITULO_PAGAR = :titulo)
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.PAGAMENTO_FATURA P WHERE P.SEQUENCIAL_TITULO_PAGAR = :titulo))"),
            {{QStringLiteral("titulo"), titulo}});
}

// Cancels the whole payment behind the selected row, in one of three forms: a bank movement, a
// payment transaction ('T' or 'CD'), or a single payment. Validation, confirmation and the
// reconciliation check come before the transaction; the audit row, the reload and the link cleanup
// come after its commit.
void TF_Pagamento_Titulo_Novo::SpeedButton2Click()
{
    if (!Q_Cheque->Active() || Q_Cheque->IsEmpty())
        return;
    const Linha l = linhaDe(*Q_Cheque);
    try {
        ValidaBaixaConversao(l.titulo.toDouble());
    } catch (const KorvaError& e) {
        // This refusal and a declined confirmation return normally, without an exception, so a
        // caller cannot take a normal return as success.
        MessageBox(e.message(), Caption(), MB_ICONERROR);
        return;
    }
    if (MessageDlg(QStringLiteral("Você deseja realmente cancelar a baixa ?"), DialogKind::Confirmation,
                   {DialogButton::Yes, DialogButton::No})
        != DialogButton::Yes) {
        if (cxGridMovimento->isEnabled() && cxGridMovimento->isVisible())
            cxGridMovimento->setFocus();
        return;
    }
    if (MovimentoConciliado(l.movimento.toDouble())) {
        MessageDlg(kConciliado, DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
    const bool deMovimento = l.movimento.toDouble() != 0;
    // Shared by the success and failure paths. It must run after the commit or rollback, so that
    // the lists show the final state.
    const auto atualizaListas = [this] {
        b_ExecutaTitClick();
        atualizaAbertos();
    };
    Database& db = DataBase();
    // Declared outside the try because the audit text and the link cleanup need it after the
    // commit.
    double titulo = 0;
    try {
        // A transaction already open is joined rather than nested; the commit or rollback below
        // then ends that one.
        if (!db.InTransaction())
            db.StartTransaction();
        // A movement paying two or more titles is refused here; SpeedButton4Click takes its titles
        // out one by one.
        if (deMovimento && Q_Titulo->RecordCount() > 1) {
            MessageDlg(QStringLiteral("ATENÇÃO: Para o cancelamento deste movimento é necessário cancelar todos os títulos que "
                                      "estão nos detalhes abaixo!"),
                       DialogKind::Error, {DialogButton::Ok});
            Abort();
        }
        titulo = tituloDoDetalhe();
        // Runs for all three forms, inside the transaction. Open but empty details send key 0;
        // closed details skip the call.
        if (Q_Titulo->Active())
            executa(QStringLiteral("BEGIN KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.CANCELA_COMPROVANTE_RETENCAO(:p_sequencial_titulo_pagar); END;"),
                    {{QStringLiteral("p_sequencial_titulo_pagar"), Q_Titulo->IsEmpty() ? QVariant(0) : QVariant(titulo)}});
        if (deMovimento) {
            E1(l.movimento);
            justificaCheque(l, this);
            // Remembered before the delete and passed as removeVazio: a movement that showed no
            // titles is not deleted merely because its count is zero.
            const bool tinhaTitulos = Q_Titulo->Active() && !Q_Titulo->IsEmpty();
            if (tinhaTitulos)
                executa(QStringLiteral("DELETE /*PRG# 3739*/ FROM KORVA_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento"),
                        {{QStringLiteral("movimento"), l.movimento}});
            ajustaMovimento(*Q_Soma_Liquido, l.movimento, tinhaTitulos, true);
        } else if (l.tipo == QLatin1String("T") || l.tipo == QLatin1String("CD")) {
            // The row carries a payment transaction: its payments go, never a payment named by that key.
            E3(l.idPagamentoFatura);
            // The offsetting is undone first because its query reaches the payments through rows
            // that tie them to the transaction.
            if (l.origem == QLatin1String("LTP"))
                cancelaCompensacao(l.idPagamentoFatura);
            excluiPagamentosDaTransacao(l.idPagamentoFatura);
        } else {
            E2(l.titulo);
            // The row names a payment; the offsetting is its transaction's.
            if (l.origem == QLatin1String("LTP"))
                cancelaCompensacao(TransacaoDaCompensacao(l.tipo, l.idPagamentoFatura));
            executa(QStringLiteral("DELETE /*PRG# 3739*/ FROM KORVA_FIN.PAGAMENTO_FATURA WHERE ID_PAGAMENTO_FATURA = :id"),
                    {{QStringLiteral("id"), l.idPagamentoFatura}});
        }
        // Applies to 'T' rows, not to 'CD'. The lookup goes through the cheque tables, so it does
        // not depend on the PAGAMENTO_FATURA rows deleted above. A movement row passes 0 instead.
        if (l.tipo == QLatin1String("T"))
            // In this transaction: its commit is the cancellation's.
            executa(QStringLiteral("BEGIN KORVA_FIN.PKG_TRANSACAO_LIQUIDACAO_CHQ.CANCEL_TRANSACAOLIQUIDACAO_CHQ(:id_transacao_liquidacao); END;"),
                    {{QStringLiteral("id_transacao_liquidacao"), deMovimento ? QVariant(0) : liquidacaoCheques(l.idPagamentoFatura)}});
        if (db.InTransaction())
            db.Commit();
    } catch (const SilentAbort&) {
        // Handled apart from other failures so that a refusal already explained is not wrapped in
        // a second message. The rollback precedes the reload, which then reads the restored data.
        desfaz();
        atualizaListas();
        throw;
    } catch (const std::exception& e) {
        desfaz();
        try {
            atualizaListas();
        } catch (...) {
            // The cancellation's failure is the one to show.
        }
        cancelada(e);
    }
    // The audit row follows the committed cancellation; it commits on its own.
    LogAuditoriaAtivo = true;
    // The key is a double, and QString::number would print 12345678 as 1.23457e+07; the cast to an
    // integer keeps all its digits.
    GravaLogAuditoria(QStringLiteral("Usuário efetuou cancelamento da baixa do título de chave: ")
                          + QString::number(static_cast<qint64>(titulo)),
                      QStringLiteral("update"), QStringLiteral("F_Pagamento_Titulo_Novo"));
    atualizaListas();
    limpaTransacaoTitulo(titulo);
}

// Takes one title's payment out of the selected row and leaves the payments of the other titles.
// Unlike SpeedButton2Click it accepts a movement with several titles.
void TF_Pagamento_Titulo_Novo::SpeedButton4Click()
{
    if (!Q_Cheque->Active() || Q_Cheque->IsEmpty())
        return;
    const Linha l = linhaDe(*Q_Cheque);
    try {
        ValidaBaixaConversao(l.titulo.toDouble());
    } catch (const KorvaError& e) {
        MessageBox(e.message(), Caption(), MB_ICONERROR);
        return;
    }
    if (MovimentoConciliado(l.movimento.toDouble())) {
        MessageDlg(kConciliado, DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
    const bool deMovimento = l.movimento.toDouble() != 0;
    Database& db = DataBase();
    // Read before the delete and the reload, while the details still stand on the chosen title.
    const double titulo = tituloDoDetalhe();
    try {
        if (!db.InTransaction())
            db.StartTransaction();
        if (deMovimento) {
            // E2 and not E1: only this title leaves, so an electronic item of another title in the
            // movement must not block it.
            E2(titulo);
            justificaCheque(l, this);
            executa(QStringLiteral("DELETE /*PRG# 3739*/ FROM KORVA_FIN.PAGAMENTO_TITULO "
                                   "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento AND SEQUENCIAL_TITULO_PAGAR = :titulo"),
                    {{QStringLiteral("movimento"), l.movimento}, {QStringLiteral("titulo"), titulo}});
            // The movement's value shrinks to what is left, and the movement itself goes with its
            // last title.
            ajustaMovimento(*Q_Soma_Liquido, l.movimento, true, false);
        } else {
            // A row whose own title key is zero or null is checked by the title selected in the
            // details.
            E2(l.titulo.toDouble() != 0 ? l.titulo : QVariant(titulo));
            // The payment of the details' title: for a transaction row the list's key is no payment's.
            executa(QStringLiteral("DELETE /*PRG# 3739*/ FROM KORVA_FIN.PAGAMENTO_FATURA WHERE ID_PAGAMENTO_FATURA = :id"),
                    {{QStringLiteral("id"), Q_Pagamento_Fatura->FieldByName(QStringLiteral("CHAVE")).Value()}});
        }
        if (db.InTransaction())
            db.Commit();
    } catch (const SilentAbort&) {
        desfaz();
        throw;
    } catch (const std::exception& e) {
        desfaz();
        cancelada(e);
    }
    b_ExecutaTitClick();
    // The reload loses the position, so the same movement is looked up again. If it was deleted
    // with its last title, or the row had none, the list goes to its first row.
    if (!deMovimento || !Q_Cheque->Locate(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"), l.movimento))
        Q_Cheque->First();
    atualizaAbertos();
    limpaTransacaoTitulo(titulo);
}

// The cancellation acts on the current row of Q_Cheque; sequencialTitulo serves just for the check
// afterwards, so the caller must already have placed the list on the right row. The result comes
// from the database, true when the title has no DATA_BAIXA, because SpeedButton2Click can return
// normally without cancelling.
bool TF_Pagamento_Titulo_Novo::executarCancelamento(double sequencialTitulo)
{
    try {
        SpeedButton2Click();
        return existe(QStringLiteral("SELECT /*PRG# 3739*/ 1 FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :titulo "
                                     "AND DATA_BAIXA IS NULL"),
                      {{QStringLiteral("titulo"), sequencialTitulo}});
    } catch (...) {
        // Refusals and errors alike become false; for those raised inside the transaction the
        // rollback has already been done.
        return false;
    }
}
