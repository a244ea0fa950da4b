// The posting of a write-off of payable titles on the database side, through the same blocks the
// write-off dialog runs: what the posting writes, what it refuses, what the cancels remove, how a
// title's state follows its payment rows, and that a failed posting leaves nothing after a rollback.
#include "dbserver/Server.h"
#include "dbserver/ServerClock.h"
#include "platform/db/Database.h"
#include "platform/db/Param.h"
#include "platform/db/Statement.h"
#include "tests/support/DbTest.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the write-off's SQL blocks against a seeded database and compares the tables afterwards.
// inicia creates the provisional transaction and its working lines; posta copies those lines to
// the permanent table and calls the posting procedure inside a transaction that the test itself
// commits or rolls back. inicia must therefore come first, since posta has nothing to copy for an
// unknown id. The cheque tests also fill a session table of cheques between the two steps. A fixed
// clock and hand-written keys make the expected rows exact, down to dates and generated numbers.
constexpr int kTipo = 5;    // write-off type of kind 'B'
constexpr int kConta = 10;  // paying account

// Ends with its own COMMIT, so the provisional transaction survives a later rollback of the
// posting; tests that repeat a write-off take a new id or delete the row.
const QString kGera = u"BEGIN KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.GERA_TRANSACAO_PAGAMENTO(:id, :empresa, :local, "
                      ":data_base, :tipo); COMMIT; END;"_s;
const QString kLiquida = u"BEGIN KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.LIQUIDACAO_TITULOS(:id_transacao_pagamento); END;"_s;

QString cancela(const char* procedimento)
{
    return u"BEGIN KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.%1(:id_transacao_pagamento); END;"_s.arg(QLatin1String(procedimento));
}

// Runs a statement directly on the SQLite handle, without the translation that Database offers, so
// a table has to be named the way SQLite stores it. ASSERT_EQ needs a void function and leaves
// this helper only, not the test that called it.
void rawExec(sqlite3* h, const char* sql)
{
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
}

struct Linha
{
    int titulo;
    double bruto;
    double acrescimo;
    double desconto;
    double liquido() const { return bruto + acrescimo - desconto; }
};

// The keys written here are used as literals throughout: type 5 and account 10 must match kTipo
// and kConta, history 7 and the species codes are put in the header by inicia, and row 900 is the
// opening deposit that the tests filter out or count as the one existing movement.
void semeia(Database& d)
{
    d.Execute(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, NUMERO_CONTA) "
              "VALUES (10, 1, '1234-5')"_s);
    d.Execute(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (5, 'Banco', 'B', 1)"_s);
    // The last value is SOLICITA_VENCIMENTO: of the three species CHE alone has it set.
    for (const char* e : {"('CHE', 'Cheque', 'D', 1)", "('DOC', 'Transferência', 'D', 0)", "('DEP', 'Depósito', 'C', 0)"})
        d.Execute(u"INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO, "
                  "SOLICITA_VENCIMENTO) VALUES %1"_s.arg(QLatin1String(e)));
    d.Execute(u"INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO) VALUES (7, 'Pagamento')"_s);
    // The account starts with 5.000,00 deposited.
    d.Execute(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
              "DATA, VALOR, CODIGO_ESPECIE_MOVIMENTO) VALUES (900, 10, TO_DATE('01/12/2026', 'DD/MM/YYYY'), 5000, 'DEP')"_s);
    for (const char* t : {"(1, 'NF-1', 1000, NULL)", "(2, 'NF-2', 500, NULL)", "(3, 'NF-3', 800, NULL)",
                          "(4, 'INV-4', 100, 2)"})
        d.Execute(u"INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, VALOR, CODIGO_INDICE) "
                  "VALUES %1"_s.arg(QLatin1String(t)));
    // INV-4 is in dollars, at 5,20 reais since the first of the month.
    d.Execute(u"INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) "
              "VALUES (2, TO_DATE('01/12/2026', 'DD/MM/YYYY'), 5.2)"_s);
}

// A QVariantMap runs in key order, so the order of the pairs in a call means nothing; what counts
// is that each name matches a placeholder in the SQL.
void bloco(Database& d, const QString& sql, const QVariantMap& p)
{
    ParamList list;
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        list.CreateParam(it.key()).setValue(it.value());
    d.Execute(sql, list);
}

