/*
 * Builds the Oracle SQL and PL/SQL texts used to settle payable titles: looking up accounts,
 * histories and species, opening a payment transaction, listing its cheques, settling or
 * cancelling it. Nothing runs here; each function returns a text whose named placeholders the
 * caller must bind. Where a function takes flags, they pick the clauses or routines, and in some
 * cases also which placeholders exist, so the bindings must follow the same flags. Some texts read
 * their input from tables instead of placeholders: KORVA.CLAUSULA_IN under a fixed CHAVE, and the
 * TEMP_PAG tables. Those rows must be in place before the text is executed.
 */
#include "payments/BaixaPagamentoSql.h"

namespace BaixaPagamentoSql {

namespace {

// The open advance of an advance title T (supplier F), and which advances count at all.
const char* const kAberturaAdiantamento = R"(T.VALOR - NVL((SELECT SUM(VN.VALOR_PAGO) FROM KORVA_MAT.VENCIMENTOS_NOTA VN
                       WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)
               - NVL(KORVA_FIN.PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento(T.SEQUENCIAL_TITULO_PAGAR), 0)
               - NVL((SELECT SUM(KORVA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(AF.ID_ADIANTAMENTO_FORNECEDOR))
                        FROM KORVA_FIN.ADIANTAMENTO_FORNECEDOR AF
                       WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0))";

// Drops advances already listed in TEMP_PAG_ADIANTAMENTOS. The IS NOT NULL inside that subquery
// matters: a single null in a NOT IN list would make the condition reject all rows. What remains
// must either have no due dates and no entry note, or be worth more than what was paid plus what
// was refunded. The text starts with AND and uses the alias T, so it can only follow an open WHERE
// over TITULO_PAGAR T.
const char* const kAdiantamentoConta = R"(
   AND T.SEQUENCIAL_TITULO_PAGAR NOT IN (SELECT TA.SEQUENCIAL_TITULO_ADIANTAMENTO FROM KORVA_FIN.TEMP_PAG_ADIANTAMENTOS TA
                                          WHERE TA.SEQUENCIAL_TITULO_ADIANTAMENTO IS NOT NULL)
   AND ((NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA VN WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)
         AND T.SEQUENCIAL_NOTA_ENTRADA IS NULL)
        OR T.VALOR > NVL((SELECT SUM(VN.VALOR_PAGO) FROM KORVA_MAT.VENCIMENTOS_NOTA VN
                           WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)
                     + NVL((SELECT SUM(KORVA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(AF.ID_ADIANTAMENTO_FORNECEDOR))
                              FROM KORVA_FIN.ADIANTAMENTO_FORNECEDOR AF
                             WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)))";

// Restriction of the accounts to the company (or the companies it is a branch of).
const char* const kEmpresaConta = R"(
   AND (C.CODIGO_EMPRESA = :codigo_empresa
        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa)))";

// The package function is called for each candidate account and must answer 1 for it to stay. Like
// kEmpresaConta, this is an AND tail that needs the account table under the alias C.
const char* const kPermissaoConta = R"(
   AND korva_fin.pkg_tipo_baixa.permissao_conta_corrente(:tipo_baixa, C.sequencial_conta_corrente) = 1)";

} // namespace

// An existence test: a returned row means the title has a workflow entry in situation 'P', and an
// empty result means it has none.
QString PendenteAprovacao()
{
    return QStringLiteral("  SELECT 1 FROM KORVA_GER.PAGAMENTO_FATURA_WF t \n"
                          "    WHERE t.situacao = 'P' \n"
                          "      and t.sequencial_titulo_pagar = :sequencial_titulo_pagar ");
}

// Also an existence test. A row comes back while the title is an item of a type 'E' electronic
// payment whose RETORNO is still null; once RETORNO is filled, that item stops matching.
QString RemessaAguardandoRetorno()
{
    return QStringLiteral(R"(SELECT /*PRG# 3739*/ 1 FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I, KORVA_FIN.PAGAMENTO_ELETRONICO P
 WHERE P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO
   AND I.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
   AND P.TIPO = 'E' AND I.RETORNO IS NULL)");
}

