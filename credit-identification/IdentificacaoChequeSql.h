// The statements of the cheques tab of a credit's identification and of its cheque settlement dialog.
#pragma once

namespace IdentificacaoChequeSql {

// Every cheque movement of the credit's bank movement (linked or not), with its cheque, the cheque's
// species and client (outer joined, so that every movement the total counts can be seen and
// removed), the four accounts and the cheque's open and updated values.
inline constexpr auto kCheque = R"(SELECT /*PRG # 6359*/ m.*, TRUNC(SYSDATE) data_dia, p.numero_cheque, p.valor, p.vencimento,
       cli.codigo_cliente || ' - ' || cli.razao_social cliente, cli.razao_social razao_social_cliente,
       cli.nome_fantazia nome_fantasia_cliente,
       NVL(m.desconto1, 0) + NVL(m.desconto2, 0) descontos, NVL(m.acrescimo1, 0) + NVL(m.acrescimo2, 0) acrescimos,
       e.codigo_especie, ca1.conta conta_ca1, ca2.conta conta_ca2, cd1.conta conta_cd1, cd2.conta conta_cd2,
       ca1.descricao descricao_conta_ca1, ca2.descricao descricao_conta_ca2,
       cd1.descricao descricao_conta_cd1, cd2.descricao descricao_conta_cd2,
       KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(p.sequencial_cheque_pre, m.data) valor_aberto,
       KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ATUALIZADO(p.sequencial_cheque_pre, m.data) valor_atualizado,
       KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(p.sequencial_cheque_pre, TRUNC(SYSDATE)) valor_aberto_dia,
       p.codigo_empresa_local
  FROM KORVA_FIN.MOVIMENTO_CHEQUE_PRE m, KORVA_FIN.CHEQUE_PRE p, KORVA_FIN.ESPECIE_TITULO e, KORVA_FIN.CLIENTE cli,
       KORVA_FIS.CONTA_CONTABIL ca1, KORVA_FIS.CONTA_CONTABIL ca2, KORVA_FIS.CONTA_CONTABIL cd1, KORVA_FIS.CONTA_CONTABIL cd2
 WHERE p.sequencial_cheque_pre = m.sequencial_cheque_pre
   AND e.sequencial_especie_titulo(+) = p.sequencial_especie_titulo
   AND cli.codigo_cliente(+) = p.codigo_cliente
   AND ca1.codigo_conta_contabil(+) = m.conta_acrescimo1
   AND ca2.codigo_conta_contabil(+) = m.conta_acrescimo2
   AND cd1.codigo_conta_contabil(+) = m.conta_desconto1
   AND cd2.codigo_conta_contabil(+) = m.conta_desconto2
   AND m.sequencial_movimento_bancario = :sequencial_movimento_bancario
 ORDER BY m.data, m.sequencial_cheque_pre)";

// Columns and binds pair up by position, fifteen of each, so a new column has to go into both
// lists at the same place. The binds carry the names of the movement's own columns, which kCheque
// returns through m.*; the cheque, client and account names it joins in belong to other tables and
// are not written. The new row shows up in kCheque only if it is stored under the bank movement
// that query is bound to.
inline constexpr auto kInsere = R"(INSERT INTO /*PRG # 6359*/ KORVA_FIN.MOVIMENTO_CHEQUE_PRE (SEQUENCIAL_MOVIMENTO_BANCARIO,
       SEQUENCIAL_CHEQUE_PRE, CODIGO_TIPO_BAIXA, TIPO, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1,
       DESCONTO2, DATA, CONTA_ACRESCIMO1, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2)
VALUES (:SEQUENCIAL_MOVIMENTO_BANCARIO, :SEQUENCIAL_CHEQUE_PRE, :CODIGO_TIPO_BAIXA, :TIPO, :VALOR_BRUTO, :VALOR_LIQUIDO,
        :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, :DATA, :CONTA_ACRESCIMO1, :CONTA_ACRESCIMO2, :CONTA_DESCONTO1,
        :CONTA_DESCONTO2))";
// Only the four ledger accounts can change after a movement exists: amounts, date and settlement
// type are not in the SET list, so edits to them would not be stored by this statement. A slot
// bound to null clears its account, and kCheque still lists the row because it outer joins the
// accounts. The OLD_ binds ask for the key the row had before the edit, so the row is found by its
// stored key.
inline constexpr auto kModifica = R"(UPDATE /*PRG # 6359*/ KORVA_FIN.MOVIMENTO_CHEQUE_PRE
   SET CONTA_ACRESCIMO1 = :CONTA_ACRESCIMO1, CONTA_ACRESCIMO2 = :CONTA_ACRESCIMO2,
       CONTA_DESCONTO1 = :CONTA_DESCONTO1, CONTA_DESCONTO2 = :CONTA_DESCONTO2
 WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO
   AND SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE)";
// Both keys are needed, since one bank movement can settle several cheques and one cheque can have
// several movements. With movement 700 and cheque 15, the settlement of cheque 15 under movement
// 701 stays, and so do the other cheques of 700. Only the movement is removed here: the links to
// the credit are in another table and take kExcluiLinks with the same pair.
inline constexpr auto kExclui = R"(DELETE /*PRG # 6359*/ FROM KORVA_FIN.MOVIMENTO_CHEQUE_PRE
 WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO
   AND SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE)";

