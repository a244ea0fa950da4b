// Fixture: each test gets a fresh in-memory database with the schema and the server routines.
#pragma once

#include "platform/db/Database.h"

#include <QVariant>

#include <gtest/gtest.h>

struct sqlite3;

class DbTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs a statement (Oracle dialect) and returns the first column of the first row.
    QVariant scalar(const QString& sql, const QVariantMap& params = {});
    /// All rows of a statement, each as its column values.
    QList<QVariantList> rows(const QString& sql, const QVariantMap& params = {});
    void exec(const QString& sql, const QVariantMap& params = {});
    int rowCount(const QString& table);

    sqlite3* handle = nullptr;
    Database db;
    /// The database file; a fixture that needs a second connection to it sets a real file.
    QString databasePath = QStringLiteral(":memory:");
};
