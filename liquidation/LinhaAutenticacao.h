// The fixed-width authentication line stamped on a received or cancelled document and stored, with
// the same text, in the cash-register journal.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

namespace LinhaAutenticacao {

inline constexpr char ESC = 27;
inline constexpr char SI = 15;
inline constexpr char ETX = 3;

struct Campos
{
    int codigoEmpresa = 0;
    qint64 transacao = 0;
    int sequencia = 0;
    QDate data;
    QString usuario;
    qint64 cliente = 0;
    qint64 titulo = 0;
    double valor = 0;
};

/// "$0.00": "$", the digits without thousands separators, the decimal separator of FormatSettings,
/// two decimals; a minus sign in front when negative.
QString FormataValor(double valor);

/// ESC SI, company "00", transaction "0000000", sequence "000|", date ddmmyyyy, user in 10,
/// customer "000000|", title "0000000", value "$0.00" right-aligned in 14, the sign, ESC "P".
/// sinal: '+' liquidated, '-' cancelled, '*' re-printed.
QString Linha(const Campos& campos, QChar sinal);

/// Whether liquidations are authenticated: the configuration flag, and for a company of line of
/// business "ESCO" only on the printer named exactly "bematech".
bool ImpressaoLigada(bool autenticaDocumento, const QString& ramoAtividade, const QString& impressoraPadrao);

} // namespace LinhaAutenticacao
