// The demo's remittances: each bank family registers its sample payments (rows seeded into the demo
// database) and the entry point that writes their file, so that `korva-host demo` runs them all.
#pragma once

#include <QString>
#include <QStringList>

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

/// Every registered remittance, ordered by payment key.
std::vector<DemoRemessa> demoRemessas();

/// Registers at static initialisation time: `static const DemoRemessaRegistrar r{{"itau", 3, &seed}};`
struct DemoRemessaRegistrar
{
    explicit DemoRemessaRegistrar(DemoRemessa remessa);
};
