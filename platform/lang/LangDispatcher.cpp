/*
 * Holds the active language number and signals when it really changes. A number is valid when the
 * table gives it a name, so setActiveLanguage and languageName share one list.
 */
#include "platform/lang/LangDispatcher.h"

namespace {
struct LanguageInfo
{
    int number;
    const char* name;
};
constexpr LanguageInfo kLanguages[] = {
    {.number = LangDispatcher::Portuguese, .name = "Portuguese"},
    {.number = LangDispatcher::Spanish, .name = "Spanish"},
    {.number = LangDispatcher::English, .name = "English"},
};
} // namespace

LangDispatcher::LangDispatcher(QObject* parent) : QObject(parent) {}

QString LangDispatcher::languageName(int language)
{
    for (const auto& l : kLanguages)
        if (l.number == language)
            return QString::fromLatin1(l.name);
    return {};
}

void LangDispatcher::setActiveLanguage(int language)
{
    if (languageName(language).isEmpty())
        language = Portuguese;
    // Compared after the fallback: 7 while Portuguese is active becomes 1 and emits nothing.
    if (language == m_active)
        return;
    // Stored before the signal, because slots such as LangTranslator's read ActiveLanguage again.
    m_active = language;
    emit languageChanged(m_active);
}
