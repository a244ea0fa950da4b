// One prepared SQLite statement with Oracle-style binding and typed column reads.
#pragma once

#include "platform/db/FieldType.h"
#include "platform/db/Param.h"

#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

class Statement
{
public:
    /// Prepares an already translated SQLite text; raises DbError on failure.
    Statement(sqlite3* db, const QString& sqliteSql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// Binds every ":NAME" of the statement from the list; raises DbError naming one that is missing
    /// from the list or was never given a value.
    void bind(const ParamList& params);
    /// Binds one value by parameter name (without the colon, any case).
    void bind(const QString& name, const QVariant& value);
    /// Advances to the next row; false at the end. Raises DbError on failure.
    bool step();
    void reset();

    int columnCount() const;
    QString columnName(int i) const;
    /// The declared type of a table column (DATE, NUMBER, VARCHAR2 ...); empty for expressions.
    QString columnDeclType(int i) const;
    /// DATE columns give QDateTime; text, numbers and blobs their natural QVariant; null gives QVariant().
    QVariant value(int i, FieldType hint = FieldType::Unknown) const;
    sqlite3_stmt* handle() const { return m_stmt; }

    /// Type that a declared column type maps to.
    static FieldType typeFromDecl(const QString& decl);
    /// Converts a value to what is bound: empty text → null, dates → Julian days, Booleans → 0/1.
    static void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
};
