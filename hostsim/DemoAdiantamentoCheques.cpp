/*
 * Seeds an advance, open payable titles and third-party cheques, then drives the payment window
 * through two write-offs and prints the rows they leave in the tables. Each dialog's handler is
 * registered before the click that opens it, because a modal click does not return until the
 * dialog closes. Handlers nest the same way: the one for the write-off dialog registers those for
 * the windows opened from it. Row checks on the seeded titles let the demo meet a database where
 * it has already run.
 */
#include "hostsim/DemoAdiantamentoCheques.h"

#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "framework/TNumEdit.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoJanelaPagamento.h"
#include "hostsim/DemoRemessas.h"
#include "hostsim/KorvaLibrary.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Adiantamento.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextStream>

#include <sqlite3.h>

using DemoApoio::quandoModal;
using DemoJanelaPagamento::marca;

namespace {

// Supplier 500's advance ADT-9741 (900,00, paid long ago) and its title PGA-1; supplier
// 520's titles PGT-1 and PGT-2; the received cheques of customer 9790 that pay them, one with a bar
// code; a demonstrative species and history for the advances' movement. PGA-2, PGT-3 and cheque
// 9793 stay open for the pictures. The titles fall due in 20 days, after the other demos' titles, so
// that the windows listing those still find them first; the write-offs take that day as base date.
constexpr auto kSemeia = R"(
    INSERT INTO "KORVA_FIN.ESPECIE_MOVIMENTO" (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO, SOLICITA_VENCIMENTO)
    SELECT 'DMA', 'Demonstrativo de adiantamento', 'M', 0
     WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIN.ESPECIE_MOVIMENTO" WHERE CODIGO_ESPECIE_MOVIMENTO = 'DMA');
    INSERT INTO "KORVA_FIN.HISTORICO_BANCARIO" (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO,
        GERA_CREDITO_INDEFINIDO, PERMITE_ALTERAR_ESPECIE)
    VALUES (9740, 'Compensação de adiantamento', 'DMA', 0, 1);
    INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
        CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO,
        DATA_VENCIMENTO_ORIGINAL, VALOR, DATA_BAIXA, VALOR_PAGO, SITUACAO_APROVACAO, VALOR_CARTEIRA, USUARIO_CRIACAO)
    SELECT N.K, 1, 1, N.NUM, N.F, 1, (SELECT MOEDA_NACIONAL FROM "KORVA.CONFIG_KORVA"), N.O,
           julianday('now', 'localtime', 'start of day', (N.D - 20) || ' days'),
           julianday('now', 'localtime', 'start of day', N.D || ' days'),
           julianday('now', 'localtime', 'start of day', N.D || ' days'), N.V,
           CASE N.O WHEN 'A' THEN julianday('now', 'localtime', 'start of day', N.D || ' days') END,
           CASE N.O WHEN 'A' THEN N.V END, 'A', 0, 'KORVA'
      FROM (SELECT 9741 K, 'ADT-9741' NUM, 500 F, 'A' O, -90 D, 900.00 V UNION ALL
            SELECT 9742, 'PGA-1', 500, 'D', 20, 700.00 UNION ALL
            SELECT 9743, 'PGT-1', 520, 'D', 20, 350.00 UNION ALL
            SELECT 9744, 'PGT-2', 520, 'D', 20, 250.00 UNION ALL
            SELECT 9745, 'PGA-2', 500, 'D', 20, 150.00 UNION ALL
            SELECT 9746, 'PGT-3', 520, 'D', 20, 180.00) N;
    INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA) VALUES (9790, 'Cerealista Boa Safra Ltda', 'Boa Safra');
    INSERT INTO "KORVA_FIN.CHEQUE_PRE" (SEQUENCIAL_CHEQUE_PRE, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_BANCO,
        CODIGO_AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, VALOR, VENCIMENTO, CODIGO_CLIENTE, CODIGO_BARRA, CODIGO_INDICE)
    SELECT N.K, 1, 1, 341, '1500', '123456', N.NUM, N.V, julianday('now', 'localtime', 'start of day', N.D || ' days'),
           9790, N.B, (SELECT MOEDA_NACIONAL FROM "KORVA.CONFIG_KORVA")
      FROM (SELECT 9791 K, '979101' NUM, 350.00 V, 10 D, NULL B UNION ALL
            SELECT 9792, '979102', 250.00, 20, '34115007979102000123456' UNION ALL
            SELECT 9793, '979103', 180.00, 30, NULL) N;
)";

