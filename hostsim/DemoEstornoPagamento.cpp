/*
 * Plays two payment scripts on one TF_Pagamento_Titulo_Novo window and prints what each left in
 * the database. The run goes through DemoApoio::executaPasso; inside it the titles are seeded,
 * EST-1 and EST-2 are paid and reversed, and then EST-3 and EST-4 go through cancellation. Dialogs
 * are scripted ahead: quandoModal takes the code that will work on a window and dialogos.queue the
 * answer to a question, both before the click that brings them up. Balances and written rows are
 * read back from the tables with valor, the reversal counts from the window's own queries.
 */
#include "hostsim/DemoEstornoPagamento.h"

#include "framework/TNumEdit.h"
#include "framework/reports/TF_Preview.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoJanelaPagamento.h"
#include "hostsim/DemoBaixaPagamento.h"
#include "hostsim/DemoRemessas.h"
#include "hostsim/KorvaLibrary.h"
#include "payments/EstornoPagamento.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Detalhe.h"
#include "payments/TF_Pagamento_Titulo_Novo_Estornar.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/report/Report.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTextStream>

#include <sqlite3.h>

using DemoApoio::quandoModal;
using DemoApoio::valor;
using DemoJanelaPagamento::lista;
using DemoJanelaPagamento::marca;

namespace {

// A credit species and the history of reversals; titles EST-1 to EST-4 of the payment demo's
// supplier, due today.
constexpr auto kSemeia = R"(
    INSERT INTO "KORVA_FIN.ESPECIE_MOVIMENTO" (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO, SOLICITA_VENCIMENTO)
    SELECT 'EST', 'Estorno', 'C', 0 WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIN.ESPECIE_MOVIMENTO" WHERE CODIGO_ESPECIE_MOVIMENTO = 'EST');
    INSERT INTO "KORVA_FIN.HISTORICO_BANCARIO" (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO,
        GERA_CREDITO_INDEFINIDO, PERMITE_ALTERAR_ESPECIE)
    VALUES (9781, 'Estorno de pagamento', 'EST', 0, 0);
    INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
        CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO,
        DATA_VENCIMENTO_ORIGINAL, VALOR, SITUACAO_APROVACAO, USUARIO_CRIACAO)
    SELECT 9780 + N.I, 1, 1, 'EST-' || N.I, 500, 1, (SELECT MOEDA_NACIONAL FROM "KORVA.CONFIG_KORVA"), 'D',
           julianday('now', 'localtime', 'start of day', '-20 days'), julianday('now', 'localtime', 'start of day'),
           julianday('now', 'localtime', 'start of day'), N.V, 'A', 'KORVA'
      FROM (SELECT 1 I, 410.00 V UNION ALL SELECT 2, 290.00 UNION ALL SELECT 3, 150.00 UNION ALL SELECT 4, 175.50) N;
)";

/// EST-1 and EST-2 paid with one cheque through "&Baixar" and "&OK".
void pagaComCheque(TF_Pagamento_Titulo_Novo& janela, ScriptedDialogs& dialogos)
{
    lista(janela, QStringLiteral("9701"));
    // Both titles are marked for the same "&Baixar", so a single movement pays 410.00 + 290.00 =
    // 700.00. The reversal later depends on this shared movement.
    marca(janela, {9781, 9782});
    // Has to be registered before SpeedButton3Click below, since the dialog is worked on while
    // that click is still running. A window of another type is closed at once, so that the script
    // does not stay waiting on it.
    quandoModal([&janela, &dialogos](QWidget* w) {
        auto* d = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa*>(w);
        if (!d) {
            w->close();
            return;
        }
        DemoJanelaPagamento::preencheBaixa(janela, *d, QStringLiteral("CH-9781"));
        // The answer must be in the queue before B_OK is clicked, because the question is asked
        // inside that click.
        dialogos.queue(DialogButton::Yes);
        d->B_OK->Click();
        // A dialog still visible after "&OK" did not accept the data. Cancelling it lets the click
        // that opened it return.
        if (d->isVisible())
            d->B_Cancela->Click();
    });
    janela.SpeedButton3Click();
}

