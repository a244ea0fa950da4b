// The cost distribution of a payable title through the detail window: the line checks as a table,
// lines fixed by a goods-receipt note, the distribution check to the cent, the warning after a
// delete, and installments generated through their window (all or nothing, cost copies adding up).
#include "tests/payables/TituloPagarTest.h"

#include "payables/TF_GerarParcelasContasPagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Custo.h"
#include "tests/support/Capturas.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Compared whole with the dialog's text, so the space before the first exclamation mark and the
// missing one before the last are part of what the tests check.
const QString kFixadoPelaNota =
    u"Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de Entrada, é "
    "necessário ajustar a Distribuição Financeira da Nota!"_s;

// Sets up one title of 300 and a chart in which each commitment and object differs from the valid
// pair 11/5 in just one respect, so that a refusal can be traced to one check. The tests seed rows
// with SQL, open the detail window with abre and then drive its buttons; gravaLinha does this for
// the line dialog, which is modal.
class DistribuicaoCustoTest : public TituloPagarTest
{
protected:
    void SetUp() override
    {
        // Has to run first: the inserts below go through helpers and a database that the base
        // fixture provides.
        TituloPagarTest::SetUp();
        exec(u"INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, PERMITE_EXCLUIR_DISTRIB_FIN, "
             "ALTERAR_DISTRIBUICAO) VALUES (1, 'MARIA', 1, 1)"_s);
        // The group's type is what separates a payable commitment from the others: 13 hangs on the
        // 'R' group and is otherwise set up like 11.
        exec(u"INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES "
             "(1, 'Despesas', 'D'), (2, 'Receitas', 'R')"_s);
        exec(u"INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, "
             "CODIGO_GRUPO_EMPENHO) VALUES (11, 'Insumos', 1, 1, 1), (12, 'Fretes', 1, 1, 1), (13, 'Vendas', 1, 1, 2)"_s);
        exec(u"INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES "
             "(5, 'Abate', 1), (6, 'Desossa', 1)"_s);
        // MARIA charges object 5 only; commitment 12 is linked without a cost object (0).
        exec(u"INSERT INTO KORVA_GER.OBJETO_CUSTO_FUNCIONARIO VALUES (5, 1)"_s);
        // 11 is linked with both objects, so a refusal of 11/6 comes from the user's permission
        // and not from a missing link. 13 is linked with the permitted object 5, which leaves its
        // group as the only reason to refuse it.
        exec(u"INSERT INTO KORVA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES "
             "(11, 1, 5), (11, 1, 6), (12, 1, 0), (13, 1, 5)"_s);
        // The 300 is the base of the amounts expected below, and the suffix of 123-1 is what the
        // installments count on from (123-2, 123-3, 123-4).
        titulo({.chave = 40, .numero = u"123-1"_s, .valor = 300});
        detalhe = F_Titulo_Pagar_Detalhe;
    }

