// The texts of one window in each language; re-applies them when the dispatcher's language changes.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class LangDispatcher;

class LangTranslator : public QObject
{
    Q_OBJECT
public:
    /// Called with the translator whenever its texts must be put on the window again.
    using Apply = std::function<void(const LangTranslator&)>;

    explicit LangTranslator(QObject* parent = nullptr);

    /// Follows the dispatcher's language from now on and applies the texts at once.
    void setDispatcher(LangDispatcher* dispatcher);
    LangDispatcher* dispatcher() const { return m_dispatcher; }
    void setApply(Apply apply) { m_apply = std::move(apply); }

    void setText(int language, const QString& key, const QString& text);
    /// Sets the same key in languages 1, 2 and 3 at once.
    void setTexts(const QString& key, const QString& portuguese, const QString& spanish, const QString& english);

    /// The language the texts are read in: the dispatcher's, or 1 without a dispatcher.
    int language() const;
    /// The key's text in the current language; the Portuguese text when that language lacks it,
    /// and the key itself when no language has it.
    QString text(const QString& key) const;
    QString text(int language, const QString& key) const;

    /// Runs the apply callback now.
    void applyTexts();

private:
    QPointer<LangDispatcher> m_dispatcher;
    QMetaObject::Connection m_connection;
    Apply m_apply;
    QHash<int, QHash<QString, QString>> m_texts;
};
