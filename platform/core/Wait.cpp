/*
 * Holds one process-wide pointer to the waiter in force.
 */
#include "platform/core/Wait.h"

#include <QThread>

namespace {
class SleepingWaiter : public Waiter
{
public:
    void wait(std::chrono::milliseconds duration) const override { QThread::msleep(static_cast<unsigned long>(duration.count())); }
};
const SleepingWaiter kSleepingWaiter;
const Waiter* g_waiter = &kSleepingWaiter;
} // namespace

const Waiter& waiter()
{
    return *g_waiter;
}

void setWaiterForTesting(const Waiter* w)
{
    // The pointer is thus never null, and waiter() dereferences it unchecked. A test must restore
    // it before its own waiter is destroyed.
    g_waiter = w ? w : &kSleepingWaiter;
}
