// Qt's own texts (standard dialog buttons such as Cancel, Yes, No) in the session's language: the
// translations Qt ships are installed into the host's application object and replaced when the
// language changes. English is Qt's own language and needs none.
#pragma once

#include <QObject>
#include <QPointer>

class LangDispatcher;
class QTranslator;

class QtTranslations : public QObject
{
    Q_OBJECT
public:
    explicit QtTranslations(QObject* parent = nullptr);
    ~QtTranslations() override;

    /// Follows the dispatcher's language from now on and installs its translation at once.
    void setDispatcher(LangDispatcher* dispatcher);
    /// Installs the translation of language (1 Portuguese, 2 Spanish, 3 English) in place of the
    /// previous one. False when the language needs one that is not installed on this machine.
    bool apply(int language);
    /// The file name of Qt's translation of a language ("qtbase_pt_BR"); empty for English.
    static QString fileOf(int language);

private:
    void remove();
    QTranslator* m_translator = nullptr;
    QPointer<LangDispatcher> m_dispatcher;
};