    /// The detail window on the title as the register's change leaves it (not shown).
    void abre(int chave)
    {
        // The register has to load its list before Locate can find the title. A failed ASSERT here
        // leaves only abre, not the calling test, so the first failure reported is the one to
        // read.
        registro->FormShow();
        ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, chave));
        // The detail window works on the register's own dataset, not on a copy: putting Q in edit
        // below puts the window's title in edit, and the tests read the window's effect on the
        // title through Q.
        detalhe->MainTable = Q;
        detalhe->AtivaOuDesativa = true;
        Q->Edit();
        detalhe->AbreCustos();
        detalhe->PageControl1->setActivePage(detalhe->TabSheet2);
    }

    // Writes straight to the table, past the dialog and its checks. An open cost dataset does not
    // learn of the row, so call this before abre or AbreCustos. An empty QVariant as objeto stores
    // NULL.
    void linha(int id, int empenho, QVariant objeto, double valor, int titulo = 40)
    {
        exec(u"INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, "
             "CODIGO_OBJETO_CUSTO, VALOR) VALUES (:I, :T, :E, :O, :V)"_s,
             {{u"I"_s, id}, {u"T"_s, titulo}, {u"E"_s, empenho}, {u"O"_s, objeto}, {u"V"_s, valor}});
    }

    /// Types a line into the dialog opened by b_adiciona (or b_modifica) and saves it; the empty text
    /// when it was stored, else the message that refused it (the dialog then left without saving).
    /// recusa: a refusal is expected, so its message gets its OK.
    QString gravaLinha(SpeedButton* botao, bool recusa, const std::function<void(Query&)>& preenche)
    {
        // Queued before the click because the message appears while Click is still running, when
        // the test can no longer step in.
        if (recusa)
            dialogs->queue(DialogButton::Ok);
        // Counted beforehand so that a text left by an earlier step cannot be taken for this
        // line's refusal.
        const qsizetype antes = dialogs->shownTexts().size();
        bool recusada = false;
        // Only registers the action; it runs once the dialog is up. It has to come before
        // botao->Click(), which does not return until the dialog closes, and that is also why
        // capturing locals by reference works here.
        whenModal([&](QWidget* janela) {
            EXPECT_EQ(janela, detalhe->F_Custo);
            preenche(*detalhe->Q_Custo_Titulo_Pagar);
            detalhe->F_Custo->B_Grava->Click();
            // A save that succeeds closes the dialog, so a window still visible means a refusal.
            // The pending line is cancelled before leaving, so that the next call starts without a
            // half-typed record.
            if (detalhe->F_Custo->isVisible()) {
                recusada = true;
                detalhe->Q_Custo_Titulo_Pagar->Cancel();
                detalhe->F_Custo->B_Sair->Click();
            }
        });
        botao->Click();
        EXPECT_TRUE(modalActionsDone());
        const QStringList textos = dialogs->shownTexts();
        // Gives the empty text too when the dialog stayed open without a new message, so tests
        // that expect a stored line also read the table.
        return recusada && textos.size() > antes ? textos.last() : QString();
    }

    double somaCustos(int titulo)
    {
        // SUM over no rows is NULL; NVL makes a title without lines add up to 0.
        return scalar(u"SELECT NVL(SUM(VALOR), 0) FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"_s,
                      {{u"T"_s, titulo}})
            .toDouble();
    }

    // Only points to the application's detail window, which SetUp looks up; the fixture does not
    // create or delete it.
    TF_Titulo_Pagar_Detalhe* detalhe = nullptr;
};

TEST_F(DistribuicaoCustoTest, ChecagensDaLinhaEmTabela)
{
    struct Caso
    {
        // Goes into CALCULO_FATURAMENTO before the case runs and decides which checks apply:
        // commitment 12 without an object is refused in the first case and stored under METODO_C
        // in the second.
        const char* metodo;
        int empenho;
        QVariant objeto;
        QString mensagem; // empty: stored
    };
    const Caso casos[] = {
        {"", 12, {}, u"Empenho Inexistente ou não permitido para o usuário!"_s},
        {"METODO_C", 12, {}, {}}, // 1a skipped; the link with cost object 0 accepts no object
        {"", 11, 6, u"Objeto Custo Inexistente ou não permitido para o usuário!"_s},
        {"METODO_C", 11, 6, u"Objeto Custo não cadastrado ou não permitido para o usuário!"_s}, // 1b skipped, 3 runs
        {"", 11, {}, u"Empenho não cadastrado ou não permitido para o objeto de custo!"_s},     // no link with object 0
        {"", 13, 5, u"O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"_s},
        {"", 11, 5, {}},
    };
    // Opened once for the whole table: the title has to stay in edit through stored and refused
    // lines alike, which the last check of the loop confirms.
    abre(40);
    for (const Caso& c : casos) {
        SCOPED_TRACE(u"%1 %2 %3"_s.arg(QLatin1String(c.metodo)).arg(c.empenho).arg(c.objeto.toString()).toStdString());
        exec(u"UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = :M"_s, {{u"M"_s, QLatin1String(c.metodo)}});
        exec(u"DELETE FROM KORVA_FIN.CUSTO_TITULO_PAGAR"_s);
        // The rows were deleted behind the dataset's back. Without reopening it the window would
        // still count the previous case's line, and the amount offered next would not be 300.
        detalhe->AbreCustos();
        double sugerido = 0;
        const QString mensagem = gravaLinha(detalhe->b_adiciona, !c.mensagem.isEmpty(), [&](Query& q) {
            // Read before anything is typed, so it is the dialog's own proposal: the title's 300
            // less nothing distributed.
            sugerido = q.FieldByName(u"VALOR"_s).AsFloat();
            q.FieldByName(u"CODIGO_EMPENHO"_s).setValue(c.empenho);
            q.FieldByName(u"CODIGO_OBJETO_CUSTO"_s).setValue(c.objeto);
        });
        EXPECT_EQ(sugerido, 300.0) << "a title without lines offers its whole value";
        EXPECT_EQ(mensagem, c.mensagem);
        // Counts in the table, not in the grid, so a line that is merely pending in the dataset
        // does not pass as stored.
        EXPECT_EQ(rowCount(u"KORVA_FIN.CUSTO_TITULO_PAGAR"_s), c.mensagem.isEmpty() ? 1 : 0);
        EXPECT_EQ(Q->State(), dsEdit) << "the title stays in edit";
    }
}

