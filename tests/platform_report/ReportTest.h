// Fixture: a table of sales rows and a report over them, read back through the text rendering.
#pragma once

#include "tests/support/DbTest.h"

#include "platform/core/Clock.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"

#include <QStringList>

#include <ostream>

// Gives report tests a sales table, a fixed clock and a query that feeds a report, plus helpers
// that flatten a prepared document into lists of strings. A test inserts rows, then calls
// openSales, then prepares the report, since the query reads the table when it is opened.
// GoogleTest picks up the QString printer here, so failures show quoted text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// Holds bare UTF-8 pointers so rows can be written as brace lists; the texts must outlive the call
// to insert.
struct Sale
{
    const char* regiao;
    const char* cliente;
    const char* nome;
    double valor;
};

class ReportTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec(QStringLiteral("CREATE TABLE VENDA (ID NUMBER(10) PRIMARY KEY, REGIAO VARCHAR2(10), "
                            "CLIENTE VARCHAR2(10), NOME VARCHAR2(40), VALOR NUMBER(15,2), DATA DATE)"));
        setClockForTesting(&clock);
    }
    void TearDown() override
    {
        // The clock is a member of the fixture, so the global pointer to it has to be cleared
        // before the fixture is destroyed.
        setClockForTesting(nullptr);
        DbTest::TearDown();
    }

    void insert(std::initializer_list<Sale> sales)
    {
        for (const Sale& s : sales) {
            ++lastId;
            // The day is lastId % 28 + 1, which stays within 1 to 28: row 1 gets 2 March, row 27
            // gets 28 March and row 28 gets 1 March.
            exec(QStringLiteral("INSERT INTO VENDA VALUES (:ID, :R, :C, :N, :V, :D)"),
                 {{QStringLiteral("ID"), lastId},
                  {QStringLiteral("R"), QString::fromUtf8(s.regiao)},
                  {QStringLiteral("C"), QString::fromUtf8(s.cliente)},
                  {QStringLiteral("N"), QString::fromUtf8(s.nome)},
                  {QStringLiteral("V"), s.valor},
                  {QStringLiteral("D"), QDateTime(QDate(2024, 3, lastId % 28 + 1), QTime(0, 0))}});
        }
    }
    void insertNumbered(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Kept in a named variable because Sale stores only the pointer, which must stay valid
            // until insert returns.
            const QByteArray name = QStringLiteral("Item %1").arg(lastId + 1).toUtf8();
            insert({{"S", "A", name.constData(), 1.0}});
        }
    }
    void openSales()
    {
        sales.setDatabase(&db);
        sales.SQL.setText(QStringLiteral("SELECT ID, REGIAO, CLIENTE, NOME, VALOR, DATA FROM VENDA ORDER BY ID"));
        sales.Open();
        report.DataSet = &sales;
    }

    /// Lines of the text rendering whose band is `band`, without the page and band prefix.
    static QStringList linesOf(const ReportDocument& doc, const QString& band)
    {
        QStringList out;
        for (const QString& line : doc.toText(true).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList parts = line.split(QLatin1Char(' '));
            if (parts.value(1) == band)
                out << line;
        }
        return out;
    }
    static QStringList allTexts(const ReportDocument& doc)
    {
        QStringList out;
        for (int i = 0; i < doc.pageCount(); ++i)
            out << doc.pageTexts(i);
        return out;
    }

    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))};
    int lastId = 0;
    // Declared before the report, so it is destroyed after the report that points to it.
    Query sales;
    Report report;
};
