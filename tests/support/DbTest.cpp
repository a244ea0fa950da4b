#include "tests/support/DbTest.h"

#include "dbserver/Server.h"
#include "platform/db/Statement.h"
#include "platform/ui/DialogService.h"

#include <sqlite3.h>

void DbTest::SetUp()
{
    handle = Server::Open(databasePath);
    db.AdoptHandle(handle);
    // No write transaction waits on a person: on the embedded database every other user's posting
    // would wait for the dialog and then fail.
    setDialogOpeningCheck([this](const QString& dialogo) {
        if (db.HoldsWriteLock())
            ADD_FAILURE() << "a dialog opened while the connection holds a write transaction: " << dialogo.toStdString();
    });
}

void DbTest::TearDown()
{
    setDialogOpeningCheck(nullptr);
    db.Close();
    sqlite3_close_v2(handle);
    handle = nullptr;
}

static ParamList toParams(const QVariantMap& params)
{
    ParamList list;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        list.CreateParam(it.key()).setValue(it.value());
    return list;
}

QList<QVariantList> DbTest::rows(const QString& sql, const QVariantMap& params)
{
    auto t = db.translate(sql);
    Statement st(handle, t->sql);
    st.bind(toParams(params));
    QList<QVariantList> out;
    while (st.step()) {
        QVariantList row;
        for (int i = 0; i < st.columnCount(); ++i)
            row << st.value(i, Statement::typeFromDecl(st.columnDeclType(i)));
        out << row;
    }
    return out;
}

QVariant DbTest::scalar(const QString& sql, const QVariantMap& params)
{
    const auto r = rows(sql, params);
    return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
}

void DbTest::exec(const QString& sql, const QVariantMap& params)
{
    ParamList list = toParams(params);
    db.Execute(sql, list);
}

int DbTest::rowCount(const QString& table)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}
