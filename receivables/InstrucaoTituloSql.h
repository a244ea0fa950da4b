// The statements of the batch of collection instructions.
#pragma once

namespace InstrucaoTituloSql {

/// The open titles of a company (0: all) and local company (0: all).
inline constexpr const char* kTitulo = R"(SELECT T.Sequencial_Titulo_Receber "Chave", T.Numero_Titulo "Numero", T.Codigo_Empresa "Codigo Empresa",
       T.Codigo_Especie "Especie", T.Descricao_Titulo "Favorecido", T.Data_Vencimento "Vencimento", T.Valor "Valor",
       T.Codigo_Cliente "Codigo Cliente", T.Data_Emissao "Data Emissão", T.Origem "Origem", T.Codigo_Banco "Codigo Banco",
       T.ABATIMENTO, T.NUMERO_TITULO_BANCO, T.sequencial_bordero "Borderô",
       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.Sequencial_Titulo_Receber) VALOR_ABERTO
  FROM KORVA_FIN.V_TITULO_RECEBER T
 WHERE T.Data_Baixa is null
   AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
   AND T.codigo_empresa_local = decode(:codigo_empresa_local,0,t.codigo_empresa_local,:codigo_empresa_local))";
// A fragment, not a statement: it needs before it a WHERE that already holds a condition, and a
// title table under the alias T. Both ends of the range are included.
inline constexpr const char* kPeriodoVencimento = "   AND T.data_vencimento between :data_inicial and :data_final";
// Shares its parameter names with kPeriodoVencimento, so the two are alternatives; joined to one
// statement they would force the same range on both dates.
inline constexpr const char* kPeriodoEmissao = "   AND T.data_emissao between :data_inicial and :data_final";

/// Open titles of orders on closed loads, of species sent to the bank and collected by a bank, that
/// no instruction has sent to the bank yet.
inline constexpr const char* kPastasFechadas = R"(SELECT DISTINCT T.Sequencial_Titulo_Receber "Chave", T.Numero_Titulo "Numero", T.Codigo_Empresa "Codigo Empresa",
       E.Codigo_Especie "Especie", SUBSTR(KORVA_FIN.DESCRICAO_TITULO_RECEBER(T.Sequencial_Titulo_Receber),1,40) "Favorecido",
       T.Data_Vencimento "Vencimento", T.Valor "Valor", T.Codigo_Cliente "Codigo Cliente", T.Data_Emissao "Data Emissão",
       T.Origem "Origem", T.Codigo_Banco "Codigo Banco", T.ABATIMENTO, T.NUMERO_TITULO_BANCO, T.sequencial_bordero "Borderô",
       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.Sequencial_Titulo_Receber) VALOR_ABERTO
  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_VEN.ITEM_ROMANEIO IR,
       KORVA_VEN.ROMANEIO RO, KORVA_FIN.ESPECIE_TITULO E, KORVA_FIN.ESPECIE_COBRANCA EC
 WHERE T.Data_Baixa is null
   AND R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
   AND IR.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO
   AND RO.SEQUENCIAL_ROMANEIO = IR.SEQUENCIAL_ROMANEIO
   AND RO.DATA_BAIXA IS NOT NULL
   AND E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
   AND E.REMESSA_BANCARIA = 1
   AND EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
   AND EC.TIPO = 'CO'
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.INSTRUCAO_TITULO I, KORVA_FIN.INSTRUCAO_COBRANCA C
                    WHERE I.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
                      AND C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA
                      AND C.GERA_REMESSA = 1)
   AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
   AND T.codigo_empresa_local = decode(:codigo_empresa_local,0,t.codigo_empresa_local,:codigo_empresa_local))";
// Filters on E, the title species joined by kPastasFechadas. It doesn't fit kTitulo, which has no
// such alias.
inline constexpr const char* kPastasFechadasEspecie = " AND E.CODIGO_ESPECIE = :CODIGO_ESPECIE";

// Row 0 is the value that kTitulo and kPastasFechadas take as no company filter. The '09' format
// gives two digits after a blank for the sign, so company 3 starts with "( 03) "; a code above 99
// would show as ###. As each name begins with its padded code, sorting by the text follows the
// code.
inline constexpr const char* kEmpresas = R"(select * from(select codigo_empresa, '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social
  from korva_fis.empresa where KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1
 union all select 0, '<Todas>' from dual)order by razao_social)";

/// One dummy row that types the pending list's columns; the window deletes it at show.
inline constexpr const char* kPendentes = R"(SELECT 0.5 SEQUENCIAL_TITULO_RECEBER, RPAD(' ', 30) NUMERO_TITULO, RPAD(' ', 30) NUMERO_TITULO_BANCO,
       SYSDATE DATA_VENCIMENTO, 0.5 VALOR, RPAD(' ', 40) FAVORECIDO, 0.5 CODIGO_INSTRUCAO_COBRANCA, SYSDATE DATA,
       0.5 USUARIO, RPAD(' ', 30) COMPLEMENTO, RPAD(' ', 40) DESCRICAO_INSTRUCAO, 0.5 ID_ESPECIE_COBRANCA,
       RPAD(' ', 1024) OBSERVACAO, 0.5 SEQUENCIAL_CONTA_CORRENTE
  FROM DUAL)";

