/*
 * Seeds a supplier who is also a customer, then settles one of its payables against two of its
 * receivables by driving the payment windows' own handlers. Data goes in by SQL, the script marks
 * rows and clicks buttons, and the results are read back twice: straight from the tables and
 * through the paid-titles list with its detail window. Order matters throughout, because the
 * script looks up the seeded keys, each modal dialog needs its handler registered before the click
 * that opens it, and the paid list can only show the payment once the dialog has finished.
 */
#include "hostsim/DemoEncontroContas.h"

#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoJanelaPagamento.h"
#include "hostsim/DemoRemessas.h"
#include "hostsim/KorvaLibrary.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao.h"
#include "payments/TF_Pagamento_Titulo_Novo_Delathe_Liquidacao.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextStream>

#include <sqlite3.h>

using DemoApoio::quandoModal;

namespace {

// Supplier 9720 is also customer 9720 (the client of entity 9720). ENC-1 (1.000,00) is paid by
// offsetting REC-9721 (600,00) and REC-9722 (700,00); ENC-2 and REC-9723 stay open for the pictures.
constexpr auto kSemeia = R"(
    INSERT INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, SITUACAO, ID_ENTIDADE, RAZAO_SOCIAL, CGC, TIPO_PESSOA)
        VALUES (9720, 'A', 9720, 'Agropecuária Encontro Ltda', '33444555000190', 'J');
    INSERT INTO "KORVA_VEN.ENTIDADE" (ID_ENTIDADE, NOME, TIPO_PESSOA, CNPJ_CPF) VALUES (9720, 'Agropecuária Encontro Ltda', 'J', '33444555000190');
    INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, TIPO_PESSOA, CGC)
        VALUES (9720, 9720, 'Agropecuária Encontro Ltda', 'J', '33444555000190');
    INSERT INTO "KORVA_GER.EMPENHO" (CODIGO_EMPENHO, DESCRICAO) VALUES (9720, 'Venda de ração');
    INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
        CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO,
        DATA_VENCIMENTO_ORIGINAL, VALOR, SITUACAO_APROVACAO, VALOR_CARTEIRA, USUARIO_CRIACAO)
    SELECT N.K, 1, 1, N.T, 9720, 1, (SELECT MOEDA_NACIONAL FROM "KORVA.CONFIG_KORVA"), 'M',
           julianday('now', 'localtime', 'start of day', '-20 days'), julianday('now', 'localtime', 'start of day'),
           julianday('now', 'localtime', 'start of day'), N.V, 'A', 0, 'KORVA'
      FROM (SELECT 9721 K, 'ENC-1' T, 1000.00 V UNION ALL SELECT 9723, 'ENC-2', 500.00) N;
    INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
        CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO,
        DATA_VENCIMENTO_ORIGINAL, VALOR)
    SELECT N.K, 1, 1, 'REC-' || N.K, 9720, 9720, 1, (SELECT MOEDA_NACIONAL FROM "KORVA.CONFIG_KORVA"),
           julianday('now', 'localtime', 'start of day', '-10 days'), julianday('now', 'localtime', 'start of day', N.D),
           julianday('now', 'localtime', 'start of day', N.D), N.V
      FROM (SELECT 9721 K, 600.00 V, '+0 days' D UNION ALL SELECT 9722, 700.00, '+10 days'
            UNION ALL SELECT 9723, 800.00, '+20 days') N;
)";