// Merchandise-return mode: the dialog posts and applies the line itself.
TEST_F(DistribuicaoCustoTest, DevolucaoGravaALinhaPeloDialogo)
{
    abre(40);
    // The mode is a flag on the register, outside the dialog, and has to be set before the click
    // that opens it. It is put back to 0 at the end so that it does not stay on after the test.
    registro->utiliza_devolucao = 1;
    EXPECT_EQ(gravaLinha(detalhe->b_adiciona, false,
                         [&](Query& q) {
                             // Checked from inside the modal action, while the dialog is open in
                             // this mode.
                             EXPECT_FALSE(detalhe->F_Custo->B_Novo->isEnabled());
                             q.FieldByName(u"CODIGO_EMPENHO"_s).setValue(11);
                             q.FieldByName(u"CODIGO_OBJETO_CUSTO"_s).setValue(5);
                         }),
              QString());
    // The lambda types no amount, so 300 is the value the dialog suggested. Reading it with SQL
    // shows that the line reached the table and is not only in the dataset.
    EXPECT_EQ(somaCustos(40), 300.0);
    registro->utiliza_devolucao = 0;
}

// Leaving the commitment and cost-object edits of the line dialog: descriptions, or a warning that
// keeps the user in the edit.
TEST_F(DistribuicaoCustoTest, SaidasDoEmpenhoEDoObjeto)
{
    abre(40);
    // All the cases run within one opening of the dialog, on the same pending line, so each one
    // overwrites the codes left by the one before.
    whenModal([&](QWidget*) {
        TF_Titulo_Pagar_Detalhe_Custo& d = *detalhe->F_Custo;
        Query& q = *detalhe->Q_Custo_Titulo_Pagar;
        struct Caso
        {
            int empenho;
            int objeto;
            QString aviso; // empty: accepted
        };
        // The accepted pair has to stay last: the descriptions checked after the loop are the ones
        // it leaves. 13 fails by its group and 11/6 by the user's permission, each with its own
        // text.
        const Caso casos[] = {
            {13, 5,
             u"Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou "
             "não ser um empenho financeiro! Verifique no cadastro de empenho!"_s},
            {11, 6,
             u"Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não estar "
             "ativo ou não pertencer a este empenho! Verifique no cadastro de empenho!"_s},
            {11, 5, {}},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.empenho * 100 + c.objeto);
            q.FieldByName(u"CODIGO_EMPENHO"_s).setValue(c.empenho);
            q.FieldByName(u"CODIGO_OBJETO_CUSTO"_s).setValue(c.objeto);
            if (!c.aviso.isEmpty())
                dialogs->queue(DialogButton::Ok);
            // The exits are called directly instead of moving the focus. A refusal shows its
            // warning and then throws SilentAbort, so the second exit is skipped when the first
            // refuses, and one queued OK per case is enough. An abort in the accepted case fails
            // as well, since the last text is not empty.
            try {
                d.DBEdit3Exit();
                d.DBEdit2Exit();
                EXPECT_TRUE(c.aviso.isEmpty());
            } catch (const SilentAbort&) {
                EXPECT_EQ(dialogs->shownTexts().last(), c.aviso);
            }
        }
        // The commitment's description carries its code in parentheses, while the cost object's is
        // the bare name.
        EXPECT_EQ(q.FieldByName(u"DESCRICAO_EMPENHO"_s).AsString(), u"(11) Insumos"_s);
        EXPECT_EQ(q.FieldByName(u"DESCRICAO_OBJETO_CUSTO"_s).AsString(), u"Abate"_s);
        // Drops the pending line before leaving; this test is about the edits and stores nothing.
        q.Cancel();
        d.B_Sair->Click();
    });
    detalhe->b_adiciona->Click();
}

