// A person of the boleto (payer or guarantor; the beneficiary extends it) with address and account.
#pragma once

#include "boleto/BoletoEnums.h"
#include "boleto/TkqContaBancaria.h"
#include "boleto/TkqEndereco.h"
#include "boleto/SobDemanda.h"
#include "boleto/Texto.h"


class TkqPessoa
{
public:
    TkqPessoa() = default;
    virtual ~TkqPessoa() = default;
    TkqPessoa(const TkqPessoa&) = delete;
    TkqPessoa& operator=(const TkqPessoa&) = delete;

    void Assign(const TkqPessoa& APessoa);

    TTipoInscricao TipoInscricao = tiPessoaFisica;
    Texto NumeroCPFCGC;
    Texto Nome;
    Texto EnderecoCedente;   // one-line address the layouts print for the beneficiary
    Texto RazaoSocial;
    // Made when first written; a person never written to reads as an empty address and account.
    TkqEndereco& Endereco() { return m_endereco.escrita(); }
    const TkqEndereco& Endereco() const { return m_endereco.leitura(); }
    TkqContaBancaria& ContaBancaria() { return m_contaBancaria.escrita(); }
    const TkqContaBancaria& ContaBancaria() const { return m_contaBancaria.leitura(); }

private:
    SobDemanda<TkqEndereco> m_endereco;
    SobDemanda<TkqContaBancaria> m_contaBancaria;
};