/// "&Baixar": the provisional transaction and one working line per title; then the dialog's header.
void inicia(Database& d, int id, const QList<Linha>& linhas, const QString& especie = u"CHE"_s)
{
    // Must come first: it creates the row that the UPDATE at the end fills in, and an UPDATE that
    // finds no row changes nothing and raises no error.
    bloco(d, kGera, {{u"id"_s, id}, {u"empresa"_s, 1}, {u"local"_s, 2}, {u"data_base"_s, QDate(2026, 12, 10)},
                     {u"tipo"_s, kTipo}});
    int n = 0;
    // Line keys are id * 100 + n, so write-off 1 has 101, 102 and 103, which some expected rows
    // name. Keys of different write-offs stay apart as long as none has more than 100 lines.
    for (const Linha& l : linhas)
        bloco(d, u"INSERT INTO KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR (ID_TRANSACAO_TITULO_PAGAR, ID_TRANSACAO_PAGAMENTO, "
                 "SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, VALOR_BRUTO, ACRESCIMO1, DESCONTO1, VALOR_LIQUIDO, "
                 "CONTA_ACRESCIMO1, CONTA_DESCONTO1, DATA, MOEDA_PAGAMENTO, VALOR_COTACAO, OBSERVACAO) VALUES (:l, :id, "
                 ":t, 5, :b, :a, :d, :n, 31, 41, TO_DATE('10/12/2026', 'DD/MM/YYYY'), 1, 1, :o)"_s,
              {{u"l"_s, id * 100 + ++n}, {u"id"_s, id}, {u"t"_s, l.titulo}, {u"b"_s, l.bruto}, {u"a"_s, l.acrescimo},
               {u"d"_s, l.desconto}, {u"n"_s, l.liquido()}, {u"o"_s, u"obs %1"_s.arg(l.titulo)}});
    bloco(d, u"UPDATE KORVA_FIN.TRANSACAO_PAGAMENTO SET SEQUENCIAL_CONTA_CORRENTE = 10, CODIGO_HISTORICO_BANCARIO = 7, "
             "CODIGO_ESPECIE_MOVIMENTO = :e, DOCUMENTO = '000123', NOMINAL = 'Distribuidora', "
             "DATA_VENCIMENTO = TO_DATE('20/12/2026', 'DD/MM/YYYY') WHERE ID_TRANSACAO_PAGAMENTO = :id"_s,
          {{u"e"_s, especie}, {u"id"_s, id}});
}

/// "&OK" answered "Sim": in one transaction the posted lines, then the posting procedure. The
/// caller commits or rolls back.
void posta(Database& d, int id, const QString& liquida = kLiquida, const QVariantMap& argumentos = {})
{
    // Opened before the copy so that the lines and the postings they lead to stand or fall
    // together. If the procedure raises an error, the exception leaves this function with the
    // transaction still open.
    d.StartTransaction();
    bloco(d, u"INSERT INTO KORVA_FIN.TRANSACAO_TITULO_PAGAR (ID_TRANSACAO_TITULO_PAGAR, ID_TRANSACAO_PAGAMENTO, "
             "SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, DESCONTO1, "
             "CONTA_ACRESCIMO1, CONTA_DESCONTO1, DATA, MOEDA_PAGAMENTO, VALOR_COTACAO, OBSERVACAO) "
             "SELECT ID_TRANSACAO_TITULO_PAGAR, ID_TRANSACAO_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, "
             "VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, DESCONTO1, CONTA_ACRESCIMO1, CONTA_DESCONTO1, DATA, "
             "MOEDA_PAGAMENTO, VALOR_COTACAO, OBSERVACAO FROM KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR "
             "WHERE ID_TRANSACAO_PAGAMENTO = :id"_s,
          {{u"id"_s, id}});
    QVariantMap p = argumentos;
    p.insert(u"id_transacao_pagamento"_s, id);
    bloco(d, liquida, p);
}

class BaixaPagamento : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The server clock is given a pointer to relogio, a member of this fixture, so TearDown
        // clears it before the member is gone.
        setServerClockForTesting(&relogio);
        semeia(db);
    }
    void TearDown() override
    {
        setServerClockForTesting(nullptr);
        DbTest::TearDown();
    }

    // Gives settlement date, amount paid, type and open value at the year's end. For an open title
    // the first three are null, so a partly paid NF-3 reads null, null, null, 500. An unknown
    // title gives an empty list.
    QVariantList titulo(int t)
    {
        return rows(u"SELECT TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY'), VALOR_PAGO, CODIGO_TIPO_BAIXA, "
                    "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(SEQUENCIAL_TITULO_PAGAR, TO_DATE('31/12/2026', 'DD/MM/YYYY')) "
                    "FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t"_s,
                    {{u"t"_s, t}})
            .value(0);
    }
    QVariant saldo()
    {
        return scalar(u"SELECT SALDO FROM KORVA_FIN.V_SALDO_CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 10"_s);
    }
    /// Everything a posting writes, for comparing before and after.
    QList<QVariantList> postado()
    {
        // Rows are sorted by the first two columns, so that two snapshots differ by content and
        // not by the order in which the database returns the rows.
        QList<QVariantList> r;
        for (const char* t : {"MOVIMENTO_BANCARIO", "PAGAMENTO_TITULO", "TRANSACAO_PAGAR_EFETUADA",
                              "TRANSACAO_TITULO_PAGAR", "TRANSACAO_PAGAMENTO", "TITULO_PAGAR"})
            r << rows(u"SELECT * FROM KORVA_FIN.%1 ORDER BY 1, 2"_s.arg(QLatin1String(t)));
        return r;
    }

    FixedClock relogio{QDateTime(QDate(2026, 12, 10), QTime(9, 30))};
    // The nets are 1010, 500 and 290, 1800 together. The first two pay their titles in full; the
    // third pays 300 of NF-3's 800, which gives the tests a title that stays open.
    const QList<Linha> tres{{1, 1000, 10, 0}, {2, 500, 0, 0}, {3, 300, 0, 10}};
};

