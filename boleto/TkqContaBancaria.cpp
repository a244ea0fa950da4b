/*
 * Copies an account field by field, since whole-object assignment is deleted.
 */
#include "boleto/TkqContaBancaria.h"

void TkqContaBancaria::Assign(const TkqContaBancaria& AContaBancaria)
{
    // The bank can't be assigned either; its own Assign passes the code through SetCodigo, which
    // leaves an already stored code the same.
    Banco.Assign(AContaBancaria.Banco);
    CodigoAgencia = AContaBancaria.CodigoAgencia;
    DigitoAgencia = AContaBancaria.DigitoAgencia;
    PostoAgencia = AContaBancaria.PostoAgencia;
    NumeroConta = AContaBancaria.NumeroConta;
    DigitoConta = AContaBancaria.DigitoConta;
    NomeCliente = AContaBancaria.NomeCliente;
    TipoConta = AContaBancaria.TipoConta;
    UsoBanco = AContaBancaria.UsoBanco;
    TipoContrato = AContaBancaria.TipoContrato;
    NumeroContrato = AContaBancaria.NumeroContrato;
    DigitoContrato = AContaBancaria.DigitoContrato;
}
