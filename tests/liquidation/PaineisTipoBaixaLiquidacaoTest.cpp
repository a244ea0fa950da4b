// The details a payment-type row holds itself (grain warehouse, cancellation note), the grid's keys
// and "Exclui" of the title grid.
#include "tests/liquidation/EditorLiquidacaoTest.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>

namespace {

// The tests open a settlement with abre, put an amount into a payment-type row through digita,
// then call the editor's exit and click handlers directly and compare the widgets with what the
// tables hold. A refusing handler shows a dialog during the call, so its answer is queued on
// dialogs beforehand; the supplier and warehouse exits then throw SilentAbort.
class PaineisTipoBaixa : public EditorLiquidacao
{
protected:
    void SetUp() override
    {
        EditorLiquidacao::SetUp();
        // Type 5 has RECEBIMENTO_GRAOS set and brings the warehouse panel into play; type 8, of
        // TIPO 'N', carries the cancellation note.
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, RECEBIMENTO_GRAOS) VALUES "
             "(5, 'Grãos', 'D', 1, 1), (8, 'Cancelamento', 'N', 1, NULL)"_s);
        // Supplier 80 owns warehouses 81 and 82, supplier 90 owns 91, supplier 95 none.
        exec(u"INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (80, 'Cerealista Sul'), "
             "(90, 'Armazéns Norte'), (95, 'Transportadora')"_s);
        exec(u"INSERT INTO KORVA_MAT.ARMAZEM (ID_ARMAZEM, NOME, CIDADE, CAPACIDADE_ARMAZENAMENTO, UNIDADE_MEDIDA, "
             "CODIGO_FORNECEDOR) VALUES (81, 'Silo 1', 'Rio Verde', 5000, 'TON', 80), (82, 'Silo 2', 'Jataí', 800, 'TON', 80), "
             "(91, 'Silo Norte', 'Sorriso', 9000, 'TON', 90)"_s);
    }
    Query& tipos() { return *editor->Q_Transacao_Tipo_Baixa; }
    // Types a value into the row of one payment type: the field is set in edit state and the
    // grid's column-exit handler does the rest, since no Post is called here. A missing row fails
    // the ASSERT, which leaves this helper but not the calling test.
    void digita(int codigo, double v)
    {
        ASSERT_TRUE(tipos().Locate(u"CODIGO_TIPO_BAIXA"_s, codigo));
        tipos().Edit();
        tipos().FieldByName(u"VALOR"_s).setAsFloat(v);
        editor->GridTiposBaixaColExit();
    }
    QVariant armazemGravado() { return scalar(u"SELECT ID_ARMAZEM FROM KORVA_FIN.TRANSACAO_TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = 5"_s); }
};

TEST_F(PaineisTipoBaixa, TheGrainWarehouseMustBeOneOfTheSuppliersAndIsStoredAtOnce)
{
    abre({11});
    digita(5, 100);
    EXPECT_FALSE(editor->edFornecedor->isReadOnly()) << "a new grain row unlocks its panel";

    struct Fornecedor
    {
        int codigo;
        const char* mensagem; // null: accepted
    };
    // Code 0 means no supplier, 95 exists without a warehouse and 77 does not exist; the last two
    // share one message. 80 comes last because the warehouse steps below need it as the chosen
    // supplier.
    const Fornecedor fornecedores[] = {
        {0, "É Necessário Informar um Fornecedor !"},
        {95, "Fornecedor Inexistente ou Fornecedor sem Armazém Cadastrado !"},
        {77, "Fornecedor Inexistente ou Fornecedor sem Armazém Cadastrado !"},
        {80, nullptr},
    };
    for (const Fornecedor& f : fornecedores) {
        SCOPED_TRACE(f.codigo);
        editor->edFornecedor->setValue(f.codigo);
        if (f.mensagem) {
            dialogs->queue(DialogButton::Ok);
            EXPECT_THROW(editor->edFornecedorExit(), SilentAbort);
            EXPECT_EQ(dialogs->shownTexts().last(), QString::fromUtf8(f.mensagem));
            EXPECT_EQ(editor->lblFornecedor->text(), u"-"_s);
        } else {
            editor->edFornecedorExit();
            EXPECT_EQ(editor->lblFornecedor->text(), u"Cerealista Sul"_s);
        }
    }

    editor->edArmazem->setValue(82);
    editor->edArmazemExit();
    EXPECT_EQ(armazemGravado().toInt(), 82);
    EXPECT_EQ(editor->dbCidadeArmazem->text(), u"Jataí"_s);

    // Another supplier's warehouse: refused, emptied, and the panel still shows the stored one.
    editor->edArmazem->setValue(91);
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(editor->edArmazemExit(), SilentAbort);
    EXPECT_EQ(dialogs->shownTexts().last(), u"Armazem Inválido ou Não Cadastrado para o Fornecedor Selecionado !"_s);
    EXPECT_TRUE(editor->edArmazem->text().isEmpty());
    EXPECT_EQ(armazemGravado().toInt(), 82);
    EXPECT_EQ(editor->dbNomeArmazem->text(), u"Silo 2"_s);
}

