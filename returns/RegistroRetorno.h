// One line of a return file and the fields cut out of it by their columns (1-based, inclusive, as
// the bank's manual prints them). The line is a view of the file's Latin-1 bytes, which the
// reading keeps alive.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <cstring>

/// Whether a field's bytes are the code given; compared in place (codes are read per record).
template <size_t N>
bool eCodigo(QByteArrayView bytes, const char (&codigo)[N])
{
    return bytes.size() == qsizetype(N - 1) && std::memcmp(bytes.data(), codigo, N - 1) == 0;
}

struct Posicao
{
    int primeira = 0;
    int ultima = 0;

    constexpr bool vazia() const { return primeira == 0; }
};

class RegistroRetorno
{
public:
    RegistroRetorno(QByteArrayView texto, int linha) : m_texto(texto), m_linha(linha) {}

    /// The field without leading and trailing blanks and control characters; a line shorter than
    /// the field gives the part that exists.
    QString campo(Posicao p) const;
    QString campo(int primeira, int ultima) const { return campo(Posicao{primeira, ultima}); }
    /// The field's bytes without leading and trailing blanks and control characters, for fields read
    /// as numbers, dates or codes (no text is made of them).
    QByteArrayView aparado(Posicao p) const
    {
        QByteArrayView v = parte(p);
        while (!v.isEmpty() && static_cast<unsigned char>(v.front()) <= ' ')
            v = v.sliced(1);
        while (!v.isEmpty() && static_cast<unsigned char>(v.back()) <= ' ')
            v.chop(1);
        return v;
    }
    /// The field as written, blanks included.
    QString bruto(Posicao p) const;
    /// The same as the record's bytes, for codes compared as they are.
    QByteArrayView parte(Posicao p) const
    {
        if (p.vazia() || p.primeira > m_texto.size() || p.ultima < p.primeira)
            return {};
        const qsizetype inicio = p.primeira - 1;
        return m_texto.sliced(inicio, std::min<qsizetype>(p.ultima - p.primeira + 1, m_texto.size() - inicio));
    }
    QString bruto(int primeira, int ultima) const { return bruto(Posicao{primeira, ultima}); }
    /// Whether the line holds every column of the field.
    bool alcanca(Posicao p) const { return m_texto.size() >= p.ultima; }

    /// Characters of the line.
    qsizetype tamanho() const { return m_texto.size(); }
    /// 1-based line number in the file, for messages.
    int linha() const { return m_linha; }

private:
    QByteArrayView m_texto;
    int m_linha;
};
