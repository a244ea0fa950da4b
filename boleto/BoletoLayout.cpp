/*
 * Builds the printed boleto as one A4 report with four bands and lets a fill find the components
 * by name. A derived constructor passes in its heights, places texts, pictures and the barcode
 * through DesenhoSecao objects, and then calls indexa, which fills the map behind item, label,
 * memo and imagem. Until indexa has run, those lookups find nothing and imgCodigoBarras3 stays
 * null. Coordinates come in as layout pixels and are turned into millimetres as each item is
 * added.
 */
#include "boleto/BoletoLayout.h"

#include "boleto/BoletoCodigoBarras.h"
#include "platform/core/Errors.h"
#include "platform/report/ReportImage.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/ReportMemo.h"
#include "platform/report/ReportShape.h"

namespace {

constexpr double kAlturaEntrega = 187;
constexpr double kAlturaFicha = 339;

double mm(double px)
{
    return mmFromPixels96(px);
}

// A null item fails the cast too, so a missing component and one of another type end in the same
// KorvaError, and callers get a pointer they need not test.
template <class T>
T* doTipo(ReportItem* item, const QString& nome)
{
    auto* t = dynamic_cast<T*>(item);
    if (!t)
        throw KorvaError(QStringLiteral("O boleto não tem o componente %1").arg(nome));
    return t;
}

/// The layouts use a handful of sizes; their labels share these fonts instead of each
/// holding a copy of its own.
QFont fonteArial(double pt, bool negrito)
{
    static QHash<int, QFont> fontes;
    // Size in tenths of a point, doubled, with the last bit for bold: 8 pt bold gives 80 * 2 + 1 =
    // 161. Sizes less than a tenth apart can share a key, and the first one stored then serves
    // both.
    const int chave = int(pt * 10) * 2 + (negrito ? 1 : 0);
    auto it = fontes.find(chave);
    if (it == fontes.end()) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(pt);
        f.setBold(negrito);
        it = fontes.insert(chave, f);
    }
    return *it;
}

/// Line height of a single-line text of the size, as the design sizes its labels.
double alturaTexto(double pt)
{
    // Points to pixels, then a quarter more for the line: 6 pt is 8 px and gives a height of 10
    // px.
    return pt * 96.0 / 72.0 * 1.25;
}

} // namespace

BoletoLayout::BoletoLayout(VarianteBoleto variante, const QString& nomeLayout, double alturaRecibo,
                           double alturaCompensacao)
    : Variante(variante)
{
    Relatorio.Name = nomeLayout;
    Relatorio.setPaperSize(QPageSize::A4);
    // 794 x 1123 pixels with the sections 718 wide at left 38; 5 mm above and below.
    Relatorio.LeftMargin = mm(38);
    Relatorio.RightMargin = mm(38);
    Relatorio.TopMargin = 5;
    Relatorio.BottomMargin = 5;
    Relatorio.Font = QFont(QStringLiteral("Arial"), 8);
    // The delivery receipt prints once as the detail band (there is no dataset), so that the
    // engine counts it as body: four sections do not fit one page, and the compensation
    // section then starts the next one whole.
    QRBandComprovanteEntrega = Relatorio.addBand(BandType::Detail, mm(kAlturaEntrega), QStringLiteral("QRBandComprovanteEntrega"));
    QRSubDetail1 = Relatorio.addSubDetail(QRBandComprovanteEntrega, nullptr, mm(alturaRecibo), QStringLiteral("QRSubDetail1"));
    QRFichaRegistro = Relatorio.addSubDetail(QRBandComprovanteEntrega, nullptr, mm(kAlturaFicha), QStringLiteral("QRFichaRegistro"));
    bandDetalhe = Relatorio.addBand(BandType::Summary, mm(alturaCompensacao), QStringLiteral("bandDetalhe"));
}

BoletoLayout::~BoletoLayout() = default;

// The map borrows its pointers from the bands, so an item removed or renamed later leaves it stale
// until the next call. Unnamed items are left out, and of two with one name the last stays. A
// layout without a BoletoCodigoBarras named imgCodigoBarras3 raises KorvaError here.
void BoletoLayout::indexa()
{
    m_itens.clear();
    for (const auto& band : Relatorio.bands())
        for (const auto& i : band->items())
            if (!i->Name.isEmpty())
                m_itens.insert(i->Name, i.get());
    imgCodigoBarras3 = doTipo<BoletoCodigoBarras>(item(QStringLiteral("imgCodigoBarras3")), QStringLiteral("imgCodigoBarras3"));
}

ReportMemo* BoletoLayout::txtInstrucoes() const
{
    return memo(QStringLiteral("txtInstrucoes"));
}

ReportBand* BoletoLayout::secao(SecaoBoleto s) const
{
    switch (s) {
    case SecaoBoleto::Entrega:
        return QRBandComprovanteEntrega;
    case SecaoBoleto::Recibo:
        return QRSubDetail1;
    case SecaoBoleto::Ficha:
        return QRFichaRegistro;
    case SecaoBoleto::Compensacao:
        break;
    }
    return bandDetalhe;
}

// The base "lblX" becomes "lblX", "lblX2", "lblX3" or "lblXEntrega" by section. An empty base
// stays empty in each section, which keeps unnamed captions out of the map of indexa.
QString BoletoLayout::nome(QStringView base, SecaoBoleto s)
{
    if (base.isEmpty())
        return {};
    switch (s) {
    case SecaoBoleto::Recibo:
        if (base == u"lblMoraMulta")
            return QStringLiteral("lblValorMoraMulta");
        return base.toString();
    case SecaoBoleto::Ficha:
        if (base == u"txtCIP")
            return QStringLiteral("txtCip2");
        return base.toString() + QLatin1Char('2');
    case SecaoBoleto::Compensacao:
        return base.toString() + QLatin1Char('3');
    case SecaoBoleto::Entrega:
        break;
    }
    return base.toString() + QLatin1String("Entrega");
}

