// The modality window's panel dispatch and launch-form combos on the window itself: sheets that follow
// the launch form, a combo choice through its handler, Santander's supplier bank and its messages.
#include "tests/payables/ModalidadeJanelaFixture.h"
#include "tests/support/Capturas.h"

#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/modality/ModalidadeTitulo.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TabSheet.h"

#include "payables/modality/PaineisModalidade.h"
#include "platform/ui/RadioGroupBase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>

#include <algorithm>
#include <climits>
#include <map>
#include <set>

namespace {

// Drives the payment-modality window and checks which sheets, panels, labels and row values follow
// from a paying bank and a launch form. Tests reach a form in two ways: they show a stored row
// that already carries it, or they choose it through a combo's signal or a direct call to
// FormaLancamentoEscolhida. Results are read from the widgets and from the dataset M, so a test
// that edits M cancels before loading the next row. The last test runs the rules in paineis
// without the window, gathers the names they produce and looks each one up on the window.
class PaineisJanelaTest : public ModalidadeJanelaFixture
{
protected:
    // The bank layouts and the supplier's data are written before abreModalidade, so the window
    // opens with them already in place. Tests depend on these values, so a change here changes
    // their expected results.
    void SetUp() override
    {
        ModalidadeJanelaFixture::SetUp();
        // Bank 237 is registered as CNAB 500. Tests that need its CNAB 240 sheets overwrite
        // leiaute_pagfor on the window and call MostraTabBanco again.
        bancosPagFor({{33, "CNAB 240"}, {237, "CNAB 500"}, {341, "CNAB 240"}});
        // Bank 341 is what a new row is expected to receive as supplier's bank, and the key and
        // type '02' are what a PIX choice is expected to copy into the row.
        exec(u"UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = 341, CHAVE_PIX = 'fornecedor@exemplo.com.br', "
             "TIPO_CHAVE = '02' WHERE CODIGO_FORNECEDOR = 10"_s);
        abreModalidade();
    }


    /// The sheets of a page control that have their tab.
    static QSet<QString> abas(PageControl* pc)
    {
        // A set of object names makes the comparison independent of tab order. The active page is
        // not part of it, so tests check that separately.
        QSet<QString> r;
        for (int i = 0; i < pc->PageCount(); ++i)
            if (pc->Pages(i)->TabVisible())
                r << pc->Pages(i)->objectName();
        return r;
    }
};

// Each case applies several forms to one open row without showing it again, so tabs left over from
// an earlier form would make the set comparison fail. The "99" case expects the opposite of a
// reset: a form with no sheet of its own leaves the titles sheet of "30" in place.
TEST_F(PaineisJanelaTest, SheetsFollowTheLaunchFormOneAfterAnother)
{
    struct Caso
    {
        const char* nome;
        int banco;
        // The first form is also the one stored in the row. The rest are applied in order, and
        // only the state after the last one is checked.
        std::vector<QString> formas;
        QSet<QString> abas;
        QString ativa; // empty: not checked
    } casos[] = {
        {"Itaú PIX after credit", 341, {u"01"_s, u"45"_s}, {u"TabCreditoCCItau"_s, u"tbPIX"_s}, u"TabCreditoCCItau"_s},
        {"Itaú titles after PIX", 341, {u"45"_s, u"30"_s}, {u"TabDupBancariaItau"_s}, u"TabDupBancariaItau"_s},
        {"Itaú unlisted after titles", 341, {u"30"_s, u"99"_s}, {u"TabDupBancariaItau"_s}, u"TabDupBancariaItau"_s},
        {"PAGFOR titles after DDA", 237, {u"30"_s, u"31"_s}, {u"TabDDA"_s, u"TabSheet_terceiro"_s}, u"TabDDA"_s},
        {"PAGFOR DOC after titles", 237, {u"31"_s, u"03"_s}, {u"TabSheet_doc"_s}, u"TabSheet_doc"_s},
    };
    int id = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        linhaGravada(id++, {{u"CODIGO_BANCO_MODALIDADE"_s, c.banco}, {u"MODALIDADE_PAGAMENTO"_s, c.formas.front()}});
        mostra();
        for (const QString& forma : c.formas) {
            // Writing the field and calling MostraTabModalidade bypasses the combo handler, so
            // this covers the sheet dispatch alone and none of the columns a choice would fill.
            M->FieldByName(u"MODALIDADE_PAGAMENTO"_s).setAsString(forma);
            janela->MostraTabModalidade();
        }
        // Covers just the two banks in the table: 341 has its own page control, and 237 under CNAB
        // 500 uses PageControl2. A case for another bank needs its own choice here.
        PageControl* pc = c.banco == 341 ? janela->pgFormaLancItau : janela->PageControl2;
        EXPECT_EQ(abas(pc), c.abas);
        EXPECT_EQ(pc->ActivePage()->objectName(), c.ativa);
        M->Cancel();
    }
}

