// Fixture: a fixed clock, scripted dialogs, a recording desktop, and a customers dataset shown by a
// grid, for the report bases, listings, preview and exports.
#pragma once

#include "tests/platform_ui/MemoryDataSet.h"

#include "framework/shell/DesktopShell.h"
#include "platform/core/Clock.h"
#include "platform/db/DataSource.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class RecordingShell : public DesktopShell
{
public:
    void open(const QString& file) override { opened << file; }
    void print(const QString& file) override { printed << file; }
    QStringList opened;
    QStringList printed;
};

class ReportsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setClockForTesting(&clock);
        setDesktopShellForTesting(&shell);
    }
    void TearDown() override
    {
        setDesktopShellForTesting(nullptr);
        setClockForTesting(nullptr);
    }

    /// Customers with a text, an integer, a float, a date and a date-time column; rows numbered 1..count.
    void openCustomers(int count)
    {
        std::vector<QVariantList> rows;
        for (int i = 1; i <= count; ++i)
            rows.push_back({QStringLiteral("Cliente %1").arg(i), i * 10, i * 1.5, QDate(2024, 3, i % 28 + 1),
                            QDateTime(QDate(2024, 3, 1), QTime(8, i % 60, 0))});
        customers = std::make_unique<MemoryDataSet>(
            std::vector<MemoryDataSet::Column>{{.name = QStringLiteral("NOME"), .type = FieldType::String},
                                               {.name = QStringLiteral("CODIGO"), .type = FieldType::Integer},
                                               {.name = QStringLiteral("LIMITE"), .type = FieldType::Float},
                                               {.name = QStringLiteral("CADASTRO"), .type = FieldType::Date},
                                               {.name = QStringLiteral("VISITA"), .type = FieldType::DateTime}},
            std::move(rows));
        customers->Open();
        source.setDataSet(customers.get());
        grid.setDataSource(&source);
    }

    /// The text lines of a band kind ("PageFooter", ...) on every page.
    static QStringList linesOf(const ReportDocument& doc, const QString& band)
    {
        QStringList out;
        for (const QString& line : doc.toText(true).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (line.section(QLatin1Char(' '), 1, 1) == band)
                out << line;
        return out;
    }
    /// The x position of the first text item reading exactly text, as the text rendering writes it.
    static double xOf(const ReportDocument& doc, const QString& text)
    {
        for (const ReportPage& page : doc.pages)
            for (const PlacedItem& item : page.items)
                if (item.kind == PlacedItem::Text && item.text == text)
                    return item.rect.left();
        return -1;
    }
    static QStringList allTexts(const ReportDocument& doc)
    {
        QStringList out;
        for (int i = 0; i < doc.pageCount(); ++i)
            out << doc.pageTexts(i);
        return out;
    }

    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))};
    RecordingShell shell;
    ScriptedDialogs dialogs;
    std::unique_ptr<MemoryDataSet> customers;
    DataSource source;
    DBGrid grid;
};
