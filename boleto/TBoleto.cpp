/*
 * Builds the generic page once, in the constructor: the delivery section first, then the other
 * three from one shared grid description that differs only in shift and cut line. The logo table
 * feeds each section with the pictures of all the banks that have one there, each paired with its
 * bank code. The page therefore holds every bank's logo, and nothing here chooses among them. The
 * bar code picture is the one part redone at print time.
 */
#include "boleto/TBoleto.h"

#include "boleto/BoletoCodigoBarras.h"
#include "boleto/BoletoGrade.h"

namespace {

// The picture names follow no single pattern ("imgNomeBanco03" beside "imgNomeBancoReal3"), so
// they are spelled out. The place in each row is the section number.
constexpr TBoleto::LogoBanco kLogos[] = {
    {u"399", {u"imgNomeBancoEntrega", u"imgNomeBanco", u"imgNomeBanco2", u"imgNomeBanco03"}},
    {u"356", {u"imgNomeBancoEntregaReal", u"imgNomeBancoReal", u"imgNomeBancoReal2", u"imgNomeBancoReal3"}},
    {u"748", {u"imgNomeBancoEntregaSicredi", u"imgNomeBancoSicredi", u"imgNomeBancoSicredi2", u"imgNomeBancoSicredi3"}},
    {u"341", {u"imgNomeBancoEntregaItau", u"imgNomeBancoItau", u"imgNomeBancoItau2", u"imgNomeBancoItau3"}},
    {u"033",
     {u"imgNomeBancoEntregaSantander", u"imgNomeBancoSantander", u"imgNomeBancoSantander2", u"imgNomeBancoSantander3"}},
    {u"653", {u"imgNomeBancoEntregaVoiter", u"imgNomeBancoVoiter", u"imgNomeBancoVoiter2", u"imgNomeBancoVoiter3"}},
    {u"246", {u"imgNomeBancoEntregaABC", u"imgNomeBancoABC", u"imgNomeBancoABC2", u"imgNomeBancoABC3"}},
    {u"212",
     {u"imgNomeBancoEntregaOriginal", u"imgNomeBancoOriginal", u"imgNomeBancoOriginal2", u"imgNomeBancoOriginal3"}},
    {u"756", {u"imgNomeBancoEntregaSicoob", u"imgNomeBancoSicoob", u"imgNomeBancoSicoob2", u"imgNomeBancoSicoob3"}},
    {u"707", {u"", u"imgNomeBancoDaycoval1", u"imgNomeBancoDaycoval2", u"imgNomeBancoDaycoval3"}},
    {u"224", {u"", u"imgNomeBancoFibra1", u"imgNomebancoFibra2", u"imgNomeBancoFibra3"}},
    {u"643", {u"imgNomeBancoEntregaPine", u"imgNomeBancoPine1", u"imgNomeBancoPine2", u"imgNomeBancoPine3"}},
    {u"329", {u"imgNomeBancoEntregaQI", u"imgNomeBancoQI", u"imgNomeBancoQI2", u"imgNomeBancoQI3"}},
    {u"604",
     {u"imgNomeBancoEntregaIndustrial", u"imgNomeBancoIndustrial", u"imgNomeBancoIndustrial2", u"imgNomeBancoIndustrial3"}},
    {u"457", {u"imgNomeBancoEntregaUY3", u"imgNomeBancoUY3", u"imgNomeBancoUY32", u"imgNomeBancoUY33"}},
    {u"094", {u"imgNomeBancoEntregaFinaxis", u"imgNomeBancoFinaxis", u"imgNomeBancoFinaxis2", u"imgNomeBancoFinaxis3"}},
};

// secao indexes the row directly and must be 0 to 3, so the values of SecaoBoleto have to keep the
// order of the names.
std::vector<std::pair<QString, QString>> logosDaSecao(int secao)
{
    std::vector<std::pair<QString, QString>> out;
    // An empty name starts with its terminator, which the test below reads as false. For section 0
    // this drops banks 707 and 224 and leaves 14 pairs of the 16.
    for (const auto& l : kLogos)
        if (*l.nomes[size_t(secao)])
            out.emplace_back(QString::fromUtf16(l.nomes[size_t(secao)]), QString::fromUtf16(l.banco));
    return out;
}

} // namespace

// The span looks into a static table, so it stays valid as long as the program runs.
std::span<const TBoleto::LogoBanco> TBoleto::logosBancos()
{
    return kLogos;
}

TBoleto::TBoleto() : BoletoLayout(VarianteBoleto::Padrao, QStringLiteral("TBoleto"), 367, 378)
{
    GradeBoleto g;
    g.linha85 = linha85Padrao();
    g.linha109 = linha109Padrao();
    {
        DesenhoSecao d(*this, SecaoBoleto::Entrega);
        desenhaEntrega(d, logosDaSecao(0));
    }
    const struct
    {
        SecaoBoleto secao;
        double dy;
        double corte;   // the dotted cut line under the section; 0 for none
    } kSecoes[] = {{SecaoBoleto::Recibo, -2, 343}, {SecaoBoleto::Ficha, -4, 333}, {SecaoBoleto::Compensacao, 0, 0}};
    for (const auto& s : kSecoes) {
        // Each pass has its own drawing object, so one section's shift does not reach the next.
        DesenhoSecao d(*this, s.secao);
        d.dy = s.dy;
        desenhaCabecalho(d, g, logosDaSecao(int(s.secao)));
        desenhaGrade(d, g);
        if (s.corte > 0)
            d.linhaH(-38, 756, s.corte, true);
    }
    indexa();
    // The lambda keeps this, so the layout must outlive any printing of the band.
    bandDetalhe->BeforePrint = [this](ReportBand&, bool&) { imgCodigoBarras3->Repinta(); };
}