TEST_F(BaixaPagamento, TheProvisionalTransactionIsCommittedWithItsDateUserCompanyAndType)
{
    // The base date is the day before the clock's date, so the test can tell the write-off date
    // given by the caller from the moment stamped by the server.
    bloco(db, kGera, {{u"id"_s, 42}, {u"empresa"_s, 1}, {u"local"_s, 2}, {u"data_base"_s, QDate(2026, 12, 9)},
                      {u"tipo"_s, kTipo}});
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(rows(u"SELECT TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY'), TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI'), USUARIO, "
                   "CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_TIPO_BAIXA FROM KORVA_FIN.TRANSACAO_PAGAMENTO"_s),
              (QList<QVariantList>{{u"09/12/2026"_s, u"10/12/2026 09:30"_s, u"KORVA"_s, 1, 2, kTipo}}));
}

TEST_F(BaixaPagamento, PostingWritesOneMovementAndAPaymentPerLineAndSettlesTheTitles)
{
    inicia(db, 1, tres);
    posta(db, 1);
    db.Commit();

    // One movement for the net total: 1.010,00 + 500,00 + 290,00; a cheque carries its due date.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, TO_CHAR(DATA, 'DD/MM/YYYY'), "
                   "CODIGO_HISTORICO_BANCARIO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, NOMINAL, VALOR, "
                   "TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM KORVA_FIN.MOVIMENTO_BANCARIO "
                   "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO <> 900"_s),
              (QList<QVariantList>{{1, kConta, u"10/12/2026"_s, 7, u"CHE"_s, u"000123"_s, u"Distribuidora"_s, 1800.0,
                                    u"20/12/2026"_s}}));
    EXPECT_EQ(rows(u"SELECT ID_PAGAMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, "
                   "TO_CHAR(DATA, 'DD/MM/YYYY'), VALOR_BRUTO, ACRESCIMO1, DESCONTO1, VALOR_LIQUIDO, CONTA_ACRESCIMO1, "
                   "CONTA_DESCONTO1, MOEDA_PAGAMENTO, VALOR_COTACAO, OBSERVACAO "
                   "FROM KORVA_FIN.PAGAMENTO_TITULO ORDER BY ID_PAGAMENTO_TITULO"_s),
              (QList<QVariantList>{
                  {1, 1, 1, kTipo, u"10/12/2026"_s, 1000.0, 10.0, 0.0, 1010.0, 31, 41, 1, 1, u"obs 1"_s},
                  {2, 1, 2, kTipo, u"10/12/2026"_s, 500.0, 0.0, 0.0, 500.0, 31, 41, 1, 1, u"obs 2"_s},
                  {3, 1, 3, kTipo, u"10/12/2026"_s, 300.0, 0.0, 10.0, 290.0, 31, 41, 1, 1, u"obs 3"_s}}));
    EXPECT_EQ(rows(u"SELECT ID_TRANSACAO_PAGAMENTO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR, "
                   "ID_TRANSACAO_TITULO_PAGAR, ID_PAGAMENTO_FATURA FROM KORVA_FIN.TRANSACAO_PAGAR_EFETUADA "
                   "ORDER BY ID_TRANSACAO_PAGAR_EFETUADA"_s),
              (QList<QVariantList>{{1, 1, 1, 101, QVariant()}, {1, 1, 2, 102, QVariant()}, {1, 1, 3, 103, QVariant()}}));
    // Fully paid titles are settled; the partly paid one stays open for the rest.
    EXPECT_EQ(titulo(1), (QVariantList{u"10/12/2026"_s, 1010.0, kTipo, 0.0}));
    EXPECT_EQ(titulo(2), (QVariantList{u"10/12/2026"_s, 500.0, kTipo, 0.0}));
    // The open value falls by the gross amount: 800 - 300 = 500. The discount of 10 lowers what is
    // paid, not what is settled.
    EXPECT_EQ(titulo(3), (QVariantList{QVariant(), QVariant(), QVariant(), 500.0}));
    EXPECT_EQ(saldo(), 3200.0);
    // The receipt reads the working lines after the posting.
    EXPECT_EQ(rowCount(u"KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR"_s), 3);
}

// Lines that come with fractions of a cent (a percentage, a conversion) are written in whole cents,
// and the movement is the sum of what the payment rows say (it was the sum of the fractions, a cent
// away from the rows the receipts and lists print).
TEST_F(BaixaPagamento, FractionsOfACentArePostedAsTheCentsTheRowsShow)
{
    inicia(db, 1, {{1, 987.655, 0, 0}, {2, 396.347, 0, 0}});
    posta(db, 1);
    db.Commit();
    EXPECT_EQ(rows(u"SELECT VALOR_BRUTO, VALOR_LIQUIDO FROM KORVA_FIN.PAGAMENTO_TITULO ORDER BY ID_PAGAMENTO_TITULO"_s),
              (QList<QVariantList>{{987.66, 987.66}, {396.35, 396.35}}));
    // The rounded rows add up to 987.66 + 396.35 = 1384.01, while the raw lines make 1384.002,
    // which would round to 1384.00.
    EXPECT_EQ(scalar(u"SELECT VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO <> 900"_s),
              1384.01);
    EXPECT_EQ(titulo(1), (QVariantList{QVariant(), QVariant(), QVariant(), 12.34}));
}

