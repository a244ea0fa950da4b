// A field of the return file that cannot be used: the reading stops with a message naming the line
// and the columns, so that the user can find the record in the file.
#pragma once

#include "platform/core/Errors.h"
#include "returns/RegistroRetorno.h"

class ErroLeituraRetorno : public KorvaError
{
public:
    using KorvaError::KorvaError;

    /// The field does not read as a number.
    static ErroLeituraRetorno numero(const RegistroRetorno& r, Posicao p, const QString& coluna, const QString& valor);
    /// The field does not read as a date.
    static ErroLeituraRetorno data(const RegistroRetorno& r, Posicao p, const QString& coluna, const QString& valor);
    /// The line ends before the field.
    static ErroLeituraRetorno curta(const RegistroRetorno& r, Posicao p, const QString& coluna);
};
