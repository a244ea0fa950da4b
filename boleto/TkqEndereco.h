// A postal address of the boleto's beneficiary, payer or guarantor.
#pragma once

#include "boleto/ShortString.h"

#include <QString>

class TkqEndereco
{
public:
    TkqEndereco() = default;
    // Owned by its person: callers write into it, never replace it.
    TkqEndereco(const TkqEndereco&) = delete;
    TkqEndereco& operator=(const TkqEndereco&) = delete;

    void Assign(const TkqEndereco& AEndereco)
    {
        Rua = AEndereco.Rua;
        Numero = AEndereco.Numero;
        Complemento = AEndereco.Complemento;
        Bairro = AEndereco.Bairro;
        Cidade = AEndereco.Cidade;
        Estado = AEndereco.Estado;
        CEP = AEndereco.CEP;
        EMail = AEndereco.EMail;
    }

    QString Rua;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString Cidade;
    TEstado Estado;
    TCEP CEP;
    QString EMail;
};