// The first half chooses forms on a new row. The second half loads a stored row and expects the
// combo to find its item from the saved description.
TEST_F(PaineisJanelaTest, ItauComboChoosesThroughItsHandlerAndAStoredCaptionReselects)
{
    mostra({{u"CODIGO_BANCO_MODALIDADE"_s, 341}}, true);
    DBComboBox* combo = janela->dbFormaLancamentoItau;
    ASSERT_EQ(combo->count(), 23);
    EXPECT_EQ(combo->itemText(21), u"PIX TRANSFERÊNCIA"_s);
    // Gives the agency a value first, so that finding it null later proves the PIX choice cleared
    // it.
    M->FieldByName(u"CODIGO_AGENCIA_FORNECEDOR"_s).setAsInteger(1500);
    // Qt emits activated on user interaction, not on setCurrentIndex, so the test moves the index
    // and then emits the signal by hand to run the handler.
    combo->setCurrentIndex(21);
    emit combo->activated(21);
    EXPECT_EQ(valor("DESCRICAO_MODALIDADE").toString(), u"PIX TRANSFERÊNCIA"_s);
    EXPECT_EQ(valor("MODALIDADE_PAGAMENTO").toString(), u"45"_s);
    EXPECT_EQ(valor("CHAVE_PIX").toString(), u"fornecedor@exemplo.com.br"_s) << "the supplier's key";
    EXPECT_EQ(valor("TIPO_CHAVE").toString(), u"02"_s);
    EXPECT_TRUE(valor("CODIGO_AGENCIA_FORNECEDOR").isNull());
    // Comes from the PIX sheet being shown, not from the supplier. The same 20 is expected for
    // Itaú's PIX forms in the table of PanelsLabelsAndPixGroupsFollowTheLaunchForm.
    EXPECT_EQ(valor("FINALIDADE_DOC").toString(), u"20"_s);
    EXPECT_FALSE(janela->tabCreditoCCItau->TabVisible());
    EXPECT_TRUE(janela->tabPixItau->TabVisible());
    EXPECT_EQ(janela->pgFormaLancItau->ActivePage(), janela->tabPixItau);
    Capturas::captura(*janela, u"TF_Titulo_Pagar_Detalhe_Modalidade_ItauPix"_s);

    // A key already in the row stays; leaving PIX brings the credit sheet back.
    M->FieldByName(u"CHAVE_PIX"_s).setAsString(u"11999998888"_s);
    // The index is still 21. Choosing the same item again runs the handler with a key already
    // present, which must win over the supplier's.
    emit combo->activated(21);
    EXPECT_EQ(valor("CHAVE_PIX").toString(), u"11999998888"_s);
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_EQ(valor("MODALIDADE_PAGAMENTO").toString(), u"01"_s);
    EXPECT_TRUE(janela->tabCreditoCCItau->TabVisible());
    M->Cancel();

    // The payment code 4 is stored so that the two choices below can tell keeping it from clearing
    // it.
    linhaGravada(7, {{u"CODIGO_BANCO_MODALIDADE"_s, 341}, {u"MODALIDADE_PAGAMENTO"_s, u"16"_s},
                     {u"DESCRICAO_MODALIDADE"_s, u"DARF NORMAL"_s}, {u"ID_PARAMETRO_PAGAMENTO_INSS"_s, 4}});
    mostra();
    // No index was set since item 0 was chosen above, so 8 can only come from matching the stored
    // "DARF NORMAL" against the combo's captions.
    EXPECT_EQ(combo->currentIndex(), 8);
    emit combo->activated(8);
    EXPECT_EQ(valor("ID_PARAMETRO_PAGAMENTO_INSS").toInt(), 4) << "DARF Normal keeps its payment code";
    // Item 9 is a different form from DARF Normal, so the code that survived item 8 must now be
    // cleared.
    combo->setCurrentIndex(9);
    emit combo->activated(9);
    EXPECT_TRUE(valor("ID_PARAMETRO_PAGAMENTO_INSS").isNull());
    M->Cancel();
}

