// What "Itens Devolvidos" of the approval detail shows of a returned item's return code (KORVA_VEN.ITEM_PEDIDO.TIPO_DEVOLUCAO,
// item alias ip): the text of the kind of return that recorded it.
#pragma once

/// Every code the goods-return wizard records has its text; "O", an abatement on another sale, reads
/// as that kind of return.
inline constexpr auto kSqlTipoDevolucaoItem =
    "decode(ip.tipo_devolucao,'D','Devolução','B','Bonificação','Q','Quebra de Peso','R','Refaturamento',"
    "'O','Devolução com Abatimento Outra Venda')";
