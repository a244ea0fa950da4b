// Moving shipped boxes between orders of the local and the central database through the window's
// handlers: matching, the four link pairs, label-control and consistency rows, one unit of work over
// both files, refusals and the NF-e cancellation methods.
#include "dbserver/Server.h"
#include "merchandise-returns/TF_ExportacaoProdutosExpedidos.h"
#include "framework/TNumEdit.h"
#include "framework/search/SearchDialog.h"
#include "platform/db/Field.h"
#include "tests/support/RawSql.h"
#include "host/LibraryGlobals.h"
#include "platform/db/Query.h"
#include "platform/core/Errors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSetTableModel.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "tests/framework/FrameworkTest.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using E = TF_ExportacaoProdutosExpedidos;

namespace {

// First line of the report; the product lines follow, each after a carriage return and with its
// own leading space.
const QString kRelatorio = u"Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser transferidos."_s;
// The product code is padded with zeros to eight digits, so 101 reads 00000101.
const QString kP = u" 00000101 - Picanha"_s;
const QString kQ = u" 00000102 - Costela"_s;

// Local orders: 100 (boxes 9001, 9002 of Picanha, 9003 of Costela), 200 (Picanha, Costela), 300 (a
// kit of a kit holding Picanha), 310 (a kit holding Picanha), 400 invoiced, 450 cancelled, 500
// without items, 600 selling only Alcatra. Central orders: 800 (Picanha, Costela, with box 9801 of
// Picanha) and 900 (Picanha, Costela).
class TransferenciaTest : public FrameworkTest
{
protected:
    // Builds two databases with the same products and kits but different orders, so a test can
    // tell from the order number alone on which side a box should be.
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // The central database is attached to the same connection as a second in-memory one; the
        // statements below reach it through the @MASTER suffix.
        Server::AttachMaster(handle, u":memory:"_s);
        // The suffix also goes into the client's name, because arg replaces every %1. A name
        // ending in @MASTER was therefore read from the central database.
        for (const QString& m : {QString(), u"@MASTER"_s}) {
            exec(u"INSERT INTO KORVA_FIN.CLIENTE%1 (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (50, 'Cliente Local%1'), "
                 "(70, 'Cliente Central%1')"_s.arg(m));
            exec(u"INSERT INTO KORVA_VEN.PRODUTO%1 (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES "
                 "(1, 101, 'Picanha'), (2, 102, 'Costela'), (3, 103, 'Kit Churrasco'), (4, 104, 'Caixa Mista'), "
                 "(5, 105, 'Alcatra')"_s.arg(m));
            // Product 3 contains Picanha and product 4 contains product 3, which gives one kit at
            // the first level and one at the second.
            exec(u"INSERT INTO KORVA_VEN.COMPOSICAO%1 (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO) VALUES (3, 1), "
                 "(4, 3)"_s.arg(m));
        }
        exec(u"INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, GERA_CONSISTENCIA_ENTRADA) "
             "VALUES (1, 'Venda', 1)"_s);
        exec(u"INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO) "
             "VALUES (100, 50, 'A', 1), (200, 50, 'A', 1), (300, 50, 'A', 1), (310, 50, 'A', 1), (400, 50, 'F', 1), "
             "(450, 50, 'C', 1), (500, 50, 'A', 1), (600, 50, 'A', 1)"_s);
        exec(u"INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES "
             "(1001, 100, 1), (1002, 100, 2), (2001, 200, 1), (2002, 200, 2), (3001, 300, 4), (3101, 310, 3), "
             "(4001, 400, 1), (6001, 600, 5)"_s);
        // The columns that a copy between databases must not carry over hold recognisable values
        // here (77 to 80, a date, the user OUTRO), so that a value carried over by mistake shows
        // up.
        exec(u"INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, "
             "SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, SEQUENCIAL_CONTA_CORRENTE, DATA_DEVOLUCAO, ID_ITEM_RECEPCAO_PRODUTO, "
             "ID_ITEM_SAIDA_PRODUTO, CONTA_CORRENTE_CANCELADA, LIBERADO, USUARIO_CRIACAO, ID_LOTE) VALUES "
             "(11, 1001, 9001, 1, 10, 1, 77, SYSDATE, 78, 79, 80, 0, 'OUTRO', 5), "
             "(12, 1001, 9002, 1, 20, 2, 77, SYSDATE, 78, 79, 80, 0, 'OUTRO', 5), "
             "(13, 1002, 9003, 2, 30, 3, 77, SYSDATE, 78, 79, 80, 0, 'OUTRO', 5)"_s);
        // One consistency row for each box of order 100; a transfer has to remove exactly those of
        // the boxes that moved.
        exec(u"INSERT INTO KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, SEQUENCIAL_PEDIDO, "
             "NUMERO_CAIXA) VALUES (1, 100, 9001), (2, 100, 9002), (3, 100, 9003)"_s);
        exec(u"INSERT INTO KORVA_PCP.LOTE_ENTRADA (NUMERO_CAIXA, CODIGO_SIF) VALUES (9001, 111), (9801, 222)"_s);
        exec(u"INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (NUMERO_CAIXA, SIF) VALUES (9001, 333)"_s);

