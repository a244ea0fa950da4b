// The demo's remittances: each bank family registers its sample payments (rows seeded into the demo
// database) and the entry point that writes their file, so that `korva-host demo` runs them all.
#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <span>
#include <vector>

struct sqlite3;

struct DemoRemessa
{
    /// Suffix of the entry point ex_gera_pagamento_eletronico_<banco>.
    const char* banco;
    /// SEQUENCIAL_PAGAMENTO of the sample payment.
    int pagamento;
    /// Writes the rows the payment needs; returns one line per thing written. May be null when another
    /// entry already seeded the payment.
    QStringList (*seed)(sqlite3* db);
};

/// One batch of statements of a sample payment (SQLite's own dialect) and the line that reports it.
struct DemoSeedRow
{
    const char* sql;
    const char* what;
};

/// Runs one batch of statements; raises DbError with the batch when one of them fails.
void execDemoSql(sqlite3* db, const char* sql);
/// Runs the batches in order; returns their report lines.
QStringList runDemoSeedRows(sqlite3* db, std::span<const DemoSeedRow> rows);
inline QStringList runDemoSeedRows(sqlite3* db, std::initializer_list<DemoSeedRow> rows)
{
    return runDemoSeedRows(db, std::span<const DemoSeedRow>(rows.begin(), rows.size()));
}

/// Every registered remittance, ordered by payment key.
std::vector<DemoRemessa> demoRemessas();

/// Registers at static initialisation time: `static const DemoRemessaRegistrar r{{"itau", 3, &seed}};`
struct DemoRemessaRegistrar
{
    explicit DemoRemessaRegistrar(DemoRemessa remessa);
};
