// The printed payment history of a payable title: the title in the header, one line per history row,
// the summary by currency, and the footer with the issue time and the page count.
#pragma once

#include "framework/reports/TF_Relatorio_Default.h"

class DataSet;
class ReportDBText;
class ReportLabel;

class RelatorioHistoricoPagamento : public TF_Relatorio_Default
{
public:
    /// historico: the history list; titulo: the title dataset; resumo: the amounts by currency.
    RelatorioHistoricoPagamento(::DataSet& historico, ::DataSet& titulo, ::DataSet& resumo);

    /// The window shows no foreign "Liquidado" line: the national one alone, with the window's caption.
    void SomenteNacional(const QString& legenda);
    /// The window hides the national line: the foreign one takes its place and the window's caption.
    void SomenteEstrangeira(const QString& legenda);

    ReportLabel* ppLiquidadoNacional = nullptr;
    ReportDBText* ppValorLiquidadoNacional = nullptr;
    ReportLabel* ppLiquidadoEstrangeira = nullptr;
    ReportDBText* ppValorLiquidadoEstrangeira = nullptr;
    ReportLabel* ppEmAberto = nullptr;
    ReportDBText* ppValorEmAberto = nullptr;
};
