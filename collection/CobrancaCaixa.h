// The collection files of bank 104, one writer and one reader per layout.
#pragma once

#include <QStringList>

struct BankRule;
class TkqCobranca;

bool GerarRemessaCaixaCnab240(const BankRule& banco, TkqCobranca& cob, QStringList& Remessa);
bool GerarRemessaCaixaCnab400(const BankRule& banco, TkqCobranca& cob, QStringList& Remessa);
void LerRetornoCaixaCnab240(const BankRule& banco, TkqCobranca& cob, const QStringList& Retorno);
void LerRetornoCaixaCnab400(const BankRule& banco, TkqCobranca& cob, const QStringList& Retorno);

/// "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal".
[[noreturn]] void RetornoDeOutroBancoCaixa(const BankRule& banco);
/// "Titulo não pertence..." and the like name the bank by its rule class.
QString NomeBancoCaixa(const BankRule& banco);
