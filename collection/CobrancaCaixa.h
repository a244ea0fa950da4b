// The collection files of bank 104, one writer and one reader per layout.
#pragma once

#include "collection/LinhasRetorno.h"

#include <QStringList>

struct BankRule;
class TkqCobranca;

bool GerarRemessaCaixaCnab240(const BankRule& banco, TkqCobranca& cob, QStringList& Remessa);
bool GerarRemessaCaixaCnab400(const BankRule& banco, TkqCobranca& cob, QStringList& Remessa);
void LerRetornoCaixaCnab240(const BankRule& banco, TkqCobranca& cob, const LinhasRetorno& Retorno);
void LerRetornoCaixaCnab400(const BankRule& banco, TkqCobranca& cob, const LinhasRetorno& Retorno);

