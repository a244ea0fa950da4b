// Entry rules of a PIX key: allowed length and keys by key type, the phone prefix, the checks on
// leaving the key and what is stored. Key types: "01" phone, "02" e-mail, "03" CPF/CNPJ, "04" random
// key, "05" bank data.
#pragma once

#include <QString>

#include <optional>

namespace RegrasPix {

/// Maximum length of the key memo for a key type.
int TamanhoMaximoChave(const QString& tipo);
/// Whether a typed character may enter the key: phone and CPF/CNPJ take digits only (and backspace).
bool TeclaAceita(const QString& tipo, QChar tecla);
/// The memo text before a phone digit is handled: a lone digit becomes "+55" and that digit.
QString PrefixaTelefone(const QString& tipo, const QString& texto);
/// The error shown on leaving the key, nothing when it passes ("\r\n" between the lines).
std::optional<QString> ErroChave(const QString& tipo, const QString& chave);
/// What is stored on leaving: e-mail and random keys as typed (their formats are lower case), the
/// other types upper-cased.
QString ChaveAoSair(const QString& tipo, const QString& chave);

} // namespace RegrasPix
