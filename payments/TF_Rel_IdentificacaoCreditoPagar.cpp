/*
 * Lays out a register of credits in its constructor, nested by supplier and then by currency, from
 * two queries that the caller supplies. The credit query feeds the detail lines and the sums of
 * each currency, while the summary reads its totals from the second query through a sub-detail
 * band. One column table places heads, values, sums and totals, so they line up down the page. The
 * two header labels start empty and can be filled in AntesDeImprimir, which runs before printing.
 */
#include "payments/TF_Rel_IdentificacaoCreditoPagar.h"

#include "platform/db/Query.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportDBText.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/ReportSum.h"

using namespace Qt::StringLiterals;

namespace {
// The part after the semicolon formats negative values, which keep their minus sign.
const QString kValor = u"#,0.00;-#,0.00"_s;

// A new order of the entries needs new indexes below: 2, 3 and 4 place the symbol and the two
// amounts, and the first detail field gets the date mask. valor marks a column set to the right
// with the money mask.
struct Coluna
{
    const char* titulo;
    const char* campo;
    double esquerda;
    double largura;
    bool valor;
};
// Data, document, identification, value, pending value and situation across the page.
constexpr Coluna kColunas[] = {{"Data", "DATA", 0, 20, false},
                               {"Documento", "DOCUMENTO", 22, 26, false},
                               {"Identificação", "DATA_USUARIO_IDENTIFICACAO", 50, 56, false},
                               {"Valor", "VALOR", 107, 28, true},
                               {"Pendente", "VALOR_PENDENTE", 137, 28, true},
                               {"Situação", "SITUACAO", 169, 28, false}};

void direita(ReportText* t)
{
    t->Alignment = Qt::AlignRight | Qt::AlignTop;
}
} // namespace

TF_Rel_IdentificacaoCreditoPagar::TF_Rel_IdentificacaoCreditoPagar(Query* credito, Query* resumo)
{
    Name = u"ppReport1"_s;
    Title = u"Identificação Crédito Fornecedor"_s;
    // Set before bandWidth() is read below, so that the width already reflects the margins.
    LeftMargin = RightMargin = TopMargin = 6.35;
    BottomMargin = 19.05;
    Font.setPointSize(8);
    DataSet = credito;
    // The base laid its bands out for its own margins: they follow the new width.
    const double largura = bandWidth();
    QRLabel1->Caption = Title;
    QRLabel1->Width = largura - QRLabel1->Left;
    QRShape1->Width = largura;
    QRShape2->Width = largura;
    QRLabel6->Caption = u"Pag.:"_s;
    QRLabel6->Left = largura - 34;
    QRSysData2->Left = largura - 20;

    const double y = QRBand2->Height;
    QRBand2->Height = y + 7;
    pplbPeriodo = QRBand2->addLabel(0, y + 1, 95, 5, QString(), u"pplbPeriodo"_s);
    pplbSituacao = QRBand2->addLabel(100, y + 1, largura - 100, 5, QString(), u"pplbSituacao"_s);
    direita(pplbSituacao);

    // Holds the column heads as well, so they come again with each supplier: name at 1, rule at
    // 7.5, heads at 8.5, rule at 13.5.
    ReportBand* fornecedor = addGroupHeader(14, u"RAZAO_SOCIAL_FORNECEDOR"_s, u"ppGroupHeaderBand1"_s);
    ReportLabel* rotulo = fornecedor->addLabel(0, 1, 20, 5, u"Fornecedor:"_s);
    rotulo->Font.setBold(true);
    ReportDBText* codigo = fornecedor->addDBText(21, 1, 18, 5, credito, u"CODIGO_FORNECEDOR"_s);
    codigo->Font.setBold(true);
    ReportDBText* razao = fornecedor->addDBText(40, 1, largura - 40, 5, credito, u"RAZAO_SOCIAL_FORNECEDOR"_s);
    razao->Font.setBold(true);
    fornecedor->addHLine(0, largura, 7.5);
    fornecedor->addHLine(0, largura, 13.5);
    // This band has no height and shows nothing; it is there to break on the currency, so that the
    // footer with the sums has a group to close.
    ReportBand* moeda = addGroupHeader(0, u"CODIGO_INDICE"_s, u"ppGroupHeaderBand2"_s);
    ReportBand* detalhe = addBand(BandType::Detail, 4.5, u"ppDetailBand1"_s);
    for (const Coluna& c : kColunas) {
        ReportLabel* titulo = fornecedor->addLabel(c.esquerda, 8.5, c.largura, 5, QString::fromUtf8(c.titulo));
        ReportDBText* t = detalhe->addDBText(c.esquerda, 0, c.largura, 4.5, credito, QString::fromLatin1(c.campo));
        if (c.valor) {
            direita(titulo);
            direita(t);
            t->Mask = kValor;
        }
    }
    static_cast<ReportDBText*>(detalhe->items().front().get())->Mask = u"dd/mm/yyyy"_s;

    // Each currency of a supplier closes with its symbol and its sums.
    ReportBand* rodapeMoeda = addGroupFooter(moeda, 6.5, u"ppGroupFooterBand2"_s);
    // The rule spans both amount columns, from 107 to 137 + 28 = 165.
    rodapeMoeda->addHLine(kColunas[3].esquerda, kColunas[4].esquerda + kColunas[4].largura, 0.5);
    rodapeMoeda->addDBText(kColunas[2].esquerda, 1.5, kColunas[2].largura, 4.5, credito, u"CIFRA_INDICE"_s);
    for (const Coluna* c : {&kColunas[3], &kColunas[4]}) {
        ReportSum* soma = rodapeMoeda->addSum(c->esquerda, 1.5, c->largura, 4.5, credito, QString::fromLatin1(c->campo));
        soma->Mask = kValor;
        direita(soma);
    }
    addGroupFooter(fornecedor, 2, u"ppGroupFooterBand1"_s);

    ReportBand* resumoBanda = addBand(BandType::Summary, 8, u"ppSummaryBand1"_s);
    resumoBanda->addHLine(0, largura, 1);
    ReportLabel* total = resumoBanda->addLabel(0, 2.5, 30, 5, u"Total"_s);
    total->Font.setBold(true);
    // One line per row of resumo, since amounts of different currencies can't be added into one
    // total.
    ReportBand* porMoeda = addSubDetail(resumoBanda, resumo, 5, u"ppSubReport1"_s);
    porMoeda->addDBText(kColunas[2].esquerda, 0, kColunas[2].largura, 4.5, resumo, u"CIFRA_INDICE"_s);
    for (const Coluna* c : {&kColunas[3], &kColunas[4]}) {
        ReportDBText* t = porMoeda->addDBText(c->esquerda, 0, c->largura, 4.5, resumo, QString::fromLatin1(c->campo));
        t->Mask = kValor;
        t->Font.setBold(true);
        direita(t);
    }
}

void TF_Rel_IdentificacaoCreditoPagar::F_Relatorio_DefaultBeforePrint(bool& PrintReport)
{
    TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(PrintReport);
    // Calling an empty std::function would throw, so the test is what makes the hook optional.
    if (AntesDeImprimir)
        AntesDeImprimir();
}