// A type may have a default account for every company and one of the company's own: the company's
// is the one meant for it.
QString ContaDefault()
{
    // The NVL on the company lets a default with no company match whichever company is bound, and
    // the ORDER BY puts the company's own row first, so the caller should take the first row. With
    // a general default and one for company 5, binding 5 returns two rows, company 5 on top.
    // Agency and bank are outer joined so an account lacking them is still found. CONFIG_KORVA has
    // no join condition, so the query counts on it holding a single row.
    return QStringLiteral(R"(SELECT /*PRG# 3739*/ T.CODIGO_EMPRESA, NVL(C.CODIGO_INDICE, K.MOEDA_NACIONAL) CODIGO_INDICE,
       C.NUMERO_CONTA || '-' || C.NOME_CONTA CONTA,
       B.CODIGO_BANCO || '-' || B.NOME BANCO,
       A.CODIGO_AGENCIA || '-' || A.NOME AGENCIA,
       (SELECT I.CODIGO_INDICE || '-' || I.DESCRICAO FROM KORVA_FIN.INDICE I WHERE I.CODIGO_INDICE = K.MOEDA_NACIONAL) INDICE_NACIONAL,
       (SELECT I.CODIGO_INDICE || '-' || I.DESCRICAO FROM KORVA_FIN.INDICE I WHERE I.CODIGO_INDICE = K.MOEDA_ESTRANGEIRA1) INDICE_ESTRANGEIRA1,
       K.MOEDA_NACIONAL, NVL(K.MOEDA_ESTRANGEIRA1, 0) MOEDA_ESTRANGEIRA1
  FROM KORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT T, KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B,
       KORVA.CONFIG_KORVA K
 WHERE T.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE
   AND C.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA(+)
   AND C.CODIGO_BANCO = B.CODIGO_BANCO(+)
   AND T.CODIGO_TIPO_BAIXA = :baixa
   AND NVL(T.CODIGO_EMPRESA, :empresa) = :empresa
 ORDER BY CASE WHEN T.CODIGO_EMPRESA IS NULL THEN 1 ELSE 0 END)");
}

// The parameters store account codes, while the result carries the CONTA of each one under the
// parameter's name.
QString ParametrosBaixa()
{
    // CONTA_CONTABIL is joined four times, once per surcharge or discount account. The joins are
    // outer so that a company with one of the four unset still gets its row, with null in that
    // column; an inner join would lose all the other parameters too.
    return QStringLiteral(R"(SELECT /*PRG# 3739*/ CA1.CONTA PAG_ACRESCIMO1, CA2.CONTA PAG_ACRESCIMO2, CD1.CONTA PAG_DESCONTO1,
       CD2.CONTA PAG_DESCONTO2, P.PAG_ACRESCIMO1_MULTA, P.PAG_ACRESCIMO1_MORA, P.PAG_ACRESCIMO1_OUTROS,
       P.PAG_DESCONTO1_DESCONTO_ATE, P.PAG_DESCONTO1_ABATIMENTO, P.PAG_DESCONTO1_DESCONTO_DIARIO, P.PAG_ACRESCIMO2_MULTA,
       P.PAG_ACRESCIMO2_MORA, P.PAG_ACRESCIMO2_OUTROS, P.PAG_DESCONTO2_DESCONTO_ATE, P.PAG_DESCONTO2_ABATIMENTO,
       P.PAG_DESCONTO2_DESCONTO_DIARIO, P.AGRUPAR_FORNECEDOR_LIQUIDACAO
  FROM KORVA_FIN.PARAMETROS P, KORVA_FIS.CONTA_CONTABIL CA1, KORVA_FIS.CONTA_CONTABIL CA2,
       KORVA_FIS.CONTA_CONTABIL CD1, KORVA_FIS.CONTA_CONTABIL CD2
 WHERE P.CODIGO_EMPRESA = :empresa
   AND P.PAG_ACRESCIMO1 = CA1.CODIGO_CONTA_CONTABIL(+)
   AND P.PAG_ACRESCIMO2 = CA2.CODIGO_CONTA_CONTABIL(+)
   AND P.PAG_DESCONTO1 = CD1.CODIGO_CONTA_CONTABIL(+)
   AND P.PAG_DESCONTO2 = CD2.CODIGO_CONTA_CONTABIL(+))");
}

