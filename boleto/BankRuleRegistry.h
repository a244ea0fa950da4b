// The registry of bank rule classes by name ("TkqBanco" + three-character code). The library's
// banks are registered on the first use, from RegistraBancos(), so that no registration hides in
// an object file the linker might drop; afterwards the registry is only read.
#pragma once

#include "boleto/BankRule.h"

#include <QStringView>

#include <span>
#include <vector>

/// Every registered class, in registration order.
std::span<const BankRule* const> registeredBankRules();
/// The class registered under the name; nullptr when there is none.
const BankRule* findBankRuleClass(QStringView nomeClasse);
/// The class "TkqBanco" + codigo, without building the name (codigo is already three characters).
const BankRule* findBankRuleForCode(QStringView codigo);

/// Adds a class, replacing one of the same name. The rule must outlive its registration.
/// For tests that need a class of their own; not thread-safe against concurrent lookups.
void registerBankRule(const BankRule& rule);
/// Removes the class registered at that address, if any.
void unregisterBankRule(const BankRule& rule);

/// The library's own bank classes (defined next to the bank tables).
void RegistraBancos(std::vector<const BankRule*>& classes);