ReportItem* BoletoLayout::item(const QString& nome) const
{
    return m_itens.value(nome, nullptr);
}

ReportLabel* BoletoLayout::label(const QString& nome) const
{
    return doTipo<ReportLabel>(item(nome), nome);
}

ReportMemo* BoletoLayout::memo(const QString& nome) const
{
    return doTipo<ReportMemo>(item(nome), nome);
}

ReportImage* BoletoLayout::imagem(const QString& nome) const
{
    return doTipo<ReportImage>(item(nome), nome);
}

// Reads the band itself and not the map, so it does not depend on indexa; an item with a matching
// name that is no picture is skipped.
std::vector<ReportImage*> BoletoLayout::logos(SecaoBoleto s) const
{
    std::vector<ReportImage*> out;
    for (const auto& i : secao(s)->items())
        if (i->Name.startsWith(QLatin1String("imgNomeBanco"), Qt::CaseInsensitive))
            if (auto* img = dynamic_cast<ReportImage*>(i.get()))
                out.push_back(img);
    return out;
}

// --- DesenhoSecao ------------------------------------------------------------------------------

DesenhoSecao::DesenhoSecao(BoletoLayout& layout, SecaoBoleto s)
    : secao(s), m_layout(layout), m_band(*layout.secao(s))
{
}

// Adds the rules collected by linhaH and linhaV, so they land in the band after the texts whatever
// the order of the calls. The object must therefore be destroyed before the report is prepared,
// and while the layout still lives, because m_band is a reference into it.
DesenhoSecao::~DesenhoSecao()
{
    for (const Linha& l : m_linhas) {
        ReportShape* s = nullptr;
        if (l.y1 == l.y2) {
            s = m_band.addHLine(mm(l.x1), mm(l.x2), mm(l.y1));
        } else {
            s = m_band.addShape(ReportShape::VertLine, mm(l.x1), mm(l.y1), 0, mm(l.y2 - l.y1));
        }
        s->PenWidth = mm(1);
        if (l.pontilhada)
            s->PenStyle = Qt::DotLine;
    }
}

// The two shifts add up. With dy 10 and dyAbaixoCedente 12, row 3 stays at 3, row 50 goes to 60
// and row 84 to 106. The drawing methods do not apply them, so callers pass their rows through y()
// themselves.
double DesenhoSecao::y(double gradeY) const
{
    double v = gradeY;
    if (gradeY >= 6)
        v += dy;
    if (gradeY >= 84)
        v += dyAbaixoCedente;
    return v;
}

ReportLabel* DesenhoSecao::rotulo(QStringView base, double x, double y, double w, const QString& caption,
                                  Qt::Alignment a, double pt, bool negrito)
{
    return texto(nome(base), x, y, w, alturaTexto(pt), pt, a, negrito, caption);
}

ReportLabel* DesenhoSecao::valor(QStringView base, double x, double y, double w, double pt, Qt::Alignment a,
                                 bool negrito)
{
    return texto(nome(base), x, y, w, alturaTexto(pt), pt, a, negrito);
}

ReportLabel* DesenhoSecao::texto(const QString& nomeExato, double x, double y, double w, double h, double pt,
                                 Qt::Alignment a, bool negrito, const QString& caption)
{
    ReportLabel* l = m_band.addLabel(mm(x), mm(y), mm(w), mm(h), caption, nomeExato);
    l->Font = fonteArial(pt, negrito);
    // A caller that gives only a horizontal alignment gets the top; one with a vertical flag keeps
    // it.
    l->Alignment = (a & Qt::AlignVertical_Mask) ? a : a | Qt::AlignTop;
    return l;
}

ReportMemo* DesenhoSecao::memoTexto(const QString& nomeExato, double x, double y, double w, double h, double pt,
                                    Qt::Alignment a)
{
    ReportMemo* m = m_band.addMemo(mm(x), mm(y), mm(w), mm(h), {}, nomeExato);
    m->Font = fonteArial(pt, false);
    m->Alignment = a | Qt::AlignTop;
    return m;
}

ReportImage* DesenhoSecao::logo(const QString& nomeExato, double x, double y, double w, double h, const QImage& figura)
{
    ReportImage* i = m_band.addImage(mm(x), mm(y), mm(w), mm(h), figura, nomeExato);
    i->Stretch = true;
    // Starts disabled: whoever fills the layout has to enable the picture it wants shown.
    i->Enabled = false;
    return i;
}

BoletoCodigoBarras* DesenhoSecao::barras(const QString& nomeExato, double x, double y, double w, double h)
{
    auto item = std::make_unique<BoletoCodigoBarras>();
    item->Name = nomeExato;
    item->Left = mm(x);
    item->Top = mm(y);
    item->Width = mm(w);
    item->Height = mm(h);
    return m_band.add(std::move(item));
}

void DesenhoSecao::linhaH(double x1, double x2, double yy, bool pontilhada)
{
    m_linhas.push_back({x1, yy, x2, yy, pontilhada});
}

void DesenhoSecao::linhaV(double x, double y1, double y2)
{
    m_linhas.push_back({x, y1, x, y2, false});
}