TEST_F(PaineisJanelaTest, BradescoCnab240PixTransferEndsOnItsOwnSheet)
{
    // Stores an account, 4321, so that the null check after the PIX choice shows it was removed.
    // The row starts on form 30, which gives a different sheet to leave.
    linhaGravada(5, {{u"CODIGO_BANCO_MODALIDADE"_s, 237}, {u"MODALIDADE_PAGAMENTO"_s, u"30"_s},
                     {u"CODIGO_BANCO_FORNECEDOR"_s, 237}, {u"CONTA_CORRENTE_FORNECEDOR"_s, 4321}});
    mostra();
    // The fixture registered this bank with CNAB 500, so the layout is replaced on the window and
    // the bank's tab chosen again before any sheet is checked.
    janela->leiaute_pagfor = u"CNAB 240"_s;
    janela->MostraTabBanco();
    EXPECT_TRUE(janela->TabBradescoCNAB240->TabVisible());
    EXPECT_EQ(abas(janela->pgFormaLancBradesco), QSet<QString>{u"TabDupBancariaBradesco"_s});
    // The handler is called with the combo's name and the item index, without moving the combo
    // itself. Item 18 must resolve to form 45 and its caption.
    janela->FormaLancamentoEscolhida(u"DBCBFormaLancamentoBradesco"_s, 18);
    EXPECT_EQ(valor("MODALIDADE_PAGAMENTO").toString(), u"45"_s);
    EXPECT_EQ(valor("DESCRICAO_MODALIDADE").toString(), u"Pix Transferência"_s);
    EXPECT_TRUE(valor("CONTA_CORRENTE_FORNECEDOR").isNull());
    EXPECT_EQ(valor("CHAVE_PIX").toString(), u"fornecedor@exemplo.com.br"_s);
    EXPECT_EQ(abas(janela->pgFormaLancBradesco), QSet<QString>{u"TabPix"_s});
    EXPECT_EQ(janela->pgFormaLancBradesco->ActivePage(), janela->TabPix);
    // A transfer is made by key, so the key field is open and the QR code field is closed. Form 47
    // is the one that opens the QR code.
    EXPECT_TRUE(janela->DBM_chave_pix->isEnabled());
    EXPECT_FALSE(janela->DBM_pix_qrcode->isEnabled());
    M->Cancel();
}

// Goes from one HSBC form to another in the same edit, so the second choice must undo what the
// first did to the supplier's bank and the sheets.
TEST_F(PaineisJanelaTest, HsbcComboArrangesItsOwnSheets)
{
    linhaGravada(4, {{u"CODIGO_BANCO_MODALIDADE"_s, 399}, {u"MODALIDADE_PAGAMENTO"_s, u"01"_s},
                     {u"CODIGO_BANCO_FORNECEDOR"_s, 399}});
    mostra();
    DBComboBox* combo = janela->cbFormaLancamentoHSBC;
    ASSERT_EQ(combo->count(), 9);
    combo->setCurrentIndex(7);
    emit combo->activated(7);
    EXPECT_EQ(valor("MODALIDADE_PAGAMENTO").toString(), u"31"_s);
    EXPECT_EQ(valor("DESCRICAO_MODALIDADE").toString(), u"Liquidação de Títulos em Carteira em outros Bancos"_s);
    // The row was stored with 399 as supplier's bank. Form 31 pays titles held at other banks, so
    // that value has to be emptied.
    EXPECT_TRUE(valor("CODIGO_BANCO_FORNECEDOR").isNull()) << "399 is not another bank";
    EXPECT_TRUE(janela->TabSheet2->TabVisible());
    EXPECT_FALSE(janela->TabSheet1->TabVisible());
    EXPECT_EQ(janela->TabSheet2->Caption(), u"Liquidação de Títulos em Carteira de Cobrança em outros Bancos"_s);
    Capturas::captura(*janela, u"TF_Titulo_Pagar_Detalhe_Modalidade_HsbcOutrosBancos"_s);

    combo->setCurrentIndex(5);
    emit combo->activated(5);
    EXPECT_EQ(valor("MODALIDADE_PAGAMENTO").toString(), u"34"_s);
    // The previous choice left this column null, so 399 here was written by the choice of item 5.
    EXPECT_EQ(valor("CODIGO_BANCO_FORNECEDOR").toInt(), 399);
    EXPECT_EQ(janela->TabSheet1->Caption(), u"Arrecadação de Tributos Federeais"_s);
    EXPECT_TRUE(janela->DBEdit8->isReadOnly());
    // isHidden reports whether the widget itself was hidden, whereas isVisible would also be false
    // while the window is not on screen.
    EXPECT_FALSE(janela->DBEdit11->isHidden());
    M->Cancel();
}

