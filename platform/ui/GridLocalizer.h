// Translated texts of the grids, loaded from an INI file with one section per language
// ("[1046]", "[1034]", ...) and one "Name=Text" line per text.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class GridLocalizer
{
public:
    /// Replaces every language with those of the file. False when it cannot be read.
    bool LoadFromFile(const QString& path);
    /// The languages of the file, in file order.
    QStringList Languages() const;
    /// Selects a language by position; past the end selects the last one the file holds.
    void setLanguageIndex(int index);
    int LanguageIndex() const { return m_index; }
    bool Active() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    /// The translated text while active and the language has it, else the built-in text.
    QString text(const QString& name, const QString& builtIn) const;

private:
    struct Language
    {
        QString name;
        QHash<QString, QString> texts;
    };
    QList<Language> m_languages;
    int m_index = -1;
    bool m_active = false;
};