TEST_F(BaixaPagamento, OnlyASpeciesThatAsksForADueDateGivesItToTheMovement)
{
    struct Caso
    {
        const char* especie;
        QVariant vencimento;
    };
    int id = 0;
    for (const Caso& c : {Caso{"CHE", u"20/12/2026"_s}, Caso{"DOC", QVariant()}}) {
        SCOPED_TRACE(c.especie);
        // A new id each round: the rollback below undoes the posting, but the rows that inicia
        // wrote were committed before it.
        inicia(db, ++id, {{1, 100, 0, 0}}, QString::fromLatin1(c.especie));
        posta(db, id);
        EXPECT_EQ(scalar(u"SELECT TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM KORVA_FIN.MOVIMENTO_BANCARIO "
                         "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO <> 900"_s),
                  c.vencimento);
        db.Rollback();
    }
}

TEST_F(BaixaPagamento, GrossOverTheOpenValueIsRefusedAndWritesNothing)
{
    // NF-3 has 300,00 paid already: 500,00 stay open.
    exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO, "
         "VALOR_LIQUIDO) VALUES (1, 3, TO_DATE('02/12/2026', 'DD/MM/YYYY'), 300, 300)"_s);
    struct Caso
    {
        Linha linha;
        const char* recusa; // empty: accepted
    };
    // The cases lie on both sides of the limit. One cent over is refused, 500.004 rounds to 500,00
    // and passes, and 520 in reais is exactly the dollar title's 100 x 5,20. The last case has a
    // net of 1005 on a title of 1000 and passes, since the gross alone is held against the open
    // value.
    const Caso casos[] = {
        {{1, 1000.01, 0, 0}, "O Valor da Baixa do Título NF-1 ultrapassa o Valor Aberto! O Saldo disponível é R$ 1.000,00"},
        {{3, 500.01, 0, 0}, "O Valor da Baixa do Título NF-3 ultrapassa o Valor Aberto! O Saldo disponível é R$ 500,00"},
        {{3, 500.004, 0, 0}, ""},
        // Paid in reais, the dollar title's open value is converted at the day's rate, and so is the balance the
        // message shows (it showed the US$ 100,00 as reais).
        {{4, 520.01, 0, 0}, "O Valor da Baixa do Título INV-4 ultrapassa o Valor Aberto! O Saldo disponível é R$ 520,00"},
        {{4, 520, 0, 0}, ""},
        {{1, 1000, 5, 0}, ""},
    };
    int id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recusa);
        // A valid line for title 2 goes first, so a refusal of the second line must also keep the
        // first from being paid.
        inicia(db, ++id, {{2, 100, 0, 0}, c.linha});
        try {
            posta(db, id);
            EXPECT_STREQ(c.recusa, "");
        } catch (const std::exception& e) {
            // find succeeds for an empty text, so without this line a case meant to be accepted
            // would pass even when it throws.
            EXPECT_NE(std::string(c.recusa), "");
            EXPECT_NE(std::string(e.what()).find(c.recusa), std::string::npos) << e.what();
            // Counted before the rollback, so these lines check that the refused posting itself
            // left no such rows. The one movement is the opening deposit, and NF-3's earlier
            // payment sits in another table.
            EXPECT_EQ(rowCount(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), 1);
            EXPECT_EQ(rowCount(u"KORVA_FIN.PAGAMENTO_TITULO"_s), 0);
            EXPECT_EQ(rowCount(u"KORVA_FIN.TRANSACAO_PAGAR_EFETUADA"_s), 0);
        }
        db.Rollback();
    }
}

TEST_F(BaixaPagamento, APaymentInReaisSettlesADollarTitleAtTheDaysRate)
{
    // 260 reais at 5,20 are 50 dollars, half of INV-4; the second payment settles the other half.
    inicia(db, 1, {{4, 260, 0, 0}});
    posta(db, 1);
    db.Commit();
    EXPECT_EQ(titulo(4), (QVariantList{QVariant(), QVariant(), QVariant(), 50.0}));
    inicia(db, 2, {{4, 260, 0, 0}});
    posta(db, 2);
    db.Commit();
    // Paid in the title's currency: R$ 520,00 at 5,20 is US$ 100,00 (it was the reais' 520).
    EXPECT_EQ(titulo(4), (QVariantList{u"10/12/2026"_s, 100.0, kTipo, 0.0}));
}

TEST_F(BaixaPagamento, CancelBeforePostingRemovesTheTransactionItsWorkingLinesAndItsOwnSessionTable)
{
    // The two numbers tell how many rows of each session table remain after the cancel: one means
    // that the procedure leaves the table alone, zero that it empties it.
    struct Caso
    {
        const char* procedimento;
        int chequesFicam;
        int adiantamentosFicam;
    };
    const Caso casos[] = {
        {"CANCELA_TRANSACAO_PAGAMENTO", 1, 1},
        {"CANCELA_TRANSACAO_PAGAMENTO_CH", 0, 1},
        {"CANCELA_TRANSACAO_PAG_COMP", 0, 1},
        {"CANCELA_TRANSACAO_PAGTO_ADTO", 1, 0},
    };
    int id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.procedimento);
        // Cleared by hand, because each procedure leaves at least one of the two rows behind and
        // the same keys are inserted again.
        exec(u"DELETE FROM KORVA_FIN.TEMP_PAG_CHEQUES"_s);
        exec(u"DELETE FROM KORVA_FIN.TEMP_PAG_ADIANTAMENTOS"_s);
        exec(u"INSERT INTO KORVA_FIN.TEMP_PAG_CHEQUES (ID_TEMP_PAG_CHEQUES, VALOR) VALUES (1, 100)"_s);
        exec(u"INSERT INTO KORVA_FIN.TEMP_PAG_ADIANTAMENTOS (SEQUENCIAL_TITULO_ADIANTAMENTO, VALOR) VALUES (9, 100)"_s);
        inicia(db, ++id, tres);
        inicia(db, 50 + id, {{2, 10, 0, 0}}); // another write-off of the session stays
        bloco(db, cancela(c.procedimento), {{u"id_transacao_pagamento"_s, id}});
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_PAGAMENTO WHERE ID_TRANSACAO_PAGAMENTO = :i"_s,
                         {{u"i"_s, id}}),
                  0);
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR WHERE ID_TRANSACAO_PAGAMENTO = :i"_s,
                         {{u"i"_s, id}}),
                  0);
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR WHERE ID_TRANSACAO_PAGAMENTO = :i"_s,
                         {{u"i"_s, 50 + id}}),
                  1);
        EXPECT_EQ(rowCount(u"KORVA_FIN.TEMP_PAG_CHEQUES"_s), c.chequesFicam);
        EXPECT_EQ(rowCount(u"KORVA_FIN.TEMP_PAG_ADIANTAMENTOS"_s), c.adiantamentosFicam);
    }
}

