/*
 * Builds a banded report in code and previews it over the log query. The constructor sets the page
 * and the SQL, adds three empty lines to the page header and creates the captions and data cells
 * from kColumns, keeping each data cell in its public member. Preview() then runs the query and
 * hands the report to logReport().
 */
#include "remittance/TF_Relatorio_Log_Remessa_Pagfor.h"

#include "platform/report/ReportDBText.h"
#include "platform/report/ReportLabel.h"
#include "remittance/LogReport.h"

namespace {

// The (+) outer joins keep a log row whose title or supplier is not found, with those columns
// null. CODIGO_FORNECEDOR comes from L.*, so the code printed is the log's own, while the name is
// looked up through the title.
constexpr auto kSqlRelatorio = "SELECT L.*, T.NUMERO_TITULO, F.RAZAO_SOCIAL\n"
                               "  FROM KORVA_FIN.LOG_REMESSA_PAGFOR L, KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.FORNECEDOR F\n"
                               " WHERE T.SEQUENCIAL_TITULO_PAGAR(+) = L.SEQUENCIAL_TITULO_PAGAR\n"
                               "   AND F.CODIGO_FORNECEDOR(+) = T.CODIGO_FORNECEDOR";

constexpr double kMargin = 10;
constexpr double kLine = 5;
constexpr int kPoints = 8;
// The base's page header ends with its rule at 19 mm; the payment lines follow it.
constexpr double kHeaderLinesTop = 21;

// One printed column: a detail cell, and a caption unless that is null. The field must be a result
// column of the query, and member tells which pointer of the report receives the cell.
struct Column
{
    const char* field;
    const char* caption; // null: the caption of the column before covers it
    double left;
    double width;
    Qt::Alignment align;
    ReportDBText* TF_Relatorio_Log_Remessa_Pagfor::*member;
};
// Millimetres inside the 190 mm between the margins. "Fornecedor" heads the supplier's code and name.
constexpr Column kColumns[] = {
    {"SEQUENCIAL_TITULO_PAGAR", "Chave", 0, 22, Qt::AlignLeft, &TF_Relatorio_Log_Remessa_Pagfor::QRDBTextChave},
    {"NUMERO_TITULO", "Título", 23, 30, Qt::AlignLeft, &TF_Relatorio_Log_Remessa_Pagfor::QRDBTextTitulo},
    {"CODIGO_FORNECEDOR", "Fornecedor", 54, 20, Qt::AlignRight, &TF_Relatorio_Log_Remessa_Pagfor::QRDBTextFornecedor},
    {"RAZAO_SOCIAL", nullptr, 76, 50, Qt::AlignLeft, &TF_Relatorio_Log_Remessa_Pagfor::QRDBTextRazaoSocial},
    {"OBSERVACAO", "Observação", 128, 62, Qt::AlignLeft, &TF_Relatorio_Log_Remessa_Pagfor::QRDBTextObservacao},
};

} // namespace

TF_Relatorio_Log_Remessa_Pagfor::TF_Relatorio_Log_Remessa_Pagfor(Database& db, QWidget* owner)
    : Q_Relatorio(&db), Owner(owner)
{
    Name = QStringLiteral("F_Relatorio_Log_Remessa_Pagfor");
    Title = QStringLiteral("Inconsistências Arquivo Remessa Pag-For");
    TopMargin = BottomMargin = LeftMargin = RightMargin = kMargin;
    Q_Relatorio.Name = QStringLiteral("Q_Relatorio");
    Q_Relatorio.SQL.setText(QString::fromUtf8(kSqlRelatorio));
    DataSet = &Q_Relatorio;

    const double width = bandWidth();
    QRLabel1->Caption = Title;
    // Line n starts at 21 + 5n mm, so the third one is at 31 mm.
    const auto line = [&](int n, const QString& name) {
        ReportLabel* l = QRBand2->addLabel(0, kHeaderLinesTop + n * kLine, width, kLine, {}, name);
        l->Font.setPointSize(kPoints);
        return l;
    };
    QRLabelEmpresa = line(0, QStringLiteral("QRLabelEmpresa"));
    QRLabelNumeroPagamento = line(1, QStringLiteral("QRLabelNumeroPagamento"));
    QRLabelDataPagamento = line(2, QStringLiteral("QRLabelDataPagamento"));
    // 21 + 3 * 5 + 1 gives 37 mm, which leaves 1 mm under the last line.
    QRBand2->Height = kHeaderLinesTop + 3 * kLine + 1;

    QRBandCabecalho = addBand(BandType::ColumnHeader, kLine + 2, QStringLiteral("QRBandCabecalho"));
    QRBandDetalhe = addBand(BandType::Detail, kLine, QStringLiteral("QRBandDetalhe"));
    for (const Column& c : kColumns) {
        const QString field = QString::fromLatin1(c.field);
        if (c.caption) {
            ReportLabel* caption = QRBandCabecalho->addLabel(c.left, 0.5, c.width, kLine, QString::fromUtf8(c.caption),
                                                             QStringLiteral("QRLabel") + field);
            caption->Font.setPointSize(kPoints);
            caption->Font.setBold(true);
        }
        ReportDBText* text = QRBandDetalhe->addDBText(c.left, 0, c.width, kLine, &Q_Relatorio, field,
                                                      QStringLiteral("QRDBText") + field);
        text->Font.setPointSize(kPoints);
        text->Alignment = c.align | Qt::AlignVCenter;
        this->*c.member = text;
    }
    // The rule lies at 6 mm in the 7 mm band, just below captions that end at 5.5 mm.
    QRBandCabecalho->addHLine(0, width, kLine + 1, QStringLiteral("QRShapeCabecalho"));
}

void TF_Relatorio_Log_Remessa_Pagfor::Preview()
{
    // Closing first makes Open() run the query again, so a second preview shows rows logged since
    // the first.
    Q_Relatorio.Close();
    Q_Relatorio.Open();
    logReport().preview(*this);
}
