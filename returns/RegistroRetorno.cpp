/*
 * Turns the byte slices cut by parte and aparado into text.
 */
#include "returns/RegistroRetorno.h"

QString RegistroRetorno::bruto(Posicao p) const
{
    return QString::fromLatin1(parte(p));
}

QString RegistroRetorno::campo(Posicao p) const
{
    return QString::fromLatin1(aparado(p));
}