// Pays, reverses, undoes and reverses again, printing the balance after each step so that the
// amounts can be compared. The steps build on each other: the undo needs the listed reversal, and
// the second reversal needs the payments that the undo brought back.
void estornos(sqlite3* db, TF_Pagamento_Titulo_Novo& janela, ScriptedDialogs& dialogos, QTextStream& out)
{
    // Queries the view afresh at each call, so every printed balance is the one at that moment.
    // The key is 9751, while the account number shown in the text is 97510.
    const auto saldo = [db] {
        return valor(db, R"(SELECT SALDO FROM "KORVA_FIN.V_SALDO_CONTA_CORRENTE" WHERE SEQUENCIAL_CONTA_CORRENTE = 9751)");
    };
    // Kept before the payment, as there is no way to read the earlier balance afterwards.
    const QString antes = saldo();
    pagaComCheque(janela, dialogos);
    // The movement is found through EST-2 alone; EST-1 was paid by the same cheque. The key is
    // read once and estorna uses it for both reversals.
    const QString movimento = valor(db, R"(SELECT SEQUENCIAL_MOVIMENTO_BANCARIO FROM "KORVA_FIN.PAGAMENTO_TITULO" WHERE SEQUENCIAL_TITULO_PAGAR = 9782)");
    out << "  EST-1 e EST-2 pagos com o cheque CH-9781 (movimento " << movimento << "); saldo da conta 97510: " << antes << " -> "
        << saldo() << Qt::endl;

    // The paid tab's movement and payment at the cursor: the cheque, EST-2.
    Query cheque(&DataBase());
    cheque.SQL.setText(QStringLiteral("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :m"));
    Query pagamento(&DataBase());
    pagamento.SQL.setText(QStringLiteral(
        "SELECT pt.SEQUENCIAL_TITULO_PAGAR, tp.NUMERO_TITULO, pt.VALOR_LIQUIDO, pt.ID_PAGAMENTO_TITULO "
        "FROM KORVA_FIN.PAGAMENTO_TITULO pt, KORVA_FIN.TITULO_PAGAR tp WHERE tp.SEQUENCIAL_TITULO_PAGAR = pt.SEQUENCIAL_TITULO_PAGAR "
        "AND pt.SEQUENCIAL_TITULO_PAGAR = 9782"));
    // The window only borrows these two local queries, in place of those that its paid tab would
    // supply. They must stay alive and open while the reversal dialog works.
    janela.Q_Cheque = &cheque;
    janela.Q_Titulo = &pagamento;
    // One full reversal, run twice below. Both queries are closed and reopened first because the
    // rows change between the runs: the payment of EST-2 is reversed, then restored by the undo.
    const auto estorna = [&] {
        cheque.Close();
        cheque.ParamByName(QStringLiteral("m")).setAsString(movimento);
        cheque.Open();
        pagamento.Close();
        pagamento.Open();
        // Registered before AbreEstornoPagamento, which opens the dialog that this code fills in
        // and confirms.
        quandoModal([&dialogos](QWidget* w) {
            auto* d = qobject_cast<TF_Pagamento_Titulo_Novo_Estornar*>(w);
            if (!d) {
                w->close();
                return;
            }
            d->cxDateEdit1->setDate(QDate::currentDate());
            // 9781 is here the code of the bank history "Estorno de pagamento" seeded by kSemeia,
            // not the key of title EST-1, which has the same number.
            d->NumEdit1->setValue(9781);
            // Setting the value from code moves no focus, so the handler for leaving the field is
            // called by hand, before "&OK" relies on the history.
            d->NumEdit1Exit();
            dialogos.queue(DialogButton::Yes);
            d->B_OK->Click();
            if (d->isVisible())
                d->B_Cancela->Click();
        });
        AbreEstornoPagamento(&janela);
    };
    estorna();
    // Only EST-2's key was given to the dialog, yet both numbers should be listed, since reversing
    // the cheque reopens each title it paid. The counter-movement query sorts by reversal key,
    // newest first, so that the second reversal would not be hidden by the first.
    out << "  Estorno do cheque pela chave de EST-2: títulos em aberto de novo: "
        << valor(db, R"(SELECT GROUP_CONCAT(NUMERO_TITULO, ', ') FROM "KORVA_FIN.TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR IN (9781, 9782) AND DATA_BAIXA IS NULL)")
        << "; contramovimento "
        << valor(db, R"(SELECT m.VALOR || ' ' || m.CODIGO_ESPECIE_MOVIMENTO FROM "KORVA_FIN.ESTORNO_PAGAMENTO" e, "KORVA_FIN.MOVIMENTO_BANCARIO" m WHERE m.SEQUENCIAL_MOVIMENTO_BANCARIO = e.ID_MOVIMENTO_GERADO ORDER BY e.ID_ESTORNO_PAGAMENTO DESC)")
        << "; saldo " << saldo() << Qt::endl;

    // The reversal was dated today in the dialog, so a period from today to today is enough to
    // list it.
    janela.Edt_DataInicial->setDate(QDate::currentDate());
    janela.Edt_DataFinal->setDate(QDate::currentDate());
    janela.SpB_BaixasEstornadasClick();
    out << "  Baixas Estornadas de hoje: " << janela.Qr_Estorno->RecordCount() << " estorno(s), " << janela.Qr_TitulosEstornos->RecordCount()
        << " título(s)" << Qt::endl;
    // Answers the confirmation of the undo, which acts on the reversal just listed; the list must
    // therefore be loaded before this step.
    dialogos.queue(DialogButton::Yes);
    janela.SpdB_DesfazerBaixaClick();
    out << "  Desfazer: títulos pagos de novo: "
        << valor(db, R"(SELECT COUNT(*) FROM "KORVA_FIN.PAGAMENTO_TITULO" WHERE SEQUENCIAL_TITULO_PAGAR IN (9781, 9782))") << ", saldo "
        << saldo() << ", estornos listados " << janela.Qr_Estorno->RecordCount() << Qt::endl;
    // Reversed again, so that the tab has a reversal to show.
    estorna();
    // Lists again, because the undo left the tab without this new reversal.
    janela.SpB_BaixasEstornadasClick();
    out << "  Estornado de novo: " << janela.Qr_Estorno->RecordCount() << " estorno(s) listado(s), saldo " << saldo() << Qt::endl;
    // The window outlives the two local queries and goes on to the cancellations, so it must not
    // keep pointers to them after this function returns.
    janela.Q_Cheque = nullptr;
    janela.Q_Titulo = nullptr;
}

