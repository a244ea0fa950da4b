// The active user-interface language; translators of the windows follow it.
#pragma once

#include <QObject>
#include <QString>

class LangDispatcher : public QObject
{
    Q_OBJECT
public:
    enum Language { Portuguese = 1, Spanish = 2, English = 3 };

    explicit LangDispatcher(QObject* parent = nullptr);

    int ActiveLanguage() const { return m_active; }
    /// A number outside 1..3 selects Portuguese, the language every text exists in.
    void setActiveLanguage(int language);
    /// "Portuguese", "Spanish", "English"; empty for an unknown number.
    static QString languageName(int language);
    static constexpr int kLanguageCount = 3;

signals:
    void languageChanged(int language);

private:
    int m_active = Portuguese;
};
