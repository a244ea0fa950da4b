// The lines of an SQL text (a string list); owners hear about every change.
#pragma once

#include <QStringList>

#include <functional>

class SqlLines
{
public:
    SqlLines() = default;
    SqlLines(const SqlLines&) = delete;
    SqlLines& operator=(const SqlLines&) = delete;

    void Add(const QString& line);
    void Insert(int index, const QString& line);
    void Delete(int index);
    void Clear();
    int Count() const { return static_cast<int>(m_lines.size()); }
    QString Strings(int index) const { return m_lines.value(index); }
    void setStrings(int index, const QString& line);
    QString operator[](int index) const { return Strings(index); }

    /// The lines joined with line breaks (each line ends with one, as a string list's text does).
    QString Text() const;
    /// Splits a text into lines (CR LF, LF or CR).
    void setText(const QString& text);
    void Assign(const QStringList& lines);
    const QStringList& lines() const { return m_lines; }
    bool isEmpty() const;

    /// Groups many changes into one notification.
    void BeginUpdate() { ++m_updating; }
    void EndUpdate();

    /// Called after every change (the dataset closes and re-reads its parameters).
    std::function<void()> OnChange;

private:
    void changed();

    QStringList m_lines;
    int m_updating = 0;
    bool m_pending = false;
};
