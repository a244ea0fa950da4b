/*
 * Keeps a bank code in one fixed three-character form, from which the digit and name are worked
 * out on each call.
 */
#include "boleto/TkqBanco.h"

#include "boleto/BankRuleCalls.h"
#include "boleto/kqCobranca.h"

void TkqBanco::SetCodigo(const QString& codigo)
{
    const QString v = FormataCampoFixo(codigo, 3, false, u'0');
    // Tested after formatting, so "0" and "1000" also clear the code.
    if (v == u"000")
        m_codigo.clear();
    else if (v != m_codigo)
        m_codigo = v;
}

QString TkqBanco::Digito() const
{
    if (m_codigo.isEmpty())
        return QString();
    return DigitoMod11Cobranca(m_codigo, 9, false);
}

QString TkqBanco::Nome() const
{
    return NomeBancoDaClasse(m_codigo);
}
