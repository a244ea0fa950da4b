// The statements of the receipts window's "Títulos Liquidados" tab: the lines settled in a period, the
// titles of each kind of line, the cancellations and the account change.
#pragma once

namespace RecebimentosLiquidadosSql {

// Lists the receivable write-off types the user may use, plus a made-up row with code 0. kBaixa
// reads 0 in :TIPO_BAIXA as "no filter": its DECODE then compares the column with itself, while 7
// would keep just the lines of type 7. The choice 0 can also bring lines of a type this list
// leaves out, because kBaixa does not repeat the TIPO list; its first branch even accepts a null
// TIPO. ORDER BY 1 sorts by code, which puts 0 ahead of the positive ones.
inline constexpr auto kTipoBaixa = R"(SELECT /*PRG #4120*/ codigo_tipo_baixa, descricao
  FROM korva_fin.tipo_baixa
 WHERE tipo IN ('C', 'B', 'N', 'D', 'F', 'V')
   AND receber = 1
   AND korva_fin.pkg_tipo_baixa.permissao_usuario(codigo_tipo_baixa) = 1
UNION
SELECT 0, '<Todos>' FROM dual
 ORDER BY 1)";

// One line per direct write-off, bank movement, cheque or conversion; the period's ends are whole days.
// The totals are those of the lines kept by the type filter. DATA is a plain column (every receipt
// stores a day) so that the line's date keeps the date type.
inline constexpr auto kBaixa = R"(SELECT /*PRG #4120*/ B.*, SUM(B.VALOR) OVER () VALOR_TOTAL,
       COUNT(*) OVER () QUANTIDADE_TOTAL
  FROM (SELECT DISTINCT RF.DATA, 'T I T' ESPECIE, T.NUMERO_TITULO DOCUMENTO, RF.VALOR_LIQUIDO VALOR,
               RF.SEQUENCIAL_RECEBIMENTO_FATURA, T.SEQUENCIAL_TITULO_RECEBER TITULO, 0 MOVIMENTO_BANCARIO,
               0 CHEQUE_PRE, TB.DESCRICAO DESCRICAO_HISTORICO, TB.CODIGO_TIPO_BAIXA
          FROM KORVA_FIN.RECEBIMENTO_FATURA RF, KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.TIPO_BAIXA TB
         WHERE RF.DATA >= TRUNC(:DATA_INICIAL) AND RF.DATA < TRUNC(:DATA_FINAL) + 1
           AND T.SEQUENCIAL_TITULO_RECEBER = RF.SEQUENCIAL_TITULO_RECEBER
           AND T.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, T.CODIGO_EMPRESA, :EMPRESA)
           AND T.CODIGO_EMPRESA_LOCAL = :LOCAL
           AND TB.CODIGO_TIPO_BAIXA = RF.CODIGO_TIPO_BAIXA
           AND NVL(TB.TIPO, ' ') <> 'V'
           AND TB.RECEBER = 1
           AND KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(TB.CODIGO_TIPO_BAIXA) = 1
        UNION ALL
        SELECT DISTINCT M.DATA, M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.VALOR,
               0, 0, M.SEQUENCIAL_MOVIMENTO_BANCARIO, 0, H.DESCRICAO, TB.CODIGO_TIPO_BAIXA
          FROM KORVA_FIN.RECEBIMENTO_TITULO RT, KORVA_FIN.MOVIMENTO_BANCARIO M, KORVA_FIN.TITULO_RECEBER T,
               KORVA_FIN.TIPO_BAIXA TB, KORVA_FIN.HISTORICO_BANCARIO H
         WHERE RT.DATA >= TRUNC(:DATA_INICIAL) AND RT.DATA < TRUNC(:DATA_FINAL) + 1
           AND M.SEQUENCIAL_MOVIMENTO_BANCARIO = RT.SEQUENCIAL_MOVIMENTO_BANCARIO
           AND H.CODIGO_HISTORICO_BANCARIO(+) = M.CODIGO_HISTORICO
           AND T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER
           AND T.VALOR_RECEBIDO IS NOT NULL
           AND T.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, T.CODIGO_EMPRESA, :EMPRESA)
           AND T.CODIGO_EMPRESA_LOCAL = :LOCAL
           AND TB.CODIGO_TIPO_BAIXA = RT.CODIGO_TIPO_BAIXA
           AND TB.RECEBER = 1
           AND KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(TB.CODIGO_TIPO_BAIXA) = 1
        UNION ALL
        SELECT DISTINCT C.DATA, 'P R E', TO_CHAR(C.NUMERO_CHEQUE), C.VALOR,
               0, 0, 0, C.SEQUENCIAL_CHEQUE_PRE, TB.DESCRICAO, TB.CODIGO_TIPO_BAIXA
          FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE RC, KORVA_FIN.LINK_RECEBIMENTO_CHEQUE L,
               KORVA_FIN.CHEQUE_PRE C, KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.TIPO_BAIXA TB
         WHERE RC.DATA >= TRUNC(:DATA_INICIAL) AND RC.DATA < TRUNC(:DATA_FINAL) + 1
           AND L.ID_RECEBIMENTO_TITULO_CHEQUE = RC.ID_RECEBIMENTO_TITULO_CHEQUE
           AND C.SEQUENCIAL_CHEQUE_PRE = L.SEQUENCIAL_CHEQUE_PRE
           AND T.SEQUENCIAL_TITULO_RECEBER = RC.SEQUENCIAL_TITULO_RECEBER
           AND T.VALOR_RECEBIDO IS NOT NULL
           AND T.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, T.CODIGO_EMPRESA, :EMPRESA)
           AND T.CODIGO_EMPRESA_LOCAL = :LOCAL
           AND TB.CODIGO_TIPO_BAIXA = RC.CODIGO_TIPO_BAIXA
           AND TB.RECEBER = 1
           AND KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(TB.CODIGO_TIPO_BAIXA) = 1
        UNION ALL
        SELECT DISTINCT CV.DATA, 'CONV.', TO_CHAR(CV.SEQUENCIAL_CONVERSAO),
               (SELECT SUM(D.VALOR)
                  FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER I, KORVA_FIN.TITULO_RECEBER D
                 WHERE I.SEQUENCIAL_CONVERSAO = CV.SEQUENCIAL_CONVERSAO
                   AND D.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_DESTINO),
               CV.SEQUENCIAL_CONVERSAO, 0, 0, 0, 'CONVERSÃO DE TÍTULOS', TB.CODIGO_TIPO_BAIXA
          FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER CV, KORVA_FIN.RECEBIMENTO_FATURA RF,
               KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.TIPO_BAIXA TB
         WHERE CV.DATA >= TRUNC(:DATA_INICIAL) AND CV.DATA < TRUNC(:DATA_FINAL) + 1
           AND RF.SEQUENCIAL_CONVERSAO = CV.SEQUENCIAL_CONVERSAO
           AND T.SEQUENCIAL_TITULO_RECEBER = RF.SEQUENCIAL_TITULO_RECEBER
           AND T.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, T.CODIGO_EMPRESA, :EMPRESA)
           AND T.CODIGO_EMPRESA_LOCAL = :LOCAL
           AND TB.CODIGO_TIPO_BAIXA = RF.CODIGO_TIPO_BAIXA
           AND TB.TIPO = 'V'
           AND TB.RECEBER = 1
           AND KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(TB.CODIGO_TIPO_BAIXA) = 1) B
 WHERE B.CODIGO_TIPO_BAIXA = DECODE(:TIPO_BAIXA, 0, B.CODIGO_TIPO_BAIXA, :TIPO_BAIXA)
 ORDER BY B.DATA)";

