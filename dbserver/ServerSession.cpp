#include "dbserver/ServerSession.h"

#include <QRandomGenerator>

#include <sqlite3.h>

#include <mutex>
#include <unordered_map>

namespace {
std::mutex g_mutex;
std::unordered_map<sqlite3*, ServerSession*> g_sessions;

struct Holder
{
    sqlite3* db;
    ServerSession* session;
};

void destroyHolder(void* p)
{
    auto* h = static_cast<Holder*>(p);
    {
        std::lock_guard lock(g_mutex);
        auto it = g_sessions.find(h->db);
        if (it != g_sessions.end() && it->second == h->session)
            g_sessions.erase(it);
    }
    delete h->session;
    delete h;
}

void noop(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_null(ctx);
}

// A connection with unfinalized statements only turns into a zombie on sqlite3_close_v2 (and
// sqlite3_close refuses it): the routines' statements go first, then the connection closes and
// ends the session.
int onTrace(unsigned event, void*, void* db, void*)
{
    if (event == SQLITE_TRACE_CLOSE)
        if (ServerSession* s = sessionOf(static_cast<sqlite3*>(db)))
            s->statements.clear();
    return 0;
}
} // namespace

ServerSession* sessionOf(sqlite3* db)
{
    std::lock_guard lock(g_mutex);
    auto it = g_sessions.find(db);
    return it == g_sessions.end() ? nullptr : it->second;
}

ServerSession& attachSession(sqlite3* db)
{
    if (ServerSession* s = sessionOf(db))
        return *s;
    auto* holder = new Holder{db, new ServerSession};
    holder->session->sessionId = static_cast<qint64>(QRandomGenerator::system()->bounded(Q_UINT64_C(1) << 48)) + 1;
    {
        std::lock_guard lock(g_mutex);
        g_sessions[db] = holder->session;
    }
    // The holder's destructor runs when the connection closes, which ends the session.
    sqlite3_create_function_v2(db, "KORVA_SESSION_HOLDER", 0, SQLITE_UTF8, holder, noop, nullptr, nullptr,
                               destroyHolder);
    sqlite3_trace_v2(db, SQLITE_TRACE_CLOSE, onTrace, nullptr);
    return *holder->session;
}
