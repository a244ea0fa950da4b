// The bank account of a person of the boleto, with its bank and collection data.
#pragma once

#include "boleto/TkqBanco.h"

#include "boleto/Texto.h"

class TkqContaBancaria
{
public:
    TkqContaBancaria() = default;
    TkqContaBancaria(const TkqContaBancaria&) = delete;
    TkqContaBancaria& operator=(const TkqContaBancaria&) = delete;

    /// Copies the bank and the account proper; the correspondent data, CIP,
    /// BoletoResponsabilidade, ImprimirDigitoBoleto and NossoNumeroRegraPadrao stay as they were.
    void Assign(const TkqContaBancaria& AContaBancaria);

    TkqBanco Banco;
    Texto CodigoAgencia;
    Texto DigitoAgencia;
    Texto PostoAgencia;                 // bank 748
    Texto NumeroConta;
    Texto DigitoConta;
    Texto BancoCorrespondente;          // three digits, empty when the bank issues directly
    Texto CodigoAgenciaCorrespondente;
    Texto DigitoAgenciaCorrespondente;
    Texto NumeroContaCorrespondente;
    Texto DigitoContaCorrespondente;
    Texto CIP;
    Texto NomeCliente;
    Texto TipoConta;                    // bank 453
    Texto UsoBanco;
    Texto TipoContrato;                 // bank 453
    Texto NumeroContrato;
    Texto DigitoContrato;
    int ImprimirDigitoBoleto = 0;         // 1: the printed our-number carries its digit
    int NossoNumeroRegraPadrao = 0;       // 1: standard printed our-number of bank 237
    Texto BoletoResponsabilidade;       // "S": the guarantor answers for the boleto's data
};
