/*
 * Draws the slip's grid into a DesenhoSecao at fixed coordinates, giving the captions and values
 * names under which they can be found later. A layout passes a GradeBoleto, whose two box rows can
 * come from the standard tables here, to desenhaCabecalho for what lies above the rule at y 36 and
 * to desenhaGrade for what lies below it; both branch on d.secao. desenhaEntrega stands apart,
 * with no GradeBoleto and with rows and edges of its own. desenhaGrade passes its y values through
 * d.y while desenhaEntrega uses plain ones, so drawing calls cannot move between the two
 * unchanged.
 */
#include "boleto/BoletoGrade.h"

#include "boleto/BoletoLogos.h"
#include "platform/report/ReportLabel.h"

namespace {

// Widths elsewhere are written to fit this column: 507 from x 3 and 502 from x 8 both end at 510,
// just short of it. Moving the column means changing those numbers too.
constexpr double kDireita = 512;   // the right-hand column
constexpr double kFim = 716;       // the frame's right side
constexpr auto kCentro = Qt::AlignHCenter;
constexpr auto kDir = Qt::AlignRight;

// The logos share one rectangle and so lie on top of one another; at most one should be made
// visible. An empty list draws nothing.
void logosEm(DesenhoSecao& d, const std::vector<std::pair<QString, QString>>& logos, double x, double y, double w,
             double h)
{
    for (const auto& [nome, banco] : logos)
        d.logo(nome, x, y, w, h, LogoBanco(banco));
}

// Draws one row of boxes whose upper rule is at topo. The boxes must be in ascending x, because a
// box's width comes from where the next one starts.
void caixas(DesenhoSecao& d, const std::vector<CaixaGrade>& linha, double topo)
{
    for (size_t i = 0; i < linha.size(); ++i) {
        const CaixaGrade& c = linha[i];
        // In the standard row at 84 the first box runs from 0 to 125, so its caption starts at 3
        // and is 121 wide; the last starts at 381 and ends at 512, giving a caption 127 wide.
        const double fim = i + 1 < linha.size() ? linha[i + 1].x : kDireita;
        d.rotulo(c.rotulo, c.x + 3, d.y(topo + 1), fim - c.x - 4, QString::fromUtf16(c.caption));
        d.valor(c.valor, c.x + 1, d.y(topo + 11), fim - c.x - 2, 8, kCentro);
        // The first box needs no line on its left, since desenhaGrade draws the frame's side
        // there.
        if (i > 0)
            d.linhaV(c.x, d.y(topo), d.y(topo + 24));
    }
}

/// A caption and its value beneath, in the right-hand column.
void direita(DesenhoSecao& d, double topo, QStringView rotulo, const QString& caption, QStringView valor,
             double pt = 8, bool negrito = false)
{
    // With the column running from 512 to 716, the caption starts at 515 and is 199 wide, ending
    // at 714, just inside the frame.
    d.rotulo(rotulo, kDireita + 3, d.y(topo + 1), kFim - kDireita - 5, caption);
    // Larger values sit a pixel higher, so that their digits stay clear of the rule below.
    d.valor(valor, kDireita + 2, d.y(topo + (pt > 8 ? 8 : 9)), kFim - kDireita - 5, pt, kDir, negrito);
}

} // namespace

// Four of these x positions (0, 125, 229 and 381) also occur in linha109Padrao, so those dividers
// run straight through both rows. Change them in both tables to keep the lines joined.
std::vector<CaixaGrade> linha85Padrao()
{
    return {
        {0, u"lblDataDocumento", u"Data do Documento", u"txtDataDocumento"},
        {125, u"lblNumeroDocumento", u"Número do Documento", u"txtNumeroDocumento"},
        {229, u"lblEspecieDocumento", u"Espécie Doc.", u"txtEspecieDocumento"},
        {309, u"lblAceite", u"Aceite", u"txtAceite"},
        {381, u"lblDataProcessamento", u"Data do Processamento", u"txtDataProcessamento"},
    };
}

// The vector is returned by value, so a layout can change its own copy without touching the
// standard row.
std::vector<CaixaGrade> linha109Padrao()
{
    return {
        {0, u"lblUsoBanco", u"Uso do Banco", u"txtUsoBanco"},
        {96, u"lblCIP", u"CIP", u"txtCIP"},
        {125, u"lblCarteira", u"Carteira", u"txtCarteira"},
        {180, u"lblEspecieMoeda", u"Espécie", u"txtEspecieMoeda"},
        {229, u"lblQuantidadeMoeda", u"Quantidade", u"txtQuantidadeMoeda"},
        {381, u"lblValorMoeda", u"Valor", u"txtValorMoeda"},
    };
}

