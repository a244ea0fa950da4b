// The statements of the titles tab of a credit's identification.
#pragma once

namespace IdentificacaoTituloSql {

// The identified titles of the credit's bank movement, with the receipt, the title, its client and
// assignor, the four accounts and the sales order (a title without a species still lists, so that
// every receipt the totals count can be seen and removed); the value columns of a new row are placeholders
// that the insert handler fills.
inline constexpr auto kTitulo = R"(SELECT /*PRG # 6359*/ TMP.*,
       (SELECT MAX(ov.numero_referencia_frigorifico) FROM KORVA_VEN.ORDEM_VENDA ov
         WHERE ov.numero_ordem_venda = TMP.ordem_venda) numero_referencia_frigorifico,
       (SELECT MAX(ov.numero_referencia_cliente) FROM KORVA_VEN.ORDEM_VENDA ov
         WHERE ov.numero_ordem_venda = TMP.ordem_venda) numero_referencia_cliente
  FROM (SELECT t.numero_titulo, t.valor, t.data_vencimento, t.codigo_indice, t.CODIGO_BANCO, t.sequencial_titulo_receber,
               SUBSTR(KORVA_FIN.DESCRICAO_TITULO_RECEBER(t.sequencial_titulo_receber), 1, 40) favorecido, e.codigo_especie,
               cli.codigo_cliente || ' - ' || cli.razao_social cliente, cli.codigo_cliente, cli.razao_social razao_social_cliente,
               cli.nome_fantazia nome_fantasia_cliente, ced.nome_fantazia nome_fantasia_cedente, t.codigo_cedente,
               0 valor_aberto, r.data data_Dia, r.data data_base, 0 valor_aberto_dia,
               ca1.conta conta_ca1, ca2.conta conta_ca2, cd1.conta conta_cd1, cd2.conta conta_cd2,
               ca1.descricao descricao_conta_ca1, ca2.descricao descricao_conta_ca2,
               cd1.descricao descricao_conta_cd1, cd2.descricao descricao_conta_cd2,
               NVL(r.desconto1, 0) + NVL(r.desconto2, 0) descontos, NVL(r.acrescimo1, 0) + NVL(r.acrescimo2, 0) acrescimos,
               r.id_recebimento_titulo, r.sequencial_movimento_bancario, r.codigo_conta_contabil, r.codigo_tipo_baixa, r.data,
               r.numero_cobranca, r.valor_bruto, r.valor_liquido, r.acrescimo1, r.acrescimo2, r.desconto1, r.desconto2,
               r.conta_acrescimo1, r.conta_acrescimo2, r.conta_desconto1, r.conta_desconto2, r.juros_banco, r.usuario,
               r.moeda_recebimento, r.valor_cotacao, r.valor_bruto2, r.tc_valor, r.numero_recibo, r.data_criacao,
               r.numero_carteira_cobranca, r.id_integracao_contabil, r.id_recebimento_titulo_marchant,
               r.id_integracao_contabil_2, r.id_romaneio_acerto_pasta_din, ci.id_credito_identificado,
               (SELECT MAX(i.id_ordem_venda)
                  FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER rt, KORVA_VEN.CONTAINER_PRODUTO cp, KORVA_VEN.CONTAINER co,
                       KORVA_VEN.INVOICE i
                 WHERE rt.sequencial_titulo_receber = t.sequencial_titulo_receber
                   AND cp.sequencial_pedido = rt.sequencial_pedido
                   AND co.id_container = cp.id_container
                   AND i.id_invoice = co.id_invoice) ordem_venda
          FROM KORVA_FIN.RECEBIMENTO_TITULO r, KORVA_FIN.CREDITO_IDENTIFICADO ci, KORVA_FIN.TITULO_RECEBER t,
               KORVA_FIN.CLIENTE cli, KORVA_FIN.CLIENTE ced, KORVA_FIN.ESPECIE_TITULO e, KORVA_FIS.CONTA_CONTABIL ca1,
               KORVA_FIS.CONTA_CONTABIL ca2, KORVA_FIS.CONTA_CONTABIL cd1, KORVA_FIS.CONTA_CONTABIL cd2
         WHERE ci.id_recebimento_titulo = r.id_recebimento_titulo
           AND t.sequencial_titulo_receber = r.sequencial_titulo_receber
           AND nvl(t.situacao_aprovacao,'A') = 'A'
           AND cli.codigo_cliente = t.codigo_cliente
           AND ced.codigo_cliente(+) = t.codigo_cedente
           AND e.sequencial_especie_titulo(+) = t.sequencial_especie_titulo
           AND ca1.codigo_conta_contabil(+) = r.conta_acrescimo1
           AND ca2.codigo_conta_contabil(+) = r.conta_acrescimo2
           AND cd1.codigo_conta_contabil(+) = r.conta_desconto1
           AND cd2.codigo_conta_contabil(+) = r.conta_desconto2
           AND r.sequencial_movimento_bancario = :sequencial_movimento_bancario) TMP
 ORDER BY TMP.id_recebimento_titulo)";

