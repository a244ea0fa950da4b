/*
 * Draws bank 021's page with the shared section helpers, feeding them one logo per section and a
 * grid adjusted on each pass. The key text is added on top of the finished grid. Captions are
 * replaced last, because the labels must already have been drawn to be found by name.
 */
#include "boleto/TBoleto021.h"

#include "boleto/BoletoCodigoBarras.h"
#include "boleto/BoletoGrade.h"
#include "platform/report/ReportLabel.h"

TBoleto021::TBoleto021() : BoletoLayout(VarianteBoleto::B021, QStringLiteral("TBoleto021"), 367, 378)
{
    GradeBoleto g;
    g.linha85 = linha85Padrao();
    g.linha109 = linha109Padrao();
    g.nomeBanco = false;
    {
        DesenhoSecao d(*this, SecaoBoleto::Entrega);
        desenhaEntrega(d, {{QStringLiteral("imgNomeBancoEntregaBanestes"), QStringLiteral("021")}}, false);
    }
    const struct
    {
        SecaoBoleto secao;
        double dy;
        double corte;
        double memoAltura;
        double chaveY;   // the ASBACE key under the memo
    } kSecoes[] = {
        {SecaoBoleto::Recibo, -2, 343, 96, 240},
        {SecaoBoleto::Ficha, -4, 333, 96, 236},
        {SecaoBoleto::Compensacao, 0, 0, 95, 239},
    };
    for (const auto& s : kSecoes) {
        DesenhoSecao d(*this, s.secao);
        d.dy = s.dy;
        // g is shared by all the passes, so the height is set anew each time: 96, 96, then 95.
        g.memoAltura = s.memoAltura;
        // The receipt's picture is number 1, as the registration's is 2 and the compensation's 3.
        const QString logo = QStringLiteral("imgNomeBancoBanestes%1").arg(int(s.secao));
        desenhaCabecalho(d, g, {{logo, QStringLiteral("021")}});
        desenhaGrade(d, g);
        d.texto(QStringLiteral("txtChaveASBACE%1").arg(int(s.secao)), 5, s.chaveY, 504, 9, 6, Qt::AlignLeft, true);
        if (s.corte > 0)
            d.linhaH(-38, 756, s.corte, true);
    }
    indexa();
    // The delivery section is not in the list, so no caption is replaced there.
    for (SecaoBoleto s : {SecaoBoleto::Recibo, SecaoBoleto::Ficha, SecaoBoleto::Compensacao})
        label(nome(u"lblLocalPagamento", s))->Caption =
            QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)");
    // Redoes the bar code just before the band prints, not when the page is built.
    bandDetalhe->BeforePrint = [this](ReportBand&, bool&) { imgCodigoBarras3->Repinta(); };
}
