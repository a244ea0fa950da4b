// "&OK" of the liquidation editor on 1,000 titles (KORVA_BENCH_TITULOS) taken by a bank type and a
// cheque type of 100 cheques, with the cash register on: validation, settlement (receipts, the bank
// movement, the cheques), one journal row per title, the commit and the window's list reopened.
// Aim: under 2 s.
#include "framework/TNumEdit.h"
#include "liquidation/TF_Liquidacao_Titulo.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe_Cheque.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/SpeedButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "SqliteFloor.h"
#include "Tamanho.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace {

// The cheque type is given kCheques * kValorTitulo, 10,000, and the bank type the rest. The number
// of titles must therefore stay above 100 for the bank type to have an amount to receive.
constexpr int kCheques = 100;
constexpr double kValorTitulo = 100;

// Client 1's account 1001 receives; the bank type's default account is that one with a credit
// historico. The register is on, printing off.
void seed(sqlite3* db)
{
    // Run once, since the keys are fixed; each iteration adds only its titles. The codes form a
    // chain: payment type 1 for company 1 points to account 501, whose number is 1001, and to
    // historico 61, which points to species 71 of type 'C'.
    bench::exec(db, QStringLiteral(R"(
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1, UTILIZA_CAIXA_FINANCEIRA = 1, AUTENTICA_DOCUMENTO_LIQUIDACAO = 0;
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA) VALUES (1, 'Real', 'R$', '#,##0.00');
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Modelo Ltda', 1);
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE) VALUES (1, 'DP'), (2, 'CH');
        INSERT INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_CHEQUE) VALUES (1, 2);
        INSERT INTO "KORVA_VEN.PARAMETROS" (CODIGO_EMPRESA) VALUES (1);
        INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (1, 'Banco', 'B', 1), (2, 'Cheque', 'C', 1);
        INSERT INTO "KORVA_GER.EMPENHO" (CODIGO_EMPENHO, DESCRICAO, ATIVO) VALUES (10, 'Vendas', 1);
        INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (1, 'Açougue Central', '11222333000181');
        INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME) VALUES (341, 'Itaú');
        INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, SEQUENCIAL_AGENCIA) VALUES (341, 29, 77);
        INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
            NUMERO_CONTA, NOME_CONTA, ATIVA, CODIGO_INDICE) VALUES (501, 1, 341, 29, '1001', 'Caixa loja', 'S', 1);
        INSERT INTO "KORVA_FIN.ESPECIE_MOVIMENTO" (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES (71, 'Depósito', 'C');
        INSERT INTO "KORVA_FIN.HISTORICO_BANCARIO" (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO,
            GERA_CREDITO_INDEFINIDO, PERMITE_ALTERAR_ESPECIE) VALUES (61, 'Recebimento de clientes', 71, 0, 0);
        INSERT INTO "KORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT" (CODIGO_TIPO_BAIXA, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,
            CODIGO_HISTORICO_BANCARIO, PERMITE_ALTERAR_CONTA, PERMITE_ALTERAR_HISTORICO) VALUES (1, 1, 501, 61, 1, 1);
        INSERT INTO "KORVA_FIN.CAIXA_FINANCEIRA" (ID_CAIXA_FINANCEIRA, SEQUENCIAL_CONTA_CORRENTE, VALOR, TIPO, SEQUENCIAL)
            VALUES (-1, 501, 0, 'A', 0);
    )"));
}

/// Another batch of the client's open titles, due next month, keys after the previous batch's.
void novosTitulos(sqlite3* db, int lote, int titulos)
{
    // Keys start after lote * titulos: with 1,000 titles, batch 1 takes 1001 to 2000 and batch 2
    // takes 2001 to 3000, so batches do not overlap. MULTA and MORA_DIARIA are 0, so each title is
    // worth exactly kValorTitulo and the payment types can be worked out by multiplication.
    // ANALYZE runs again because the table has grown.
    bench::exec(db, QStringLiteral(R"(
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
            CODIGO_CLIENTE, CODIGO_EMPENHO, NUMERO_TITULO, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO,
            DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA)
        SELECT %2 + I, 1, 1, 1, 10, 'NF' || (%2 + I), 1, 1, julianday('now', '-10 days'), julianday('now', '+30 days'),
               julianday('now', '+30 days'), %3, 0, 0
          FROM N;
        ANALYZE;
    )")
                        .arg(titulos)
                        .arg(lote * titulos)
                        .arg(kValorTitulo));
}

// Edits the type's row in the editor's own query, as typing the amount in the grid would. The
// cursor is left on that row, so a caller that needs another type afterwards must locate it again.
void valorTipo(TF_Liquidacao_Titulo_Detalhe& editor, int codigo, double valor)
{
    Query& t = *editor.Q_Transacao_Tipo_Baixa;
    if (!t.Locate(QStringLiteral("CODIGO_TIPO_BAIXA"), codigo))
        throw std::runtime_error("no payment type " + std::to_string(codigo));
    t.Edit();
    t.FieldByName(QStringLiteral("VALOR")).setAsFloat(valor);
    t.Post();
}