// The block commits by itself, so whatever the session had pending before this call is made
// permanent with it and can no longer be rolled back. Undoing the generated transaction is then a
// matter for the cancelling texts further down.
QString GeraTransacao()
{
    return QStringLiteral(R"(BEGIN
  KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.GERA_TRANSACAO_PAGAMENTO(:id_transacao_pagamento, :codigo_empresa,
                                                            :codigo_empresa_local, :data_base, :codigo_tipo_baixa);
  COMMIT;
END;)");
}

// Sums the open advances per supplier, for the tax ids loaded in CLAUSULA_IN under CHAVE 9. A
// supplier matches if its CGC is listed, if it shares its CGC_MATRIZ with a listed one, if it is
// the head office of a listed one, or if its head office is listed. An empty list therefore gives
// no rows.
QString SaldoFornecedorAdiantamento()
{
    // The open value is computed per title in the innermost query, and only positive ones reach
    // the sum: advances open at 100 and -20 give 100, not 80. Both shared fragments are spliced in
    // here and rely on the alias T. The two padded columns have fixed widths of 12 and 40
    // characters so that they line up when shown as text.
    return QStringLiteral(R"(SELECT /*PRG 1766*/ S.CODIGO_FORNECEDOR, S.VALOR_ABERTO,
       LPAD(TO_CHAR(S.VALOR_ABERTO, 'FM9G999G999D90'), 12, ' ') DESCRICAO_VALOR_ABERTO,
       RPAD(TRIM(SUBSTR(S.RAZAO_SOCIAL, 1, 40)), 40, ' ') RAZAO_SOCIAL_FORNECEDOR
  FROM (SELECT A.CODIGO_FORNECEDOR, A.RAZAO_SOCIAL, SUM(A.VALOR_ABERTO) VALOR_ABERTO
          FROM (SELECT T.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, )") + QString::fromUtf8(kAberturaAdiantamento)
           + QStringLiteral(R"( VALOR_ABERTO
                  FROM KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.FORNECEDOR F
                 WHERE T.ORIGEM = 'A'
                   AND F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
                   AND (F.CGC IN (SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 9)
                        OR F.CGC_MATRIZ IN (SELECT F2.CGC_MATRIZ FROM KORVA_MAT.FORNECEDOR F2
                                             WHERE F2.CGC IN (SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 9))
                        OR F.CGC IN (SELECT F3.CGC_MATRIZ FROM KORVA_MAT.FORNECEDOR F3
                                      WHERE F3.CGC IN (SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 9))
                        OR F.CGC_MATRIZ IN (SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 9)))")
           + QString::fromUtf8(kAdiantamentoConta) + QStringLiteral(R"() A
         WHERE A.VALOR_ABERTO > 0
         GROUP BY A.CODIGO_FORNECEDOR, A.RAZAO_SOCIAL) S
 ORDER BY S.CODIGO_FORNECEDOR)");
}

// A row means the title has a settlement date. An empty result covers both an open title and an
// unknown id.
QString TituloBaixado()
{
    return QStringLiteral("SELECT /*PRG# 3739*/ 1 FROM KORVA_FIN.TITULO_PAGAR TP "
                          "WHERE TP.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL AND TP.DATA_BAIXA IS NOT NULL");
}

// Uses the same company filter and ordering as ContaDefault, so the first row here belongs to the
// same level, own company before general. Keep the two in step, or the permissions read could
// belong to a different default than the account shown.
QString RegrasContaDefault()
{
    return QStringLiteral(R"(SELECT /*PRG# 3740*/ t.permite_alterar_conta, t.permite_alterar_historico
  FROM KORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT t, KORVA_FIN.CONTA_CORRENTE c
 WHERE t.sequencial_conta_corrente = c.sequencial_conta_corrente(+)
   AND t.codigo_tipo_baixa = :codigo_tipo_baixa
   AND nvl(t.codigo_empresa,:empresa) = :empresa
 ORDER BY CASE WHEN t.codigo_empresa IS NULL THEN 1 ELSE 0 END)");
}

// The species is inner joined, so a history without a species returns no row, just like an unknown
// code.
QString ValidaHistorico()
{
    return QStringLiteral(R"(SELECT /*PRG# 3740*/ HB.GERA_CREDITO_INDEFINIDO, EM.TIPO
  FROM KORVA_FIN.HISTORICO_BANCARIO HB, KORVA_FIN.ESPECIE_MOVIMENTO EM
 WHERE HB.CODIGO_ESPECIE_MOVIMENTO = EM.CODIGO_ESPECIE_MOVIMENTO
   AND HB.CODIGO_HISTORICO_BANCARIO = :codigo)");
}

// For advances a history without a species is accepted and treated as type 'M', hence the outer
// join with NVL. Otherwise a species is required but its type is not filtered; it comes back in
// the tipo column for the caller to check.
QString DadosHistorico(bool adiantamento)
{
    // Species are coded by text in a column declared as a number: the concatenation reads the code as
    // the text it is.
    return QStringLiteral(R"(select /*PRG# 3740*/ hb.descricao, hb.codigo_especie_movimento || '' codigo_especie_movimento, hb.permite_alterar_especie,
       hb.gera_credito_indefinido, em.tipo
  from KORVA_FIN.HISTORICO_BANCARIO hb, KORVA_FIN.ESPECIE_MOVIMENTO em
 where hb.codigo_historico_bancario = :codigo
)") + (adiantamento ? QStringLiteral("   and hb.codigo_especie_movimento = em.codigo_especie_movimento(+)\n   AND nvl(em.tipo, 'M') = 'M'")
                    : QStringLiteral("   and hb.codigo_especie_movimento = em.codigo_especie_movimento"));
}

