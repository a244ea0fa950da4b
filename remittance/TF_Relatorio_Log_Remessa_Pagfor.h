// The remittance inconsistency report: every row of the log, with the title number and the
// supplier's name, under the payment's company, number and date.
#pragma once

#include "platform/db/Query.h"
#include "remittance/LogReport.h"

#include <QObject>

class Database;

class TF_Relatorio_Log_Remessa_Pagfor : public QObject
{
    Q_OBJECT
public:
    TF_Relatorio_Log_Remessa_Pagfor(Database& db, QObject* owner);

    /// Every log row joined to its title and the title's supplier; no order, no payment condition.
    Query Q_Relatorio;
    QString QRLabelTitulo = QStringLiteral("Inconsistências Arquivo Remessa Pag-For");
    QString QRLabelEmpresa;
    QString QRLabelNumeroPagamento;
    QString QRLabelDataPagamento;

    /// The report's rows as read from Q_Relatorio (open).
    QList<LogReportRow> rows();
    /// Reads Q_Relatorio again and previews the report through logReport().
    void Preview();
};
