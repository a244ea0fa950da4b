// The bank account of a person of the boleto, with its bank and collection data.
#pragma once

#include "boleto/TkqBanco.h"

#include <QString>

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
    QString CodigoAgencia;
    QString DigitoAgencia;
    QString PostoAgencia;                 // bank 748
    QString NumeroConta;
    QString DigitoConta;
    QString BancoCorrespondente;          // three digits, empty when the bank issues directly
    QString CodigoAgenciaCorrespondente;
    QString DigitoAgenciaCorrespondente;
    QString NumeroContaCorrespondente;
    QString DigitoContaCorrespondente;
    QString CIP;
    QString NomeCliente;
    QString TipoConta;                    // bank 453
    QString UsoBanco;
    QString TipoContrato;                 // bank 453
    QString NumeroContrato;
    QString DigitoContrato;
    int ImprimirDigitoBoleto = 0;         // 1: the printed our-number carries its digit
    int NossoNumeroRegraPadrao = 0;       // 1: standard printed our-number of bank 237
    QString BoletoResponsabilidade;       // "S": the guarantor answers for the boleto's data
};