QString TipoEspecie()
{
    return QStringLiteral("SELECT /*PRG# 3740*/ TIPO FROM KORVA_FIN.ESPECIE_MOVIMENTO WHERE CODIGO_ESPECIE_MOVIMENTO = :codigo");
}

// The type is part of the filter, 'M' for advances and 'D' otherwise, so a species that exists
// with the other type looks the same as one that does not exist.
QString DadosEspecie(bool adiantamento)
{
    return QStringLiteral("SELECT /*PRG# 3740*/ solicita_vencimento, tipo FROM KORVA_FIN.ESPECIE_MOVIMENTO "
                          "WHERE codigo_especie_movimento = :codigo AND tipo = ")
           + (adiantamento ? QStringLiteral("'M'") : QStringLiteral("'D'"));
}

// Offers the species that DadosEspecie would accept under the same flag. The concatenation with an
// empty text returns the code as text, as in DadosHistorico.
QString PesquisaEspecie(bool adiantamento)
{
    return QStringLiteral("SELECT /*PRG# 3740*/ Codigo_Especie_Movimento || '' \"Espécie\", tipo \"Tipo\" FROM KORVA_FIN.Especie_Movimento "
                          "WHERE Tipo = ")
           + (adiantamento ? QStringLiteral("'M'") : QStringLiteral("'D'"));
}