// One cheque at a base date; VALOR_MORA is its interest up to that date.
inline constexpr auto kChequeSelecionado = R"(SELECT /*PRG # 6359*/ C.SEQUENCIAL_CHEQUE_PRE, C.CODIGO_BANCO, :DATA_BASE DATA,
       TRUNC(SYSDATE) DATA_DIA, C.VENCIMENTO, C.CODIGO_AGENCIA, C.NUMERO_CONTA, C.NUMERO_CHEQUE, C.VENCIMENTO DATA_VENCIMENTO,
       C.DATA_BAIXA, C.CODIGO_CLIENTE, C.CODIGO_EMPRESA, C.VALOR, C.VALOR_BAIXADO, C.CODIGO_TIPO_BAIXA, E.CODIGO_ESPECIE,
       KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(C.SEQUENCIAL_CHEQUE_PRE, :DATA_BASE) VALOR_ABERTO,
       KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ATUALIZADO(C.SEQUENCIAL_CHEQUE_PRE, :DATA_BASE) VALOR_ATUALIZADO,
       KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(C.SEQUENCIAL_CHEQUE_PRE, TRUNC(SYSDATE)) VALOR_ABERTO_DIA,
       C.CODIGO_EMPENHO, C.CODIGO_INDICE, CLI.CODIGO_CLIENTE || ' - ' || CLI.RAZAO_SOCIAL CLIENTE,
       CLI.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLI.NOME_FANTAZIA NOME_FANTASIA_CLIENTE,
       KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ATUALIZADO(C.SEQUENCIAL_CHEQUE_PRE, :DATA_BASE)
         - KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(C.SEQUENCIAL_CHEQUE_PRE, :DATA_BASE) VALOR_MORA
  FROM KORVA_FIN.CHEQUE_PRE C, KORVA_FIN.ESPECIE_TITULO E, KORVA_FIN.CLIENTE CLI
 WHERE C.SEQUENCIAL_CHEQUE_PRE = :CHEQUE
   AND E.SEQUENCIAL_ESPECIE_TITULO(+) = C.SEQUENCIAL_ESPECIE_TITULO
   AND CLI.CODIGO_CLIENTE(+) = C.CODIGO_CLIENTE)";

// The open cheques of the register's company in the credit's currency; the credit's date is bound.
inline constexpr auto kPesquisa = R"(SELECT /*PRG # 6359*/ C.SEQUENCIAL_CHEQUE_PRE "Chave", C.NUMERO_CHEQUE "Cheque",
       C.CODIGO_BARRA "Código Barra", C.CODIGO_BANCO "Banco", C.CODIGO_AGENCIA "Agência", C.NUMERO_CONTA "Conta",
       I.CIFRA "Moeda", C.VALOR "Valor", C.VENCIMENTO "Data Vencimento", CLI.RAZAO_SOCIAL "Cliente",
       KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(C.SEQUENCIAL_CHEQUE_PRE, :DATA_CREDITO) "Valor Aberto",
       KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ATUALIZADO(C.SEQUENCIAL_CHEQUE_PRE, :DATA_CREDITO) "Valor Atualizado"
  FROM KORVA_FIN.CHEQUE_PRE C, KORVA_FIN.CLIENTE CLI, KORVA_FIN.INDICE I
 WHERE C.DATA_BAIXA IS NULL
   AND C.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA
   AND C.CODIGO_INDICE = :CODIGO_INDICE
   AND CLI.CODIGO_CLIENTE(+) = C.CODIGO_CLIENTE
   AND I.CODIGO_INDICE(+) = C.CODIGO_INDICE)";

// The open cheque of the register's company the search box names: by key, or by number (leading
// zeros aside, as the number typed is a number) with bank, agency and account, or by bar code.
inline constexpr auto kLocaliza = R"(SELECT /*PRG # 6359*/ C.SEQUENCIAL_CHEQUE_PRE CHAVE, C.CODIGO_INDICE, C.CODIGO_CLIENTE
  FROM KORVA_FIN.CHEQUE_PRE C
 WHERE C.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA
   AND C.DATA_BAIXA IS NULL
   AND C.SEQUENCIAL_CHEQUE_PRE = DECODE(:SEQUENCIAL,0,C.SEQUENCIAL_CHEQUE_PRE, :SEQUENCIAL)
   AND (:CHEQUE = 0 OR LTRIM(C.NUMERO_CHEQUE, '0') = :CHEQUE_TEXTO))";
// Added to the end of kLocaliza for a search by number, which is why it opens with a line break
// and AND. For cheque 1234 the base text takes SEQUENCIAL 0, which compares the key with itself,
// CHEQUE 1234 and CHEQUE_TEXTO '1234', which also finds '001234'. These three binds exist only
// when this piece is added. The comparisons are plain equalities, so a cheque with a null bank,
// agency or account is not found.
inline constexpr auto kLocalizaNumero = R"(
   AND C.CODIGO_AGENCIA = :AGENCIA
   AND C.CODIGO_BANCO = :BANCO
   AND C.NUMERO_CONTA = :CONTA)";
