// A text of the boleto's model that takes eight bytes while it is empty: the people, addresses and
// accounts carry dozens of text fields of which a title usually fills a few, and a large collection
// return holds hundreds of thousands of titles. Once written, the characters live in one block that
// copies of the text share; writing a copy gives it a block of its own.
#pragma once

#include <QString>
#include <QStringView>

#include <atomic>

class Texto
{
public:
    Texto() noexcept = default;
    Texto(const QString& texto) { poe(texto); }
    Texto(QStringView texto) { poe(texto); }
    Texto(QLatin1StringView texto) { poe(QString(texto)); }
    Texto(const char* utf8) { poe(QString::fromUtf8(utf8)); }
    Texto(const Texto& outro) noexcept : m_bloco(outro.m_bloco) { retem(); }
    Texto(Texto&& outro) noexcept : m_bloco(outro.m_bloco) { outro.m_bloco = nullptr; }
    ~Texto() { solta(); }

    Texto& operator=(const Texto& outro) noexcept;
    Texto& operator=(Texto&& outro) noexcept;
    Texto& operator=(const QString& texto) { return *this = Texto(texto); }
    Texto& operator=(QStringView texto) { return *this = Texto(texto); }
    Texto& operator=(QLatin1StringView texto) { return *this = Texto(texto); }
    Texto& operator=(const char* utf8) { return *this = Texto(utf8); }

    /// The text as a QString of its own; a text never written is the null string.
    QString text() const;
    operator QString() const { return text(); }
    /// The characters in place: valid while this text is neither written nor destroyed.
    QStringView view() const noexcept
    {
        return m_bloco ? QStringView(caracteres(m_bloco), m_bloco->tamanho) : QStringView();
    }
    operator QStringView() const noexcept { return view(); }

    bool isNull() const noexcept { return m_bloco == nullptr; }
    bool isEmpty() const noexcept { return !m_bloco || m_bloco->tamanho == 0; }
    qsizetype size() const noexcept { return m_bloco ? m_bloco->tamanho : 0; }
    void clear() noexcept { solta(); }

    friend bool operator==(const Texto& a, const Texto& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const Texto& a, const QString& b) noexcept { return a.view() == QStringView(b); }
    friend bool operator==(const Texto& a, QStringView b) noexcept { return a.view() == b; }
    friend bool operator==(const Texto& a, QLatin1StringView b) noexcept { return a.view() == b; }
    friend bool operator==(const Texto& a, const char* utf8) { return a.view() == QString::fromUtf8(utf8); }

private:
    /// The block's head; its characters follow it, NUL-terminated.
    struct Bloco
    {
        std::atomic<int> usos;
        int tamanho;
    };
    static const char16_t* caracteres(const Bloco* b) noexcept { return reinterpret_cast<const char16_t*>(b + 1); }

    void poe(QStringView texto);
    void retem() const noexcept
    {
        if (m_bloco)
            m_bloco->usos.fetch_add(1, std::memory_order_relaxed);
    }
    void solta() noexcept;

    Bloco* m_bloco = nullptr;
};