// The receipt key is bound and not drawn from a sequence here, so it must be known beforehand; the
// same key then goes to kInsereCreditoIdentificado. Without that second row the receipt stays out
// of kTitulo, which joins the two tables. The movement must be the credit's own, since kTitulo
// filters on it. The four conta_ parameters take account keys (codigo_conta_contabil), not the
// account numbers that kTitulo shows as conta_ca1 to conta_cd2.
inline constexpr auto kInsere = R"(INSERT INTO /*PRG # 6359*/ KORVA_FIN.RECEBIMENTO_TITULO (id_recebimento_titulo,
       sequencial_titulo_receber, sequencial_movimento_bancario, codigo_tipo_baixa, DATA, valor_bruto, valor_liquido,
       acrescimo1, acrescimo2, desconto1, desconto2, conta_acrescimo1, conta_acrescimo2, conta_desconto1, conta_desconto2,
       moeda_recebimento, valor_cotacao, valor_bruto2, tc_valor)
VALUES (:id_recebimento_titulo, :sequencial_titulo_receber, :sequencial_movimento_bancario, :codigo_tipo_baixa, :DATA,
        :valor_bruto, :valor_liquido, :acrescimo1, :acrescimo2, :desconto1, :desconto2, :conta_acrescimo1,
        :conta_acrescimo2, :conta_desconto1, :conta_desconto2, :moeda_recebimento, :valor_cotacao, :valor_bruto2,
        :tc_valor))";
// Only the four accounts of a stored receipt can change: a new value, date, title or movement in
// the edited row never reaches the table through this statement. The parameters are account keys,
// as in kInsere. A null clears the slot's account, and kTitulo still lists the receipt because its
// account joins are outer. The OLD_ parameter carries the key of the stored row, which is the
// whole condition.
inline constexpr auto kModifica = R"(UPDATE /*PRG # 6359*/ KORVA_FIN.RECEBIMENTO_TITULO
   SET conta_acrescimo1 = :conta_acrescimo1, conta_acrescimo2 = :conta_acrescimo2,
       conta_desconto1 = :conta_desconto1, conta_desconto2 = :conta_desconto2
 WHERE id_recebimento_titulo = :OLD_id_recebimento_titulo)";
// Removes the receipt by its stored key and names no other table. The row that ties it to the
// credit is in credito_identificado, and kExcluiIdentificacao is the call that takes the keys of
// both.
inline constexpr auto kExclui = R"(DELETE /*PRG # 6359*/ FROM KORVA_FIN.RECEBIMENTO_TITULO
 WHERE id_recebimento_titulo = :OLD_id_recebimento_titulo)";

