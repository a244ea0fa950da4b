// How the model and the layouts call a bank's rule class: the code becomes a three-character
// class code, the class and its method are looked up by name, and a missing one is reported
// with the caller's own message.
#pragma once

#include "boleto/BankRule.h"

#include <QString>
#include <QStringView>

class FieldBuffer;
class TkqTitulo;

/// FormataCampoFixo(codigo, 3, right-aligned, "0"): "1" is 001, the empty code 000.
QString CodigoClasseBanco(QStringView codigo);

/// The class code for the boleto operations: as CodigoClasseBanco, with 229 read as 237.
void CodigoClasseBoleto(QStringView codigo, FieldBuffer& out);

/// GetNomeBanco of the class of codigo (no 229 mapping). Throws KorvaError "O banco %s não está
/// disponível" or "O nome do banco %s não está disponível".
QString NomeBancoDaClasse(QStringView codigo);

/// The rule class of the title's bank for a boleto operation (229 read as 237); classCode
/// receives the three-character code. Throws KorvaError "Os boletos para o banco %s não estão
/// disponíveis" when there is no class.
const BankRule& RegraBoletoDoTitulo(const TkqTitulo& titulo, FieldBuffer& classCode);

/// Calls FormatarBoleto of the title's bank on the texts; a missing class or method leaves
/// them as they are, silently. True when the rule was called.
bool FormatarBoletoDoBanco(const TkqTitulo& titulo, TextosBoleto& textos);