// Stricter than DadosHistorico: without advances it insists on type 'D', and under both flags it
// leaves out histories whose gera_credito_indefinido is not 0, null included. The text adds no
// wildcards to the LIKE, so :wordsearch has to bring its own.
QString PesquisaHistorico(bool adiantamento)
{
    return QStringLiteral(R"(SELECT /*PRG# 3740*/ hb.Descricao "Descrição", hb.Codigo_Historico_Bancario "Código"
  FROM KORVA_FIN.HISTORICO_BANCARIO hb, KORVA_FIN.ESPECIE_MOVIMENTO em
 WHERE )") + (adiantamento ? QStringLiteral("hb.codigo_especie_movimento = em.codigo_especie_movimento(+) AND nvl(em.tipo, 'M') = 'M'")
                           : QStringLiteral("hb.codigo_especie_movimento = em.codigo_especie_movimento AND em.tipo = 'D'"))
           + QStringLiteral("\n   AND hb.gera_credito_indefinido = 0\n   AND hb.descricao like :wordsearch");
}

QString LiquidacaoFracionada()
{
    return QStringLiteral("select /*PRG# 3740*/ valor_limite_cobranca, liquida_varios_cheques "
                          "from KORVA_FIN.PARAMETROS where codigo_empresa = :empresa");
}

// Lists active accounts for a search by name. :WordSearch and :tipo_baixa are always present, but
// :codigo_empresa exists only when restringeEmpresa is true.
QString PesquisaConta(bool soNacional, bool restringeEmpresa)
{
    QString sql = QStringLiteral(R"(Select /*PRG# 3740*/ C.numero_conta "Conta", C.nome_conta "Nome", B.nome "Banco", A.nome "Agência",
       I.descricao "Moeda", C.sequencial_conta_corrente "Id"
  from KORVA_FIN.Indice I, KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B, KORVA.CONFIG_KORVA CS
 where NVL(C.codigo_indice, CS.moeda_nacional) = I.codigo_indice
   and C.sequencial_agencia = A.sequencial_agencia(+)
   and C.codigo_banco = B.codigo_banco(+)
   and C.ativa = 'S'
   and C.nome_conta like :WordSearch)");
    // An account without a currency counts as national, because the NVL replaces the null before
    // comparing.
    if (soNacional)
        sql += QStringLiteral("\n   and NVL(C.codigo_indice, CS.moeda_nacional) = CS.moeda_nacional");
    if (restringeEmpresa)
        sql += QString::fromUtf8(kEmpresaConta);
    // The permission goes last and is not optional. Both tails begin with AND, so the base text
    // must end inside its WHERE clause.
    return sql + QString::fromUtf8(kPermissaoConta);
}

// Finds an account by its exact number under the same company and permission rules as
// PesquisaConta. Inactive accounts are not filtered out here; Ativa is returned so the caller can
// tell them apart.
QString LocalizaConta(bool comSequencial, bool restringeEmpresa)
{
    QString sql = QStringLiteral(R"(select /*PRG# 3740*/ C.sequencial_conta_corrente, C.numero_conta, C.nome_conta nome_conta,
       B.codigo_banco, B.nome nome_banco, A.codigo_agencia, A.nome nome_agencia,
       NVL(C.codigo_indice, K.moeda_nacional) codigo_indice, C.Ativa
  from KORVA_FIN.conta_corrente C, KORVA_FIN.agencia A, KORVA_FIN.banco B, KORVA.CONFIG_KORVA K
 where C.numero_conta = :conta
   and C.sequencial_agencia = A.sequencial_agencia(+)
   and C.codigo_banco = B.codigo_banco(+))");
    // Adds the id to the number rather than replacing it, so both must match. :sequencial must be
    // bound only when this flag is set.
    if (comSequencial)
        sql += QStringLiteral("\n and c.sequencial_conta_corrente = :sequencial ");
    if (restringeEmpresa)
        sql += QString::fromUtf8(kEmpresaConta);
    return sql + QString::fromUtf8(kPermissaoConta);
}

QString NumeroConta()
{
    return QStringLiteral("select numero_conta from KORVA_FIN.conta_corrente where sequencial_conta_corrente = :sequencial");
}

