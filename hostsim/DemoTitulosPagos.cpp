/*
 * Writes three payable titles off through the payment window, then lists, modifies, cancels and
 * exchanges what that produced. The steps form one chain on a single window: the cancellation
 * needs the shared movement of the first write-off, and the exchange needs cheque 977301 from the
 * second. Modal windows are filled by handlers armed before the click that opens them, and message
 * boxes take answers queued beforehand. Results are printed partly from the window's own queries
 * and partly from SQL on the database handle, which shows what was really stored.
 */
#include "hostsim/DemoTitulosPagos.h"

#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoJanelaPagamento.h"
#include "hostsim/DemoRemessas.h"
#include "hostsim/KorvaLibrary.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Detalhe.h"
#include "payments/TF_Pagamento_Titulo_Novo_Trocar_Cheque.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextStream>

#include <sqlite3.h>

using DemoApoio::quandoModal;
using DemoJanelaPagamento::marca;

namespace {

// Three titles of the payment demo's supplier due today, paid from the write-off demo's account.
constexpr auto kSemeia = R"(
    INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
        CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO,
        DATA_VENCIMENTO_ORIGINAL, VALOR, SITUACAO_APROVACAO, VALOR_CARTEIRA, USUARIO_CRIACAO)
    SELECT 9770 + N.I, 1, 1, 'PGO-' || N.I, 500, 1, (SELECT MOEDA_NACIONAL FROM "KORVA.CONFIG_KORVA"), 'M',
           julianday('now', 'localtime', 'start of day', '-20 days'), julianday('now', 'localtime', 'start of day'),
           julianday('now', 'localtime', 'start of day'), N.V, 'A', 0, 'KORVA'
      FROM (SELECT 1 I, 410.00 V UNION ALL SELECT 2, 275.50 UNION ALL SELECT 3, 980.00) N;
)";

// Brazilian format with two decimals, whatever the machine's locale: 685.5 becomes 685,50 and
// 1234.5 becomes 1.234,50.
QString numero(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

/// "&Baixar" of the marked titles from account 97510 with the cheque history, confirmed.
void baixa(TF_Pagamento_Titulo_Novo& janela, ScriptedDialogs& dialogos, const QString& documento)
{
    // Armed before SpeedButton3Click, which opens the write-off window and returns after it has
    // closed. documento is copied into the handler; janela is held by reference and outlives the
    // call.
    quandoModal([&janela, documento](QWidget* w) {
        auto* d = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa*>(w);
        // An unexpected window is closed at once, because a modal window left open would keep the
        // script waiting.
        if (!d) {
            w->close();
            return;
        }
        DemoJanelaPagamento::preencheBaixa(janela, *d, documento);
        d->B_OK->Click();
        // Still visible after B_OK means the write-off was not accepted; cancelling lets the click
        // that opened the window return.
        if (d->isVisible())
            d->B_Cancela->Click();
    });
    dialogos.queue(DialogButton::Yes);
    janela.SpeedButton3Click();
}

// Prints the count and totals as the window's labels show them, then the movements in Q_Cheque.
// The loop leaves that query past its last row, so the caller must Locate again before using a
// button that works on the current row.
void imprimePagos(TF_Pagamento_Titulo_Novo& janela, QTextStream& out)
{
    Query& q = *janela.Q_Cheque;
    out << "  Títulos Pagos (" << janela.lblQuantidade->text() << " linha(s)";
    for (const auto& total : janela.lblValorTotal)
        out << ", " << total.legenda->text().trimmed() << " " << total.valor->text();
    out << "):" << Qt::endl;
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).AsInteger() == 0)
            continue;
        out << "    movimento " << q.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).AsString() << " "
            << q.FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString() << " documento "
            << q.FieldByName(QStringLiteral("DOCUMENTO")).AsString() << " valor " << q.FieldByName(QStringLiteral("VALOR")).DisplayText()
            << Qt::endl;
    }
}