inline constexpr const char* kParametro = R"(SELECT codigo_instrucao_cobranca FROM KORVA_FIN.PARAMETROS WHERE codigo_empresa = :codigo_empresa)";
// Reads the same table as kParametro, by company. Its codigo_instrucao_integral is the code that
// DevolucaoMercadoriaEstado::codigoInstrucaoIntegral supplies.
inline constexpr const char* kParametrosFinanceiro = R"(SELECT codigo_instrucao_parcial, codigo_instrucao_integral, instrucao_parcial_deposito,
       instrucao_integral_deposito, classificacao_sem_envio, classificacao_com_envio, devolucao_outra_venda_c_envio,
       devolucao_outra_venda_s_envio
  FROM KORVA_FIN.PARAMETROS WHERE codigo_empresa = :codigo_empresa)";

// The permission is a condition here, so a refused instruction doesn't appear in the search at
// all.
inline constexpr const char* kPesquisaInstrucao = R"(SELECT UPPER(descricao) "Descrição", codigo_instrucao_cobranca "Código"
  FROM KORVA_FIN.INSTRUCAO_COBRANCA
 WHERE KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(codigo_instrucao_cobranca) = 1)";
// The permission is a column and not a condition, so the caller can tell an unknown code, which
// gives no row, from a refused one, whose row has a PERMISSAO other than 1.
inline constexpr const char* kInstrucao = R"(SELECT campo_modificacao, descricao,
       KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(codigo_instrucao_cobranca) PERMISSAO
  FROM KORVA_FIN.INSTRUCAO_COBRANCA WHERE codigo_instrucao_cobranca = :codigo)";
// The column complemento is read under the name TEM_COMPLEMENTO. The gera_remessa read here
// matters to kPastasFechadas: once a title has an instruction where it is 1, the title leaves that
// list.
inline constexpr const char* kInstrucaoAdiciona = R"(SELECT gera_remessa, descricao, tipo_complemento, complemento TEM_COMPLEMENTO,
       KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(codigo_instrucao_cobranca) PERMISSAO
  FROM KORVA_FIN.INSTRUCAO_COBRANCA WHERE codigo_instrucao_cobranca = :codigo)";
inline constexpr const char* kTipoComplemento = R"(SELECT codigo_instrucao_cobranca, tipo_complemento
  FROM KORVA_FIN.INSTRUCAO_COBRANCA WHERE codigo_instrucao_cobranca = :codigo)";

// Has no WHERE, so a condition joined to it must bring its own, unlike kPesquisaInstrucao, which
// takes an AND.
inline constexpr const char* kPesquisaEspecie = R"(SELECT id_especie_cobranca "Código", descricao "Descrição" FROM KORVA_FIN.ESPECIE_COBRANCA)";
// The bank code is what kContas and kContasRestritas need as :codigo_banco.
inline constexpr const char* kEspecie = R"(SELECT descricao, tipo, codigo_banco, cobranca_eletronica
  FROM KORVA_FIN.ESPECIE_COBRANCA WHERE id_especie_cobranca = :id_especie_cobranca)";
inline constexpr const char* kEspecieMora = R"(SELECT tipo, codigo_banco, percentual_mora_diaria, multa
  FROM KORVA_FIN.ESPECIE_COBRANCA WHERE id_especie_cobranca = :id_especie_cobranca)";
// Lists title species, not the collection species of kPesquisaEspecie; the code is the one
// kPastasFechadasEspecie compares.
inline constexpr const char* kPesquisaEspecieTitulo = R"(SELECT descricao "Descrição", codigo_especie "Código" FROM KORVA_FIN.ESPECIE_TITULO)";

// Ends in its ORDER BY, so no condition can be joined after it. Unlike kEmpresas, it has no row 0
// for all companies.
inline constexpr const char* kPesquisaEmpresaLocal = R"(SELECT codigo_empresa "Código", razao_social "Razão Social"
  FROM KORVA_FIS.EMPRESA ORDER BY codigo_empresa)";

/// The accounts at agencies of the species' bank of the local company or of a company that has it
/// as branch; bank and company are parameters.
inline constexpr const char* kContas = R"(SELECT C.numero_conta "Número", C.nome_conta "Descrição", A.codigo_banco "Banco", B.nome "Nome Banco",
       A.codigo_agencia "Agência", A.nome "Nome Agência", C.sequencial_conta_corrente "Chave"
  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B
 WHERE A.sequencial_agencia = C.sequencial_agencia
   AND B.codigo_banco = A.codigo_banco
   AND A.codigo_banco = :codigo_banco
   AND (C.codigo_empresa = :codigo_empresa_local
        OR C.codigo_empresa IN (SELECT F.codigo_empresa FROM KORVA_FIS.FILIAL F WHERE F.codigo_empresa_filial = :codigo_empresa_local))
 ORDER BY A.codigo_banco, C.numero_conta)";
