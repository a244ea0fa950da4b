// Small helpers of the cancellation window: a query over a text, a statement run once with named
// values, and the texts both cancel buttons show.
#pragma once

#include "host/LibraryGlobals.h"
#include "platform/db/Field.h"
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

/// The heading of every failed cancellation's message.
inline QString Problemas()
{
    return QStringLiteral("Problemas ao cancelar a liquidação.");
}

/// Asked before cancelling a liquidation the boleto service made by itself.
inline QString AvisoPlugBoleto()
{
    return QStringLiteral("Atenção! Essa Liquidação foi realizada automaticamente pelo PlugBoleto. Se ela for cancelada, somente "
                          "será possível refazê-la manualmente, pois o processo de Liquidação Automática ocorre uma única vez! "
                          "Deseja continuar?");
}

/// Refusal of a transaction whose register was closed after the list showed it as open.
inline QString CaixaFechado()
{
    return QStringLiteral("O caixa desta transação já foi fechado. Reabra o caixa para cancelar.");
}

/// Whether the register that received the liquidation has been closed, read now: the list's
/// ID_CAIXA_FECHAMENTO may be older than another cashier's closing.
inline bool CaixaJaFechado(qint64 transacao)
{
    auto q = consulta(QStringLiteral("SELECT /*PRG #6029*/ ID_CAIXA_FECHAMENTO FROM KORVA_FIN.TRANSACAO_LIQUIDACAO "
                                     "WHERE ID_TRANSACAO_LIQUIDACAO = :id_transacao_liquidacao"));
    q->ParamByName(QStringLiteral("id_transacao_liquidacao")).setAsInteger(transacao);
    q->Open();
    return !q->IsEmpty() && !q->Fields(0).IsNull();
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
