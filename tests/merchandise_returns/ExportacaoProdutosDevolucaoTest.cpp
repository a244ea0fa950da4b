// The wizard's page 8 and the manual export window: the returned order's boxes carried over to the
// re-invoiced order, and the new order's shipped quantities typed by hand.
#include "tests/merchandise_returns/DevolucaoTest.h"

#include "dbserver/Server.h"
#include "framework/TNumEdit.h"
#include "framework/routines/ClausulaIn.h"
#include "merchandise-returns/TF_DevolucaoExportacaoProdutosManual.h"
#include "merchandise-returns/TF_ExportacaoProdutosExpedidos.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/ui/CurrencyEdit.h"

#include <QApplication>
#include <QLabel>

#include <gmock/gmock.h>

namespace {

// Records every transfer window that appears, and whether it appeared modally.
class JanelasMostradas : public QObject
{
public:
    // Installed on qApp, the filter sees the events of each object in the application, so a
    // transfer window created deep inside a click handler is counted without the test holding a
    // pointer to it.
    JanelasMostradas() { qApp->installEventFilter(this); }
    ~JanelasMostradas() override { qApp->removeEventFilter(this); }
    int vezes = 0;
    int modais = 0;

protected:
    // Each show counts, so one window shown twice gives vezes 2. isModal() is read at the moment
    // of the show, because the window may already be gone when the test looks at the counters.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && qobject_cast<TF_ExportacaoProdutosExpedidos*>(o)) {
            ++vezes;
            if (static_cast<QWidget*>(o)->isModal())
                ++modais;
        }
        // Returning false passes the event on; true would swallow the show event and change the
        // behaviour under test.
        return false;
    }
};

// The returned order 100, invoiced, shipped boxes 7001 and 7002 (product 11) and 7003 (product 12); the
// new order 600 of the same client sells both products and has nothing shipped.
class ExportacaoDevolucaoTest : public DevolucaoTest
{
protected:
    // The base set-up runs first because order 100 and its items 1 and 2, which the rows below
    // refer to, are not created here.
    void SetUp() override
    {
        DevolucaoTest::SetUp();
        Server::AttachMaster(handle, u":memory:"_s);
        exec(u"INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES "
             "(11, 1011, 'Picanha'), (12, 1012, 'Costela')"_s);
        // The returned order was invoiced, as every returned order is.
        exec(u"UPDATE KORVA_VEN.PEDIDO SET SITUACAO = CASE SEQUENCIAL_PEDIDO WHEN 100 THEN 'F' ELSE 'A' END"_s);
        exec(u"INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) "
             "VALUES (600, 1, 50, 'A')"_s);
        // Item 62 (product code 1012) goes in before item 61 (code 1011), so insertion order is
        // the reverse of the product code order that the manual window is expected to show.
        exec(u"INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_FATURAR) VALUES "
             "(62, 600, 12, 5, 0, 0, 0), (61, 600, 11, 10, 0, 0, 0)"_s);
        // A box has no order number of its own: it hangs on an item, and the item on an order.
        // Moving a box to order 600 therefore means pointing it at item 61 or 62.
        exec(u"INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, "
             "SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, LIBERADO) VALUES (1, 1, 7001, 11, 20, 1, 1), "
             "(2, 1, 7002, 11, 21, 1, 1), (3, 2, 7003, 12, 30, 1, 1)"_s);
    }

    // Finds the boxes through their items and sorts them by number, so a comparison does not
    // depend on the order in which they were moved. An order without boxes gives an empty list.
    QList<int> caixasDe(double pedido)
    {
        QList<int> out;
        for (const QVariantList& r : rows(u"SELECT l.NUMERO_CAIXA FROM KORVA_VEN.ITEM_PEDIDO_LOTE l, KORVA_VEN.ITEM_PEDIDO i "
                                          "WHERE i.SEQUENCIAL_ITEM_PEDIDO = l.SEQUENCIAL_ITEM_PEDIDO "
                                          "AND i.SEQUENCIAL_PEDIDO = :p ORDER BY 1"_s,
                                          {{u"p"_s, pedido}}))
            out << r[0].toInt();
        return out;
    }

    /// Expedido, peso and a faturar of an item of order 600.
    QVariantList quantidades(int item)
    {
        // value(0) yields an empty list when the item has no row, so the comparison fails cleanly
        // instead of indexing out of range.
        return rows(u"SELECT QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_FATURAR FROM KORVA_VEN.ITEM_PEDIDO "
                    "WHERE SEQUENCIAL_ITEM_PEDIDO = :I"_s,
                    {{u"I"_s, item}})
            .value(0);
    }
};