// Unified chart: the commitment is a ledger account (of the company or of the head it is a branch
// of); the account's cost centre and listed objects fix, clear or restrict the line's cost object.
TEST_F(DistribuicaoCustoTest, PlanoDeContasUnificado)
{
    // Set before abre, so that the window already opens in this mode.
    exec(u"UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1"_s);
    exec(u"INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, "
         "CODIGO_GRUPO_EMPENHO) VALUES (14, 'Manutenção', 1, 1, 1), (15, 'Sintética', 1, 1, 1)"_s);
    exec(u"INSERT INTO KORVA_FIS.FILIAL VALUES (2, 1)"_s);
    // CONTA holds the commitment's code, which is how 11, 12, 14 and 15 find their accounts.
    // Account 11 exists only under company 2, so it is reached through the FILIAL row above. 104
    // is the parent of 105, which makes commitment 15 an account that cannot be charged.
    exec(u"INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, ATIVA, "
         "POSSUI_CENTRO_CUSTO, CODIGO_CONTA_PAI) VALUES (100, 2, 11, 'Insumos', 1, 1, NULL), "
         "(101, 1, 12, 'Fretes', 1, 0, NULL), (102, 1, 14, 'Manutenção', 1, 1, NULL), "
         "(104, 1, 15, 'Sintética', 1, 0, NULL), (105, 1, 1501, 'Analítica', 1, 0, 104)"_s);
    // Account 100 lists one object, so there is nothing to choose. Account 102 lists two, and the
    // user's permission for object 5 alone then decides between them.
    exec(u"INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (100, 5), (102, 5), (102, 6)"_s);
    struct Caso
    {
        int empenho;
        QVariant objeto;
        QString mensagem; // empty: stored
        // The object expected in the stored row, which may differ from the typed one; left empty
        // it means NULL, and it is not looked at when a message is expected.
        QVariant gravado = {};
    };
    // For 14 the account accepts both 5 and 6, so the refusal of 6 comes from the user's
    // permission, although the message names both possible causes.
    const Caso casos[] = {
        {11, 6, {}, 5},   // the account's only object replaces the typed one
        {12, 6, {}, {}},  // no cost centre: no object
        {14, 6,
         u"Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, verifique no "
         "Plano de Contas Unificado, aba Objeto Custo!"_s},
        {14, 5, {}, 5},
        {15, {}, u"Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro "
                 "de Plano de Contas! "_s},
    };
    abre(40);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empenho);
        exec(u"DELETE FROM KORVA_FIN.CUSTO_TITULO_PAGAR"_s);
        detalhe->AbreCustos();
        QString legenda;
        const QString mensagem = gravaLinha(detalhe->b_adiciona, !c.mensagem.isEmpty(), [&](Query& q) {
            legenda = detalhe->F_Custo->Label3->text();
            q.FieldByName(u"CODIGO_EMPENHO"_s).setValue(c.empenho);
            // The object is typed after this call, so whatever the account fixed has been
            // overwritten by the time of the save. In the first case 6 is in the field, and the 5
            // found in the table shows that the account is applied again later.
            detalhe->F_Custo->verifica_conta_contabil(c.empenho); // what leaving the account edit runs first
            q.FieldByName(u"CODIGO_OBJETO_CUSTO"_s).setValue(c.objeto);
        });
        EXPECT_EQ(legenda, u"Conta Contábil"_s);
        EXPECT_EQ(mensagem, c.mensagem);
        if (c.mensagem.isEmpty())
            EXPECT_EQ(scalar(u"SELECT CODIGO_OBJETO_CUSTO FROM KORVA_FIN.CUSTO_TITULO_PAGAR"_s), c.gravado);
        else
            EXPECT_EQ(rowCount(u"KORVA_FIN.CUSTO_TITULO_PAGAR"_s), 0);
    }
}

