/*
 * Builds the whole payment history layout in the constructor, by adding bands to the base report
 * and binding text fields to three datasets that the caller hands over by reference. The history
 * rows feed the detail band, the title feeds the header and two summary lines, and the amounts by
 * currency feed the two "Liquidado" lines. The summary is first laid out with both currencies.
 * SomenteNacional and SomenteEstrangeira then drop one currency and close the gap, so a caller
 * uses at most one of them, once, after construction and before printing.
 */
#include "payables/RelatorioHistoricoPagamento.h"

#include "platform/report/ReportBand.h"
#include "platform/report/ReportDBText.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/ReportSysData.h"

namespace {
struct Coluna
{
    // Captions hold accented text and are read as UTF-8, while field names are plain ASCII and go
    // through QLatin1String.
    const char* legenda;
    const char* campo;
    double largura;
    // True for an amount: the column is right-aligned and gets the money mask.
    bool valor;
};
// Columns stand in printing order and each starts where the previous one ends. The widths add up
// to 197, so widening one means taking the space from another or checking it against bandWidth().
constexpr Coluna kColunas[] = {
    {"Conc.", "CONCILIADO", 10, false},      {"Data", "DATA", 17, false},
    {"Tipo", "CODIGO_TIPO_BAIXA", 8, false}, {"Moeda", "CIFRA", 10, false},
    {"Bruto", "VALOR_BRUTO", 18, true},      {"Acréscimos", "ACRESCIMOS", 17, true},
    {"Descontos", "DESCONTOS", 17, true},    {"Líquido", "VALOR_LIQUIDO", 18, true},
    {"Banco", "CODIGO_BANCO", 10, false},    {"Agência", "CODIGO_AGENCIA", 12, false},
    {"Conta", "NUMERO_CONTA", 15, false},    {"Documento", "DOCUMENTO", 26, false},
    {"Usuário", "USUARIO", 19, false},
};
// The part after the semicolon formats negative amounts, so a reversal keeps its minus sign and
// its two decimals.
const QString kMascara = QStringLiteral("#,0.00;-#,0.00");
constexpr int kPontos = 7;
constexpr double kLinha = 4.5;
} // namespace

