/*
 * Seeds a local and a central SQLite file with orders and shipped boxes, then drives the return
 * wizard and the two transfer windows with scripted answers and prints what the database holds
 * afterwards. executa hands the seeding and the two scenarios to DemoApoio::executaPasso; pagina8
 * moves boxes between two local orders, then idaEVolta moves boxes from a local order to a central
 * one and back. They share one connection, on which the central file must be attached as MASTER
 * before any statement names it, and one queue of dialog answers, filled before the click that
 * uses them. The length of the replication trace is noted before a transfer, so that estado prints
 * only the switches made by it.
 */
#include "hostsim/DemoTransferenciaCaixas.h"

#include "dbserver/Server.h"
#include "framework/TNumEdit.h"
#include "framework/routines/ClausulaIn.h"
#include "host/LibraryGlobals.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoDevolucoes.h"
#include "hostsim/DemoRemessas.h"
#include "hostsim/windows/DevolucaoMercadoria.h"
#include "merchandise-returns/TF_DevolucaoExportacaoProdutosManual.h"
#include "merchandise-returns/TF_DevolucaoMercadoriaAssistente.h"
#include "merchandise-returns/TF_ExportacaoProdutosExpedidos.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSetTableModel.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>

#include <sqlite3.h>

#include <stdexcept>

namespace DemoTransferenciaCaixas {

namespace {

using DemoApoio::existe;
using DemoApoio::imprime;

// These keys are written again as plain numbers in the SQL scripts, the report queries and the
// done-query in executa, so changing one here means changing it there too. They are doubles
// because they are passed on as field values and list keys; whole numbers of this size are held
// exactly.
constexpr double kNotaDevolvida = 9590;
constexpr double kPedidoDevolvido = 9591;
constexpr double kPedidoNovo = 9597;
constexpr double kMotivo = 9752;
constexpr double kPedidoLocal = 9545;
constexpr double kPedidoCentral = 9753;

// The re-invoicing return: invoice 9590 of the invoiced order 9591 with three shipped boxes, the new
// order 9597 as the wizard's page 4 leaves it (the same products, nothing shipped yet), the return
// reason 9752; and the central order 9753 that receives boxes of the local order 9545.
constexpr auto kSemeiaDevolucao = R"(
    INSERT OR IGNORE INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA) VALUES (1);
    INSERT INTO "KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA" (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, ATIVO)
      VALUES (9752, 'Pedido refaturado com as caixas já expedidas', 1);
    INSERT INTO "KORVA_VEN.PEDIDO" (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, DATA_EMISSAO)
      VALUES (9591, 9591, 1, 9540, 'F', julianday(date('now', 'localtime', '-2 days'))),
             (9597, 9597, 1, 9540, 'A', julianday(date('now', 'localtime')));
    INSERT INTO "KORVA_VEN.ITEM_PEDIDO" (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, DESCONTO)
      VALUES (9592, 9591, 9542, 2, 0), (9593, 9591, 9543, 1, 0), (9598, 9597, 9542, 2, 0), (9599, 9597, 9543, 1, 0);
    INSERT INTO "KORVA_VEN.ITEM_PEDIDO_LOTE" (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA,
        SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, DATA_PRODUCAO, LIBERADO, USUARIO_CRIACAO)
      VALUES (9594, 9592, 95900001, 9542, 18.7, 1, julianday(date('now', 'localtime', '-4 days')), 1, 'KORVA'),
             (9595, 9592, 95900002, 9542, 19.4, 1, julianday(date('now', 'localtime', '-4 days')), 1, 'KORVA'),
             (9596, 9593, 95900003, 9543, 24.9, 1, julianday(date('now', 'localtime', '-3 days')), 1, 'KORVA');
    INSERT OR IGNORE INTO "KORVA_PCP.LOTE_ENTRADA" (NUMERO_CAIXA, CODIGO_SIF)
      VALUES (95900001, 1234), (95900002, 1234), (95900003, 4567);
    INSERT INTO "KORVA_MAT.NOTA_SAIDA" (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, VALOR_TOTAL,
        SEQUENCIAL_PEDIDO) VALUES (9590, 95900, 1, 9540, 2310.50, 9591);
)";

// Order 9753 is seeded with two items and no boxes, so boxes found on it later were brought there
// by a transfer. Its items cover products 9542 and 9543, the two products of the boxes idaEVolta
// sends.
constexpr auto kSemeiaPedidoCentral = R"(
    INSERT INTO MASTER."KORVA_VEN.PEDIDO" (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_CLIENTE, SITUACAO, DATA_EMISSAO)
      VALUES (9753, 9753, 9540, 'A', julianday(date('now', 'localtime', '-1 days')));
    INSERT INTO MASTER."KORVA_VEN.ITEM_PEDIDO" (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE)
      VALUES (9754, 9753, 9542, 3), (9755, 9753, 9543, 2);
)";

