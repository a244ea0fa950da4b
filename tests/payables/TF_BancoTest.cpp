// The bank window and dialog: new-bank defaults, the first remittance number, the locked identification
// of a bank with homologated boletos, the ISPB code's keys, the financial products, and lists that fit
// the dialog.
#include "tests/payables/BancoTest.h"

#include "payables/banks/TF_Banco.h"
#include "payables/banks/TF_Banco_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/testing/UiDriver.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// Saves a new bank with little more than code and name, then reads the row back by SQL, so the
// defaults are proved in the database and not merely in the edited row.
TEST_F(BancoTest, NewBankGetsItsDefaultsAndStoresAtLeastRemittanceOne)
{
    struct Case
    {
        int codigo;
        QVariant inicial; // typed over the default; invalid keeps it
        // The number stored is at least 1: the untouched default, a typed 0 and an emptied field
        // end as 1, while a typed 7 stays 7.
        int guardado;
    } cases[] = {{700, QVariant(), 1}, {701, 0, 1}, {702, u""_s, 1}, {703, 7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codigo);
        Q_Banco->Insert();
        detalhe->MainTable = Q_Banco;
        Q_Banco->FieldByName(u"CODIGO_BANCO"_s).setAsInteger(c.codigo);
        Q_Banco->FieldByName(u"NOME"_s).setAsString(u"Banco Novo"_s);
        // An empty text is still a valid QVariant, so case 702 does overwrite the default; just
        // the default-constructed value of case 700 skips this step.
        if (c.inicial.isValid())
            Q_Banco->FieldByName(u"NUMERO_INICIAL_REMESSA_PAGFOR"_s).setValue(c.inicial);
        detalhe->Grava();
        EXPECT_EQ(rows(u"SELECT TIPO_NUMERACAO_BOLETO, NUMERO_DOCUMENTO_BOLETO, LEIAUTE_PAGFOR, DESCRICAO_VENCIMENTO, "
                       "ANO_QUANTIDADE_CASAS, NUMERO_INICIAL_REMESSA_PAGFOR, LINHA_VALOR, BANCO_CORRESPONDENTE "
                       "FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :C"_s,
                       {{u"C"_s, c.codigo}}),
                  (QList<QVariantList>{{u"B"_s, u"T"_s, u"CNAB 240"_s, u"BOM PARA "_s, 4, c.guardado, 0, 0}}));
    }
}

// Opens three banks for editing and compares the lock with the homologation rows. Bank 341 is
// locked through its own account, bank 1 through an account that names one of its accounts as
// correspondent, and bank 33 has neither.
TEST_F(BancoTest, IdentificationLockedOnlyForABankWithHomologatedBoletos)
{
    // Agency 10 of bank 341 holds account 100 (homologated); agency 20 of bank 1 holds account 200, the
    // correspondent of homologated account 300 of agency 30 (bank 756).
    exec(uR"(INSERT INTO KORVA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA, SEQUENCIAL_AGENCIA)
             VALUES (341, 1, 10), (1, 2, 20), (756, 3, 30))"_s);
    exec(uR"(INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, SEQ_CONTA_CORRESPONDENTE)
             VALUES (100, 10, NULL), (200, 20, NULL), (300, 30, 200))"_s);
    // Homologation 2 is on account 300 of bank 756, whose correspondent is account 200. That link
    // is what must lock bank 1, which has no homologation row of its own.
    exec(uR"(INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA)
             VALUES (1, 100, 1), (2, 300, 1))"_s);
    exec(uR"(INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (33, 'Santander'))"_s);
    // Bank 33 was inserted by SQL behind the query, so the query is reopened before alteraBanco
    // looks for it.
    Q_Banco->Close();
    Q_Banco->Open();
    struct Case
    {
        int codigo;
        bool aberto;
    } cases[] = {{341, false}, {1, false}, {33, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codigo);
        alteraBanco(c.codigo);
        EXPECT_EQ(!detalhe->DBEdit1->isReadOnly(), c.aberto);
        EXPECT_EQ(!detalhe->DBEdit2->isReadOnly(), c.aberto);
        EXPECT_EQ(detalhe->DBCheckBox1->isEnabled(), c.aberto);
        // The lock covers the two identification edits and the check box; DBEdit3 stays editable
        // in the three cases, locked bank or not.
        EXPECT_FALSE(detalhe->DBEdit3->isReadOnly());
        Q_Banco->Cancel();
    }
    Q_Banco->Insert();
    // The show handler is run directly on a row in insert state: a bank not yet saved must leave
    // its identification open for typing.
    detalhe->FormShow();
    EXPECT_FALSE(detalhe->DBEdit1->isReadOnly());
    EXPECT_TRUE(detalhe->DBCheckBox1->isEnabled());
    Q_Banco->Cancel();
}

TEST_F(BancoTest, IspbTakesOnlyDigitsAndAtMostEight)
{
    alteraBanco(1);
    UiDriver::activate(detalhe);
    detalhe->PageControl1->setCurrentIndex(0);
    // The letters a and b are dropped and the ninth digit finds no room, so 12ab3456789 ends as
    // 12345678, both in the edit and in the bank row.
    UiDriver::typeInto(detalhe->DBEdit_ISPB, u"12ab3456789"_s, false);
    UiDriver::leave(detalhe->DBEdit_ISPB);
    EXPECT_EQ(detalhe->DBEdit_ISPB->text(), u"12345678"_s);
    EXPECT_EQ(Q_Banco->FieldByName(u"CODIGO_ISPB"_s).AsString(), u"12345678"_s);
    Q_Banco->Cancel();
    detalhe->hide();
}

