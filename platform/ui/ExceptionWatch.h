// Lets whoever shows a window learn whether something failed inside it: the failures that reach the
// application-wide exception handler while a watch lives are counted (silent aborts are not).
#pragma once

class ExceptionWatch
{
public:
    ExceptionWatch();
    ~ExceptionWatch();
    ExceptionWatch(const ExceptionWatch&) = delete;
    ExceptionWatch& operator=(const ExceptionWatch&) = delete;
    int failures() const { return m_failures; }

    /// Counts one failure in every watch alive (watches nest); the exception handler calls it.
    static void noteFailure();

private:
    ExceptionWatch* m_outer;
    int m_failures = 0;
};