        exec(u"INSERT INTO KORVA_VEN.PEDIDO@MASTER (SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SITUACAO) VALUES "
             "(800, 70, 'A'), (900, 70, 'A')"_s);
        exec(u"INSERT INTO KORVA_VEN.ITEM_PEDIDO@MASTER (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
             "VALUES (8001, 800, 1), (8002, 800, 2), (9901, 900, 1), (9902, 900, 2)"_s);
        exec(u"INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE@MASTER (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, "
             "SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, LIBERADO, USUARIO_CRIACAO) VALUES (81, 8001, 9801, 1, 40, 4, 0, 'OUTRO')"_s);
        // Each database draws copies' keys from its own sequence.
        exec(u"UPDATE SYS.SEQUENCES SET LAST_VALUE = 100 WHERE NAME = 'KORVA_VEN.SQ_ITEM_PEDIDO_LOTE'"_s);
        exec(u"UPDATE SYS.SEQUENCES@MASTER SET LAST_VALUE = 500 WHERE NAME = 'KORVA_VEN.SQ_ITEM_PEDIDO_LOTE'"_s);
        // The window is created last, when both databases are attached and filled.
        janela = std::make_unique<E>();
    }

    void TearDown() override
    {
        // The handlers set by the tests hold references to their local variables, so none may
        // remain once the test body has ended.
        setApplicationExceptionHandler({});
        // The window's queries use the database, so the window goes before the base fixture takes
        // that down.
        janela.reset();
        FrameworkTest::TearDown();
    }

    /// Both orders chosen and both lists loaded with every item, as the fields' exits do.
    void abre(double origem, double destino)
    {
        // Setting a value does not run the field's exit, so each one is called by hand in the
        // order a user would follow: order before item, origin before destination. Item 0 stands
        // for all items of the order and is what loads the complete list.
        janela->nedtPedOrigem->setValue(origem);
        janela->nedtPedOrigemExit();
        janela->Edt_ItemOrigem->setValue(0);
        janela->Edt_ItemOrigemExit();
        janela->nedtPedDestino->setValue(destino);
        janela->nedtPedDestinoExit();
        janela->Edt_ItemDestino->setValue(0);
        janela->Edt_ItemDestinoExit();
    }

