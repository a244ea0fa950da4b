// The detail window's instruction tab driven through its buttons and the instruction dialog, on a
// register opened on the title as a clerk reaches it: the buttons by row, the checks before an
// instruction is written or deleted, the locks, the abatement the database makes of a value
// instruction (and takes back), and the observation viewer.
#include "tests/receivables/TituloReceberTest.h"
#include "tests/support/Capturas.h"

#include "dbserver/ServerClock.h"
#include "framework/routines/EdicaoConsulta.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/testing/UiDriver.h"
#include "receivables/AssistenteDevolucao.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "receivables/TF_Titulo_Receber_Novo_Observacao_Instrucao.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>

#include <sqlite3.h>

namespace {

// Today's date with a fixed time of 10:00:00, taken once when the program starts. The fixed time
// lets a test expect an exact creation time, such as 10:00:01 for the first instruction added
// through the dialog.
const QDateTime kAgora(QDate::currentDate(), QTime(10, 0, 0));

// Compared whole with the last message shown, so a change of wording in the window has to be made
// here too.
const QString kOrdem = u"Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo "
                       "devem ser excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a "
                       "primeira a ser excluída."_s;
// Both the save of a modified instruction and the delete are expected to show this text; the case
// of the financial return counts it twice.
const QString kDevolucao = u"Esta instrução foi gerada através da uma devolução financeira, utilize este programa "
                           "(Devolução Financeira) para efetuar a manutenção da instrução."_s;

// Fixture of the instruction tests. SetUp lays the catalogue and one title in the database, a test
// may add ready-made rows with existente, and abre then opens the window that the other helpers
// drive. Rows have to be in place before abre if the window is to be opened on them.
class InstrucoesTituloReceber : public TituloReceberTest
{
protected:
    void SetUp() override
    {
        TituloReceberTest::SetUp();
        // Installs the address of a member of this fixture as the server clock, so TearDown has to
        // take it out again while the fixture still exists.
        setServerClockForTesting(&relogio);
        // Lets deletes through by default; the case of the user without an employee row removes
        // this row to see the refusal.
        exec(u"UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_INSTRUCOES = 1"_s);
        // With 1 here an approved instruction that needs approval cannot be modified; the case
        // about approval also tries NULL and 0.
        exec(u"UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = 1"_s);
        // One catalogue entry for each behaviour the tests look at. Codes 1 and 2 update the title
        // and ask for a complement, 3 has none, 4 is refused in this window, 5 gets its complement
        // from the dialog, 6 locks the local company and 7 needs approval.
        struct Instrucao
        {
            int codigo;
            const char* descricao;
            const char* campo;
            int atualiza, complemento;
            const char* tipo;
            // Zero by default, so that entry 7 alone has to name it.
            int aprovacao = 0;
        } instrucoes[] = {
            {1, "Abatimento", "V", 1, 1, "N"},           {2, "Prorrogação", "D", 1, 1, "D"},
            {3, "Protesto", "P", 0, 0, nullptr},         {4, "Alteração de espécie", "I", 0, 0, nullptr},
            {5, "Concessão de desconto", "T", 0, 1, "V"}, {6, "Troca de local", "L", 0, 1, "C"},
            {7, "Baixa com aprovação", "B", 0, 0, nullptr, 1},
        };
        // A null pointer becomes an empty QVariant instead of an empty string, so entries 3, 4 and
        // 7 go in without a complement type. The conversion from UTF-8 keeps the accents of the
        // descriptions.
        const auto texto = [](const char* t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); };
        for (const Instrucao& i : instrucoes)
            exec(u"INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, "
                 "ATUALIZA_TITULO, COMPLEMENTO, TIPO_COMPLEMENTO, NECESSITA_APROVACAO, VISIVEL_TITULO_RECEBER) "
                 "VALUES (:C, :D, :M, :A, :COMP, :T, :AP, 1)"_s,
                 {{u"C"_s, i.codigo}, {u"D"_s, texto(i.descricao)}, {u"M"_s, texto(i.campo)}, {u"A"_s, i.atualiza},
                  {u"COMP"_s, i.complemento}, {u"T"_s, texto(i.tipo)}, {u"AP"_s, i.aprovacao}});
        // Code 8 exists but is hidden from this window. The dialog test expects it to be refused
        // with the same message as code 99, which is not in the catalogue at all.
        exec(u"INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, VISIVEL_TITULO_RECEBER) "
             "VALUES (8, 'Só no lote', 0)"_s);
        // The amounts in the abatement test start from this 500: an abatement of 200 leaves 300,
        // and a further 300 leaves 0.
        titulo({.chave = 1, .valor = 500});
    }

    void TearDown() override
    {
        // Done before the fixture is destroyed, since the installed pointer leads to its relogio
        // member and would otherwise outlive it.
        setServerClockForTesting(nullptr);
        TituloReceberTest::TearDown();
    }

    /// The register opened on title 1 and its detail window shown on the title in edit, on the
    /// instruction tab.
    void abre()
    {
        // Destroys the previous register before the next one is built. The assignment below alone
        // would build the new one first, and two registers would exist side by side for a moment.
        registro.reset();
        registro = RegistroDoTituloReceber(1, 0);
        // A plain pointer to the register; registro keeps the ownership, so this pointer and d are
        // good until the next reset.
        F_Titulo_Receber_Novo = registro.get();
        Q = registro->Q_Titulo_Receber;
        d = registro->F_Titulo_Receber_Novo_Detalhe;
        // Put in edit before the window is shown, as the tests later expect to find the title
        // still in dsEdit after instructions were added, modified or deleted.
        Q->Edit();
        d->show();
        d->PageControl1->setActivePage(d->TabSheet5);
    }

