// The beneficiary of the boleto: a person with its codes at the bank.
#pragma once

#include "boleto/TkqPessoa.h"

class TkqCedente : public TkqPessoa
{
public:
    /// Everything of the person and the bank codes; IdentificacaoEmpresa and
    /// CodigoEmpresaBanco stay as they were.
    void Assign(const TkqCedente& ACedente);

    Texto CodigoConvenio;
    Texto IdentificacaoEmpresa;        // remittance files
    Texto CodigoEmpresaBanco;          // bank 653 and remittance files
    Texto CodigoCedente;
    Texto DigitoCodigoCedente;
    Texto LinhaDigitavelRecibPagador;  // "1": the payer's receipt shows the typable line
    bool Cedente7posicoes = false;       // bank 104: seven-position code without digit
};
