/*
 * Tests the current item of a remittance run and logs a message for each test it fails; nothing is
 * returned to the caller. Both checks read through run.item and report through run.logItem. They
 * keep no state of their own, so they may run in either order. Neither looks at the payment
 * modality, so the caller must pick the items they apply to.
 */
#include "remittance/ItemChecks.h"

#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "remittance/RemittanceRun.h"

namespace {

bool blank(const Field& f)
{
    return f.AsString().trimmed().isEmpty();
}

} // namespace

namespace ItemChecks {

void numeroTitulo(RemittanceRun& run)
{
    const QString tipoDocumento = run.item("TIPO_DOCUMENTO").AsString();
    if (tipoDocumento != QLatin1String("01") && tipoDocumento != QLatin1String("03"))
        return;
    // The cut to ten characters comes before the removal: "123-456/789" becomes "123-456/78" and
    // then "12345678". A second '-' or '/' stays in and is left for the number test to judge.
    QString numero = run.item("NUMERO_TITULO").AsString().left(10);
    for (const QChar c : {QLatin1Char('-'), QLatin1Char('/')}) {
        const qsizetype at = numero.indexOf(c);
        if (at >= 0)
            numero.remove(at, 1);
    }
    if (!DisplayFormat::strToFloat(numero, nullptr))
        run.logItem(QStringLiteral("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este "
                                   "número de título não é válido!"));
}

void codigoBarras(RemittanceRun& run)
{
    const QString referencia = run.item("CODIGO_BANCO_FORNECEDOR").AsString() == QLatin1String("237")
                                   ? run.item("NOSSO_NUMERO").AsString()
                                   : run.item("CAMPO_LIVRE").AsString();
    if (referencia.trimmed().size() < 5 || blank(run.item("DIGITO_CODIGO_BARRA")) || blank(run.item("CODIGO_INDICE")))
        run.logItem(
            QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"));
    if (blank(run.item("FATOR_VENCIMENTO")))
        run.logItem(
            QStringLiteral("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"));
}

} // namespace ItemChecks
