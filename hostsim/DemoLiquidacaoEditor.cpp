#include "hostsim/DemoLiquidacaoEditor.h"

#include "hostsim/DemoRemessas.h"
#include "platform/db/Statement.h"

namespace DemoLiquidacaoEditor {

void semeia(sqlite3* db)
{
    Statement st(db, QStringLiteral(R"(SELECT 1 FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER = 9410)"));
    if (st.step())
        return;
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA, CGC, CIDADE, UF)
                         VALUES (9412, 'Churrascaria Pampa Grill Ltda', 'J', '61444222000190', 'Uberlândia', 'MG');
                       INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER)
                         VALUES (9413, 'Depósito em conta', 'B', 1), (9414, 'Cheque', 'C', 1);
                       INSERT OR IGNORE INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA) VALUES (1);
                       INSERT INTO "KORVA_VEN.PARAMETROS" (CODIGO_EMPRESA)
                         SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM "KORVA_VEN.PARAMETROS" WHERE CODIGO_EMPRESA = 1);
                       INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
                           NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM,
                           MANUAL, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA)
                         VALUES (9410, 1, 1, 'LIQ-9410', 9412, 9851, 1, 1, 'D', 1, julianday(date('now', 'localtime', '-20 days')),
                                 julianday(date('now', 'localtime', '+10 days')), julianday(date('now', 'localtime', '+10 days')),
                                 250.00, 0, 0),
                                (9411, 1, 1, 'LIQ-9411', 9412, 9851, 1, 1, 'D', 1, julianday(date('now', 'localtime', '-35 days')),
                                 julianday(date('now', 'localtime', '-5 days')), julianday(date('now', 'localtime', '-5 days')),
                                 180.00, 2, 0.30);
                       UPDATE "SYS.SEQUENCES" SET LAST_VALUE = (SELECT MAX(SEQUENCIAL_TITULO_RECEBER) FROM "KORVA_FIN.TITULO_RECEBER")
                        WHERE NAME = 'KORVA_FIN.SQ_TITULO_RECEBER'
                          AND LAST_VALUE < (SELECT MAX(SEQUENCIAL_TITULO_RECEBER) FROM "KORVA_FIN.TITULO_RECEBER");)");
}

} // namespace DemoLiquidacaoEditor
