// Field sources shared by the remittance layouts.
#pragma once

#include "boleto/TkqTitulo.h"
#include "boleto/kqCobranca.h"
#include "collection/CampoRegistro.h"

/// The account of the line's beneficiary.
inline const TkqContaBancaria& ContaCedente(const LinhaRemessa& l)
{
    return l.titulo.Cedente.ContaBancaria();
}

/// Street, number and complement of the payer, joined by blanks.
inline QString EnderecoSacado(const LinhaRemessa& l)
{
    const TkqEndereco& e = l.titulo.Sacado.Endereco();
    return e.Rua + u' ' + e.Numero + u' ' + e.Complemento;
}

/// The payer's CEP left-aligned in 8 with zeros.
inline QString CepSacado(const LinhaRemessa& l)
{
    return FormataCampoFixo(l.titulo.Sacado.Endereco().CEP.text(), 8, true, u'0');
}

/// The payer's state right-aligned in 2 with blanks.
inline QString EstadoSacado(const LinhaRemessa& l)
{
    return FormataCampoFixo(l.titulo.Sacado.Endereco().Estado.text(), 2, false, u' ');
}

/// The account digit, one character left-aligned with a blank.
inline QString DigitoContaCedente(const LinhaRemessa& l)
{
    return FormataCampoFixo(ContaCedente(l).DigitoConta, 1, true, u' ');
}

/// The detail's record number: 2 for the first title.
inline QString NumeroRegistroDetalhe(const LinhaRemessa& l)
{
    return QString::number(l.indice + 2);
}

/// The trailer's record count: the titles and the header and trailer.
QString TotalRegistrosCnab400(const LinhaRemessa& l);
