// The database side of boleto generation: the our-number a title gets and from which counter, that
// two sessions never draw the same number, the updated amount, the installment and the printed
// beneficiary code.
#include "dbserver/Server.h"
#include "tests/support/RawSql.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace {

struct Handle
{
    explicit Handle(sqlite3* h) : db(h) {}
    ~Handle() { sqlite3_close_v2(db); }
    sqlite3* get() const { return db; }
    sqlite3* db;
};

void run(sqlite3* db, const char* sql, const QVariantList& args = {})
{
    rowsOf(db, QString::fromUtf8(sql), args);
}

// Bank 341 numbers per bank, bank 1 per account with the agreement as prefix; bank 237 is the
// correspondent of bank 341's titles whose account 30 numbers them.
void seed(sqlite3* db)
{
    run(db, R"(INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME, TIPO_NUMERACAO_BOLETO, NUMERO_BOLETO, PREFIXO_BOLETO,
                                              SEQUENCIAL_CONTA_CORRENTE)
               VALUES (341, 'Itau', NULL, 41, '9', 10), (1, 'Brasil', 'C', 500, NULL, 20), (237, 'Bradesco', 'C', 0, NULL, 30))");
    run(db, R"(INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_BOLETO, PREFIXO_BOLETO)
               VALUES (10, 341, 7, NULL), (20, 1, 11, '1234567'), (21, 1, 3, '654321'), (30, 237, 70, NULL))");
    run(db, R"(INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE,
                   BANCO_CORRESPONDENTE, SEQ_CONTA_CORRESPONDENTE, NUMERO_TITULO_BANCO)
               VALUES (1, 341, NULL, NULL, NULL, NULL), (2, 341, 10, NULL, NULL, '.'), (3, 341, NULL, NULL, NULL, '777'),
                      (4, 1, NULL, NULL, NULL, NULL), (5, 1, 21, NULL, NULL, NULL), (6, 341, 10, 237, 30, NULL))");
}

QVariant numeroDe(sqlite3* db, int titulo)
{
    return scalarOf(db, QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM \"KORVA_FIN.TITULO_RECEBER\" "
                                       "WHERE SEQUENCIAL_TITULO_RECEBER = ?1"),
                    {titulo});
}

void geraNossoNumero(sqlite3* db, int titulo)
{
    run(db, "SELECT \"KORVA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO\"(?1)", {titulo});
}

TEST(GeraNossoNumero, DrawsFromTheBankOrTheAccountAndKeepsANumberTheTitleHas)
{
    Handle db(Server::Open(QStringLiteral(":memory:")));
    seed(db.get());
    struct Caso
    {
        int titulo;
        const char* numero;
    };
    // In the order drawn: the bank's counter goes 41 -> 42 -> 43; account 20 (the bank's default) 11 -> 12.
    const Caso casos[] = {
        {1, "942"},               // mode null = per bank, the bank's prefix in front
        {2, "943"},               // "." is no our-number
        {3, "777"},               // kept
        {4, "12345670000000012"}, // bank 001, 7-character agreement: 17 characters
        {5, "65432100004"},       // bank 001, 6-character agreement: 5 digits
        {6, "71"},                // the correspondent bank numbers per account: its account 30
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        geraNossoNumero(db.get(), c.titulo);
        EXPECT_EQ(numeroDe(db.get(), c.titulo).toString(), QString::fromLatin1(c.numero));
    }
    EXPECT_EQ(rowsOf(db.get(), QStringLiteral("SELECT NUMERO_BOLETO FROM \"KORVA_FIN.BANCO\" ORDER BY CODIGO_BANCO")),
              (QList<QVariantList>{{500}, {0}, {43}}));
    EXPECT_EQ(rowsOf(db.get(), QStringLiteral("SELECT NUMERO_BOLETO FROM \"KORVA_FIN.CONTA_CORRENTE\" "
                                              "ORDER BY SEQUENCIAL_CONTA_CORRENTE")),
              (QList<QVariantList>{{7}, {12}, {4}, {71}}));
    // Asked again, every title keeps what it got.
    geraNossoNumero(db.get(), 1);
    EXPECT_EQ(numeroDe(db.get(), 1).toString(), QStringLiteral("942"));
}

TEST(GeraNossoNumero, TwoSessionsNeverShareANumber)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("nn.db"));
    Handle a(Server::Open(file));
    seed(a.get());
    run(a.get(), R"(INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_BANCO)
                    VALUES (11, 341), (12, 341), (13, 341), (14, 341))");
    Handle b(Server::Open(file));
    sqlite3_busy_timeout(a.get(), 2000);
    sqlite3_busy_timeout(b.get(), 2000);
    // Session a has read the counter inside its own transaction before b draws.
    run(a.get(), "BEGIN");
    EXPECT_EQ(scalarOf(a.get(), QStringLiteral("SELECT NUMERO_BOLETO FROM \"KORVA_FIN.BANCO\" WHERE CODIGO_BANCO = 341")).toInt(), 41);
    run(a.get(), "COMMIT");
    geraNossoNumero(b.get(), 11);
    geraNossoNumero(a.get(), 12);
    geraNossoNumero(b.get(), 13);
    geraNossoNumero(a.get(), 14);
    const auto numeros = rowsOf(a.get(), QStringLiteral("SELECT DISTINCT NUMERO_TITULO_BANCO FROM \"KORVA_FIN.TITULO_RECEBER\" "
                                                       "WHERE SEQUENCIAL_TITULO_RECEBER > 10"));
    EXPECT_EQ(numeros.size(), 4);
    EXPECT_EQ(scalarOf(b.get(), QStringLiteral("SELECT NUMERO_BOLETO FROM \"KORVA_FIN.BANCO\" WHERE CODIGO_BANCO = 341")).toInt(), 45);
}

