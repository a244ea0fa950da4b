// The accounts a cashier may receive on, as a condition on an account aliased C: active, of the local
// company :empresa (or one that has it as a branch) when :utiliza_empresa_local is 1, and allowed to at
// least one receiving type the user may use. A string literal, so statements can be joined at compile time.
#pragma once

#define KORVA_CONTA_RECEBEDORA                                                                                         \
    "   AND C.ATIVA = 'S'\n"                                                                                           \
    "   AND (:utiliza_empresa_local <> 1 OR C.CODIGO_EMPRESA = :empresa\n"                                              \
    "        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :empresa))\n" \
    "   AND EXISTS (SELECT 1 FROM KORVA_FIN.TIPO_BAIXA T WHERE T.RECEBER = 1\n"                                        \
    "                  AND KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(T.CODIGO_TIPO_BAIXA) = 1\n"                      \
    "                  AND KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(T.CODIGO_TIPO_BAIXA, C.SEQUENCIAL_CONTA_CORRENTE) = 1)"
