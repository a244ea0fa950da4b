// The local clock of the workstation; tests replace it to fix "now".
#pragma once

#include <QDateTime>

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

/// The local clock in force: the system clock unless a test installed another one.
const Clock& localClock();
/// nullptr restores the system clock. The caller keeps ownership.
void setClockForTesting(const Clock* c);

/// A clock that always answers the same instant; for tests.
class FixedClock : public Clock
{
public:
    explicit FixedClock(QDateTime at) : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }
    void set(const QDateTime& at) { m_at = at; }

private:
    QDateTime m_at;
};