// Links and unlinks products while the bank stays in edit. The link table is read by SQL after
// each click, which shows that these changes do not wait for the bank to be saved.
TEST_F(BancoTest, ProductsAreLinkedThroughTheSearchAndUnlinkedOnYes)
{
    exec(uR"(INSERT INTO KORVA_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO)
             VALUES (1, 'Cobrança registrada'), (2, 'Conta garantida'), (3, 'Desconto'))"_s);
    // Product 3 is linked beforehand, so the search has something to leave out and the list starts
    // with one row.
    exec(u"INSERT INTO KORVA_FIN.BANCO_PRODUTO_FINANCEIRO (ID_BANCO_PRODUTO_FINANCEIRO, ID_PRODUTO_FINANCEIRO, "
         "CODIGO_BANCO) VALUES (KORVA_FIN.SQ_BANCO_PRODUTO_FINANCEIRO.NEXTVAL, 3, 341)"_s);
    // The fixed order lets the rows be compared with a literal list, whatever order the links were
    // added in.
    const QString ligados = u"SELECT ID_PRODUTO_FINANCEIRO FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO "
                            "WHERE CODIGO_BANCO = 341 ORDER BY 1"_s;
    alteraBanco(341);

    // Cancelling the search adds nothing; a choice is written at once, with its description listed.
    struct Adiciona
    {
        QVariant escolha;
        QList<QVariantList> ficam;
    } adiciona[] = {{QVariant(), {{3}}}, {2, {{2}, {3}}}};
    for (const Adiciona& a : adiciona) {
        QStringList listados;
        respondePesquisa(u"Descrição"_s, listados, u"Código"_s, a.escolha);
        detalhe->bt_AdicionaProduto->click();
        EXPECT_TRUE(modalActionsDone());
        // Product 3 is missing because it is already linked. The second pass lists the same two,
        // since the cancelled first pass linked nothing.
        EXPECT_EQ(listados, (QStringList{u"Cobrança registrada"_s, u"Conta garantida"_s}));
        EXPECT_EQ(rows(ligados), a.ficam);
        EXPECT_EQ(Q_Banco->State(), dsEdit);
    }
    // After the choice the product query stands on the new link, and its description is filled
    // without reopening the dialog.
    EXPECT_EQ(detalhe->Q_ProdutoFinanceiro->FieldByName(u"DESCRICAO"_s).AsString(), u"Conta garantida"_s);

    // Delete asks first; No keeps the link, Yes removes it from the database at once.
    struct Exclui
    {
        DialogButton resposta;
        QList<QVariantList> ficam;
    } exclui[] = {{DialogButton::No, {{2}, {3}}}, {DialogButton::Yes, {{3}}}};
    // The No case has to run first, because the Yes case removes the link that both of them
    // delete.
    for (const Exclui& e : exclui) {
        // Deletion acts on the current row, so the query is put on product 2 before each click;
        // otherwise product 3 could be the one removed.
        ASSERT_TRUE(detalhe->Q_ProdutoFinanceiro->Locate(u"ID_PRODUTO_FINANCEIRO"_s, 2));
        dialogs->queue(e.resposta);
        detalhe->bt_ExcluiProduto->click();
        EXPECT_TRUE(dialogs->allAnswersUsed());
        EXPECT_EQ(dialogs->shownTexts().last(), u"Deseja excluir o registro ?"_s);
        EXPECT_EQ(rows(ligados), e.ficam);
        EXPECT_EQ(Q_Banco->State(), dsEdit);
    }
    Q_Banco->Cancel();
}

TEST_F(BancoTest, EveryListColumnFitsTheDialogAtItsNaturalSize)
{
    alteraBanco(341);
    UiDriver::activate(detalhe);
    // The grids are paired with the pages that hold them, and their numbers do not follow the page
    // order: DBGrid3 belongs to the statement page and DBGrid2 to the products page.
    for (auto [pagina, grade] : {std::pair{detalhe->TS_TipoCodBar, detalhe->DBGrid1},
                                 std::pair{detalhe->TS_Extrato, detalhe->DBGrid3},
                                 std::pair{detalhe->TS_Produtos, detalhe->DBGrid2}}) {
        detalhe->PageControl1->setActivePage(pagina);
        // A page is laid out once it is shown, so the pending events are run before measuring;
        // otherwise the widths could be those from before the layout.
        QCoreApplication::processEvents();
        const QTableView* v = grade->View();
        int largura = 0;
        for (int c = 0; c < v->model()->columnCount(); ++c)
            largura += v->columnWidth(c);
        // The viewport is the part left for the columns after frame, row header and scroll bar, so
        // a sum within it needs no horizontal scrolling. An exact fit passes.
        EXPECT_LE(largura, v->viewport()->width()) << pagina->Caption().toStdString();
    }
    Q_Banco->Cancel();
    detalhe->hide();
}

} // namespace