// Inside the note-costing period a new line or another commitment is refused; the amount may change.
TEST_F(DistribuicaoCustoTest, LinhasFixadasPelaNotaDeEntrada)
{
    // The period begins 30 days ago and the note entered 10 days ago, which puts it inside. A note
    // dated before the start would not exercise the rule.
    exec(u"UPDATE KORVA.CONFIG_KORVA SET DATA_SISTEMA_CUSTO_NE = :D"_s, {{u"D"_s, kHoje.addDays(-30)}});
    exec(u"INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, VALOR_TOTAL, ORIGEM, DATA_ENTRADA) "
         "VALUES (7, 1, 300, 'M', :D)"_s,
         {{u"D"_s, kHoje.addDays(-10)}});
    // No WHERE is needed, as title 40 is the only one. This ties it to note 7.
    exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 7, ORIGEM = 'M'"_s);
    // Makes 12/5 a valid pair, so that changing the line to 12 can only be refused because of the
    // note. The new line tried below uses 11/5, valid as well, for the same reason.
    exec(u"INSERT INTO KORVA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (12, 1, 5)"_s);
    linha(900, 11, 5, 300);
    abre(40);
    EXPECT_EQ(gravaLinha(detalhe->b_adiciona, true,
                         [](Query& q) {
                             q.FieldByName(u"CODIGO_EMPENHO"_s).setValue(11);
                             q.FieldByName(u"CODIGO_OBJETO_CUSTO"_s).setValue(5);
                         }),
              kFixadoPelaNota);
    EXPECT_EQ(gravaLinha(detalhe->b_modifica, true, [](Query& q) { q.FieldByName(u"CODIGO_EMPENHO"_s).setValue(12); }),
              kFixadoPelaNota);
    // The refused change to 12 was cancelled, so this edit starts from the stored line. The 250 is
    // less than the title's 300: saving a line does not demand that the distribution is complete.
    EXPECT_EQ(gravaLinha(detalhe->b_modifica, false, [](Query& q) { q.FieldByName(u"VALOR"_s).setAsFloat(250); }), QString());
    EXPECT_EQ(scalar(u"SELECT VALOR FROM KORVA_FIN.CUSTO_TITULO_PAGAR"_s).toDouble(), 250.0);
    EXPECT_EQ(scalar(u"SELECT CODIGO_EMPENHO FROM KORVA_FIN.CUSTO_TITULO_PAGAR"_s).toInt(), 11);
}

// The sum is compared with the title's value as two-decimal texts.
TEST_F(DistribuicaoCustoTest, VerificaRateioAoCentavo)
{
    exec(u"UPDATE KORVA_FIN.ESPECIE_TITULO SET OBRIGATORIO_RATEIO_CUSTO_PAGAR = 1 WHERE SEQUENCIAL_ESPECIE_TITULO = 3"_s);
    struct Caso
    {
        QList<double> linhas;
        QString soma; // empty: accepted
    };
    // The first pair adds up to 299.999, which is 300,00 with two decimals and equals the title's
    // text. The second is a whole cent short and reads 299,99. A title without lines counts as
    // 0,00 and is refused too.
    const Caso casos[] = {
        {{150.002, 149.997}, {}}, // 299,999: under half a cent
        {{150, 149.99}, u"299,99"_s},
        {{}, u"0,00"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.soma.toStdString());
        exec(u"DELETE FROM KORVA_FIN.CUSTO_TITULO_PAGAR"_s);
        int id = 900;
        // Lines go in before abre, which loads them; each takes its own id from 900 on.
        for (double v : c.linhas)
            linha(id++, 11, 5, v);
        abre(40);
        const qsizetype antes = dialogs->shownTexts().size();
        if (c.soma.isEmpty()) {
            EXPECT_NO_THROW(detalhe->Verifica_Rateio());
            continue;
        }
        // One OK for one message: the check shows its text first and then throws SilentAbort.
        dialogs->queue(DialogButton::Ok);
        EXPECT_THROW(detalhe->Verifica_Rateio(), SilentAbort);
        EXPECT_EQ(dialogs->shownTexts().last(),
                  u"O total do rateio custo ( %1 ) não confere com o \nvalor do título ( 300,00 ) !"_s.arg(c.soma));
        // Closing the window runs the same check and stays open.
        dialogs->queue(DialogButton::Ok);
        // A QCloseEvent starts out accepted, so finding it not accepted proves that the window
        // turned the close down. sendEvent runs the handler at once, which lets the result be read
        // on the next line.
        QCloseEvent fechar;
        QApplication::sendEvent(detalhe, &fechar);
        EXPECT_FALSE(fechar.isAccepted());
        // One message from the direct call and one from the close, and no further question between
        // them.
        EXPECT_EQ(dialogs->shownTexts().size(), antes + 2);
        // Takes the title out of edit before the next case opens it again.
        Q->Cancel();
    }
}

