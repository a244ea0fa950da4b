/*
 * Ready-made file routines for the GerarRemessa and LerRetorno slots of a BankRule: one pair
 * throws an error naming the bank, the other does nothing and returns false.
 */
#include "boleto/BankRule.h"

#include "platform/core/Errors.h"

namespace {

// The name is optional and must be tested before it is read; without one the message ends after
// the code and dash.
QString nomeOuVazio(const BankRule& banco)
{
    return banco.GetNomeBanco ? banco.GetNomeBanco->toString() : QString();
}

} // namespace

bool RemessaIndisponivel(const BankRule& banco, TkqCobranca*, QStringList&)
{
    throw KorvaError(QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2")
                         .arg(banco.codigo, nomeOuVazio(banco)));
}

bool RetornoIndisponivel(const BankRule& banco, TkqCobranca*, const QStringList&)
{
    throw KorvaError(QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2")
                         .arg(banco.codigo, nomeOuVazio(banco)));
}

bool RemessaVazia(const BankRule&, TkqCobranca*, QStringList&)
{
    return false;
}

bool RetornoVazio(const BankRule&, TkqCobranca*, const QStringList&)
{
    return false;
}