// The LEFT JOIN keeps orders whose items have no boxes: COUNT over the box id then gives 0 and
// IFNULL turns the missing list into '-', as for order 9597 before the transfer. An order absent
// from its file gives no row at all. Sorting the first column descending puts 'local' before
// 'central'. With the seed alone, 9545 shows 5 boxes and 9560 shows 1.
constexpr auto kCaixas = R"(
    SELECT 'local', I.SEQUENCIAL_PEDIDO, COUNT(L.ID_ITEM_PEDIDO_LOTE), IFNULL(GROUP_CONCAT(L.NUMERO_CAIXA, ' '), '-')
      FROM "KORVA_VEN.ITEM_PEDIDO" I
      LEFT JOIN (SELECT * FROM "KORVA_VEN.ITEM_PEDIDO_LOTE" ORDER BY NUMERO_CAIXA) L
        ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO
     WHERE I.SEQUENCIAL_PEDIDO IN (9545, 9591, 9597) GROUP BY I.SEQUENCIAL_PEDIDO
    UNION ALL
    SELECT 'central', I.SEQUENCIAL_PEDIDO, COUNT(L.ID_ITEM_PEDIDO_LOTE), IFNULL(GROUP_CONCAT(L.NUMERO_CAIXA, ' '), '-')
      FROM MASTER."KORVA_VEN.ITEM_PEDIDO" I
      LEFT JOIN (SELECT * FROM MASTER."KORVA_VEN.ITEM_PEDIDO_LOTE" ORDER BY NUMERO_CAIXA) L
        ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO
     WHERE I.SEQUENCIAL_PEDIDO IN (9560, 9753) GROUP BY I.SEQUENCIAL_PEDIDO
     ORDER BY 1 DESC, 2)";

// The two ranges cover the five boxes of local order 9545 and the three of order 9591. Box
// 95400006, seeded on central order 9560, lies outside them and is not listed.
constexpr auto kEtiquetas = R"(
    SELECT NUMERO_CAIXA, SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO, USUARIO_TRANSFERENCIA
      FROM "KORVA_VEN.CONTROLE_ETIQUETA"
     WHERE NUMERO_CAIXA BETWEEN 95400001 AND 95400005 OR NUMERO_CAIXA BETWEEN 95900001 AND 95900003
     ORDER BY ID_CONTROLE_ETIQUETA)";

// ROUND to three decimals keeps binary floating-point residue in the weight out of the printed
// line.
constexpr auto kItensNovo = R"(
    SELECT P.CODIGO_PRODUTO, I.QUANTIDADE_EXPEDIDO, ROUND(I.QUANTIDADE_PESO, 3), I.QUANTIDADE_FATURAR, I.EXPEDIDO
      FROM "KORVA_VEN.ITEM_PEDIDO" I JOIN "KORVA_VEN.PRODUTO" P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
     WHERE I.SEQUENCIAL_PEDIDO = 9597 ORDER BY P.CODIGO_PRODUTO)";

/// Boxes per order in both files, the label-control rows, and the replication modes with the switches
/// made since desde switches had been traced.
void estado(sqlite3* db, QTextStream& out, qsizetype desde)
{
    imprime(db, out, "  caixas por pedido (arquivo, pedido, caixas, números)", kCaixas);
    imprime(db, out, "  controle de etiquetas (caixa, origem, destino, usuário)", kEtiquetas);
    // Reads the mode when called, so the line shows the state left after the transfer, while the
    // trace below shows the switches on the way there.
    const auto modo = [db](const char* banco) {
        return Server::ReplicationMode(db, QLatin1String(banco)) ? QStringLiteral("ligado") : QStringLiteral("desligado");
    };
    out << "    modos de replicação: local " << modo("LOCAL") << ", central " << modo("MASTER") << Qt::endl;
    // desde is a count taken earlier, which makes it the index of the first newer entry: with 4
    // entries before and 6 now, entries 4 and 5 are printed. When nothing was added, mid returns
    // an empty list and "nenhuma" is printed.
    const QStringList trilha = Server::ReplicationTrace(db).mid(desde);
    out << "    trocas de modo: " << (trilha.isEmpty() ? QStringLiteral("nenhuma") : trilha.join(QStringLiteral(", ")))
        << Qt::endl;
}