// Checks both directions: credit in account overwrites the supplier's bank with Santander's, and
// the next form has to fetch the supplier's own bank back instead of keeping 33.
TEST_F(PaineisJanelaTest, SantanderCreditForcesItsBankAndTheNextFormRestoresTheSuppliers)
{
    mostra({{u"CODIGO_BANCO_MODALIDADE"_s, 33}}, true);
    EXPECT_EQ(valor("CODIGO_BANCO_FORNECEDOR").toInt(), 341) << "the supplier's bank on a new row";
    // The answer is queued before the choice because the handler opens its message during the
    // call.
    dialogs->queue(DialogButton::Ok);
    janela->FormaLancamentoEscolhida(u"dbFormaLancamentoSantander"_s, 0);
    // An assertion, not an expectation, since last() on an empty list is not allowed.
    ASSERT_FALSE(dialogs->shown().isEmpty());
    EXPECT_EQ(dialogs->shown().last().caption, u".:: Somente Transferência Bancária ::."_s);
    EXPECT_EQ(dialogs->shown().last().text,
              u"Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para efetuar o "
              "pagamento!!"_s);
    EXPECT_EQ(valor("CODIGO_BANCO_FORNECEDOR").toInt(), 33);
    EXPECT_EQ(valor("CODIGO_COMPENSACAO").toString(), u"000"_s);
    EXPECT_EQ(valor("MODALIDADE_PAGAMENTO").toString(), u"01"_s);
    EXPECT_EQ(valor("DESCRICAO_MODALIDADE").toString(), u"Crédito em Conta Corrente"_s);

    // The count is kept so that the next choice can be shown to open no message: only the credit
    // form asks for a Santander account.
    const qsizetype mostrados = dialogs->shown().size();
    janela->FormaLancamentoEscolhida(u"dbFormaLancamentoSantander"_s, 2);
    EXPECT_EQ(valor("MODALIDADE_PAGAMENTO").toString(), u"05"_s);
    EXPECT_EQ(valor("CODIGO_BANCO_FORNECEDOR").toInt(), 341) << "the supplier's own bank again";
    EXPECT_EQ(valor("BANCO_CREDITO").toString(), u"Banco 341"_s);
    EXPECT_EQ(dialogs->shown().size(), mostrados);
    M->Cancel();
}

TEST_F(PaineisJanelaTest, SantanderWarnsWhenTheTitlesObservationCannotBeSent)
{
    // The observation belongs to the title's dataset Q, not to the modality row. It is left
    // unposted and dropped by the Cancel at the end.
    Q->Edit();
    Q->FieldByName(u"OBSERVACAO_PAGFOR"_s).setAsString(u"Pagar antes das 10h"_s);
    // The supplier's bank is already 33. The credit choice further down therefore adds no message
    // about needing a Santander account, and the count can stay at 1.
    linhaGravada(3, {{u"CODIGO_BANCO_MODALIDADE"_s, 33}, {u"CODIGO_BANCO_FORNECEDOR"_s, 33}});
    mostra();
    const QString aviso = u"Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não "
                          "permite o envio.\r\nPor Favor verificar."_s;
    dialogs->queue(DialogButton::Ok);
    janela->FormaLancamentoEscolhida(u"dbFormaLancamentoSantander"_s, 5);
    ASSERT_EQ(dialogs->shown().size(), 1);
    EXPECT_EQ(dialogs->shown().last().text, aviso);
    EXPECT_EQ(dialogs->shown().last().kind, DialogKind::Warning);
    // The message only warns: form 16 is written to the row even though the observation cannot go
    // with it.
    EXPECT_EQ(valor("MODALIDADE_PAGAMENTO").toString(), u"16"_s) << "the choice stands";

    janela->FormaLancamentoEscolhida(u"dbFormaLancamentoSantander"_s, 0);
    EXPECT_EQ(dialogs->shown().size(), 1) << "credit in account may send it";
    EXPECT_EQ(valor("MODALIDADE_PAGAMENTO").toString(), u"01"_s);
    M->Cancel();
    Q->Cancel();
}