// One title at a base date, its amounts in the currency of the credit's account.
inline constexpr auto kTituloSelecionado = R"(SELECT /*PRG # 6359*/ v.sequencial_titulo_receber, e.codigo_especie,
       cli.codigo_cliente || ' - ' || cli.razao_social cliente,
       SUBSTR(KORVA_FIN.DESCRICAO_TITULO_RECEBER(v.sequencial_titulo_receber), 1, 40) favorecido,
       v.codigo_empresa_local, v.abatimento, v.desconto, v.data_desconto, v.valor, v.numero_titulo, v.data_vencimento,
       v.codigo_indice, :data_base Data_base, TRUNC(SYSDATE) Data_Dia,
       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(v.sequencial_titulo_receber, :data_base) * X.fator valor_multa,
       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(v.sequencial_titulo_receber, :data_base) * X.fator valor_mora,
       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(v.sequencial_titulo_receber, :data_base) * X.fator valor_atualizado,
       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(v.sequencial_titulo_receber, :data_base) * X.fator valor_aberto,
       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(v.sequencial_titulo_receber, TRUNC(SYSDATE)) * X.fator valor_aberto_Dia,
       NVL(TRUNC(:data_base) - TRUNC(v.data_vencimento_original), 0) dias_atraso,
       KORVA_FIN.CONVERSAO_MOEDAS(v.codigo_indice, :indice_conta, :data_base, 'R') valor_cotacao
  FROM KORVA_FIN.TITULO_RECEBER v, KORVA_FIN.ESPECIE_TITULO e, KORVA_FIN.CLIENTE cli,
       (SELECT CASE WHEN c.moeda_estrangeira1 IS NOT NULL AND t.codigo_indice <> :indice_conta
                    THEN KORVA_FIN.CONVERSAO_MOEDAS(t.codigo_indice, :indice_conta, :data_base, 'R') ELSE 1 END fator
          FROM KORVA_FIN.TITULO_RECEBER t, KORVA.CONFIG_KORVA c
         WHERE t.sequencial_titulo_receber = :sequencial_titulo_receber) X
 WHERE v.sequencial_titulo_receber = :sequencial_titulo_receber
   AND nvl(v.situacao_aprovacao,'A') = 'A'
   AND e.sequencial_especie_titulo(+) = v.sequencial_especie_titulo
   AND cli.codigo_cliente(+) = v.codigo_cliente)";

// One company's defaults for the two addition and two discount slots. The outer joins keep the row
// when a slot has no account; that account is then null. The account columns hold account numbers
// (conta), whereas kTitulo uses the same names, conta_acrescimo1 and so on, for keys, so a value
// from here has to pass through kValidaConta before it can be stored. SlotsDosParametros reads the
// eight flags by these aliases and takes exactly 1 as set, so renaming an alias breaks that
// reading. A company without a parameter row yields an empty result.
inline constexpr auto kParametros = R"(SELECT /*PRG # 6359*/ ca1.conta conta_acrescimo1, ca2.conta conta_acrescimo2,
       cd1.conta conta_desconto1, cd2.conta conta_desconto2,
       p.rec_acrescimo1_multa multa1, p.rec_acrescimo1_mora mora1, p.rec_acrescimo2_multa multa2, p.rec_acrescimo2_mora mora2,
       p.rec_desconto1_desconto_ate desconto_ate1, p.rec_desconto1_abatimento abatimento1,
       p.rec_desconto2_desconto_ate desconto_ate2, p.rec_desconto2_abatimento abatimento2
  FROM KORVA_FIN.PARAMETROS p, KORVA_FIS.CONTA_CONTABIL ca1, KORVA_FIS.CONTA_CONTABIL ca2, KORVA_FIS.CONTA_CONTABIL cd1,
       KORVA_FIS.CONTA_CONTABIL cd2
 WHERE p.codigo_empresa = :codigo_empresa
   AND ca1.codigo_conta_contabil(+) = p.rec_acrescimo1
   AND ca2.codigo_conta_contabil(+) = p.rec_acrescimo2
   AND cd1.codigo_conta_contabil(+) = p.rec_desconto1
   AND cd2.codigo_conta_contabil(+) = p.rec_desconto2)";

// Turns an account number into the key that the receipt stores. The account may belong to the
// company itself or to a company that has it as a branch: with a FILIAL row of codigo_empresa 1
// and codigo_empresa_filial 2, company 2 also finds the accounts of company 1. The parentheses
// around the OR keep the number condition on both cases. Inactive accounts and accounts with
// children are returned too, with ativa and possui_filhos for the caller to judge. If both
// companies have the number, two rows come back in no set order.
inline constexpr auto kValidaConta = R"(SELECT /*PRG # 6359*/ codigo_conta_contabil, ativa,
       KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(codigo_conta_contabil) possui_filhos
  FROM KORVA_FIS.CONTA_CONTABIL
 WHERE conta = :numero_conta
   AND (codigo_empresa = :codigo_empresa
        OR codigo_empresa IN (SELECT f.codigo_empresa FROM KORVA_FIS.FILIAL f WHERE f.codigo_empresa_filial = :codigo_empresa)))";

// The open title that the search box names, by criterion (key, number or bank number).
inline constexpr auto kLocalizaTitulo = R"(SELECT /*PRG # 6359*/ sequencial_titulo_receber, codigo_empresa_local,
       codigo_cliente, codigo_cedente
  FROM KORVA_FIN.TITULO_RECEBER
 WHERE data_baixa IS NULL
   AND codigo_empresa+0 IN (select codigo_empresa from korva.empresas_permitidas)
   AND ((:criterio = 0 AND sequencial_titulo_receber = :chave)
     OR (:criterio = 1 AND numero_titulo = :numero)
     OR (:criterio = 2 AND numero_titulo_banco = :numero)))";