TEST(GeraNossoNumero, UnknownTitleRaises)
{
    Handle db(Server::Open(QStringLiteral(":memory:")));
    EXPECT_NE(errorOf(db.get(), QStringLiteral("SELECT \"KORVA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO\"(99)")).find("99"),
              std::string::npos);
}

double jd(int y, int m, int d)
{
    return static_cast<double>(QDate(y, m, d).toJulianDay()) - 0.5;
}

// Title 1: 1,000.00 due 10/03/2025, fine 2 % (with METODO_C the detail window stores it as its
// amount, 20.00), daily interest 0.50 (or 0.1 % of the open amount with METODO_C), discount 5 % up
// to 01/03/2025, 300.00 received on 20/03/2025.
TEST(ValorAtualizado, FineAndDailyInterestAfterTheDueDateLessTheDiscountUpToItsDate)
{
    Handle db(Server::Open(QStringLiteral(":memory:")));
    run(db.get(), R"(INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, VALOR, ABATIMENTO, CODIGO_INDICE,
                        DATA_VENCIMENTO, MULTA, MORA_DIARIA, DESCONTO, DATA_DESCONTO)
                    VALUES (1, 1000, 0, 1, ?1, 2, 0.5, 5, ?2))",
        {jd(2025, 3, 10), jd(2025, 3, 1)});
    run(db.get(), R"(INSERT INTO "KORVA_FIN.RECEBIMENTO_TITULO" (SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO)
                    VALUES (1, ?1, 300))",
        {jd(2025, 3, 20)});
    struct Caso
    {
        const char* metodo;
        QDate em;
        double valor;
    };
    const Caso casos[] = {
        {"", QDate(2025, 2, 28), 950.00},          // discount 5 % of 1,000 up to its date
        {"", QDate(2025, 3, 1), 950.00},           // the discount's own day
        {"", QDate(2025, 3, 10), 1000.00},         // due day: nothing added
        {"", QDate(2025, 3, 11), 1020.50},         // + 2 % of VALOR + 1 day × 0.50
        {"", QDate(2025, 3, 25), 700.00 + 20 + 7.50}, // open 700 after the receipt + fine + 15 days
        {"METODO_C", QDate(2025, 3, 11), 1021.00}, // the fine of 20.00 + 0.1 % of the open 1,000 for a day
        // The fine stays the amount stored (it was read as 20 % of the open amount: 140.00).
        {"METODO_C", QDate(2025, 3, 25), 700 + 20 + 15 * 0.7},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.metodo), c.em.toString(Qt::ISODate)).toStdString());
        run(db.get(), R"(UPDATE "KORVA.CONFIG_KORVA" SET CALCULO_MULTA = ?1, CALCULO_MORA = ?1)",
            {QString::fromLatin1(c.metodo)});
        if (QString::fromLatin1(c.metodo) == QLatin1String("METODO_C"))
            run(db.get(), R"(UPDATE "KORVA_FIN.TITULO_RECEBER" SET MORA_DIARIA = 0.1, MULTA = 20)");
        else
            run(db.get(), R"(UPDATE "KORVA_FIN.TITULO_RECEBER" SET MORA_DIARIA = 0.5, MULTA = 2)");
        EXPECT_DOUBLE_EQ(scalarOf(db.get(), QStringLiteral("SELECT \"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO\"(1, ?1)"),
                                  {jd(c.em.year(), c.em.month(), c.em.day())})
                             .toDouble(),
                         c.valor);
    }
    run(db.get(), R"(UPDATE "KORVA_FIN.TITULO_RECEBER" SET DATA_BAIXA = ?1)", {jd(2025, 3, 30)});
    EXPECT_DOUBLE_EQ(scalarOf(db.get(), QStringLiteral("SELECT \"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO\"(1, ?1)"),
                              {jd(2025, 4, 2)})
                         .toDouble(),
                     0.0);
    EXPECT_TRUE(scalarOf(db.get(), QStringLiteral("SELECT \"KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO\"(2, ?1)"),
                         {jd(2025, 4, 2)})
                    .isNull());
}

TEST(RotinasBoleto, InstallmentAndPrintedBeneficiaryCode)
{
    Handle db(Server::Open(QStringLiteral(":memory:")));
    run(db.get(), R"(INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, DATA_VENCIMENTO)
                    VALUES (1, 9, ?1), (2, 9, ?2), (3, 9, ?1), (4, NULL, ?1))",
        {jd(2025, 5, 1), jd(2025, 4, 1)});
    const QList<QVariantList> parcelas = rowsOf(db.get(), QStringLiteral(
        "SELECT \"KORVA_FIN.PARCELA\"(SEQUENCIAL_TITULO_RECEBER) FROM \"KORVA_FIN.TITULO_RECEBER\" "
        "ORDER BY SEQUENCIAL_TITULO_RECEBER"));
    EXPECT_EQ(parcelas, (QList<QVariantList>{{"002"}, {"001"}, {"003"}, {"001"}}));
    struct Caso
    {
        const char* codigo;
        const char* impresso;
    };
    const Caso casos[] = {{"0012345", "1234-5"}, {"12.345-X", "12345-X"}, {"7", "7"}, {"", ""}};
    for (const Caso& c : casos)
        EXPECT_EQ(scalarOf(db.get(), QStringLiteral("SELECT \"KORVA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE\"(341, ?1)"),
                           {QString::fromLatin1(c.codigo)})
                      .toString(),
                  QString::fromLatin1(c.impresso))
            << c.codigo;
}

} // namespace