// Each case loads its own row and checks one property of one control, so a failure names the exact
// rule. For example, form 30 at bank 237 under CNAB 500 shows Panel14 when the supplier's bank is
// 341 and hides it when it is 237.
TEST_F(PaineisJanelaTest, PanelsLabelsAndPixGroupsFollowTheLaunchForm)
{
    Q->Edit();
    Q->FieldByName(u"OBSERVACAO_PAGFOR"_s).setAsString(u"Pagar antes das 10h"_s);
    // Selects which property is compared: panels are shown or hidden, while labels and the QR memo
    // stay in place and are enabled or disabled.
    enum Estado { Visivel, Habilitado };
    struct Caso
    {
        const char* nome;
        int banco;
        const char* forma;
        const char* controle;
        Estado estado;
        bool esperado;
        int fornecedor = 0;             // supplier's bank on the row (0: none)
        const char* leiaute = "";       // the paying bank's layout (237)
        int finalidade = 0;             // FINALIDADE_DOC the sheet writes (0: not checked)
    } casos[] = {
        // Santander: the account panels only for DOC/TED; the observation beside the credit forms.
        {"Santander DOC/TED clearing house", 33, "03", "pnlCamaraCompensacaoSantander", Visivel, true},
        {"Santander DOC/TED account type", 33, "03", "pnlTipoContaSantander", Visivel, true},
        {"Santander credit clearing house", 33, "01", "pnlCamaraCompensacaoSantander", Visivel, false},
        {"Santander credit account type", 33, "01", "pnlTipoContaSantander", Visivel, false},
        {"Santander credit service type", 33, "01", "pnlTipoServicoSantander", Visivel, true},
        {"Santander credit observation", 33, "01", "pnlObservacao", Visivel, true},
        {"Santander OCT observation", 33, "35", "pnlObservacao", Visivel, false},
        {"Santander DOC observation", 33, "03", "pnlObservacao", Visivel, true},
        {"Santander DARF observation", 33, "16", "pnlObservacao", Visivel, false},
        // Banco do Brasil: no service type for the salary card.
        {"BB salary card service type", 1, "04", "pnlTipoServPagBB", Visivel, false},
        {"BB credit service type", 1, "01", "pnlTipoServPagBB", Visivel, true},
        // Real: DPVAT has no instalment.
        {"Real DPVAT instalment", 356, "27", "pnlParcelaIpvaReal", Visivel, false},
        {"Real IPVA instalment", 356, "25", "pnlParcelaIpvaReal", Visivel, true},
        // Citibank: the branch only for the administrative cheque.
        {"Citibank cheque branch", 745, "073", "pnlFilialCCCtb", Visivel, true},
        {"Citibank DOC branch", 745, "071", "pnlFilialCCCtb", Visivel, false},
        // PAGFOR DDA: the bar-code detail only for another bank's title.
        {"PAGFOR DDA of another bank", 237, "30", "Panel14", Visivel, true, 341, "CNAB 500"},
        {"PAGFOR DDA of Bradesco", 237, "30", "Panel14", Visivel, false, 237, "CNAB 500"},
        // Account labels go with their edits: no account for cheque and payment order.
        {"Itaú cheque agency label", 341, "02", "lblAgFornItau", Habilitado, false},
        {"Itaú credit agency label", 341, "01", "lblAgFornItau", Habilitado, true},
        {"Itaú payment order account digit label", 341, "10", "lblDigContaFornItau", Habilitado, false},
        {"Bradesco payment order account label", 237, "10", "lblContaFornBradesco", Habilitado, false, 0, "CNAB 240"},
        {"Bradesco credit account label", 237, "01", "lblContaFornBradesco", Habilitado, true, 0, "CNAB 240"},
        // PIX: the QR code only for its form; the service type takes the sheet's default.
        {"Itaú PIX QR code", 341, "47", "memoQRCode", Habilitado, true, 0, "", 20},
        {"Itaú PIX key", 341, "45", "memoQRCode", Habilitado, false, 0, "", 20},
        {"Bradesco PIX QR code", 237, "47", "cxDBRG_tipo_do_pagamento", Visivel, true, 0, "CNAB 240", 1},
    };
    int id = 20;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QVariantMap linha = {{u"CODIGO_BANCO_MODALIDADE"_s, c.banco},
                             {u"MODALIDADE_PAGAMENTO"_s, QString::fromLatin1(c.forma)}};
        // Without a supplier's bank in the case the column is left out of the row altogether,
        // instead of being stored as 0.
        if (c.fornecedor)
            linha.insert(u"CODIGO_BANCO_FORNECEDOR"_s, c.fornecedor);
        linhaGravada(id++, linha);
        mostra();
        // Only this bank has a layout that varies between cases, so its tab is chosen again after
        // the layout is set. The other banks keep what mostra arranged.
        if (c.banco == 237) {
            janela->leiaute_pagfor = QString::fromLatin1(c.leiaute);
            janela->MostraTabBanco();
        }
        // Controls are found by name at run time, so a misspelt name compiles and shows up only
        // here. The assertion ends the whole test, leaving later cases unrun.
        QWidget* w = janela->controlePainel(QString::fromLatin1(c.controle));
        ASSERT_TRUE(w) << c.controle;
        // Visibility is taken from the control's own hidden flag, because the window is not put on
        // screen by this test.
        const bool estado = c.estado == Visivel ? !w->isHidden() : w->isEnabled();
        EXPECT_EQ(estado, c.esperado);
        if (c.finalidade) {
            EXPECT_EQ(valor("FINALIDADE_DOC").toInt(), c.finalidade);
        }
        // The remark was typed into Q, so finding it in this edit shows that the Santander sheet
        // reads it from the title and not from the modality row.
        if (c.banco == 33 && QLatin1String(c.forma) == "03"_L1) {
            EXPECT_EQ(janela->edmObservacaoSantander->Text(), u"Pagar antes das 10h"_s) << "the title's remark";
            Capturas::captura(*janela, u"TF_Titulo_Pagar_Detalhe_Modalidade_SantanderDocTed"_s);
        }
        M->Cancel();
    }
    Q->Cancel();
}

