// Fixed pauses the business code makes (a remote service preparing a file); tests replace the waiter
// to record the pauses instead of sleeping.
#pragma once

#include <QList>

#include <chrono>

class Waiter
{
public:
    virtual ~Waiter() = default;
    virtual void wait(std::chrono::milliseconds duration) const = 0;
};

/// The waiter in force: a real pause unless a test installed another one.
const Waiter& waiter();
/// nullptr restores the real pause. The caller keeps ownership.
void setWaiterForTesting(const Waiter* w);

/// Records every pause asked and returns at once; for tests.
class RecordingWaiter : public Waiter
{
public:
    void wait(std::chrono::milliseconds duration) const override { m_waits.push_back(duration); }
    const QList<std::chrono::milliseconds>& waits() const { return m_waits; }

private:
    mutable QList<std::chrono::milliseconds> m_waits;
};
