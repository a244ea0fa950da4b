/*
 * Builds the whole listing in its constructor: the query gets its text, the base report's header
 * band is stretched for the bank and the column heads, and group, detail, footer and summary bands
 * are added. One table of columns feeds both the heads and the detail fields, so each head stays
 * above its value. The rows come from movement keys held in KORVA.CLAUSULA_IN, which must be there
 * before the query is opened; the constructor sets the SQL but does not open it.
 */
#include "payments/TF_Rel_Cheque_Emitido.h"

#include "host/LibraryGlobals.h"
#include "platform/db/Query.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportDBText.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/ReportSum.h"

using namespace Qt::StringLiterals;

namespace {

// The first half gives one row per title payment with the payment's own net value, the second one
// row with the movement's value for a cheque that has no payment with a title key above 0. A
// cheque of 150 paying titles of 100 and 50 thus adds 100 + 50 to the sums, not 150 twice. The
// outer joins keep a title that has only a supplier or only a client, and UNION ALL keeps rows
// that happen to be equal.
constexpr auto kChequesEmitidos =
    R"(SELECT /*PRG# 3776*/ M.DOCUMENTO,
       CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CODIGO_CONTA_CONTABIL ELSE C.CODIGO_CONTA_CONTABIL END CODIGO_CONTA_CONTABIL,
       CASE WHEN T.CODIGO_FORNECEDOR IS NULL THEN C.RAZAO_SOCIAL ELSE F.RAZAO_SOCIAL END RAZAO_SOCIAL_FORNECEDOR,
       CASE WHEN T.CODIGO_FORNECEDOR IS NULL THEN T.CODIGO_CLIENTE ELSE T.CODIGO_FORNECEDOR END CODIGO_FORNECEDOR,
       M.NOMINAL, P.VALOR_LIQUIDO VALOR, T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.NUMERO_TITULO_BANCO,
       T.DATA_VENCIMENTO, M.DATA
  FROM KORVA_FIN.PAGAMENTO_TITULO P, KORVA_FIN.MOVIMENTO_BANCARIO M, KORVA_FIN.TITULO_PAGAR T,
       KORVA_MAT.FORNECEDOR F, KORVA_FIN.CLIENTE C
 WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO
   AND T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR
   AND F.CODIGO_FORNECEDOR (+) = T.CODIGO_FORNECEDOR
   AND C.CODIGO_CLIENTE (+) = T.CODIGO_CLIENTE
   AND M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 37)
UNION ALL
SELECT M.DOCUMENTO, 0 CODIGO_CONTA_CONTABIL, M.NOMINAL RAZAO_SOCIAL_FORNECEDOR, 0 CODIGO_FORNECEDOR, M.NOMINAL,
       M.VALOR, 0 SEQUENCIAL_TITULO_PAGAR, NULL NUMERO_TITULO, NULL NUMERO_TITULO_BANCO, NULL DATA_VENCIMENTO, M.DATA
  FROM KORVA_FIN.MOVIMENTO_BANCARIO M
 WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 37)
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.PAGAMENTO_TITULO P2
                    WHERE P2.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO
                      AND P2.SEQUENCIAL_TITULO_PAGAR > 0)
 ORDER BY DATA, CODIGO_FORNECEDOR, DOCUMENTO)";

} // namespace

