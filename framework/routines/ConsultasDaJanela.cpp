/*
 * Creates queries and update objects on the heap and keeps their owning pointers in two lists. The
 * raw pointers handed out therefore stay good while the owner lives, even when a list grows and
 * moves its elements.
 */
#include "framework/routines/ConsultasDaJanela.h"

#include "host/LibraryGlobals.h"

Query* ConsultasDaJanela::nova(const QString& nome, const QString& sql)
{
    m_queries.push_back(std::make_unique<Query>(&::DataBase()));
    Query* q = m_queries.back().get();
    q->Name = nome;
    q->SQL.setText(sql);
    return q;
}

UpdateSQL* ConsultasDaJanela::atualizacao(Query& q, const QString& insere, const QString& modifica, const QString& exclui)
{
    m_updates.push_back(std::make_unique<UpdateSQL>());
    UpdateSQL* u = m_updates.back().get();
    u->InsertSQL.setText(insere);
    u->ModifySQL.setText(modifica);
    u->DeleteSQL.setText(exclui);
    q.CachedUpdates = true;
    q.UpdateObject = u;
    return u;
}

UpdateSQL* ConsultasDaJanela::atualizacao(const QString& modifica, const QString& exclui)
{
    m_updates.push_back(std::make_unique<UpdateSQL>());
    UpdateSQL* u = m_updates.back().get();
    u->ModifySQL.setText(modifica);
    // Without exclui the DeleteSQL of the new object is not touched.
    if (!exclui.isEmpty())
        u->DeleteSQL.setText(exclui);
    return u;
}
