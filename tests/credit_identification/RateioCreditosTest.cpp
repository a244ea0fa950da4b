// The spread of a settlement's additions and discounts over the receipts of the credits that pay it.
#include "credit-identification/RateioCreditos.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Table-driven checks of RateiaCreditos, which splits four totals over a list of net amounts, and
// of Centavos, the rounding to whole cents. Each table row goes through one loop that compares
// every credit's parcel with the expected figures and then the column sums with the totals. In
// every row gross plus additions less discounts equals the credit's net amount, so a new row must
// balance the same way. Separate tests cover refusal, empty input and rounding.
struct Caso
{
    const char* nome;
    // Slot order is addition 1, addition 2, discount 1, discount 2, the same order as columns 1 to
    // 4 of esperado.
    SlotsRateio totais;
    std::vector<double> liquidos;
    /// Per credit: gross, addition 1, addition 2, discount 1, discount 2.
    std::vector<std::array<double, 5>> esperado;
};

// Order of the credits matters, since rests and excesses move along the list. With 30 over {2, 5,
// 100} each share is 10: the first keeps 2 and passes on 8, 4 to each later credit; the second
// then faces 14, keeps 5 and passes on 9; the third ends with 10 + 4 + 9 = 23.
const Caso kCasos[] = {
    {"three credits share an addition of 10.00; the last takes the cent the rounding left",
     {10, 0, 0, 0}, {30, 30, 50}, {{{26.67, 3.33, 0, 0, 0}, {26.67, 3.33, 0, 0, 0}, {46.66, 3.34, 0, 0, 0}}}},
    {"one credit carries every slot whole",
     {5, 2, 3, 1}, {100}, {{{97, 5, 2, 3, 1}}}},
    {"a half cent share rounds away from zero; the last credit takes the rest",
     {0.05, 0, 0.05, 0}, {10, 10}, {{{10, 0.03, 0, 0.03, 0}, {10, 0.02, 0, 0.02, 0}}}},
    {"discounts only raise the gross",
     {0, 0, 10, 0}, {40, 60}, {{{45, 0, 0, 5, 0}, {65, 0, 0, 5, 0}}}},
    {"a credit smaller than its addition takes its whole amount; the excess spreads over the later credits",
     {30, 0, 0, 0}, {4, 100, 100}, {{{0, 4, 0, 0, 0}, {87, 13, 0, 0, 0}, {87, 13, 0, 0, 0}}}},
    {"with both additions the small credit takes half of its amount in each; each excess moves on",
     {10, 10, 0, 0}, {4, 50}, {{{0, 2, 2, 0, 0}, {34, 8, 8, 0, 0}}}},
    {"a credit with a discount carries additions up to its amount; its gross is its discount",
     {20, 0, 2, 0}, {5, 100}, {{{1, 5, 0, 1, 0}, {86, 15, 0, 1, 0}}}},
    {"a second overflow moves its incoming carry on too",
     {30, 0, 0, 0}, {2, 5, 100}, {{{0, 2, 0, 0, 0}, {0, 5, 0, 0, 0}, {77, 23, 0, 0, 0}}}},
    {"only addition 2: addition 1 stays empty",
     {0, 9, 0, 0}, {2, 100}, {{{0, 0, 2, 0, 0}, {93, 0, 7, 0, 0}}}},
    {"what the last credit cannot carry goes back to an earlier credit with room",
     {10, 0, 0, 0}, {100, 1}, {{{91, 9, 0, 0, 0}, {0, 1, 0, 0, 0}}}},
};

TEST(RateioCreditos, SharesRemaindersAndCarriesAddUpToTheTotals)
{
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        const auto r = RateiaCreditos(c.totais, c.liquidos);
        ASSERT_TRUE(r.has_value());
        ASSERT_EQ(r->size(), c.esperado.size());
        // Summed as whole cents, so the comparison with the totals is exact and free of
        // floating-point drift.
        std::array<long long, 4> soma{};
        for (size_t k = 0; k < r->size(); ++k) {
            SCOPED_TRACE("credit " + std::to_string(k + 1));
            const ParcelaCredito& p = (*r)[k];
            const auto& e = c.esperado[k];
            EXPECT_DOUBLE_EQ(p.liquido, c.liquidos[k]);
            EXPECT_DOUBLE_EQ(p.bruto, e[0]);
            EXPECT_DOUBLE_EQ(p.ajustes.acrescimo1, e[1]);
            EXPECT_DOUBLE_EQ(p.ajustes.acrescimo2, e[2]);
            EXPECT_DOUBLE_EQ(p.ajustes.desconto1, e[3]);
            EXPECT_DOUBLE_EQ(p.ajustes.desconto2, e[4]);
            EXPECT_GE(p.bruto, 0);
            soma[0] += Centavos(p.ajustes.acrescimo1);
            soma[1] += Centavos(p.ajustes.acrescimo2);
            soma[2] += Centavos(p.ajustes.desconto1);
            soma[3] += Centavos(p.ajustes.desconto2);
        }
        EXPECT_EQ(soma[0], Centavos(c.totais.acrescimo1));
        EXPECT_EQ(soma[1], Centavos(c.totais.acrescimo2));
        EXPECT_EQ(soma[2], Centavos(c.totais.desconto1));
        EXPECT_EQ(soma[3], Centavos(c.totais.desconto2));
    }
}

TEST(RateioCreditos, AdditionsBeyondWhatTheCreditsHoldAreRefused)
{
    EXPECT_FALSE(RateiaCreditos({5, 0, 0, 0}, {1}).has_value());
    // Each addition alone would fit the 3.00 available; together they need 6.00, so the limit
    // applies to their sum.
    EXPECT_FALSE(RateiaCreditos({3, 3, 0, 0}, {1, 2}).has_value());
    // No credits and nothing to spread is a success with an empty list, not a refusal.
    EXPECT_TRUE(RateiaCreditos({}, {}).value().empty());
}

TEST(RateioCreditos, CentsRoundHalfAwayFromZero)
{
    // The double nearest 1.005 lies just below it, so multiplying by 100 and rounding plainly
    // would give 100.
    EXPECT_EQ(Centavos(1.005), 101);
    EXPECT_EQ(Centavos(-1.005), -101);
    EXPECT_EQ(Centavos(2.344999), 234);
}

} // namespace
