// The lines of a collection return: cut out of the file's Latin-1 bytes, or a list of texts. A line
// is made a text only while it is read, so a large return is never held twice (as bytes and again
// as UTF-16 texts); read from the file, the bytes come a block at a time and the file is never held
// whole either.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <vector>

class QFile;

class LinhasRetorno
{
public:
    /// Lines given as texts.
    LinhasRetorno(const QStringList& linhas) : m_lista(linhas), m_texto(false) {}
    LinhasRetorno(std::initializer_list<QString> linhas) : m_lista(linhas), m_texto(false) {}
    /// The lines of a file's bytes, which must outlive the result: lines end at LF with a CR before
    /// it dropped, and the line ending of the last line does not start another.
    static LinhasRetorno doArquivo(const QByteArray& bytes);
    /// The same lines of an open file, found in one scan and read back a block at a time as they are
    /// asked for (each block once when they are asked for in order). A file that changes while it
    /// is read raises KorvaError.
    static LinhasRetorno doArquivo(std::shared_ptr<QFile> arquivo);

    qsizetype size() const { return m_texto ? qsizetype(m_linhas.size()) : m_lista.size(); }
    bool isEmpty() const { return size() == 0; }
    QString operator[](qsizetype i) const;
    QString first() const { return (*this)[0]; }
    /// Empty past the last line.
    QString value(qsizetype i) const { return i >= 0 && i < size() ? (*this)[i] : QString(); }
    /// Every line as a text, for the readers that take them so.
    QStringList lista() const;

private:
    LinhasRetorno() = default;
    struct Linha
    {
        qsizetype inicio;
        qsizetype tamanho;
    };
    /// The file and the block of it read last.
    struct Arquivo
    {
        std::shared_ptr<QFile> arquivo;
        QByteArray bloco;
        qint64 inicio = 0;
        QString primeira;
    };
    const char* bytesDe(const Linha& l) const;

    QStringList m_lista;
    bool m_texto = true;
    const char* m_bytes = nullptr;
    std::shared_ptr<Arquivo> m_arquivo;
    std::vector<Linha> m_linhas;
};