// The name and logos take the left up to x 136, the bank's code the space from 136 to 220, and the
// section's heading starts at 225. The heading's y values do not pass through d.y, unlike those of
// the other parts.
void desenhaCabecalho(DesenhoSecao& d, const GradeBoleto& g, const std::vector<std::pair<QString, QString>>& logos)
{
    if (g.nomeBanco)
        d.texto(d.nome(u"txtNomeBanco"), -1, d.y(g.nomeBancoY), 136, g.nomeBancoAltura, 10,
                Qt::AlignLeft | Qt::AlignVCenter, true);
    logosEm(d, logos, -1, d.y(6), 136, 30);
    d.texto(d.nome(u"txtCodigoBanco"), 136, d.y(6), 84, 30, 18, Qt::AlignCenter, true, QStringLiteral("000-0"));
    d.linhaV(136, d.y(8), d.y(36));
    d.linhaV(220, d.y(8), d.y(36));
    switch (d.secao) {
    case SecaoBoleto::Compensacao:
        d.texto(d.nome(u"txtLinhaDigitavel"), 225, 15, 481, 19, 12, kCentro, false);
        break;
    case SecaoBoleto::Recibo:
        if (g.cabecalhoRecibo) {
            d.texto(QStringLiteral("lblReciboPagador"), 225, 0, 481, 15, 10, kDir, false,
                    QStringLiteral("Recibo do Pagador"));
            d.texto(QStringLiteral("lblReciboSacado"), 225, 12, 481, 19, 11, kDir, false,
                    QStringLiteral("Recibo do Pagador"));
            d.texto(QStringLiteral("txtLinhaDigitavel"), 225, 17, 481, 18, 11, kDir, false);
        }
        break;
    case SecaoBoleto::Ficha:
        d.texto(QStringLiteral("lblFichaCaixa"), 225, 10, 481, 20, 12, kDir, false, QStringLiteral("Ficha de Registro"));
        break;
    // No heading here: desenhaEntrega draws the delivery receipt's own.
    case SecaoBoleto::Entrega:
        break;
    }
}