/// Page 8 of a full re-invoicing (type 1, extent 1) of invoice 9590: the reason, the return recorded,
/// the new order 9597 and "Exportação dos Produtos Expedidos" answered Yes.
void pagina8(sqlite3* db, ScriptedDialogs& dialogos, QTextStream& out)
{
    DevolucaoMercadoria devolucao(&DataBase());
    devolucao.posiciona(kNotaDevolvida);
    devolucao.AdrockRadioGroup1->setItemIndex(1);
    devolucao.AdrockRadioGroup2->setItemIndex(1);
    // Declared after devolucao, so it is destroyed first and the object it points to outlives it.
    TF_DevolucaoMercadoriaAssistente a(&devolucao, &devolucao);
    DemoDevolucoes::motivoEGrava(a, dialogos, kMotivo);
    a.SpeedButton2Click();
    // The new order as page 4's order entry leaves it: its key in the wizard, in key 0 for the manual window.
    a.pedido = kPedidoNovo;
    // List 0 is emptied before the insert so that 9597 is its only entry; a key left there by
    // earlier work would otherwise stand beside it.
    LimpaClausulaIn(0);
    InsereClausulaIn(0, kPedidoNovo);
    a.SpeedButton15Click();
    out << "  Refaturamento integral da nota 9590: devolução " << devolucao.id_devolucao_pedido << " (código "
        << a.tipo_devolucao << "), página " << a.PageControl1->ActivePageIndex() << Qt::endl;
    // Taken after the return is recorded and just before the transfer, so switches made by the
    // seeding or the recording stay out of the report.
    const qsizetype trocas = Server::ReplicationTrace(db).size();
    dialogos.queue(DialogButton::Yes); // the wizard's question for every box
    dialogos.queue(DialogButton::Yes); // the transfer window's own
    a.SpeedButton22Click();
    out << "  \"Exportação dos Produtos Expedidos\": caixas do pedido 9591 levadas ao pedido novo 9597" << Qt::endl;
    estado(db, out, trocas);
    imprime(db, out, "  itens do pedido 9597 depois da transferência (produto, expedido, peso, a faturar, expedido)",
            kItensNovo);
    devolucao.assistente_ativo = 0;

    // The manual window on the new order: the Picanha's shipped quantity and weight typed.
    DemoApoio::quandoModal([&out](QWidget* w) {
        auto* manual = qobject_cast<TF_DevolucaoExportacaoProdutosManual*>(w);
        // Some other window in modal state is closed at once, since nobody is there to answer it
        // and the run would wait on it.
        if (!manual) {
            w->close();
            return;
        }
        out << "  Exportação manual: pedido " << manual->EditPedido->Value() << ", cliente "
            << manual->lblCliente->text() << ", " << manual->Q_Item_Pedido->RecordCount() << " itens" << Qt::endl;
        Query& itens = *manual->Q_Item_Pedido;
        // The typed 3 and 55.6 differ from the two seeded boxes of this product, which weigh 18.7
        // + 19.4 = 38.1, so the second printout tells typed values from transferred ones. If the
        // product is not in the list nothing is typed, and the window still closes.
        if (itens.Locate(QStringLiteral("CODIGO_PRODUTO"), 9542)) {
            itens.Edit();
            itens.FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO")).setAsFloat(3);
            itens.FieldByName(QStringLiteral("QUANTIDADE_PESO")).setAsFloat(55.6);
            itens.Post();
        }
        manual->close();
    });
    a.b_ExpManualClick();
    imprime(db, out, "  itens do pedido 9597 depois da exportação manual (produto, expedido, peso, a faturar, expedido)",
            kItensNovo);
}

