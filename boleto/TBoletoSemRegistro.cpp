/*
 * Builds the unregistered-collection page in two stages. First the shared sections are drawn from
 * a modified grid description, with the payer's receipt stretched to take the beneficiary's
 * address. Then, with all the labels in place, captions and some positions are overwritten by name
 * to bring in the "Cedente" and "Sacado" wording. Anything the second stage touches must have been
 * drawn by the first.
 */
#include "boleto/TBoletoSemRegistro.h"

#include "boleto/BoletoGrade.h"
#include "platform/report/ReportLabel.h"

TBoletoSemRegistro::TBoletoSemRegistro() : BoletoLayout(VarianteBoleto::SemRegistro, QStringLiteral("TBoletoSemRegistro"), 388, 378)
{
    GradeBoleto g;
    g.linha85 = linha85Padrao();
    g.linha85[0].caption = u"Data de Emissão";
    g.linha109 = {
        {0, u"lblUsoBanco", u"Uso do Banco", u"txtUsoBanco"},
        {129, u"lblCarteira", u"Carteira", u"txtCarteira"},
        {180, u"lblEspecieMoeda", u"Espécie", u"txtEspecieMoeda"},
        {229, u"lblQuantidadeMoeda", u"Quantidade", u"txtQuantidadeMoeda"},
        {381, u"lblValorMoeda", u"Valor", u"txtValorMoeda"},
    };
    // The grid leaves the beneficiary's address out; the loop draws it by hand, on the receipt
    // only.
    g.enderecoCedente = false;
    g.parcela = true;
    g.cabecalhoRecibo = false;
    g.barras = QRectF(0, 316, 389, 49);
    // The lambda captures nothing, so it can call nome only while that stays a static member.
    auto logos = [](SecaoBoleto s) {
        // Two logos go into every section. The compensation one for 399 is "imgNomeBanco03", a
        // name that nome does not supply here, hence the special case.
        return std::vector<std::pair<QString, QString>>{
            {s == SecaoBoleto::Compensacao ? QStringLiteral("imgNomeBanco03") : nome(u"imgNomeBanco", s),
             QStringLiteral("399")},
            {nome(u"imgNomeBancoReal", s), QStringLiteral("356")},
        };
    };
    {
        DesenhoSecao d(*this, SecaoBoleto::Entrega);
        desenhaEntrega(d, logos(SecaoBoleto::Entrega));
    }
    const struct
    {
        SecaoBoleto secao;
        double dy;
        // On the receipt, 30 moves what follows the beneficiary down, which makes room for the
        // address lines at 86 and 100.
        double dyAbaixoCedente;
        double corte;
    } kSecoes[] = {
        {SecaoBoleto::Recibo, -2, 30, 383},
        {SecaoBoleto::Ficha, -4, 0, 333},
        {SecaoBoleto::Compensacao, 0, 0, 0},
    };
    for (const auto& s : kSecoes) {
        DesenhoSecao d(*this, s.secao);
        d.dy = s.dy;
        d.dyAbaixoCedente = s.dyAbaixoCedente;
        desenhaCabecalho(d, g, logos(s.secao));
        desenhaGrade(d, g);
        if (s.secao == SecaoBoleto::Recibo) {
            d.texto(QStringLiteral("lblCNR"), 225, 0, 300, 19, 12, Qt::AlignRight, false,
                    QStringLiteral("CNR - COBRANÇA NÃO REGISTRADA"));
            d.texto(QStringLiteral("lblReciboSacado"), 406, 17, 300, 19, 12, Qt::AlignRight, false,
                    QStringLiteral("Recibo do Sacado"));
            // These sit in the space opened by dyAbaixoCedente, so their heights and that 30
            // belong together.
            d.valor(u"txtCedenteRuaNumeroComplementoBairro", 8, 86, 502, 8);
            d.valor(u"txtCedenteCEPEstado", 8, 100, 502, 8);
            d.rotulo(u"lblParaUsoBanco", 516, 86, 195, QStringLiteral("Para Uso do Banco"));
        }
        if (s.corte > 0)
            d.linhaH(-38, 756, s.corte, true);
    }
    indexa();
    for (SecaoBoleto s : {SecaoBoleto::Recibo, SecaoBoleto::Ficha, SecaoBoleto::Compensacao}) {
        ReportLabel* cedente = label(nome(u"lblNomeCedente", s));
        cedente->Caption = QStringLiteral("Cedente");
        // The label is placed directly, without the drawing object's shift, so the numbers already
        // include it: 61 + 0 for compensation, 61 - 2 = 59 for the receipt and 61 - 4 = 57 for
        // registration. A change to dy above must be repeated here.
        cedente->Top = mmFromPixels96(s == SecaoBoleto::Compensacao ? 61 : s == SecaoBoleto::Recibo ? 59 : 57);
        cedente->Width = mmFromPixels96(507);
        ReportLabel* nomeCedente = label(nome(u"txtNomeCedente", s));
        nomeCedente->Left = mmFromPixels96(8);
        // Takes its place from the caption's new Top, so that must be set first; on the receipt it
        // comes to 59 + 10 = 69 pixels.
        nomeCedente->Top = cedente->Top + mmFromPixels96(10);
        nomeCedente->Width = mmFromPixels96(502);
        label(nome(u"lblAgenciaCodigoCedente", s))->Caption = QStringLiteral("Agência/Código Cedente");
        label(nome(u"lblSacado", s))->Caption = QStringLiteral("Sacado");
        label(nome(u"lblSacadoCPFCGC", s))->Caption = QStringLiteral("CPF/CNPJ do Sacado");
    }
    label(QStringLiteral("lblCheque3"))->Caption = QStringLiteral("banco sacado.");
    // The delivery section gets only these three captions and keeps the positions it was drawn
    // with.
    const std::pair<const char16_t*, const char16_t*> kEntrega[] = {
        {u"lblNomeCedente", u"Cedente"}, {u"lblAgenciaCodigoCedente", u"Agência/Código Cedente"}, {u"lblSacado", u"Sacado"}};
    for (const auto& [base, caption] : kEntrega)
        label(nome(base, SecaoBoleto::Entrega))->Caption = QString::fromUtf16(caption);
}