// Checks real geometry, so unlike the other tests it shows the window. Each case puts the bank's
// tax sheet on screen, collects the rectangles of the visible fields and tests them for gaps,
// overlaps and clipping.
TEST_F(PaineisJanelaTest, HiddenTaxRowsLeaveNoHolesAndTheFgtsSealGoesWithItsPanel)
{
    struct Caso
    {
        int banco;
        const char* forma;
        bool fgts; // the bill pays FGTS
    } casos[] = {{1, "16", false},   {1, "18", false},   {1, "21", false},  {1, "11", true},
                 {341, "16", false}, {341, "22", false}, {33, "17", false}, {356, "19", false},
                 {409, "05", false}, {237, "18", false}};
    int id = 60;
    for (const Caso& c : casos) {
        SCOPED_TRACE(u"%1 %2"_s.arg(c.banco).arg(QLatin1String(c.forma)).toStdString());
        linhaGravada(id++, {{u"CODIGO_BANCO_MODALIDADE"_s, c.banco},
                            {u"MODALIDADE_PAGAMENTO"_s, QString::fromLatin1(c.forma)},
                            {u"PAGAMENTO_FGTS"_s, c.fgts ? 1 : 0}});
        mostra();
        if (c.banco == 237) {
            janela->leiaute_pagfor = u"CNAB 240"_s;
            janela->MostraTabBanco();
        }
        // The banks with a tax sheet are reached through one common structure, so the same checks
        // run on each. The assertion guards the pointers used below.
        TF_Titulo_Pagar_Detalhe_Modalidade::Membro240* m = janela->membro240(c.banco);
        ASSERT_TRUE(m && m->tributo);
        // Positions mean something only once the sheet is on screen and its layout has run. Layout
        // requests are posted events, so the window is shown, the tax sheet made active and the
        // event loop run before any rectangle is read.
        janela->show();
        m->paginas->setActivePage(m->tributo);
        QApplication::processEvents();
        QApplication::processEvents();

        // The places of the tax fields shown, in reading order: full rows of two but the last, none
        // overlapping, none cut.
        QWidget* bloco = m->linhasTributo.value(u"pnlReceitaTributo"_s)->parentWidget();
        // Only direct children count as places in the grid; the edits and labels inside them would
        // otherwise be reported as overlapping their own panel.
        std::vector<QRect> lugares;
        for (QWidget* w : bloco->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(bloco))
                lugares.push_back(w->geometry());
        // Sorting by top and then left puts fields of one row next to each other, which the row
        // count below relies on.
        std::sort(lugares.begin(), lugares.end(), [](const QRect& a, const QRect& b) {
            return std::pair(a.top(), a.left()) < std::pair(b.top(), b.left());
        });
        // With fewer than three fields there would be a single row at most, and the check for
        // holes would have nothing to test.
        ASSERT_GE(lugares.size(), 3u);
        std::vector<int> porLinha;
        // No rectangle starts at INT_MIN, so the first one always opens a row. Tops of 0, 0, 40,
        // 40, 80 give rows of 2, 2 and 1, which passes; rows of 2, 1 and 2 fail at row 1.
        int topo = INT_MIN;
        for (const QRect& r : lugares) {
            if (r.top() != topo) {
                porLinha.push_back(0);
                topo = r.top();
            }
            ++porLinha.back();
        }
        // The last row is left out because an odd number of fields ends in a row of one. Writing i
        // + 1 < size avoids the wrap-around of size - 1 on an empty vector.
        for (size_t i = 0; i + 1 < porLinha.size(); ++i)
            EXPECT_EQ(porLinha[i], 2) << "a hole in row " << i;
        for (size_t i = 0; i < lugares.size(); ++i) {
            EXPECT_TRUE(bloco->rect().contains(lugares[i])) << "place " << i << " cut";
            // Starting at i + 1 compares each pair once and never a field with itself.
            for (size_t j = i + 1; j < lugares.size(); ++j)
                EXPECT_FALSE(lugares[i].intersects(lugares[j])) << i << " overlaps " << j;
        }
        // The fields may fit their block while the block itself runs past the sheet, so its
        // rectangle is moved into the sheet's coordinates and tested as well.
        EXPECT_TRUE(m->tributo->rect().contains(QRect(bloco->mapTo(m->tributo, QPoint()), bloco->size())));

        // The social-connectivity seal shows and hides with the FGTS identifier's panel.
        const bool fgtsVisivel = m->linhasTributo.value(u"pnlFGTS"_s)->isVisibleTo(m->tributo);
        // Only the cases for bank 1 tie the panel to the row's FGTS flag. For the other banks the
        // seal fields must just agree with the panel, whichever state it is in.
        if (c.banco == 1) {
            EXPECT_EQ(fgtsVisivel, c.fgts);
        }
        int selos = 0;
        for (DBEdit* e : m->tributo->findChildren<DBEdit*>())
            if (e->DataField() == u"NUMERO_LACRE_CONECT_SOCIAL"_s || e->DataField() == u"DIGITO_LACRE_CONECT_SOCIAL"_s) {
                ++selos;
                EXPECT_EQ(e->isVisibleTo(m->tributo), fgtsVisivel) << e->DataField().toStdString();
            }
        // Confirms that both seal fields, number and digit, were found; without it the loop could
        // pass by matching nothing.
        EXPECT_EQ(selos, 2);
        Capturas::captura(*janela, u"TF_Titulo_Pagar_Detalhe_Modalidade_Tributo_%1_%2"_s.arg(c.banco).arg(QLatin1String(c.forma)));
        M->Cancel();
    }
    janela->hide();
}

