// The listing of the register's receivable titles: the situation marks and company of the search, one
// line per title with its amounts, the totals and the footer with the user's name.
#pragma once

#include "payables/RelatorioListagemTitulos.h"

class RelatorioTitulosReceber : public RelatorioListagemTitulos
{
public:
    /// titulos: the register's title dataset.
    explicit RelatorioTitulosReceber(::DataSet& titulos);

    /// The marks "Abertos", "Liquidados", "Vencidos" and the company text of the header.
    void MarcaEstados(bool abertos, bool liquidados, bool vencidos, const QString& empresa);
};