// Follows the title to its payment and on to the bank movement. One row is read, so a title paid
// through several movements would show one of them; without a payment the text is "nenhum".
QString movimentoDe(sqlite3* db, int titulo)
{
    Statement s(db, QStringLiteral(R"(SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.VALOR FROM "KORVA_FIN.PAGAMENTO_TITULO" P
                                        JOIN "KORVA_FIN.MOVIMENTO_BANCARIO" M USING (SEQUENCIAL_MOVIMENTO_BANCARIO)
                                       WHERE P.SEQUENCIAL_TITULO_PAGAR = :T)"));
    s.bind(QStringLiteral("T"), titulo);
    return s.step() ? s.value(0).toString() + QStringLiteral(" (valor ") + numero(s.value(1).toDouble()) + QStringLiteral(")")
                    : QStringLiteral("nenhum");
}

void roteiro(sqlite3* db, ScriptedDialogs& dialogos, QTextStream& out)
{
    TF_Pagamento_Titulo_Novo janela;
    janela.FormShow();
    janela.permite_cancelar = 1;
    DemoJanelaPagamento::lista(janela, QStringLiteral("9701"));
    // Marking both titles before one write-off is what puts them in a single movement; their face
    // values add up to 410.00 + 275.50 = 685.50. PGO-3 is written off alone so that it can carry
    // its own cheque number.
    marca(janela, {9771, 9772});
    baixa(janela, dialogos, QStringLiteral("-"));
    marca(janela, {9773});
    baixa(janela, dialogos, QStringLiteral("977301"));
    out << "  PGO-1 e PGO-2 baixados no movimento " << movimentoDe(db, 9771) << ", PGO-3 no cheque 977301, movimento "
        << movimentoDe(db, 9773) << Qt::endl;

    // The tab takes the criteria's period and searches it.
    janela.PageControl1->setActivePage(janela.TabSheet2);
    // The change handler is called explicitly after the tab is set, so the search has run before
    // imprimePagos reads the query.
    janela.PageControl1Change();
    imprimePagos(janela, out);

    // "&Modifica": the addition account of PGO-1's payment.
    Query& lista = *janela.Q_Cheque;
    // The movement's key is not known in advance, so it is looked up through title 9771. This copy
    // then serves to find the movement again during the modification and the cancellations.
    Statement mov(db, QStringLiteral(R"(SELECT SEQUENCIAL_MOVIMENTO_BANCARIO FROM "KORVA_FIN.PAGAMENTO_TITULO" WHERE SEQUENCIAL_TITULO_PAGAR = 9771)"));
    const QVariant movimento = mov.step() ? mov.value(0) : QVariant();
    // Two levels are positioned, the movement in the paid list and then the title within it,
    // because the button acts on the current rows.
    lista.Locate(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"), movimento);
    janela.Q_Titulo->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 9771);
    quandoModal([&janela, &out](QWidget* w) {
        auto* d = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa_Detalhe*>(w);
        if (!d) {
            w->close();
            return;
        }
        Query& q = *janela.Q_Pagamento_Titulo;
        q.FieldByName(QStringLiteral("CONTA_CA1")).setAsString(QStringLiteral("9751"));
        // Writing the field directly bypasses the edit control, so the exit handler that leaving
        // the account edit would run is called by hand.
        d->ContaExit(0);
        q.FieldByName(QStringLiteral("OBSERVACAO")).setAsString(QStringLiteral("Conta de acréscimo revista"));
        d->B_Grava->Click();
        if (d->isVisible())
            d->close();
        out << "  Modifica PGO-1: conta acréscimo 1 9751, observação gravada" << Qt::endl;
    });
    janela.b_modifica->Click();
    Statement conta(db, QStringLiteral(R"(SELECT CONTA_ACRESCIMO1, OBSERVACAO, VALOR_LIQUIDO FROM "KORVA_FIN.PAGAMENTO_TITULO"
                                          WHERE SEQUENCIAL_TITULO_PAGAR = 9771)"));
    if (conta.step())
        out << "    PAGAMENTO_TITULO de PGO-1: CONTA_ACRESCIMO1 " << conta.value(0).toString() << ", OBSERVACAO \""
            << conta.value(1).toString() << "\", líquido " << numero(conta.value(2).toDouble()) << " (inalterado)" << Qt::endl;

    // The two-title movement: refused whole, then title by title.
    lista.Locate(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"), movimento);
    dialogos.queue(DialogButton::Yes);
    dialogos.queue(DialogButton::Ok);
    // The refusal may also arrive as an exception. It is swallowed because this step is meant to
    // be refused, and the reason is printed from the last dialog shown.
    try {
        janela.SpeedButton2->Click();
    } catch (...) {
    }
    out << "  Cancelar o movimento inteiro: " << dialogos.shownTexts().last() << Qt::endl;
    for (int titulo : {9771, 9772}) {
        // Both queries are positioned again on each turn, because the previous cancellation may
        // have moved or reloaded them.
        lista.Locate(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"), movimento);
        janela.Q_Titulo->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), titulo);
        janela.SpeedButton4->Click();
        // Read after the click. When the movement's row is gone it is reported as "excluído",
        // otherwise its remaining value is printed; the second query gives 1 when the title has no
        // settlement date and so is open again.
        Statement resto(db, QStringLiteral(R"(SELECT VALOR FROM "KORVA_FIN.MOVIMENTO_BANCARIO" WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :M)"));
        resto.bind(QStringLiteral("M"), movimento);
        Statement aberto(db, QStringLiteral(R"(SELECT DATA_BAIXA IS NULL FROM "KORVA_FIN.TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR = :T)"));
        aberto.bind(QStringLiteral("T"), titulo);
        aberto.step();
        out << "  Cancelar PGO-" << (titulo - 9770) << ": título " << (aberto.value(0).toInt() == 1 ? "aberto" : "baixado")
            << ", movimento " << (resto.step() ? QStringLiteral("com valor ") + numero(resto.value(0).toDouble()) : QStringLiteral("excluído"))
            << Qt::endl;
    }

    // The cheque of PGO-3 exchanged, its print declined.
    lista.Locate(QStringLiteral("DOCUMENTO"), QStringLiteral("977301"));
    quandoModal([&dialogos](QWidget* w) {
        auto* d = qobject_cast<TF_Pagamento_Titulo_Novo_Trocar_Cheque*>(w);
        if (!d) {
            w->close();
            return;
        }
        d->mMotivo->setPlainText(QStringLiteral("Cheque rasurado no preenchimento"));
        d->eNumeroCheque->setText(QStringLiteral("977302"));
        // Queued just before B_OK, since the question comes up inside that click.
        dialogos.queue(DialogButton::No);
        d->B_OK->Click();
        if (d->isVisible())
            d->close();
    });
    janela.b_trocar->Click();
    // CHEQUE_CANCELADO has no join condition; the WHERE fixes the old cheque number on one side
    // and title 9773 on the other. A row therefore shows both that the old cheque was recorded as
    // cancelled and that the title still has its payment, whose movement's current document is
    // printed.
    Statement troca(db, QStringLiteral(R"(SELECT C.NUMERO_CHEQUE, C.JUSTIFICATIVA, M.DOCUMENTO FROM "KORVA_FIN.CHEQUE_CANCELADO" C,
                                           "KORVA_FIN.PAGAMENTO_TITULO" P JOIN "KORVA_FIN.MOVIMENTO_BANCARIO" M USING (SEQUENCIAL_MOVIMENTO_BANCARIO)
                                          WHERE P.SEQUENCIAL_TITULO_PAGAR = 9773 AND C.NUMERO_CHEQUE = '977301')"));
    if (troca.step())
        out << "  Troca do cheque de PGO-3: cancelado " << troca.value(0).toString() << " (\"" << troca.value(1).toString()
            << "\"), movimento agora com documento " << troca.value(2).toString() << Qt::endl;
    else
        throw std::runtime_error("a troca do cheque não foi gravada");
}

} // namespace

// The feito query finds a row once kSemeia has run, as 9771 is the first title it inserts (9770 +
// 1). The titles are seeded before roteiro builds the window that lists them, and an exception
// from roteiro leaves through the lambda to executaPasso.
bool executaTitulosPagosDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    return DemoApoio::executaPasso(db, library, pasta, out,
                                   {.titulo = "Títulos pagos:",
                                    .feito = R"(SELECT 1 FROM "KORVA_FIN.TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR = 9771)",
                                    .etapa = {.erro = "Erro nos títulos pagos: "},
                                    .janelas = {"TF_Pagamento_Titulo_Novo.Pagos", "TF_Pagamento_Titulo_Novo_Cancelar_Cheque",
                                                "TF_Pagamento_Titulo_Novo_Trocar_Cheque"}},
                                   [&](ScriptedDialogs& dialogos) {
                                       execDemoSql(db, kSemeia);
                                       roteiro(db, dialogos, out);
                                   });
}