// GradeBoleto starts with both box rows empty, so the layout must fill them beforehand or the left
// part of those rows stays blank. The tops given to the helpers have to agree with the rules drawn
// at the end.
void desenhaGrade(DesenhoSecao& d, const GradeBoleto& g)
{
    const bool recibo = d.secao == SecaoBoleto::Recibo;
    const bool compensacao = d.secao == SecaoBoleto::Compensacao;

    // Place of payment and due date.
    d.rotulo(u"lblLocalPagamento", 3, d.y(38), 507, QStringLiteral("Local de Pagamento"));
    d.valor(u"txtLocalPagamento", 8, d.y(47), 502, 8);
    // The line at 603 splits the column in two: the instalment's elements end by 600 and those of
    // the due date start at 608. The due date keeps the same element names in both branches, so a
    // lookup by name works either way.
    if (g.parcela) {
        d.rotulo(u"lblParcela", 516, d.y(38), 84, QStringLiteral("Parcela"));
        d.valor(u"txtParcela", 520, d.y(46), 78, 9, kCentro, true);
        d.rotulo(u"lblVencimento", 608, d.y(38), 105, QStringLiteral("Vencimento"));
        d.valor(u"txtDataVencimento", 615, d.y(46), 98, 9, kCentro, true);
        d.linhaV(603, d.y(37), d.y(59));
    } else {
        direita(d, 37, u"lblVencimento", QStringLiteral("Vencimento"), u"txtDataVencimento", 9, true);
    }

    // Beneficiary.
    d.rotulo(u"lblNomeCedente", 3, d.y(65), 42, QStringLiteral("Beneficiário"));
    // The name stands beside its caption instead of under it, which leaves y 76 free for the
    // address line.
    d.valor(u"txtNomeCedente", 48, d.y(63), 462, 8);
    if (g.enderecoCedente)
        d.valor(u"txtEnderecoCedente", 8, d.y(76), 502, 5);
    direita(d, 59, u"lblAgenciaCodigoCedente",
            recibo ? QStringLiteral("Agência/Código Beneficiario") : QStringLiteral("Agência/Código Beneficiário"),
            u"txtAgenciaCodigoCedente");

    // caixas draws dividers 24 high, which matches the distance between these rules: 84 to 108,
    // then 108 to 132.
    caixas(d, g.linha85, 84);
    direita(d, 84, u"lblNossoNumero", QStringLiteral("Nosso Número"), u"txtNossoNumero");
    caixas(d, g.linha109, 108);
    direita(d, 108, u"lblValorDocumento", QStringLiteral("(=) Valor do Documento"), u"txtValorDocumento", 9, true);

    // Instructions and the right-hand amounts.
    d.rotulo(u"lblInstrucoes", 3, d.y(134), 507, QStringLiteral("Instruções"));
    // With the default sizes the text ends at x 510 and y 250, just clear of the right-hand column
    // and of the rule at 252. A layout that enlarges it has to stay within those limits.
    d.memoTexto(d.nome(u"txtInstrucoes"), 8, d.y(145), g.memoLargura, g.memoAltura, g.memoPt);
    const struct
    {
        const char16_t* rotulo;
        const char16_t* caption;
        const char16_t* valor;
    } kValores[] = {
        {u"lblDescontoAbatimento", u"(-) Desconto/Abatimento", u"txtValorDescontoAbatimento"},
        {u"lblOutrasDeducoes", u"(-) Outras Deduções", u"txtValorDescontoAbatimentoB"},
        {u"lblMoraMulta", u"(+) Mora/Multa", u"txtValorMoraMulta"},
        {u"lblOutrosAcrescimos", u"(+) Outros Acréscimos", u"txtValorMoraMultaB"},
        {u"lblValorCobrado", u"(=) Valor Cobrado", u"txtValorCobrado"},
    };
    double topo = 132;
    for (const auto& v : kValores) {
        direita(d, topo, v.rotulo, QString::fromUtf16(v.caption), v.valor);
        topo += 24;
        // topo has already moved to the next row here, so lines fall at 156, 180, 204 and 228.
        // After the fifth amount it reaches 252, where the full-width rule is drawn below.
        if (topo < 252)
            d.linhaH(kDireita, kFim, d.y(topo));
    }

    // Payer and guarantor.
    d.rotulo(u"lblSacado", 3, d.y(254), 28, QStringLiteral("Pagador"));
    d.valor(u"txtSacadoNome", 32, d.y(256), 478, 8);
    d.valor(u"txtSacadoRuaNumeroComplemento", 32, d.y(270), 478, 8);
    d.valor(u"txtSacadoCEPBairroCidadeEstado", 32, d.y(284), 478, 8);
    // The registration section has no guarantor row, so these three elements do not exist there.
    if (d.secao != SecaoBoleto::Ficha) {
        d.rotulo(u"lblSacadoAvalista", 3, d.y(298), 66, QStringLiteral("Sacador / Avalista "));
        d.valor(u"txtSacadoAvalistaNome", 70, d.y(298), 308, 6, Qt::AlignLeft, true);
        d.valor(u"txtSacadoAvalistaCPFCGC", 381, d.y(298), 129, 6, Qt::AlignLeft, true);
    }
    direita(d, 252, u"lblSacadoCPFCGC", QStringLiteral("CPF/CNPJ do Pagador"), u"txtSacadoCPFCGC");
    direita(d, 278, u"lblCodigoBaixa", QStringLiteral("Código de Baixa"), u"txtCodigoBaixa");

    // Foot.
    d.rotulo(u"lblAutenticacao", kDireita, d.y(311), kFim - kDireita,
             compensacao ? QStringLiteral("Autenticação mecânica - Ficha de Compensação")
                         : QStringLiteral("Autenticação mecânica"));
    if (recibo) {
        // The run of spaces in the first line is the gap for the cheque's number.
        const QString nota[] = {
            QStringLiteral("Recebimento através do cheque núm.                             do banco"),
            QStringLiteral("Esta quitação só terá validade após o pagamento do cheque pelo"),
            QStringLiteral("banco pagador."),
        };
        // Gives lblCheque1 to lblCheque3 at y 312, 321 and 330, under the last rule at 309.
        for (int i = 0; i < 3; ++i)
            d.rotulo(QStringLiteral("lblCheque%1").arg(i + 1), 3, d.y(312 + 9 * i), 400, nota[i]);
    }
    if (compensacao)
        d.barras(QStringLiteral("imgCodigoBarras3"), g.barras.x(), d.y(g.barras.y()), g.barras.width(),
                 g.barras.height());

    for (double r : {36.0, 59.0, 84.0, 108.0, 132.0, 252.0, 309.0})
        d.linhaH(0, kFim, d.y(r));
    d.linhaV(0, d.y(37), d.y(310));
    d.linhaV(kFim, d.y(37), d.y(310));
    // The column's line stops at 253, so no line parts the payer's name and address from the
    // CPF/CNPJ on the right.
    d.linhaV(kDireita, d.y(37), d.y(253));
}

