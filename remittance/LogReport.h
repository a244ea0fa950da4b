// The remittance inconsistency report as a small interface: it receives the log rows and previews
// them. The stand-in PdfLogReport draws them itself; the banded report engine can take its place by
// implementing preview().
#pragma once

#include <QList>
#include <QString>

struct LogReportHeader
{
    QString titulo;    // "Inconsistências Arquivo Remessa Pag-For"
    QString empresa;   // "Empresa: ..."
    QString pagamento; // "Número Pagamento: ..."
    QString data;      // "Data Pagamento: ..."
};

struct LogReportRow
{
    QString chave;       // SEQUENCIAL_TITULO_PAGAR
    QString titulo;      // NUMERO_TITULO
    QString fornecedor;  // CODIGO_FORNECEDOR, right-aligned
    QString razaoSocial; // RAZAO_SOCIAL
    QString observacao;  // OBSERVACAO
};

class LogReport
{
public:
    virtual ~LogReport() = default;
    /// Shows the report and returns when the user closed it. May raise; the run then still cancels.
    virtual void preview(const LogReportHeader& header, const QList<LogReportRow>& rows) = 0;
};

/// The report in force: the one installed, else the PDF stand-in.
LogReport& logReport();
/// nullptr restores the stand-in. The caller keeps ownership.
void setLogReport(LogReport* report);
