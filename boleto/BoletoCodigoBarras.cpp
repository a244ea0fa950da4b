#include "boleto/BoletoCodigoBarras.h"

#include "boleto/TkqCobCodBar.h"

namespace {
// Wide elements are three narrow ones, the proportion of the picture the bar code object draws.
constexpr int kLarga = 3;
} // namespace

void BoletoCodigoBarras::Repinta()
{
    Padrao = TkqCobCodBar::PadraoBarras(Codigo);
}

int BoletoCodigoBarras::modulos(const QString& padrao)
{
    int total = 0;
    for (QChar e : padrao)
        total += e == u'1' ? kLarga : 1;
    return total;
}

void BoletoCodigoBarras::place(const ReportContext& context, std::vector<PlacedItem>& out) const
{
    if (Padrao.isEmpty())
        return;
    if (Padrao == u"Erro") {
        PlacedItem erro = placed(context, PlacedItem::Text, QRectF(Left, Top, Width, Height));
        erro.text = Padrao;
        erro.font = QFont(QStringLiteral("Arial"), 8);
        out.push_back(std::move(erro));
        return;
    }
    // Stretched into the box, as the picture would be: the narrow element is the box's width
    // over the pattern's modules.
    const double estreita = Width / modulos(Padrao);
    double x = Left;
    for (qsizetype i = 0; i < Padrao.size(); ++i) {
        const double w = Padrao[i] == u'1' ? kLarga * estreita : estreita;
        if (i % 2 == 0) {
            PlacedItem barra = placed(context, PlacedItem::Rectangle, QRectF(x, Top, w, Height));
            barra.penStyle = Qt::NoPen;
            barra.brush = Qt::black;
            out.push_back(std::move(barra));
        }
        x += w;
    }
}