// Added to the end of kLocaliza for a search by bar code. With SEQUENCIAL and CHEQUE both 0 the
// key and number tests of the base text let through each open cheque of the company, so this
// condition alone picks the one wanted. Leaving it out with those zeros would return the whole set
// of open cheques instead of one.
inline constexpr auto kLocalizaCodigoBarra = R"(
   AND C.CODIGO_BARRA = :CODIGO_BARRA)";

// The finance parameters a new movement takes its interest accounts from.
inline constexpr auto kParametros = R"(Select /*PRG # 6359*/ CA1.Codigo_Conta_Contabil Rec_Acrescimo1, CA2.Codigo_Conta_Contabil Rec_Acrescimo2, CD1.Conta Rec_Desconto1, CD2.Conta Rec_Desconto2, 
       P.REC_ACRESCIMO1_MULTA, P.REC_ACRESCIMO1_MORA, P.REC_ACRESCIMO2_MULTA, P.REC_ACRESCIMO2_MORA,
       P.REC_DESCONTO1_DESCONTO_ATE, P.REC_DESCONTO1_ABATIMENTO, P.REC_DESCONTO2_DESCONTO_ATE, P.REC_DESCONTO2_ABATIMENTO
  FROM KORVA_FIN.PARAMETROS P, KORVA_FIS.CONTA_CONTABIL CA1, KORVA_FIS.CONTA_CONTABIL CA2, KORVA_FIS.CONTA_CONTABIL CD1,
       KORVA_FIS.CONTA_CONTABIL CD2
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND CA1.CODIGO_CONTA_CONTABIL(+) = P.REC_ACRESCIMO1
   AND CA2.CODIGO_CONTA_CONTABIL(+) = P.REC_ACRESCIMO2
   AND CD1.CODIGO_CONTA_CONTABIL(+) = P.REC_DESCONTO1
   AND CD2.CODIGO_CONTA_CONTABIL(+) = P.REC_DESCONTO2)";

// The names a movement shows, read again from its cheque before the post.
inline constexpr auto kReleCheque = R"(Select /*PRG # 6359*/ (c.codigo_cliente||' - '||c.razao_social)Cliente, e.codigo_especie, p.numero_cheque
  FROM KORVA_FIN.CHEQUE_PRE p, KORVA_FIN.CLIENTE c, KORVA_FIN.ESPECIE_TITULO e
 WHERE p.sequencial_cheque_pre = :SEQUENCIAL_CHEQUE_PRE
   AND c.codigo_cliente(+) = p.codigo_cliente
   AND e.sequencial_especie_titulo(+) = p.sequencial_especie_titulo)";

// Ties the credit to a cheque movement by repeating the movement's two keys, so both must be known
// before this runs. The id comes from the sequence at each execution: running it twice for the
// same pair asks for two links with different ids, not an update of the first. kCheque does not
// read this table, so the list shows a movement whether or not its link was written.
inline constexpr auto kInsereLink = R"(INSERT INTO /*PRG # 6359*/ korva_fin.credito_identificado_cheque
       (id_credito_identificado_cheque, id_credito_indefinido, sequencial_movimento_bancario, sequencial_cheque_pre)
VALUES (korva_fin.sq_credito_identificado_cheque.NEXTVAL, :id_credito_indefinido, :sequencial_movimento_bancario,
        :sequencial_cheque_pre))";
// Finds the links by the movement's two keys and not by the credit, so it removes the links of
// that pair whichever credit they name. For a movement that was never linked it deletes zero rows,
// which is not an SQL error. The binds have no OLD_ prefix, unlike those of kExclui, so the keys
// of the removed movement have to be supplied under these plain names.
inline constexpr auto kExcluiLinks = R"(DELETE /*PRG # 6359*/ korva_fin.credito_identificado_cheque
 WHERE sequencial_movimento_bancario = :sequencial_movimento_bancario
   AND sequencial_cheque_pre = :sequencial_cheque_pre)";

// The cheque dialog's statements.
inline constexpr auto kUltimaData = "SELECT /*PRG # 6697*/ MAX(DATA) ULTIMA_DATA   FROM KORVA_FIN.MOVIMENTO_CHEQUE_PRE  "
                                    "WHERE SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE ";
// Writes the same row from the same three binds as kInsereLink; only the program tag inside the
// comment differs, and that has no effect on the data. A change to the link table's columns
// therefore has to be made in both statements, or links made from the dialog and from the tab
// would differ. kExcluiLinks removes either kind, because it looks only at the movement and cheque
// keys.
inline constexpr auto kInsereLinkDialogo = R"(INSERT INTO /*PRG # 6697*/ korva_fin.credito_identificado_cheque
       (id_credito_identificado_cheque, id_credito_indefinido, sequencial_movimento_bancario, sequencial_cheque_pre)
VALUES (korva_fin.sq_credito_identificado_cheque.NEXTVAL, :id_credito_indefinido, :sequencial_movimento_bancario,
        :sequencial_cheque_pre))";

} // namespace IdentificacaoChequeSql
