#include "liquidation/PesquisaLiquidacao.h"

#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "platform/db/Query.h"

#include <memory>

QVariant PesquisaLiquidacao(QWidget* dono, const QString& sql, int resultado, const std::function<void(Query&)>& prepara,
                            bool buscaPalavra)
{
    std::unique_ptr<TF_PesquisaGlobal> proprio;
    TF_PesquisaGlobal& dialogo = PesquisaGlobal(dono, proprio);
    dialogo.Query.Close();
    dialogo.Query.SQL.setText(sql);
    if (prepara)
        prepara(dialogo.Query);
    dialogo.ResultField = resultado;
    dialogo.WordSearch = buscaPalavra;
    return dialogo.Open();
}
