/*
 * Stateless rules keyed by the exact type code; a code with no branch of its own gets the loosest
 * treatment: 40 characters, every keystroke, no error, and upper-casing on leaving.
 */
#include "payables/modality/RegrasPix.h"

namespace RegrasPix {

namespace {
const QString kTelefone = QStringLiteral("01");
const QString kEmail = QStringLiteral("02");
const QString kCpfCnpj = QStringLiteral("03");
const QString kAleatoria = QStringLiteral("04");
} // namespace

int TamanhoMaximoChave(const QString& tipo)
{
    // Fourteen fits the digits of a CNPJ, and also a phone written as "+55" plus 11 digits.
    if (tipo == kTelefone || tipo == kCpfCnpj)
        return 14;
    if (tipo == kEmail)
        return 77;
    return 40;
}

bool TeclaAceita(const QString& tipo, QChar tecla)
{
    if (tipo != kTelefone && tipo != kCpfCnpj)
        return true;
    return tecla.isDigit() || tecla == QChar(u'\b');
}

QString PrefixaTelefone(const QString& tipo, const QString& texto)
{
    // Typing "1" gives "+551"; that is four characters long, so later calls leave it unchanged.
    if (tipo == kTelefone && texto.size() == 1 && texto.at(0).isDigit())
        return QStringLiteral("+55") + texto;
    return texto;
}

std::optional<QString> ErroChave(const QString& tipo, const QString& chave)
{
    const QString t = chave.trimmed();
    // A blank key passes, so leaving the field empty raises no message.
    if (t.isEmpty())
        return std::nullopt;
    if (tipo == kEmail && !t.contains(u'@'))
        return QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.");
    if (tipo == kCpfCnpj && t.size() != 11 && t.size() != 14)
        return QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.");
    return std::nullopt;
}

QString ChaveAoSair(const QString& tipo, const QString& chave)
{
    if (tipo == kEmail || tipo == kAleatoria)
        return chave;
    return chave.toUpper();
}

} // namespace RegrasPix
