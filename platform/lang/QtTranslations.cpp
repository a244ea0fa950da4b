/*
 * Keeps at most one translator of its own installed in the application object. A language change
 * runs apply, which takes the old translator out before loading the next, and the destructor takes
 * out the last.
 */
#include "platform/lang/QtTranslations.h"

#include "platform/lang/LangDispatcher.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QtTranslations::QtTranslations(QObject* parent) : QObject(parent) {}

QtTranslations::~QtTranslations()
{
    remove();
}

QString QtTranslations::fileOf(int language)
{
    switch (language) {
    case LangDispatcher::Spanish:
        return QStringLiteral("qtbase_es");
    case LangDispatcher::English:
        return {};
    // Unknown numbers get the Portuguese file, in line with the dispatcher's fallback.
    default:
        return QStringLiteral("qtbase_pt_BR");
    }
}

void QtTranslations::setDispatcher(LangDispatcher* dispatcher)
{
    if (m_dispatcher)
        disconnect(m_dispatcher, nullptr, this, nullptr);
    m_dispatcher = dispatcher;
    // Clearing the dispatcher stops the following but leaves the current translation installed.
    if (!dispatcher)
        return;
    connect(dispatcher, &LangDispatcher::languageChanged, this, &QtTranslations::apply);
    apply(dispatcher->ActiveLanguage());
}

void QtTranslations::remove()
{
    if (!m_translator)
        return;
    // The application object may be gone before this one; the translator is then just deleted.
    if (QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_translator);
    delete m_translator;
    m_translator = nullptr;
}

bool QtTranslations::apply(int language)
{
    // Done before loading, so after a failed load the previous language does not stay installed.
    remove();
    const QString file = fileOf(language);
    if (file.isEmpty() || !QCoreApplication::instance())
        return true;
    auto* translator = new QTranslator;
    if (!translator->load(file, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    // Set after a successful load, so a non-null m_translator is one that gets installed.
    m_translator = translator;
    QCoreApplication::installTranslator(m_translator);
    return true;
}
