/*
 * Keeps one process-wide pointer to the clock in force, which starts at the system clock and can
 * be replaced.
 */
#include "platform/core/Clock.h"

namespace {
class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
const SystemClock kSystemClock;
const Clock* g_clock = &kSystemClock;
} // namespace

const Clock& localClock()
{
    return *g_clock;
}

void setClockForTesting(const Clock* c)
{
    g_clock = c ? c : &kSystemClock;
}