/// Every control and handler the rules can name, found by running them over every paying bank, launch
/// form, row state and FGTS flag, and over every item of every launch-form combo.
struct NomesDasRegras
{
    // Maps a control's name to the kinds of step applied to it. An empty set means the control
    // must exist, with no step whose kind needs checking.
    std::map<QString, std::set<paineis::Passo::Tipo>> controles;
    std::set<QString> handlers;

    void junta(const paineis::Modelo& m)
    {
        // A call step carries the handler's name in the same field that holds a control's name in
        // other steps, so the two are sorted by type. Column and message steps name no control to
        // look up and are dropped.
        for (const paineis::Passo& p : m.passos) {
            if (p.tipo == paineis::Passo::Chamada)
                handlers.insert(p.controle);
            else if (p.tipo != paineis::Passo::Coluna && p.tipo != paineis::Passo::Mensagem)
                controles[p.controle].insert(p.tipo);
        }
    }

    static NomesDasRegras todos()
    {
        using paineis::EstadoLinha;
        // Collects names by running the rules instead of listing them, so a control added to a
        // rule is checked without touching this test, as long as one of the inputs below reaches
        // it.
        NomesDasRegras n;
        QStringList formas = {QString(), u"CC"_s, u"DOC"_s, u"TED"_s, u"CHQ"_s, u"CAB"_s, u"COB"_s};
        for (int i = 0; i < 1000; ++i)
            formas << QString::number(i).rightJustified(i < 100 ? 2 : 3, u'0');
        // Bank 237 appears twice because its rules depend on the layout; the other banks are run
        // with an empty one.
        const std::pair<int, const char*> bancos[] = {{1, ""},    {33, ""},  {41, ""},  {237, "CNAB 240"}, {237, "CNAB 500"},
                                                      {341, ""},  {356, ""}, {399, ""}, {409, ""},         {422, ""},
                                                      {637, ""},  {745, ""}, {756, ""}};
        const EstadoLinha estados[] = {EstadoLinha::Navegacao, EstadoLinha::Edicao, EstadoLinha::Insercao};
        // The controls the rules read, all in their first state, then all in the other one.
        paineis::Entrada cheia;
        // The rules branch on what some controls currently show, so a second input flips them:
        // hidden, item 1 chosen and text "1". Together with the default input, this reaches
        // branches that one state alone would miss.
        for (const QString& c : paineis::ControlesLidos()) {
            cheia.visivel.insert(c, false);
            cheia.itens.insert(c, 1);
            cheia.textos.insert(c, u"1"_s);
        }
        // The forms number 7 + 1000 = 1007, so with 13 bank and layout pairs, 3 row states, 2 FGTS
        // values and 2 base inputs the window rules run 157,092 times. Another dimension here
        // multiplies that.
        for (const paineis::Entrada& base : {paineis::Entrada{}, cheia})
            for (const auto& [banco, leiaute] : bancos)
                for (const QString& forma : formas)
                    for (EstadoLinha estado : estados)
                        for (bool fgts : {false, true}) {
                            paineis::Entrada e = base;
                            e.banco = banco;
                            e.leiaute = QString::fromLatin1(leiaute);
                            e.modalidade = forma;
                            e.estado = estado;
                            e.fgts = fgts;
                            n.junta(paineis::MostraTabModalidade(e));
                        }
        for (const paineis::TabelaFormas& t : paineis::TabelasFormas()) {
            // Indexing the map inserts the name with an empty set, so the combo itself must be on
            // the window even if no step ever targets it.
            n.controles[t.combo];
            // Starts at -1 to cover a combo with nothing selected. The cast keeps the comparison
            // signed; against an unsigned size, -1 would convert to a huge value and the loop
            // would not run.
            for (int item = -1; item < int(t.itens.size()); ++item)
                for (EstadoLinha estado : estados)
                    for (int fgts : {0, 1})
                        n.junta(paineis::FormaLancamentoEscolhida(t, item, estado,
                                                                  {{u"PAGAMENTO_FGTS"_s, fgts}}, {}));
        }
        // Controls the rules only read must exist too, although no step may name them.
        for (const QString& c : paineis::ControlesLidos())
            n.controles[c];
        return n;
    }
};