/// "&Baixar" of the marked titles with the type, acao filling the dialog before its "&OK".
void baixa(sqlite3* db, TF_Pagamento_Titulo_Novo& janela, const QString& tipo, const QList<int>& titulos,
           const std::function<void(TF_Pagamento_Titulo_Novo_Baixa&)>& acao)
{
    // Setting the text from code moves no focus, so the exit handler is called by hand to make the
    // window take in the type.
    janela.Edit2->setText(tipo);
    janela.Edit2Exit();
    for (int t : titulos)
        marca(janela, {t});
    // The chosen titles also go to the temporary payment table, replacing those of the previous
    // write-off, before the button that starts this one is pressed.
    DemoAdiantamentoCheques::titulosAPagar(db, titulos);
    // The action is held by reference, so this handler has to run before baixa returns; it does so
    // during the click at the end.
    quandoModal([&acao](QWidget* w) {
        auto* d = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa*>(w);
        // Another window, such as an unexpected dialog, is closed at once; left open, it would
        // hold the demo in its modal loop.
        if (!d) {
            w->close();
            return;
        }
        acao(*d);
        d->B_OK->Click();
        // A dialog still visible after OK has not accepted the data. Cancelling it ends the modal
        // loop, and the queries printed later then show that nothing was paid.
        if (d->isVisible())
            d->B_Cancela->Click();
    });
    janela.SpeedButton3Click();
}

/// The history (its species first, then the account keeps it) and account 97510 of the write-off demo.
void cabecalho(TF_Pagamento_Titulo_Novo& janela, TF_Pagamento_Titulo_Novo_Baixa& d, int historico)
{
    // Fills the transaction's fields through the dataset behind the dialog, then calls the exit
    // handlers that typing into the controls would have triggered.
    Query& cab = *janela.Q_TransacaoPag;
    if (cab.State() != dsEdit)
        cab.Edit();
    cab.FieldByName(QStringLiteral("CODIGO_HISTORICO_BANCARIO")).setAsInteger(historico);
    d.dbHistBancExit(d.dbHistBanc);
    // The state is tested again because the history's exit handler may have left edit mode, and
    // setting a field needs it.
    if (cab.State() != dsEdit)
        cab.Edit();
    cab.FieldByName(QStringLiteral("NUMERO_CONTA")).setAsString(QStringLiteral("97510"));
    d.dbNumeroContaExit(d.dbNumeroConta);
}

/// "Adicionar" of the cheques panel: the cheque dialog searches as busca does and adds what it lists.
void adicionaCheques(TF_Pagamento_Titulo_Novo_Baixa& d, std::function<void(TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro&)> busca)
{
    // The search is moved into the handler, so it stays valid however long the handler is kept. As
    // in baixa, a window of another type is closed and a dialog that refuses OK is cancelled.
    quandoModal([busca = std::move(busca)](QWidget* w) {
        auto* c = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro*>(w);
        if (!c) {
            w->close();
            return;
        }
        // The search must come first, since OK adds the cheques it has listed.
        busca(*c);
        c->B_OK->Click();
        if (c->isVisible())
            c->B_Cancela->Click();
    });
    d.btn_AdicionaCheque->Click();
}

