// The our-number range check run before each boleto: has the account's range run out, or is it
// about to? The generation refuses a title whose number would lie past the range's end, and warns
// when the end is near.
#pragma once

#include <QString>
#include <QVariant>

/// What the check reads of a bank and account.
struct SituacaoFaixa
{
    /// TIPO_NUMERACAO_BOLETO, null read as "B".
    QString tipoNumeracao = QStringLiteral("B");
    /// The last number handed out: the bank's in mode "B", the account's in "C" (null as 0).
    double numeroBoleto = 0;
    QString nomeBanco;
    /// NUMERO_CONTA + "-" + DIGITO + "(" + NOME + ")".
    QString nomeConta;
    /// NOSSO_NUMERO_FIM as its text; empty = no range end.
    QString fim;
    int flagMensagem = 0;
    double quantidadeRestaMsg = 0;
};

struct AvisoFaixa
{
    /// True when the next number lies beyond the end of the range.
    bool esgotada = false;
    /// The warning to show; empty for none.
    QString mensagem;
};

/// The check's answer for one situation (no database, no window).
AvisoFaixa AvaliaFaixaNossoNumero(const SituacaoFaixa& s);

/// The check's answer for the bank's and account's numbering as the database has it now, with no
/// window. Any failure (query, conversion) gives no warning.
AvisoFaixa LeFaixaNossoNumero(const QVariant& Banco, const QVariant& Conta);

/// Shows the warning window for the account when the answer has something to say; a failure of
/// the window is swallowed.
void AvisaFaixaNossoNumero(const AvisoFaixa& aviso, const QVariant& Conta);

/// Reads the bank's and account's numbering, shows the warning window when there is something to
/// say and returns whether the range has run out. Any failure (query, conversion, window) gives
/// false without a message.
bool VerificaFaixaNossoNumero(const QVariant& Banco, const QVariant& Conta);
