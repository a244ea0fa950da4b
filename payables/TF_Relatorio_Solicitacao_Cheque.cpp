/*
 * Lays out a printed list from one table of columns: a header band, a detail band for the rows and
 * a summary band with the totals. The constructor makes the query, gives it to the base report as
 * DataSet and binds the bands to it, so the caller has to set the statement and open Q_Relatorio
 * before it prints.
 */
#include "payables/TF_Relatorio_Solicitacao_Cheque.h"

#include "host/LibraryGlobals.h"
#include "platform/db/Query.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportColumns.h"
#include "platform/report/ReportDBText.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/ReportSum.h"

namespace {
// The widths add up to 190, and the flag is set on the three amount columns alone.
constexpr ReportColumn kColunas[] = {
    {"Emp.", "CODIGO_EMPRESA", 10, false},          {"Chave", "SEQUENCIAL_TITULO_PAGAR", 15, false},
    {"Esp.", "CODIGO_ESPECIE", 10, false},          {"Número", "NUMERO_TITULO", 25, false},
    {"Fornecedor", "RAZAO_SOCIAL_FORNECEDOR", 50, false}, {"Vencimento", "DATA_VENCIMENTO", 20, false},
    {"Valor", "VALOR", 22, true},                   {"Mora", "VALOR_MORA", 18, true},
    {"Desconto", "VALOR_DESCONTO", 20, true},
};
const QString kMascara = QStringLiteral("##,##0.00");
} // namespace

TF_Relatorio_Solicitacao_Cheque::TF_Relatorio_Solicitacao_Cheque()
    : m_relatorio(std::make_unique<Query>(&DataBase()))
{
    Name = QStringLiteral("F_Relatorio_Solicitacao_Cheque");
    Q_Relatorio = m_relatorio.get();
    Q_Relatorio->Name = QStringLiteral("Q_Relatorio");
    QRLabel1->Caption = QStringLiteral("Solicitação de Cheque");
    DataSet = Q_Relatorio;

    ReportBand* cabecalho = addBand(BandType::ColumnHeader, 6, QStringLiteral("ColumnHeaderBand1"));
    ReportBand* detalhe = addBand(BandType::Detail, 5, QStringLiteral("DetailBand1"));
    ReportBand* resumo = addBand(BandType::Summary, 7, QStringLiteral("SummaryBand1"));
    const double x = addReportColumns(*cabecalho, *detalhe, *resumo, Q_Relatorio, kColunas, kMascara);
    resumo->addLabel(0, 1, 30, 5, QStringLiteral("Total"));
    // The line ends at the x returned by addReportColumns, so it follows a change of the widths.
    cabecalho->addHLine(0, x, 5.8);
}

// Defined here because the header only declares Query, and unique_ptr needs the complete type to
// delete it.
TF_Relatorio_Solicitacao_Cheque::~TF_Relatorio_Solicitacao_Cheque() = default;