void roteiro(sqlite3* db, ScriptedDialogs& dialogos, QTextStream& out)
{
    // The window is not put on screen here; its show handler is called directly to prepare it.
    TF_Pagamento_Titulo_Novo janela;
    janela.FormShow();
    const QDate vencimento = QDate::currentDate().addDays(20);
    // Start, end and base date are the same day, 20 days ahead, matching the due date of the
    // seeded open titles. Changing the offset in only one of the two places would leave the list
    // without them.
    DemoJanelaPagamento::listaPorPeriodo(janela, vencimento, vencimento, vencimento);

    // Type "A": PGA-1 (700,00) against the advance ADT-9741, chosen in the advances window.
    dialogos.queue(DialogButton::Yes);
    // The answer queued above must be waiting before the write-off starts, as the question comes
    // up inside it. The advance of 900,00 covers the title of 700,00, so 200,00 of it should
    // remain.
    baixa(db, janela, QStringLiteral("9703"), {9742}, [&janela](TF_Pagamento_Titulo_Novo_Baixa& d) {
        // Registered from within the write-off dialog's handler, for the advances window that the
        // next click opens on top of it.
        quandoModal([](QWidget* w) {
            auto* a = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa_Adiantamento*>(w);
            // If the advance is not in the list the window is closed with nothing added, so no
            // other advance is used in its place.
            if (a && a->Q_TitulosAdiantamento->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 9741))
                a->btnAdicionar->Click();
            else
                w->close();
        });
        d.b_add_receber->Click();
        // The history and account are filled in after the advance has been added.
        cabecalho(janela, d, 9740);
    });
    out << "  Tipo \"A\": PGA-1 (700,00) compensado com o adiantamento ADT-9741" << Qt::endl;
    DemoApoio::imprime(db, out, "    movimento (espécie demonstrativa)",
                       R"(SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.CODIGO_ESPECIE_MOVIMENTO, M.VALOR FROM "KORVA_FIN.MOVIMENTO_BANCARIO" M
                           WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (SELECT SEQUENCIAL_MOVIMENTO_BANCARIO FROM "KORVA_FIN.PAGAMENTO_TITULO"
                                                                      WHERE SEQUENCIAL_TITULO_PAGAR = 9742))");
    DemoApoio::imprime(db, out, "    pagamento e compensação (título, adiantamento, valor)",
                       R"(SELECT C.SEQUENCIAL_TITULO_PAGAR, C.SEQUENCIAL_TITULO_ADIANTAMENTO, C.VALOR_PAGO, C.ID_PAGAMENTO_TITULO
                            FROM "KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO" C WHERE C.SEQUENCIAL_TITULO_PAGAR = 9742)");
    // The balance is the advance's value less what has been compensated against it: 900,00 -
    // 700,00 = 200,00.
    DemoApoio::imprime(db, out, "    saldo do adiantamento ADT-9741",
                       R"(SELECT VALOR - "KORVA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO"(SEQUENCIAL_TITULO_PAGAR)
                            FROM "KORVA_FIN.TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR = 9741)");

    // Type "T": PGT-1 and PGT-2 (600,00) with cheque 9791 found by its key and 9792 by its bar code.
    janela.b_executaClick();
    // The list was run again after the first write-off, so the marks are set on current rows. The
    // titles add up to 350,00 + 250,00 = 600,00, and so do the two cheques.
    baixa(db, janela, QStringLiteral("9704"), {9743, 9744}, [](TF_Pagamento_Titulo_Novo_Baixa& d) {
        adicionaCheques(d, [](TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro& c) {
            // As with the type, a value set from code needs the exit handler called to start the
            // search.
            c.Edit1->setValue(9791);
            c.Edit1Exit();
        });
        adicionaCheques(d, [](TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro& c) {
            // The bar code option is selected before the code is entered, so that the dialog
            // searches by it and not by the key.
            c.rbCodigoBarras->click();
            // Without the marks <, > and : the digits are 34115007, 979102000 and 123456, which
            // joined give the bar code seeded for cheque 9792.
            c.Edit8->setText(QStringLiteral("<34115007<979102000>123456:"));
            c.Edit8Exit();
        });
    });
    out << "  Tipo \"T\": PGT-1 e PGT-2 (600,00) pagos com os cheques 9791 (chave) e 9792 (código de barras)" << Qt::endl;
    DemoApoio::imprime(db, out, "    pagamentos (fatura, título, líquido)",
                       R"(SELECT ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, VALOR_LIQUIDO FROM "KORVA_FIN.PAGAMENTO_FATURA"
                           WHERE SEQUENCIAL_TITULO_PAGAR IN (9743, 9744) ORDER BY 2)");
    // The inner joins follow each cheque from its payment transaction to its settlement, so a
    // cheque missing any of these links is not listed; the unused 9793 has none from this demo.
    DemoApoio::imprime(db, out, "    cheques liquidados (cheque, baixado, transação de pagamento, liquidação)",
                       R"(SELECT C.SEQUENCIAL_CHEQUE_PRE, C.VALOR_BAIXADO, P.ID_TRANSACAO_PAGAMENTO, T.ID_TRANSACAO_LIQUIDACAO_CHEQUE
                            FROM "KORVA_FIN.CHEQUE_PRE" C
                            JOIN "KORVA_FIN.TRANSACAO_PAGAR_CHEQUES" P ON P.SEQUENCIAL_CHEQUE_PRE = C.SEQUENCIAL_CHEQUE_PRE
                            JOIN "KORVA_FIN.TRANSACAO_BAIXAEFETUADA_CHEQUE" B ON B.ID_RECEBIMENTO_CHEQUE_FATURA = P.ID_RECEBIMENTO_CHEQUE_FATURA
                            JOIN "KORVA_FIN.TRANSACAO_TIPO_BAIXA_CHEQUE" T ON T.ID_TRANSACAO_TIPO_BAIXA_CHEQUE = B.ID_TRANSACAO_TIPO_BAIXA_CHEQUE
                           ORDER BY 1)");
    // The range takes in the three titles written off and also 9745 and 9746, whose empty
    // write-off date shows that they were left open.
    DemoApoio::imprime(db, out, "    títulos (chave, número, data da baixa)",
                       R"(SELECT SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, DATE(DATA_BAIXA) FROM "KORVA_FIN.TITULO_PAGAR"
                           WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 9742 AND 9746 ORDER BY 1)");
}

} // namespace

