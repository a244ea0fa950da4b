/*
 * Cuts fixed-position text into values, one per distinct field name. The map's constructor works
 * out the columns and the length needed; the split then walks the fields in map order, so pieces
 * sharing a name are joined in that order. Short or non-numeric text is reported in the result.
 */
#include "payables/modality/SeparaCodigoBarras.h"

#include <algorithm>

MapaCodBar::MapaCodBar(std::vector<CampoMapaCodBar> c) : campos(std::move(c))
{
    for (const CampoMapaCodBar& f : campos) {
        // Positions count from 1: position 20 with length 5 ends at 20 + 5 - 1 = 24.
        posicaoMaxima = std::max(posicaoMaxima, f.posicao + f.tamanho - 1);
        auto it = std::find(colunas.begin(), colunas.end(), f.nome);
        if (it == colunas.end()) {
            colunas.push_back(f.nome);
            it = colunas.end() - 1;
        }
        // Runs parallel to campos: names A, B, A give 0, 1, 0.
        indiceColuna.push_back(int(it - colunas.begin()));
    }
}

namespace {

QString real(double v)
{
    // "0.##": at most two decimals, no trailing zeros.
    QString t = QString::number(v, 'f', 2);
    // The point test protects whole-number zeros: "10.00" shrinks to "10" and stops.
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.')))
        t.chop(1);
    return t;
}

} // namespace

SeparacaoCodBar SeparaCodigoBarras(QStringView texto, const MapaCodBar& mapa)
{
    SeparacaoCodBar r;
    r.valores.resize(mapa.colunas.size());
    if (!mapa.campos.empty() && texto.size() < mapa.posicaoMaxima) {
        r.curto = true;
        return r;
    }
    for (size_t i = 0; i < mapa.campos.size(); ++i) {
        const CampoMapaCodBar& f = mapa.campos[i];
        const QStringView pedaco = texto.mid(f.posicao - 1, f.tamanho);
        QVariant& v = r.valores[size_t(mapa.indiceColuna[i])];
        if (v.isNull()) {
            if (f.nome == u"VALOR_DOCUMENTO") {
                bool ok = false;
                const double n = pedaco.toDouble(&ok);
                if (!ok) {
                    r.erro = QStringLiteral("'%1' não é um valor numérico válido").arg(pedaco);
                    return r;
                }
                // The digits are hundredths: "0012345" becomes "123.45".
                v = QVariant(real(n / 100.0));
            } else {
                v = QVariant(pedaco.toString());
            }
        } else if (f.real) {
            // The value so far is reformatted as a number before joining: "0012" then "34" gives
            // "1234".
            v = QVariant(real(v.toString().toDouble()) + pedaco.toString());
        } else {
            v = QVariant(v.toString() + pedaco.toString());
        }
    }
    return r;
}