TEST_F(DistribuicaoCustoTest, ExcluirAvisaOQueFaltaDistribuir)
{
    linha(900, 11, 5, 200);
    linha(901, 11, 5, 100);
    abre(40);
    EXPECT_EQ(detalhe->DBGrid2->cellText(0, 2), u"(11) Insumos"_s);
    EXPECT_EQ(detalhe->lbDistribuido->text(), u"300,00"_s);
    EXPECT_EQ(detalhe->lbADistribuir->text(), u"0,00"_s);
    Capturas::captura(*detalhe, u"TF_Titulo_Pagar_Detalhe_Custos"_s);
    // The warning gives what is missing after the delete: removing the 100 leaves 200 of 300
    // distributed, so 100; removing the 200 leaves nothing, so 300. Its amounts have no decimals,
    // unlike the labels.
    for (const char* falta : {"100", "300"}) {
        // The first pass moves to the 100 line. In the second that line is gone, Locate finds
        // nothing, and the single record left is the one to delete.
        ASSERT_TRUE(detalhe->Q_Custo_Titulo_Pagar->Locate(u"VALOR"_s, 100.0) || detalhe->Q_Custo_Titulo_Pagar->RecordCount() == 1);
        // Answers are used in the order the dialogs appear: the confirmation first, then the
        // warning.
        dialogs->queue(DialogButton::Yes); // "Deseja excluir registro?"
        dialogs->queue(DialogButton::Ok);
        detalhe->b_exclui->Click();
        EXPECT_EQ(dialogs->shownTexts().last(),
                  u"Atenção! Faltam %1 a serem distribuídos na apuração dos custos!!!"_s.arg(QLatin1String(falta)));
    }
    EXPECT_EQ(rowCount(u"KORVA_FIN.CUSTO_TITULO_PAGAR"_s), 0);
    // Without lines the title's whole value is still to distribute.
    EXPECT_EQ(detalhe->lbDistribuido->text(), QString());
    // With no lines the two labels differ in kind: the distributed one is blank, not 0,00, while
    // this one shows the whole value.
    EXPECT_EQ(detalhe->lbADistribuir->text(), u"300,00"_s);
}