namespace DemoAdiantamentoCheques {

// Makes the temporary table hold exactly the given titles: all rows are deleted first, so an empty
// list leaves it empty.
void titulosAPagar(sqlite3* db, const QList<int>& titulos)
{
    Statement limpa(db, QStringLiteral(R"(DELETE FROM "KORVA_FIN.TEMP_PAGAMENTO")"));
    limpa.step();
    for (int t : titulos) {
        Statement insere(db, QStringLiteral(R"(INSERT INTO "KORVA_FIN.TEMP_PAGAMENTO" (SEQUENCIAL_TITULO_PAGAR) VALUES (:T))"));
        insere.bind(QStringLiteral("T"), t);
        insere.step();
    }
}

void semeia(sqlite3* db)
{
    // The advance's row stands for the whole seed. The script inserts fixed keys, so running it
    // twice would repeat them.
    Statement feito(db, QStringLiteral(R"(SELECT 1 FROM "KORVA_FIN.TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR = 9741)"));
    // In the script the day offset D sets the dates: the advance has -90, so it was issued 110
    // days ago and fell due and was paid 90 days ago; the other titles have 20, so they are issued
    // today.
    if (!feito.step())
        execDemoSql(db, kSemeia);
}

bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    // Two different rows mark progress: semeia looks for the advance, while the query here finds
    // PGA-1 only once it has a write-off date. A database seeded but not yet written off can
    // therefore still go through the script without being seeded again.
    return DemoApoio::executaPasso(
        db, library, pasta, out,
        {.titulo = "Adiantamentos e cheques de terceiros:",
         .feito = R"(SELECT 1 FROM "KORVA_FIN.TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR = 9742 AND DATA_BAIXA IS NOT NULL)",
         .etapa = {.erro = "Erro nos adiantamentos e cheques: "},
         .semeia = [db] { semeia(db); },
         .janelas = {"TF_Pagamento_Titulo_Novo_Baixa.A", "TF_Pagamento_Titulo_Novo_Baixa_Adiantamento",
                     "TF_Pagamento_Titulo_Novo_Baixa.T", "TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro"},
         .recuo = "  "},
        [&](ScriptedDialogs& dialogos) { roteiro(db, dialogos, out); });
}

} // namespace DemoAdiantamentoCheques
