// The answer a clerk gives to a search dialog, for the fixtures that drive the title windows' searches.
#pragma once

#include "framework/search/SearchDialog.h"
#include "platform/db/Field.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>

/// Keeps the values of column listado of every row the search lists in listados, then chooses the
/// row whose column escolha holds valor (a null valor, or none holding it, cancels).
inline std::function<void(QWidget*)> RespostaPesquisa(QStringList& listados, const QString& listado,
                                                      const QString& escolha, const QVariant& valor)
{
    listados.clear();
    return [&listados, listado, escolha, valor](QWidget* janela) {
        auto* pesquisa = qobject_cast<SearchDialog*>(janela);
        ASSERT_NE(pesquisa, nullptr);
        for (pesquisa->Query.First(); !pesquisa->Query.Eof(); pesquisa->Query.Next())
            listados << pesquisa->Query.FieldByName(listado).AsString();
        if (valor.isNull() || !pesquisa->Query.Locate(escolha, valor))
            pesquisa->B_Cancela->Click();
        else
            pesquisa->B_OK->Click();
    };
}