RelatorioHistoricoPagamento::RelatorioHistoricoPagamento(::DataSet& historico, ::DataSet& titulo, ::DataSet& resumo)
{
    Name = QStringLiteral("RB_Relatorio");
    Title = QStringLiteral("Histórico Pagamento");
    TopMargin = BottomMargin = LeftMargin = RightMargin = 6.35;
    // Read only after the margins are set, since the header, the footer and the rules are all
    // sized from it.
    const double largura = bandWidth();
    // The base laid its bands out for its own margins: header and footer take the new width.
    QRLabel1->Caption = QStringLiteral("Histórico Pagamento");
    QRLabel1->Width = largura - QRLabel1->Left;
    QRShape1->Width = largura;
    QRShape2->Width = largura;
    QRLabel4->Caption = QStringLiteral("KORVA - Sistemas Corporativos (RB)");
    QRLabel5->Caption = QStringLiteral("Emissão :");
    QRLabel5->Left = largura - 100;
    QRSysData1->Left = largura - 84;
    QRLabel6->Left = largura - 44;
    QRSysData2->Left = largura - 30;
    // The page number ends at largura - 22, exactly where the page count added below begins, so
    // the two read as one text such as "3 de 7".
    QRSysData2->Width = 8;
    QRSysData2->Alignment = Qt::AlignLeft | Qt::AlignTop;
    ReportSysData* paginas = QRBand4->addSysData(ReportSysData::PageCount, largura - 22, 2, 22, 5, QStringLiteral("de "));
    paginas->Font.setPointSize(QRLabel4->Font.pointSize());
    DataSet = &historico;

    ReportBand* cabecalho = addBand(BandType::Title, 16, QStringLiteral("ppTitleBand"));
    // Each entry is a caption 22 wide with its value 23 to the right of it. The third row holds
    // three pairs: the number ends at 0 + 23 + 60 = 83, before "Vencimento:" at 85, whose value
    // ends at 133, before "Valor:" at 135.
    const struct
    {
        const char* legenda;
        const char* campo;
        double esquerda, topo, largura;
    } dadosTitulo[] = {{"Empresa:", "RAZAO_SOCIAL_EMPRESA", 0, 0, 110},
                       {"Fornecedor:", "RAZAO_SOCIAL_FORNECEDOR", 0, 5, 110},
                       {"N° Título:", "NUMERO_TITULO", 0, 10, 60},
                       {"Vencimento:", "DATA_VENCIMENTO", 85, 10, 25},
                       {"Valor:", "VALOR", 135, 10, 30}};
    for (const auto& d : dadosTitulo) {
        cabecalho->addLabel(d.esquerda, d.topo, 22, 5, QString::fromUtf8(d.legenda));
        ReportDBText* t = cabecalho->addDBText(d.esquerda + 23, d.topo, d.largura, 5, &titulo, QLatin1String(d.campo));
        // The mask is chosen by the exact field name, so a renamed field would print unformatted.
        if (QLatin1String(d.campo) == QLatin1String("VALOR"))
            t->Mask = kMascara;
        else if (QLatin1String(d.campo) == QLatin1String("DATA_VENCIMENTO"))
            t->Mask = QStringLiteral("dd/mm/yyyy");
    }

    ReportBand* colunas = addBand(BandType::ColumnHeader, 6, QStringLiteral("ppHeaderBand"));
    ReportBand* detalhe = addBand(BandType::Detail, kLinha, QStringLiteral("ppDetailBand"));
    double inicio = 0;
    for (const Coluna& c : kColunas) {
        const Qt::Alignment alinhamento = (c.valor ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        // Texts start a little in, so that they never touch the amount before them.
        const double x = c.valor ? inicio : inicio + 1.5;
        // Either way the text stops 1 before the next column. "Data" starts at 10, so its text
        // runs from 11.5 to 26 and the next column begins at 27; "Bruto" starts at 45 and runs to
        // 62, before 63.
        const double larguraTexto = c.largura - (c.valor ? 1 : 2.5);
        ReportLabel* l = colunas->addLabel(x, 1, larguraTexto, 4.5, QString::fromUtf8(c.legenda));
        l->Alignment = alinhamento;
        l->Font.setPointSize(kPontos);
        l->Font.setBold(true);
        ReportDBText* t = detalhe->addDBText(x, 0, larguraTexto, kLinha, &historico, QLatin1String(c.campo));
        t->Alignment = alinhamento;
        t->Font.setPointSize(kPontos);
        if (c.valor)
            t->Mask = kMascara;
        else if (QLatin1String(c.campo) == QLatin1String("DATA"))
            t->Mask = QStringLiteral("dd/mm/yyyy");
        inicio += c.largura;
    }
    colunas->addHLine(0, largura, 5.8);

    // Five lines of 5 plus 4 for the rule and spacing, 29 in all: the last line starts at 23 and
    // ends at 28.
    ReportBand* resumoBand = addBand(BandType::Summary, 5 * 5 + 4, QStringLiteral("ppSummaryBand"));
    resumoBand->addHLine(0, largura, 1);
    // Adds summary line n, counted from 0, at height 3 + 5n and returns its caption and amount.
    // The pointers are kept only for the lines that may later be hidden, moved or renamed.
    const auto linha = [&](int n, const QString& legenda, ::DataSet* ds, const char* campo) {
        ReportLabel* l = resumoBand->addLabel(110, 3 + n * 5, 30, 5, legenda);
        ReportDBText* t = resumoBand->addDBText(145, 3 + n * 5, 40, 5, ds, QLatin1String(campo));
        t->Mask = kMascara;
        t->Alignment = Qt::AlignRight | Qt::AlignTop;
        return std::pair{l, t};
    };
    linha(0, QStringLiteral("Original"), &titulo, "VALOR");
    linha(1, QStringLiteral("Atualizado"), &titulo, "VALOR_LIQUIDO");
    std::tie(ppLiquidadoNacional, ppValorLiquidadoNacional) =
        linha(2, QStringLiteral("Liquidado"), &resumo, "VALOR_LIQUIDADO_N");
    std::tie(ppLiquidadoEstrangeira, ppValorLiquidadoEstrangeira) =
        linha(3, QStringLiteral("Liquidado"), &resumo, "VALOR_LIQUIDADO1_E");
    std::tie(ppEmAberto, ppValorEmAberto) = linha(4, QStringLiteral("Em Aberto"), &historico, "VALOR_ABERTO");
}

void RelatorioHistoricoPagamento::SomenteNacional(const QString& legenda)
{
    ppLiquidadoEstrangeira->Enabled = false;
    ppValorLiquidadoEstrangeira->Enabled = false;
    // "Em Aberto" moves from 23 up to 18, the place of the hidden foreign line. The shift is
    // relative, so a second call would put it over the national line at 13.
    ppEmAberto->Top -= 5;
    ppValorEmAberto->Top -= 5;
    ppLiquidadoNacional->Caption = legenda;
}

void RelatorioHistoricoPagamento::SomenteEstrangeira(const QString& legenda)
{
    ppLiquidadoNacional->Enabled = false;
    ppValorLiquidadoNacional->Enabled = false;
    // The foreign line takes the height of the national one, 13 instead of 18, and "Em Aberto"
    // follows from 23 to 18. That shift is relative as well, so it must run only once.
    ppLiquidadoEstrangeira->Top = ppLiquidadoNacional->Top;
    ppValorLiquidadoEstrangeira->Top = ppValorLiquidadoNacional->Top;
    ppEmAberto->Top -= 5;
    ppValorEmAberto->Top -= 5;
    ppLiquidadoEstrangeira->Caption = legenda;
}