// The titles of a line, one statement per kind; each ends with its own condition on the line's key.
#define KORVA_TITULOS_BAIXA(TABELA, CHAVES, JUNCAO, CONDICAO)                                                   \
    "SELECT /*PRG #4120*/ E.CODIGO_ESPECIE, T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_RECEBER, " CHAVES ", "          \
    "T.CODIGO_CLIENTE, SUBSTR(KORVA_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), 1, 40) DESCRICAO, " \
    "R.VALOR_BRUTO, NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0) ACRESCIMOS, "                                   \
    "NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0) DESCONTOS, R.VALOR_LIQUIDO\n"                                      \
    "  FROM " TABELA " R, " JUNCAO "KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.ESPECIE_TITULO E\n"                      \
    " WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"                                          \
    "   AND E.SEQUENCIAL_ESPECIE_TITULO(+) = T.SEQUENCIAL_ESPECIE_TITULO\n"                                      \
    "   AND " CONDICAO "\n"                                                                                       \
    " ORDER BY E.CODIGO_ESPECIE, T.NUMERO_TITULO"

// Serves the 'T I T' lines of kBaixa, whose SEQUENCIAL_RECEBIMENTO_FATURA column holds the receipt
// key bound here. The 'CONV.' lines reuse that same column for the conversion's number, so the
// kind of line has to be known before a statement is chosen: a conversion number bound here would
// look up an unrelated receipt.
inline constexpr auto kRecebimentoFatura =
    KORVA_TITULOS_BAIXA("KORVA_FIN.RECEBIMENTO_FATURA", "R.SEQUENCIAL_RECEBIMENTO_FATURA", "",
                        "R.SEQUENCIAL_RECEBIMENTO_FATURA = :SEQUENCIAL_RECEBIMENTO_FATURA");
