// The remittance inconsistency report: every row of the log, with the title number and the
// supplier's name, under the payment's company, number and date. A banded report on the common
// base: the three payment lines join the page header, the captions print as column header and
// one detail line prints per log row.
#pragma once

#include "framework/reports/TF_Relatorio_Default.h"
#include "platform/db/Query.h"

class Database;
class QWidget;
class ReportDBText;
class ReportLabel;

class TF_Relatorio_Log_Remessa_Pagfor : public TF_Relatorio_Default
{
public:
    /// owner is the window the preview opens over (may be null).
    explicit TF_Relatorio_Log_Remessa_Pagfor(Database& db, QWidget* owner = nullptr);

    /// Every log row joined to its title and the title's supplier; no order, no payment condition.
    Query Q_Relatorio;
    QWidget* const Owner;

    // Page header, under the base's title
    ReportLabel* QRLabelEmpresa = nullptr;
    ReportLabel* QRLabelNumeroPagamento = nullptr;
    ReportLabel* QRLabelDataPagamento = nullptr;
    // Column header
    ReportBand* QRBandCabecalho = nullptr;
    // Detail
    ReportBand* QRBandDetalhe = nullptr;
    ReportDBText* QRDBTextChave = nullptr;
    ReportDBText* QRDBTextTitulo = nullptr;
    ReportDBText* QRDBTextFornecedor = nullptr;
    ReportDBText* QRDBTextRazaoSocial = nullptr;
    ReportDBText* QRDBTextObservacao = nullptr;

    /// Reads Q_Relatorio again and previews the report through logReport(); returns when the
    /// preview has been closed.
    void Preview();
};
