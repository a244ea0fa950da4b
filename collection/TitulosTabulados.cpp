/*
 * Writes the titles of a collection as tab-separated text: a fixed header line, then a line per
 * title, with dates and amounts formatted by two local helpers. An empty collection gives the
 * header alone.
 */
#include "collection/TitulosTabulados.h"

#include "collection/TextosOcorrencia.h"
#include "collection/TkqCobranca.h"

namespace {

QString data(const QDateTime& d)
{
    return d.isValid() ? d.date().toString(u"dd/MM/yyyy") : QString();
}

QString valor(const Currency& v)
{
    // The amount is split in whole cents, without floating-point rounding, and the sign is written
    // apart because -5 / 100 is 0 and would lose it: -5 cents gives "-0.05" and -123456 gives
    // "-1234.56".
    const qint64 c = v.cents();
    return QStringLiteral("%1%2.%3")
        .arg(c < 0 ? QStringLiteral("-") : QString())
        .arg(std::abs(c) / 100)
        .arg(std::abs(c) % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QString TitulosTabulados(const TkqCobranca& cobranca)
{
    QString out = QStringLiteral("NossoNumero\tSeuNumero\tOcorrencia\tDataOcorrencia\tMotivo\tVencimento\tValor\t"
                                 "Recebido\tDespesa\tDesconto\tJuros\tCredito\tSacado\n");
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TkqTitulo& t = cobranca.Titulos[i];
        // The order must match the 13 names of the header line above; a new column needs its entry
        // at the same place in both.
        const QStringList campos = {t.NossoNumero.text().trimmed(),
                                    t.SeuNumero.text().trimmed(),
                                    DescricaoOcorrencia(t.TipoOcorrencia),
                                    data(t.DataOcorrencia),
                                    t.MotivoRejeicaoComando.text().trimmed(),
                                    data(t.DataVencimento),
                                    valor(t.ValorDocumento),
                                    valor(t.ValorCobrado),
                                    valor(t.ValorDespesaCobranca),
                                    valor(t.ValorDesconto),
                                    valor(t.ValorMoraJuros),
                                    data(t.DataCredito),
                                    t.Sacado.Nome.text().trimmed()};
        out += campos.join(u'\t') + u'\n';
    }
    return out;
}
