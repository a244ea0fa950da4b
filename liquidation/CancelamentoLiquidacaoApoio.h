// Small statement helpers of the cancellation window: a query over a text, and a statement run once
// with named values.
#pragma once

#include "host/LibraryGlobals.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"

#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>

namespace CancelamentoLiquidacaoApoio {

inline std::unique_ptr<Query> consulta(const QString& sql)
{
    auto q = std::make_unique<Query>(&DataBase());
    q->SQL.setText(sql);
    return q;
}

inline void executa(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> valores)
{
    Query q(&DataBase());
    q.SQL.setText(sql);
    for (const auto& [nome, valor] : valores)
        q.ParamByName(QLatin1String(nome)).setValue(valor);
    q.ExecSQL();
}

} // namespace CancelamentoLiquidacaoApoio
