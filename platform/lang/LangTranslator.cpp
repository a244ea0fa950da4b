/*
 * Keeps texts by language and key and passes itself to a callback that puts them on the window.
 * The dispatcher's signal leads to applyTexts, and the callback's calls to text(key) ask the
 * dispatcher for its language at that moment. Storing a text does not run the callback.
 */
#include "platform/lang/LangTranslator.h"

#include "platform/lang/LangDispatcher.h"

LangTranslator::LangTranslator(QObject* parent) : QObject(parent) {}

void LangTranslator::setDispatcher(LangDispatcher* dispatcher)
{
    // Without this the previous dispatcher's changes would go on re-applying the texts.
    disconnect(m_connection);
    m_dispatcher = dispatcher;
    if (dispatcher)
        m_connection = connect(dispatcher, &LangDispatcher::languageChanged, this, [this] { applyTexts(); });
    applyTexts();
}

void LangTranslator::setText(int language, const QString& key, const QString& text)
{
    m_texts[language].insert(key, text);
}

void LangTranslator::setTexts(const QString& key, const QString& portuguese, const QString& spanish,
                              const QString& english)
{
    setText(LangDispatcher::Portuguese, key, portuguese);
    setText(LangDispatcher::Spanish, key, spanish);
    setText(LangDispatcher::English, key, english);
}

int LangTranslator::language() const
{
    // The QPointer becomes null when the dispatcher is destroyed, so this falls back to
    // Portuguese.
    return m_dispatcher ? m_dispatcher->ActiveLanguage() : int(LangDispatcher::Portuguese);
}

QString LangTranslator::text(int language, const QString& key) const
{
    // A key missing in language 3 is looked up in 1 on the second pass; a stored empty text counts
    // as found.
    for (int lang : {language, int(LangDispatcher::Portuguese)}) {
        const auto table = m_texts.constFind(lang);
        if (table == m_texts.constEnd())
            continue;
        const auto it = table->constFind(key);
        if (it != table->constEnd())
            return it.value();
    }
    return key;
}

QString LangTranslator::text(const QString& key) const
{
    return text(language(), key);
}

void LangTranslator::applyTexts()
{
    if (m_apply)
        m_apply(*this);
}
