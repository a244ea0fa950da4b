// The data sets the callers of the boleto web-service client hold: the boleto data of one title, the
// observation of its account or bank, and the ids of registered titles.
#pragma once

#include <QString>

class Query;

namespace SqlWSBoleto {

/// The boleto selection of the engine for one title (parameter TITULO_RECEBER, with OPCAO_VALOR and
/// DATA_BASE), with the columns the service reads: the payer's country, the title's integration id and the
/// print type of the bank's default account (0 when none). soCobranca keeps only species of type "CO".
/// Its amounts are in the title's currency CODIGO_INDICE; DATA_BASE, the day the value option was taken
/// on, is the day a title in another currency than MOEDA_NACIONAL is turned into reais.
QString BoletoTitulo(bool soCobranca);

/// The query of the boleto data of one title, its computed date and money columns typed as such.
void PreparaBoletoTitulo(Query& q, bool soCobranca);

/// OBSERVACAO_BOLETO of the account (parameter SEQUENCIAL_CONTA_CORRENTE) when it uses its own, else of
/// the bank (parameter BANCO).
QString ObservacaoBanco();

/// The title (parameter TITULO_RECEBER) with its value, integration id and the print type of its bank's
/// default account. VALOR is in the title's currency CODIGO_INDICE.
inline constexpr const char* kIdsTitulo = R"(SELECT T.SEQUENCIAL_TITULO_RECEBER, T.VALOR, T.ID_INTEGRACAO_PLUGBOLETO,
       NVL(TO_NUMBER(CD.TIPO_IMPRESSAO_PLUGBOLETO), 0) TIPO_IMPRESSAO_PLUGBOLETO,
       NVL(T.CODIGO_INDICE, K.MOEDA_NACIONAL) CODIGO_INDICE, K.MOEDA_NACIONAL
  FROM KORVA_FIN.TITULO_RECEBER T
  JOIN (SELECT NVL(MAX(MOEDA_NACIONAL), 1) MOEDA_NACIONAL FROM KORVA.CONFIG_KORVA) K ON 1 = 1
  LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO
  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CD ON CD.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE
 WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER)";

inline constexpr const char* kGravaIntegracao = R"(UPDATE KORVA_FIN.TITULO_RECEBER
   SET ID_INTEGRACAO_PLUGBOLETO = :ID_INTEGRACAO_PLUGBOLETO, TIPO_REMESSA = :TIPO_REMESSA
 WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER)";

inline constexpr const char* kTipoRemessaConta = R"(SELECT TIPO_REMESSA FROM KORVA_FIN.CONTA_CORRENTE
 WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE)";

inline constexpr const char* kClienteAgenteTitulo = R"(SELECT CODIGO_CLIENTE, CODIGO_REPRESENTANTE
  FROM KORVA_FIN.TITULO_RECEBER
 WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO)";

inline constexpr const char* kInsereBoleto = R"(INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO
  (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO,
   ORIGEM, VALOR_BOLETO, JUSTIFICATIVA)
VALUES
  (KORVA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :SEQUENCIAL_TITULO_RECEBER, :NOME_ARQUIVO, :BOLETO_IMPRESSO, USER, SYSDATE,
   :ORIGEM, :VALOR_BOLETO, :JUSTIFICATIVA))";

inline constexpr const char* kConfiguracao = R"(SELECT VALUE FROM SYS.SETTINGS WHERE NAME = :NAME)";

} // namespace SqlWSBoleto
