// Recording the return on the returned order (one transaction, the error shown, a retry recording once)
// and cancelling, which takes every item out of the return window.
#include "tests/merchandise_returns/DevolucaoTest.h"

#include "dbserver/Registry.h"
#include "dbserver/Routine.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/ExceptionGuard.h"

#include <gmock/gmock.h>
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/SpeedButton.h"

namespace {

QVariantList& abatimentos()
{
    static QVariantList lista;
    return lista;
}

// Keeps the abatement order each item update receives.
QVariant espiaAtualiza(RoutineContext&, QVariantList& args)
{
    abatimentos() << args[7];
    return {};
}

const RoutineTable kEspiao = {
    {.name = "KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO", .minArgs = 8, .maxArgs = 8,
     .kind = RoutineKind::Procedure, .impl = &espiaAtualiza},
};

const QString kItens = u"SELECT SEQUENCIAL_PRODUTO, QUANTIDADE_DEVOLVIDA, DESCONTO, TIPO_DEVOLUCAO, CODIGO_MOTIVO_DEVOLUCAO "
                       "FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 100 ORDER BY 1"_s;
const QString kDevolucoes = u"SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA, CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO, "
                            "SEQUENCIAL_PEDIDO_ABATIMENTO FROM KORVA_VEN.DEVOLUCAO_PEDIDO ORDER BY ID_DEVOLUCAO_PEDIDO"_s;

class GravacaoTest : public DevolucaoTest
{
protected:
    void motivo(double codigo)
    {
        assistente->FormShow();
        assistente->CurrencyEdit1->setValue(codigo);
    }
};

TEST_F(GravacaoTest, RecordAndItemsCarryTheReturnWithANullAbatement)
{
    motivo(1);
    grava();
    EXPECT_EQ(dialogs->shownTexts(), (QStringList{u"Confirma atualização do pedido? "_s, u"Processamento Concluído!"_s}));
    EXPECT_EQ(rows(kDevolucoes), (QList<QVariantList>{{100, 900, 1, u"D"_s, QVariant()}}));
    EXPECT_EQ(rows(kItens), (QList<QVariantList>{{11, 10, 1.5, u"D"_s, 1}, {12, 5, 0, u"D"_s, 1}}));
    EXPECT_TRUE(assistente->atualiza_item);

    // What every item update receives as the abatement order: null without one, never 0.
    Registry::install(handle, kEspiao);
    abatimentos().clear();
    for (double abatimento : {0.0, 200.0}) {
        novaDevolucao(abatimento != 0 ? 8 : 0);
        motivo(1);
        assistente->sequencial_pedido_abatimento = abatimento;
        grava();
        EXPECT_EQ(rows(kDevolucoes).last()[4], abatimento != 0 ? QVariant(200) : QVariant());
    }
    ASSERT_EQ(abatimentos().size(), 4);
    EXPECT_TRUE(abatimentos()[0].isNull());
    EXPECT_TRUE(abatimentos()[1].isNull());
    EXPECT_EQ(abatimentos()[2].toDouble(), 200);
    EXPECT_EQ(abatimentos()[3].toDouble(), 200);
}

// Fixed: every return set (not added) its quantity and discount on every line of the product, so one
// invoice could be returned again and again. A return now adds to one line that still has the goods,
// parts add up to what was sold, and a quantity beyond it is refused with nothing recorded.
TEST_F(GravacaoTest, AnInvoiceIsReturnedOnceOrInPartsThatAddUp)
{
    // Product 11 is sold on two lines of the order: 10 on line 1 and 4 on line 3.
    exec(u"INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) "
         "VALUES (3, 100, 11, 4)"_s);
    const QString linhas = u"SELECT SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_DEVOLVIDA, DESCONTO, TIPO_DEVOLUCAO "
                           "FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 100 ORDER BY 1"_s;
    QStringList erros;
    setApplicationExceptionHandler([&](std::exception_ptr e) { erros << exceptionMessage(e); });
    // What the clerk types in the return window's list, by row (its lines in order): quantity, discount.
    const auto digita = [this](int linha, double quantidade, double desconto) {
        Query& itens = *devolucao->Q_WorkItemPedido;
        itens.First();
        for (int i = 0; i < linha; ++i)
            itens.Next();
        itens.Edit();
        itens.FieldByName(u"QUANTIDADE"_s).setAsFloat(quantidade);
        itens.FieldByName(u"DESCONTO"_s).setAsFloat(desconto);
        itens.Post();
    };

    // Part one: 6 of line 1 with a discount of 0,90, nothing of the others.
    motivo(1);
    digita(0, 6, 0.9);
    digita(1, 0, 0);
    digita(2, 0, 0);
    grava();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(rows(linhas), (QList<QVariantList>{{1, 6, 2.4, u"D"_s}, {2, 0, 0, u"D"_s}, {3, QVariant(), QVariant(), QVariant()}}))
        << "the other line of the product is untouched";

    // Part two: the window offers what is left (4, 5 and 4) and all of it comes back, each on its line.
    novaDevolucao(0);
    QList<double> oferecidas;
    for (devolucao->Q_WorkItemPedido->First(); !devolucao->Q_WorkItemPedido->Eof(); devolucao->Q_WorkItemPedido->Next())
        oferecidas << devolucao->Q_WorkItemPedido->FieldByName(u"QUANTIDADE"_s).AsFloat();
    EXPECT_EQ(oferecidas, (QList<double>{4, 5, 4}));
    motivo(1);
    digita(2, 4, 0.6);
    grava();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(rows(linhas), (QList<QVariantList>{{1, 10, 2.4, u"D"_s}, {2, 5, 0, u"D"_s}, {3, 4, 0.6, u"D"_s}}));
    EXPECT_EQ(rowCount(u"KORVA_VEN.DEVOLUCAO_PEDIDO"_s), 2);

    // Once more: nothing is left to return, so one more unit is refused and nothing is written.
    for (const auto& [quantidade, restante] : {std::pair{1.0, u"(0)"_s}, std::pair{-2.0, u"negativa"_s}}) {
        novaDevolucao(0);
        motivo(1);
        digita(1, quantidade, 0);
        erros.clear();
        dialogs->queue(DialogButton::Yes);
        assistente->B_GerarPedidoClick();
        ASSERT_EQ(erros.size(), 1) << quantidade;
        EXPECT_THAT(erros[0].toStdString(), testing::HasSubstr("produto 12"));
        EXPECT_TRUE(erros[0].contains(restante)) << erros[0].toStdString();
        EXPECT_FALSE(assistente->atualiza_item);
        EXPECT_EQ(rowCount(u"KORVA_VEN.DEVOLUCAO_PEDIDO"_s), 2);
        EXPECT_EQ(rows(linhas), (QList<QVariantList>{{1, 10, 2.4, u"D"_s}, {2, 5, 0, u"D"_s}, {3, 4, 0.6, u"D"_s}}));
    }
    setApplicationExceptionHandler({});
}

TEST_F(GravacaoTest, GroupedOrderSendsTheFirstDistributedInvoiceWithTitles)
{
    // Order 100 was distributed into 200 (titled, invoice 902) and 600 (no title, invoice 901).
    exec(u"INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (901, 600)"_s);
    exec(u"INSERT INTO KORVA_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 600)"_s);
    exec(u"INSERT INTO KORVA_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_ITEM_DISTRIBUICAO_PEDIDO, ID_DISTRIBUICAO_PEDIDO, "
         "SEQUENCIAL_PEDIDO) VALUES (1, 1, 100)"_s);
    novaDevolucao(0);
    ASSERT_EQ(devolucao->pedido_agrupado, 1);
    motivo(1);
    grava();
    EXPECT_EQ(rows(kDevolucoes).last()[1], 900) << "no distributed order has titles";
    EXPECT_EQ(assistente->PedidoInstrucao(), 100);

    exec(u"INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (902, 200)"_s);
    exec(u"INSERT INTO KORVA_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (2, 200)"_s);
    exec(u"INSERT INTO KORVA_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_ITEM_DISTRIBUICAO_PEDIDO, ID_DISTRIBUICAO_PEDIDO, "
         "SEQUENCIAL_PEDIDO) VALUES (2, 2, 100)"_s);
    novaDevolucao(0);
    motivo(1);
    grava();
    EXPECT_EQ(rows(kDevolucoes).last()[1], 902);
    EXPECT_EQ(assistente->PedidoInstrucao(), 200) << "the instruction lists the distributed order's titles";
}

TEST_F(GravacaoTest, EmptyListStillRecordsAndNoChangesNothing)
{
    motivo(1);
    dialogs->queue(DialogButton::No);
    assistente->B_GerarPedidoClick();
    EXPECT_EQ(rowCount(u"KORVA_VEN.DEVOLUCAO_PEDIDO"_s), 0);
    EXPECT_TRUE(assistente->B_GerarPedido->isEnabled());
    EXPECT_TRUE(assistente->tipo_devolucao.isEmpty());

    devolucao->Q_WorkItemPedido->Delete();
    devolucao->Q_WorkItemPedido->Delete();
    ASSERT_TRUE(devolucao->Q_WorkItemPedido->IsEmpty());
    grava();
    EXPECT_EQ(rowCount(u"KORVA_VEN.DEVOLUCAO_PEDIDO"_s), 1);
    EXPECT_EQ(dialogs->shownTexts().last(), u"Processamento Concluído!"_s);
    EXPECT_EQ(rows(kItens), (QList<QVariantList>{{11, QVariant(), 1.5, QVariant(), QVariant()},
                                                 {12, QVariant(), 0, QVariant(), QVariant()}}));
}

TEST_F(GravacaoTest, FailureAtTheSecondItemLeavesNothingAndARetryRecordsOnce)
{
    // Product 12 is not on the order until the retry: the package refuses its update.
    exec(u"UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 13 WHERE SEQUENCIAL_PRODUTO = 12"_s);
    QStringList erros;
    setApplicationExceptionHandler([&](std::exception_ptr e) { erros << exceptionMessage(e); });
    motivo(1);
    dialogs->queue(DialogButton::Yes);
    assistente->B_GerarPedidoClick();
    ASSERT_EQ(erros.size(), 1);
    EXPECT_THAT(erros[0].toStdString(), testing::HasSubstr("produto 12"));
    EXPECT_EQ(rowCount(u"KORVA_VEN.DEVOLUCAO_PEDIDO"_s), 0);
    EXPECT_TRUE(scalar(u"SELECT QUANTIDADE_DEVOLVIDA FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 11"_s).isNull());
    EXPECT_FALSE(assistente->atualiza_item);
    EXPECT_FALSE(assistente->SpeedButton2->isEnabled());
    EXPECT_TRUE(assistente->SpeedButton1->isEnabled());
    EXPECT_TRUE(assistente->B_GerarPedido->isEnabled());
    EXPECT_EQ(devolucao->id_devolucao_pedido, 0);
    EXPECT_FALSE(DataBase().InTransaction());

    exec(u"UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 12 WHERE SEQUENCIAL_PRODUTO = 13"_s);
    grava();
    setApplicationExceptionHandler({});
    EXPECT_EQ(erros.size(), 1);
    EXPECT_EQ(rowCount(u"KORVA_VEN.DEVOLUCAO_PEDIDO"_s), 1);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE TIPO_DEVOLUCAO = 'D'"_s).toInt(), 2);
    EXPECT_FALSE(assistente->B_GerarPedido->isEnabled());
}

// Fixed: the cancel promised "Todo processo já realizado será desfeito!" and only emptied the window's
// list: the return record and its item updates stayed, and running the return again recorded it twice.
// With nothing else done on it, the return is taken back in one transaction.
TEST_F(GravacaoTest, CancelTakesTheRecordedReturnBackAndEveryItemOut)
{
    const QList<QVariantList> antes = rows(kItens);
    motivo(1);
    grava();
    // No keeps everything.
    dialogs->queue(DialogButton::No);
    assistente->SpeedButton25Click();
    EXPECT_EQ(devolucao->Q_WorkItemPedido->RecordCount(), 2);
    EXPECT_EQ(rowCount(u"KORVA_VEN.DEVOLUCAO_PEDIDO"_s), 1);

    dialogs->queue(DialogButton::Yes);
    assistente->SpeedButton25Click();
    EXPECT_EQ(dialogs->shown().last().kind, DialogKind::Warning);
    EXPECT_TRUE(devolucao->Q_WorkItemPedido->IsEmpty());
    EXPECT_FALSE(devolucao->assistente_concluido);
    EXPECT_EQ(devolucao->assistente_ativo, 1);
    EXPECT_FALSE(DataBase().InTransaction());
    EXPECT_EQ(rowCount(u"KORVA_VEN.DEVOLUCAO_PEDIDO"_s), 0) << "the record goes";
    EXPECT_EQ(rows(kItens), antes) << "the items are as before the return";
    EXPECT_EQ(devolucao->id_devolucao_pedido, 0);

    // The same return run again is recorded once.
    novaDevolucao(0);
    motivo(1);
    grava();
    EXPECT_EQ(rows(kDevolucoes), (QList<QVariantList>{{100, 900, 1, u"D"_s, QVariant()}}));
    EXPECT_EQ(rows(kItens), (QList<QVariantList>{{11, 10, 1.5, u"D"_s, 1}, {12, 5, 0, u"D"_s, 1}}));

    // Page 6's cancel asks nothing.
    novaDevolucao(0);
    assistente->FormShow();
    const qsizetype vistos = dialogs->shown().size();
    assistente->SpeedButton13Click();
    EXPECT_EQ(dialogs->shown().size(), vistos);
    EXPECT_TRUE(devolucao->Q_WorkItemPedido->IsEmpty());
}

TEST_F(GravacaoTest, CancelStopsWhenTheWindowTakesNothingOut)
{
    assistente->FormShow();
    QObject::disconnect(devolucao->SpeedButton4, nullptr, nullptr, nullptr);
    int cliques = 0;
    QObject::connect(devolucao->SpeedButton4, &QAbstractButton::clicked, [&] { ++cliques; });
    assistente->SpeedButton13Click();
    EXPECT_EQ(cliques, 1);
    EXPECT_EQ(devolucao->Q_WorkItemPedido->RecordCount(), 2);
    EXPECT_FALSE(devolucao->assistente_concluido);
}

} // namespace