// Returns what was paid on a title, what is open at the base date and its face value. The join
// with the payments is inner, so a title with no payment yields no row rather than a zero.
QString PesquisaTitulo()
{
    // UNION ALL is needed because the subquery carries no payment id: two payments of 50 on one
    // title must add up to 100, while a plain UNION would merge them into a single 50. The DECODE
    // passes 1 when no foreign currency is configured and 0 when there is one.
    return QStringLiteral(R"(SELECT /*PRG# 3740*/ SUM(P.VALOR_LIQUIDO) VALOR_PAGO,
       KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, :DATA_BASE,
                                              DECODE(K.MOEDA_ESTRANGEIRA1, NULL, 1, 0)) VALOR_ABERTO,
       T.VALOR
  FROM (SELECT SEQUENCIAL_TITULO_PAGAR, VALOR_LIQUIDO FROM KORVA_FIN.PAGAMENTO_TITULO
        UNION ALL
        SELECT SEQUENCIAL_TITULO_PAGAR, VALOR_LIQUIDO FROM KORVA_FIN.PAGAMENTO_FATURA) P,
       KORVA_FIN.TITULO_PAGAR T, KORVA.CONFIG_KORVA K
 WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
   AND T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
 GROUP BY T.SEQUENCIAL_TITULO_PAGAR, T.VALOR, K.MOEDA_ESTRANGEIRA1)");
}

// Adds up the open value of the receivable titles whose ids were loaded in CLAUSULA_IN under CHAVE
// 7. With no GROUP BY there is always one row, and the NVL turns an empty list into 0 instead of
// null.
QString TotalCompensar()
{
    return QStringLiteral(R"(SELECT /*PRG# 3740*/ NVL(SUM(KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER)), 0) TOTAL_COMPENSAR
  FROM KORVA_FIN.TITULO_RECEBER R, KORVA_FIN.ESPECIE_TITULO E, KORVA_GER.EMPENHO EM, KORVA_FIN.CLIENTE CL
 WHERE R.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7)
   AND R.SEQUENCIAL_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO
   AND R.CODIGO_EMPENHO = EM.CODIGO_EMPENHO
   AND R.CODIGO_CLIENTE = CL.CODIGO_CLIENTE(+))");
}

QString ExcluiComprovanteRetencao()
{
    return QStringLiteral("DELETE\n  FROM korva_fis.comprovante_retencao_iva\n WHERE id_transacao_pagamento = :id_transacao_pagamento");
}

// Cancels in one block. With cheques the two cheque routines run first, followed by the closing
// one, which is either the advance or the ordinary routine: both flags true gives CH, COMP, ADTO.
// The same id fills every occurrence of the placeholder.
QString CancelaTransacao(bool cheques, bool adiantamentos)
{
    QString sql = QStringLiteral("BEGIN\n");
    if (cheques)
        sql += QStringLiteral("  KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.CANCELA_TRANSACAO_PAGAMENTO_CH(:id_transacao_pagamento);\n"
                              "  KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.CANCELA_TRANSACAO_PAG_COMP(:id_transacao_pagamento);\n");
    sql += adiantamentos ? QStringLiteral("  KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.CANCELA_TRANSACAO_PAGTO_ADTO(:id_transacao_pagamento);\n")
                         : QStringLiteral("  KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.CANCELA_TRANSACAO_PAGAMENTO(:id_transacao_pagamento);\n");
    return sql + QStringLiteral("END;");
}

// Unlike CancelaTransacao, this calls exactly one routine, and advances take precedence over
// cheques. With both flags true only CANCELA_TRANSACAO_PAGTO_ADTO is called.
QString CancelaAoRecusar(bool cheques, bool adiantamentos)
{
    const QString rotina = adiantamentos ? QStringLiteral("CANCELA_TRANSACAO_PAGTO_ADTO")
                           : cheques     ? QStringLiteral("CANCELA_TRANSACAO_PAGAMENTO_CH")
                                         : QStringLiteral("CANCELA_TRANSACAO_PAGAMENTO");
    return QStringLiteral("BEGIN\n  KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.") + rotina + QStringLiteral("(:id_transacao_pagamento);\nEND;");
}