// Serves the lines of kBaixa with a non-zero MOVIMENTO_BANCARIO. One bank movement can settle
// several titles, and each gives a row. The period, company and permission filters of kBaixa are
// not repeated, so the rows cover the whole movement even where the list was narrowed.
inline constexpr auto kRecebimento =
    KORVA_TITULOS_BAIXA("KORVA_FIN.RECEBIMENTO_TITULO", "R.SEQUENCIAL_MOVIMENTO_BANCARIO", "",
                        "R.SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO_BANCARIO");
// Serves the 'P R E' lines. The receipt does not hold the cheque, so the link table is joined in;
// the join text must end with a comma because the macro pastes it straight before the title table.
// The values are those of the receipt, not the cheque's share: a receipt of 100 paid by cheques of
// 60 and 40 shows 100 under both.
inline constexpr auto kRecebimentoTituloCheque =
    KORVA_TITULOS_BAIXA("KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE", "R.ID_RECEBIMENTO_TITULO_CHEQUE, L.SEQUENCIAL_CHEQUE_PRE",
                        "KORVA_FIN.LINK_RECEBIMENTO_CHEQUE L, ",
                        "L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE "
                        "AND L.SEQUENCIAL_CHEQUE_PRE = :CHEQUE_PRE");
// Serves the 'CONV.' lines: :SEQUENCIAL_CONVERSAO takes the value kBaixa returns in its
// SEQUENCIAL_RECEBIMENTO_FATURA column. The rows are the source titles written off by the
// conversion, whereas the line's VALOR in kBaixa sums the destination titles. The receipt's own
// key is selected as well, since it identifies each row for the account change.
inline constexpr auto kRecebimentoConversao =
    KORVA_TITULOS_BAIXA("KORVA_FIN.RECEBIMENTO_FATURA", "R.SEQUENCIAL_RECEBIMENTO_FATURA, R.SEQUENCIAL_CONVERSAO", "",
                        "R.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO");

#undef KORVA_TITULOS_BAIXA

// Without a GROUP BY this gives exactly one row, even for a movement with no titles left: CONTADOR
// is then 0 and VALOR is null, not 0. Test the count before using the sum.
inline constexpr auto kSomaLiquido = R"(SELECT COUNT(*) CONTADOR, SUM(RT.VALOR_LIQUIDO) VALOR
  FROM KORVA_FIN.RECEBIMENTO_TITULO RT
 WHERE RT.SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario)";

// Removes a single receipt by its own key. A key that matches nothing deletes zero rows without
// raising an error, so the affected row count is the one sign that the receipt was already gone.
inline constexpr auto kCancelaFatura = R"(delete from korva_fin.recebimento_fatura
 where sequencial_recebimento_fatura = :sequencial_recebimento_fatura)";