/// Chooses the rows of these boxes in a list's grid, in that order.
void escolhe(DBGrid& grade, Query& lista, std::initializer_list<double> caixas)
{
    // The selections below add to what is already selected, so rows left from before would be
    // transferred as well.
    grade.clearSelection();
    for (double caixa : caixas) {
        // A box missing from the list stops the step here; going on would transfer fewer boxes
        // than the printed text claims.
        if (!lista.Locate(QStringLiteral("NUMERO_CAIXA"), caixa))
            throw std::runtime_error("caixa não listada");
        // Locate has moved the cursor to the box, and its record number counts from 1 while model
        // rows count from 0: record 4 is row 3. The Rows flag widens the single index in column 0
        // to the whole row.
        grade.View()->selectionModel()->select(grade.model()->index(lista.RecNo() - 1, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

/// Three boxes of the local order 9545 to the central order 9753 by ">", and every one back by "<<".
void idaEVolta(sqlite3* db, ScriptedDialogs& dialogos, QTextStream& out)
{
    TF_ExportacaoProdutosExpedidos janela;
    // Setting a value from code does not move the focus, so the exit handlers are called by hand,
    // the order field before its item field and the origin before the destination.
    janela.nedtPedOrigem->setValue(kPedidoLocal);
    janela.nedtPedOrigemExit();
    janela.Edt_ItemOrigemExit();
    janela.nedtPedDestino->setValue(kPedidoCentral);
    janela.nedtPedDestinoExit();
    janela.Edt_ItemDestinoExit();
    out << "  Pedidos " << kPedidoLocal << " (" << janela.linkPedidoOrigem() << ", " << janela.lblClienteOrigem->text()
        << ") e " << kPedidoCentral << " (" << janela.linkPedidoDestino() << ", " << janela.lblClienteDestino->text()
        << ")" << Qt::endl;
    qsizetype trocas = Server::ReplicationTrace(db).size();
    // The choice is out of numeric order and mixes products: 95400004 is of product 9543, the
    // other two of 9542. They therefore come from two items of order 9545, and boxes 95400003 and
    // 95400005 stay behind.
    escolhe(*janela.grdOrigem, *janela.Q_Origem, {95400004, 95400001, 95400002});
    // One answer is enough here, as the window is used directly; in pagina8 the wizard asks its
    // own question first and needs a second Yes.
    dialogos.queue(DialogButton::Yes);
    janela.btnOrigemDestinoClick();
    out << "  \">\" com as caixas 95400004, 95400001 e 95400002 escolhidas: " << janela.Q_Destino->RecordCount()
        << " caixas na lista do pedido central" << Qt::endl;
    estado(db, out, trocas);
    // Counted again, so the report after "<<" leaves out the switches already printed for ">".
    trocas = Server::ReplicationTrace(db).size();
    dialogos.queue(DialogButton::Yes);
    // Works without a selection in the grid. Order 9753 was seeded without boxes, so a full return
    // leaves it at 0 and puts order 9545 back at five.
    janela.btnDestinoOrigemTodosClick();
    out << "  \"<<\": " << janela.Q_Origem->RecordCount() << " caixas de volta na lista do pedido local" << Qt::endl;
    estado(db, out, trocas);
}

// Both files know the client and the products.
void semeiaCadastros(sqlite3* db)
{
    // These are SQLite schema names: main is the file the connection was opened on, MASTER the
    // attached central one.
    for (const char* banco : {"main", "MASTER"}) {
        // A schema name cannot be bound as a parameter, so it is put into the text through %1. OR
        // IGNORE is needed because semeia calls this without a check, and rows already there are
        // kept. The UTF-8 buffer is a temporary that lives until the call ends.
        execDemoSql(db, QStringLiteral(R"(
            INSERT OR IGNORE INTO %1."KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL)
              VALUES (9540, 'Supermercado Boa Compra Ltda'), (9541, 'Açougue Central do Vale Ltda');
            INSERT OR IGNORE INTO %1."KORVA_VEN.PRODUTO" (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO)
              VALUES (9542, 9542, 'Picanha Bovina Resfriada'), (9543, 9543, 'Costela Bovina Congelada');)")
                            .arg(QLatin1String(banco))
                            .toUtf8()
                            .constData());
    }
}

// The orders and boxes korva-host janela shows: local orders 9545 and 9546 here, central order 9560
// in the central file (seeded apart: a central file made anew keeps the local file's work).
void semeiaCaixas(sqlite3* db)
{
    // Order 9545 gets three boxes on item 9547 and two on item 9548; order 9546 gets items but no
    // boxes. The product of a box row repeats that of its item, which must stay so when rows are
    // added. The orders use plain INSERTs with fixed keys, hence the caller's check for 9545. Box
    // 95400006 has its LOTE_ENTRADA row here in the local file, although the box itself belongs to
    // central order 9560.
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
                 (95400006, 1234);)");
}

// Leaves order 9560 partly shipped: one box on item 9561, which asks for 3, and none on item 9562.
// Needs MASTER attached.
void semeiaCaixasCentrais(sqlite3* db)
{
    execDemoSql(db, R"(
        INSERT INTO MASTER."KORVA_VEN.PEDIDO" (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_CLIENTE, SITUACAO, DATA_EMISSAO)
          VALUES (9560, 9560, 9540, 'A', julianday(date('now', 'localtime', '-2 days')));
        INSERT INTO MASTER."KORVA_VEN.ITEM_PEDIDO" (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE)
          VALUES (9561, 9560, 9542, 3), (9562, 9560, 9543, 1);
        INSERT INTO MASTER."KORVA_VEN.ITEM_PEDIDO_LOTE" (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA,
            SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, DATA_PRODUCAO, LIBERADO, USUARIO_CRIACAO)
          VALUES (9563, 9561, 95400006, 9542, 18.9, 1, julianday(date('now', 'localtime', '-4 days')), 1, 'KORVA');)");
}

} // namespace

// May be called again on a seeded database: each part is either checked first or inserted with OR
// IGNORE. The order matters: the setting names the central file, attaching makes it reachable, and
// only then can the clients, products and orders be written to both files.
void semeia(sqlite3* db)
{
    // The central file is the database's own (korva-demo.db's is korva-demo-central.db): two demo
    // databases in one folder never share one. The setting is relative, so it follows a moved file.
    const QFileInfo central(DemoApoio::doBanco(db, QStringLiteral("central.db")));
    // A setting already present is kept, even when it names another file. Only the file name is
    // stored, without its folder, and it is bound as a parameter, so a quote in the name cannot
    // break the statement.
    if (!existe(db, R"(SELECT 1 FROM "SYS.SETTINGS" WHERE NAME = 'MASTER_DATABASE')")) {
        Statement st(db, QStringLiteral(R"(INSERT INTO "SYS.SETTINGS" (NAME, VALUE) VALUES ('MASTER_DATABASE', ?1))"));
        Statement::bindValue(st.handle(), 1, central.fileName());
        st.step();
    }
    // SQLite refuses a second attach under the same name, hence the check. The path uses the
    // stored setting rather than the name computed above, so an earlier choice wins;
    // QDir::filePath joins a relative name to the folder and returns an absolute one unchanged.
    if (!existe(db, "SELECT 1 FROM pragma_database_list WHERE name = 'MASTER'"))
        Server::AttachMaster(db, central.dir().filePath(DemoApoio::valor(db, R"(SELECT VALUE FROM "SYS.SETTINGS"
                                                                                 WHERE NAME = 'MASTER_DATABASE')")));
    semeiaCadastros(db);
    // Each file is seeded by what it lacks: a central file lost or made anew gets its orders again.
    if (!existe(db, R"(SELECT 1 FROM "KORVA_VEN.PEDIDO" WHERE SEQUENCIAL_PEDIDO = 9545)"))
        semeiaCaixas(db);
    if (!existe(db, R"(SELECT 1 FROM MASTER."KORVA_VEN.PEDIDO" WHERE SEQUENCIAL_PEDIDO = 9560)"))
        semeiaCaixasCentrais(db);
    // One key stands for the whole script: while order 9591 exists, order 9597, the boxes and
    // invoice 9590 are taken as present too.
    if (!existe(db, R"(SELECT 1 FROM "KORVA_VEN.PEDIDO" WHERE SEQUENCIAL_PEDIDO = 9591)"))
        execDemoSql(db, kSemeiaDevolucao);
    // Checked apart from 9560, so a central file holding one of the two orders still gets the
    // other.
    if (!existe(db, R"(SELECT 1 FROM MASTER."KORVA_VEN.PEDIDO" WHERE SEQUENCIAL_PEDIDO = 9753)"))
        execDemoSql(db, kSemeiaPedidoCentral);
}

// The done-query looks for a return of order 9591. The seed scripts here write none, so such a row
// shows that pagina8 got as far as recording it.
bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    return DemoApoio::executaPasso(db, library, pasta, out,
                                   {.titulo = "Transferência de caixas expedidas:",
                                    .feito = R"(SELECT 1 FROM "KORVA_VEN.DEVOLUCAO_PEDIDO" WHERE SEQUENCIAL_PEDIDO = 9591)",
                                    .etapa = {.erro = "Erro na transferência de caixas: ", .empresa = 1},
                                    .semeia = [db] { semeia(db); },
                                    .janelas = {"TF_ExportacaoProdutosExpedidos", "TF_DevolucaoExportacaoProdutosManual"},
                                    .recuo = "  "},
                                   [&](ScriptedDialogs& dialogos) {
                                       // The two scenarios work on separate orders, 9591 and 9597
                                       // here, 9545 and 9753 next, so neither takes boxes from the
                                       // other. Their reports list all of these orders, so the
                                       // ones printed by idaEVolta also show where pagina8 left
                                       // its boxes.
                                       pagina8(db, dialogos, out);
                                       idaEVolta(db, dialogos, out);
                                   });
}

} // namespace DemoTransferenciaCaixas
