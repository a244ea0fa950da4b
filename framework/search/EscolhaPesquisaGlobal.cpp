/*
 * Prepares the search dialog for one choice: flags, statement text, then parameters, because the
 * callback needs the text in place to bind against, and finally the modal run whose value it
 * returns.
 */
#include "framework/search/EscolhaPesquisaGlobal.h"

#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "platform/db/Query.h"

#include <memory>

QVariant EscolhePesquisaGlobal(QWidget* dono, const QString& sql, bool palavra, int resultado,
                               const std::function<void(Query&)>& parametros)
{
    // Declared here so that a dialog made for this call outlives Open and is deleted on return.
    std::unique_ptr<TF_PesquisaGlobal> proprio;
    TF_PesquisaGlobal& d = PesquisaGlobal(dono, proprio);
    d.WordSearch = palavra;
    d.ResultField = resultado;
    d.Query.Close();
    d.Query.SQL.setText(sql);
    if (parametros)
        parametros(d.Query);
    return d.Open();
}