    /// Chooses the rows of a list's boxes, in that order.
    static void escolhe(DBGrid* grade, Query* lista, const QList<int>& caixas)
    {
        // Starts from an empty selection, so that only the given boxes are chosen, in the given
        // order.
        grade->clearSelection();
        for (int caixa : caixas) {
            // Locate also moves the list to the box, and the next statement takes its row from
            // there. A box that is not listed ends this helper only, not the test.
            ASSERT_TRUE(lista->Locate(u"NUMERO_CAIXA"_s, caixa)) << caixa;
            // RecNo counts from 1 and the grid's model from 0, hence the subtraction. Each call
            // adds a row to the selection instead of replacing it.
            grade->View()->selectionModel()->select(grade->model()->index(lista->RecNo() - 1, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    /// ">" with the boxes chosen in that order, the question answered Yes.
    void move(const QList<int>& caixas)
    {
        escolhe(janela->grdOrigem, janela->Q_Origem, caixas);
        // The answer has to wait in the queue before the click, since the question is asked and
        // answered inside the handler.
        dialogs->queue(DialogButton::Yes);
        janela->btnOrigemDestinoClick();
    }

    // The way back: boxes are chosen in the destination's list and moved to the origin. As with
    // move, both orders must have been loaded by abre.
    void volta(const QList<int>& caixas)
    {
        escolhe(janela->grdDestino, janela->Q_Destino, caixas);
        dialogs->queue(DialogButton::Yes);
        janela->btnDestinoOrigemClick();
    }

    /// Boxes of an order as "box" numbers, ascending; central orders through the link.
    QList<int> caixasDe(double pedido, const QString& m = QString())
    {
        // A box belongs to an order only through the item it hangs on, hence the join. With
        // "@MASTER" as m both tables are read from the central database.
        QList<int> out;
        for (const QVariantList& r : rows(u"SELECT l.NUMERO_CAIXA FROM KORVA_VEN.ITEM_PEDIDO_LOTE%1 l, "
                                          "KORVA_VEN.ITEM_PEDIDO%1 i WHERE i.SEQUENCIAL_ITEM_PEDIDO = "
                                          "l.SEQUENCIAL_ITEM_PEDIDO AND i.SEQUENCIAL_PEDIDO = :p ORDER BY 1"_s.arg(m),
                                          {{u"p"_s, pedido}}))
            out << r[0].toInt();
        return out;
    }

    QList<QVariantList> controle()
    {
        // Sorted by key, so the rows come in the order in which the transfers wrote them.
        return rows(u"SELECT NUMERO_CAIXA, SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO FROM "
                    "KORVA_VEN.CONTROLE_ETIQUETA ORDER BY ID_CONTROLE_ETIQUETA"_s);
    }

    QList<int> consistencias()
    {
        // Boxes that still have a consistency row, whatever their order, ascending.
        QList<int> out;
        for (const QVariantList& r :
             rows(u"SELECT NUMERO_CAIXA FROM KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO ORDER BY 1"_s))
            out << r[0].toInt();
        return out;
    }

    std::unique_ptr<E> janela;
};

} // namespace

TEST_F(TransferenciaTest, RemoveControleEtiquetaDeletesOnlyARowLinkingBothOrders)
{
    // Box 7002 has two rows for different pairs, and box 7003 has a row whose key is 0; the cases
    // below turn on these two.
    exec(u"INSERT INTO KORVA_VEN.CONTROLE_ETIQUETA (ID_CONTROLE_ETIQUETA, NUMERO_CAIXA, SEQUENCIAL_PEDIDO_ORIGEM, "
         "SEQUENCIAL_PEDIDO_DESTINO) VALUES (1, 7001, 100, 200), (2, 7002, 100, 200), (3, 7002, 200, 300), "
         "(0, 7003, 100, 200)"_s);
    // The cases share one table and build on each other. The four refusals come first and keep all
    // 4 rows, then each removal takes one: 3 remain after box 7001 and 2 after box 7002.
    struct Caso
    {
        int caixa;
        double a, b;
        bool removida;
        int restam;
    } casos[] = {
        {7001, 100, 300, false, 4}, // another pair
        {7009, 100, 200, false, 4}, // another box
        {7002, 200, 300, false, 4}, // only the box's first row counts
        {7003, 100, 200, false, 4}, // a key of 0 is no row to delete
        {7001, 200, 100, true, 3},  // either direction
        {7002, 100, 200, true, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        // The result tells whether a row was deleted, and the count below confirms that no other
        // row went with it.
        EXPECT_EQ(janela->RemoveControleEtiqueta(c.caixa, c.a, c.b), c.removida);
        EXPECT_EQ(rowCount(u"KORVA_VEN.CONTROLE_ETIQUETA"_s), c.restam);
    }
}

TEST_F(TransferenciaTest, ThereAndBackLeavesNoRowAndAThirdOrderOneRowPerPair)
{
    // A move back between the same two orders deletes the row of the first move instead of adding
    // one in the opposite direction.
    abre(100, 200);
    move({9001});
    EXPECT_EQ(controle(), (QList<QVariantList>{{9001, 100, 200}}));
    volta({9001});
    EXPECT_TRUE(controle().isEmpty());
    EXPECT_EQ(caixasDe(100), (QList<int>{9001, 9002, 9003}));

    move({9001});
    // A new window starts without the previous orders and lists, as if the second move were made
    // later.
    janela.reset(new E);
    abre(200, 310);
    move({9001});
    // The row for 100 and 200 stays, because the second move links another pair: 200 and 310 get a
    // row of their own.
    EXPECT_EQ(controle(), (QList<QVariantList>{{9001, 100, 200}, {9001, 200, 310}}));
    EXPECT_EQ(caixasDe(310), QList<int>{9001});
}

TEST_F(TransferenciaTest, ABoxGoesToItsProductThenAKitThenAKitOfAKit)
{
    // Order 200 sells Picanha itself, 310 the kit that holds it and 300 the kit that holds that
    // kit; the expected item shows how deep the search had to go.
    struct Caso
    {
        double destino;
        double item;
    } casos[] = {{200, 2001}, {310, 3101}, {300, 3001}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.destino);
        janela.reset(new E);
        abre(100, c.destino);
        move({9001});
        EXPECT_EQ(scalar(u"SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 9001"_s)
                      .toInt(),
                  c.item);
        // The box is hung back on its item of order 100 directly in the table, so the next case
        // finds it there without another transfer.
        exec(u"UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = 1001 WHERE NUMERO_CAIXA = 9001"_s);
    }
}

TEST_F(TransferenciaTest, UnmatchedProductsAreListedOnceEachAndOnlyMovedBoxesLeaveRows)
{
    // None matches: P, P, Q listed as P, Q; nothing moves, nothing is written.
    abre(100, 600);
    // Two answers are needed: Yes to the question, then Ok to the report of products that were not
    // found.
    dialogs->queue(DialogButton::Yes);
    dialogs->queue(DialogButton::Ok);
    janela->btnOrigemDestinoTodosClick();
    // Two of the three boxes hold Picanha, yet it is named once; the products appear in the order
    // of the boxes.
    EXPECT_EQ(dialogs->shownTexts().last(), kRelatorio + u"\r"_s + kP + u"\r"_s + kQ);
    EXPECT_EQ(caixasDe(100), (QList<int>{9001, 9002, 9003}));
    EXPECT_TRUE(controle().isEmpty());
    EXPECT_EQ(consistencias(), (QList<int>{9001, 9002, 9003}));

    // Two of three match: exactly those two get label rows and lose their consistency rows.
    exec(u"INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
         "VALUES (6002, 600, 1)"_s);
    janela.reset(new E);
    abre(100, 600);
    // The box without a match is chosen first, so the test also shows that it does not stop the
    // two after it.
    escolhe(janela->grdOrigem, janela->Q_Origem, {9003, 9001, 9002});
    dialogs->queue(DialogButton::Yes);
    dialogs->queue(DialogButton::Ok);
    janela->btnOrigemDestinoClick();
    EXPECT_EQ(dialogs->shownTexts().last(), kRelatorio + u"\r"_s + kQ);
    EXPECT_EQ(caixasDe(600), (QList<int>{9001, 9002}));
    EXPECT_EQ(controle(), (QList<QVariantList>{{9001, 100, 600}, {9002, 100, 600}}));
    // The box that stayed in order 100 keeps its consistency row.
    EXPECT_EQ(consistencias(), QList<int>{9003});
}

TEST_F(TransferenciaTest, BoxesMoveInTheOrderTheyWereChosen)
{
    // A central destination is used because every box gets a new key there, which records the
    // order of the moves.
    abre(100, 800);
    move({9003, 9001, 9002});
    // The central sequence hands out keys in the order of the moves.
    EXPECT_EQ(rows(u"SELECT NUMERO_CAIXA FROM KORVA_VEN.ITEM_PEDIDO_LOTE@MASTER WHERE ID_ITEM_PEDIDO_LOTE > 500 "
                   "ORDER BY ID_ITEM_PEDIDO_LOTE"_s),
              (QList<QVariantList>{{9003}, {9001}, {9002}}));
    EXPECT_EQ(controle(), (QList<QVariantList>{{9003, 100, 800}, {9001, 100, 800}, {9002, 100, 800}}));
}

TEST_F(TransferenciaTest, EachLinkPairMovesTheBoxWhereItBelongs)
{
    // One case for each pair of databases. The cases run in sequence on the same data, and the
    // last one depends on the second.
    struct Caso
    {
        double origem, destino;
        int caixa;
        QString linkOrigem, linkDestino;
        // A move within one database keeps the key: box 9001 stays 11. A move into the other draws
        // a new one from the destination's sequence, 501 for the central and 101 for the local
        // database. Box 9002 gets 501 in the second case and keeps it in the fourth, going from
        // 800 to 900.
        int chave; // the key of the box where it ends
        // Replication steps expected during the move: none between two local orders, both
        // databases when the box crosses over, and the central one alone between two central
        // orders.
        QStringList trace;
    } casos[] = {
        {100, 200, 9001, u"LOCAL"_s, u"LOCAL"_s, 11, {}},
        {100, 800, 9002, u"LOCAL"_s, u"REMOTO"_s, 501,
         {u"ENABLE LOCAL"_s, u"ENABLE MASTER"_s, u"DISABLE LOCAL"_s, u"DISABLE MASTER"_s}},
        {800, 200, 9801, u"REMOTO"_s, u"LOCAL"_s, 101,
         {u"ENABLE LOCAL"_s, u"ENABLE MASTER"_s, u"DISABLE LOCAL"_s, u"DISABLE MASTER"_s}},
        {800, 900, 9002, u"REMOTO"_s, u"REMOTO"_s, 501, {u"ENABLE MASTER"_s, u"DISABLE MASTER"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linkOrigem.toStdString() + "->" + c.linkDestino.toStdString());
        janela.reset(new E);
        abre(c.origem, c.destino);
        EXPECT_EQ(janela->linkPedidoOrigem(), c.linkOrigem);
        EXPECT_EQ(janela->linkPedidoDestino(), c.linkDestino);
        // The trace covers the whole connection, so only the entries added by this case are
        // compared.
        const int antes = static_cast<int>(Server::ReplicationTrace(handle).size());
        move({c.caixa});
        EXPECT_EQ(Server::ReplicationTrace(handle).mid(antes), c.trace);
        // Whatever was switched on for the move must be off again afterwards, or later writes
        // would run in that mode too.
        EXPECT_FALSE(Server::ReplicationMode(handle, u"LOCAL"_s));
        EXPECT_FALSE(Server::ReplicationMode(handle, u"MASTER"_s));

        const QString destino = c.linkDestino == u"REMOTO"_s ? u"@MASTER"_s : QString();
        const QString origem = c.linkOrigem == u"REMOTO"_s ? u"@MASTER"_s : QString();
        EXPECT_TRUE(caixasDe(c.destino, destino).contains(c.caixa));
        // The box must be gone from the source as well, since a copy without its deletion would
        // leave it in both databases.
        EXPECT_FALSE(caixasDe(c.origem, origem).contains(c.caixa));
        const auto linha = rows(u"SELECT ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_CONTA_CORRENTE, DATA_DEVOLUCAO, "
                                "ID_ITEM_RECEPCAO_PRODUTO, ID_ITEM_SAIDA_PRODUTO, CONTA_CORRENTE_CANCELADA, LIBERADO, "
                                "USUARIO_CRIACAO, PESO, QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO_LOTE%1 WHERE NUMERO_CAIXA = :c"_s
                                    .arg(destino),
                                {{u"c"_s, c.caixa}});
        // Checked before the row is read, because an empty or doubled result would make the
        // comparisons below meaningless.
        ASSERT_EQ(linha.size(), 1);
        EXPECT_EQ(linha[0][0].toInt(), c.chave);
        // The link names differ only when the box changed databases, and only then is the row a
        // copy. A move within one database is not held to these values.
        if (c.linkOrigem != c.linkDestino) { // a copy: nulled, released, created by the session's user
            // Columns 1 to 5 are the account entry, return date, reception item, output item and
            // cancelled entry of the SELECT above.
            for (int i = 1; i <= 5; ++i)
                EXPECT_TRUE(linha[0][i].isNull()) << i;
            EXPECT_EQ(linha[0][6].toInt(), 1);
            EXPECT_EQ(linha[0][7].toString(), u"KORVA"_s);
        }
        // Both orders' items are recomputed from their boxes, a central source's through the link.
        const auto item = rows(u"SELECT i.QUANTIDADE_EXPEDIDO, i.EXPEDIDO, (SELECT SUM(t.QUANTIDADE) FROM "
                               "KORVA_VEN.ITEM_PEDIDO_LOTE%1 t WHERE t.SEQUENCIAL_ITEM_PEDIDO = i.SEQUENCIAL_ITEM_PEDIDO) "
                               "FROM KORVA_VEN.ITEM_PEDIDO%1 i, KORVA_VEN.ITEM_PEDIDO_LOTE%1 l "
                               "WHERE l.SEQUENCIAL_ITEM_PEDIDO = i.SEQUENCIAL_ITEM_PEDIDO AND l.NUMERO_CAIXA = :c"_s.arg(destino),
                               {{u"c"_s, c.caixa}});
        ASSERT_EQ(item.size(), 1);
        EXPECT_EQ(item[0][1].toInt(), 1);
        EXPECT_EQ(item[0][0].toDouble(), item[0][2].toDouble());
        // The window reloads its lists after a move, so the destination's list must count the box
        // that has just arrived.
        EXPECT_EQ(janela->Q_Destino->RecordCount(), caixasDe(c.destino, destino).size()) << "lists reloaded";
    }
    // Item 8001 received box 9002 in the second case, then lost 9801 in the third and 9002 in the
    // fourth. With no box left its quantity must be a real 0, not the last sum.
    EXPECT_EQ(scalar(u"SELECT QUANTIDADE_EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO@MASTER WHERE SEQUENCIAL_ITEM_PEDIDO = 8001"_s)
                  .toDouble(),
              0)
        << "box 9801 left order 800";
}

TEST_F(TransferenciaTest, AFailureLaterInTheTransferLeavesBothFilesAsTheyWere)
{
    // Each trigger breaks a different step: the first the deletion of the local source row, the
    // second the writing of the label-control row. In both cases the central database must lose
    // its copies as well.
    struct Caso
    {
        const char* gatilho;
        const char* erro;
    } casos[] = {
        {"CREATE TEMP TRIGGER falha BEFORE DELETE ON main.\"KORVA_VEN.ITEM_PEDIDO_LOTE\" "
         "BEGIN SELECT RAISE(ABORT, 'falha ao apagar'); END",
         "falha ao apagar"},
        {"CREATE TEMP TRIGGER falha BEFORE INSERT ON main.\"KORVA_VEN.CONTROLE_ETIQUETA\" "
         "BEGIN SELECT RAISE(ABORT, 'falha no controle'); END",
         "falha no controle"},
    };
    QStringList erros;
    // Collects the errors that guarded passes on; erros is captured by reference, so the handler
    // must not outlive this test.
    setApplicationExceptionHandler([&](std::exception_ptr e) { erros << exceptionMessage(e); });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.erro);
        erros.clear();
        // The trigger is created in SQLite's own syntax, where the schema and the dot are part of
        // the quoted table name.
        rowsOf(handle, QString::fromUtf8(c.gatilho));
        abre(100, 800);
        escolhe(janela->grdOrigem, janela->Q_Origem, {9001, 9003});
        dialogs->queue(DialogButton::Yes);
        // guarded calls the handler as the window's signal would: the exception goes to the
        // application handler and does not leave this statement.
        guarded(janela.get(), &E::btnOrigemDestinoClick)();
        ASSERT_EQ(erros.size(), 1);
        EXPECT_THAT(erros[0].toStdString(), testing::HasSubstr(c.erro));
        // Keys as well as boxes are compared, so a row that was deleted and inserted again would
        // be noticed.
        EXPECT_EQ(rows(u"SELECT ID_ITEM_PEDIDO_LOTE, NUMERO_CAIXA FROM KORVA_VEN.ITEM_PEDIDO_LOTE ORDER BY 1"_s),
                  (QList<QVariantList>{{11, 9001}, {12, 9002}, {13, 9003}}));
        EXPECT_EQ(caixasDe(800, u"@MASTER"_s), QList<int>{9801});
        EXPECT_EQ(consistencias(), (QList<int>{9001, 9002, 9003}));
        EXPECT_TRUE(controle().isEmpty());
        // The failure must not leave replication switched on or a transaction open, as either
        // would affect the next action in the window.
        EXPECT_FALSE(Server::ReplicationMode(handle, u"LOCAL"_s));
        EXPECT_FALSE(Server::ReplicationMode(handle, u"MASTER"_s));
        EXPECT_FALSE(DataBase().InTransaction());
        // The lists stay open with their rows, so the user can try again without leaving the order
        // fields once more.
        EXPECT_EQ(janela->Q_Origem->RecordCount(), 3);
        EXPECT_TRUE(janela->Q_Destino->Active());
        // Both cases use the same trigger name, so the first has to be dropped before the second
        // can be created.
        rowsOf(handle, u"DROP TRIGGER falha"_s);
        janela.reset(new E);
    }
}

TEST_F(TransferenciaTest, ACallersTransactionIsNeitherCommittedNorRolledBack)
{
    abre(100, 800);
    // The transfer now runs inside a transaction it did not open, so it may undo its own work but
    // must leave the end to the caller.
    DataBase().StartTransaction();
    exec(u"INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (99, 'Do chamador')"_s);
    move({9001});
    // Had the move committed as it does on its own, no transaction would be open here.
    EXPECT_TRUE(DataBase().InTransaction());
    EXPECT_EQ(caixasDe(800, u"@MASTER"_s), (QList<int>{9001, 9801}));

    // A failure undoes the transfer's own writes only.
    QStringList erros;
    setApplicationExceptionHandler([&](std::exception_ptr e) { erros << exceptionMessage(e); });
    // From here on the label-control row of any transfer fails, while the move of box 9001 is
    // already done within the same transaction.
    rowsOf(handle, u"CREATE TEMP TRIGGER falha BEFORE INSERT ON main.\"KORVA_VEN.CONTROLE_ETIQUETA\" "
                   "BEGIN SELECT RAISE(ABORT, 'falha no controle'); END"_s);
    escolhe(janela->grdOrigem, janela->Q_Origem, {9002});
    dialogs->queue(DialogButton::Yes);
    guarded(janela.get(), &E::btnOrigemDestinoClick)();
    EXPECT_EQ(erros.size(), 1);
    EXPECT_TRUE(DataBase().InTransaction());
    // Box 9001 from the earlier move stays in order 800 and box 9002 does not arrive, so only the
    // second transfer was undone.
    EXPECT_EQ(caixasDe(800, u"@MASTER"_s), (QList<int>{9001, 9801}));
    EXPECT_EQ(caixasDe(100), (QList<int>{9002, 9003}));
    // The caller's own row, written before both transfers, survives the failed one.
    EXPECT_EQ(scalar(u"SELECT RAZAO_SOCIAL FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 99"_s).toString(), u"Do chamador"_s);

    // One rollback takes back the writes in both databases, including the move that had succeeded.
    DataBase().Rollback();
    EXPECT_EQ(caixasDe(100), (QList<int>{9001, 9002, 9003})) << "the caller's rollback takes the move back";
    EXPECT_EQ(caixasDe(800, u"@MASTER"_s), QList<int>{9801});
}

TEST_F(TransferenciaTest, EveryRefusalShowsItsMessageAndMovesNothing)
{
    // Product 5 now stands in for product 2, which makes order 100 with its Costela an order with
    // similar products. The case on an order without boxes deletes this row again, and the cases
    // after it need order 100 to load freely, so their sequence matters.
    exec(u"INSERT INTO KORVA_VEN.GRUPO_PRODUTO (SEQUENCIAL_PRODUTO, PRODUTO_SUBSTITUIDO) VALUES (5, 2)"_s);
    // With this mark on the kit, order 310 counts as one with composed products.
    exec(u"UPDATE KORVA_VEN.PRODUTO SET ROMANEIO_COMPOSICAO = 1 WHERE SEQUENCIAL_PRODUTO = 3"_s);
    // Each case acts on a new window. The last dialog must be the error with this text, and order
    // 100 must keep its three boxes.
    struct Caso
    {
        QString texto;
        std::function<void()> acao;
        // Where this is true the action queues both answers itself, Yes and then Ok, and two
        // dialogs are expected instead of one.
        bool pergunta = false; // ">>" asks before it refuses
    } casos[] = {
        {u"Pedido Inexistente ou já Faturado!"_s, [&] { janela->nedtPedOrigem->setValue(400); janela->nedtPedOrigemExit(); }},
        {u"Pedido Inexistente ou já Faturado!"_s, [&] { janela->nedtPedOrigem->setValue(999); janela->nedtPedOrigemExit(); }},
        {u"Pedido Inexistente, Cancelado ou já Faturado!"_s,
         [&] { janela->nedtPedDestino->setValue(450); janela->nedtPedDestinoExit(); }},
        {u"Pedido de Origem e Destino iguais, verifique!"_s, [&] { janela->nedtPedDestinoExit(); }},
        {u"Pedido de Origem e Destino iguais, verifique!"_s,
         [&] {
             janela->nedtPedOrigem->setValue(100);
             janela->nedtPedOrigemExit();
             janela->nedtPedDestino->setValue(100);
             janela->nedtPedDestinoExit();
         }},
        {u"Item Pedido inexistente!"_s,
         [&] {
             // Product 105 exists but is not sold in order 100, so the refusal concerns the item
             // and not the product.
             janela->nedtPedOrigem->setValue(100);
             janela->Edt_ItemOrigem->setValue(105);
             janela->Edt_ItemOrigemExit();
         }},
        {u"O Pedido Origem possui itens com produto composto! É necessário transferir item a item!"_s,
         [&] {
             // The item field is left as it is in a new window, which asks for all items at once;
             // that is what composed and similar products do not allow.
             janela->nedtPedOrigem->setValue(310);
             janela->Edt_ItemOrigemExit();
         }},
        {u"O Pedido Origem possui itens com produto similar! É necessário transferir item a item!"_s,
         [&] {
             janela->nedtPedOrigem->setValue(100);
             janela->Edt_ItemOrigemExit();
         }},
        {u"Nenhum Registro encontrado para transferir !"_s,
         [&] {
             exec(u"DELETE FROM KORVA_VEN.GRUPO_PRODUTO"_s);
             // Order 600 has an item but no boxes, so it loads normally and the refusal comes only
             // when the transfer starts.
             abre(600, 200);
             dialogs->queue(DialogButton::Yes);
             dialogs->queue(DialogButton::Ok);
             janela->btnOrigemDestinoTodosClick();
         },
         true},
        {u"Selecione o item de destino!"_s,
         [&] {
             abre(100, 200);
             // The origin is narrowed to one product while the destination still stands for all
             // items, so there is no single item to receive the boxes.
             janela->Edt_ItemOrigem->setValue(101);
             janela->Edt_ItemOrigemExit();
             dialogs->queue(DialogButton::Yes);
             dialogs->queue(DialogButton::Ok);
             janela->btnOrigemDestinoTodosClick();
         },
         true},
        {u"É necessário selecionar o pedido onde se encontram as etiquetas !"_s,
         [&] {
             abre(100, 200);
             // Called directly with origin 0, since the order field would not let the window reach
             // this check; the next case does the same with the destination.
             janela->TransfereEtiquetas(*janela->Q_Origem, *janela->grdOrigem, 0, 200, 0, u"LOCAL"_s, u"LOCAL"_s, true);
         }},
        {u"É necessário selecionar o pedido para onde serão movidas as etiquetas !"_s,
         [&] {
             abre(100, 200);
             janela->TransfereEtiquetas(*janela->Q_Origem, *janela->grdOrigem, 100, 0, 0, u"LOCAL"_s, u"LOCAL"_s, true);
         }},
        {u"Não é permitido exportar caixas de Pedidos já Faturados!"_s,
         [&] {
             abre(100, 200);
             // The order is invoiced after the lists were loaded, so the refusal shows that its
             // state is read again when the boxes are about to move.
             exec(u"UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 100"_s);
             dialogs->queue(DialogButton::Yes);
             dialogs->queue(DialogButton::Ok);
             janela->btnOrigemDestinoTodosClick();
             exec(u"UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 100"_s);
         },
         true},
    };
    for (Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        janela.reset(new E);
        const int antes = static_cast<int>(dialogs->shown().size());
        // The cases without a question need only the Ok that closes the error.
        if (!c.pergunta)
            dialogs->queue(DialogButton::Ok);
        EXPECT_THROW(c.acao(), SilentAbort);
        // The exact count makes sure that no further message comes before or after the expected
        // one.
        ASSERT_EQ(dialogs->shown().size(), antes + (c.pergunta ? 2 : 1));
        EXPECT_EQ(dialogs->shown().last().text, c.texto);
        EXPECT_EQ(dialogs->shown().last().kind, DialogKind::Error);
        EXPECT_EQ(caixasDe(100), (QList<int>{9001, 9002, 9003}));
    }
}

TEST_F(TransferenciaTest, AnOrderTypedButNotYetLeftIsCheckedBeforeAnyBoxMoves)
{
    // The arrows take no focus: an order typed and not left is checked when one of them is pressed.
    abre(100, 200);
    // The field changes but its exit is not called, so the window still has the list of order 200
    // while the number says 400.
    janela->nedtPedDestino->setValue(400);
    escolhe(janela->grdOrigem, janela->Q_Origem, {9001});
    dialogs->queue(DialogButton::Ok);
    // The pending check runs before the question about the transfer, which is why only an Ok is
    // queued.
    EXPECT_THROW(janela->btnOrigemDestinoClick(), SilentAbort);
    EXPECT_EQ(dialogs->shownTexts(), QStringList{u"Pedido Inexistente, Cancelado ou já Faturado!"_s});
    EXPECT_EQ(caixasDe(100), (QList<int>{9001, 9002, 9003}));
    EXPECT_TRUE(caixasDe(400).isEmpty()) << "no box goes into an invoiced order";
    EXPECT_TRUE(controle().isEmpty());

    // A valid order typed in the origin: the boxes listed for the old one are not moved under its number.
    abre(100, 200);
    // Order 310 exists and is open, so no refusal can stop this click; the list on screen,
    // however, still holds the boxes of order 100.
    janela->nedtPedOrigem->setValue(310);
    const qsizetype antes = dialogs->shown().size();
    janela->btnOrigemDestinoTodosClick();
    // Not even the question appears. Had the move gone ahead, the boxes of 100 would have been
    // recorded as coming from 310.
    EXPECT_EQ(dialogs->shown().size(), antes) << dialogs->shownTexts().join(u'|').toStdString();
    EXPECT_EQ(caixasDe(100), (QList<int>{9001, 9002, 9003}));
    EXPECT_TRUE(controle().isEmpty());
    EXPECT_EQ(consistencias(), (QList<int>{9001, 9002, 9003}));
}

TEST_F(TransferenciaTest, OrderFieldsFindTheOrderLocallyThenCentrally)
{
    // Order 800 exists only in the central database, so it is found there after the local search
    // fails.
    janela->nedtPedOrigem->setValue(800);
    janela->nedtPedOrigemExit();
    EXPECT_EQ(janela->linkPedidoOrigem(), u"REMOTO"_s);
    // The suffix in the name proves that the client too was read centrally; a local client 70
    // exists with a name without it.
    EXPECT_EQ(janela->lblClienteOrigem->text(), u"Cliente Central@MASTER"_s);

    // A local order without items is still local for the destination.
    janela->nedtPedDestino->setValue(500);
    janela->nedtPedDestinoExit();
    janela->Edt_ItemDestinoExit();
    EXPECT_EQ(janela->linkPedidoDestino(), u"LOCAL"_s);
    EXPECT_EQ(janela->lblItemDestino->text(), u"<Todos>"_s);
    EXPECT_TRUE(janela->Q_Destino->Active());

    // An invoiced origin is accepted only while an NF-e is cancelled.
    janela->executandoCancelamentoNFe = true;
    janela->nedtPedOrigem->setValue(400);
    janela->nedtPedOrigemExit();
    EXPECT_EQ(janela->linkPedidoOrigem(), u"LOCAL"_s);
}

TEST_F(TransferenciaTest, TheItemLookupBindsTheOrder)
{
    // The exit is not called: the lookup takes the order number from the field itself.
    janela->nedtPedOrigem->setValue(100);
    QStringList listados;
    whenModal([&](QWidget* w) {
        auto* pesquisa = qobject_cast<SearchDialog*>(w);
        ASSERT_NE(pesquisa, nullptr);
        // The order number must reach the statement as a parameter, so its digits may not appear
        // in the text.
        EXPECT_FALSE(pesquisa->Query.SQL.Text().contains(u"100"_s));
        for (pesquisa->Query.First(); !pesquisa->Query.Eof(); pesquisa->Query.Next())
            listados << pesquisa->Query.Fields(0).AsString();
        pesquisa->B_Cancela->Click();
    });
    janela->btnPesqItemOrigemClick();
    listados.sort();
    EXPECT_EQ(listados, (QStringList{u"101"_s, u"102"_s}));
}

TEST_F(TransferenciaTest, TheReturnWizardsMoveOfEveryBoxLoadsBothLists)
{
    // Only the order fields are filled and left, never the item fields. Neither list has been
    // loaded when the button is pressed, so the handler has to load both itself.
    janela->executandoDevolucao = true;
    janela->nedtPedOrigem->setValue(100);
    janela->nedtPedOrigemExit();
    janela->nedtPedDestino->setValue(200);
    janela->nedtPedDestinoExit();
    // Confirms the starting point: with the list already open the test would prove nothing about
    // loading.
    ASSERT_FALSE(janela->Q_Origem->Active());
    dialogs->queue(DialogButton::Yes);
    janela->btnOrigemDestinoTodosClick();
    EXPECT_TRUE(caixasDe(100).isEmpty());
    EXPECT_EQ(caixasDe(200), (QList<int>{9001, 9002, 9003}));
}

TEST_F(TransferenciaTest, UndoingAnNfeCancellationMovesEveryBoxBackOrRefusesWhileBoxesRemain)
{
    abre(100, 200);
    dialogs->queue(DialogButton::Yes);
    janela->btnOrigemDestinoTodosClick();
    ASSERT_EQ(caixasDe(200), (QList<int>{9001, 9002, 9003}));

    // The undo gets a new window and only the two order numbers, so it must fill the fields and
    // load the lists on its own.
    janela.reset(new E);
    // The first number is the order that holds the boxes now, the second the one they go back to.
    EXPECT_TRUE(janela->DesfazerTransferenciaPedidoOrigemDestino(200, 100));
    EXPECT_EQ(caixasDe(100), (QList<int>{9001, 9002, 9003}));
    // The way back meets the row of the first move for each box and deletes it, so no trace of the
    // pair is left.
    EXPECT_TRUE(controle().isEmpty());

    // An origin with similar products is undone item by item by hand: boxes left refuse.
    exec(u"INSERT INTO KORVA_VEN.GRUPO_PRODUTO (SEQUENCIAL_PRODUTO, PRODUTO_SUBSTITUIDO) VALUES (5, 2)"_s);
    // Puts one box back into order 200 directly in the table, so there is something left that the
    // undo cannot move.
    exec(u"UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = 2001 WHERE NUMERO_CAIXA = 9001"_s);
    janela.reset(new E);
    dialogs->queue(DialogButton::Ok);
    // Here the refusal is a returned false after the message, not an exception, so the caller has
    // to look at the result.
    EXPECT_FALSE(janela->DesfazerTransferenciaPedidoOrigemDestino(200, 100));
    EXPECT_EQ(dialogs->shownTexts().last(),
              u"Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem transferidos "
              "para o Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição\" de todos os "
              "Pedidos de Destino"_s);
    // Tells the caller that similar or composed products were the obstacle; the box stays where it
    // was.
    EXPECT_TRUE(janela->similarComposicao());
    EXPECT_EQ(caixasDe(200), QList<int>{9001});

    janela.reset(new E);
    // With order 0 there is nothing to undo and the answer is true, even though box 9001 still
    // lies in order 200.
    EXPECT_TRUE(janela->DesfazerTransferenciaPedidoOrigemDestino(0, 100));
}