void BM_PostaLiquidacao(benchmark::State& state)
{
    bench::BancoMemoria banco;
    seed(banco.db);
    const int titulos = bench::titulos(1000);
    TF_Liquidacao_Titulo janela;
    // The global pointer is set before FormShow and cleared at the end of the function, while the
    // window still exists.
    F_Liquidacao_Titulo = &janela;
    janela.FormShow();
    janela.ComboBox1->setCurrentIndex(TF_Liquidacao_Titulo::Cliente);
    // The change handler is called directly after the index is set. The client comes last, so its
    // value stands whatever the handler does to the field.
    janela.ComboBox1Change();
    janela.Edit2->setValue(1);
    std::unique_ptr<TF_Liquidacao_Titulo_Detalhe> editor;
    // Replaces the opening of the editor: the new editor goes into the local pointer and so
    // outlives the click that asked for it, and the benchmark can fill it in. The lambda holds a
    // reference to that pointer, which therefore has to stay in scope for as long as the hook can
    // be called.
    janela.AbreEditor = [&editor](TF_Liquidacao_Titulo* w) {
        editor = std::make_unique<TF_Liquidacao_Titulo_Detalhe>(w);
        F_Liquidacao_Titulo_Detalhe = editor.get();
        editor->FormShow();
        return true;
    };
    int lote = 0;
    for (auto _ : state) {
        state.PauseTiming();
        novosTitulos(banco.db, ++lote, titulos);
        // The user's path to the editor: list the client's open titles, mark them all and settle
        // them. The last click calls the hook above, and since the editor is reset after each
        // pass, an empty pointer means that it was not called.
        janela.b_executaClick();
        janela.b_todosClick();
        janela.b_baixarClick();
        if (!editor)
            throw std::runtime_error("the editor was not opened");
        TF_Liquidacao_Titulo_Detalhe& e = *editor;
        e.Q_Transacao_Liquidacao->FieldByName(QStringLiteral("NUMERO_CONTA")).setAsString(QStringLiteral("1001"));
        // Setting the field from code does not leave the control, so the exit handler is called by
        // hand to take in account 1001.
        e.dbNumeroContaExit();
        // With 1,000 titles the cheques take 10,000 and the bank 90,000, together the 100,000 of
        // the titles. The bank type is set second, which moves the cursor off the cheque row.
        valorTipo(e, 2, kCheques * kValorTitulo);
        valorTipo(e, 1, (titulos - kCheques) * kValorTitulo);
        // Back on the cheque row: the bank receipt is posted and the cheque items opened.
        e.Q_Transacao_Tipo_Baixa->Locate(QStringLiteral("CODIGO_TIPO_BAIXA"), 2);
        {
            // Kept in its own block so that the dialog is destroyed before the editor is
            // confirmed. One dialog saves all the cheques, each through Grava with its checks.
            TF_Liquidacao_Titulo_Detalhe_Cheque dialogo(e);
            dialogo.MainTable = e.Q_Transacao_Recebimento_Cheque;
            Query& c = *e.Q_Transacao_Recebimento_Cheque;
            for (int i = 1; i <= kCheques; ++i) {
                c.Insert();
                c.FieldByName(QStringLiteral("CODIGO_BANCO")).setAsInteger(341);
                c.FieldByName(QStringLiteral("CODIGO_AGENCIA")).setAsString(QStringLiteral("0029"));
                c.FieldByName(QStringLiteral("NUMERO_CONTA")).setAsString(QStringLiteral("365401"));
                // Batch 1 uses 1001 to 1100 and batch 2 uses 2001 to 2100. The bank, agency and
                // account are the same on each cheque, so the number alone keeps them from being
                // duplicates.
                c.FieldByName(QStringLiteral("NUMERO_CHEQUE")).setAsString(QString::number(lote * 1000 + i));
                c.FieldByName(QStringLiteral("VALOR")).setAsFloat(kValorTitulo);
                dialogo.Grava();
            }
        }
        // The button's state is tested because B_OKClick is called directly below and would run
        // even with the button disabled.
        if (!e.B_OK->isEnabled())
            throw std::runtime_error("the payment types do not balance the titles");
        state.ResumeTiming();

        QElapsedTimer relogio;
        relogio.start();
        e.B_OKClick();
        const double segundos = double(relogio.elapsed()) / 1000.0;

        state.PauseTiming();
        // The editor's id goes back to 0 once the liquidation is posted, so another value means
        // the confirmation stopped on the way.
        if (e.v_id_transacao_liquidacao != 0)
            throw std::runtime_error("the liquidation was not posted");
        // The list was read again inside the timed call. The batch was settled whole and earlier
        // batches are settled too, so no title of the client may remain in it.
        const int listados = janela.Q_Titulo_Aberto->RecordCount();
        std::printf("OK: %d títulos e %d cheques postados em %.2f s (na lista: %d)\n", titulos, kCheques, segundos, listados);
        if (listados != 0)
            throw std::runtime_error("settled titles still listed");
        // Destroyed with the timer paused, so the editor's teardown is not counted and the next
        // pass starts without one.
        editor.reset();
        state.ResumeTiming();
    }
    // Both globals are cleared before the local window and editor pointer go out of scope, so they
    // do not outlive what they point to.
    F_Liquidacao_Titulo_Detalhe = nullptr;
    F_Liquidacao_Titulo = nullptr;
    state.SetItemsProcessed(state.iterations() * titulos);
    state.counters["pico_MB"] = bench::peakRssMb();
}
// Three fixed passes, each on a new batch, so the tables grow by the same amount in each run.
BENCHMARK(BM_PostaLiquidacao)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
