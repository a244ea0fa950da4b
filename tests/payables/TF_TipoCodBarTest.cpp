// Bar-code types of a bank and their field maps: the one standard type, deleting a type with its map,
// field names and orders, and copying a type to another bank.
#include "tests/payables/BancoTest.h"

#include "payables/banks/TF_Banco.h"
#include "payables/banks/TF_Banco_Detalhe.h"
#include "payables/banks/TF_Config_Boleto.h"
#include "payables/banks/TF_Copia_Config_Boleto.h"
#include "payables/banks/TF_TipoCodBar.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/SpeedButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Drives the type dialog and the field dialog inside it through their handlers, on the bank
// dialog's own queries. The tests first call alteraBanco, then alteraTipo, as the type list
// belongs to the bank being edited.
class TipoCodBarTest : public BancoTest
{
protected:
    void SetUp() override
    {
        BancoTest::SetUp();
        tipos = detalhe->F_TipoCodBar;
    }
    /// The type dialog on the type's row in edit state, its show handler run.
    void alteraTipo(qint64 id)
    {
        // The type must be among those of the bank opened before. A failure here leaves this
        // helper alone, not the test that called it.
        ASSERT_TRUE(detalhe->Q_TipoCodBar->Locate(u"ID_TIPO_CODBAR"_s, id));
        tipos->MainTable = detalhe->Q_TipoCodBar;
        detalhe->Q_TipoCodBar->Edit();
        // The show handler is called by hand because the dialog is not opened, and it has to find
        // the row already in edit.
        tipos->FormShow();
    }
    /// A new field through the field dialog's handlers: name, TIPO, saved.
    void novoCampo(const QString& nome, int tipo)
    {
        TF_Config_Boleto* campo = tipos->F_Config_Boleto;
        // The field dialog saves through MainTable, so it is set before the insert. It works on
        // the query owned by the type dialog, which ties the new field to the current type.
        campo->MainTable = tipos->Q_Config_Boleto;
        tipos->Q_Config_Boleto->Insert();
        tipos->Q_Config_Boleto->FieldByName(u"NOME_CAMPO"_s).setAsString(nome);
        tipos->Q_Config_Boleto->FieldByName(u"TIPO"_s).setAsInteger(tipo);
        // Position and length are the same for each field made here; the test that uses this
        // helper compares names and orders.
        tipos->Q_Config_Boleto->FieldByName(u"POSICAO"_s).setAsInteger(20);
        tipos->Q_Config_Boleto->FieldByName(u"TAMANHO"_s).setAsInteger(5);
        campo->Grava();
    }
    TF_TipoCodBar* tipos = nullptr;
};

// A second standard type is refused while the first holds the flag, and accepted once the first
// has given it up. The order of the two saves in the second half therefore matters.
TEST_F(TipoCodBarTest, OnlyOneStandardTypePerBank)
{
    const qint64 primeiro = tipoComCampos(341, u"Boleto Itaú"_s, 0, 1);
    const qint64 segundo = tipoComCampos(341, u"Concessionária"_s, 0);
    tipoComCampos(1, u"Padrão do Brasil"_s, 0, 1); // another bank's standard type does not count
    alteraBanco(341);

    alteraTipo(segundo);
    detalhe->Q_TipoCodBar->FieldByName(u"CODIGO_BARRA_PADRAO"_s).setAsInteger(1);
    // Grava shows the message and then throws, so the answer must be waiting before the call.
    dialogs->queue(DialogButton::Ok);
    EXPECT_ANY_THROW(tipos->Grava());
    EXPECT_EQ(dialogs->shown().last().text,
              u"Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco."_s);
    EXPECT_EQ(dialogs->shown().last().caption, u".:: Informação ::."_s);
    detalhe->Q_TipoCodBar->Cancel();
    // Cancel leaves the edit and CancelUpdates drops what is pending, so the refused flag is gone
    // before the first type is edited.
    detalhe->Q_TipoCodBar->CancelUpdates();

    // The flag is taken from the first type and saved; just then does the check for the second
    // find no other standard type in bank 341.
    alteraTipo(primeiro);
    detalhe->Q_TipoCodBar->FieldByName(u"CODIGO_BARRA_PADRAO"_s).setAsInteger(0);
    tipos->Grava();
    alteraTipo(segundo);
    detalhe->Q_TipoCodBar->FieldByName(u"CODIGO_BARRA_PADRAO"_s).setAsInteger(1);
    tipos->Grava();
    EXPECT_EQ(rows(u"SELECT ID_TIPO_CODBAR FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 341 AND CODIGO_BARRA_PADRAO = 1"_s),
              (QList<QVariantList>{{segundo}}));
    Q_Banco->Cancel();
}