/// The title-line dialog of the next "&Baixar" saved as it comes.
void gravaLinha()
{
    // The second function is a filter: the code runs only for a title-line dialog. This lets it
    // stand beside the handler for the receipt preview, each waiting for its own window.
    quandoModal(
        [](QWidget* w) {
            // static_cast is enough here, as the filter has already checked the type with
            // qobject_cast.
            static_cast<TF_Pagamento_Titulo_Novo_Baixa_Detalhe*>(w)->B_Grava->Click();
            if (w->isVisible())
                w->close();
        },
        [](QWidget* w) { return qobject_cast<TF_Pagamento_Titulo_Novo_Baixa_Detalhe*>(w) != nullptr; });
}

/// "&Baixar" of one title with the cancellation type; the line saved as it comes.
void cancela(TF_Pagamento_Titulo_Novo& janela, int chave)
{
    lista(janela, QStringLiteral("9702"));
    marca(janela, {chave});
    // Must come before the click, which opens the line dialog.
    gravaLinha();
    janela.SpeedButton3Click();
}

// Writes off EST-3 directly and EST-4 through approval, switching the two configuration flags
// around each call. The flags live in the database, so they are put back for whatever runs later
// on it.
void cancelamentos(sqlite3* db, TF_Pagamento_Titulo_Novo& janela, ScriptedDialogs& dialogos, const QString& pasta, QTextStream& out)
{
    // Direct, with the receipt saved as PDF from its preview.
    const QString recibo = QDir(pasta).filePath(QStringLiteral("ReciboCancelamento.pdf"));
    // The receipt is switched on for EST-3 only and cleared right after it, since no preview
    // handler is registered for EST-4.
    execDemoSql(db, R"(UPDATE "KORVA.CONFIG_KORVA" SET IMPRIME_RECIBO_LIQ_PAGAR = '1')");
    dialogos.queue(DialogButton::Yes);
    QString relatorio;
    // Registered before cancela adds its own handler for the line dialog; the filters keep the two
    // apart whichever window comes first.
    quandoModal(
        [&recibo, &relatorio](QWidget* w) {
            auto* p = static_cast<TF_Preview*>(w);
            // The name is copied out while the preview exists, because it is printed only after
            // the window has closed.
            relatorio = p->Relatorio->Name;
            p->Relatorio->ExportToPdf(recibo);
            w->close();
        },
        [](QWidget* w) { return qobject_cast<TF_Preview*>(w) != nullptr; });
    cancela(janela, 9783);
    execDemoSql(db, R"(UPDATE "KORVA.CONFIG_KORVA" SET IMPRIME_RECIBO_LIQ_PAGAR = NULL)");
    out << "  EST-3 baixado por cancelamento direto: PAGAMENTO_FATURA "
        << valor(db, R"(SELECT COUNT(*) FROM "KORVA_FIN.PAGAMENTO_FATURA" WHERE SEQUENCIAL_TITULO_PAGAR = 9783)")
        << ", TRANSACAO_PAGAR_EFETUADA "
        << valor(db, R"(SELECT COUNT(*) FROM "KORVA_FIN.TRANSACAO_PAGAR_EFETUADA" WHERE SEQUENCIAL_TITULO_PAGAR = 9783 AND SEQUENCIAL_MOVIMENTO_BANCARIO IS NULL)")
        << ", TRANSACAO_TITULO_PAGAR "
        << valor(db, R"(SELECT COUNT(*) FROM "KORVA_FIN.TRANSACAO_TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR = 9783)") << ", baixa "
        << valor(db, R"(SELECT DATE(DATA_BAIXA) FROM "KORVA_FIN.TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR = 9783)") << Qt::endl;
    out << "  Recibo (" << relatorio << ") em PDF: " << recibo << " (" << QFileInfo(recibo).size() << " bytes)" << Qt::endl;

    // With approval: the request and its report; the title stays open.
    const QString aprovacao = valor(db, R"(SELECT APROVACAO_LIQ_CANCEL_PAGAR FROM "KORVA_FIN.PARAMETROS" WHERE CODIGO_EMPRESA = 1)");
    // The previous value was read just above, so that it can be restored once EST-4 is filed.
    execDemoSql(db, R"(UPDATE "KORVA_FIN.PARAMETROS" SET APROVACAO_LIQ_CANCEL_PAGAR = '1' WHERE CODIGO_EMPRESA = 1)");
    cancela(janela, 9784);
    Statement volta(db, QStringLiteral(R"(UPDATE "KORVA_FIN.PARAMETROS" SET APROVACAO_LIQ_CANCEL_PAGAR = :A WHERE CODIGO_EMPRESA = 1)"));
    // valor returns text, where a NULL parameter shows as empty; an empty text is therefore
    // written back as NULL and any other value as it was.
    volta.bind(QStringLiteral("A"), aprovacao.isEmpty() ? QVariant() : QVariant(aprovacao));
    volta.step();
    // The report is stored in the request itself. Its length and first four characters show that
    // something was saved and what kind of file it begins as, without printing its content.
    out << "  EST-4 com aprovação: pedido "
        << valor(db, R"(SELECT SITUACAO || ', relatório de ' || LENGTH(RELATORIO_LIQUIDACAO) || ' bytes começando por ' || SUBSTR(CAST(RELATORIO_LIQUIDACAO AS TEXT), 1, 4) FROM "KORVA_GER.PAGAMENTO_FATURA_WF" WHERE SEQUENCIAL_TITULO_PAGAR = 9784)")
        << "; PAGAMENTO_FATURA "
        << valor(db, R"(SELECT COUNT(*) FROM "KORVA_FIN.PAGAMENTO_FATURA" WHERE SEQUENCIAL_TITULO_PAGAR = 9784)") << Qt::endl;
}

} // namespace