    /// An instruction row as another program would have left it, created sec seconds after now.
    void existente(int chave, int codigo, const QString& complemento, int seg, const QString& extra = {})
    {
        // The times lie an hour before kAgora: seg 1 gives 09:00:01 and seg 2 gives 09:00:02. What
        // counts is their order among themselves, which decides which instruction is the newest.
        // The creator is JOAO, so a test can tell an untouched creator from the user MARIA.
        exec(u"INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
             "SEQUENCIAL_TITULO_RECEBER, DATA, DATA_CRIACAO, COMPLEMENTO, USUARIO_CRIACAO) "
             "VALUES (:K, :C, 1, :D, :D, :COMP, 'JOAO')"_s,
             {{u"K"_s, chave}, {u"C"_s, codigo}, {u"D"_s, kAgora.addSecs(seg - 3600)}, {u"COMP"_s, complemento}});
        // extra is pasted into the statement as the text of a SET list, for example
        // SEQUENCIAL_REMESSA = 40, so its string values need their own quotes. Left empty, the row
        // stays as inserted.
        if (!extra.isEmpty())
            exec(u"UPDATE KORVA_FIN.INSTRUCAO_TITULO SET "_s + extra + u" WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :K"_s,
                 {{u"K"_s, chave}});
    }

    /// Adds through "Adiciona", typing the code and (unless empty) the complement; a refused save
    /// leaves the dialog without saving.
    void adiciona(const QString& codigo, const QString& complemento = {}, const QString& observacao = {})
    {
        // Moves the clock on for each add, so that two instructions never share a creation time.
        // The first add of a test is written at 10:00:01, the second at 10:00:02.
        relogio.set(relogio.now().addSecs(1));
        // Registered before the click below, because the click opens the modal dialog and does not
        // come back until it closes; the action runs in between.
        whenModal([=, this](QWidget* janela) {
            TF_Titulo_Receber_Novo_Detalhe_Instrucao* j = d->JanelaInstrucao();
            ASSERT_EQ(janela, j);
            UiDriver::typeInto(j->DBEdit1, codigo);
            // Skipped for an instruction such as code 5, whose complement the dialog fills in
            // itself and makes read only.
            if (!complemento.isEmpty())
                UiDriver::typeInto(j->DBEdit2, complemento);
            // Set through the field behind the memo, not by simulated typing.
            if (!observacao.isEmpty())
                j->DBMemo1->field()->setAsString(observacao);
            j->B_Grava->Click();
            // A dialog still visible means the save was refused. Leaving it then asks whether to
            // save, and the No is queued here, at the last moment, so that it comes after the
            // answer the caller queued for the refusal itself.
            if (j->isVisible()) {
                dialogs->queue(DialogButton::No);
                j->B_Sair->Click();
            }
        });
        d->b_add_instrucao->Click();
        // Fails when the dialog never opened, in which case nothing of the action above was
        // checked.
        EXPECT_TRUE(modalActionsDone());
    }

    /// "Exclui" on the instruction with that key, answering the question (when asked) with sim.
    void exclui(int chave, std::initializer_list<DialogButton> respostas)
    {
        // The delete acts on the current row, hence the move first. A failed ASSERT leaves this
        // helper but not the calling test, which goes on to its own checks.
        ASSERT_TRUE(d->Q_Instrucao->Locate(u"SEQUENCIAL_INSTRUCAO_RECEBER"_s, chave));
        // Queued in the order in which the dialogs come up: {Yes, Ok} confirms the delete and then
        // closes a refusal, while a lone Ok stands for a refusal that comes without any question.
        for (DialogButton r : respostas)
            dialogs->queue(r);
        d->b_del_instrucao->Click();
    }

    /// "Modifica" on the instruction with that key, typing the observation and saving.
    void modifica(int chave, const QString& observacao)
    {
        ASSERT_TRUE(d->Q_Instrucao->Locate(u"SEQUENCIAL_INSTRUCAO_RECEBER"_s, chave));
        // Like adiciona, the script is registered before the click that opens the dialog. The
        // fields checked here are expected to be disabled each time the dialog opens on an
        // existing instruction, even one whose save will be refused.
        whenModal([=, this](QWidget*) {
            TF_Titulo_Receber_Novo_Detalhe_Instrucao* j = d->JanelaInstrucao();
            for (QWidget* w : std::initializer_list<QWidget*>{j->DBEdit1, j->DBEdit2, j->AdrockDBDateTimeEdit1, j->b_instrucao})
                EXPECT_FALSE(w->isEnabled()) << "only the observation of an instruction may change";
            j->DBMemo1->field()->setAsString(observacao);
            j->B_Grava->Click();
            // As in adiciona, a refused save leaves the dialog open; No discards the typed
            // observation, so the stored one should be unchanged.
            if (j->isVisible()) {
                dialogs->queue(DialogButton::No);
                j->B_Sair->Click();
            }
        });
        d->b_mod_Instrucao->Click();
        EXPECT_TRUE(modalActionsDone());
    }

    // Counts the whole table, which is enough because the fixture creates a single title.
    int instrucoes() { return rowCount(u"KORVA_FIN.INSTRUCAO_TITULO"_s); }
    // Moves to the row so that the window works out its buttons for it, then checks that Exclui2
    // and the delete button agree before reporting the state. A missing row is recorded as a
    // failure and the answer then belongs to whichever row is current.
    bool podeExcluir(int chave)
    {
        EXPECT_TRUE(d->Q_Instrucao->Locate(u"SEQUENCIAL_INSTRUCAO_RECEBER"_s, chave));
        EXPECT_EQ(d->Exclui2->isEnabled(), d->b_del_instrucao->isEnabled());
        return d->b_del_instrucao->isEnabled();
    }
    bool podeModificar(int chave)
    {
        EXPECT_TRUE(d->Q_Instrucao->Locate(u"SEQUENCIAL_INSTRUCAO_RECEBER"_s, chave));
        return d->b_mod_Instrucao->isEnabled();
    }
    // True when both discount fields are open, false as soon as either is locked.
    bool descontoEditavel() { return d->DBEdit7->isEnabled() && d->DBDateEdit4->isEnabled(); }

