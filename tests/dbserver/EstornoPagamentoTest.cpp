// Reversal of a bank payment and its undo on the database side, through the blocks the reversal
// dialog and the reversed-payments tab run: what moves where, the counter-movement, the title's
// state and the account balance; and the refusals.
#include "dbserver/ServerClock.h"
#include "platform/db/Database.h"
#include "platform/db/Param.h"
#include "tests/support/DbTest.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Posts real payments through the transaction package, reverses them and compares tables, title
// state and account balance before and after. The fixture leaves two bank movements to work on: a
// cheque that paid two titles and a transfer that paid one. Tests then go through estorna() for
// the reversal and through kDesfaz for the undo, naming a reversal by its number, which starts at
// 1 in each test's database. Transaction control is part of what is exercised: the reversal block
// leaves the commit to its caller, while the undo block commits itself.
const QString kEstorna = u"BEGIN korva_fin.pkg_titulo_pagar.estornar_pagamento(:sequencial_movimento, "
                         ":sequencial_titulo_pagar, :data, :codigo_historico, :valor, :id_pagamento_titulo, "
                         ":codigo_especie_movimento); END;"_s;
// The COMMIT sits inside the block, so a successful undo leaves no transaction open, while one
// that raises never reaches it and the caller has to roll back.
const QString kDesfaz = u"BEGIN korva_fin.pkg_titulo_pagar.desfazer_estorno_pagamento(:p_id_estorno_pagamento); COMMIT; END;"_s;

// Binds by name: the map iterates in key order, not in the order the placeholders appear, so each
// key must match a placeholder of the statement.
void bloco(Database& d, const QString& sql, const QVariantMap& p)
{
    ParamList list;
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        list.CreateParam(it.key()).setValue(it.value());
    d.Execute(sql, list);
}

