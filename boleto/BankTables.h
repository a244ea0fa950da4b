// The tables of the library's bank rule classes, one per family of rules.
#pragma once

#include "boleto/BankRule.h"

#include <span>

/// 707, 246, 212, 604, 643, 224: agency, carteira, agreement code and a modulo-10 digit.
std::span<const BankRule> BancosAgenciaCarteira();
/// 237, 329, 457, 094: the modulo-11 digit that may be "P".
std::span<const BankRule> BancosFamilia237();
/// 341.
std::span<const BankRule> BancosItau();
/// 001, 004, 033, 104, 409, 479, 745: modulo-11 our-number digits.
std::span<const BankRule> BancosModulo11();
/// 275, 356, 347, 653: modulo-10 digits over our-number, agency and account.
std::span<const BankRule> BancosModulo10();
/// 021: two-digit our-number digit and the ASBACE key.
std::span<const BankRule> BancoBanestes();
/// 399: registered and unregistered collection.
std::span<const BankRule> BancoHsbc();
/// 422, 453, 748, 756: digits with weights of their own.
std::span<const BankRule> BancosDigitosProprios();
