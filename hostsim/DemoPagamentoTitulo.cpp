/*
 * Seeds a fixed set of open payable titles and runs three searches over them in one
 * TF_Pagamento_Titulo_Novo window, printing what the window's query and total labels hold after
 * each. executaPagamentoTituloDemo seeds first, then lends the caller's SQLite handle to a
 * TDataModule_Library published as the global module, and only then lets pesquisas create the
 * window. Texts collected by ScriptedDialogs are printed once the searches end. The global pointer
 * is cleared and the handle released before the module goes out of scope; the window image is
 * drawn after that, through the library.
 */
#include "hostsim/DemoPagamentoTitulo.h"

#include "framework/TNumEdit.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/DemoJanelaPagamento.h"
#include "hostsim/DemoRemessas.h"
#include "hostsim/KorvaLibrary.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTextStream>

#include <sqlite3.h>

#include <stdexcept>

namespace {

// A dollar with its rate; write-off types of the five payable kinds; finance parameters of both
// local rules (company 1 chooses its local company, company 2 follows the bank account); open titles
// of company 1 of several origins, one in dollars, one in a live remittance (no return yet, a carteira
// value to pay), one whose last remittance was rejected, and one still in a live remittance.
// The dollar title is in the foreign currency the configuration names (an earlier demo may have set it).
constexpr auto kSemeia = R"(
    INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA)
    SELECT 9701, 'Dólar', 'US$', '#,##0.00' WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIN.INDICE" WHERE CODIGO_INDICE = 9701);
    UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_ESTRANGEIRA1 = 9701 WHERE MOEDA_ESTRANGEIRA1 IS NULL;
    INSERT OR IGNORE INTO "KORVA_FIN.COTACAO_INDICE" (CODIGO_INDICE, DATA, VALOR)
    SELECT MOEDA_ESTRANGEIRA1, julianday('now', 'localtime', 'start of day', '-30 days'), 5.25 FROM "KORVA.CONFIG_KORVA";
    INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR, IMPRIME_CHEQUE_AVULSO) VALUES
        (9701, 'Pagamento em banco', 'B', 1, 0), (9702, 'Cancelamento', 'N', 1, 0),
        (9703, 'Compensação de adiantamentos', 'A', 1, 0), (9704, 'Cheques de terceiros', 'T', 1, 0),
        (9705, 'Encontro de contas', 'CD', 1, 0);
    INSERT INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA, UTILIZA_EMPRESA_LOCAL_CC, UTILIZA_LIBERACAO_PAGAMENTO,
        BLOQUEA_PAGAMENTO_VALOR_MAIOR, PAG_ACRESCIMO1_MULTA, PAG_ACRESCIMO1_MORA, PAG_ACRESCIMO1_OUTROS,
        PAG_DESCONTO1_DESCONTO_ATE, PAG_DESCONTO1_ABATIMENTO, PAG_DESCONTO1_DESCONTO_DIARIO,
        PAG_ACRESCIMO1_PERMITE_VALOR, PAG_DESCONTO1_PERMITE_VALOR)
    SELECT P.E, P.CC, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1
      FROM (SELECT 1 E, 0 CC UNION ALL SELECT 2, 1) P
     WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIN.PARAMETROS" X WHERE X.CODIGO_EMPRESA = P.E);
    INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
        CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO,
        DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA, SITUACAO_APROVACAO, VALOR_CARTEIRA, USUARIO_CRIACAO)
    SELECT 9700 + N.I, 1, 1, 'PAG-' || N.I, N.F, 1, N.M, N.O,
           julianday('now', 'localtime', 'start of day', '-40 days'),
           julianday('now', 'localtime', 'start of day', N.D || ' days'),
           julianday('now', 'localtime', 'start of day', N.D || ' days'), N.V, N.MU, N.MO, 'A', N.C, 'KORVA'
      FROM (SELECT 1 I, 500 F, 1 M, 'M' O, -3 D, 1250.00 V, 25 MU, 0.5 MO, 0 C UNION ALL
            SELECT 2, 500, 1, 'T', 2, 830.40, 0, 0, 0 UNION ALL
            SELECT 3, 520, 1, 'D', 5, 310.00, 0, 0, 0 UNION ALL
            SELECT 4, 520, (SELECT MOEDA_ESTRANGEIRA1 FROM "KORVA.CONFIG_KORVA"), 'P', 10, 400.00, 0, 0, 0 UNION ALL
            SELECT 5, 521, 1, 'M', 0, 975.10, 0, 0, 150 UNION ALL
            SELECT 6, 521, 1, 'D', 1, 220.00, 0, 0, 0 UNION ALL
            SELECT 7, 530, 1, 'D', 4, 640.00, 0, 0, 0) N;
    INSERT INTO "KORVA_FIN.PAGAMENTO_ELETRONICO" (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, DATA_PAGAMENTO, TIPO, SITUACAO)
    VALUES (9701, 1, julianday('now', 'localtime', 'start of day'), 'E', 'E'),
           (9702, 1, julianday('now', 'localtime', 'start of day', '-5 days'), 'E', 'F');
    INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO" (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,
        SEQUENCIAL_TITULO_PAGAR, RETORNO)
    VALUES (970105, 9701, 9705, NULL), (970206, 9702, 9706, 'R'), (970107, 9701, 9707, 'E');
)";

