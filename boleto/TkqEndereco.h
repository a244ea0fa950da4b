// A postal address of the boleto's beneficiary, payer or guarantor.
#pragma once

#include "boleto/ShortString.h"

#include "boleto/Texto.h"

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

    Texto Rua;
    Texto Numero;
    Texto Complemento;
    Texto Bairro;
    Texto Cidade;
    TEstado Estado;
    TCEP CEP;
    Texto EMail;
};
