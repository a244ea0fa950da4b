// The collection file routines this folder gives the banks whose rule classes carry them
// (341, 653, 104): the rule classes live below this folder and leave those entries empty.
#pragma once

#include "boleto/BankRule.h"
#include "collection/LinhasRetorno.h"

#include <QStringView>

struct ArquivosCobranca
{
    /// As BankRule::Retorno, over the file's lines as they are read.
    using Retorno = bool (*)(const BankRule& banco, TkqCobranca* ACobranca, const LinhasRetorno& linhas);

    QStringView codigo{};
    BankRule::Remessa GerarRemessa = nullptr;
    Retorno LerRetorno = nullptr;
};

/// The routines of the bank's class; nullptr for a bank this folder has none for.
const ArquivosCobranca* ArquivosDoBanco(QStringView codigo);

// The layouts, each a BankRule routine (the rule gives the code and the name used in messages).
bool GerarRemessaCnab400Itau(const BankRule& banco, TkqCobranca* ACobranca, QStringList& Remessa);
bool LerRetornoCnab400Itau(const BankRule& banco, TkqCobranca* ACobranca, const LinhasRetorno& Retorno);
bool GerarRemessaCaixa(const BankRule& banco, TkqCobranca* ACobranca, QStringList& Remessa);
bool LerRetornoCaixa(const BankRule& banco, TkqCobranca* ACobranca, const LinhasRetorno& Retorno);