// Prints the state the window already holds instead of querying again: rows from Q_Titulo_Aberto,
// totals from the label texts. q is a reference to the window's own query, so the loop moves that
// cursor and leaves it at the end. An empty result gives a count of 0 and the totals line with no
// rows between them.
void imprimeLista(TF_Pagamento_Titulo_Novo& janela, const QString& titulo, QTextStream& out)
{
    Query& q = *janela.Q_Titulo_Aberto;
    out << "  " << titulo << ": " << q.RecordCount() << " título(s)" << Qt::endl;
    for (q.First(); !q.Eof(); q.Next())
        out << "    " << q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsString() << '\t'
            << q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString() << '\t'
            << q.FieldByName(QStringLiteral("DESCRICAO_ORIGEM")).AsString() << '\t'
            << q.FieldByName(QStringLiteral("DESCRICAO")).AsString() << '\t' << q.FieldByName(QStringLiteral("CIFRA")).AsString()
            << '\t' << q.FieldByName(QStringLiteral("VALOR_ABERTO")).DisplayText() << Qt::endl;
    out << "    " << janela.Label_TotalNac->text() << janela.VALOR_TOTAL_ABERTO_NAC->text() << " | "
        << janela.Label_TotalEst1->text() << janela.VALOR_TOTAL_ABERTO_EST1->text() << Qt::endl;
}

// Uses the same window for the three searches, so each starts from the state the previous one
// left. The window is local and is destroyed on return, while the global data module is still set.
void pesquisas(QTextStream& out)
{
    TF_Pagamento_Titulo_Novo janela;
    janela.FormShow();
    const QDate hoje = QDate::currentDate();
    // Seeded due dates run from 3 days ago (9701) to 10 days ahead (9704), so on the day of
    // seeding all seven lie within this range. The dates stay as first seeded: eight days later
    // 9701 is 11 days past due and outside it.
    DemoJanelaPagamento::listaPorPeriodo(janela, hoje.addDays(-10), hoje.addDays(15));
    imprimeLista(janela, QStringLiteral("Período"), out);

    // The index is set before the handler is called, so that the handler finds the new choice.
    janela.ComboBox1->setCurrentIndex(0);
    janela.ComboBox1Change();
    // 9701 is seeded with índice 1 and 9704 with the configured foreign currency. The list is
    // printed once, after both keys have been entered.
    for (double chave : {9701.0, 9704.0}) {
        janela.Edit1->setValue(chave);
        janela.Edit1Exit();
    }
    imprimeLista(janela, QStringLiteral("Chave (9701 e 9704)"), out);

    // The supplier search takes its code from Edit3, where the key search used Edit1. Supplier 520
    // has two seeded titles, 9703 and 9704.
    janela.ComboBox1->setCurrentIndex(2);
    janela.ComboBox1Change();
    janela.Edit3->setValue(520);
    janela.Edit3Exit();
    imprimeLista(janela, QStringLiteral("Fornecedor 520 (") + janela.Label2->text() + QStringLiteral(")"), out);
}

} // namespace

// Title 9701 stands as the mark that the whole script has run. The check is needed because the
// script adds titles, write-off types and payments by plain INSERT with fixed keys; just the rows
// another demo may share carry their own existence test.
void semeiaPagamentoTituloDemo(sqlite3* db)
{
    Statement feito(db, QStringLiteral(R"(SELECT 1 FROM "KORVA_FIN.TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR = 9701)"));
    if (!feito.step())
        execDemoSql(db, kSemeia);
}

// A failure in the searches does not stop the later steps: it is printed, ok turns false, and the
// image is still attempted.
bool executaPagamentoTituloDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    out << "Pagamento de títulos:" << Qt::endl;
    bool ok = true;
    try {
        semeiaPagamentoTituloDemo(db);
        TDataModule_Library modulo;
        modulo.Database1.AdoptHandle(db);
        setDataModule_Library(&modulo);
        ScriptedDialogs dialogos;
        // This inner try keeps a failed search from skipping the cleanup below, and lets the
        // dialog texts shown before the failure be printed.
        try {
            pesquisas(out);
        } catch (const std::exception& e) {
            out << "Erro no pagamento: " << QString::fromUtf8(e.what()) << Qt::endl;
            ok = false;
        }
        for (const QString& t : dialogos.shownTexts())
            out << "  [Aviso] " << t << Qt::endl;
        // Both steps must come before modulo is destroyed: the global would otherwise point to a
        // dead object, and db is the caller's handle, only borrowed here.
        setDataModule_Library(nullptr);
        modulo.Database1.ReleaseHandle();
    } catch (const std::exception& e) {
        out << "Erro no pagamento: " << QString::fromUtf8(e.what()) << Qt::endl;
        ok = false;
    }
    const QString png = QDir(pasta).filePath(QStringLiteral("TF_Pagamento_Titulo_Novo.png"));
    if (library.desenhaJanela("TF_Pagamento_Titulo_Novo", png)) {
        out << "Imagem da janela TF_Pagamento_Titulo_Novo: " << png << Qt::endl;
    } else {
        out << "Janela TF_Pagamento_Titulo_Novo não desenhada." << Qt::endl;
        ok = false;
    }
    return ok;
}
