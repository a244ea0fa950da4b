/*
 * Switches both locales on construction and restores them on destruction.
 */
#include "tests/support/ScopedLocale.h"

#include <QString>

#include <clocale>
#include <cstring>

// Copied into a string because a later setlocale call may overwrite the returned buffer.
ScopedLocale::ScopedLocale(const char* name) : m_c(std::setlocale(LC_ALL, nullptr))
{
    const char* now = std::setlocale(LC_ALL, name);
    // "pt_BR.UTF-8" becomes "pt_BR" for Qt.
    const QLocale wanted(QString::fromLatin1(name).section(QLatin1Char('.'), 0, 0));
    QLocale::setDefault(wanted);
    m_active = now && std::strcmp(std::localeconv()->decimal_point, wanted.decimalPoint().toLatin1().constData()) == 0
               && QLocale().name() == wanted.name();
}

ScopedLocale::~ScopedLocale()
{
    QLocale::setDefault(m_qt);
    std::setlocale(LC_ALL, m_c.c_str());
}
