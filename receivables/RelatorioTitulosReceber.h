// The listing of the register's receivable titles: the situation marks and company of the search, one
// line per title with its amounts, the totals and the footer with the user's name.
#pragma once

#include "framework/reports/TF_Relatorio_Default.h"

class DataSet;
class ReportLabel;

class RelatorioTitulosReceber : public TF_Relatorio_Default
{
public:
    /// titulos: the register's title dataset.
    explicit RelatorioTitulosReceber(::DataSet& titulos);

    /// The marks "Abertos", "Liquidados", "Vencidos" and the company text of the header.
    void MarcaEstados(bool abertos, bool liquidados, bool vencidos, const QString& empresa);

    ReportLabel* ppAbertos = nullptr;
    ReportLabel* ppLiquidados = nullptr;
    ReportLabel* ppVencidos = nullptr;
    ReportLabel* ppEmpresa = nullptr;
    ReportLabel* ppUsuario = nullptr;

protected:
    void F_Relatorio_DefaultBeforePrint(bool& PrintReport) override;
};