TF_Rel_Cheque_Emitido::TF_Rel_Cheque_Emitido(const QString& nomeBanco)
{
    Name = u"TF_Rel_Cheque_Emitido"_s;
    setPaperSize(QPageSize::Letter);
    Font.setPointSize(8);
    m_cheques = std::make_unique<Query>(&DataBase());
    Q_Cheques = m_cheques.get();
    Q_Cheques->SQL.setText(QString::fromUtf8(kChequesEmitidos));
    DataSet = Q_Cheques;
    const double largura = bandWidth();
    QRLabel1->Caption = u"Relação Cheques Emitidos"_s;
    QRLabel1->Width = largura - QRLabel1->Left;
    QRBand4->Enabled = false;

    // Below the base header: the bank and the column heads, on every page.
    const double y = QRBand2->Height;
    // The 12 extra units hold the bank line at y, the heads at y + 5.5 and the rule at y + 11.5.
    QRBand2->Height = y + 12;
    QRBand2->addLabel(0, y, largura, 5, u"Banco: "_s + nomeBanco);
    struct Coluna
    {
        const char* titulo;
        const char* campo;
        double esquerda;
        double largura;
        bool direita;
    };
    // The order matters: the masks below are set by position, DATA as item 3 and VALOR as the last
    // one. VALOR takes the width left over from 170, which is known only at run time.
    const Coluna colunas[] = {{"Cta. Contabil", "CODIGO_CONTA_CONTABIL", 0, 20, true},
                              {"No. Título", "NUMERO_TITULO", 23, 24, false},
                              {"No. Tit. Banco", "NUMERO_TITULO_BANCO", 48, 26, false},
                              {"Data", "DATA", 75, 18, false},
                              {"Cheque", "DOCUMENTO", 94, 16, false},
                              {"Favorecido", "NOMINAL", 111, 58, false},
                              {"Valor", "VALOR", 170, largura - 170, true}};
    ReportBand* grupo = addGroupHeader(5, u"CODIGO_FORNECEDOR"_s, u"QRGroup1"_s);
    ReportLabel* fornecedor = grupo->addLabel(0, 0, 22, 5, u"Fornecedor"_s);
    fornecedor->Font.setItalic(true);
    ReportDBText* razao = grupo->addDBText(23, 0, largura - 23, 5, Q_Cheques, u"RAZAO_SOCIAL_FORNECEDOR"_s);
    razao->Font.setItalic(true);
    ReportBand* detalhe = addBand(BandType::Detail, 4.5, u"DetailBand1"_s);
    for (const Coluna& c : colunas) {
        ReportLabel* titulo = QRBand2->addLabel(c.esquerda, y + 5.5, c.largura, 5, QString::fromUtf8(c.titulo));
        ReportDBText* t = detalhe->addDBText(c.esquerda, 0, c.largura, 4.5, Q_Cheques, QString::fromLatin1(c.campo));
        if (c.direita)
            titulo->Alignment = t->Alignment = Qt::AlignRight | Qt::AlignTop;
    }
    // The cast is unchecked, so the detail band must hold nothing but database texts, in table
    // order, up to here.
    if (auto* valor = static_cast<ReportDBText*>(detalhe->items().back().get()))
        valor->Mask = u"###,###,##0.00"_s;
    if (auto* data = static_cast<ReportDBText*>(detalhe->items()[3].get()))
        data->Mask = u"dd/mm/yyyy"_s;
    QRBand2->addHLine(0, largura, y + 11.5);

    ReportBand* rodapeGrupo = addGroupFooter(grupo, 6, u"QRGroupFooter1"_s);
    rodapeGrupo->addHLine(largura - 35, largura, 0.5);
    ReportSum* somaGrupo = rodapeGrupo->addSum(largura - 45, 1, 45, 4.5, Q_Cheques, u"VALOR"_s);
    somaGrupo->Mask = u"###,###,##0.00"_s;
    somaGrupo->Alignment = Qt::AlignRight | Qt::AlignTop;
    somaGrupo->Font.setItalic(true);
    ReportBand* resumo = addBand(BandType::Summary, 7, u"SummaryBand1"_s);
    resumo->addHLine(largura - 35, largura, 0.5);
    ReportSum* total = resumo->addSum(largura - 45, 1.5, 45, 5, Q_Cheques, u"VALOR"_s);
    total->Mask = u"###,###,##0.00"_s;
    // Tells the run's total not to clear itself once printed; the group sum keeps the default.
    total->ResetAfterPrint = false;
    total->Alignment = Qt::AlignRight | Qt::AlignTop;
    total->Font.setBold(true);
}

// Defined here because unique_ptr needs the complete Query type to delete it, and the header only
// declares the class.
TF_Rel_Cheque_Emitido::~TF_Rel_Cheque_Emitido() = default;
