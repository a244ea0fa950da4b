#include "framework/routines/Sessao.h"

#include "host/LibraryGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

namespace {
constexpr auto kSqlDataHora = "SELECT SYSDATE FROM DUAL";
} // namespace

QDateTime DataHoraServidor()
{
    Database& db = DataBase();
    if (!db.Connected())
        throw DbError(QStringLiteral("Banco de dados \"%1\" não conectado").arg(db.DatabaseName));
    Statement st(db.Handle(), db.translate(QString::fromLatin1(kSqlDataHora))->sql);
    if (!st.step())
        throw DbError(QStringLiteral("SYSDATE não retornou linha"), QString::fromLatin1(kSqlDataHora));
    return st.value(0, FieldType::DateTime).toDateTime();
}
