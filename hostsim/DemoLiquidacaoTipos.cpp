#include "hostsim/DemoLiquidacaoTipos.h"

#include "hostsim/DemoRemessas.h"
#include "platform/db/Statement.h"

namespace DemoLiquidacaoTipos {

void semeia(sqlite3* db)
{
    Statement st(db, QStringLiteral(R"(SELECT 1 FROM "KORVA_FIN.TIPO_BAIXA" WHERE CODIGO_TIPO_BAIXA = 9453)"));
    if (st.step())
        return;
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME)
                         SELECT 341, 'Banco Itaú' WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIN.BANCO" WHERE CODIGO_BANCO = 341);
                       INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (341, 9452, 'Uberlândia Centro');
                       INSERT INTO "KORVA_FIN.ESPECIE_MOVIMENTO" (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO)
                         VALUES (9450, 'Depósito de clientes', 'C');
                       INSERT INTO "KORVA_FIN.HISTORICO_BANCARIO" (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO,
                           GERA_CREDITO_INDEFINIDO, PERMITE_ALTERAR_ESPECIE)
                         VALUES (9451, 'Recebimento de títulos', 9450, 0, 0);
                       INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO,
                           CODIGO_AGENCIA, NUMERO_CONTA, NOME_CONTA, ATIVA, CODIGO_INDICE)
                         VALUES (9452, 1, 341, 9452, '94520', 'Movimento Pampa', 'S', 1);
                       INSERT INTO "KORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT" (CODIGO_TIPO_BAIXA, CODIGO_EMPRESA,
                           SEQUENCIAL_CONTA_CORRENTE, CODIGO_HISTORICO_BANCARIO, PERMITE_ALTERAR_CONTA, PERMITE_ALTERAR_HISTORICO)
                         VALUES (9413, 1, 9452, 9451, 1, 0);
                       INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, RECEBIMENTO_GRAOS)
                         VALUES (9453, 'Entrega de grãos', 'D', 1, 1), (9454, 'Comprovante de retenção', 'R', 1, 0),
                                (9455, 'Cancelamento', 'N', 1, 0);
                       INSERT INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, RAZAO_SOCIAL, TIPO_PESSOA)
                         VALUES (9456, 'Armazéns Gerais Triângulo Ltda', 'J');
                       INSERT INTO "KORVA_MAT.ARMAZEM" (ID_ARMAZEM, NOME, CIDADE, CAPACIDADE_ARMAZENAMENTO, UNIDADE_MEDIDA,
                           CODIGO_FORNECEDOR)
                         VALUES (9457, 'Armazém Araguari', 'Araguari', 12500, 'TON', 9456);)");
}

} // namespace DemoLiquidacaoTipos