// Removes the receipts of every title the movement settled. It goes before kCancelaMovimento, as
// these rows refer to the movement by its key and would otherwise point to a deleted one.
inline constexpr auto kCancelaRecebimentos = R"(delete from korva_fin.recebimento_titulo
 where sequencial_movimento_bancario = :sequencial_movimento_bancario)";
// Second half of cancelling a bank movement, after its receipts are deleted.
inline constexpr auto kCancelaMovimento = R"(delete from korva_fin.movimento_bancario
 where sequencial_movimento_bancario = :sequencial_movimento_bancario)";
// An anonymous PL/SQL block that leaves the removal to the package procedure. The semicolon after
// END belongs to the block and must stay, unlike in the plain statements here, which carry none.
inline constexpr auto kCancelaCheque = R"(BEGIN
korva_fin.pkg_cheque_pre.excluir(:sequencial_cheque_pre);
END;)";
// The other cheques of the receipts a cheque paid (cancelled with it).
inline constexpr auto kOutrosChequesDoRecebimento = R"(SELECT DISTINCT c.numero_cheque
  FROM korva_fin.link_recebimento_cheque l, korva_fin.link_recebimento_cheque o, korva_fin.cheque_pre c
 WHERE l.sequencial_cheque_pre = :sequencial_cheque_pre
   AND o.id_recebimento_titulo_cheque = l.id_recebimento_titulo_cheque
   AND o.sequencial_cheque_pre <> l.sequencial_cheque_pre
   AND c.sequencial_cheque_pre = o.sequencial_cheque_pre
 ORDER BY c.numero_cheque)";

// Takes one title out of a movement and leaves its other titles settled; both conditions are
// needed, since the movement alone would match them all. The statement itself does not adjust the
// movement's VALOR. kSomaLiquido gives what is left: with a count above 0 the sum suits
// kValorMovimento, with 0 there is nothing left to total.
inline constexpr auto kRetiraTitulo = R"(DELETE FROM KORVA_FIN.RECEBIMENTO_TITULO RT
WHERE RT.SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario
AND RT.SEQUENCIAL_TITULO_RECEBER = :titulo)";
// The same delete as kCancelaMovimento but with the bind named :movimento_bancario, like the other
// statements for withdrawing a title. The two are not interchangeable without changing the
// parameter name in the caller.
inline constexpr auto kExcluiMovimento = R"(DELETE FROM KORVA_FIN.MOVIMENTO_BANCARIO
WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario)";
// Replaces the amount instead of subtracting from it, so :valor must be the new total. With titles
// of 100 and 50 on a movement, withdrawing the second calls for 100 here, not 50.
inline constexpr auto kValorMovimento = R"(UPDATE KORVA_FIN.MOVIMENTO_BANCARIO
SET VALOR=:valor
WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario)";

// The receipt row of one title read as a work row (alias WORK_RECEBIMENTO), for the account change:
// the receipt table and the condition on its key complete it.
inline constexpr auto kContasRecebimento = R"(SELECT WORK_RECEBIMENTO.*, ESPECIE_TITULO.CODIGO_ESPECIE,
       T.CODIGO_CLIENTE, T.CODIGO_EMPENHO, T.CODIGO_EMPRESA, T.NUMERO_TITULO, T.DATA_VENCIMENTO,
       T.DATA_DESCONTO, T.DESCONTO, T.VALOR, T.CODIGO_REPRESENTANTE,
       CA1.CONTA CONTA_CA1, CA2.CONTA CONTA_CA2, CD1.CONTA CONTA_CD1, CD2.CONTA CONTA_CD2,
       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO,
       NVL(WORK_RECEBIMENTO.ACRESCIMO1, 0) + NVL(WORK_RECEBIMENTO.ACRESCIMO2, 0) ACRESCIMOS,
       NVL(WORK_RECEBIMENTO.DESCONTO1, 0) + NVL(WORK_RECEBIMENTO.DESCONTO2, 0) DESCONTOS
  FROM %1 WORK_RECEBIMENTO, 
       KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.ESPECIE_TITULO ESPECIE_TITULO,
       KORVA_FIS.CONTA_CONTABIL CA1, KORVA_FIS.CONTA_CONTABIL CA2, KORVA_FIS.CONTA_CONTABIL CD1,
       KORVA_FIS.CONTA_CONTABIL CD2
 WHERE T.SEQUENCIAL_TITULO_RECEBER = WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER
   AND ESPECIE_TITULO.SEQUENCIAL_ESPECIE_TITULO(+) = T.SEQUENCIAL_ESPECIE_TITULO
   AND CA1.CODIGO_CONTA_CONTABIL(+) = WORK_RECEBIMENTO.CONTA_ACRESCIMO1
   AND CA2.CODIGO_CONTA_CONTABIL(+) = WORK_RECEBIMENTO.CONTA_ACRESCIMO2
   AND CD1.CODIGO_CONTA_CONTABIL(+) = WORK_RECEBIMENTO.CONTA_DESCONTO1
   AND CD2.CODIGO_CONTA_CONTABIL(+) = WORK_RECEBIMENTO.CONTA_DESCONTO2
   AND %2)";

