// The listing of the register's titles: the state marks and company of the search, one line per
// title with its amounts, the totals, and the usual footer with the user's name.
#pragma once

#include "payables/RelatorioListagemTitulos.h"

class RelatorioTitulosPagar : public RelatorioListagemTitulos
{
public:
    /// titulos: the register's title dataset.
    explicit RelatorioTitulosPagar(::DataSet& titulos);

    /// The marks "Abertos", "Liquidados", "Vencidos", "PagFor" and the company text of the header.
    void MarcaEstados(bool abertos, bool liquidados, bool vencidos, bool pagFor, const QString& empresa);

    ReportLabel* ppPagFor = nullptr;
};