TEST_F(BaixaPagamento, CancelAfterPostingChangesNothingPosted)
{
    inicia(db, 1, tres);
    posta(db, 1);
    db.Commit();
    const auto antes = postado();
    for (const char* p : {"CANCELA_TRANSACAO_PAGAMENTO", "CANCELA_TRANSACAO_PAGAMENTO_CH", "CANCELA_TRANSACAO_PAG_COMP",
                          "CANCELA_TRANSACAO_PAGTO_ADTO"}) {
        SCOPED_TRACE(p);
        bloco(db, cancela(p), {{u"id_transacao_pagamento"_s, 1}});
        EXPECT_EQ(postado(), antes);
    }
    // The working lines are another matter: cancelling removes them even after the posting, and
    // postado does not look at that table.
    EXPECT_EQ(rowCount(u"KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR"_s), 0);
}

TEST_F(BaixaPagamento, DeletingPaymentRowsReopensTheTitle)
{
    inicia(db, 1, tres);
    posta(db, 1);
    db.Commit();
    exec(u"DELETE FROM KORVA_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_TITULO_PAGAR = 1"_s);
    EXPECT_EQ(titulo(1), (QVariantList{QVariant(), QVariant(), QVariant(), 1000.0}));
    EXPECT_EQ(titulo(2), (QVariantList{u"10/12/2026"_s, 500.0, kTipo, 0.0}));

    // Invoice payments the same way: two partial ones settle NF-3's rest, deleting one reopens it.
    const auto fatura = [&](int id, double valor, const char* dia) {
        exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, "
             "DATA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (:i, 3, 6, TO_DATE(:d, 'DD/MM/YYYY'), :v, :v)"_s,
             {{u"i"_s, id}, {u"v"_s, valor}, {u"d"_s, QString::fromLatin1(dia)}});
    };
    fatura(1, 200, "11/12/2026");
    EXPECT_EQ(titulo(3), (QVariantList{QVariant(), QVariant(), QVariant(), 300.0}));
    fatura(2, 300, "12/12/2026");
    // The amount paid is the sum of nets from both payment tables, 290 + 200 + 300 = 790, while
    // date and type are those of the payment that closed the title.
    EXPECT_EQ(titulo(3), (QVariantList{u"12/12/2026"_s, 790.0, 6, 0.0}));
    exec(u"DELETE FROM KORVA_FIN.PAGAMENTO_FATURA WHERE ID_PAGAMENTO_FATURA = 1"_s);
    EXPECT_EQ(titulo(3), (QVariantList{QVariant(), QVariant(), QVariant(), 200.0}));
}

TEST_F(BaixaPagamento, AFailedPostingLeavesNothingAfterTheCallersRollbackAndARetryPosts)
{
    inicia(db, 1, tres);
    // Taken after inicia, since its rows are committed and must survive the rollback.
    const auto antes = postado();
    // Raises the error when one payment row already exists, that is, on the second insert. By then
    // the posting has written something, so the rollback has real work to undo. The trigger is
    // temporary and belongs to this connection.
    rawExec(handle, R"(CREATE TEMP TRIGGER falha_segundo_pagamento BEFORE INSERT ON "KORVA_FIN.PAGAMENTO_TITULO"
                       WHEN (SELECT COUNT(*) FROM "KORVA_FIN.PAGAMENTO_TITULO") = 1
                       BEGIN SELECT RAISE(ABORT, 'falha simulada'); END)");
    EXPECT_THROW(posta(db, 1), std::exception);
    // The failing procedure does not end the transaction; that is left to the caller.
    EXPECT_TRUE(db.InTransaction());
    db.Rollback();
    EXPECT_EQ(postado(), antes);

    rawExec(handle, "DROP TRIGGER falha_segundo_pagamento");
    // inicia is not repeated: the working lines outlasted the rollback, so posta can copy them
    // again.
    posta(db, 1);
    db.Commit();
    EXPECT_EQ(rowCount(u"KORVA_FIN.PAGAMENTO_TITULO"_s), 3);
    EXPECT_EQ(titulo(1), (QVariantList{u"10/12/2026"_s, 1010.0, kTipo, 0.0}));
    EXPECT_EQ(saldo(), 3200.0);
}