TEST_F(ExportacaoDevolucaoTest, FullReInvoicingAsksFirstNoOpensNothingYesMovesEveryBox)
{
    novaDevolucao(1, 1);
    assistente->pedido = 600;
    refuseModal();
    JanelasMostradas mostradas;

    // Answers are queued before the click because the question is asked and answered inside
    // SpeedButton22Click.
    dialogs->queue(DialogButton::No);
    assistente->SpeedButton22Click();
    EXPECT_EQ(dialogs->shownTexts(),
              QStringList{u"Deseja exportar todas as caixas do pedido origem (100) para o pedido destino (600) gerado?"_s});
    EXPECT_EQ(mostradas.vezes, 0);
    EXPECT_EQ(caixasDe(100), (QList<int>{7001, 7002, 7003}));

    dialogs->queue(DialogButton::Yes);
    dialogs->queue(DialogButton::Yes); // the transfer window's own question before moving every box
    assistente->SpeedButton22Click();
    // Both answers must be consumed: a leftover Yes would mean that one of the two questions was
    // never asked.
    EXPECT_TRUE(dialogs->allAnswersUsed());
    EXPECT_EQ(mostradas.vezes, 1);
    EXPECT_EQ(mostradas.modais, 0) << "shown and hidden at once, never waiting for the user";
    // The origin must end up empty as well as the destination full, which tells a move from a
    // copy.
    EXPECT_TRUE(caixasDe(100).isEmpty());
    EXPECT_EQ(caixasDe(600), (QList<int>{7001, 7002, 7003}));
    // Each box went to the new order's item of its product.
    EXPECT_EQ(scalar(u"SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 7003"_s).toInt(), 62);
    // One label control row per moved box: three boxes, three rows.
    EXPECT_EQ(rowCount(u"KORVA_VEN.CONTROLE_ETIQUETA"_s), 3);
    // allWidgets() also lists hidden and parentless widgets, so a window that was merely hidden
    // would still be found here.
    for (QWidget* w : QApplication::allWidgets())
        EXPECT_EQ(qobject_cast<TF_ExportacaoProdutosExpedidos*>(w), nullptr) << "the window is released";
}

TEST_F(ExportacaoDevolucaoTest, OtherReturnsOpenTheTransferWindowOnBothOrders)
{
    // Each pair differs from the (1, 1) of the full re-invoicing in one argument, and either
    // difference is enough to get the window instead of the question.
    for (const auto& [tipo, extensao] : {std::pair{1, 0}, {0, 1}}) {
        SCOPED_TRACE(testing::Message() << "tipo " << tipo << " extensão " << extensao);
        novaDevolucao(tipo, extensao);
        assistente->pedido = 600;
        // Declared inside the loop so that each pass has to prove its own window; a value left
        // from the first pass would hide a missing second one.
        bool vista = false;
        whenModal([&](QWidget* w) {
            auto* janela = qobject_cast<TF_ExportacaoProdutosExpedidos*>(w);
            // The assertion leaves only the lambda, not the test, and vista is set after it, so a
            // window of another type never counts as seen.
            ASSERT_NE(janela, nullptr);
            vista = true;
            EXPECT_TRUE(janela->executandoDevolucao);
            EXPECT_EQ(janela->nedtPedOrigem->Value(), 100);
            EXPECT_EQ(janela->nedtPedDestino->Value(), 600);
            // Its show checked both orders and locked them.
            EXPECT_EQ(janela->lblClienteOrigem->text(), u"Cliente A"_s);
            EXPECT_EQ(janela->lblClienteDestino->text(), u"Cliente A"_s);
            EXPECT_FALSE(janela->nedtPedOrigem->isEnabled());
            EXPECT_FALSE(janela->nedtPedDestino->isEnabled());
            w->close();
        });
        assistente->SpeedButton22Click();
        EXPECT_TRUE(vista);
        EXPECT_TRUE(dialogs->shownTexts().isEmpty()) << "no question before the window";
        // The window was closed without a transfer, so the boxes stay put and the second pass
        // starts from the same data.
        EXPECT_EQ(caixasDe(100), (QList<int>{7001, 7002, 7003}));
    }
}

TEST_F(ExportacaoDevolucaoTest, ManualButtonOpensTheManualWindow)
{
    bool vista = false;
    whenModal([&](QWidget* w) {
        vista = qobject_cast<TF_DevolucaoExportacaoProdutosManual*>(w) != nullptr;
        w->close();
    });
    assistente->b_ExpManualClick();
    EXPECT_TRUE(vista);
}

TEST_F(ExportacaoDevolucaoTest, ManualWindowWithNoOfferedOrderOpensOnOrderZero)
{
    // List 0 is where the manual window finds the orders on offer. It lives outside the window, so
    // it is emptied here before FormShow reads it.
    LimpaClausulaIn(0);
    TF_DevolucaoExportacaoProdutosManual manual;
    manual.FormShow();
    EXPECT_EQ(manual.EditPedido->Value(), 0);
    EXPECT_EQ(manual.lblCliente->text(), u"-"_s);
    // The query is open with no rows, which is different from never having been opened.
    EXPECT_TRUE(manual.Q_Item_Pedido->Active());
    EXPECT_TRUE(manual.Q_Item_Pedido->IsEmpty());
}

