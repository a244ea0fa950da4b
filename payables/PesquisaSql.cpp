/*
 * Points the search dialog at a caller's statement and returns what the user picked. PesquisaSql
 * prepares the dialog, binds the parameters and opens it.
 */
#include "payables/PesquisaSql.h"

#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <memory>

TF_PesquisaGlobal& PreparaPesquisaSql(QWidget* dono, std::unique_ptr<TF_PesquisaGlobal>& proprio, const QString& sql,
                                      int resultado, bool palavras)
{
    TF_PesquisaGlobal& dialogo = PesquisaGlobal(dono, proprio);
    dialogo.WordSearch = palavras;
    dialogo.ResultField = resultado;
    // The dialog may be shared, so the previous search's cursor is closed before its statement is
    // replaced.
    dialogo.Query.Close();
    dialogo.Query.SQL.setText(sql);
    return dialogo;
}

QVariant PesquisaSql(QWidget* dono, const QString& sql, int resultado, bool palavras, const QVariantMap& parametros)
{
    // Declared here so that a dialog created for this call outlives the search and is destroyed on
    // return.
    std::unique_ptr<TF_PesquisaGlobal> proprio;
    TF_PesquisaGlobal& dialogo = PreparaPesquisaSql(dono, proprio, sql, resultado, palavras);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        dialogo.Query.ParamByName(it.key()).setValue(it.value());
    return dialogo.Open();
}

void GravaEscolha(DataSet& tabela, const QString& campo, const QVariant& escolhido)
{
    // A row already being inserted or edited keeps its state.
    if (tabela.State() == dsBrowse)
        tabela.Edit();
    tabela.FieldByName(campo).setValue(escolhido);
}
