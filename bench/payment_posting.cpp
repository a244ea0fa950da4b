// The posting of a write-off of 1,000 payable titles, as "&OK" runs it: in one transaction a posted
// line per title, the posting procedure (one movement, a payment and an effected row per line, each
// title settled by the payment trigger), then the commit (aim: under 1 s).
#include "dbserver/Server.h"
#include "dbserver/ServerClock.h"
#include "platform/db/Database.h"
#include "platform/db/Param.h"

#include <QDate>

#include "ExecSql.h"
#include "MemoriaPico.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

// Drives the seed, the check after each round and the item rate. The check also expects half of
// the titles to be settled, because inicia() pays only the even-numbered ones in full.
constexpr int kTitulos = 1000;
// Bound as a parameter where the benchmark calls the procedures, but the two later statements in
// inicia() write this id as a literal 1, so a new value has to be changed there as well.
constexpr int kTransacao = 1;

using bench::exec;

// Runs on the raw SQLite handle, hence the quoted one-piece table names and julianday(), while the
// statements sent through Database use SCHEMA.TABLE and TO_DATE. Title 7, for example, gets
// supplier 8 (1 + 7 % 50) and the value 107.25.
void seed(sqlite3* db)
{
    // The modulo signs are followed by a space, so arg() takes only %1 as a place marker. ANALYZE
    // comes last because its statistics must describe the filled tables.
    exec(db, QStringLiteral(R"(
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1;
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$');
        INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (1, 'Banco', 'B', 1);
        INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, NUMERO_CONTA) VALUES (1, 1, '12345');
        INSERT INTO "KORVA_FIN.ESPECIE_MOVIMENTO" (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO, SOLICITA_VENCIMENTO)
        VALUES ('CHE', 'Cheque', 'D', 1);
        WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)
        INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO,
            CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ABATIMENTO)
        SELECT I, 1, 1 + I % 50, 'NF' || I, 1, julianday('2026-11-01'), julianday('2026-12-01'), 100 + I % 900 + 0.25, 0
          FROM N;
        ANALYZE;
    )").arg(kTitulos));
}

/// "&Baixar": the provisional transaction and its working lines; then the dialog's header. Every
/// other line pays part of its title, the rest pay in full.
void inicia(Database& d)
{
    // The block commits by itself, so the provisional transaction is already stored when the
    // working lines that refer to it are inserted.
    ParamList p;
    p.CreateParam(QStringLiteral("id")).setValue(kTransacao);
    p.CreateParam(QStringLiteral("data_base")).setValue(QDate(2026, 12, 10));
    d.Execute(QStringLiteral("BEGIN KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.GERA_TRANSACAO_PAGAMENTO(:id, 1, 1, :data_base, 1); "
                             "COMMIT; END;"),
              p);
    // The title number doubles as the line id. Title 8 pays its full 108.25, title 7 pays 50 of
    // 107.25; the lowest value of an odd title is 101.25, so 50 never settles one. The check on
    // settled titles rests on this split.
    d.Execute(QStringLiteral(R"(INSERT INTO KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR (ID_TRANSACAO_TITULO_PAGAR,
            ID_TRANSACAO_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA,
            MOEDA_PAGAMENTO, VALOR_COTACAO)
        SELECT SEQUENCIAL_TITULO_PAGAR, 1, SEQUENCIAL_TITULO_PAGAR, 1,
               CASE MOD(SEQUENCIAL_TITULO_PAGAR, 2) WHEN 0 THEN VALOR ELSE 50 END,
               CASE MOD(SEQUENCIAL_TITULO_PAGAR, 2) WHEN 0 THEN VALOR ELSE 50 END,
               TO_DATE('10/12/2026', 'DD/MM/YYYY'), 1, 1
          FROM KORVA_FIN.TITULO_PAGAR)"));
    // The account 1 and the movement species 'CHE' are the rows that seed() inserted, so seed()
    // has to run before this.
    d.Execute(QStringLiteral("UPDATE KORVA_FIN.TRANSACAO_PAGAMENTO SET SEQUENCIAL_CONTA_CORRENTE = 1, "
                             "CODIGO_ESPECIE_MOVIMENTO = 'CHE', DOCUMENTO = '000001', NOMINAL = 'Diversos' "
                             "WHERE ID_TRANSACAO_PAGAMENTO = 1"));
}

