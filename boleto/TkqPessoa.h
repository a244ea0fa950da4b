// A person of the boleto (payer or guarantor; the beneficiary extends it) with address and account.
#pragma once

#include "boleto/BoletoEnums.h"
#include "boleto/TkqContaBancaria.h"
#include "boleto/TkqEndereco.h"

#include <QString>

class TkqPessoa
{
public:
    TkqPessoa() = default;
    virtual ~TkqPessoa() = default;
    TkqPessoa(const TkqPessoa&) = delete;
    TkqPessoa& operator=(const TkqPessoa&) = delete;

    void Assign(const TkqPessoa& APessoa);

    TTipoInscricao TipoInscricao = tiPessoaFisica;
    QString NumeroCPFCGC;
    QString Nome;
    QString EnderecoCedente;   // one-line address the layouts print for the beneficiary
    QString RazaoSocial;
    TkqEndereco Endereco;
    TkqContaBancaria ContaBancaria;
};