namespace DemoEstornoPagamento {

// The probe in feito looks for EST-1, the first title that kSemeia inserts under a fixed key. The
// payment demo's seed is passed separately, as kSemeia builds on its supplier 500.
bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    return DemoApoio::executaPasso(db, library, pasta, out,
                                   {.titulo = "Estorno de pagamento e baixa por cancelamento:",
                                    .feito = R"(SELECT 1 FROM "KORVA_FIN.TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR = 9781)",
                                    .etapa = {.erro = "Erro: "},
                                    .semeia = [db] { semeiaBaixaPagamentoDemo(db); },
                                    .janelas = {"TF_Pagamento_Titulo_Novo_Estornar", "TF_Pagamento_Titulo_Novo.BaixasEstornadas"}},
                                   [&](ScriptedDialogs& dialogos) {
                                       // Title keys are 9780 + N.I, so EST-1 is 9781 and EST-4 is
                                       // 9784; the functions above use these numbers directly.
                                       execDemoSql(db, kSemeia);
                                       TF_Pagamento_Titulo_Novo janela;
                                       // The window is never shown by an event here, so its
                                       // FormShow is called by hand before any listing.
                                       janela.FormShow();
                                       estornos(db, janela, dialogos, out);
                                       cancelamentos(db, janela, dialogos, pasta, out);
                                   });
}

} // namespace DemoEstornoPagamento
