// Switches the workstation's locale (Qt's default and the C library's) for one test and back.
#pragma once

#include <QLocale>

#include <string>

/// The C library's switch needs the locale generated on the machine (scripts/install-deps.sh
/// does it): a test asserts active(), so a missing locale fails instead of testing the C locale.
class ScopedLocale
{
public:
    /// name: the C library's locale, e.g. "pt_BR.UTF-8"; Qt's default follows the same name.
    explicit ScopedLocale(const char* name);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    bool active() const { return m_active; }

private:
    QLocale m_qt;
    std::string m_c;
    bool m_active = false;
};
