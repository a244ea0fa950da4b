/*
 * Assembles the bar code from bank (3), a fixed 9, check digit (1), due factor (4), amount in
 * cents (10) and free field (25), 44 positions in all. Both branches keep this order and differ
 * only in where the digit, factor and amount come from.
 */
#include "remittance/CodigoBarrasPorVencimento.h"

#include "boleto/kqCobranca.h"
#include "framework/text/BarCode.h"
#include "framework/text/TextFilters.h"
#include "framework/text/TextPadding.h"
#include "platform/db/Field.h"
#include "remittance/RecordContext.h"
#include "remittance/RecordText.h"

QString codigoBarrasPorVencimento(const RecordContext& ctx, const QString& colunaVencimento)
{
    const auto text = [&](const char* name) { return ctx.item(QString::fromLatin1(name)).AsString(); };
    const QString campoLivre = CompletaEspacos(MaiusculasSemAcentos(text("CAMPO_LIVRE")), 25);
    const QString banco = CompletaZeros(text("CODIGO_BANCO_FORNECEDOR"), 3);
    const double valorDocumento = ctx.item(QStringLiteral("VALOR_DOCUMENTO")).AsFloat();
    QString codigo;
    if (valorDocumento != 0.0) {
        codigo = banco + QLatin1Char('9') + CompletaZeros(text("DIGITO_CODIGO_BARRA").left(1), 1)
                 + CompletaZeros(text("FATOR_VENCIMENTO"), 4) + CentavosFormatados(valorDocumento, 10) + campoLivre;
    } else {
        // The boleto engine's due factor: it restarts at 1000 on 2025-02-22, where days since
        // 1997-10-07 would need five digits.
        // A day at midnight: in UTC, with no time-zone lookup per item.
        const QDateTime vencimento(dateOf(ctx.item(colunaVencimento)), QTime(0, 0), Qt::UTC);
        // The 0 after the 9 only holds the place of the check digit, at index 4.
        codigo = banco + QStringLiteral("90") + CompletaZeros(FatorDeVencimento(vencimento), 4)
                 + CentavosFormatados(ctx.item(QStringLiteral("VALOR_BRUTO")).AsFloat(), 10) + campoLivre;
        // Runs last because the digit is computed from the assembled code; a part changed
        // afterwards would leave it wrong.
        codigo[4] = QChar(u'0' + DigitoCodigoBarras(codigo));
    }
    return CompletaZeros(MaiusculasSemAcentos(codigo), 44);
}