TEST_F(BaixaPagamento, AccountPermissionFollowsTheTypesAccountList)
{
    // Type 6 gets a list with account 10 alone. Type 5 has no list and therefore accepts account
    // 11 as well as 10.
    exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE (CODIGO_TIPO_BAIXA, SEQUENCIAL_CONTA_CORRENTE) VALUES (6, 10)"_s);
    struct Caso
    {
        int tipo;
        int conta;
        int permitido;
    };
    for (const Caso& c : {Caso{5, 10, 1}, Caso{5, 11, 1}, Caso{6, 10, 1}, Caso{6, 11, 0}}) {
        SCOPED_TRACE(testing::Message() << c.tipo << "/" << c.conta);
        EXPECT_EQ(scalar(u"SELECT KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(:t, :c) FROM DUAL"_s,
                         {{u"t"_s, c.tipo}, {u"c"_s, c.conta}}),
                  c.permitido);
    }
}

// Works on two connections to one file instead of the fixture's database, and so has to set and
// clear the server clock itself.
TEST(BaixaPagamentoSessoes, TwoConnectionsNeverSeeNorRemoveEachOthersWorkRows)
{
    FixedClock relogio{QDateTime(QDate(2026, 12, 10), QTime(9, 30))};
    setServerClockForTesting(&relogio);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(u"korva.db"_s);
    {
        // Built in memory and copied whole: a schema written statement by statement to a file is slow.
        sqlite3* modelo = Server::Open(u":memory:"_s);
        rawExec(modelo, u"VACUUM INTO '%1'"_s.arg(arquivo).toUtf8().constData());
        sqlite3_close_v2(modelo);
    }
    // Two separate connections: the main tables are shared through the file, while the working
    // tables belong to the connection that filled them.
    sqlite3* ha = Server::Open(arquivo);
    sqlite3* hb = Server::Open(arquivo);
    {
        // The inner block ends the life of both Database objects before the handles are closed
        // below; closing adopted handles is left to the test.
        Database a, b;
        a.AdoptHandle(ha);
        b.AdoptHandle(hb);
        const auto conta = [](Database& d, const QString& sql) {
            Statement st(d.Handle(), d.translate(sql)->sql);
            return st.step() ? st.value(0).toInt() : -1;
        };
        const auto linhas = [&](Database& d) { return conta(d, u"SELECT COUNT(*) FROM KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR"_s); };
        const auto cheques = [&](Database& d) { return conta(d, u"SELECT COUNT(*) FROM KORVA_FIN.TEMP_PAG_CHEQUES"_s); };
        semeia(a);
        inicia(a, 1, {{1, 1000, 0, 0}, {3, 300, 0, 0}});
        inicia(b, 2, {{2, 500, 0, 0}});
        a.Execute(u"INSERT INTO KORVA_FIN.TEMP_PAG_CHEQUES (ID_TEMP_PAG_CHEQUES, VALOR) VALUES (1, 1300)"_s);
        for (int i = 1; i <= 2; ++i)
            bloco(b, u"INSERT INTO KORVA_FIN.TEMP_PAG_CHEQUES (ID_TEMP_PAG_CHEQUES, VALOR) VALUES (:i, 250)"_s, {{u"i"_s, i}});
        EXPECT_EQ(linhas(a), 2);
        EXPECT_EQ(linhas(b), 1);
        EXPECT_EQ(cheques(a), 1);
        EXPECT_EQ(cheques(b), 2);

        // A's cancel empties A's work only; B posts its own write-off from its own lines.
        bloco(a, cancela("CANCELA_TRANSACAO_PAGAMENTO_CH"), {{u"id_transacao_pagamento"_s, 1}});
        EXPECT_EQ(linhas(a), 0);
        EXPECT_EQ(cheques(a), 0);
        EXPECT_EQ(linhas(b), 1);
        EXPECT_EQ(cheques(b), 2);
        posta(b, 2);
        b.Commit();
        // The first connection sees the second one's committed work: of the two write-offs one was
        // cancelled, so the transaction left is the posted one, and so is the payment of title 2.
        EXPECT_EQ(conta(a, u"SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_PAGAMENTO"_s), 1);
        EXPECT_EQ(conta(a, u"SELECT COUNT(*) FROM KORVA_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_TITULO_PAGAR = 2"_s), 1);
        a.Close();
        b.Close();
    }
    sqlite3_close_v2(ha);
    sqlite3_close_v2(hb);
    // relogio is a local variable, so the server clock must let go of it before the test ends.
    setServerClockForTesting(nullptr);
}

// Posts by the cheques in TEMP_PAG_CHEQUES instead of the header's single movement, so cheques has
// to fill that table first.
const QString kLiquidaCheques = u"BEGIN KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.LIQUIDACAO_TITULOS_CHEQUES(:id_transacao_pagamento); END;"_s;
const QString kLiquidaChequesMantendo = u"BEGIN KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.LIQUIDACAO_TITULOS_CHEQUES(:id_transacao_pagamento, "
                                        ":p_comprovante_retencao, :p_manter_valor_cheques); END;"_s;