class EstornoPagamento : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setServerClockForTesting(&relogio);
        db.Execute(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, NUMERO_CONTA) "
                   "VALUES (10, 1, '1234-5')"_s);
        db.Execute(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (5, 'Banco', 'B', 1)"_s);
        db.Execute(u"INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES "
                   "('CHE', 'Cheque', 'D'), ('DOC', 'Transferência', 'D'), ('DEP', 'Depósito', 'C'), ('EST', 'Estorno', 'C')"_s);
        // History 8 is tied to species EST. That link is what gives the counter-movement its
        // species when the caller passes none.
        db.Execute(u"INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO) "
                   "VALUES (7, 'Pagamento', 'CHE'), (8, 'Estorno de pagamento', 'EST')"_s);
        // An opening deposit of 5000 gives the balance checks a known start. Its key 900 stays
        // clear of the low numbers the tests use for payments.
        db.Execute(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
                   "DATA, VALOR, CODIGO_ESPECIE_MOVIMENTO) VALUES (900, 10, TO_DATE('01/12/2026', 'DD/MM/YYYY'), 5000, 'DEP')"_s);
        for (int t : {1, 2, 3})
            bloco(db, u"INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, VALOR) VALUES (:t, :n, 1000)"_s,
                  {{u"t"_s, t}, {u"n"_s, u"NF-%1"_s.arg(t)}});
        // Movement 1, a cheque, pays titles 1 and 2; movement 2, a transfer, pays title 3.
        paga(1, u"CHE"_s, {{1, 1000, 10}, {2, 400, 0}});
        // The ids 1 and 2 given here are also the movement numbers the tests later pass to
        // estorna(). The net amounts are 1000 + 10 + 400 = 1410 for the cheque and 1000 for the
        // transfer.
        paga(2, u"DOC"_s, {{3, 1000, 0}});
    }
    void TearDown() override
    {
        setServerClockForTesting(nullptr);
        DbTest::TearDown();
    }

    // The net amount is not stored here; paga() derives it as bruto + acrescimo, so the two cannot
    // disagree.
    struct Linha
    {
        int titulo;
        double bruto;
        double acrescimo;
    };
    /// A write-off posted by the landed posting block: transaction id, one movement of this species.
    void paga(int id, const QString& especie, const QList<Linha>& linhas)
    {
        bloco(db, u"BEGIN KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.GERA_TRANSACAO_PAGAMENTO(:id, 1, 1, :d, 5); COMMIT; END;"_s,
              {{u"id"_s, id}, {u"d"_s, QDate(2026, 12, 2)}});
        // Account, history and species must be on the transaction before the liquidation runs,
        // since the bank movement is generated from it.
        bloco(db, u"UPDATE KORVA_FIN.TRANSACAO_PAGAMENTO SET SEQUENCIAL_CONTA_CORRENTE = 10, CODIGO_HISTORICO_BANCARIO = 7, "
                  "CODIGO_ESPECIE_MOVIMENTO = :e, DOCUMENTO = 'D-1' WHERE ID_TRANSACAO_PAGAMENTO = :id"_s,
              {{u"e"_s, especie}, {u"id"_s, id}});
        // Line keys are id * 100 plus a running number, so transaction 1 gets 101 and 102 and
        // cannot collide with transaction 2's 201.
        int n = 0;
        for (const Linha& l : linhas)
            bloco(db, u"INSERT INTO KORVA_FIN.TRANSACAO_TITULO_PAGAR (ID_TRANSACAO_TITULO_PAGAR, ID_TRANSACAO_PAGAMENTO, "
                      "SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, VALOR_BRUTO, ACRESCIMO1, VALOR_LIQUIDO, CONTA_ACRESCIMO1, "
                      "DATA, MOEDA_PAGAMENTO, VALOR_COTACAO, OBSERVACAO) VALUES (:l, :id, :t, 5, :b, :a, :n, 31, "
                      "TO_DATE('02/12/2026', 'DD/MM/YYYY'), 1, 1, :o)"_s,
                  {{u"l"_s, id * 100 + ++n}, {u"id"_s, id}, {u"t"_s, l.titulo}, {u"b"_s, l.bruto}, {u"a"_s, l.acrescimo},
                   {u"n"_s, l.bruto + l.acrescimo}, {u"o"_s, u"obs %1"_s.arg(l.titulo)}});
        // Runs last because it settles the title lines inserted above; the blocks before it merely
        // prepare the transaction.
        bloco(db, u"BEGIN KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.LIQUIDACAO_TITULOS(:id); COMMIT; END;"_s, {{u"id"_s, id}});
    }
    // The amount passed is a deliberate 1, while the tests expect 1410 or 1000 on the
    // counter-movement, which shows that the sum comes from the reversed payments. When the block
    // throws, Commit() is skipped and a transaction may stay open, so tests of refusals check for
    // it.
    void estorna(int movimento, int titulo, const QString& especie = QString())
    {
        bloco(db, kEstorna,
              {{u"sequencial_movimento"_s, movimento}, {u"sequencial_titulo_pagar"_s, titulo},
               {u"data"_s, QDate(2026, 12, 10)}, {u"codigo_historico"_s, 8}, {u"valor"_s, 1},
               {u"id_pagamento_titulo"_s, QVariant()}, {u"codigo_especie_movimento"_s, especie}});
        db.Commit();
    }
    // Takes all columns in key order, so comparing two snapshots also catches a payment that
    // returns with a changed key, account or note.
    QList<QVariantList> pagamentos()
    {
        return rows(u"SELECT * FROM KORVA_FIN.PAGAMENTO_TITULO ORDER BY ID_PAGAMENTO_TITULO"_s);
    }
    QVariant saldo()
    {
        return scalar(u"SELECT SALDO FROM KORVA_FIN.V_SALDO_CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 10"_s);
    }
    bool aberto(int t)
    {
        return scalar(u"SELECT DATA_BAIXA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t"_s, {{u"t"_s, t}}).isNull();
    }

    FixedClock relogio{QDateTime(QDate(2026, 12, 10), QTime(9, 30))};
};

