#include "dbserver/ServerClock.h"

namespace {
// Whole seconds, as SYSDATE keeps them (every reader takes the date or the seconds). The local time
// of a second is worked out once: each conversion re-reads the time-zone file, and a register asks
// the time for every row it lists.
class SystemClock : public Clock
{
public:
    QDateTime now() const override
    {
        const qint64 segundo = QDateTime::currentMSecsSinceEpoch() / 1000;
        thread_local qint64 ultimo = -1;
        thread_local QDateTime local;
        if (segundo != ultimo) {
            local = QDateTime::fromSecsSinceEpoch(segundo);
            ultimo = segundo;
        }
        return local;
    }
};
const SystemClock kSystemClock;
const Clock* g_server = &kSystemClock;
} // namespace

const Clock& serverClock()
{
    return *g_server;
}

void setServerClockForTesting(const Clock* c)
{
    g_server = c ? c : &kSystemClock;
}