// The cheque movements of a transaction as the write-off prints them.
const QString kMovimentosCheque = u"SELECT x.documento, x.valor FROM (SELECT DISTINCT mov.sequencial_movimento_bancario, "
                                  "mov.documento, mov.valor FROM KORVA_FIN.TRANSACAO_PAGAR_EFETUADA e, KORVA_FIN.MOVIMENTO_BANCARIO mov "
                                  "WHERE e.sequencial_movimento_bancario = mov.sequencial_movimento_bancario "
                                  "AND e.id_transacao_pagamento = :id) x ORDER BY x.sequencial_movimento_bancario"_s;

// Replaces whatever cheques the session had, so the list given is the complete set. Keys run 1, 2,
// 3 in list order, and the tests expect the movements in that order.
void cheques(Database& d, const QList<std::pair<double, QString>>& valores)
{
    d.Execute(u"DELETE FROM KORVA_FIN.TEMP_PAG_CHEQUES"_s);
    int k = 0;
    for (const auto& [valor, documento] : valores)
        bloco(d, u"INSERT INTO KORVA_FIN.TEMP_PAG_CHEQUES (ID_TEMP_PAG_CHEQUES, VALOR, DOCUMENTO, NOMINAL) "
                 "VALUES (:k, :v, :d, 'Distribuidora')"_s,
              {{u"k"_s, ++k}, {u"v"_s, valor}, {u"d"_s, documento}});
}

// Three cheques of 700, 600 and 500 for lines of 1.010, 500 and 290 (key order): the first line
// straddles cheques 1 and 2, the second cheques 2 and 3, the third fits in cheque 3.
TEST_F(BaixaPagamento, EachChequeIsAMovementAndAStraddlingLineIsSplitUnderItsCheques)
{
    // Cheque 1 takes 700 of the first line's 1010; cheque 2 takes the other 310 and 290 of the
    // second line's 500; cheque 3 takes the last 210 and the third line's 290, with nothing over.
    // The first line's gross is shared as 1000 x 700 / 1010 = 693.07, which leaves 306.93 for its
    // second part; its addition of 10 is shared the same way, as 6.93 and 3.07.
    inicia(db, 1, tres);
    cheques(db, {{700, u"10"_s}, {600, u"11"_s}, {500, u"12"_s}});
    posta(db, 1, kLiquidaCheques);
    db.Commit();

    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, DOCUMENTO, VALOR, NOMINAL, TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') "
                   "FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO <> 900 ORDER BY 1"_s),
              (QList<QVariantList>{{1, u"10"_s, 700.0, u"Distribuidora"_s, u"20/12/2026"_s},
                                   {2, u"11"_s, 600.0, u"Distribuidora"_s, u"20/12/2026"_s},
                                   {3, u"12"_s, 500.0, u"Distribuidora"_s, u"20/12/2026"_s}}));
    // The parts name their line; additions and discounts are shared by the net, to the cent.
    EXPECT_EQ(rows(u"SELECT ID_TRANSACAO_TITULO_PAGAR_ORIG, SEQUENCIAL_TITULO_PAGAR, VALOR_BRUTO, ACRESCIMO1, DESCONTO1, "
                   "VALOR_LIQUIDO FROM KORVA_FIN.TRANSACAO_TITULO_PAGAR WHERE ID_TRANSACAO_TITULO_PAGAR_ORIG IS NOT NULL "
                   "ORDER BY ID_TRANSACAO_TITULO_PAGAR"_s),
              (QList<QVariantList>{{101, 1, 693.07, 6.93, 0.0, 700.0},
                                   {101, 1, 306.93, 3.07, 0.0, 310.0},
                                   {102, 2, 290.0, 0.0, 0.0, 290.0},
                                   {102, 2, 210.0, 0.0, 0.0, 210.0}}));
    // A payment per part and per whole line, each under its cheque; the split lines have none.
    EXPECT_EQ(rows(u"SELECT e.SEQUENCIAL_MOVIMENTO_BANCARIO, e.SEQUENCIAL_TITULO_PAGAR, p.VALOR_LIQUIDO, "
                   "CASE WHEN l.ID_TRANSACAO_TITULO_PAGAR_ORIG IS NULL THEN e.ID_TRANSACAO_TITULO_PAGAR ELSE 0 END "
                   "FROM KORVA_FIN.TRANSACAO_PAGAR_EFETUADA e, KORVA_FIN.PAGAMENTO_TITULO p, KORVA_FIN.TRANSACAO_TITULO_PAGAR l "
                   "WHERE p.SEQUENCIAL_MOVIMENTO_BANCARIO = e.SEQUENCIAL_MOVIMENTO_BANCARIO "
                   "AND p.SEQUENCIAL_TITULO_PAGAR = e.SEQUENCIAL_TITULO_PAGAR "
                   "AND l.ID_TRANSACAO_TITULO_PAGAR = e.ID_TRANSACAO_TITULO_PAGAR ORDER BY e.ID_TRANSACAO_PAGAR_EFETUADA"_s),
              (QList<QVariantList>{{1, 1, 700.0, 0}, {2, 1, 310.0, 0}, {2, 2, 290.0, 0}, {3, 2, 210.0, 0}, {3, 3, 290.0, 103}}));
    EXPECT_EQ(titulo(1), (QVariantList{u"10/12/2026"_s, 1010.0, kTipo, 0.0}));
    EXPECT_EQ(titulo(2), (QVariantList{u"10/12/2026"_s, 500.0, kTipo, 0.0}));
    EXPECT_EQ(titulo(3), (QVariantList{QVariant(), QVariant(), QVariant(), 500.0}));
    EXPECT_EQ(saldo(), 3200.0);
    // Cheques 11 and 12 each have two rows in TRANSACAO_PAGAR_EFETUADA; the query's DISTINCT
    // brings them back to one row per movement.
    EXPECT_EQ(rows(kMovimentosCheque, {{u"id"_s, 1}}),
              (QList<QVariantList>{{u"10"_s, 700.0}, {u"11"_s, 600.0}, {u"12"_s, 500.0}}));
}