void BM_PostagemBaixa(benchmark::State& state)
{
    // Stands at 9:00 on the same day that inicia() and the posted lines use as their date, so the
    // run does not depend on the real calendar. It is installed before the server opens and is a
    // local, so the pointer must be cleared before the function returns.
    FixedClock relogio{QDateTime(QDate(2026, 12, 10), QTime(9, 0))};
    setServerClockForTesting(&relogio);
    sqlite3* db = Server::Open(QStringLiteral(":memory:"));
    seed(db);
    Database d;
    // Both the Database and the raw sqlite3 calls work on this one connection. A second one would
    // not do, since a ":memory:" database belongs to the connection that opened it.
    d.AdoptHandle(db);
    inicia(d);
    // BRUTO is created once per line but fills three columns: the gross value, the open value and
    // the second gross value. The text is built once, outside the measured loop.
    const QString linha = QStringLiteral(R"(INSERT INTO KORVA_FIN.TRANSACAO_TITULO_PAGAR (ID_TRANSACAO_TITULO_PAGAR,
        ID_TRANSACAO_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO,
        ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2,
        MOEDA_PAGAMENTO, VALOR_COTACAO, VALOR_ABERTO, VALOR_BRUTO2, NUMERO_RECIBO, OBSERVACAO)
      VALUES (:ID, :TRANSACAO, :TITULO, NULL, :TIPO, :BRUTO, :LIQUIDO, 0, 0, 0, 0, :DATA, NULL, NULL, NULL, 1, 1,
              :BRUTO, :BRUTO, NULL, NULL))");
    for (auto _ : state) {
        state.PauseTiming();
        // The lines as the dialog holds them, read before the posting starts.
        QList<QVariantList> linhas;
        {
            sqlite3_stmt* st = nullptr;
            // The clean-up at the end of a round leaves this working table alone, because the next
            // round reads the same lines again.
            sqlite3_prepare_v2(db, R"(SELECT ID_TRANSACAO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, VALOR_BRUTO, VALOR_LIQUIDO
                                      FROM "KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR" ORDER BY 1)",
                               -1, &st, nullptr);
            // The order of the columns is what l[0] to l[3] mean below: line id, title, gross
            // value and net value.
            while (sqlite3_step(st) == SQLITE_ROW)
                linhas << QVariantList{sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1),
                                       sqlite3_column_double(st, 2), sqlite3_column_double(st, 3)};
            sqlite3_finalize(st);
        }
        state.ResumeTiming();

        // The inserts and the procedure share this transaction. Unlike the block in inicia(), the
        // posting block has no COMMIT of its own, so d.Commit() ends it, inside the measured time.
        d.StartTransaction();
        for (const QVariantList& l : linhas) {
            ParamList p;
            p.CreateParam(QStringLiteral("ID")).setValue(l[0]);
            p.CreateParam(QStringLiteral("TRANSACAO")).setValue(kTransacao);
            p.CreateParam(QStringLiteral("TITULO")).setValue(l[1]);
            p.CreateParam(QStringLiteral("TIPO")).setValue(1);
            p.CreateParam(QStringLiteral("BRUTO")).setValue(l[2]);
            p.CreateParam(QStringLiteral("LIQUIDO")).setValue(l[3]);
            p.CreateParam(QStringLiteral("DATA")).setValue(QDate(2026, 12, 10));
            d.Execute(linha, p);
        }
        ParamList p;
        p.CreateParam(QStringLiteral("id_transacao_pagamento")).setValue(kTransacao);
        d.Execute(QStringLiteral("BEGIN KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.LIQUIDACAO_TITULOS(:id_transacao_pagamento); END;"),
                  p);
        d.Commit();

        state.PauseTiming();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, R"(SELECT (SELECT count(*) FROM "KORVA_FIN.PAGAMENTO_TITULO"),
                                         (SELECT count(*) FROM "KORVA_FIN.TITULO_PAGAR" WHERE DATA_BAIXA IS NOT NULL))",
                           -1, &st, nullptr);
        sqlite3_step(st);
        const int pagamentos = sqlite3_column_int(st, 0), baixados = sqlite3_column_int(st, 1);
        sqlite3_finalize(st);
        // Expects 1,000 payments and 500 titles with a settlement date. Payments left over from an
        // earlier round would make the first count 2,000 and stop the run.
        if (pagamentos != kTitulos || baixados != kTitulos / 2)
            throw std::runtime_error("unexpected posting");
        // Undone for the next round: deleting the payments reopens the titles.
        exec(db, QStringLiteral(R"(DELETE FROM "KORVA_FIN.TRANSACAO_PAGAR_EFETUADA";
                                   DELETE FROM "KORVA_FIN.PAGAMENTO_TITULO";
                                   DELETE FROM "KORVA_FIN.MOVIMENTO_BANCARIO";
                                   DELETE FROM "KORVA_FIN.TRANSACAO_TITULO_PAGAR";)"));
        // The timer must be running again when the loop comes round, because the benchmark library
        // stops it itself after the last round.
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTitulos);
    state.counters["pico_MB"] = MemoriaPico::pico();
    // The Database gives the handle back first, so that the connection is closed here and only
    // here.
    d.ReleaseHandle();
    sqlite3_close_v2(db);
    setServerClockForTesting(nullptr);
}
// Three fixed rounds on one seeded database; seeding and inicia() lie outside the loop and are not
// measured.
BENCHMARK(BM_PostagemBaixa)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// No widgets are created here, so the library's plain main is enough.
BENCHMARK_MAIN();