// Both questions come first; the map and the type then go together, or nothing goes.
TEST_F(TipoCodBarTest, DeletingATypeWithItsMapAsksBothQuestionsFirst)
{
    struct Case
    {
        const char* nome;
        // The answers in the order of the questions: first about the map, then about the type. A
        // No to the first ends the matter, so that case has one answer.
        std::vector<DialogButton> respostas;
        // What is left of one type with three fields. Yes followed by No must keep 1 and 3, which
        // shows that the map is not deleted before the second answer is known.
        int tiposFicam, camposFicam;
    } cases[] = {
        {"Não ao mapa", {DialogButton::No}, 1, 3},
        {"Sim ao mapa, não ao tipo", {DialogButton::Yes, DialogButton::No}, 1, 3},
        {"Sim e sim", {DialogButton::Yes, DialogButton::Yes}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        const qint64 id = tipoComCampos(341, u"Com mapa"_s, 3);
        alteraBanco(341);
        ASSERT_TRUE(detalhe->Q_TipoCodBar->Locate(u"ID_TIPO_CODBAR"_s, id));
        // The record of shown dialogs grows from case to case, so the first question of this case
        // is found at the index noted here.
        const qsizetype antes = dialogs->shown().size();
        for (DialogButton r : c.respostas)
            dialogs->queue(r);
        detalhe->ExcluiTipoCodBarClick();
        // An unused answer would mean that a question was skipped.
        EXPECT_TRUE(dialogs->allAnswersUsed());
        ASSERT_GT(dialogs->shown().size(), antes);
        EXPECT_EQ(dialogs->shown().at(antes).text,
                  u"Existem registros de campos para esse tipo de CodBar.\rDeseja excluir eles para poder continuar?"_s);
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :I"_s, {{u"I"_s, id}}).toInt(),
                  c.tiposFicam);
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :I"_s, {{u"I"_s, id}}).toInt(),
                  c.camposFicam);
        EXPECT_EQ(Q_Banco->State(), dsEdit);
        Q_Banco->Cancel();
        // Types kept by the first two cases are removed so that the next one starts empty. The
        // fields go before the types they refer to.
        exec(u"DELETE FROM KORVA_FIN.CONFIG_BOLETO"_s);
        exec(u"DELETE FROM KORVA_FIN.TIPO_CODBAR"_s);
    }
}

// A name is checked both on leaving the field and on saving. It must match a column exactly:
// campo_livre is refused although CAMPO_LIVRE exists, and NAO_EXISTE matches nothing.
TEST_F(TipoCodBarTest, FieldNamesAreColumnsOfTheModalityInUpperCase)
{
    const qint64 id = tipoComCampos(341, u"Novo"_s, 0);
    alteraBanco(341);
    alteraTipo(id);
    TF_Config_Boleto* campo = tipos->F_Config_Boleto;
    campo->MainTable = tipos->Q_Config_Boleto;
    for (const QString& invalido : {u"campo_livre"_s, u"NAO_EXISTE"_s}) {
        SCOPED_TRACE(invalido.toStdString());
        tipos->Q_Config_Boleto->Insert();
        tipos->Q_Config_Boleto->FieldByName(u"NOME_CAMPO"_s).setAsString(invalido);
        dialogs->queue(DialogButton::Ok);
        EXPECT_ANY_THROW(campo->DBEdit2Exit());
        // The exit handler has used up the first answer, and saving repeats the check and its
        // message, so a second one is queued.
        dialogs->queue(DialogButton::Ok);
        EXPECT_ANY_THROW(campo->Grava());
        EXPECT_EQ(dialogs->shownTexts().last(), u"Nome de Campo Inválido!"_s);
        tipos->Q_Config_Boleto->Cancel();
        // The refused row is discarded entirely, so the next name is tried on a fresh insert.
        tipos->Q_Config_Boleto->CancelUpdates();
    }
    EXPECT_EQ(rowCount(u"KORVA_FIN.CONFIG_BOLETO"_s), 0);

    tipos->Q_Config_Boleto->Insert();
    tipos->Q_Config_Boleto->FieldByName(u"NOME_CAMPO"_s).setAsString(u"CAMPO_LIVRE"_s);
    campo->DBEdit2Exit();
    // The description was left empty and takes the field name when the name is accepted.
    EXPECT_EQ(tipos->Q_Config_Boleto->FieldByName(u"DESCRICAO"_s).AsString(), u"CAMPO_LIVRE"_s);
    tipos->Q_Config_Boleto->Cancel();
}

