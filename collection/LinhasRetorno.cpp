#include "collection/LinhasRetorno.h"

LinhasRetorno LinhasRetorno::doArquivo(const QByteArray& bytes)
{
    LinhasRetorno l;
    l.m_bytes = bytes.constData();
    qsizetype fim = bytes.size();
    if (fim > 0 && bytes.at(fim - 1) == '\n')
        --fim;
    if (fim > 0 && bytes.at(fim - 1) == '\r')
        --fim;
    if (fim == 0)
        return l;
    qsizetype inicio = 0;
    while (true) {
        qsizetype quebra = bytes.indexOf('\n', inicio);
        if (quebra < 0 || quebra > fim)
            quebra = fim;
        qsizetype corte = quebra;
        if (corte > inicio && bytes.at(corte - 1) == '\r')
            --corte;
        l.m_linhas.push_back({inicio, corte - inicio});
        if (quebra >= fim)
            break;
        inicio = quebra + 1;
    }
    return l;
}

QString LinhasRetorno::operator[](qsizetype i) const
{
    if (!m_texto)
        return m_lista.at(i);
    const Linha& l = m_linhas.at(static_cast<size_t>(i));
    return QString::fromLatin1(m_bytes + l.inicio, l.tamanho);
}

QStringList LinhasRetorno::lista() const
{
    if (!m_texto)
        return m_lista;
    QStringList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out << (*this)[i];
    return out;
}
