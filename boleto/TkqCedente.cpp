/*
 * Copies a beneficiary by passing the person part to the base class, then assigning the bank
 * fields.
 */
#include "boleto/TkqCedente.h"

void TkqCedente::Assign(const TkqCedente& ACedente)
{
    TkqPessoa::Assign(ACedente);
    CodigoConvenio = ACedente.CodigoConvenio;
    CodigoCedente = ACedente.CodigoCedente;
    DigitoCodigoCedente = ACedente.DigitoCodigoCedente;
    LinhaDigitavelRecibPagador = ACedente.LinhaDigitavelRecibPagador;
    Cedente7posicoes = ACedente.Cedente7posicoes;
}