// Each receipt table as the account change reads it (the key of the current title row) and writes it:
// the four account columns of that one row, and a delete by the same key.
struct ContasRecebimento
{
    // Goes into %1 of kContasRecebimento, where the text that follows gives it the alias
    // WORK_RECEBIMENTO.
    const char* tabela;
    // Goes into %2 of kContasRecebimento. Its columns need the WORK_RECEBIMENTO prefix, because
    // the title table in the same FROM has a SEQUENCIAL_TITULO_RECEBER too.
    const char* condicao;
    // Takes the four accounts plus the :OLD_ key binds; amounts are left as they are.
    const char* modifica;
    // Takes just the :OLD_ key binds.
    const char* exclui;
};

// Expands to two initializers separated by a comma, which fill modifica and then exclui. Those two
// must therefore remain the last fields of ContasRecebimento, in that order. CHAVE is pasted into
// both statements, so the update and the delete cannot drift apart in the row they address.
#define KORVA_CONTAS(TABELA, CHAVE)                                                                            \
    "UPDATE " TABELA " SET CONTA_ACRESCIMO1 = :CONTA_ACRESCIMO1, CONTA_ACRESCIMO2 = :CONTA_ACRESCIMO2,\n"      \
    "  CONTA_DESCONTO1 = :CONTA_DESCONTO1, CONTA_DESCONTO2 = :CONTA_DESCONTO2\n WHERE " CHAVE,                \
        "DELETE FROM " TABELA " WHERE " CHAVE

// Fits direct write-offs and converted titles alike: both are rows of this table, and
// kRecebimentoFatura and kRecebimentoConversao each return the key used here.
inline constexpr ContasRecebimento kContasFatura = {
    "KORVA_FIN.RECEBIMENTO_FATURA",
    "WORK_RECEBIMENTO.SEQUENCIAL_RECEBIMENTO_FATURA = :SEQUENCIAL_RECEBIMENTO_FATURA",
    KORVA_CONTAS("KORVA_FIN.RECEBIMENTO_FATURA", "SEQUENCIAL_RECEBIMENTO_FATURA = :OLD_SEQUENCIAL_RECEBIMENTO_FATURA")};
// Needs both keys, as a movement has one row for each title it settled. With the movement alone,
// changing the accounts of one title would overwrite those of all the others.
inline constexpr ContasRecebimento kContasTitulo = {
    "KORVA_FIN.RECEBIMENTO_TITULO",
    "WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO "
    "AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER",
    KORVA_CONTAS("KORVA_FIN.RECEBIMENTO_TITULO", "SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO "
                                                 "AND SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER")};
// The receipt's id is enough, and the cheque is left out on purpose of the key: where several
// cheques paid one receipt, they share this row and so its accounts.
inline constexpr ContasRecebimento kContasCheque = {
    "KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE",
    "WORK_RECEBIMENTO.ID_RECEBIMENTO_TITULO_CHEQUE = :ID_RECEBIMENTO_TITULO_CHEQUE",
    KORVA_CONTAS("KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE", "ID_RECEBIMENTO_TITULO_CHEQUE = :OLD_ID_RECEBIMENTO_TITULO_CHEQUE")};

#undef KORVA_CONTAS

} // namespace RecebimentosLiquidadosSql