// With a charge limit a cheque above it becomes cheques of at most the limit; the first keeps its
// number, the others are numbered on from the highest numeric document, or "-".
TEST_F(BaixaPagamento, AChequeAboveTheLimitIsSplitAndNumberedOn)
{
    using Mov = QList<QVariantList>;
    struct Caso
    {
        const char* nome;
        double limite;
        QList<std::pair<double, QString>> cheques; // empty: the header's one cheque
        bool mantem;
        Mov movimentos;
    };
    // The header's cheque of 1800 becomes 700 + 700 + 400, numbered on from 123 without the
    // leading zeros. With 10 and 11 given, 11 is the highest, so the new numbers start at 12 and
    // carry on across the second cheque: 1000 gives 300, 300, 300 and 100, and 800 gives 300, 300
    // and 200. When no document is a number, the added cheques get a dash. The last case keeps its
    // amounts although both pass the limit.
    const Caso casos[] = {
        {"sem limite", 0, {}, false, {{u"000123"_s, 1800.0}}},
        {"cheque do cabeçalho", 700, {}, false, {{u"000123"_s, 700.0}, {u"124"_s, 700.0}, {u"125"_s, 400.0}}},
        {"documentos numéricos",
         300,
         {{1000, u"10"_s}, {800, u"11"_s}},
         false,
         {{u"10"_s, 300.0}, {u"12"_s, 300.0}, {u"13"_s, 300.0}, {u"14"_s, 100.0}, {u"11"_s, 300.0}, {u"15"_s, 300.0},
          {u"16"_s, 200.0}}},
        {"documento não numérico",
         700,
         {{1000, u"CH-1"_s}, {800, u"CH-2"_s}},
         false,
         {{u"CH-1"_s, 700.0}, {u"-"_s, 300.0}, {u"CH-2"_s, 700.0}, {u"-"_s, 100.0}}},
        {"valores mantidos", 300, {{1000, u"10"_s}, {800, u"11"_s}}, true, {{u"10"_s, 1000.0}, {u"11"_s, 800.0}}},
    };
    int id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        inicia(db, ++id, tres);
        exec(u"UPDATE KORVA_FIN.TRANSACAO_PAGAMENTO SET VALOR_LIMITE_COBRANCA = :l WHERE ID_TRANSACAO_PAGAMENTO = :id"_s,
             {{u"l"_s, c.limite}, {u"id"_s, id}});
        // Called for an empty list as well, because it clears the cheques left from the round
        // before.
        cheques(db, c.cheques);
        // An empty list means the plain posting from the header; the flag that keeps the amounts
        // needs the longer call, with the retention argument passed as null.
        if (c.cheques.isEmpty())
            posta(db, id);
        else if (c.mantem)
            posta(db, id, kLiquidaChequesMantendo, {{u"p_comprovante_retencao"_s, QVariant()}, {u"p_manter_valor_cheques"_s, 1}});
        else
            posta(db, id, kLiquidaCheques);
        EXPECT_EQ(rows(kMovimentosCheque, {{u"id"_s, id}}), c.movimentos);
        // Whatever the cheques, the same titles are paid.
        EXPECT_EQ(titulo(1)[3], 0.0);
        EXPECT_EQ(titulo(2)[3], 0.0);
        EXPECT_EQ(titulo(3)[3], 500.0);
        db.Rollback();
    }
}

TEST_F(BaixaPagamento, ChequesThatDoNotAddUpToTheLinesAreRefused)
{
    struct Caso
    {
        QList<std::pair<double, QString>> cheques;
        const char* recusa;
    };
    // 1000 + 799.99 is one cent short of the 1800 of tres. An empty table is refused with a
    // message of its own, which names the transaction.
    const Caso casos[] = {
        {{{1000, u"1"_s}, {799.99, u"2"_s}}, "A soma dos cheques (R$ 1.799,99) difere do valor líquido dos títulos (R$ 1.800,00)."},
        {{}, "A transação de pagamento 1 não tem cheques a emitir."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recusa);
        // Id 1 is used in both rounds because the second message contains it.
        inicia(db, 1, tres);
        cheques(db, c.cheques);
        try {
            posta(db, 1, kLiquidaCheques);
            ADD_FAILURE() << "aceito";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.recusa), std::string::npos) << e.what();
            EXPECT_EQ(rowCount(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), 1);
        }
        db.Rollback();
        // The rollback covers the posting only. The header and working lines that inicia committed
        // have to be deleted before id 1 can be used again.
        exec(u"DELETE FROM KORVA_FIN.TRANSACAO_PAGAMENTO"_s);
        exec(u"DELETE FROM KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR"_s);
    }
}

} // namespace
