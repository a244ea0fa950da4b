#include "returns/RegistroRetorno.h"

QByteArrayView RegistroRetorno::parte(Posicao p) const
{
    if (p.vazia() || p.primeira > m_texto.size() || p.ultima < p.primeira)
        return {};
    const qsizetype inicio = p.primeira - 1;
    return m_texto.sliced(inicio, std::min<qsizetype>(p.ultima - p.primeira + 1, m_texto.size() - inicio));
}

QString RegistroRetorno::bruto(Posicao p) const
{
    return QString::fromLatin1(parte(p));
}

QByteArrayView RegistroRetorno::aparado(Posicao p) const
{
    QByteArrayView v = parte(p);
    while (!v.isEmpty() && static_cast<unsigned char>(v.front()) <= ' ')
        v = v.sliced(1);
    while (!v.isEmpty() && static_cast<unsigned char>(v.back()) <= ' ')
        v.chop(1);
    return v;
}

QString RegistroRetorno::campo(Posicao p) const
{
    return QString::fromLatin1(aparado(p));
}