// The distribution table's apply button: the title's value on screen is stored first, since the
// server splits the stored one; the lines come only after Yes, committed by this window alone.
TEST_F(DistribuicaoCustoTest, TabelaDeRateioPeloBotaoAplica)
{
    exec(u"INSERT INTO KORVA_GER.TABELA_RATEIO VALUES (7, 'Abate e fretes')"_s);
    // The items are percentages, 60 for 11 with object 5 and 40 for 12 without an object: a title
    // of 400 gives 240 and 160.
    exec(u"INSERT INTO KORVA_GER.TABELA_RATEIO_ITEM VALUES (1, 7, 11, 5, 60), (2, 7, 12, NULL, 40)"_s);
    const QString pergunta = u"Deseja incluir a Distribuição Financeira com base na Tabela Abate e fretes?"_s;
    // Ordered by commitment so that the rows can be compared with the expected list position by
    // position.
    const QString linhas = u"SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR FROM KORVA_FIN.CUSTO_TITULO_PAGAR "
                           "ORDER BY CODIGO_EMPENHO"_s;
    struct Caso
    {
        const char* nome;
        bool edita;         // else looked at: the title is not written
        double valor;       // typed in the window before the click
        const char* tabela;
        // Kept apart from DialogButton::No: an empty optional means that no dialog at all may
        // appear, and the count of shown texts checks that.
        std::optional<DialogButton> resposta; // none: no question
        bool devolucao;     // inside the caller's transaction
        double gravado;     // VALOR stored afterwards
        QList<QVariantList> custos;
    } casos[] = {
        {"valor novo, Sim", true, 400, "7", DialogButton::Yes, false, 400, {{11, 5, 240.0}, {12, QVariant(), 160.0}}},
        {"valor novo, Não", true, 400, "7", DialogButton::No, false, 400, {{11, 5, 300.0}}},
        {"sem tabela", true, 400, "", std::nullopt, false, 400, {{11, 5, 300.0}}},
        {"consulta", false, 300, "7", DialogButton::Yes, false, 300, {{11, 5, 180.0}, {12, QVariant(), 120.0}}},
        {"devolução", true, 500, "7", DialogButton::Yes, true, 500, {{11, 5, 300.0}, {12, QVariant(), 200.0}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from the stored 300 with one full line, so a change to 400 or 500 must
        // come from the click, and a line of 300 left afterwards shows that nothing was replaced.
        exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 300"_s);
        exec(u"DELETE FROM KORVA_FIN.CUSTO_TITULO_PAGAR"_s);
        linha(900, 11, 5, 300);
        abre(40);
        registro->utiliza_devolucao = c.devolucao ? 1 : 0;
        if (c.edita)
            Q->FieldByName(u"VALOR"_s).setAsFloat(c.valor);
        else
            Q->Cancel();
        // Setting the text from code does not leave the edit, so the exit handler is called by
        // hand to take the table code in before the button is used.
        detalhe->Edit2->setText(QString::fromLatin1(c.tabela));
        detalhe->Edit2Exit();
        Database& base = *Q->database();
        // Begun after the starting line was written, so the rollback further down undoes the
        // button's work and keeps that line.
        if (c.devolucao)
            base.StartTransaction();
        const qsizetype antes = dialogs->shownTexts().size();
        if (c.resposta)
            dialogs->queue(*c.resposta);
        detalhe->SpeedButton5->Click();
        EXPECT_TRUE(dialogs->allAnswersUsed());
        EXPECT_EQ(dialogs->shownTexts().size(), antes + (c.resposta ? 1 : 0));
        if (c.resposta) {
            EXPECT_EQ(dialogs->shownTexts().last(), pergunta);
        }
        // Holds for the answer No and for the missing table as well: the typed 400 is stored
        // although the lines stay as they were.
        EXPECT_EQ(scalar(u"SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR"_s).toDouble(), c.gravado);
        EXPECT_EQ(rows(linhas), c.custos);
        EXPECT_EQ(detalhe->Q_Custo_Titulo_Pagar->RecordCount(), c.custos.size()) << "the grid shows the lines";
        // The click leaves the title as it found it: still in edit when it was being changed,
        // still in browse when only looked at.
        EXPECT_EQ(Q->State(), c.edita ? dsEdit : dsBrowse);
        if (c.devolucao) {
            // Had the window committed by itself, no transaction would be open here and the
            // rollback would not bring back the single line of 300.
            EXPECT_TRUE(base.InTransaction()) << "the caller's transaction is left to the caller";
            base.Rollback();
            EXPECT_EQ(rows(linhas), (QList<QVariantList>{{11, 5, 300.0}}));
        }
        if (Q->State() != dsBrowse)
            Q->Cancel();
    }
    registro->utiliza_devolucao = 0;
}

// Gives the title two cost lines, 200 and 100, so that generated titles have to carry a split cost
// and not just one line equal to their value.
class ParcelasPelaJanelaTest : public DistribuicaoCustoTest
{
protected:
    void SetUp() override
    {
        DistribuicaoCustoTest::SetUp();
        linha(900, 11, 5, 200);
        linha(901, 11, 5, 100);
    }

    /// b_parcela with the installment window answered: parcelas, "Dia Fixo" from 31/01/2026, OK.
    void geraPelaJanela(const QString& parcelas, const std::function<void(TF_GerarParcelasContasPagar&)>& confere = {})
    {
        whenModal([&](QWidget* janela) {
            auto& p = *detalhe->F_Parcelas;
            EXPECT_EQ(janela, &p);
            // Runs before the fields are filled, so it sees what the window itself proposed.
            if (confere)
                confere(p);
            p.Edit1->setText(parcelas);
            p.AdrockRadioGroup1->setItemIndex(1);
            p.cxDateEdit1->setDate(QDate(2026, 1, 31));
            // Queued for both outcomes: the OK closes either the success message or the refusal.
            dialogs->queue(DialogButton::Yes); // "Confirma a criação das parcelas?"
            dialogs->queue(DialogButton::Ok);
            p.B_OK->Click();
            p.B_Sair->Click();
        });
        detalhe->b_parcela->Click();
        EXPECT_TRUE(modalActionsDone());
    }

    /// Generated titles whose cost lines add up to their own amount.
    int titulosComCustoCerto()
    {
        // Tests that use this set the sequence to 100 first, so generated titles have keys from
        // 101 on and the source, 40, stays out. A title without cost lines is not counted, because
        // comparing with a NULL sum is not true.
        return scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR > 100 AND "
                      "T.VALOR = (SELECT SUM(C.VALOR) FROM KORVA_FIN.CUSTO_TITULO_PAGAR C "
                      "WHERE C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"_s)
            .toInt();
    }
};

TEST_F(ParcelasPelaJanelaTest, DuplicadoNaTerceiraNaoGeraNada)
{
    // Takes the number the third installment would get, after 123-2 and 123-3, so the failure
    // comes when two have already been through.
    titulo({.chave = 60, .numero = u"123-4"_s});
    exec(u"UPDATE SYS.SEQUENCES SET LAST_VALUE = 100 WHERE NAME = 'KORVA_FIN.SQ_TITULO_PAGAR'"_s);
    abre(40);
    geraPelaJanela(u"3"_s);
    EXPECT_EQ(dialogs->shownTexts().last(),
              u"Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, espécie e empresa!"_s);
    EXPECT_FALSE(dialogs->shownTexts().contains(u"Parcelas geradas com sucesso !"_s));
    // The source and the title in the way; the two installments before the clash are gone, and so
    // are their cost lines.
    EXPECT_EQ(rowCount(u"KORVA_FIN.TITULO_PAGAR"_s), 2);
    EXPECT_EQ(rowCount(u"KORVA_FIN.CUSTO_TITULO_PAGAR"_s), 2);
    EXPECT_EQ(detalhe->F_Parcelas->v_new_sequencial, 0);
    EXPECT_EQ(Q->FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).AsInteger(), 40) << "the source shown again";
}

