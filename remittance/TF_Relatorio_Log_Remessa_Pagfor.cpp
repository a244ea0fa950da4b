#include "remittance/TF_Relatorio_Log_Remessa_Pagfor.h"

namespace {
constexpr auto kSqlRelatorio = "SELECT L.*, T.NUMERO_TITULO, F.RAZAO_SOCIAL\n"
                               "  FROM KORVA_FIN.LOG_REMESSA_PAGFOR L, KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.FORNECEDOR F\n"
                               " WHERE T.SEQUENCIAL_TITULO_PAGAR(+) = L.SEQUENCIAL_TITULO_PAGAR\n"
                               "   AND F.CODIGO_FORNECEDOR(+) = T.CODIGO_FORNECEDOR";
} // namespace

TF_Relatorio_Log_Remessa_Pagfor::TF_Relatorio_Log_Remessa_Pagfor(Database& db, QObject* owner)
    : QObject(owner), Q_Relatorio(&db)
{
    Q_Relatorio.Name = QStringLiteral("Q_Relatorio");
    Q_Relatorio.SQL.setText(QString::fromUtf8(kSqlRelatorio));
}

QList<LogReportRow> TF_Relatorio_Log_Remessa_Pagfor::rows()
{
    QList<LogReportRow> out;
    const auto text = [this](const char* name) { return Q_Relatorio.FieldByName(QString::fromLatin1(name)).AsString(); };
    for (Q_Relatorio.First(); !Q_Relatorio.Eof(); Q_Relatorio.Next())
        out.append({text("SEQUENCIAL_TITULO_PAGAR"), text("NUMERO_TITULO"), text("CODIGO_FORNECEDOR"), text("RAZAO_SOCIAL"),
                    text("OBSERVACAO")});
    return out;
}

void TF_Relatorio_Log_Remessa_Pagfor::Preview()
{
    Q_Relatorio.Close();
    Q_Relatorio.Open();
    logReport().preview({QRLabelTitulo, QRLabelEmpresa, QRLabelNumeroPagamento, QRLabelDataPagamento}, rows());
}
