/*
 * Turns a bank code into a class code, looks the rule up in the registry and hands back its name,
 * the rule itself or its formatted texts. The boleto operations go through CodigoClasseBoleto,
 * while the name lookup skips the 229 mapping.
 */
#include "boleto/BankRuleCalls.h"

#include "boleto/BankRuleRegistry.h"
#include "boleto/FieldBuffer.h"
#include "boleto/TkqTitulo.h"
#include "platform/core/Errors.h"

QString CodigoClasseBanco(QStringView codigo)
{
    FieldBuffer c;
    c.fixo(codigo, 3);
    return c.toString();
}

void CodigoClasseBoleto(QStringView codigo, FieldBuffer& out)
{
    // The caller's buffer may be in use already, and the comparison below reads all of it.
    out.clear();
    out.fixo(codigo, 3);
    if (out.view() == u"229") {
        out.clear();
        out << u"237";
    }
}

QString NomeBancoDaClasse(QStringView codigo)
{
    const QString c = CodigoClasseBanco(codigo);
    const BankRule* rule = findBankRuleForCode(c);
    if (!rule)
        throw KorvaError(QStringLiteral("O banco %1 não está disponível").arg(c));
    if (!rule->GetNomeBanco)
        throw KorvaError(QStringLiteral("O nome do banco %1 não está disponível").arg(c));
    return rule->GetNomeBanco->toString();
}

const BankRule& RegraBoletoDoTitulo(const TkqTitulo& titulo, FieldBuffer& classCode)
{
    // classCode is filled before the lookup, so it holds the code even when this throws.
    CodigoClasseBoleto(titulo.Cedente.ContaBancaria().Banco.Codigo(), classCode);
    const BankRule* rule = findBankRuleForCode(classCode.view());
    if (!rule)
        throw KorvaError(
            QStringLiteral("Os boletos para o banco %1 não estão disponíveis").arg(classCode.view()));
    return *rule;
}

bool FormatarBoletoDoBanco(const TkqTitulo& titulo, TextosBoleto& textos)
{
    FieldBuffer c;
    CodigoClasseBoleto(titulo.Cedente.ContaBancaria().Banco.Codigo(), c);
    const BankRule* rule = findBankRuleForCode(c.view());
    // A missing rule is no error here, unlike in RegraBoletoDoTitulo.
    if (!rule || !rule->FormatarBoleto)
        return false;
    rule->FormatarBoleto(titulo, textos);
    return true;
}
