// Dates as Julian day numbers: round trips, including days whose midnight a clock change skipped.
#include "platform/core/DateValue.h"

#include <gtest/gtest.h>

TEST(DateValue, RoundTripsDatesAndTimes)
{
    const QDateTime cases[] = {
        QDateTime(QDate(1899, 12, 30), QTime(0, 0)),
        QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)),
        QDateTime(QDate(2025, 2, 22), QTime(12, 0)),
    };
    for (const QDateTime& dt : cases) {
        SCOPED_TRACE(dt.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(DateValue::fromJulian(DateValue::toJulian(dt)), dt);
    }
    EXPECT_EQ(DateValue::toJulian(QDate(1970, 1, 1)), DateValue::kUnixEpochJulian);
}

TEST(DateValue, KeepsADayWhoseMidnightWasSkippedByDaylightSaving)
{
    // In Brazil, daylight saving started at midnight on 04/11/2018: 00:00 never happened there.
    qputenv("TZ", "America/Sao_Paulo");
    const QDateTime dt = DateValue::fromJulian(DateValue::toJulian(QDate(2018, 11, 4)));
    EXPECT_TRUE(dt.isValid());
    EXPECT_EQ(dt.date(), QDate(2018, 11, 4));
}

TEST(DateValue, RepeatedConversionsGiveTheSameAnswersAsTheFirst)
{
    // More distinct values than recent answers are kept, visited twice, so hits, misses and
    // replaced answers all occur; times of day differ from the dates by fractions only.
    std::vector<std::pair<double, QDateTime>> expected;
    for (int i = 0; i < 600; ++i) {
        const QDateTime dt(QDate(2024, 1, 1).addDays(i % 300), QTime(i % 2 ? 13 : 0, i % 60));
        expected.emplace_back(DateValue::toJulian(dt), dt);
    }
    for (int round = 0; round < 2; ++round)
        for (const auto& [julian, dt] : expected)
            ASSERT_EQ(DateValue::fromJulian(julian), dt) << round << ' ' << dt.toString(Qt::ISODate).toStdString();
}