// A transfer reverses the cursor's title only; a cheque reverses every title it paid. The
// counter-movement carries the sum of the reversed nets, on the same account, with the history's
// species when none is given; the titles reopen and the balance comes back.
TEST_F(EstornoPagamento, ReversesTheTitleOrEveryTitleOfACheque)
{
    // Proves that SetUp really posted both payments: 5000 - 1410 - 1000 = 2590. Otherwise the
    // final balance of 5000 would mean nothing.
    EXPECT_EQ(saldo(), 5000.0 - 1410 - 1000);
    struct Caso
    {
        int movimento, titulo;
        QString especie;
        QList<int> estornados;
        double valor;
        QString especieGerada;
    };
    // The second case names title 2 yet expects title 1 reversed as well, because movement 1 is a
    // cheque. Its amount of 1410 includes the surcharge of 10 on title 1. The first case passes
    // DEP to show that a given species wins over the history's EST.
    const Caso casos[] = {{2, 3, u"DEP"_s, {3}, 1000, u"DEP"_s}, {1, 2, QString(), {1, 2}, 1410, u"EST"_s}};
    // Follows the reversal numbers, which go up by one for each successful reversal, so the cases
    // must run in this order.
    int estorno = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.movimento);
        estorna(c.movimento, c.titulo, c.especie);
        ++estorno;
        // value(0) yields an empty list when no reversal row exists, so the comparison fails
        // cleanly instead of reading past the end.
        const QVariantList e = rows(u"SELECT e.ID_MOVIMENTO_ESTORNADO, m.SEQUENCIAL_CONTA_CORRENTE, TO_CHAR(m.DATA, 'DD/MM/YYYY'), "
                                    "m.CODIGO_HISTORICO_BANCARIO, m.CODIGO_ESPECIE_MOVIMENTO, m.VALOR "
                                    "FROM KORVA_FIN.ESTORNO_PAGAMENTO e JOIN KORVA_FIN.MOVIMENTO_BANCARIO m "
                                    "ON m.SEQUENCIAL_MOVIMENTO_BANCARIO = e.ID_MOVIMENTO_GERADO WHERE e.ID_ESTORNO_PAGAMENTO = :e"_s,
                                    {{u"e"_s, estorno}})
                                   .value(0);
        EXPECT_EQ(e, (QVariantList{c.movimento, 10, u"10/12/2026"_s, 8, c.especieGerada, c.valor}));
        QList<QVariantList> titulos;
        for (int t : c.estornados) {
            titulos << QVariantList{t};
            EXPECT_TRUE(aberto(t)) << t;
        }
        EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVA_FIN.ESTORNO_PAGAMENTO_TITULO WHERE ID_ESTORNO_PAGAMENTO = :e "
                       "ORDER BY 1"_s,
                       {{u"e"_s, estorno}}),
                  titulos);
    }
    // Both cases together have reversed all three payments, and the two counter-movements bring
    // the 2410 back to the account.
    EXPECT_TRUE(pagamentos().isEmpty());
    EXPECT_EQ(saldo(), 5000.0);
}

// The undo writes every payment back exactly as it was and removes the reversal and its movement.
TEST_F(EstornoPagamento, UndoPutsThePaymentsBackAsTheyWere)
{
    // Both snapshots must be taken before the reversal, since the undo is judged by equality with
    // them.
    const QList<QVariantList> antes = pagamentos();
    const QList<QVariantList> movimentos = rows(u"SELECT * FROM KORVA_FIN.MOVIMENTO_BANCARIO ORDER BY 1"_s);
    estorna(1, 1);
    // The cheque's two payments are gone and the transfer's remains. This confirms there is
    // something for the undo to restore.
    ASSERT_EQ(pagamentos().size(), 1);
    bloco(db, kDesfaz, {{u"p_id_estorno_pagamento"_s, 1}});
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(pagamentos(), antes);
    // Equality with the earlier snapshot also means that the counter-movement is deleted, not
    // offset by a further entry.
    EXPECT_EQ(rows(u"SELECT * FROM KORVA_FIN.MOVIMENTO_BANCARIO ORDER BY 1"_s), movimentos);
    EXPECT_EQ(rowCount(u"KORVA_FIN.ESTORNO_PAGAMENTO"_s), 0);
    EXPECT_EQ(rowCount(u"KORVA_FIN.ESTORNO_PAGAMENTO_TITULO"_s), 0);
    EXPECT_FALSE(aberto(1));
    EXPECT_EQ(saldo(), 5000.0 - 1410 - 1000);
}

