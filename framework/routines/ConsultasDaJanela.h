// The queries and update objects a window makes for itself in its set-up, kept until the window goes.
// One owner for all of them, so each window states only names and statements.
#pragma once

#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QString>

#include <memory>
#include <vector>

class ConsultasDaJanela
{
public:
    /// A query of the host's database named nome, with the statement sql.
    Query* nova(const QString& nome, const QString& sql);
    /// An update object with these statements, through which q applies its cached updates.
    UpdateSQL* atualizacao(Query& q, const QString& insere, const QString& modifica, const QString& exclui);
    /// An update object with only its modify statement and, when given, its delete statement, for a
    /// query to take when it needs it.
    UpdateSQL* atualizacao(const QString& modifica, const QString& exclui = QString());

private:
    std::vector<std::unique_ptr<Query>> m_queries;
    std::vector<std::unique_ptr<UpdateSQL>> m_updates;
};
