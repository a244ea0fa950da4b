// A title filled with plausible data for any bank; tests change what their case is about.
#pragma once

#include "boleto/BankRuleCalls.h"
#include "boleto/BankRuleRegistry.h"
#include "boleto/TkqTitulo.h"

#include <memory>

/// The last digits of numero that the field of the title's bank takes.
inline QString nossoNumeroQueCabe(const TkqTitulo& t, const QString& numero)
{
    const BankRule* r = findBankRuleForCode(CodigoClasseBanco(t.Cedente.ContaBancaria().Banco.Codigo()));
    return r && r->LarguraNossoNumero ? numero.right(r->LarguraNossoNumero(t)) : numero;
}

inline std::unique_ptr<TkqTitulo> sampleTitle(const QString& banco)
{
    auto t = std::make_unique<TkqTitulo>();
    auto& conta = t->Cedente.ContaBancaria();
    conta.Banco.SetCodigo(banco);
    conta.CodigoAgencia = QStringLiteral("1234");
    conta.DigitoAgencia = QStringLiteral("5");
    conta.PostoAgencia = QStringLiteral("02");
    conta.NumeroConta = QStringLiteral("12345");
    conta.DigitoConta = QStringLiteral("6");
    conta.TipoConta = QStringLiteral("01");
    conta.TipoContrato = QStringLiteral("01");
    conta.NumeroContrato = QStringLiteral("1234567");
    conta.DigitoContrato = QStringLiteral("8");
    t->Cedente.CodigoCedente = QStringLiteral("1234567");
    t->Cedente.DigitoCodigoCedente = QStringLiteral("8");
    t->Cedente.CodigoConvenio = QStringLiteral("1234567");
    t->Cedente.CodigoEmpresaBanco = QStringLiteral("12345678");
    t->Carteira = QStringLiteral("09");
    // A bank whose field is narrower (004, 453, 756) gets the last digits it takes.
    t->NossoNumero = nossoNumeroQueCabe(*t, QStringLiteral("12345678"));
    t->Parcela = QStringLiteral("1");
    t->DataJuliana = QStringLiteral("2134");
    t->DataVencimento = QDateTime(QDate(2024, 8, 1), QTime(0, 0));
    t->ValorDocumento = Currency::fromCents(12345);
    return t;
}
