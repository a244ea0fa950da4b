#include "hostsim/DemoTransferenciaCaixas.h"

#include "dbserver/Server.h"
#include "hostsim/DemoRemessas.h"
#include "platform/db/Statement.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

namespace DemoTransferenciaCaixas {

namespace {

bool existe(sqlite3* db, const char* sql)
{
    Statement st(db, QString::fromUtf8(sql));
    return st.step();
}

} // namespace

void semeia(sqlite3* db)
{
    if (!existe(db, R"(SELECT 1 FROM "SYS.SETTINGS" WHERE NAME = 'MASTER_DATABASE')"))
        execDemoSql(db, R"(INSERT INTO "SYS.SETTINGS" (NAME, VALUE) VALUES ('MASTER_DATABASE', 'korva-demo-central.db'))");
    if (!existe(db, "SELECT 1 FROM pragma_database_list WHERE name = 'MASTER'")) {
        const char* main = sqlite3_db_filename(db, "main");
        const QString pasta = main && *main ? QFileInfo(QString::fromUtf8(main)).absolutePath() : QStringLiteral(".");
        Server::AttachMaster(db, QDir(pasta).filePath(QStringLiteral("korva-demo-central.db")));
    }
    if (existe(db, R"(SELECT 1 FROM "KORVA_VEN.PEDIDO" WHERE SEQUENCIAL_PEDIDO = 9545)"))
        return;
    // Both files know the client and the products; each has its own orders and boxes.
    for (const char* banco : {"main", "MASTER"}) {
        execDemoSql(db, QStringLiteral(R"(
            INSERT OR IGNORE INTO %1."KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL)
              VALUES (9540, 'Supermercado Boa Compra Ltda'), (9541, 'Açougue Central do Vale Ltda');
            INSERT OR IGNORE INTO %1."KORVA_VEN.PRODUTO" (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO)
              VALUES (9542, 9542, 'Picanha Bovina Resfriada'), (9543, 9543, 'Costela Bovina Congelada');)")
                            .arg(QLatin1String(banco))
                            .toUtf8()
                            .constData());
    }
    execDemoSql(db, R"(
        INSERT INTO "KORVA_VEN.PEDIDO" (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_CLIENTE, SITUACAO, DATA_EMISSAO)
          VALUES (9545, 9545, 9540, 'A', julianday(date('now', 'localtime', '-3 days'))),
                 (9546, 9546, 9541, 'A', julianday(date('now', 'localtime', '-1 days')));
        INSERT INTO "KORVA_VEN.ITEM_PEDIDO" (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE)
          VALUES (9547, 9545, 9542, 4), (9548, 9545, 9543, 2), (9549, 9546, 9542, 4), (9550, 9546, 9543, 2);
        INSERT INTO "KORVA_VEN.ITEM_PEDIDO_LOTE" (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA,
            SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, DATA_PRODUCAO, LIBERADO, USUARIO_CRIACAO)
          VALUES (9551, 9547, 95400001, 9542, 18.4, 1, julianday(date('now', 'localtime', '-6 days')), 1, 'KORVA'),
                 (9552, 9547, 95400002, 9542, 19.1, 1, julianday(date('now', 'localtime', '-6 days')), 1, 'KORVA'),
                 (9553, 9547, 95400003, 9542, 17.8, 1, julianday(date('now', 'localtime', '-5 days')), 1, 'KORVA'),
                 (9554, 9548, 95400004, 9543, 24.6, 1, julianday(date('now', 'localtime', '-5 days')), 1, 'KORVA'),
                 (9555, 9548, 95400005, 9543, 25.2, 1, julianday(date('now', 'localtime', '-4 days')), 1, 'KORVA');
        INSERT OR IGNORE INTO "KORVA_PCP.LOTE_ENTRADA" (NUMERO_CAIXA, CODIGO_SIF)
          VALUES (95400001, 1234), (95400002, 1234), (95400003, 1234), (95400004, 4567), (95400005, 4567),
                 (95400006, 1234);
        INSERT INTO MASTER."KORVA_VEN.PEDIDO" (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_CLIENTE, SITUACAO, DATA_EMISSAO)
          VALUES (9560, 9560, 9540, 'A', julianday(date('now', 'localtime', '-2 days')));
        INSERT INTO MASTER."KORVA_VEN.ITEM_PEDIDO" (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE)
          VALUES (9561, 9560, 9542, 3), (9562, 9560, 9543, 1);
        INSERT INTO MASTER."KORVA_VEN.ITEM_PEDIDO_LOTE" (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA,
            SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, DATA_PRODUCAO, LIBERADO, USUARIO_CRIACAO)
          VALUES (9563, 9561, 95400006, 9542, 18.9, 1, julianday(date('now', 'localtime', '-4 days')), 1, 'KORVA');)");
}

} // namespace DemoTransferenciaCaixas
