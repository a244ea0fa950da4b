/*
 * Computes conversion factors between indices and finds the currency index of a company.
 * FatorCotacao reads both values for the same day through valorIndice and leaves through the
 * exception of recusa when one is missing, so a caller gets a factor only if both exist. The
 * company lookup falls back on the national currency, which has a default of its own.
 */
#include "framework/routines/Cotacao.h"

#include "framework/routines/ConsultaRotina.h"
#include "platform/core/Errors.h"
#include "platform/core/SemCotacao.h"

#include <optional>

using namespace Rotinas;

namespace {

std::optional<double> valorIndice(qint64 indice, const QDate& dia)
{
    auto q = novaConsulta(QStringLiteral("SELECT KORVA_FIN.VALOR_INDICE(:INDICE, :DIA) FROM DUAL"));
    q->ParamByName(QStringLiteral("INDICE")).setValue(indice);
    q->ParamByName(QStringLiteral("DIA")).setAsDate(dia);
    const QVariant v = primeiroValor(*q);
    // Zero counts as no quotation, which also keeps the division in FatorCotacao from having a
    // zero divisor.
    if (v.isNull() || v.toDouble() == 0)
        return std::nullopt;
    return v.toDouble();
}

[[noreturn]] void recusa(qint64 indice, const QDate& dia)
{
    auto q = novaConsulta(QStringLiteral("SELECT DESCRICAO FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = :INDICE"));
    q->ParamByName(QStringLiteral("INDICE")).setValue(indice);
    const QVariant nome = primeiroValor(*q);
    // An index without a description is named by its number alone.
    const QString texto = nome.isNull() ? QString::number(indice)
                                        : QStringLiteral("%1 (%2)").arg(nome.toString().trimmed()).arg(indice);
    throw KorvaError(SemCotacao(texto, dia));
}

} // namespace

double FatorCotacao(qint64 de, qint64 para, const QDate& dia)
{
    if (de == para)
        return 1.0;
    const auto vDe = valorIndice(de, dia);
    if (!vDe)
        recusa(de, dia);
    const auto vPara = valorIndice(para, dia);
    if (!vPara)
        recusa(para, dia);
    // With de worth 6 and para worth 2 the factor is 3, so 10 units of de become 30 of para.
    return *vDe / *vPara;
}

qint64 MoedaNacional()
{
    const QVariant v = primeiroValor(*novaConsulta(QStringLiteral("SELECT MOEDA_NACIONAL FROM KORVA.CONFIG_KORVA")));
    return v.isNull() ? 1 : v.toLongLong();
}

qint64 MoedaDaEmpresa(qint64 empresa)
{
    auto q = novaConsulta(QStringLiteral("SELECT CODIGO_INDICE FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"));
    q->ParamByName(QStringLiteral("EMPRESA")).setValue(empresa);
    const QVariant v = primeiroValor(*q);
    return v.isNull() || v.toLongLong() == 0 ? MoedaNacional() : v.toLongLong();
}
