/*
 * Builds bank 104's page from the shared sections after changing the grid description they read.
 * The payer's receipt then gets extra texts of its own, drawn over the common grid. Once all the
 * sections exist, three captions are reworded by name in each section except delivery.
 */
#include "boleto/TBoleto104.h"

#include "boleto/BoletoCodigoBarras.h"
#include "boleto/BoletoGrade.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/ReportMemo.h"

TBoleto104::TBoleto104() : BoletoLayout(VarianteBoleto::B104, QStringLiteral("TBoleto104"), 390, 380)
{
    GradeBoleto g;
    g.linha85 = linha85Padrao();
    // Lines this box up with "Carteira" in the row below, which also starts at 110; the two values
    // should change together.
    g.linha85[1].x = 110;
    // Replaces the standard row completely: a box left out of this list is not drawn from it.
    g.linha109 = {
        {0, u"lblUsoBanco", u"Uso do Banco", u"txtUsoBanco"},
        {110, u"lblCarteira", u"Carteira", u"txtCarteira"},
        {168, u"lblEspecieMoeda", u"Espécie Moeda", u"txtEspecieMoeda"},
        {229, u"lblQuantidadeMoeda", u"Quantidade Moeda ", u"txtQuantidadeMoeda"},
        {381, u"lblValorMoeda", u"xValor", u"txtValorMoeda"},
    };
    g.memoLargura = 500;
    g.memoPt = 6;
    // The receipt's heading is drawn by hand in the loop instead, as lblReciboSacado.
    g.cabecalhoRecibo = false;
    g.nomeBancoY = 10;
    g.nomeBancoAltura = 19;
    g.barras = QRectF(21, 316, 413, 50);
    const QString banco = QStringLiteral("104");
    {
        DesenhoSecao d(*this, SecaoBoleto::Entrega);
        desenhaEntrega(d, {{QStringLiteral("imgNomeBancoEntrega"), banco}});
    }
    const struct
    {
        SecaoBoleto secao;
        double dy;
        double corte;
    } kSecoes[] = {{SecaoBoleto::Recibo, -2, 380}, {SecaoBoleto::Ficha, -4, 333}, {SecaoBoleto::Compensacao, 0, 0}};
    for (const auto& s : kSecoes) {
        DesenhoSecao d(*this, s.secao);
        d.dy = s.dy;
        // d.nome builds the picture's name for the section being drawn, so the same call serves
        // all three.
        desenhaCabecalho(d, g, {{d.nome(u"imgNomeBanco"), banco}});
        desenhaGrade(d, g);
        if (s.secao == SecaoBoleto::Recibo) {
            d.texto(QStringLiteral("txtLinhaDigitavel4"), 224, 16, 481, 19, 12, Qt::AlignHCenter, false);
            d.texto(QStringLiteral("lblReciboSacado"), 581, 0, 125, 14, 9, Qt::AlignRight, false,
                    QStringLiteral("Recibo do Pagador"));
            // The notice covers 343 to 379 (343 + 36), just above the receipt's cut line at 380. A
            // taller notice needs that line moved down too, which is why it is not at the 343 of
            // the generic page.
            d.memoTexto(QStringLiteral("QRMemo1"), 43, 343, 633, 36, 7, Qt::AlignHCenter)->Lines = {
                QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)"),
                QStringLiteral("Para pessoas com deficiência auditiva ou de fala: 0800 726 2492"),
                QStringLiteral("Ouvidoria: 0800 725 7474 - www.caixa.gov.br"),
            };
        }
        if (s.corte > 0)
            d.linhaH(-38, 756, s.corte, true);
    }
    indexa();
    // Runs after the drawing because it overwrites captions the grid has already set.
    for (SecaoBoleto s : {SecaoBoleto::Recibo, SecaoBoleto::Ficha, SecaoBoleto::Compensacao}) {
        label(nome(u"lblDescontoAbatimento", s))->Caption = QStringLiteral("(-) Desconto");
        label(nome(u"lblOutrasDeducoes", s))->Caption = QStringLiteral("(-) Outras Deduções/Abatimentos");
        label(nome(u"lblMoraMulta", s))->Caption = QStringLiteral("(+) Mora/Multa/Juros");
    }
    bandDetalhe->BeforePrint = [this](ReportBand&, bool&) { imgCodigoBarras3->Repinta(); };
}