// Reads the approval status of an open title by the same three criteria as kLocalizaTitulo, but
// within one given company instead of the permitted ones. A null status counts as 'A'.
// kLocalizaTitulo does not look at the status while kTituloSelecionado demands 'A', so a title can
// be located and still give no row there; this statement tells that case apart. The criterion
// switches on one branch, and any value other than 0, 1 or 2 finds nothing. :chave and :numero
// both appear in the text, so both need a value whichever branch is in use.
inline constexpr auto kSituacaoAprovacao = R"(SELECT /*PRG # 6359*/ nvl(t.situacao_aprovacao,'A')situacao_aprovacao
  FROM KORVA_FIN.TITULO_RECEBER t
 WHERE t.data_baixa IS NULL
   AND t.codigo_empresa = :codigo_empresa
   AND ((:criterio = 0 AND t.sequencial_titulo_receber = :chave)
     OR (:criterio = 1 AND t.numero_titulo = :numero)
     OR (:criterio = 2 AND t.numero_titulo_banco = :numero)))";

// When no row has this CHAVE the update changes nothing and raises no error, so the affected row
// count is what shows that kInsereMoeda is needed.
inline constexpr auto kAtualizaMoeda = "UPDATE /*PRG # 6359*/ KORVA_FIN.TEMP_MOEDA_LIQUIDACAO SET MOEDA = :MOEDA WHERE CHAVE = :CHAVE";
// Adds the row for a CHAVE that has none yet. It makes no check for an existing one;
// kAtualizaMoeda is the statement for that case.
inline constexpr auto kInsereMoeda = "INSERT /*PRG# 6024*/ INTO KORVA_FIN.TEMP_MOEDA_LIQUIDACAO (CHAVE, MOEDA) VALUES (:CHAVE, :MOEDA)";
// Changes the title itself, not the receipt. The blank that ends the first literal matters:
// without it the parameter name would run into "where". As a PL/SQL block it needs the semicolon
// after "end", and an unknown title key passes without an error.
inline constexpr auto kAtualizaEmpresaLocal = "begin update korva_fin.titulo_receber set codigo_empresa_local = :codigo_empresa_local "
                                              "where sequencial_titulo_receber = :sequencial_titulo_receber; end;";
// Ties a stored receipt to its credit, which is what makes it appear in kTitulo. The link's own
// key comes from the sequence inside the statement, so the caller does not learn it from here;
// kTitulo returns it as id_credito_identificado. A receipt linked twice would be listed twice
// there, because that join removes no duplicates.
inline constexpr auto kInsereCreditoIdentificado = R"(INSERT INTO /*PRG # 6359*/ korva_fin.credito_identificado
       (id_credito_identificado, id_credito_indefinido, id_recebimento_titulo)
VALUES (korva_fin.sq_credito_identificado.NEXTVAL, :id_credito_indefinido, :id_recebimento_titulo))";
// The answer is whether a row comes back: the title has an instruction of code 1 that already
// carries a remittance number. An instruction still without one does not count. Several matching
// instructions give several rows with the same key, so test for an empty result and do not count
// rows.
inline constexpr auto kRegistradoNoBanco = R"(SELECT nvl(i.sequencial_titulo_receber,0) sequencial_titulo_receber
  FROM KORVA_FIN.INSTRUCAO_TITULO i
 WHERE i.sequencial_titulo_receber = :sequencial_titulo_receber
   AND i.sequencial_remessa IS NOT NULL
   AND i.codigo_instrucao_cobranca = 1)";
// Takes the key of the title, not of the receipt. The block selects nothing, so a failure in the
// package shows itself as a database exception.
inline constexpr auto kRetirada = "begin  korva_fin.pkg_instrucao_titulo.gerar_instrucao_retirada_auto(:sequencial_titulo_receber); end;  ";
// The arguments are positional: first the receipt's key, then the key of its link to the credit.
// kTitulo returns both on each row, so they should be taken from the same row.
inline constexpr auto kExcluiIdentificacao = "begin  korva_fin.pkg_credito_identificado.EXCLUI_IDENTIFICACAO(:id_recebimento_titulo,"
                                             ":id_credito_identificado); end;  ";

} // namespace IdentificacaoTituloSql