// A valid pair, 80 and 82, is stored first. The cases then change the supplier box alone, without
// its exit handler, so the checks inside B_OKClick have to notice that 82 does not belong to 90.
TEST_F(PaineisTipoBaixa, OKChecksTheCurrentGrainRowsSupplierAndWarehouseBeforePosting)
{
    abre({11});
    digita(5, 100);
    editor->edFornecedor->setValue(80);
    editor->edFornecedorExit();
    editor->edArmazem->setValue(82);
    editor->edArmazemExit();
    struct Caso
    {
        int fornecedor;
        const char* mensagem; // null: posted
    };
    // The accepted case stands last because posting ends the settlement and clears
    // v_id_transacao_liquidacao, while after a refusal OK can be pressed again on the same
    // settlement.
    const Caso casos[] = {
        {0, "Fornecedor Deve Ser Informado !"},
        {90, "Deve Ser Informado um Armazém Válido para o Fornecedor Selecionado !"},
        {80, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fornecedor);
        editor->edFornecedor->setValue(c.fornecedor);
        if (c.mensagem) {
            // A refusal shows two dialogs: the check's own message, then the general one ending in
            // "Operation aborted". The first is therefore read at size() - 2.
            dialogs->queue(DialogButton::Ok);
            dialogs->queue(DialogButton::Ok);
        }
        editor->B_OKClick();
        if (c.mensagem) {
            const QStringList textos = dialogs->shownTexts();
            EXPECT_EQ(textos[textos.size() - 2], QString::fromUtf8(c.mensagem));
            EXPECT_EQ(textos.last(), u"Problemas ao Executar a Liquidação dos Títulos! \rOperation aborted"_s);
            EXPECT_NE(editor->v_id_transacao_liquidacao, 0);
            EXPECT_EQ(rowCount(u"KORVA_FIN.RECEBIMENTO_FATURA"_s), 0);
        } else {
            EXPECT_EQ(editor->v_id_transacao_liquidacao, 0);
            EXPECT_EQ(rowCount(u"KORVA_FIN.RECEBIMENTO_FATURA"_s), 1);
        }
    }
}

// The panels' boxes lose their focus while the editor goes: none may reach the editor's half-destroyed
// grids (a sanitizer build reports such a read of freed memory).
TEST_F(PaineisTipoBaixa, ClosingWithAPanelBoxFocusedReachesNoFreedWidget)
{
    abre({11});
    digita(5, 100);
    editor->show();
    // A widget gets the focus only inside the active window, and the change arrives through
    // events. The ASSERT below makes sure that the box really holds the focus, or destroying the
    // editor would prove nothing.
    QApplication::setActiveWindow(editor.get());
    editor->edFornecedor->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), editor->edFornecedor);
    editor.reset();
    EXPECT_EQ(armazemGravado(), QVariant()) << "nothing is posted while the window goes";
}

TEST_F(PaineisTipoBaixa, TheCancellationNoteIsUpperCaseAtMost512AndWrittenOnLeaving)
{
    abre({11});
    // The row is located but has no value yet, so leaving the memo changes the text to upper case
    // and stores nothing.
    ASSERT_TRUE(tipos().Locate(u"CODIGO_TIPO_BAIXA"_s, 8));
    editor->MemoObservacao->setPlainText(u"acordo"_s);
    editor->MemoObservacaoExit();
    EXPECT_EQ(editor->MemoObservacao->toPlainText(), u"ACORDO"_s);
    EXPECT_EQ(rowCount(u"KORVA_FIN.TRANSACAO_TIPO_BAIXA"_s), 0) << "a row without identifier is not changed";

    digita(8, 100);
    editor->MemoObservacao->setPlainText(QString(600, u'x'));
    editor->MemoObservacaoExit();
    const QString gravada = scalar(u"SELECT OBSERVACAO FROM KORVA_FIN.TRANSACAO_TIPO_BAIXA"_s).toString();
    EXPECT_EQ(gravada, QString(512, u'X'));
}

TEST_F(PaineisTipoBaixa, RowsAreNeitherAddedNorRemovedFromTheGrid)
{
    abre({11});
    const int linhas = tipos().RecordCount();
    EXPECT_THROW(tipos().Insert(), SilentAbort);
    // The key goes to the table view inside the grid, where a typed key would arrive. Neither the
    // row count nor the dialog list may change: the refusal is silent.
    QKeyEvent ctrlDelete(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::sendEvent(editor->GridTiposBaixa->View(), &ctrlDelete);
    EXPECT_EQ(tipos().RecordCount(), linhas);
    EXPECT_TRUE(dialogs->shownTexts().isEmpty());
}

TEST_F(PaineisTipoBaixa, ExcluiDropsTheCurrentTitleAfterAskingAndTheTotalFollows)
{
    abre({11, 12});
    // Titles 11 and 12 make 150,00; the 100,00 left after 12 is dropped shows that the label is
    // recalculated. Answering No first must leave both rows.
    EXPECT_EQ(editor->lblTotalTitulos->text(), u"150,00"_s);
    ASSERT_TRUE(editor->Q_Transacao_Titulo_Receber->Locate(u"SEQUENCIAL_TITULO_RECEBER"_s, 12));
    dialogs->queue(DialogButton::No);
    editor->b_excluiClick();
    EXPECT_EQ(rowCount(u"KORVA_FIN.TRANSACAO_TITULO_RECEBER"_s), 2);

    dialogs->queue(DialogButton::Yes);
    editor->b_excluiClick();
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER"_s), (QList<QVariantList>{{11}}));
    EXPECT_EQ(editor->lblTotalTitulos->text(), u"100,00"_s);
}

} // namespace