// Wraps the query of kContas because a WHERE can't use aliases defined in its own SELECT. Each
// outer filter has a value that turns it off: '0', as text, for the number and 0 for the key. With
// '0' and key 57, account 57 alone is left, and only if it passes the bank and company conditions.
// A null parameter matches nothing, so "no filter" must be bound as the zero.
inline constexpr const char* kContasRestritas = R"(SELECT * FROM (SELECT C.numero_conta "Número", C.nome_conta "Descrição", A.codigo_banco "Banco", B.nome "Nome Banco",
       A.codigo_agencia "Agência", A.nome "Nome Agência", C.sequencial_conta_corrente "Chave"
  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B
 WHERE A.sequencial_agencia = C.sequencial_agencia
   AND B.codigo_banco = A.codigo_banco
   AND A.codigo_banco = :codigo_banco
   AND (C.codigo_empresa = :codigo_empresa_local
        OR C.codigo_empresa IN (SELECT F.codigo_empresa FROM KORVA_FIS.FILIAL F WHERE F.codigo_empresa_filial = :codigo_empresa_local))) X
 WHERE ("Número" = :Numero_conta OR :Numero_conta = '0')
   AND ("Chave" = :sequencial_conta_corrente OR :sequencial_conta_corrente = 0)
 ORDER BY "Banco", "Número")";
// Finds an account by key alone, without the bank and company conditions of kContas. The joins are
// inner, so an account lacking its agency or bank gives no row.
inline constexpr const char* kContaCorrenteDados = R"(SELECT C.numero_conta, C.nome_conta nome, A.codigo_banco, B.nome nome_banco, A.codigo_agencia,
       A.nome nome_agencia, C.sequencial_conta_corrente
  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B
 WHERE A.sequencial_agencia = C.sequencial_agencia
   AND B.codigo_banco = A.codigo_banco
   AND C.sequencial_conta_corrente = :sequencial_conta_corrente)";

// The key comes in as a parameter, so the caller must obtain it before the insert and can then
// pass the same value to kRelacionaInstrucao. The account column is seq_conta_corrente here, but
// SEQUENCIAL_CONTA_CORRENTE in kPendentes.
inline constexpr const char* kInsereInstrucao = R"(INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (sequencial_instrucao_receber, codigo_instrucao_cobranca,
       sequencial_titulo_receber, data, usuario, complemento, observacao, seq_conta_corrente)
VALUES (:sequencial_instrucao_receber, :codigo_instrucao_cobranca, :sequencial_titulo_receber, :data, :usuario,
        :complemento, :observacao, :seq_conta_corrente))";
// Links an instruction to a goods return. As a PL/SQL block it needs the semicolon after END,
// while Oracle refuses one at the end of a plain statement.
inline constexpr const char* kRelacionaInstrucao = R"(BEGIN
  KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO(:id_devolucao_pedido, :sequencial_instrucao_receber);
END;)";
// A title settled after it was listed gives no row, so an empty result has to be expected.
inline constexpr const char* kTituloAltera = R"(SELECT * FROM KORVA_FIN.V_TITULO_RECEBER
 WHERE sequencial_titulo_receber = :sequencial_titulo_receber AND data_baixa IS NULL)";
// Sets both columns on each run: to change one, bind the current value of the other, since a null
// would erase it.
inline constexpr const char* kAtualizaTitulo = R"(UPDATE KORVA_FIN.TITULO_RECEBER SET multa = :multa, mora_diaria = :mora_diaria
 WHERE sequencial_titulo_receber = :sequencial_titulo_receber)";

// Adds up the complements of one instruction code over the titles of an order, turned into numbers
// by VALOR_DIGITADO. The IN counts an instruction once even if its title is related to the order
// by two rows: complements of 10 and 15 give 25, where a join would give 50. With no match there
// is still one row, whose valor is null, so test for null and not for an empty result.
inline constexpr const char* kVerificaInstrucao = R"(select sum(KORVA_FIN.VALOR_DIGITADO(i.complemento)) valor
  from KORVA_FIN.INSTRUCAO_TITULO i
 where i.codigo_instrucao_cobranca = :codigo_instrucao_cobranca
   and i.sequencial_titulo_receber in (select r.sequencial_titulo_receber from KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER r
                                        where r.sequencial_pedido = :sequencial_pedido))";
// Deletes the instruction row only; its link to a goods return is in another table, which
// kExcluiRelacao handles.
inline constexpr const char* kExcluiInstrucao = R"(DELETE FROM KORVA_FIN.INSTRUCAO_TITULO WHERE sequencial_instrucao_receber = :sequencial_instrucao_receber)";
// Takes the instruction's key alone, so its links go whatever the return; an instruction without
// links deletes no row and raises no error.
inline constexpr const char* kExcluiRelacao = R"(DELETE FROM KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE sequencial_instrucao_receber = :sequencial_instrucao_receber)";

} // namespace InstrucaoTituloSql