TEST_F(ExportacaoDevolucaoTest, ManualWindowWritesEachRowAndTheQuantityToInvoiceFollows)
{
    LimpaClausulaIn(0);
    InsereClausulaIn(0, 600);
    TF_DevolucaoExportacaoProdutosManual manual;
    manual.FormShow();
    EXPECT_EQ(manual.EditPedido->Value(), 600);
    EXPECT_EQ(manual.lblCliente->text(), u"Cliente A"_s);
    Query& itens = *manual.Q_Item_Pedido;
    // An assertion, because the steps below edit and navigate these rows.
    ASSERT_EQ(itens.RecordCount(), 2);
    EXPECT_EQ(itens.FieldByName(u"CODIGO_PRODUTO"_s).AsInteger(), 1011) << "ordered by product code";

    itens.Edit();
    itens.FieldByName(u"QUANTIDADE_EXPEDIDO"_s).setAsFloat(3);
    itens.FieldByName(u"QUANTIDADE_PESO"_s).setAsFloat(41.5);
    itens.Post();
    // The test typed only 3 and 41.5. The last 3, the quantity to invoice, was derived from the
    // shipped quantity and not from the weight.
    EXPECT_EQ(quantidades(61), (QVariantList{3, 41.5, 3}));
    // Post alone brought the values to the table, leaving no cached update for a later step to
    // apply.
    EXPECT_FALSE(itens.UpdatesPending());
    EXPECT_EQ(itens.FieldByName(u"QUANTIDADE_PESO"_s).DisplayText(), u"41,50"_s);

    // A row cannot be added: it vanishes, and nothing is written.
    itens.Append();
    EXPECT_EQ(itens.State(), dsBrowse);
    EXPECT_EQ(itens.RecordCount(), 2);
    // Two items of order 600 plus the two that existed before this fixture added its own.
    EXPECT_EQ(rowCount(u"KORVA_VEN.ITEM_PEDIDO"_s), 4);

    // An order that does not exist changes nothing.
    manual.EditPedido->setValue(12345);
    // The handler is called by hand, since setting the value does not move the focus out of the
    // field.
    manual.EditPedidoExit();
    EXPECT_EQ(itens.RecordCount(), 2);
    EXPECT_EQ(manual.lblCliente->text(), u"Cliente A"_s);

    // A pending edit is written on leaving the order and on closing.
    itens.Last();
    itens.Edit();
    itens.FieldByName(u"QUANTIDADE_EXPEDIDO"_s).setAsFloat(2);
    // The same order is typed again, so the write comes from leaving the field and does not need a
    // change of order. The last row is item 62, hence 2 shipped and 2 to invoice, with its weight
    // still 0.
    manual.EditPedido->setValue(600);
    manual.EditPedidoExit();
    EXPECT_EQ(quantidades(62), (QVariantList{2, 0, 2}));
    itens.First();
    itens.Edit();
    itens.FieldByName(u"QUANTIDADE_EXPEDIDO"_s).setAsFloat(4);
    manual.close();
    // The weight 41.5 from the first edit survives, because this edit touched only the shipped
    // quantity.
    EXPECT_EQ(quantidades(61), (QVariantList{4, 41.5, 4}));
}

// Fixed: the manual window rewrote the quantity to invoice of an order already invoiced. Such an order
// is refused when chosen, and a row is refused when its order was invoiced while the window was open.
TEST_F(ExportacaoDevolucaoTest, ManualWindowRefusesAnInvoicedOrder)
{
    LimpaClausulaIn(0);
    InsereClausulaIn(0, 600);
    const QString recusa = u"Pedido 600 já Faturado! As quantidades a faturar não podem ser alteradas."_s;
    exec(u"UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 600"_s);
    {
        // The block destroys this first window before the order is reopened and a second window is
        // built.
        TF_DevolucaoExportacaoProdutosManual manual;
        dialogs->queue(DialogButton::Ok);
        manual.FormShow();
        EXPECT_EQ(dialogs->shownTexts(), QStringList{recusa});
        // Although list 0 offers order 600, the refusal leaves the window as if no order had been
        // chosen: no rows and a dash for the client.
        EXPECT_TRUE(manual.Q_Item_Pedido->IsEmpty());
        EXPECT_EQ(manual.lblCliente->text(), u"-"_s);
    }

    exec(u"UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 600"_s);
    TF_DevolucaoExportacaoProdutosManual manual;
    // List 0 still holds 600, so the second window opens on it, and with status 'A' its rows load.
    manual.FormShow();
    Query& itens = *manual.Q_Item_Pedido;
    ASSERT_EQ(itens.RecordCount(), 2);
    // The status changes behind the open window, after its rows were loaded, so the refusal has to
    // come from a check made at the time of Post.
    exec(u"UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 600"_s);
    itens.Edit();
    itens.FieldByName(u"QUANTIDADE_EXPEDIDO"_s).setAsFloat(3);
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(itens.Post(), SilentAbort);
    // The refused edit is dropped, not left pending, so closing the window afterwards has nothing
    // to write.
    EXPECT_EQ(itens.State(), dsBrowse);
    // shownTexts() accumulates over the test: the first entry comes from opening the invoiced
    // order, the second from the refused row.
    EXPECT_EQ(dialogs->shownTexts(), (QStringList{recusa, recusa}));
    for (int item : {61, 62})
        EXPECT_EQ(quantidades(item), (QVariantList{0, 0, 0}));
}

} // namespace