// A new field's order counts only the bar-code (TIPO 0) fields of its type.
TEST_F(TipoCodBarTest, FieldSearchListsTheModalityColumnsAndFillsNameAndDescription)
{
    const qint64 id = tipoComCampos(341, u"Sem mapa"_s, 0);
    alteraBanco(341);
    alteraTipo(id);
    TF_Config_Boleto* campo = tipos->F_Config_Boleto;
    campo->MainTable = tipos->Q_Config_Boleto;
    tipos->Q_Config_Boleto->Insert();
    QStringList listados;
    // The search is answered by the name itself, as the listed column and the column used to
    // choose are the same.
    respondePesquisa(u"Nome do Campo"_s, listados, u"Nome do Campo"_s, u"NOSSO_NUMERO"_s);
    campo->B_Campo->click();
    EXPECT_TRUE(modalActionsDone());
    EXPECT_TRUE(listados.contains(u"CODIGO_BARRA_BOLETO"_s));
    EXPECT_TRUE(listados.contains(u"NOSSO_NUMERO"_s));
    // Comparing the count with the dictionary shows that the search lists the table's columns in
    // full; the two names above could also be found in a partial list.
    EXPECT_EQ(listados.size(), scalar(u"SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE OWNER = 'KORVA_FIN' "
                                      "AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE'"_s)
                                   .toInt());
    EXPECT_EQ(tipos->Q_Config_Boleto->FieldByName(u"NOME_CAMPO"_s).AsString(), u"NOSSO_NUMERO"_s);
    EXPECT_EQ(tipos->Q_Config_Boleto->FieldByName(u"DESCRICAO"_s).AsString(), u"NOSSO_NUMERO"_s);
    EXPECT_TRUE(dialogs->shown().isEmpty());
    // The three queries are nested, field in type in bank, and are cancelled from the innermost
    // outwards.
    tipos->Q_Config_Boleto->Cancel();
    detalhe->Q_TipoCodBar->Cancel();
    Q_Banco->Cancel();
}