// The block has no COMMIT of its own, in contrast to GeraTransacao.
QString LiquidacaoTitulos()
{
    return QStringLiteral("BEGIN\n  KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.LIQUIDACAO_TITULOS(:id_transacao_pagamento);\nEND;");
}

// The withholding form passes two more arguments, so :p_comprovante_retencao and
// :p_manter_valor_cheques may be bound only when retencao is true.
QString LiquidacaoTitulosCheques(bool retencao)
{
    return retencao ? QStringLiteral("BEGIN\n  KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.LIQUIDACAO_TITULOS_CHEQUES(:id_transacao_pagamento, "
                                     ":p_comprovante_retencao, :p_manter_valor_cheques);\nEND;")
                    : QStringLiteral("BEGIN\n  KORVA_FIN.PKG_TRANSACAO_PAGAMENTO.LIQUIDACAO_TITULOS_CHEQUES(:id_transacao_pagamento);\nEND;");
}

QString AtualizaEmpresaLocal()
{
    return QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET CODIGO_EMPRESA_LOCAL = :codigo_empresa_local "
                          "WHERE SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar");
}

// Reads the work table without a filter, so it returns all the cheque rows the session can see.
// ChequesInsert and ChequesModify write the same columns and should change together with this
// list.
QString Cheques()
{
    return QStringLiteral("SELECT /*PRG# 3740*/ ID_TEMP_PAG_CHEQUES, VALOR, DOCUMENTO, NOMINAL, DATA_VENCIMENTO "
                          "FROM KORVA_FIN.TEMP_PAG_CHEQUES ORDER BY ID_TEMP_PAG_CHEQUES");
}

QString ChequesInsert()
{
    return QStringLiteral("INSERT INTO KORVA_FIN.TEMP_PAG_CHEQUES (ID_TEMP_PAG_CHEQUES, VALOR, DOCUMENTO, NOMINAL, DATA_VENCIMENTO) "
                          "VALUES (:ID_TEMP_PAG_CHEQUES, :VALOR, :DOCUMENTO, :NOMINAL, :DATA_VENCIMENTO)");
}

// The row is located by :OLD_ID_TEMP_PAG_CHEQUES and the id itself is not updated, so a cheque
// keeps its place in the ordering of Cheques.
QString ChequesModify()
{
    return QStringLiteral("UPDATE KORVA_FIN.TEMP_PAG_CHEQUES SET VALOR = :VALOR, DOCUMENTO = :DOCUMENTO, NOMINAL = :NOMINAL, "
                          "DATA_VENCIMENTO = :DATA_VENCIMENTO WHERE ID_TEMP_PAG_CHEQUES = :OLD_ID_TEMP_PAG_CHEQUES");
}

// The same insert as ChequesInsert with the same placeholders, wrapped in a PL/SQL block.
QString InsereCheque()
{
    return QStringLiteral("BEGIN\n  INSERT INTO KORVA_FIN.TEMP_PAG_CHEQUES (ID_TEMP_PAG_CHEQUES, VALOR, DOCUMENTO, NOMINAL, "
                          "DATA_VENCIMENTO)\n  VALUES (:ID_TEMP_PAG_CHEQUES, :VALOR, :DOCUMENTO, :NOMINAL, :DATA_VENCIMENTO);\nEND;");
}

// Has no WHERE: it empties the work table as seen by the session, not the cheques of one
// transaction.
QString ExcluiCheques()
{
    return QStringLiteral("BEGIN\n  DELETE FROM KORVA_FIN.TEMP_PAG_CHEQUES;\nEND;");
}