TEST_F(ParcelasPelaJanelaTest, SerieECustosQueSomamCadaParcela)
{
    exec(u"UPDATE SYS.SEQUENCES SET LAST_VALUE = 100 WHERE NAME = 'KORVA_FIN.SQ_TITULO_PAGAR'"_s);
    abre(40);
    geraPelaJanela(u"3"_s, [](TF_GerarParcelasContasPagar& p) { EXPECT_EQ(p.Edit1->text(), u"1"_s); });
    EXPECT_EQ(dialogs->shownTexts().last(), u"Parcelas geradas com sucesso !"_s);
    EXPECT_EQ(titulosComCustoCerto(), 3);
    // The fixed day is 31 and February 2026 has 28 days, so the due date falls on the last day of
    // the month instead of running into March.
    EXPECT_EQ(scalar(u"SELECT DATA_VENCIMENTO FROM KORVA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = '123-2'"_s).toDate(),
              QDate(2026, 2, 28));
    // The detail window goes on with the last installment.
    EXPECT_EQ(Q->FieldByName(u"NUMERO_TITULO"_s).AsString(), u"123-4"_s);
    EXPECT_EQ(Q->State(), dsEdit);
    EXPECT_EQ(detalhe->gerou_parcela, 1);
}

// A mistyped interval is refused as a mistyped count is, before the question: read as 0 days it put
// every installment on the start date.
TEST_F(ParcelasPelaJanelaTest, PrazoQueNaoEInteiroNaoGeraNada)
{
    abre(40);
    QStringList erros;
    // An exception raised inside a button's handler ends up here and not at the test's Click, so
    // it is collected for the comparison below. The handler refers to a local list and has to be
    // removed before the test ends.
    setApplicationExceptionHandler([&erros](std::exception_ptr e) { erros << exceptionMessage(e); });
    whenModal([&](QWidget*) {
        auto& p = *detalhe->F_Parcelas;
        p.Edit1->setText(u"3"_s);
        p.AdrockRadioGroup1->setItemIndex(2);
        p.cxDateEdit1->setDate(QDate(2026, 1, 31));
        // A three followed by the letter O, not thirty. Index 2 of the radio group above is the
        // option that reads this interval.
        p.Edit2->setText(u"3O"_s);
        p.B_OK->Click();
        p.B_Sair->Click();
    });
    detalhe->b_parcela->Click();
    setApplicationExceptionHandler({});
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(erros, QStringList{u"'3O' não é um valor inteiro válido"_s});
    EXPECT_EQ(rowCount(u"KORVA_FIN.TITULO_PAGAR"_s), 1);
}

TEST_F(ParcelasPelaJanelaTest, ContratoDeMilSobreTrezentos)
{
    exec(u"UPDATE SYS.SEQUENCES SET LAST_VALUE = 100 WHERE NAME = 'KORVA_FIN.SQ_TITULO_PAGAR'"_s);
    abre(40);
    // Set before the installment window opens, because its suggested count comes from them: 1000 /
    // 300 = 3.33, shown as 3.
    registro->v_CadastroContrato = true;
    registro->v_ValorContrato = 1000;
    geraPelaJanela(u"3"_s, [](TF_GerarParcelasContasPagar& p) {
        EXPECT_EQ(p.Edit1->text(), u"3"_s) << "3,33 rounded";
        EXPECT_TRUE(p.DBText1->isVisibleTo(&p));
    });
    // Under a contract the source counts as the first of the three, so only two titles are added.
    EXPECT_EQ(rowCount(u"KORVA_FIN.TITULO_PAGAR"_s), 3);
    // The last installment takes what is left of the contract: 1000 - 300 - 300 = 400. Its cost
    // lines therefore cannot be plain copies of 200 and 100, which the next check confirms.
    EXPECT_EQ(scalar(u"SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = '123-3'"_s).toDouble(), 400.0);
    EXPECT_EQ(titulosComCustoCerto(), 2);
}

} // namespace