void desenhaEntrega(DesenhoSecao& d, const std::vector<std::pair<QString, QString>>& logos, bool nomeBanco)
{
    if (nomeBanco)
        d.texto(QStringLiteral("txtNomeBancoEntrega"), 3, 15, 132, 16, 9, Qt::AlignLeft, true);
    logosEm(d, logos, 2, 3, 136, 32);
    d.texto(QStringLiteral("txtCodigoBancoEntrega"), 141, 6, 80, 28, 16, Qt::AlignCenter, true, QStringLiteral("000-0"));
    d.linhaV(139, 8, 35);
    d.linhaV(222, 8, 35);
    d.texto(QStringLiteral("lblComprovanteEntrega"), 400, 14, 316, 20, 11, kDir, false,
            QStringLiteral("Comprovante de Entrega"));

    // Three boxed rows (caption and value beneath), and the non-delivery box on their right.
    const struct
    {
        double x, topo, fim;
        const char16_t* rotulo;
        const char16_t* caption;
        const char16_t* valor;
    } kCaixas[] = {
        {0, 36, 300, u"lblNomeCedente", u"Beneficiário", u"txtNomeCedente"},
        {300, 36, 440, u"lblAgenciaCodigoCedente", u"Agência/Código Beneficiário", u"txtAgenciaCodigoCedente"},
        {0, 62, 300, u"lblSacado", u"Pagador", u"txtSacadoNome"},
        {300, 62, 440, u"lblNossoNumero", u"Nosso Número", u"txtNossoNumero"},
        {0, 88, 100, u"lblDataVencimento", u"Vencimento", u"txtDataVencimento"},
        {100, 88, 200, u"lblNumeroDocumento", u"N. do Documento", u"txtNumeroDocumento"},
        {200, 88, 300, u"lblEspecieMoeda", u"Espécie Moeda", u"txtEspecieMoeda"},
        {300, 88, 440, u"lblValorDocumento", u"Valor do Documento", u"txtValorDocumento"},
    };
    for (const auto& c : kCaixas) {
        // The box from 100 to 200 gets its caption at x 103 with width 95, ending at 198, two
        // short of its right edge.
        d.rotulo(c.rotulo, c.x + 3, c.topo + 1, c.fim - c.x - 5, QString::fromUtf16(c.caption));
        d.valor(c.valor, c.x + 3, c.topo + 11, c.fim - c.x - 5, 7);
        if (c.x > 0)
            d.linhaV(c.x, c.topo, c.topo + 26);
    }
    d.rotulo(u"lblMotivos", 443, 37, 270, QStringLiteral("Motivos de não entrega(para uso da empresa entregadora)"));
    const char16_t* const kMotivos[] = {
        u"(  ) Mudou-se",         u"(  ) Recusado",    u"(  ) Desconhecido",
        u"(  ) Ausente",          u"(  ) Não Procurado", u"(  ) Endereço insuficiente",
        u"(  ) Não existe n. indicado", u"(  ) Falecido", u"(  ) Outros(anotar no verso)",
    };
    // Fills two columns row by row: i = 5 lands at x 580, y 74, and the ninth reason at x 446, y
    // 98. The bound is a literal, so it must change along with the list.
    for (int i = 0; i < 9; ++i)
        d.rotulo(QStringLiteral("lblMotivo%1").arg(i + 1), 446 + (i % 2) * 134, 50 + (i / 2) * 12, 130,
                 QString::fromUtf16(kMotivos[i]));

    // Signature row.
    const struct
    {
        double x;
        const char16_t* caption;
    } kAssinatura[] = {{0, u"Recebi(emos) o bloqueto"}, {200, u"Data"}, {300, u"Assinatura"}, {500, u"Data"},
                       {600, u"Entregador"}};
    for (size_t i = 0; i < std::size(kAssinatura); ++i) {
        // Two of the captions read "Data", so the numbered names are what tells them apart.
        d.rotulo(QStringLiteral("lblAssinatura%1").arg(i + 1), kAssinatura[i].x + 3, 115, 100,
                 QString::fromUtf16(kAssinatura[i].caption));
        if (i > 0)
            d.linhaV(kAssinatura[i].x, 114, 140);
    }

    // Place of payment and processing date.
    d.rotulo(u"lblLocalPagamento", 3, 141, 608, QStringLiteral("Local de Pagamento"));
    d.valor(u"txtLocalPagamento", 3, 151, 608, 7);
    d.rotulo(u"lblDataProcessamento", 616, 141, 98, QStringLiteral("Data Processamento"));
    d.valor(u"txtDataProcessamento", 616, 151, 98, 7);
    d.linhaV(613, 140, 166);

    // The rules down to 88 stop at 440 so that they do not cross the non-delivery box; the later
    // ones span the whole frame. The box's own top edge is added next.
    for (double r : {36.0, 62.0, 88.0, 114.0, 140.0, 166.0})
        d.linhaH(0, r <= 88 ? 440 : kFim, r);
    d.linhaH(440, kFim, 36);
    d.linhaV(0, 36, 166);
    d.linhaV(440, 36, 114);
    d.linhaV(kFim, 36, 166);
    // This line lies 7 below the frame and runs past it on both sides, from 38 left of it to 40
    // right of it.
    d.linhaH(-38, 756, 173, true);
}