// With no cheques the sum is null, not 0, though a row still comes back.
QString TotalCheques()
{
    return QStringLiteral("SELECT /*PRG# 3740*/ SUM(VALOR) valor_total_cheques FROM KORVA_FIN.TEMP_PAG_CHEQUES");
}

// Counted in whole cents, so that 100,10 by 33,37 leaves 33,36 and not a binary neighbour of it.
QString Rateio()
{
    // Splits a total into equal parts plus a smaller last one. For 100,10 by 33,37: 10010 over
    // 3337 gives 2 whole parts and a remainder of 3336, so QTDE is 3 and the last part is 33,36.
    // With no remainder, as in 100 by 25, QTDE is 4 and the last part equals the others. A total
    // below the part value gives one part holding the whole total. :VALOR must round to at least
    // one cent, as zero makes the division fail.
    return QStringLiteral(R"(SELECT /*PRG# 3740*/ R.VALOR VALOR_RATEIO, R.VALOR, R.TOTAL_LIQUIDACAO,
       CASE WHEN R.RESTO = 0 THEN R.VALOR ELSE R.RESTO / 100 END VALOR_ULTIMA_PARCELA,
       CASE WHEN R.RESTO = 0 THEN R.INTEIROS ELSE R.INTEIROS + 1 END QTDE
  FROM (SELECT C.VALOR, C.TOTAL_LIQUIDACAO, TRUNC(C.TOTAL_CENTAVOS / C.VALOR_CENTAVOS) INTEIROS,
               MOD(C.TOTAL_CENTAVOS, C.VALOR_CENTAVOS) RESTO
          FROM (SELECT ROUND(:VALOR, 2) VALOR, ROUND(:TOTAL_LIQUIDACAO, 2) TOTAL_LIQUIDACAO,
                       ROUND(:VALOR * 100) VALOR_CENTAVOS, ROUND(:TOTAL_LIQUIDACAO * 100) TOTAL_CENTAVOS
                  FROM DUAL) C) R)");
}

// A split cheque's part lines name their origin line: the origin is left out and the parts bring
// their movements, so each cheque comes once. The documents are ordered as zero-padded text: a
// cheque numbered "CH-1" (or "-") is no number, and converting it failed the whole printing.
QString MovimentosCheque()
{
    return QStringLiteral(R"(SELECT /*PRG #3740*/ x.*, count(1) over() qtd_movimentos
  FROM (SELECT DISTINCT mov.sequencial_movimento_bancario, mov.documento,
               lpad(mov.documento, 12, '0') ordem
          FROM KORVA_FIN.TRANSACAO_PAGAR_EFETUADA e, KORVA_FIN.MOVIMENTO_BANCARIO mov
         WHERE e.sequencial_movimento_bancario = mov.sequencial_movimento_bancario
           AND e.id_transacao_pagamento = :id_transacao_pagamento
           AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.TRANSACAO_TITULO_PAGAR o
                            WHERE o.id_transacao_titulo_pagar_orig = e.id_transacao_titulo_pagar)
        UNION
        SELECT DISTINCT mov.sequencial_movimento_bancario, mov.documento,
               lpad(mov.documento, 12, '0') ordem
          FROM KORVA_FIN.TRANSACAO_TITULO_PAGAR p, KORVA_FIN.TRANSACAO_TITULO_PAGAR o,
               KORVA_FIN.TRANSACAO_PAGAR_EFETUADA e, KORVA_FIN.MOVIMENTO_BANCARIO mov
         WHERE p.id_transacao_titulo_pagar_orig = o.id_transacao_titulo_pagar
           AND o.id_transacao_pagamento = :id_transacao_pagamento
           AND e.id_transacao_titulo_pagar = p.id_transacao_titulo_pagar
           AND e.sequencial_movimento_bancario = mov.sequencial_movimento_bancario) x
 ORDER BY x.ordem, x.sequencial_movimento_bancario)");
}

} // namespace BaixaPagamentoSql
