/*
 * Passes the search on to the global search dialog, with buscaPalavra moved ahead of the result
 * column.
 */
#include "liquidation/PesquisaLiquidacao.h"

#include "framework/search/EscolhaPesquisaGlobal.h"

QVariant PesquisaLiquidacao(QWidget* dono, const QString& sql, int resultado, const std::function<void(Query&)>& prepara,
                            bool buscaPalavra)
{
    return EscolhePesquisaGlobal(dono, sql, buscaPalavra, resultado, prepara);
}