// Refusals leave everything as it was: an unknown movement, a title the movement did not pay, an
// unknown reversal, and the undo of a title paid again meanwhile.
TEST_F(EstornoPagamento, RefusalsLeaveNothing)
{
    // Creates reversal 1, and the new payment right after it settles title 3 again. That is the
    // state the last case needs for its refusal.
    estorna(2, 3);
    paga(3, u"DOC"_s, {{3, 1000, 0}});
    // Reads the four tables a reversal or undo writes to into one flat list. It captures this and
    // queries again on each call, so the same lambda serves for before and after.
    const auto tudo = [this] {
        QList<QVariantList> r;
        for (const char* t : {"MOVIMENTO_BANCARIO", "PAGAMENTO_TITULO", "ESTORNO_PAGAMENTO", "ESTORNO_PAGAMENTO_TITULO"})
            r << rows(u"SELECT * FROM KORVA_FIN.%1 ORDER BY 1"_s.arg(QLatin1String(t)));
        return r;
    };
    const auto antes = tudo();
    struct Caso
    {
        const char* nome;
        std::function<void()> acao;
    };
    // The second case names a movement that exists but never paid title 1, and the third a
    // reversal number never issued. The last undoes a real reversal, refused because its title has
    // been paid again.
    const Caso casos[] = {
        {"movimento inexistente", [&] { estorna(77, 1); }},
        {"título fora do movimento", [&] { estorna(2, 1); }},
        {"estorno inexistente", [&] { bloco(db, kDesfaz, {{u"p_id_estorno_pagamento"_s, 99}}); }},
        {"título pago de novo", [&] { bloco(db, kDesfaz, {{u"p_id_estorno_pagamento"_s, 1}}); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_ANY_THROW(c.acao());
        // The failed block may or may not have left a transaction open. Rolling back ends it, so
        // the next case starts fresh and the comparison sees committed data.
        if (db.InTransaction())
            db.Rollback();
        EXPECT_EQ(tudo(), antes);
    }
}

// An invoice payment made after the reversal and dated after the reversed payment, in full or in part,
// refuses the undo: the old payment coming back would pay the title beyond its value.
TEST_F(EstornoPagamento, UndoRefusedWhenPaidAgainByInvoice)
{
    estorna(2, 3);
    // The partial amount matters: with 300 the title is still open, but the returning 1000 would
    // bring it to 1300 against a value of 1000. A check on the settlement date alone would let
    // that through.
    for (const double valor : {1000.0, 300.0}) {
        SCOPED_TRACE(valor);
        bloco(db, u"INSERT INTO KORVA_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, "
                  "DATA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (KORVA_FIN.SQ_PAGAMENTO_TITULO.NEXTVAL, 3, 5, "
                  "TO_DATE('20/12/2026', 'DD/MM/YYYY'), :v, :v)"_s,
              {{u"v"_s, valor}});
        // Commits the invoice payment first, so that the rollback after the refused undo cannot
        // remove it too.
        db.Commit();
        EXPECT_ANY_THROW(bloco(db, kDesfaz, {{u"p_id_estorno_pagamento"_s, 1}}));
        if (db.InTransaction())
            db.Rollback();
        EXPECT_TRUE(rows(u"SELECT 1 FROM KORVA_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_TITULO_PAGAR = 3"_s).isEmpty());
        // The reversal's record of title 3 must survive the refusal, since it is what a later undo
        // would restore from.
        EXPECT_EQ(rowCount(u"KORVA_FIN.ESTORNO_PAGAMENTO_TITULO"_s), 1);
        // The invoice payment of 1000 settles the title and 300 leaves it open, and the refused
        // undo must not have changed either state.
        EXPECT_EQ(aberto(3), valor < 1000);
        // Clears the payment so the second round tests 300 by itself; with the first 1000 still
        // there the title would count as fully paid.
        db.Execute(u"DELETE FROM KORVA_FIN.PAGAMENTO_FATURA"_s);
        db.Commit();
    }
}

} // namespace