    /// A fresh scripted dialog service (the old one gives the service back first).
    void novosDialogos()
    {
        // Also starts an empty record of messages, so that comparisons with shownTexts see just
        // what comes up from here on.
        dialogs.reset();
        dialogs = std::make_unique<ScriptedDialogs>();
    }

    // Set anew for every test, as each test gets its own fixture, but shared by the cases inside
    // one test; adiciona moves it forward.
    FixedClock relogio{kAgora};
    // Null until abre sets it, and replaced by each further abre. The register owns the window, so
    // this pointer must not be kept across a reopening.
    TF_Titulo_Receber_Novo_Detalhe* d = nullptr;
};

// The tab's edge cases, each on a title opened afresh.
TEST_F(InstrucoesTituloReceber, TheTabsCases)
{
    // prepara runs before the window is opened and writes what it should find; confere runs on the
    // open window. State that must be present at opening belongs in the first.
    struct Caso
    {
        const char* nome;
        std::function<void()> prepara;
        std::function<void()> confere;
    };
    // The lambdas capture the fixture and read d when they are called, so each case works on the
    // window its own abre created.
    const Caso casos[] = {
        {"a title without instructions: nothing to change or delete, nothing locked", [] {},
         [&] {
             EXPECT_FALSE(d->b_mod_Instrucao->isEnabled());
             EXPECT_FALSE(d->b_del_instrucao->isEnabled());
             EXPECT_FALSE(d->Exclui2->isEnabled());
             EXPECT_TRUE(d->b_add_instrucao->isEnabled());
             EXPECT_TRUE(d->DBEdit11->isEnabled());
             EXPECT_TRUE(d->b_Local->isEnabled());
             EXPECT_TRUE(descontoEditavel());
         }},
        {"sent in a remittance or answered by a return: not deleted",
         [&] {
             // The key 40 and the number 12 differ on purpose for the check below: the grid has to
             // show the number of the remittance, not its key.
             exec(u"INSERT INTO KORVA_FIN.REMESSA (SEQUENCIAL_REMESSA, NUMERO_REMESSA, DATA) VALUES (40, 12, SYSDATE)"_s);
             exec(u"INSERT INTO KORVA_FIN.RETORNO (SEQUENCIAL_RETORNO, DATA) VALUES (50, SYSDATE)"_s);
             // The plain row 10 is the control: it shows that the delete button is off for rows 11
             // and 12 because of their links and not for a general reason.
             existente(10, 3, u"."_s, 1);
             existente(11, 3, u"."_s, 2, u"SEQUENCIAL_REMESSA = 40"_s);
             existente(12, 3, u"."_s, 3, u"SEQUENCIAL_RETORNO = 50"_s);
         },
         [&] {
             EXPECT_TRUE(podeExcluir(10));
             EXPECT_FALSE(podeExcluir(11));
             EXPECT_FALSE(podeExcluir(12));
             // The cursor is still on row 12, where podeExcluir left it; that row has a return but
             // no remittance, so the number reads as empty.
             EXPECT_EQ(d->Q_Instrucao->FieldByName(u"NUMERO_REMESSA"_s).AsString(), QString());
             ASSERT_TRUE(d->Q_Instrucao->Locate(u"SEQUENCIAL_INSTRUCAO_RECEBER"_s, 11));
             EXPECT_EQ(d->Q_Instrucao->FieldByName(u"NUMERO_REMESSA"_s).AsInteger(), 12);
         }},
        {"two instructions that update the title go newest first",
         [&] {
             // Both codes update the title, which is what brings the rule of the order into play;
             // row 11 is the newer by one second.
             existente(10, 1, u"100,00"_s, 1);
             existente(11, 2, u"31/12/2030"_s, 2);
         },
         [&] {
             // The question is answered with Yes and the refusal follows, so the count stays at 2.
             // Once 11 is gone, 10 is the newest left and the same delete goes through.
             exclui(10, {DialogButton::Yes, DialogButton::Ok});
             EXPECT_EQ(dialogs->shownTexts().last(), kOrdem);
             EXPECT_EQ(instrucoes(), 2);
             exclui(11, {DialogButton::Yes});
             EXPECT_EQ(instrucoes(), 1);
             exclui(10, {DialogButton::Yes});
             EXPECT_EQ(instrucoes(), 0);
         }},
        {"an approved instruction that needs approval is changed only without payment approval",
         [&] { existente(10, 7, u"."_s, 1, u"SITUACAO_APROVACAO = 'A'"_s); },
         [&] {
             EXPECT_FALSE(podeModificar(10)) << "aprovacao_pagamento 1";
             exec(u"UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = NULL"_s);
             // The row does not change, so the handler is called by hand to work out the buttons
             // again from the new configuration.
             d->Q_InstrucaoAfterScroll();
             EXPECT_FALSE(podeModificar(10)) << "an empty configuration counts as not 0";
             exec(u"UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = 0"_s);
             d->Q_InstrucaoAfterScroll();
             EXPECT_TRUE(podeModificar(10));
             // The delete button is enabled for the same row as well once payment approval is off.
             EXPECT_TRUE(podeExcluir(10));
         }},
        {"a user without an employee row deletes nothing",
         [&] {
             existente(10, 3, u"."_s, 1);
             // Removes the permission together with the row; the loop below puts an employee back
             // before the next case.
             exec(u"DELETE FROM KORVA_RH.FUNCIONARIO"_s);
         },
         [&] {
             // A single Ok is queued, as the refusal is expected before any question about the
             // delete.
             exclui(10, {DialogButton::Ok});
             EXPECT_EQ(dialogs->shownTexts(), QStringList{u"Usuário não possui permissão para excluir a Instrução !"_s});
             EXPECT_EQ(instrucoes(), 1);
         }},
        {"a new instruction that changes the collection species is refused", [] {},
         [&] {
             // Answers the refusal of code 4. If the dialog stays open, adiciona queues its own No
             // behind this one, which is why the checks below look at the first message alone.
             dialogs->queue(DialogButton::Ok);
             adiciona(u"4"_s);
             ASSERT_FALSE(dialogs->shown().isEmpty());
             EXPECT_EQ(dialogs->shown().first().caption, u".:: Atenção ::."_s);
             EXPECT_EQ(dialogs->shown().first().text,
                       u"ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a partir do "
                       "programa específico para inclusão de instruções -> \"Cadastro de Instruções\""_s);
             EXPECT_EQ(instrucoes(), 0);
         }},
        {"an instruction of a financial return is neither changed nor deleted",
         [&] { existente(10, 3, u"."_s, 1, u"ID_BOLETIM_OCORRENCIA_DEV = 77, OBSERVACAO = 'da devolução'"_s); },
         [&] {
             dialogs->queue(DialogButton::Ok);
             modifica(10, u"outra"_s);
             // Here the delete asks first and refuses afterwards, hence two answers; the refusals
             // for a missing permission come without the question.
             exclui(10, {DialogButton::Yes, DialogButton::Ok});
             EXPECT_EQ(dialogs->shownTexts().count(kDevolucao), 2);
             EXPECT_EQ(rows(u"SELECT OBSERVACAO FROM KORVA_FIN.INSTRUCAO_TITULO"_s),
                       (QList<QVariantList>{{u"da devolução"_s}}));
         }},
        {"an instruction the user may not use is neither changed nor deleted",
         [&] {
             existente(10, 3, u"."_s, 1, u"OBSERVACAO = 'antes'"_s);
             // This row withholds instruction 3 from MARIA. It is written straight to the
             // database, as is the instruction, since the dialog would not let her add one.
             exec(u"INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA_USUARIO VALUES (3, 'MARIA', 0)"_s);
         },
         [&] {
             dialogs->queue(DialogButton::Ok);
             modifica(10, u"depois"_s);
             exclui(10, {DialogButton::Ok});
             // The order tells the whole story: the save is refused, leaving the dialog asks about
             // the changed data and gets No, and the delete is refused at once. The delete's text
             // does not name the instruction, unlike the one from the dialog.
             EXPECT_EQ(dialogs->shownTexts(),
                       (QStringList{u"Operação não permitida! Usuário: \"MARIA\", não tem permissão na instrução de "
                                    "cobrança: \"Protesto\".  Por favor, verifique"_s,
                                    u"Dados alterados. Deseja gravar o registro?"_s,
                                    u"Operação não permitida! Usuário: \"MARIA\", não tem permissão na instrução de "
                                    "cobrança.  Por favor, verifique!"_s}));
             EXPECT_EQ(rows(u"SELECT OBSERVACAO FROM KORVA_FIN.INSTRUCAO_TITULO"_s), (QList<QVariantList>{{u"antes"_s}}));
         }},
        {"a discount instruction locks the discount at once; its delete frees it", [] {},
         [&] {
             EXPECT_TRUE(descontoEditavel());
             // No complement is passed because the dialog supplies it for this code.
             adiciona(u"5"_s);
             EXPECT_EQ(instrucoes(), 1);
             EXPECT_FALSE(descontoEditavel());
             EXPECT_TRUE(d->DBEdit11->isEnabled()) << "the local company stays open";
             // The database gave the new instruction its key, so it is read from the current row,
             // which after the add is the new one.
             exclui(static_cast<int>(d->Q_Instrucao->FieldByName(u"SEQUENCIAL_INSTRUCAO_RECEBER"_s).AsInteger()),
                    {DialogButton::Yes});
             EXPECT_EQ(instrucoes(), 0);
             EXPECT_TRUE(descontoEditavel());
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so what an earlier one changed is put back first:
        // instructions, permissions, the abatement of the title and the configuration.
        exec(u"DELETE FROM KORVA_FIN.INSTRUCAO_TITULO"_s);
        exec(u"DELETE FROM KORVA_FIN.INSTRUCAO_COBRANCA_USUARIO"_s);
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET ABATIMENTO = NULL"_s);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = 1"_s);
        // Inserts an employee only when the table is empty, so the row from the set-up is kept and
        // just the case that deleted it gets a new one.
        exec(u"INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, PERMITE_EXCLUIR_INSTRUCOES) "
             "SELECT 1, 'MARIA', 1 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_RH.FUNCIONARIO)"_s);
        c.prepara();
        abre();
        // Comes after abre, so that messages from the opening cannot mix with those of the case.
        novosDialogos();
        c.confere();
        // An answer left over means that an expected question never came up, which the checks of
        // the case alone might not notice.
        EXPECT_TRUE(dialogs->allAnswersUsed());
    }
}

// A value instruction written through the dialog abates the title; the title row shows the
// database's amounts at once, and the delete gives the value back.
TEST_F(InstrucoesTituloReceber, AnAbatementIsReadBackAndItsDeleteGivesItBack)
{
    abre();
    // Reads the open title row and not the database, since the point is that the window has taken
    // over the new amounts. The amounts used are whole numbers, so comparing doubles for equality
    // is exact.
    const auto titulo = [this] {
        return std::pair{Q->FieldByName(u"ABATIMENTO"_s).AsFloat(), Q->FieldByName(u"VALOR_ATUALIZADO"_s).AsFloat()};
    };
    EXPECT_EQ(titulo(), std::pair(0.0, 500.0));
    adiciona(u"1"_s, u"200,00"_s, u"acordo comercial"_s);
    EXPECT_EQ(titulo(), std::pair(200.0, 300.0));
    // 300 is still to be paid, so the flag stays at 0; the next add brings the rest to 300 - 300 =
    // 0 and sets it.
    EXPECT_EQ(d->gerou_abatimento_integral, 0);
    adiciona(u"1"_s, u"300,00"_s);
    EXPECT_EQ(titulo(), std::pair(500.0, 0.0));
    EXPECT_EQ(d->gerou_abatimento_integral, 1) << "the title was left with nothing to pay";
    EXPECT_EQ(Q->State(), dsEdit);
    EXPECT_FALSE(Q->UpdatesPending()) << "the title was read, not changed";
    const QList<QVariantList> gravadas =
        rows(u"SELECT CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO, OBSERVACAO, USUARIO_CRIACAO, SEQUENCIAL_TITULO_RECEBER, "
             "TO_CHAR(DATA_CRIACAO, 'HH24:MI:SS'), USUARIO FROM KORVA_FIN.INSTRUCAO_TITULO "
             "ORDER BY SEQUENCIAL_INSTRUCAO_RECEBER"_s);
    ASSERT_EQ(gravadas.size(), 2);
    // The first six columns have known values; the seventh, the user id, is left out and checked
    // below just for being filled. The time is kAgora plus the one second added by adiciona.
    EXPECT_EQ(gravadas[0].mid(0, 6), (QVariantList{1, u"200,00"_s, u"acordo comercial"_s, u"MARIA"_s, 1, u"10:00:01"_s}));
    EXPECT_FALSE(gravadas[0][6].isNull()) << "the author's database user id";
    // After the second add the cursor is on that instruction, which has no observation; First then
    // moves to the one that has.
    EXPECT_EQ(d->Q_Instrucao->FieldByName(u"OBSERVACAO_MOSTRAR"_s).AsString(), QString());
    d->Q_Instrucao->First();
    EXPECT_EQ(d->Q_Instrucao->FieldByName(u"OBSERVACAO_MOSTRAR"_s).AsString(), u"acordo comercial"_s);
    EXPECT_EQ(d->Q_Instrucao->FieldByName(u"USERNAME"_s).AsString(), u"MARIA"_s);

    // Goes back to the newest instruction, the one the rule of the order allows to be deleted
    // first.
    d->Q_Instrucao->Last();
    exclui(static_cast<int>(d->Q_Instrucao->FieldByName(u"SEQUENCIAL_INSTRUCAO_RECEBER"_s).AsInteger()),
           {DialogButton::Yes});
    // Taking back the 300 returns the title to the state after the first add. The database is read
    // as well, to show that the row and the table agree.
    EXPECT_EQ(titulo(), std::pair(200.0, 300.0));
    EXPECT_EQ(scalar(u"SELECT ABATIMENTO FROM KORVA_FIN.TITULO_RECEBER"_s).toDouble(), 200.0);
    EXPECT_EQ(Q->State(), dsEdit);
}

// What the dialog does with a code: the complement each catalogue entry asks for, an unknown or
// hidden code, a forbidden one, and the checks of its save.
TEST_F(InstrucoesTituloReceber, TheDialogFollowsTheCatalogue)
{
    // Withholds code 6 from the user; the other codes in the table below are not restricted.
    exec(u"INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA_USUARIO VALUES (6, 'MARIA', 0)"_s);
    abre();
    Query* q = d->Q_Instrucao;
    // The whole script runs inside one opening of the dialog, so every code is typed over the one
    // before it, as in real use. Capturing by reference is fine because the click further down
    // returns only after the script has ended.
    whenModal([&](QWidget*) {
        TF_Titulo_Receber_Novo_Detalhe_Instrucao* j = d->JanelaInstrucao();
        EXPECT_EQ(j->Caption(), u"Detalhes Instrução"_s);
        EXPECT_FALSE(j->AdrockDBDateTimeEdit1->isEnabled()) << "the date of an instruction is the server's";
        Field& complemento = q->FieldByName(u"COMPLEMENTO"_s);
        // What typing a code should leave behind: whether the complement can be reached, its
        // value, its mask, whether its field is read only, and the message. An empty message means
        // that no dialog may appear.
        struct Caso
        {
            const char* codigo;
            bool editavel;
            QString valor;
            QString mascara;
            bool somenteLeitura;
            QString mensagem;
        } casos[] = {
            {"1", true, {}, {}, false, {}},
            {"2", true, {}, u"99/99/0000"_s, false, {}},
            {"5", true, u"."_s, {}, true, {}},
            {"3", false, u"."_s, {}, false, {}},
            {"99", true, {}, {}, false, u"A instrução de cobrança informada não é válida."_s},
            {"8", true, {}, {}, false, u"A instrução de cobrança informada não é válida."_s},
            {"6", true, {}, {}, false,
             u"Operação não permitida! Usuário: \"MARIA\", não tem permissão na instrução de cobrança: \"Troca de "
             "local\".  Por favor, verifique"_s},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.codigo);
            novosDialogos();
            if (!c.mensagem.isEmpty())
                dialogs->queue(DialogButton::Ok);
            // Undoes what the previous code left: 5 makes the field read only and 3 disables the
            // edit. The read-only flag goes first so that the field can be cleared.
            complemento.ReadOnly = false;
            complemento.Clear();
            j->DBEdit2->setEnabled(true);
            UiDriver::typeInto(j->DBEdit1, QString::fromLatin1(c.codigo));
            EXPECT_EQ(dialogs->shownTexts(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
            EXPECT_EQ(j->DBEdit2->isEnabled(), c.editavel);
            EXPECT_EQ(complemento.AsString(), c.valor);
            EXPECT_EQ(complemento.EditMask, c.mascara);
            // The mask on the field has to reach the edit as well, so both are expected to be
            // empty or filled together.
            EXPECT_EQ(j->DBEdit2->inputMask().isEmpty(), c.mascara.isEmpty()) << "the edit types through the mask";
            EXPECT_EQ(complemento.ReadOnly, c.somenteLeitura);
        }
        // A date complement is typed as digits and kept with its slashes.
        UiDriver::typeInto(j->DBEdit1, u"2"_s);
        UiDriver::typeInto(j->DBEdit2, u"15012027"_s);
        EXPECT_EQ(complemento.AsString(), u"15/01/2027"_s);
        // The save's checks: no code, then a complement left empty.
        novosDialogos();
        // An empty code must stop the save before the complement is looked at, as the first of the
        // two expected messages shows.
        UiDriver::typeInto(j->DBEdit1, QString());
        dialogs->queue(DialogButton::Ok);
        j->B_Grava->Click();
        // With code 1 back in place the save gets past the first check and stops at the second.
        // The date typed for code 2 must be gone by now, or the complement would not count as
        // empty.
        UiDriver::typeInto(j->DBEdit1, u"1"_s);
        dialogs->queue(DialogButton::Ok);
        j->B_Grava->Click();
        EXPECT_EQ(dialogs->shownTexts(),
                  (QStringList{u"É necessário informar uma instrução de cobrança! Por Favor verifique! ."_s,
                               u"É necessário preencher o complemento para esta instrução! Por Favor verifique! ."_s}));
        EXPECT_TRUE(j->isVisible());
        Capturas::captura(*j, u"TF_Titulo_Receber_Novo_Detalhe_Instrucao"_s);
        // Leaves without saving; the checks after the dialog then expect neither a stored row nor
        // one left in the grid.
        dialogs->queue(DialogButton::No);
        j->B_Sair->Click();
    });
    d->b_add_instrucao->Click();
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(instrucoes(), 0);
    EXPECT_TRUE(q->IsEmpty());
}

// "Modifica" writes the observation alone and the grid shows it at once; a local-company
// instruction locks the local company.
TEST_F(InstrucoesTituloReceber, ModifyWritesTheObservationOnly)
{
    // Code 6 is the change of local company, so the locks below are expected from the opening on,
    // without any edit.
    existente(10, 6, u"Filial 2"_s, 1, u"OBSERVACAO = 'antes'"_s);
    abre();
    EXPECT_FALSE(d->DBEdit11->isEnabled());
    EXPECT_FALSE(d->b_Local->isEnabled());
    modifica(10, u"depois de falar com o cliente"_s);
    // The complement and the creator JOAO have to come through unchanged, although MARIA made the
    // change.
    EXPECT_EQ(rows(u"SELECT COMPLEMENTO, OBSERVACAO, USUARIO_CRIACAO FROM KORVA_FIN.INSTRUCAO_TITULO"_s),
              (QList<QVariantList>{{u"Filial 2"_s, u"depois de falar com o cliente"_s, u"JOAO"_s}}));
    EXPECT_EQ(d->Q_Instrucao->FieldByName(u"OBSERVACAO_MOSTRAR"_s).AsString(), u"depois de falar com o cliente"_s);
    EXPECT_EQ(Q->State(), dsEdit);
}

// A double click shows the whole observation read only: no scroll bar up to 500 characters, a
// vertical one beyond; nothing for an instruction without observation.
TEST_F(InstrucoesTituloReceber, TheObservationViewer)
{
    // RPAD fills up to an exact length, which puts the two rows on either side of the limit: 500
    // characters still without a bar, 501 with one.
    existente(10, 3, u"."_s, 1, u"OBSERVACAO = RPAD('a', 500, 'a')"_s);
    existente(11, 3, u"."_s, 2, u"OBSERVACAO = RPAD('b', 501, 'b')"_s);
    existente(12, 3, u"."_s, 3);
    abre();
    struct Caso
    {
        int chave;
        bool mostra;
        Qt::ScrollBarPolicy barra;
    } casos[] = {{10, true, Qt::ScrollBarAlwaysOff}, {11, true, Qt::ScrollBarAlwaysOn}, {12, false, {}}};
    // For instruction 12 no viewer is expected, so its scroll bar value is never compared.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        ASSERT_TRUE(d->Q_Instrucao->Locate(u"SEQUENCIAL_INSTRUCAO_RECEBER"_s, c.chave));
        bool mostrou = false;
        // Registered just where a viewer should open. The script closes it with B_OK, without
        // which the call below would not return.
        if (c.mostra)
            whenModal([&](QWidget* w) {
                auto* v = qobject_cast<TF_Titulo_Receber_Novo_Observacao_Instrucao*>(w);
                ASSERT_NE(v, nullptr);
                mostrou = true;
                EXPECT_EQ(v->Caption(), u"Observação Instrução"_s);
                EXPECT_TRUE(v->DBMemo1->isReadOnly());
                EXPECT_FALSE(v->B_Cancela->isVisible());
                EXPECT_EQ(v->B_OK->text(), u"&Sair"_s);
                EXPECT_EQ(v->DBMemo1->toPlainText().size(), c.chave == 10 ? 500 : 501);
                EXPECT_EQ(v->DBMemo1->verticalScrollBarPolicy(), c.barra);
                if (c.chave == 11)
                    Capturas::captura(*v, u"TF_Titulo_Receber_Novo_Observacao_Instrucao"_s);
                v->B_OK->Click();
            });
        // Calls the handler directly instead of simulating the mouse; it acts on the row chosen by
        // Locate.
        d->DBGrid2DblCick();
        EXPECT_EQ(mostrou, c.mostra);
    }
}


// "&Novo" saves the title and starts a new one with the company open and no client document shown.
TEST_F(InstrucoesTituloReceber, NovoStartsANewTitleAfterSavingThisOne)
{
    abre();
    // These fields are put by hand into states a new title must not inherit, so that the checks
    // below prove a reset and not a value that was right from the start.
    d->Label32->setText(u"12.345.678/0001-90"_s);
    d->b_parcela->setEnabled(false);
    d->DBEdit30->setEnabled(false);
    d->b_empresa->setEnabled(false);
    d->mora = 1.5;
    // An unsaved change in the current title, which "Novo" has to write before it moves on.
    Q->FieldByName(u"OBSERVACAO"_s).setAsString(u"gravada antes do novo"_s);
    d->B_Novo->Click();
    EXPECT_EQ(scalar(u"SELECT OBSERVACAO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1"_s).toString(),
              u"gravada antes do novo"_s);
    EXPECT_EQ(Q->State(), dsInsert);
    EXPECT_TRUE(d->Label32->text().isEmpty());
    EXPECT_TRUE(d->b_parcela->isEnabled());
    EXPECT_TRUE(d->DBEdit30->isEnabled());
    EXPECT_TRUE(d->b_empresa->isEnabled());
    EXPECT_EQ(d->mora, 0);
    // Drops the new title, which was never filled in, so that the register is not torn down with
    // an insert pending.
    Q->Cancel();
}


// The approval request of a manual title, by state.
class AprovacaoTituloReceber : public InstrucoesTituloReceber
{
protected:
    void SetUp() override
    {
        InstrucoesTituloReceber::SetUp();
        // Makes approval compulsory for manual titles; the tests below expect the request button
        // to be visible under it.
        exec(u"UPDATE KORVA_FIN.PARAMETROS SET OBRIG_APROV_RECEBER_MANUAIS = 1"_s);
    }

    // The stored state, approver and approval date, in that order, read from the database and not
    // from the open row. It takes the first row of the table, which relies on there being exactly
    // one title.
    QVariantList gravado()
    {
        return rows(u"SELECT SITUACAO_APROVACAO, USUARIO_APROVACAO, DATA_APROVACAO FROM KORVA_FIN.TITULO_RECEBER"_s).first();
    }
    // A field can be closed in two ways, disabled or read only; it counts as editable when neither
    // applies.
    bool valorEditavel() { return d->DBEdit4->isEnabled() && !d->DBEdit4->isReadOnly(); }
};

TEST_F(AprovacaoTituloReceber, TheRequestByState)
{
    // ajuste sets the starting state, respostas and textos are the dialogue in order, and the rest
    // is what should be left afterwards: the stored state, the number of stored reports and the
    // caption of the button.
    struct Caso
    {
        const char* nome;
        QString ajuste;
        QList<DialogButton> respostas;
        QStringList textos;
        QString situacao;
        int anexos;
        QString legenda;
    };
    const QString envia = u"Deseja Enviar para Aprovação o Título à Receber?"_s;
    // Sending a pending title is the one case that stores a report. Approved and rejected titles
    // both go back to pending, each after its own question, while the refusals and the No leave
    // the state as it was.
    const Caso casos[] = {
        {"pending is sent", u"SITUACAO_APROVACAO = 'P'"_s, {DialogButton::Yes}, {envia}, u"N"_s, 1, u"Retornar Edição"_s},
        {"waiting is refused", u"SITUACAO_APROVACAO = 'N'"_s, {DialogButton::Ok},
         {u"Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo processo de Aprovação "
          "para Reabrir e realizar novas alterações!."_s},
         u"N"_s, 0, u"Retornar Edição"_s},
        {"approved loses its approval after its own question",
         u"SITUACAO_APROVACAO = 'A', USUARIO_APROVACAO = 'CHEFE', DATA_APROVACAO = SYSDATE"_s, {DialogButton::Yes},
         {u"Título a Receber já Aprovado! Deseja Deseja remover a aprovação?"_s}, u"P"_s, 0, u"Enviar Aprovação"_s},
        {"rejected returns to editing", u"SITUACAO_APROVACAO = 'R', USUARIO_APROVACAO = 'CHEFE'"_s, {DialogButton::Yes},
         {u"Deseja Retornar para Edição o Título à Receber?"_s}, u"P"_s, 0, u"Enviar Aprovação"_s},
        {"a settled title is refused", u"SITUACAO_APROVACAO = 'P', DATA_BAIXA = SYSDATE"_s, {DialogButton::Ok},
         {u"Operação não permitida! O Título já foi baixado."_s}, u"P"_s, 0, u"Enviar Aprovação"_s},
        {"No changes nothing", u"SITUACAO_APROVACAO = 'P'"_s, {DialogButton::No}, {envia}, u"P"_s, 0,
         u"Enviar Aprovação"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // ajuste continues the SET list after the comma, so it cannot be empty. It may name a
        // column a second time, as the settled title does with DATA_BAIXA; SQLite then uses the
        // last assignment, so the reset to NULL gives way to SYSDATE.
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL, USUARIO_APROVACAO = NULL, DATA_APROVACAO = NULL, "_s
             + c.ajuste);
        // Clears the report stored by an earlier case, as the count below covers the whole table.
        exec(u"DELETE FROM KORVA_FIN.TITULO_RECEBER_ANEXO"_s);
        abre();
        ASSERT_TRUE(d->B_EnviarAprovacao->isVisible());
        novosDialogos();
        for (DialogButton r : c.respostas)
            dialogs->queue(r);
        d->B_EnviarAprovacao->Click();
        EXPECT_EQ(dialogs->shownTexts(), c.textos);
        const QVariantList g = gravado();
        EXPECT_EQ(g[0].toString(), c.situacao);
        // Limited to titles that were really returned to editing; the pending titles that were
        // refused or answered with No made no such change.
        if (c.situacao == u"P"_s && c.respostas.first() == DialogButton::Yes) {
            EXPECT_TRUE(g[1].isNull()) << "no approver";
            EXPECT_TRUE(g[2].isNull()) << "no approval date";
        }
        EXPECT_EQ(rowCount(u"KORVA_FIN.TITULO_RECEBER_ANEXO"_s), c.anexos);
        EXPECT_EQ(d->B_EnviarAprovacao->text(), c.legenda);
        EXPECT_EQ(Q->FieldByName(u"SITUACAO_APROVACAO"_s).AsString(), c.situacao);
        // After a refusal or a No nothing has changed state, so the locks and the description are
        // checked just where the request went through.
        if (c.respostas.first() == DialogButton::Yes) {
            EXPECT_EQ(valorEditavel(), c.situacao == u"P"_s) << "sent locks the title, returned frees it";
            EXPECT_EQ(Q->FieldByName(u"DESCRICAO_SITUACAO_APROVACAO"_s).AsString(),
                      c.situacao == u"P"_s ? u"Pendente"_s : u"Aguardando Aprovação"_s);
            // The row holds what the database holds: closing has nothing to ask.
            EXPECT_FALSE(RegistroAlterado(Q));
        }
    }
}

// The state and the stored report are one transaction: a report that cannot be stored leaves the
// title pending and says why.
TEST_F(AprovacaoTituloReceber, AFailedReportLeavesTheTitlePending)
{
    exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P'"_s);
    // Makes each insert of a report fail with a recognisable text. In SQLite the quoted name, dot
    // included, is a single table name. ABORT undoes the failing statement alone, so bringing the
    // state back to pending is left to the program's own transaction.
    ASSERT_EQ(sqlite3_exec(handle,
                           "CREATE TRIGGER ANEXO_FALHA BEFORE INSERT ON \"KORVA_FIN.TITULO_RECEBER_ANEXO\" "
                           "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    abre();
    novosDialogos();
    // Yes sends the title, Ok closes the error message that follows.
    dialogs->queue(DialogButton::Yes);
    dialogs->queue(DialogButton::Ok);
    d->B_EnviarAprovacao->Click();
    const QStringList textos = dialogs->shownTexts();
    ASSERT_EQ(textos.size(), 2);
    // The fixed opening and the database's reason are checked apart, since the text around the
    // reason may vary.
    EXPECT_TRUE(textos[1].startsWith(u"Falha ao enviar o Título à Receber para Aprovação. Erro: "_s)) << textos[1].toStdString();
    EXPECT_TRUE(textos[1].contains(u"disco cheio"_s)) << textos[1].toStdString();
    // The failure must leave no trace in any of the three places: the stored state, the open row
    // and the caption of the button.
    EXPECT_EQ(gravado()[0].toString(), u"P"_s);
    EXPECT_EQ(rowCount(u"KORVA_FIN.TITULO_RECEBER_ANEXO"_s), 0);
    EXPECT_EQ(Q->FieldByName(u"SITUACAO_APROVACAO"_s).AsString(), u"P"_s);
    EXPECT_EQ(d->B_EnviarAprovacao->text(), u"Enviar Aprovação"_s);
}

// No right guards the request (returning an approved title included): the button follows the dialog's
// view-only mode.
TEST_F(AprovacaoTituloReceber, ViewOnlyModeTurnsTheButtonOff)
{
    exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'A'"_s);
    // Switched on before the register is created, so that the register and its window are built in
    // view-only mode.
    exec(u"BEGIN KORVA.PKG_KORVA.SET_NO_UPDATE(1); END;"_s);
    // abre is not used here because it puts the title in edit and shows the window itself. This
    // test has to go through AlteraRegistro, which opens the window modally, so the script is
    // registered first.
    registro = RegistroDoTituloReceber(1, 0);
    F_Titulo_Receber_Novo = registro.get();
    d = registro->F_Titulo_Receber_Novo_Detalhe;
    whenModal([&](QWidget*) {
        EXPECT_TRUE(d->B_EnviarAprovacao->isVisible());
        EXPECT_FALSE(d->B_EnviarAprovacao->isEnabled());
        d->B_Sair->Click();
    });
    d->AlteraRegistro(*registro->Q_Titulo_Receber);
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(gravado()[0].toString(), u"A"_s);
}

// A title with changes is saved before the request, unless a goods return is making it.
TEST_F(AprovacaoTituloReceber, TheTitleIsSavedFirstUnlessAGoodsReturnIsMakingIt)
{
    for (const bool devolucao : {false, true}) {
        SCOPED_TRACE(devolucao ? "goods return" : "plain title");
        // Also empties the observation, since the first pass saves one and the second would
        // otherwise find it there.
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P', OBSERVACAO = NULL"_s);
        abre();
        d->F_DevolucaoMercadoriaAssistente->titulo_devolucao = devolucao;
        Q->FieldByName(u"OBSERVACAO"_s).setAsString(u"digitada antes do envio"_s);
        novosDialogos();
        // A single Yes is queued: saving the changed title first is not expected to ask anything
        // of its own.
        dialogs->queue(DialogButton::Yes);
        d->B_EnviarAprovacao->Click();
        EXPECT_EQ(gravado()[0].toString(), u"N"_s);
        // The state reaches the database in both passes, but the typed observation does so only
        // for the plain title; for the goods return it stays in the open row.
        EXPECT_EQ(scalar(u"SELECT OBSERVACAO FROM KORVA_FIN.TITULO_RECEBER"_s).toString(),
                  devolucao ? QString() : u"digitada antes do envio"_s);
        EXPECT_EQ(Q->State(), dsEdit);
        // Discards what is still unsaved in the open row, before the next pass replaces the
        // register.
        Q->Cancel();
    }
}

} // namespace
