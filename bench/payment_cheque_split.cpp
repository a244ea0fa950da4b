// "Valor Cheque" splitting a 100.000,00 write-off into 1,000 cheques of 100,00: the session's
// cheque rows rewritten one by one with the grid reopened after each, as the split does.
#include "dbserver/Server.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DateEdit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>

#include "BancoMemoria.h"
#include "ExecSql.h"
#include "MemoriaPico.h"

#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace {

// Follows from the amounts: the title of 100000 split by the 100,00 typed below gives 1,000
// cheques. Changing the seeded value or the typed one requires changing this number too.
constexpr int kCheques = 1000;

using bench::exec;

// One company paying in reais with several cheques allowed, a cheque account and history, and one
// open title of 100.000,00 due today.
void seed(sqlite3* db)
{
    // The codes here are the ones entered further down: account number 1234 and history 10, which
    // is linked to the cheque species CHE. The title was issued 30 days ago and falls due today,
    // which are exactly the two ends of the period searched later.
    exec(db, QStringLiteral(R"(
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1;
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA) VALUES (1, 'Real', 'R$', '#,##0.00');
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Modelo Ltda', 1);
        INSERT INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA, LIQUIDA_VARIOS_CHEQUES) VALUES (1, 1);
        INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (1, 'Banco', 'B', 1);
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'Duplicata');
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO_USUARIO" VALUES (1, 'KORVA');
        INSERT INTO "KORVA_FIN.ESPECIE_MOVIMENTO" (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO, SOLICITA_VENCIMENTO)
        VALUES ('CHE', 'Cheque', 'D', 0);
        INSERT INTO "KORVA_FIN.HISTORICO_BANCARIO" (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO,
            GERA_CREDITO_INDEFINIDO, PERMITE_ALTERAR_ESPECIE) VALUES (10, 'Pagamento a fornecedor', 'CHE', 0, 1);
        INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME) VALUES (341, 'Banco Itaú');
        INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, NOME, SEQUENCIAL_AGENCIA) VALUES (341, 1500, 'Centro', 1);
        INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
            SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME_CONTA, CODIGO_INDICE, ATIVA) VALUES (1, 1, 341, 1500, 1, '1234', 'Movimento', 1, 'S');
        INSERT INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, SITUACAO, RAZAO_SOCIAL, CGC)
        VALUES (1, 'A', 'Fornecedor de Gado', '11222333000181');
        INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
            CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO,
            DATA_VENCIMENTO_ORIGINAL, VALOR, SITUACAO_APROVACAO, USUARIO_CRIACAO)
        VALUES (1, 1, 1, 'NF1', 1, 1, 1, 'M', julianday('now', 'start of day', '-30 days'), julianday('now', 'start of day'),
                julianday('now', 'start of day'), 100000, 'A', 'KORVA');
    )"));
}

// Walks the payment window through the steps a user would take up to the write-off dialog, then
// times the split. Setting a value from code does not fire the exit handlers, so each one is
// called by hand right after its value is set.
void BM_RateioEmMilCheques(benchmark::State& state)
{
    bench::BancoMemoria banco;
    sqlite3* db = banco.db;
    seed(db);
    {
        TF_Pagamento_Titulo_Novo janela;
        janela.FormShow();
        // The index has to be set first, since the change handler is called without arguments and
        // has to take the choice from the combo.
        janela.ComboBox1->setCurrentIndex(3);
        janela.ComboBox1Change();
        janela.DateEdit1->setDate(QDate::currentDate().addDays(-30));
        janela.DateEdit2->setDate(QDate::currentDate());
        // Runs the search with the dates above. It must precede MarcaSelecao(0), which selects by
        // row position and needs the list to be filled.
        janela.b_executaClick();
        janela.MarcaSelecao(0);
        janela.Edit2->setText(QStringLiteral("1"));
        janela.Edit2Exit();
        // The dialog is declared after the window and so is destroyed before it.
        std::unique_ptr<TF_Pagamento_Titulo_Novo_Baixa> dialogo = janela.IniciaBaixa();
        dialogo->show();
        // Lets the pending show and paint work finish here, so that it is not counted in the
        // split.
        QCoreApplication::processEvents();
        Query& cab = *janela.Q_TransacaoPag;
        // The value goes into the header's field first and the exit handler runs afterwards, as
        // when a user types the account and leaves the edit. The history below follows the same
        // pattern.
        cab.FieldByName(QStringLiteral("NUMERO_CONTA")).setAsString(QStringLiteral("1234"));
        dialogo->dbNumeroContaExit(dialogo->dbNumeroConta);
        cab.FieldByName(QStringLiteral("CODIGO_HISTORICO_BANCARIO")).setAsInteger(10);
        dialogo->dbHistBancExit(dialogo->dbHistBanc);
        cab.FieldByName(QStringLiteral("DOCUMENTO")).setAsString(QStringLiteral("1001"));
        for (auto _ : state) {
            dialogo->EdtValor->setText(QStringLiteral("100,00"));
            // A separate stopwatch for the printed line. It starts after the text is set and stops
            // before the counting and printing, which the benchmark's own time for the pass does
            // include.
            QElapsedTimer relogio;
            relogio.start();
            dialogo->EdtValorExit();
            // Inside the measured span on purpose: repaints queued by the split are part of what
            // the user waits for.
            QCoreApplication::processEvents();
            const double segundos = double(relogio.elapsed()) / 1000.0;
            const int linhas = dialogo->Q_Cheques->RecordCount();
            std::printf("Rateio: %d cheques (Qtd Cheques %s) de %s em %.2f s\n", linhas, qPrintable(dialogo->lblQtdCheques->text()),
                        qPrintable(dialogo->Label9->text()), segundos);
            if (linhas != kCheques)
                throw std::runtime_error("unexpected cheque count");
        }
        // Leaves through the dialog's own cancel handler while window and database still exist.
        dialogo->B_CancelaClick();
    }
    state.SetItemsProcessed(state.iterations() * kCheques);
    state.counters["pico_MB"] = MemoriaPico::pico() / 1e6;
}
// One pass only: a second would start from rows already split into 1,000 cheques and not from one
// undivided write-off.
BENCHMARK(BM_RateioEmMilCheques)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