// Expects the kSemeia rows to be in the database already. Payables and receivables are separate
// tables that share key numbers here: 9721 is both ENC-1 and REC-9721, and 9723 is both ENC-2 and
// REC-9723, so check which table a number refers to before changing it. A lookup of ENC-1 or of
// the finished payment that fails throws instead of continuing on another row.
void roteiro(sqlite3* db, ScriptedDialogs& dialogos, QTextStream& out)
{
    TF_Pagamento_Titulo_Novo janela;
    janela.FormShow();
    janela.permite_cancelar = 1;
    const QDate hoje = QDate::currentDate();
    DemoJanelaPagamento::lista(janela, QStringLiteral("9705"));
    Query& lista = *janela.Q_Titulo_Aberto;
    // Locate also moves the cursor, and the Edit below acts on the current row. Without the check,
    // a failed search would leave some other title to be marked for payment.
    if (!lista.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 9721))
        throw std::runtime_error("ENC-1 não foi listado");
    lista.Edit();
    lista.FieldByName(QStringLiteral("SELECIONADO")).setAsInteger(1);
    lista.Post();

    // qobject_cast gives null for a widget of another class, so the handler is matched to the
    // payment dialog alone.
    const auto ehDialogo = [](QWidget* w) { return qobject_cast<TF_Pagamento_Titulo_Novo_Baixa*>(w) != nullptr; };
    // Registered ahead of SpeedButton3Click, since that click does not come back until the modal
    // dialog is closed; everything done inside the dialog has to happen in this callback.
    quandoModal(
        [&out, &dialogos](QWidget* w) {
            auto* d = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa*>(w);
            // Same pattern one level deeper: the handler for the receivables picker must be in
            // place before btn_AdicionaCompensacao opens it.
            quandoModal(
                [&out](QWidget* e) {
                    auto* escolha = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao*>(e);
                    escolha->Q_Titulo_Compensacao->Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 9723);
                    out << "  Adicionar Títulos a Receber: " << escolha->Q_Titulo_Compensacao->RecordCount()
                        << " título(s) do cliente 9720; marcados REC-9721 e REC-9722" << Qt::endl;
                    Query& q = *escolha->Q_Titulo_Compensacao;
                    // Marks every listed receivable except REC-9723, posting each row before
                    // moving on. With the seeded rows that is 600,00 + 700,00 = 1.300,00 against
                    // the 1.000,00 of ENC-1, so the choice exceeds the debt by 300,00 and the
                    // balances printed later show how that was shared out. First() restarts the
                    // scan, so the earlier Locate does not affect which rows are marked.
                    for (q.First(); !q.Eof(); q.Next())
                        if (q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger() != 9723) {
                            q.Edit();
                            q.FieldByName(QStringLiteral("SELECIONADO")).setAsInteger(1);
                            q.Post();
                        }
                    escolha->btnAdiciona->Click();
                    // A picker left open would keep its modal loop running, and the outer callback
                    // would never get past its click.
                    if (escolha->isVisible())
                        escolha->close();
                },
                [](QWidget* e) { return qobject_cast<TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao*>(e) != nullptr; });
            d->btn_AdicionaCompensacao->Click();
            // Read after the picker has closed, so the labels and the state of the button reflect
            // the receivables just added.
            out << "  Diálogo tipo CD: Total " << d->Label9->text() << ", Total a Compensar " << d->lblTotalCompValor->text()
                << ", Líquido " << d->lblLiquidoValor->text() << ", &OK " << (d->B_OK->isEnabled() ? "habilitado" : "desabilitado")
                << Qt::endl;
            // The answer is queued before the click because the confirmation is asked while B_OK's
            // handler is still running.
            dialogos.queue(DialogButton::Yes);
            d->B_OK->Click();
            // If confirming did not close the dialog, cancelling does, which lets
            // SpeedButton3Click return.
            if (d->isVisible())
                d->B_Cancela->Click();
        },
        ehDialogo);
    // Both callbacks run inside this call; the queries below depend on it having returned.
    janela.SpeedButton3Click();

    // The key range limits the output to the demo's titles, and the origin filter to payments
    // recorded as LTP.
    DemoApoio::imprime(db, out, "  Pagamentos de origem LTP (título, valor, tipo)",
                       R"(SELECT SEQUENCIAL_TITULO_PAGAR, VALOR_LIQUIDO, CODIGO_TIPO_BAIXA FROM "KORVA_FIN.PAGAMENTO_FATURA"
                           WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 9720 AND 9730 AND ORIGEM_LANCAMENTO = 'LTP')");
    DemoApoio::imprime(db, out, "  Recebimentos (título a receber, valor) e saldo aberto",
                       R"(SELECT R.SEQUENCIAL_TITULO_RECEBER, R.VALOR_LIQUIDO,
                                 "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO"(R.SEQUENCIAL_TITULO_RECEBER)
                            FROM "KORVA_FIN.RECEBIMENTO_FATURA" R WHERE R.SEQUENCIAL_TITULO_RECEBER BETWEEN 9720 AND 9730
                           ORDER BY 1)");
    // The link rows are narrowed through the receipt they point to, because the receipt carries
    // the receivable's number.
    DemoApoio::imprime(db, out, "  Vínculos (liquidação, transação de pagamento, recebimento)",
                       R"(SELECT V.ID_TRANSACAO_LIQUIDACAO, V.ID_TRANSACAO_PAGAMENTO, V.SEQUENCIAL_RECEBIMENTO_FATURA
                            FROM "KORVA_FIN.TRANSACAO_RECEBER_PAGAR" V JOIN "KORVA_FIN.RECEBIMENTO_FATURA" R
                              USING (SEQUENCIAL_RECEBIMENTO_FATURA) WHERE R.SEQUENCIAL_TITULO_RECEBER BETWEEN 9720 AND 9730)");
    // DATE() of a NULL is NULL, so a title without a settlement date yields no date here.
    DemoApoio::imprime(db, out, "  ENC-1 (baixa, valor aberto)",
                       R"(SELECT DATE(DATA_BAIXA), "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO"(9721) FROM "KORVA_FIN.TITULO_PAGAR"
                           WHERE SEQUENCIAL_TITULO_PAGAR = 9721)");

    // The paid tab lists it with kind and origin; "&Detalhe" shows both sides.
    janela.dDataInicial->setDate(hoje.addDays(-1));
    // The period runs from yesterday to tomorrow, so a payment dated today falls inside it, even
    // if midnight passes during the run. Both ends are set before the search is executed.
    janela.dDataFinal->setDate(hoje.addDays(1));
    janela.b_ExecutaTitClick();
    Query& pagos = *janela.Q_Cheque;
    // The search is by origin, not by title. The cursor stays on the row found, which supplies the
    // values printed next and the transaction id handed to the detail window.
    if (!pagos.Locate(QStringLiteral("ORIGEM_LANCAMENTO"), QStringLiteral("LTP")))
        throw std::runtime_error("o encontro de contas não foi listado nos títulos pagos");
    out << "  Títulos Pagos: tipo " << pagos.FieldByName(QStringLiteral("TIPO")).AsString() << ", origem "
        << pagos.FieldByName(QStringLiteral("ORIGEM_LANCAMENTO")).AsString() << ", transação "
        << pagos.FieldByName(QStringLiteral("ID_PAGAMENTO_FATURA")).AsString() << ", valor "
        << pagos.FieldByName(QStringLiteral("VALOR")).DisplayText() << Qt::endl;
    TF_Pagamento_Titulo_Novo_Delathe_Liquidacao detalhe(pagos.FieldByName(QStringLiteral("ID_PAGAMENTO_FATURA")).AsFloat());
    // Both queries expose the same field names, so one loop prints the two sides; comparing the
    // pointer tells the paid payable from the received titles. The pointers are borrowed from
    // detalhe, which outlives the loop.
    for (Query* q : {detalhe.Q_Detalhe.get(), detalhe.Q_Titulo_Compensacao.get()})
        for (q->First(); !q->Eof(); q->Next())
            out << "    &Detalhe " << (q == detalhe.Q_Detalhe.get() ? "pago " : "recebido ") << q->FieldByName(QStringLiteral("NUMERO_TITULO")).AsString()
                << " valor " << q->FieldByName(QStringLiteral("VALOR")).DisplayText() << " liquidado "
                << q->FieldByName(QStringLiteral("VALOR_LIQUIDO")).DisplayText() << Qt::endl;
}

} // namespace

// Hands the step to DemoApoio::executaPasso and returns its result. The query in feito finds a row
// as soon as payable 9721 exists, which is one of the rows kSemeia inserts, so the two must keep
// the same key.
bool executaEncontroContasDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    return DemoApoio::executaPasso(db, library, pasta, out,
                                   {.titulo = "Encontro de contas:",
                                    .feito = R"(SELECT 1 FROM "KORVA_FIN.TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR = 9721)",
                                    .etapa = {.erro = "Erro no encontro de contas: "},
                                    .janelas = {"TF_Pagamento_Titulo_Novo_Baixa.CD",
                                                "TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao",
                                                "TF_Pagamento_Titulo_Novo_Delathe_Liquidacao.Demo"}},
                                   [&](ScriptedDialogs& dialogos) {
                                       // The seed comes first because roteiro looks up payable
                                       // 9721 and works on the receivables created here.
                                       execDemoSql(db, kSemeia);
                                       roteiro(db, dialogos, out);
                                   });
}
