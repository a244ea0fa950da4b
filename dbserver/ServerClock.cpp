#include "dbserver/ServerClock.h"

namespace {
class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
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