/// Whether the window can carry out a step of this type on the control (AplicaModelo skips it otherwise).
bool atua(paineis::Passo::Tipo tipo, QWidget* w)
{
    using paineis::Passo;
    // Null when the control is not a sheet, and the cases below use that as their answer.
    auto* folha = qobject_cast<TabSheet*>(w);
    switch (tipo) {
    case Passo::Aba: return folha;
    case Passo::Ativa:
    // Making a sheet active, or the only one with a tab, works through its page control, so a
    // sheet without one does not qualify.
    case Passo::SoAba: return folha && folha->pageControl();
    case Passo::SemAbas: return (folha && folha->pageControl()) || qobject_cast<PageControl*>(w);
    case Passo::Legenda:
        return folha || qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w) || qobject_cast<QAbstractButton*>(w);
    case Passo::Item:
    case Passo::ItemHabilitado: return qobject_cast<RadioGroupBase*>(w);
    case Passo::TamanhoMaximo: return qobject_cast<QLineEdit*>(w) || qobject_cast<DBMemo*>(w);
    // The remaining kinds of step ask for no particular class, so any widget found by name will
    // do.
    default: return true;
    }
}

// Guards against a rule naming a control or handler that the window lacks. Such names are plain
// strings, so the compiler cannot catch a mismatch and the step would have no effect.
TEST_F(PaineisJanelaTest, EveryControlAndHandlerTheRulesNameIsOnTheWindow)
{
    const NomesDasRegras nomes = NomesDasRegras::todos();
    // A floor on the number of names, so that rules yielding little or nothing cannot pass as
    // "none missing".
    ASSERT_GT(nomes.controles.size(), 100u);
    // Problems are gathered in lists and reported together at the end, so one run shows every
    // missing or unsuitable name instead of stopping at the first.
    QStringList faltam, deOutroTipo, semHandler;
    for (const auto& [nome, tipos] : nomes.controles) {
        QWidget* w = janela->controlePainel(nome);
        if (!w) {
            faltam << nome;
            continue;
        }
        // Controls recorded with an empty set skip this loop; for them, being found is enough.
        for (paineis::Passo::Tipo t : tipos)
            if (!atua(t, w))
                deOutroTipo << u"%1 (%2, step %3)"_s.arg(nome, QString::fromLatin1(w->metaObject()->className())).arg(int(t));
    }
    // Handlers are looked up by name in the window's own table, the counterpart of the control
    // lookup above.
    for (const QString& h : nomes.handlers)
        if (!janela->acoesPainel.contains(h))
            semHandler << h;
    EXPECT_TRUE(faltam.isEmpty()) << faltam.size() << " controls not found: " << faltam.join(u", "_s).toStdString();
    EXPECT_TRUE(deOutroTipo.isEmpty()) << "controls that cannot take their steps: "
                                       << deOutroTipo.join(u", "_s).toStdString();
    EXPECT_TRUE(semHandler.isEmpty()) << semHandler.size()
                                      << " handlers not registered: " << semHandler.join(u", "_s).toStdString();
}

} // namespace