TEST_F(TipoCodBarTest, NewFieldOrderFollowsTheBarCodeFieldsOnly)
{
    struct Case
    {
        const char* nome;
        int tipoDoPrimeiro;
        // A bar-code field placed first has order 1, so the second gets 2. A first field of TIPO 1
        // also has order 1 but is not counted, so the bar-code field after it starts at 1 again.
        int ordemDoSegundo;
    } cases[] = {{"primeiro de código de barra", 0, 2}, {"primeiro de linha digitável", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        // A new type in each pass gives an empty map, so fields from the pass before do not raise
        // the order.
        const qint64 id = tipoComCampos(341, u"Novo"_s, 0);
        alteraBanco(341);
        alteraTipo(id);
        novoCampo(u"CAMPO_LIVRE"_s, c.tipoDoPrimeiro);
        novoCampo(u"NOSSO_NUMERO"_s, 0);
        // Sorted by the sequence, not by ORDEM, because in the second case both fields have order
        // 1 and would have no definite order.
        EXPECT_EQ(rows(u"SELECT NOME_CAMPO, ORDEM FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :I "
                       "ORDER BY SEQUENCIAL_CONFIG_BOLETO"_s,
                       {{u"I"_s, id}}),
                  (QList<QVariantList>{{u"CAMPO_LIVRE"_s, 1}, {u"NOSSO_NUMERO"_s, c.ordemDoSegundo}}));
        detalhe->Q_TipoCodBar->Cancel();
        Q_Banco->Cancel();
    }
}

// The copy dialog keeps the target bank in a plain edit and a label, not in a row, so the code is
// compared as the text 1.
TEST_F(TipoCodBarTest, CopyDialogBankSearchFillsCodeAndName)
{
    TF_Copia_Config_Boleto copia;
    QStringList listados;
    respondePesquisa(u"Nome"_s, listados, u"Código"_s, 1);
    copia.b_banco->click();
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(listados, (QStringList{u"Banco Itaú S.A."_s, u"Banco do Brasil S.A."_s}));
    EXPECT_EQ(copia.edtBanco->text(), u"1"_s);
    EXPECT_EQ(copia.L_NomeBanco->text(), u"Banco do Brasil S.A."_s);
}

// The buttons open windows that work on the type's row, and the bank's pending changes must be in
// the database by then. The edited code is therefore read back by SQL after the click.
TEST_F(TipoCodBarTest, EveryListButtonSavesTheEditedBankFirstAndLeavesItInEdit)
{
    const qint64 id = tipoComCampos(341, u"Boleto Itaú"_s, 0);
    struct Case
    {
        const char* nome;
        QPushButton* botao;
        // The two codes differ, so the second case cannot pass on the value stored by the first.
        const char* ispb;
    } cases[] = {{"Modifica", detalhe->bt_ModificaTipo, "60701190"}, {"Copia", detalhe->bt_CopiaTipo, "60746948"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        alteraBanco(341);
        ASSERT_TRUE(detalhe->Q_TipoCodBar->Locate(u"ID_TIPO_CODBAR"_s, id));
        const QString ispb = QString::fromLatin1(c.ispb);
        Q_Banco->FieldByName(u"CODIGO_ISPB"_s).setAsString(ispb);
        // The handler is set before the click, since the click does not return while the modal
        // window is open. Closing the window at once shows that the bank's save does not depend on
        // what is done in it.
        whenModal([](QWidget* janela) { janela->close(); });
        c.botao->click();
        EXPECT_TRUE(modalActionsDone());
        EXPECT_EQ(scalar(u"SELECT CODIGO_ISPB FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 341"_s).toString(), ispb);
        EXPECT_EQ(Q_Banco->State(), dsEdit);
        // A window closed without saving may leave the type row in edit or not, depending on the
        // button, so it is cancelled just when needed.
        if (detalhe->Q_TipoCodBar->State() != dsBrowse)
            detalhe->Q_TipoCodBar->Cancel();
        Q_Banco->Cancel();
    }
}

// Tries three copies of one type with five fields: to a bank that does not exist, to a valid bank
// with a failure in the middle, and to a valid bank without trouble. The first two must leave the
// tables as they were.
TEST_F(TipoCodBarTest, CopyGoesToAnExistingBankWholeOrNotAtAll)
{
    const qint64 origem = tipoComCampos(341, u"Boleto Itaú"_s, 5, 1);
    TF_Copia_Config_Boleto copia;
    copia.idTipoCodBarOrigem = origem;
    copia.codigoBancoOrigem = 341;

    copia.edtBanco->setText(u"999"_s);
    dialogs->queue(DialogButton::Ok);
    // The dialog is shown first, so that the check below can tell that a refused bank leaves it
    // open for another try.
    copia.show();
    copia.B_OKClick();
    EXPECT_EQ(dialogs->shownTexts().last(), u"Banco Destino informado (999) não encontrado !\rInforme um Banco válido!"_s);
    EXPECT_TRUE(copia.isVisible());
    EXPECT_EQ(rowCount(u"KORVA_FIN.TIPO_CODBAR"_s), 1);

    // A failure half-way (the fourth field cannot be written) leaves no part of the copy.
    exec(u"CREATE TRIGGER QUARTO_CAMPO BEFORE INSERT ON \"KORVA_FIN.CONFIG_BOLETO\" WHEN "
         "(SELECT COUNT(*) FROM \"KORVA_FIN.CONFIG_BOLETO\" WHERE CODIGO_BANCO = 1) = 3 "
         "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"_s);
    // The trigger fires when bank 1 already has three fields, so the type and three fields have
    // been inserted when the fourth fails.
    copia.edtBanco->setText(u"1"_s);
    dialogs->queue(DialogButton::Ok);
    copia.B_OKClick();
    EXPECT_TRUE(dialogs->shownTexts().last().startsWith(u"Problemas ao Copiar Tipo. Processo Cancelado!\r\r"_s));
    EXPECT_TRUE(dialogs->shownTexts().last().contains(u"disco cheio"_s));
    // One type and five fields are exactly the source. The target's type row must be undone
    // together with its first three fields, so the copy has to run as one transaction.
    EXPECT_EQ(rowCount(u"KORVA_FIN.TIPO_CODBAR"_s), 1);
    EXPECT_EQ(rowCount(u"KORVA_FIN.CONFIG_BOLETO"_s), 5);
    // With the trigger still in place, the copy below would fail at the same field.
    exec(u"DROP TRIGGER QUARTO_CAMPO"_s);

    TF_Copia_Config_Boleto outra;
    outra.idTipoCodBarOrigem = origem;
    outra.edtBanco->setText(u"1"_s);
    outra.B_OKClick();
    // The source is the standard type of bank 341, but the copy arrives with 0, so it does not
    // take the place of a standard type in the target bank.
    EXPECT_EQ(rows(u"SELECT DESCRICAO, CODIGO_BARRA_PADRAO FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 1"_s),
              (QList<QVariantList>{{u"Boleto Itaú"_s, 0}}));
    // The copied fields are compared with the source field by field, in order. The join asks for
    // bank 1 on both the type and its fields, so a field still carrying 341 would be missing from
    // the result.
    EXPECT_EQ(rows(u"SELECT C.ORDEM, C.TIPO, C.POSICAO, C.TAMANHO FROM KORVA_FIN.CONFIG_BOLETO C, KORVA_FIN.TIPO_CODBAR T "
                   "WHERE C.ID_TIPO_CODBAR = T.ID_TIPO_CODBAR AND T.CODIGO_BANCO = 1 AND C.CODIGO_BANCO = 1 ORDER BY C.ORDEM"_s),
              rows(u"SELECT ORDEM, TIPO, POSICAO, TAMANHO FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :I "
                   "ORDER BY ORDEM"_s,
                   {{u"I"_s, origem}}));
    // Counts the fields of bank 1 without the join, which would also reveal rows tied to some
    // other type, such as leftovers of the failed copy.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = 1"_s).toInt(), 5);
}

} // namespace
