/*
 * Builds the fixed-width authentication line, formats its amount and decides whether printing
 * applies. Linha joins zero-filled numbers, a date and padded texts in a fixed order, with printer
 * control characters at both ends. The functions keep no state, so equal fields give an equal line
 * as long as the decimal separator stays the same.
 */
#include "liquidation/LinhaAutenticacao.h"

#include "framework/text/TextPadding.h"
#include "platform/core/FormatSettings.h"

#include <QtMath>

namespace LinhaAutenticacao {

namespace {
// The width is a minimum: 5 in width 2 gives "05", but 123 stays "123".
QString zeros(qint64 numero, int largura)
{
    return QStringLiteral("%1").arg(numero, largura, 10, QLatin1Char('0'));
}
} // namespace

QString FormataValor(double valor)
{
    // Whole cents, half away from zero, on the value as written to 15 digits: 2.675 is 2.68 on paper
    // although its binary double lies just below.
    const qint64 centavos = qRound64(QString::number(valor * 100.0, 'g', 15).toDouble());
    // The sign is taken off before dividing, so the remainder is never negative: -12.5 is -1250
    // cents, written as "-$", 12, the separator and 50.
    const qint64 absoluto = centavos < 0 ? -centavos : centavos;
    QString texto = centavos < 0 ? QStringLiteral("-$") : QStringLiteral("$");
    texto += QString::number(absoluto / 100);
    texto += FormatSettings::DecimalSeparator();
    texto += zeros(absoluto % 100, 2);
    return texto;
}

QString Linha(const Campos& c, QChar sinal)
{
    QString l;
    l += QLatin1Char(ESC);
    l += QLatin1Char(SI);
    l += zeros(c.codigoEmpresa, 2);
    l += zeros(c.transacao, 7);
    l += zeros(c.sequencia, 3) + QLatin1Char('|');
    l += c.data.toString(QStringLiteral("ddMMyyyy"));
    l += AlinhaEsquerdaCorta(c.usuario, 10);
    l += zeros(c.cliente, 6) + QLatin1Char('|');
    l += zeros(c.titulo, 7);
    l += AlinhaDireita(FormataValor(c.valor), 14);
    l += sinal;
    l += QLatin1Char(ESC);
    l += QLatin1Char('P');
    return l;
}

bool ImpressaoLigada(bool autenticaDocumento, const QString& ramoAtividade, const QString& impressoraPadrao)
{
    if (!autenticaDocumento)
        return false;
    if (ramoAtividade == QLatin1String("ESCO"))
        return impressoraPadrao == QLatin1String("bematech");
    return true;
}

} // namespace LinhaAutenticacao
