// The payable-title detail window as the register drives it: new, change, look and delete, the close
// question, the merchandise-return save, the minimum due term on closing, the audit rows of a save,
// the history viewers, the viewer of other windows and the cheque request.
#include "tests/payables/TituloPagarTest.h"

#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/VisualizaTituloPagar.h"
#include "payables/NumeroTitulo.h"
#include "platform/db/Database.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSetTableModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// Drives the payable-title detail window over the register's data set Q, with rows written
// directly by SQL and the answers to message boxes queued before the call that asks for them.
// Tests that go through the register's buttons or the viewer hand their checks to whenModal first;
// that function runs while the window is shown and has to close it, or the opening call would not
// return. Other tests set MainTable to Q, position or insert a title and call the window's
// handlers directly. Results are read both from Q and from the tables, because Q can hold cached
// changes that are not yet stored.
class TituloPagarDetalheTest : public TituloPagarTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the global window pointer is read right after
        // it.
        TituloPagarTest::SetUp();
        detalhe = F_Titulo_Pagar_Detalhe;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null window.
        ASSERT_NE(detalhe, nullptr);
    }

    /// The stored due date of a title.
    QDate vencimento(int chave)
    {
        // Reads the table, not Q, so a date that is still just a cached change does not show here.
        return scalar(u"SELECT DATA_VENCIMENTO FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :K"_s,
                      {{u"K"_s, chave}})
            .toDate();
    }

    /// A title with its own issue date, due term and local company (no search needed to reach it).
    void tituloComPrazo(int chave, int empresa, int prazo)
    {
        // One value bound to :E fills both company columns, and the title number is derived from
        // the key. Key 301 with a term of 2 gives title P301, issued today and due in two days,
        // with origin D and approval situation N.
        exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
             "NUMERO_TITULO, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO, "
             "VALOR, ORIGEM, SITUACAO_APROVACAO, USUARIO_CRIACAO) VALUES (:K, :E, :E, :N, 10, 3, 1, :EM, :V, 100, 'D', "
             "'N', 'MARIA')"_s,
             {{u"K"_s, chave}, {u"E"_s, empresa}, {u"N"_s, u"P%1"_s.arg(chave)}, {u"EM"_s, kHoje},
              {u"V"_s, kHoje.addDays(prazo)}});
    }

    /// What closing the window does (its close handler), whether it is shown or not; true when it
    /// would close.
    bool fecha()
    {
        // A QCloseEvent starts out accepted, so the result is false just when the close handler
        // ignores it. sendEvent delivers at once, which allows the event to live on the stack and
        // be read on the next line.
        QCloseEvent evento;
        QApplication::sendEvent(detalhe, &evento);
        return evento.isAccepted();
    }

    // Borrowed from the global pointer and not deleted here. A test that replaces the register has
    // to read the global again, because this copy still points to the earlier window.
    TF_Titulo_Pagar_Detalhe* detalhe = nullptr;
};

// Runs the register's change button over two titles and then its new button. The expected mode is
// checked while the window is open; what the window leaves in Q and in the totals query is checked
// after it has closed.
TEST_F(TituloPagarDetalheTest, TheRegisterOpensTheTitleForEditingOrOnlyForALook)
{
    titulo({.chave = 11, .vencimento = kHoje.addDays(3), .empresa = 2});
    titulo({.chave = 12, .vencimento = kHoje.addDays(4), .empresa = 2});
    exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, TIPO, DATA) VALUES (12, 'V', :D)"_s,
         {{u"D"_s, kHoje}});
    // The change right is withdrawn for both titles, yet 11 is still expected to open for editing.
    // It takes the 'V' approval row of title 12 as well to turn the window into a look.
    exec(u"UPDATE KORVA_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 0"_s);
    registro->FormShow();
    struct Caso
    {
        int chave;
        bool edita;
    } casos[] = {{11, true}, {12, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, c.chave));
        whenModal([&](QWidget* janela) {
            EXPECT_EQ(janela, detalhe);
            EXPECT_EQ(detalhe->AtivaOuDesativa, c.edita);
            EXPECT_EQ(Q->State(), c.edita ? dsEdit : dsBrowse);
            // Installments belong to a title being created, so the button stays off for a stored
            // title even when it can be edited. The new title further down expects it on.
            EXPECT_FALSE(detalhe->b_parcela->isEnabled());
            EXPECT_EQ(detalhe->DBEdit1->text(), u"T%1"_s.arg(c.chave));
            EXPECT_EQ(detalhe->DBEdit7->text(), u"100,00"_s) << "amounts in their display format";
            detalhe->B_Sair->Click();
        });
        registro->B_AlteraClick();
        // Proves that the queued function really ran. Without this check, a window that never
        // opened would skip the expectations inside it and the test would still pass.
        EXPECT_TRUE(modalActionsDone());
        EXPECT_EQ(Q->State(), dsBrowse);
        EXPECT_EQ(detalhe->Q_Total->ParamByName(u"Chave"_s).AsInteger(), c.chave) << "totals read again for the title";
        EXPECT_TRUE(detalhe->Q_Total->Active());
    }

    // New: installments allowed, the title being inserted with its defaults.
    whenModal([&](QWidget*) {
        EXPECT_TRUE(detalhe->AtivaOuDesativa);
        EXPECT_TRUE(detalhe->b_parcela->isEnabled());
        EXPECT_EQ(Q->State(), dsInsert);
        Q->Cancel(); // nothing typed: nothing to ask
        detalhe->B_Sair->Click();
    });
    registro->B_NovoClick();
    // The insert was cancelled before leaving, so the two titles from the set-up are still the
    // whole table.
    EXPECT_EQ(rowCount(u"KORVA_FIN.TITULO_PAGAR"_s), 2);
}

// New on the detail window saves the title, starts another and opens the company and discount again.
TEST_F(TituloPagarDetalheTest, NewSavesAndStartsAnotherTitle)
{
    registro->FormShow();
    whenModal([&](QWidget*) {
        // These controls are switched off by hand first. Finding them enabled after B_Novo then
        // shows that the button opened them again, not that they had been open from the start.
        for (QWidget* w : std::initializer_list<QWidget*>{detalhe->b_Empresa, detalhe->DBDateEdit4})
            w->setEnabled(false);
        detalhe->b_parcela->setEnabled(false);
        Q->FieldByName(u"CODIGO_FORNECEDOR"_s).setAsInteger(10);
        Q->FieldByName(u"RAZAO_SOCIAL_FORNECEDOR"_s).setAsString(u"Fornecedor A"_s);
        Q->FieldByName(u"NUMERO_TITULO"_s).setAsString(u"PRIMEIRO"_s);
        Q->FieldByName(u"DATA_VENCIMENTO"_s).setAsDate(kHoje.addDays(10));
        Q->FieldByName(u"DATA_VENCIMENTO_ORIGINAL"_s).setAsDate(kHoje.addDays(10));
        Q->FieldByName(u"VALOR"_s).setAsFloat(40);
        // One click has two effects to check: the typed title is stored and Q goes straight back
        // to insert with fresh defaults, without the window closing in between.
        detalhe->B_Novo->Click();
        EXPECT_TRUE(detalhe->isVisible());
        EXPECT_EQ(Q->State(), dsInsert);
        EXPECT_EQ(Q->FieldByName(u"CODIGO_EMPRESA"_s).AsInteger(), 1) << "the defaults of a new title";
        EXPECT_TRUE(detalhe->b_parcela->isEnabled());
        EXPECT_TRUE(detalhe->b_Empresa->isEnabled());
        EXPECT_TRUE(detalhe->DBDateEdit4->isEnabled());
        // Drops the second, untouched title. The single stored row checked at the end is therefore
        // the one that B_Novo saved.
        Q->Cancel();
        detalhe->B_Sair->Click();
    });
    registro->B_NovoClick();
    EXPECT_EQ(rows(u"SELECT NUMERO_TITULO, VALOR FROM KORVA_FIN.TITULO_PAGAR"_s),
              (QList<QVariantList>{{u"PRIMEIRO"_s, 40}}));
}

// Cancel keeps the window open with the change; No drops every cached change; Yes saves.
TEST_F(TituloPagarDetalheTest, CloseQuestionYesNoCancel)
{
    titulo({.chave = 21, .vencimento = kHoje.addDays(3)});
    registro->FormShow();
    const QDate antes = vencimento(21);
    const QDate novo = kHoje.addDays(9);
    // Each answer in a case is one press of the exit button in the same showing of the window. For
    // {Cancel, No} the first press leaves window and edit as they were, and the second closes the
    // window with the stored date unchanged.
    struct Caso
    {
        const char* nome;
        QList<DialogButton> respostas;
        QDate gravado;
        // The expected nao_gravou afterwards: true once the change was dropped, false once it was
        // saved.
        bool naoGravou;
    } casos[] = {{"sim", {DialogButton::Yes}, novo, false},
                 {"cancela, depois não", {DialogButton::Cancel, DialogButton::No}, antes, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The Yes case stores the new date, so the old one is written back before each case, and
        // the search that follows loads it into Q. Otherwise the second case would start with the
        // date it is about to set.
        exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = :V WHERE SEQUENCIAL_TITULO_PAGAR = 21"_s,
             {{u"V"_s, antes}});
        registro->B_PesquisaClick();
        ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 21));
        // Cleared by hand so that the value checked after closing comes from this case.
        detalhe->nao_gravou = false;
        whenModal([&](QWidget*) {
            Q->FieldByName(u"DATA_VENCIMENTO"_s).setAsDate(novo);
            for (DialogButton r : c.respostas) {
                // The answer has to be queued before the click, because the question is asked and
                // answered inside it.
                dialogs->queue(r);
                detalhe->B_Sair->Click();
                EXPECT_EQ(dialogs->shownTexts().last(), u"Dados alterados. Deseja gravar o registro?"_s);
                if (r == DialogButton::Cancel) {
                    EXPECT_TRUE(detalhe->isVisible()) << "Cancel keeps the window open";
                    EXPECT_EQ(Q->State(), dsEdit);
                    EXPECT_EQ(Q->FieldByName(u"DATA_VENCIMENTO"_s).AsDateTime().date(), novo) << "with the change";
                }
            }
            EXPECT_FALSE(detalhe->isVisible());
        });
        registro->B_AlteraClick();
        EXPECT_TRUE(modalActionsDone());
        EXPECT_EQ(vencimento(21), c.gravado);
        EXPECT_EQ(detalhe->nao_gravou, c.naoGravou);
        // Holds for both outcomes: a saved change has left the cache and a refused one has been
        // dropped. Q then shows the same date as the table.
        EXPECT_FALSE(Q->UpdatesPending());
        EXPECT_EQ(Q->FieldByName(u"DATA_VENCIMENTO"_s).AsDateTime().date(), c.gravado);
    }
}

// A complete new title is spoiled in one field per case, so each message has a single possible
// cause. The save has to show the error, throw, and leave the insert open with nothing stored.
TEST_F(TituloPagarDetalheTest, SavingNeedsANumberAndASpecies)
{
    registro->FormShow();
    detalhe->MainTable = Q;
    struct Caso
    {
        const char* campo;
        const char* mensagem;
    } casos[] = {{"NUMERO_TITULO", "Numero do Titulo Precisa Ser Preenchido !"},
                 {"CODIGO_ESPECIE", "Espécie de Título não permitida para o usuário! Por favor, verifique!"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        novoTitulo();
        // Field names are plain ASCII and convert as Latin-1. The messages contain accents and are
        // converted as UTF-8 further down.
        Q->FieldByName(QLatin1String(c.campo)).Clear();
        dialogs->queue(DialogButton::Ok);
        // The message has already been shown when SilentAbort is thrown. The exception just stops
        // the save, so the code after the check does not run.
        EXPECT_THROW(detalhe->B_GravaClick(), SilentAbort);
        EXPECT_EQ(dialogs->shown().last().text, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(dialogs->shown().last().kind, DialogKind::Error);
        EXPECT_EQ(Q->State(), dsInsert) << "what was typed stays";
        EXPECT_EQ(rowCount(u"KORVA_FIN.TITULO_PAGAR"_s), 0);
        // Ends the insert that the refused save left open, so the next case begins with a title of
        // its own.
        Q->Cancel();
    }
}

// In merchandise-return mode the title is saved by Gravar: no transaction of the window, so a caller's
// open transaction still holds it. Closing with a change asks Yes or No only.
TEST_F(TituloPagarDetalheTest, ReturnModeSavesThroughGravar)
{
    registro->FormShow();
    // Switches the window to return mode, in which the caller owns the transaction. The
    // transaction is therefore opened below before the title is typed, and has to be still open
    // after the save.
    registro->utiliza_devolucao = 1;
    // The return being paid: the window fills these in at show time.
    registro->v_EmpresaDevolucao = 1;
    registro->v_ClienteDevolucao = 10;
    registro->v_ValorDevolucao = 250;
    detalhe->AtivaOuDesativa = true;
    Database& base = *Q->database();
    base.StartTransaction();
    novoTitulo();
    detalhe->MainTable = Q;
    whenModal([&](QWidget*) {
        detalhe->B_Grava->Click();
        EXPECT_FALSE(detalhe->isVisible());
    });
    detalhe->ShowModal();
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(rowCount(u"KORVA_FIN.TITULO_PAGAR"_s), 1);
    EXPECT_EQ(scalar(u"SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_PAGAR"_s).toString(), u"NOVO-1"_s);
    EXPECT_TRUE(base.InTransaction()) << "Gravar commits nothing";
    EXPECT_FALSE(Q->UpdatesPending());
    EXPECT_EQ(Q->State(), dsBrowse) << "closing cancels the edit Gravar left";
    // Rolling back removes the title again, which shows that the save took part in the caller's
    // transaction and was not committed separately.
    base.Rollback();
    EXPECT_EQ(rowCount(u"KORVA_FIN.TITULO_PAGAR"_s), 0);

    titulo({.chave = 31, .vencimento = kHoje.addDays(3), .valor = 10});
    registro->B_PesquisaClick();
    registro->utiliza_devolucao = 1;
    ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 31));
    Q->Edit();
    Q->FieldByName(u"VALOR"_s).setAsFloat(20);
    // No lets the window close and discards the edit: the stored value stays 10 although 20 was
    // typed, and Q goes back to browse.
    dialogs->queue(DialogButton::No);
    EXPECT_TRUE(fecha());
    ASSERT_FALSE(dialogs->shown().isEmpty());
    EXPECT_EQ(dialogs->shown().last().buttons, (DialogButtons{DialogButton::Yes, DialogButton::No}));
    EXPECT_EQ(scalar(u"SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR"_s).toDouble(), 10.0);
    EXPECT_EQ(Q->State(), dsBrowse);
}

// Closing with a change still in the cache (the close question was not asked or answered No in
// return mode) checks the minimum due term of the local company, replaced by the commitments' one.
TEST_F(TituloPagarDetalheTest, MinimumDueTermOnClose)
{
    exec(u"UPDATE KORVA_FIN.PARAMETROS SET ID_PARAMETRO = CODIGO_EMPRESA"_s);
    // The conversion header that the item of the "destino de conversão" case refers to.
    exec(u"INSERT INTO KORVA_FIN.CONVERSAO_TITULO_PAGAR (SEQUENCIAL_CONVERSAO, CODIGO_EMPRESA) VALUES (1, 1)"_s);
    // Traced cases: 2 days against a minimum of 5 stops the close, while exactly 5 days passes. A
    // commitment's minimum replaces the company's in both directions: 7 over 0 stops a 2-day title
    // with 7 in the message, and 0 over 5 lets it close. A missing parameter row, a minimum of 0
    // or a title created by a conversion is not stopped.
    struct Caso
    {
        const char* nome;
        int empresa;            // 3 has no parameter row
        QVariant minimo;        // of the company's parameters
        // An empty QVariant means that no commitment row is written. It differs from 0, which is a
        // valid minimum and does replace the company's.
        QVariant minimoEmpenho; // of the commitment of the title's cost line
        int prazo;
        bool conversao;         // the title is a conversion's destination
        int pare;               // the minimum shown when the close stops, 0 when it closes
    } casos[] = {
        {"abaixo do mínimo", 1, 5, {}, 2, false, 5},
        {"no mínimo", 1, 5, {}, 5, false, 0},
        {"mínimo 0", 1, 0, {}, 2, false, 0},
        {"sem parâmetros", 3, {}, {}, 2, false, 0},
        {"destino de conversão", 1, 5, {}, 2, true, 0},
        {"empenho troca o mínimo", 1, 0, 7, 2, false, 7},
        {"empenho 0 troca o mínimo", 1, 5, 0, 2, false, 0},
    };
    // Incremented before use, so the first case gets key 301. The last check of the test relies on
    // that number.
    int chave = 300;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++chave;
        tituloComPrazo(chave, c.empresa, c.prazo);
        exec(u"UPDATE KORVA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = :M WHERE CODIGO_EMPRESA = 1"_s,
             {{u"M"_s, c.minimo}});
        // Removes the commitment minimum of the previous case, which would otherwise replace this
        // case's company minimum as well.
        exec(u"DELETE FROM KORVA_FIN.PARAMETROS_EMPENHO"_s);
        if (c.minimoEmpenho.isValid()) {
            exec(u"INSERT INTO KORVA_FIN.PARAMETROS_EMPENHO VALUES (1, 40, :M)"_s, {{u"M"_s, c.minimoEmpenho}});
            exec(u"INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, VALOR, "
                 "CODIGO_EMPENHO) VALUES (:K, :K, 100, 40)"_s,
                 {{u"K"_s, chave}});
        }
        if (c.conversao)
            exec(u"INSERT INTO KORVA_FIN.ITEM_CONVERSAO_PAGAR VALUES (1, 1, :K, 100)"_s, {{u"K"_s, chave}});
        // The title was inserted by SQL behind Q's back, so the register has to search again
        // before Locate can find it.
        registro->CheckBox1->setChecked(true);
        registro->B_PesquisaClick();
        registro->utiliza_devolucao = 1;
        ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, chave));
        detalhe->MainTable = Q;
        detalhe->AtivaOuDesativa = true;
        // Leaves the first tab, so that finding TabSheet1 active after a refused close proves that
        // the window went back to it.
        detalhe->PageControl1->setCurrentIndex(3);
        Q->Edit();
        Q->FieldByName(u"VALOR"_s).setAsFloat(150);
        Q->Post(); // posted into the cache, not yet written

        // Answers are used in the order they are queued: first No to the save question, then, if
        // the term is too short, Ok to the message that stops the close.
        dialogs->queue(DialogButton::No);
        if (c.pare)
            dialogs->queue(DialogButton::Ok);
        EXPECT_EQ(fecha(), c.pare == 0);
        if (c.pare) {
            EXPECT_EQ(dialogs->shownTexts().last(), u"O prazo de vencimento deve ser maior que %1 dias!"_s.arg(c.pare));
            EXPECT_EQ(detalhe->PageControl1->ActivePage(), detalhe->TabSheet1);
            // A refused close keeps the posted change in the cache. After CancelUpdates the same
            // title closes with the same minimum in force, so the check depends on pending changes
            // and not on the title alone.
            EXPECT_TRUE(Q->UpdatesPending());
            Q->CancelUpdates();
            EXPECT_TRUE(fecha()) << "nothing pending: nothing checked";
        }
    }
    // A minimum with nothing left in the cache never stops the close.
    Q->CancelUpdates();
    exec(u"UPDATE KORVA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 5"_s);
    // Title 301 is due in 2 days, below the minimum of 5, and would be stopped if a change were
    // pending.
    ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 301));
    EXPECT_TRUE(fecha());
}

// Follows a new title, a change and a delete through the register, counting real database commits.
// One commit per operation proves that title and audit row are stored together, so a rollback
// could not leave one without the other.
TEST_F(TituloPagarDetalheTest, AuditRowPerSavedChangeAndPerDeleteInsideTheSave)
{
    // The audit rows expected below are written with this setting at 0, whatever its name
    // suggests.
    exec(u"UPDATE KORVA.CONFIG_KORVA SET ATIVA_LOG_AUDITORIA = 0"_s);
    titulo({.chave = 51, .numero = u"NF-51"_s, .vencimento = kHoje.addDays(2)});
    titulo({.chave = 52, .numero = u"NF-52"_s, .vencimento = kHoje.addDays(3)});
    registro->FormShow();
    int commits = 0;
    // SQLite calls this hook whenever a transaction is about to commit. Returning 0 lets the
    // commit go on; any other value would turn it into a rollback. The lambda captures nothing, so
    // that it can serve as a C callback, and reaches the counter through the pointer argument.
    sqlite3_commit_hook(
        handle,
        [](void* n) {
            ++*static_cast<int*>(n);
            return 0;
        },
        &commits);

    // A new title: no audit row.
    whenModal([&](QWidget*) {
        Q->FieldByName(u"CODIGO_FORNECEDOR"_s).setAsInteger(10);
        Q->FieldByName(u"RAZAO_SOCIAL_FORNECEDOR"_s).setAsString(u"Fornecedor A"_s);
        Q->FieldByName(u"NUMERO_TITULO"_s).setAsString(u"NOVO-1"_s);
        Q->FieldByName(u"DATA_VENCIMENTO"_s).setAsDate(kHoje.addDays(10));
        Q->FieldByName(u"DATA_VENCIMENTO_ORIGINAL"_s).setAsDate(kHoje.addDays(10));
        Q->FieldByName(u"VALOR"_s).setAsFloat(250);
        detalhe->B_Grava->Click();
    });
    registro->B_NovoClick();
    EXPECT_EQ(rowCount(u"KORVA_FIN.TITULO_PAGAR"_s), 3);
    EXPECT_EQ(rowCount(u"KORVA.LOG_KORVA"_s), 0);

    // A change: one row, committed with the title in one commit.
    ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 51));
    whenModal([&](QWidget*) {
        Q->FieldByName(u"VALOR"_s).setAsFloat(777);
        // Reset just before the save, which leaves out commits made while the window was opening.
        commits = 0;
        detalhe->B_Grava->Click();
        EXPECT_EQ(commits, 1);
    });
    registro->B_AlteraClick();
    const auto alteracao = rows(u"SELECT ACTION, OBSERVACAO FROM KORVA.LOG_KORVA"_s);
    ASSERT_EQ(alteracao.size(), 1);
    EXPECT_EQ(alteracao[0][0].toString(), u"update"_s);
    EXPECT_TRUE(alteracao[0][1].toString().startsWith(u"Chave: 51;"_s));
    // The audit text carries the new value in its display format, with a decimal comma, and not
    // the raw number.
    EXPECT_TRUE(alteracao[0][1].toString().contains(u"Valor: 777,00"_s));

    // A delete: the row names the deleted title, not the one current afterwards.
    ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 51));
    dialogs->queue(DialogButton::Yes);
    commits = 0;
    registro->B_ExcluiClick();
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(rowCount(u"KORVA_FIN.TITULO_PAGAR"_s), 2);
    const auto exclusao = rows(u"SELECT OBSERVACAO FROM KORVA.LOG_KORVA WHERE ACTION = 'delete'"_s);
    ASSERT_EQ(exclusao.size(), 1);
    // After the delete Q stands on another row. The text has to start with NF-51, so it must be
    // put together from the deleted title and not from the row that took its place.
    EXPECT_TRUE(exclusao[0][0].toString().startsWith(u"Número: NF-51;"_s)) << exclusao[0][0].toString().toStdString();
    // The hook points to a local variable, so it is removed before the test returns. A later
    // commit on this connection would otherwise write through a dangling pointer.
    sqlite3_commit_hook(handle, nullptr, nullptr);
}

// Makes each insert into the audit table fail and checks that the title's change and delete are
// stored all the same, with the failure reported once for each of them.
TEST_F(TituloPagarDetalheTest, AFailedAuditRowIsShownAndTheSaveAndTheDeleteStillCommit)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET ATIVA_LOG_AUDITORIA = 0"_s);
    // The quoted name is a single identifier that contains the dot. RAISE(ABORT) undoes just the
    // failing insert and leaves the transaction open, so the title's change made in it can still
    // be committed.
    exec(u"CREATE TRIGGER recusa_log BEFORE INSERT ON \"KORVA.LOG_KORVA\" BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"_s);
    titulo({.chave = 53, .numero = u"NF-53"_s, .vencimento = kHoje.addDays(2)});
    registro->FormShow();
    QStringList erros;
    bool emTransacao = false; // the error window must not hold the save's transaction open
    setApplicationExceptionHandler([&](std::exception_ptr e) {
        erros << exceptionMessage(e);
        // Collected over all errors, so a single report made inside an open transaction is enough
        // to fail the check at the end.
        emTransacao = emTransacao || Q->database()->InTransaction();
    });

    ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 53));
    whenModal([&](QWidget*) {
        Q->FieldByName(u"VALOR"_s).setAsFloat(888);
        detalhe->B_Grava->Click();
    });
    registro->B_AlteraClick();
    EXPECT_DOUBLE_EQ(scalar(u"SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 53"_s).toDouble(), 888);

    ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 53));
    dialogs->queue(DialogButton::Yes);
    registro->B_ExcluiClick();
    // Delivers events that are still waiting while the handler is in place. An error reported
    // through the event loop would otherwise be missing from the list.
    QCoreApplication::processEvents();
    // The handler holds references to local variables and has to be taken off before they go out
    // of scope.
    setApplicationExceptionHandler({});
    EXPECT_EQ(rowCount(u"KORVA_FIN.TITULO_PAGAR"_s), 0) << "the delete is committed without its audit row";
    EXPECT_FALSE(Q->database()->InTransaction());
    EXPECT_EQ(rowCount(u"KORVA.LOG_KORVA"_s), 0);
    // Two equal entries: one from the save of the change and one from the delete.
    EXPECT_EQ(erros, QStringList(2, u"O log de auditoria não foi gravado: disco cheio"_s));
    EXPECT_FALSE(emTransacao);
}

// Title 61 gets rows in both histories and title 62 gets none. Comparing them shows that the lists
// follow the current row of Q and that TabSheet7 hides when there is nothing to show.
TEST_F(TituloPagarDetalheTest, HistoryViewersOfTheTitle)
{
    titulo({.chave = 61, .vencimento = kHoje.addDays(2)});
    titulo({.chave = 62, .vencimento = kHoje.addDays(2)});
    exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, NUMERO_PAGAMENTO, DATA_PAGAMENTO) "
         "VALUES (7, 70, :D)"_s,
         {{u"D"_s, kHoje}});
    exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, "
         "MODALIDADE_PAGAMENTO) VALUES (8, 61, '01')"_s);
    // Written with the older row first: R two days ago, then F yesterday. The grid is expected to
    // turn the order round, so F (Finalizado) comes in row 0 and R (Rejeitado) in row 1.
    for (const auto& [retorno, quando] : {std::pair{"R", -2}, {"F", -1}})
        exec(u"INSERT INTO KORVA_FIN.HISTORICO_CANCELAMENTO_PAGFOR VALUES (61, 7, 8, :R, NULL, 'ANA', :D)"_s,
             {{u"R"_s, QLatin1String(retorno)}, {u"D"_s, kHoje.addDays(quando)}});
    exec(u"INSERT INTO KORVA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA VALUES ('P', 61, :D, 'ANA', :D, 1234567.5)"_s,
         {{u"D"_s, kHoje}});
    // Same key as the row above but type R. It has to stay out of the list, so the key alone does
    // not identify a payable settlement.
    exec(u"INSERT INTO KORVA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA VALUES ('R', 61, :D, 'ANA', :D, 9)"_s, {{u"D"_s, kHoje}});
    registro->FormShow();
    detalhe->MainTable = Q;

    ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 61));
    // Reads the histories for the row Q stands on, so it has to be called again after each Locate.
    detalhe->AbreHistoricos();
    EXPECT_TRUE(detalhe->TabSheet7->TabVisible());
    const DBGrid* pagFor = detalhe->DBGridCancelamentoPagFor;
    ASSERT_EQ(pagFor->model()->rowCount(), 2);
    EXPECT_EQ(pagFor->cellText(0, 4), u"Finalizado"_s) << "newest cancellation first";
    EXPECT_EQ(pagFor->cellText(1, 4), u"Rejeitado"_s);
    EXPECT_EQ(pagFor->cellText(0, 1), u"70"_s);
    EXPECT_EQ(pagFor->cellText(0, 3), u"01"_s);
    const DBGrid* baixa = detalhe->DBGridCancelamentoBaixa;
    ASSERT_EQ(baixa->model()->rowCount(), 1) << "payable settlements only";
    EXPECT_EQ(baixa->cellText(0, 3), u"1.234.567,50"_s);

    ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 62));
    detalhe->AbreHistoricos();
    // Just the PagFor tab hides. The settlement history stays in place with an empty grid.
    EXPECT_FALSE(detalhe->TabSheet7->TabVisible());
    EXPECT_EQ(detalhe->DBGridCancelamentoBaixa->model()->rowCount(), 0);

    // The twelve tabs in order.
    QStringList abas;
    // TabSheet7 is hidden at this point and twelve captions are still expected, so the page count
    // includes hidden tabs.
    for (int i = 0; i < detalhe->PageControl1->PageCount(); ++i)
        abas << detalhe->PageControl1->Pages(i)->Caption();
    EXPECT_EQ(abas, (QStringList{u"Documento"_s, u"Distribuição Financeira"_s, u"Favorecido"_s,
                                 u"Modalidade Pagamento"_s, u"Histórico Pagamento"_s, u"Ocorrências"_s, u"Anexos"_s,
                                 u"Nota Entrada"_s, u"Histórico Cancelamento PagFor"_s, u"Conversão"_s,
                                 u"Títulos de Adiantamento"_s, u"Hist. Cancelamento Baixa"_s}));
}

// After installments, closing the window searches the register again: open titles of every company.
TEST_F(TituloPagarDetalheTest, AfterInstallmentsClosingResetsTheRegistersSearch)
{
    titulo({.chave = 91, .vencimento = kHoje.addDays(2)});
    titulo({.chave = 92, .vencimento = kHoje.addDays(-5), .baixa = kHoje, .empresa = 2});
    registro->FormShow();
    // Moves the search away from its defaults, to company 2 with the check boxes turned round.
    // Title 92 is then the one found, and the reset on closing has something to undo.
    registro->CheckBox1->setChecked(false);
    registro->CheckBox2->setChecked(true);
    registro->CheckBox3->setChecked(true);
    registro->Combo_Empresa->setCurrentIndex(registro->Combo_Empresa->findData(2));
    registro->Combo_EmpresaCloseUp();
    EXPECT_EQ(chaves(), (std::set<qint64>{92}));
    detalhe->MainTable = Q;
    detalhe->AtivaOuDesativa = true;
    // Stands in for having created installments; the close handler reacts to this flag.
    detalhe->gerou_parcela = 1;
    EXPECT_TRUE(fecha());
    EXPECT_EQ(registro->Combo_Empresa->currentText(), u"<Todas>"_s);
    EXPECT_TRUE(registro->CheckBox1->isChecked());
    EXPECT_FALSE(registro->CheckBox2->isChecked());
    EXPECT_FALSE(registro->CheckBox3->isChecked());
    // The result swaps over: 91 is open and appears again, while 92 is settled and drops out
    // although its company is no longer filtered.
    EXPECT_EQ(chaves(), (std::set<qint64>{91}));
}

// Other windows show one title through the register without showing it: read-only, and the title is
// the same afterwards.
TEST_F(TituloPagarDetalheTest, ViewerLeavesTheTitleUnchanged)
{
    titulo({.chave = 71, .vencimento = kHoje.addDays(-40), .baixa = kHoje.addDays(-39), .empresa = 2});
    exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, TIPO, DATA) VALUES (71, 'A', :D)"_s,
         {{u"D"_s, kHoje}});
    // A snapshot of the whole row, so a change to any column during the viewing would show in the
    // comparison afterwards.
    const auto antes = rows(u"SELECT * FROM KORVA_FIN.TITULO_PAGAR"_s);
    whenModal([&](QWidget* janela) {
        auto* d = qobject_cast<TF_Titulo_Pagar_Detalhe*>(janela);
        ASSERT_NE(d, nullptr);
        EXPECT_NE(d, detalhe) << "a register of its own";
        EXPECT_EQ(d->DBEdit1->text(), u"T71"_s) << "a settled title of another company is found by its key";
        EXPECT_TRUE(d->DBEdit1->isReadOnly());
        EXPECT_FALSE(d->Grava1->isVisible());
        EXPECT_FALSE(d->Novo1->isVisible());
        EXPECT_TRUE(d->B_Sair->isEnabled());
        // The approval row is of type A. Unlike the V rows in other tests it does not turn the
        // window into a look, so the read-only state checked here comes from the viewer.
        EXPECT_TRUE(d->AtivaOuDesativa) << "approved but not seen";
        d->B_Sair->Click();
    });
    VisualizaTituloPagar(2, 71);
    EXPECT_TRUE(modalActionsDone());
    // The viewer builds its own register and window, which replace the global pointers for a
    // while. They have to be put back, or code using the globals would reach the viewer's objects
    // after it closed.
    EXPECT_EQ(F_Titulo_Pagar, registro.get()) << "the open register is the module-wide one again";
    EXPECT_EQ(F_Titulo_Pagar_Detalhe, detalhe);
    EXPECT_EQ(rows(u"SELECT * FROM KORVA_FIN.TITULO_PAGAR"_s), antes);
    EXPECT_TRUE(dialogs->shown().isEmpty()) << "nothing asked";
}

// The print confirmation is replaced by a function that sends the output to a PDF, whose text is
// then searched. Marks and paper have to agree: titles are marked just when the file is written,
// and for the same rows.
TEST_F(TituloPagarDetalheTest, ChequeRequestPrintsAndMarksOnlyTheSelectedTitles)
{
    titulo({.chave = 81, .numero = u"CH-81"_s, .vencimento = kHoje.addDays(1), .valor = 1000});
    titulo({.chave = 82, .numero = u"CH-82"_s, .vencimento = kHoje.addDays(2), .valor = 200});
    titulo({.chave = 83, .numero = u"CH-83"_s, .vencimento = kHoje.addDays(3), .valor = 30});
    exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET DESCONTO = 10, TIPO_DESCONTO = 'P' WHERE SEQUENCIAL_TITULO_PAGAR = 81"_s);
    registro->FormShow();
    QTemporaryDir pasta;
    const QString marcados = u"SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVA_FIN.TITULO_PAGAR WHERE PEDIDO_CHEQUE = 1 "
                             "ORDER BY 1"_s;
    // In the first case printing is confirmed without a selected row, so nothing is marked or
    // printed although the question is still asked. In the third, grid rows 0 and 2 stand for
    // titles 81 and 83.
    struct Caso
    {
        const char* nome;
        QList<int> linhas; // rows chosen in the grid
        bool confirma;
        QList<QVariantList> marcados;
    } casos[] = {{"nenhuma linha", {}, true, {}},
                 {"impressão cancelada", {0, 2}, false, {}},
                 {"duas linhas", {0, 2}, true, {{81}, {83}}}};
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new file name per case, so a PDF left by one case cannot satisfy the check of another.
        const QString pdf = pasta.filePath(u"pedido%1.pdf"_s.arg(++n));
        bool perguntou = false;
        // Captures variables of this loop pass by reference. It is set again in each pass and must
        // not be called once the pass has ended.
        registro->ConfirmaImpressao = [&](QPrinter& impressora) {
            perguntou = true;
            impressora.setOutputFormat(QPrinter::PdfFormat);
            impressora.setOutputFileName(pdf);
            return c.confirma;
        };
        registro->DBGrid1->clearSelection();
        QItemSelectionModel* selecao = registro->DBGrid1->View()->selectionModel();
        // Select adds to the selection already there, so rows 0 and 2 end up chosen together. The
        // clearSelection above keeps rows of the previous case from joining them.
        for (int linha : c.linhas)
            selecao->select(registro->DBGrid1->model()->index(linha, 0),
                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Puts the cursor on a title that is not selected. If the request followed the current row
        // instead of the selection, 82 would be marked and printed.
        ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 82));
        registro->b_solicitacao->click();
        EXPECT_TRUE(perguntou);
        EXPECT_EQ(rows(marcados), c.marcados);
        EXPECT_EQ(QFileInfo::exists(pdf), !c.marcados.isEmpty());
        if (!c.marcados.isEmpty()) {
            EXPECT_EQ(Q->FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).AsInteger(), 81) << "the first row current";
            QProcess texto;
            // The final "-" makes pdftotext write to standard output, from where the text is read
            // as UTF-8.
            texto.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
            ASSERT_TRUE(texto.waitForFinished(20000)) << "pdftotext (poppler-utils) is needed";
            ASSERT_EQ(texto.exitCode(), 0);
            const QString impresso = QString::fromUtf8(texto.readAllStandardOutput());
            EXPECT_TRUE(impresso.contains(u"Solicitação de Cheque"_s)) << impresso.toStdString();
            EXPECT_TRUE(impresso.contains(u"CH-81"_s));
            EXPECT_TRUE(impresso.contains(u"CH-83"_s));
            EXPECT_FALSE(impresso.contains(u"CH-82"_s));
            EXPECT_TRUE(impresso.contains(u"100,00"_s)) << "a 10 % discount of 1.000,00";
        }
    }

    // Opening a title a cheque was asked for tells so, and the window opens normally.
    registro->B_PesquisaClick();
    ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 81));
    // The notice comes while the title is being opened, so its answer is queued before the button
    // is pressed.
    dialogs->queue(DialogButton::Ok);
    whenModal([&](QWidget*) { detalhe->B_Sair->Click(); });
    registro->B_AlteraClick();
    EXPECT_EQ(dialogs->shownTexts().last(), u"ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"_s);
}

// A look writes nothing: a national title whose closing fields hold values is shown through the viewer
// and closed; the exchange-closing panel only hides.
TEST_F(TituloPagarDetalheTest, ALookedAtNationalTitleIsNeitherEditedNorWritten)
{
    titulo({.chave = 81, .vencimento = kHoje.addDays(5), .empresa = 2});
    exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_FECHAMENTO_CAMBIO = :D, VALOR_FECHAMENTO_CAMBIO = 5.1"_s,
         {{u"D"_s, kHoje}});
    // SQLite counts each inserted, updated or deleted row since the connection was opened and
    // never lowers the count. Equal totals therefore rule out even a write that was rolled back.
    // The figure is taken after the set-up rows and before the viewer starts.
    const auto antes = sqlite3_total_changes(handle);
    whenModal([&](QWidget* janela) {
        auto* d = qobject_cast<TF_Titulo_Pagar_Detalhe*>(janela);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->pnlFechamentoCambio->isVisible());
        // Emptying the closing fields would need an edit, so browse state here shows that the
        // panel was hidden without touching them.
        EXPECT_EQ(d->MainTable->State(), dsBrowse);
        d->B_Sair->Click();
    });
    VisualizaTituloPagar(2, 81);
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(sqlite3_total_changes(handle), antes);
    EXPECT_TRUE(dialogs->shown().isEmpty()) << "nothing asked";
    EXPECT_DOUBLE_EQ(scalar(u"SELECT VALOR_FECHAMENTO_CAMBIO FROM KORVA_FIN.TITULO_PAGAR"_s).toDouble(), 5.1);
}

// The panel of a title being edited: shown for a foreign index, hidden and emptied for the national one.
TEST_F(TituloPagarDetalheTest, ExchangeClosingPanelWhileEditing)
{
    // Index 2 serves as the foreign currency; index 1 is the national one to which the title
    // returns below.
    exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')"_s);
    titulo({.chave = 82, .vencimento = kHoje.addDays(5)});
    exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_FECHAMENTO_CAMBIO = :D, VALOR_FECHAMENTO_CAMBIO = 5.1"_s,
         {{u"D"_s, kHoje}});
    registro->FormShow();
    ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 82));
    detalhe->MainTable = Q;
    detalhe->AjustaPainelFechamentoCambio();
    EXPECT_EQ(Q->State(), dsBrowse) << "a browsed title is not put into edit";
    EXPECT_FALSE(Q->FieldByName(u"DATA_FECHAMENTO_CAMBIO"_s).IsNull());
    Q->Edit();
    Q->FieldByName(u"CODIGO_INDICE"_s).setAsInteger(2);
    detalhe->AjustaPainelFechamentoCambio();
    // isHidden is used because the window itself is not shown: isVisible would be false for any
    // control in it, whatever the panel's own setting.
    EXPECT_FALSE(detalhe->pnlFechamentoCambio->isHidden());
    EXPECT_FALSE(Q->FieldByName(u"DATA_FECHAMENTO_CAMBIO"_s).IsNull());
    Q->FieldByName(u"CODIGO_INDICE"_s).setAsInteger(1);
    detalhe->AjustaPainelFechamentoCambio();
    // Returning to index 1 hides the panel and clears both closing fields, which have no meaning
    // in national currency. This happens here because Q is in edit; the browsed title above kept
    // its date.
    EXPECT_TRUE(detalhe->pnlFechamentoCambio->isHidden());
    EXPECT_TRUE(Q->FieldByName(u"DATA_FECHAMENTO_CAMBIO"_s).IsNull());
    EXPECT_EQ(Q->FieldByName(u"VALOR_FECHAMENTO_CAMBIO"_s).AsFloat(), 0.0);
    Q->Cancel();
}

// The exits of the charges keep fine and interest in step with the value and their alternatives exclusive.
TEST_F(TituloPagarDetalheTest, ChargeExitsDeriveAndExclude)
{
    titulo({.chave = 83, .vencimento = kHoje.addDays(5), .valor = 1500});
    // Written to the table before the search loads it: 2 % of 1500 gives the fine of 30 expected
    // once the title is being edited.
    exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET JUROS_MULTA = 2"_s);
    registro->FormShow();
    ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 83));
    detalhe->MainTable = Q;
    // The return type is spelled out so that the lambda hands back the field itself. With a
    // deduced type it would return a copy, and setting that would not reach Q.
    const auto f = [this](const char* nome) -> Field& { return Q->FieldByName(QLatin1String(nome)); };

    detalhe->dbMultaPercExit();
    EXPECT_TRUE(f("MULTA").IsNull()) << "a browsed title derives nothing";
    EXPECT_EQ(Q->State(), dsBrowse);
    Q->Edit();
    detalhe->dbMultaPercExit();
    EXPECT_DOUBLE_EQ(f("MULTA").AsFloat(), 30);
    // The fine of 30 is stored in its field but left out of today's net amount, because the title
    // falls due in five days.
    EXPECT_DOUBLE_EQ(detalhe->CalculaValorLiquidoHoje(), 1500) << "not due yet: no fine";
    EXPECT_DOUBLE_EQ(f("VALOR_LIQUIDO").AsFloat(), 1500);
    f("JUROS_MULTA").setAsFloat(0);
    f("MULTA").setAsFloat(12);
    detalhe->dbMultaPercExit();
    EXPECT_DOUBLE_EQ(f("MULTA").AsFloat(), 12) << "a typed fine stays without a percentage";

    // A fixed interest of 7 is put in first so that its removal can be seen. Then 1 % of 1500
    // gives 15 a day and the fixed amount goes to 0.
    f("VALOR_JUROS").setAsFloat(7);
    f("JUROS_MORA").setAsFloat(1);
    detalhe->dbMoraPercExit();
    EXPECT_DOUBLE_EQ(f("MORA_DIARIA").AsFloat(), 15);
    EXPECT_DOUBLE_EQ(f("VALOR_JUROS").AsFloat(), 0) << "interest by day replaces the fixed interest";
    f("VALOR_JUROS").setAsFloat(9);
    detalhe->DBEdit12Exit();
    EXPECT_DOUBLE_EQ(f("MORA_DIARIA").AsFloat(), 0) << "a fixed interest replaces the interest by day";
    EXPECT_DOUBLE_EQ(f("JUROS_MORA").AsFloat(), 0);
    // 1500 plus the fixed interest of 9. The typed fine of 12 is not part of it, as the title is
    // not yet due.
    EXPECT_DOUBLE_EQ(f("VALOR_LIQUIDO").AsFloat(), 1509);

    // Percentages give amounts in whole cents: 1,5 % of 1.234,57 is 18,52, not 18,51855.
    f("VALOR").setAsFloat(1234.57);
    f("JUROS_MULTA").setAsFloat(1.5);
    detalhe->dbMultaPercExit();
    EXPECT_DOUBLE_EQ(f("MULTA").AsFloat(), 18.52);
    f("JUROS_MORA").setAsFloat(0.033);
    detalhe->dbMoraPercExit();
    // 0,033 % of 1.234,57 is 0,4074, which rounds to 0,41 a day.
    EXPECT_DOUBLE_EQ(f("MORA_DIARIA").AsFloat(), 0.41);

    // The due date is five days ahead, so day 6 is the first one refused. Day 5 is tried below
    // with no answer queued, since no message is expected.
    f("DATA_DESCONTO").setAsDate(kHoje.addDays(6));
    dialogs->queue(DialogButton::Ok);
    detalhe->VerificaDataDesconto();
    EXPECT_TRUE(f("DATA_DESCONTO").IsNull()) << "a discount date after the due date is cleared";
    EXPECT_EQ(dialogs->shownTexts().last(),
              u"ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!"_s);
    f("DATA_DESCONTO").setAsDate(kHoje.addDays(5));
    detalhe->VerificaDataDesconto();
    EXPECT_FALSE(f("DATA_DESCONTO").IsNull()) << "the due date itself is allowed";
    Q->Cancel();
}

// A new title's amounts in index 1 and in an index with its own value.
TEST_F(TituloPagarDetalheTest, NewTitleValueByIndex)
{
    exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')"_s);
    // The quotation is from yesterday and there is none for today, so the latest earlier one has
    // to be used: 250 times 5 gives 1250.
    exec(u"INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :D, 5)"_s,
         {{u"D"_s, kHoje.addDays(-1)}});
    novoTitulo();
    detalhe->MainTable = Q;
    const auto f = [this](const char* nome) -> Field& { return Q->FieldByName(QLatin1String(nome)); };
    f("CODIGO_INDICE").setAsInteger(1);
    detalhe->ValorExit();
    EXPECT_DOUBLE_EQ(f("VALOR_TITULO").AsFloat(), 250);
    EXPECT_DOUBLE_EQ(f("VALOR_ABERTO").AsFloat(), 250);
    f("CODIGO_INDICE").setAsInteger(2);
    detalhe->ValorExit();
    // The total stays in the title's own index; the title value and the updated value are the
    // converted ones.
    EXPECT_DOUBLE_EQ(f("VALOR_TOTAL").AsFloat(), 250);
    EXPECT_DOUBLE_EQ(f("VALOR_TITULO").AsFloat(), 1250) << "the value times the index of the day";
    EXPECT_DOUBLE_EQ(f("VALOR_ATUALIZADO").AsFloat(), 1250);
    EXPECT_DOUBLE_EQ(detalhe->CotacaoIndice(3), 1) << "an index without value counts 1";
    EXPECT_EQ(detalhe->CifraMoeda(2), u"US$"_s);
    Q->Cancel();
}

// Show-time rules on the real window: payments lock the currency; a company forbidding changes leaves
// a look with its remarks read-only and its number locked.
TEST_F(TituloPagarDetalheTest, ShowTimeRulesOnTheWindowForATitleWithPayments)
{
    titulo({.chave = 84, .vencimento = kHoje.addDays(5), .empresa = 2});
    // A single payment is enough to lock the currency code and its search button, even though the
    // payment of 10 leaves most of the 100 open.
    exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO) VALUES (84, :D, 10)"_s,
         {{u"D"_s, kHoje}});
    whenModal([&](QWidget* janela) {
        auto* d = qobject_cast<TF_Titulo_Pagar_Detalhe*>(janela);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->DBEdit4->isEnabled());
        EXPECT_FALSE(d->b_indice->isEnabled());
        d->B_Sair->Click();
    });
    VisualizaTituloPagar(2, 84);
    EXPECT_TRUE(modalActionsDone());
}

// The same pair of conditions as in the first test, a 'V' row and no change right, but looking at
// single controls. The number and the value are disabled, while the two remark boxes are made
// read-only.
TEST_F(TituloPagarDetalheTest, ShowTimeRulesOnTheWindowForALookWithoutChangeRight)
{
    titulo({.chave = 85, .vencimento = kHoje.addDays(5), .empresa = 2});
    exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, TIPO, DATA) VALUES (85, 'V', :D)"_s,
         {{u"D"_s, kHoje}});
    exec(u"UPDATE KORVA_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 0"_s);
    registro->FormShow();
    ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 85));
    whenModal([&](QWidget*) {
        EXPECT_FALSE(detalhe->AtivaOuDesativa);
        EXPECT_FALSE(detalhe->DBEdit1->isEnabled());
        EXPECT_TRUE(detalhe->edmObservacao->isReadOnly());
        EXPECT_TRUE(detalhe->edmObservacaoPagEletronico->isReadOnly());
        EXPECT_FALSE(detalhe->DBEdit7->isEnabled());
        detalhe->B_Sair->Click();
    });
    registro->B_AlteraClick();
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(Q->State(), dsBrowse);
}

// The caller's choice applied alone (as after a save): a look closes new titles, cost-line menu items
// and charges; an editable title opens them with the occurrence buttons and the attachment grid.
TEST_F(TituloPagarDetalheTest, EditableOrLookedAtAppliedAlone)
{
    titulo({.chave = 88, .vencimento = kHoje.addDays(5)});
    exec(u"UPDATE KORVA_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 1"_s);
    registro->FormShow();
    ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 88));
    registro->Q_BloqueiaAlteracaoTitulo->Close(); // the company's right read again, as the register does
    registro->Q_BloqueiaAlteracaoTitulo->Open();
    detalhe->MainTable = Q;
    // The look is applied first and the editable state second, so the second pass proves that the
    // controls are opened again and not merely left alone.
    for (bool edita : {false, true}) {
        SCOPED_TRACE(edita);
        detalhe->AtivaOuDesativa = edita;
        detalhe->AtivaDesativaControle();
        for (QWidget* w : std::initializer_list<QWidget*>{detalhe->B_Novo, detalhe->DBEdit4, detalhe->b_indice,
                                                          detalhe->dbMultaPerc, detalhe->DBEdit10, detalhe->DBEdit13})
            EXPECT_EQ(w->isEnabled(), edita);
        for (QAction* a : {detalhe->Novo1, detalhe->Adiciona1, detalhe->Modifica1, detalhe->Exclui1})
            EXPECT_EQ(a->isEnabled(), edita) << a->text().toStdString();
        // The origin group is locked through its own ReadOnly property; the check does not look at
        // whether it is enabled.
        EXPECT_EQ(detalhe->RG_Origem->ReadOnly(), !edita);
        EXPECT_FALSE(detalhe->edmObservacao->isReadOnly()) << "the title's remark stays open while the company allows";
        EXPECT_EQ(detalhe->edmObservacaoPagEletronico->isReadOnly(), !edita);
        if (edita) {
            EXPECT_TRUE(detalhe->b_add_ocorrencia->isEnabled());
            EXPECT_TRUE(detalhe->DBGridAnexos->isEnabled());
        }
    }
    EXPECT_EQ(Q->State(), dsBrowse) << "enabling controls edits nothing";
}

// Needs no window or database, so it is a plain test of the function. Accented vowels and a-tilde
// lose their accent and the listed signs turn into dots one for one, seven signs giving seven
// dots. C-cedilla, n-tilde and the hyphen stay, and an empty text stays empty.
TEST(NumeroTitulo, SignsAndAccentsReplaced)
{
    const std::pair<const char*, const char*> casos[] = {
        {"NFª12-ã", "NF.12-a"}, {"ÇÑç-ñ", "ÇÑç-ñ"}, {"$@^`~´º", "......."}, {"ÀÉÎÕÜàéîõü", "AEIOUaeiou"}, {"", ""}};
    for (const auto& [de, para] : casos)
        EXPECT_EQ(NormalizaNumeroTitulo(QString::fromUtf8(de)), QString::fromUtf8(para)) << de;
}

// Field checks of the header: a blocked or inactive supplier, an empty due date, the cost-line rights.
TEST_F(TituloPagarDetalheTest, SupplierDueDateAndCostRightChecks)
{
    // Supplier 30 is in situation A but blocked; supplier 40 is not blocked but in situation I.
    // Each therefore fails for one reason, and the two are treated differently: a message with an
    // abort for the first, a silent clearing of the name for the second.
    exec(u"INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, SITUACAO, ID_ENTIDADE, RAZAO_SOCIAL, BLOQUEADO) "
         "VALUES (30, 'A', 100, 'Bloqueado', 1)"_s);
    exec(u"INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, SITUACAO, ID_ENTIDADE, RAZAO_SOCIAL) "
         "VALUES (40, 'I', 100, 'Inativo')"_s);
    novoTitulo();
    detalhe->MainTable = Q;
    const auto f = [this](const char* nome) -> Field& { return Q->FieldByName(QLatin1String(nome)); };

    f("CODIGO_FORNECEDOR").setAsInteger(30);
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(detalhe->DBEdit2Exit(), SilentAbort) << "blocked by the server's situation";
    EXPECT_EQ(dialogs->shownTexts().last(), u"Não é possível realizar esta operação com um fornecedor bloqueado"_s);
    f("CODIGO_FORNECEDOR").setAsInteger(40);
    // No answer is queued here because no question is expected. An inactive supplier leaves its
    // code in the field with an empty name.
    detalhe->DBEdit2Exit();
    EXPECT_TRUE(f("RAZAO_SOCIAL_FORNECEDOR").IsNull()) << "not in situation A: the name is cleared, nothing asked";
    f("CODIGO_FORNECEDOR").setAsInteger(20);
    detalhe->DBEdit2Exit();
    EXPECT_EQ(f("RAZAO_SOCIAL_FORNECEDOR").AsString(), u"Fornecedor B"_s);

    f("NUMERO_TITULO").setAsString(u"NFª1-ç"_s);
    detalhe->DBEdit1Exit();
    EXPECT_EQ(f("NUMERO_TITULO").AsString(), u"NF.1-ç"_s);

    f("DATA_VENCIMENTO").Clear();
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(detalhe->DBDateEdit3Exit(), SilentAbort);
    EXPECT_EQ(dialogs->shownTexts().last(), u"Atenção! Informe a data de vencimento! "_s);

    // Without an employee row nobody changes cost lines; the row's right decides otherwise.
    dialogs->queue(DialogButton::Ok);
    // The argument selects the operation whose right is checked: 2 asks for the delete right, as
    // the message shows.
    EXPECT_THROW(detalhe->VerificaPermissaoDistribuicao(2), SilentAbort);
    EXPECT_EQ(dialogs->shownTexts().last(), u"Usuário não possui permissão para excluir a Distribuição Financeira !"_s);
    // Gives the employee the delete right but not the right to alter a distribution. That missing
    // right is what refuses the change once the title is approved.
    exec(u"INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, PERMITE_EXCLUIR_DISTRIB_FIN, "
         "ALTERAR_DISTRIBUICAO) VALUES (1, 'MARIA', 1, 0)"_s);
    EXPECT_TRUE(detalhe->VerificaPermissaoDistribuicao(0));
    // With approval in use and situation A, the missing right now counts. Changing the origin to P
    // lifts the refusal with the situation and the right left as they are.
    exec(u"UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = 1"_s);
    f("SITUACAO_APROVACAO").setAsString(u"A"_s);
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(detalhe->VerificaPermissaoDistribuicao(1), SilentAbort) << "approved, no right to change it";
    f("ORIGEM").setAsString(u"P"_s);
    EXPECT_TRUE(detalhe->VerificaPermissaoDistribuicao(1)) << "an approved forecast may be redistributed";
    Q->Cancel();
}

// The reload after an occurrence takes the stored values and writes nothing, not even a work-table row.
TEST_F(TituloPagarDetalheTest, ReloadWritesNothing)
{
    titulo({.chave = 86, .vencimento = kHoje.addDays(5), .valor = 100});
    registro->FormShow();
    ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 86));
    detalhe->MainTable = Q;
    Q->Edit();
    // Changes the stored row while Q holds the old one in edit, as an occurrence written by
    // another statement would. The reload has to fetch 175 and the new remark, and must not write
    // back the old values.
    exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 175, OBSERVACAO = 'ocorrência' WHERE SEQUENCIAL_TITULO_PAGAR = 86"_s);
    // Taken after the update above, so the comparison covers the reload alone.
    const auto antes = sqlite3_total_changes(handle);
    detalhe->RecarregaTitulo();
    EXPECT_EQ(sqlite3_total_changes(handle), antes);
    EXPECT_EQ(rowCount(u"KORVA.CLAUSULA_IN"_s), 0);
    EXPECT_DOUBLE_EQ(Q->FieldByName(u"VALOR"_s).AsFloat(), 175);
    EXPECT_EQ(Q->FieldByName(u"OBSERVACAO"_s).AsString(), u"ocorrência"_s);
    EXPECT_FALSE(Q->UpdatesPending());
    // The reload leaves the value and the origin closed, although Q was in edit when it began.
    EXPECT_FALSE(detalhe->DBEdit7->isEnabled());
    EXPECT_FALSE(detalhe->RG_Origem->isEnabled());
}

// Giving up the goods-receipt origin: No puts the item back; Yes deletes the note links only with the
// title's save, in its transaction, and a title not saved keeps them. Among M, T and A nothing is asked.
TEST_F(TituloPagarDetalheTest, NoteLinksGoWithTheNextSave)
{
    // Origin M with two links to notes: one in the title's own column and one in the due-date
    // table. vinculos counts both, so it goes from 2 to 0 when the links are given up.
    titulo({.chave = 87, .vencimento = kHoje.addDays(5), .origem = u"M"_s});
    exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 500"_s);
    exec(u"INSERT INTO KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) "
         "VALUES (501, 87, 40)"_s);
    const auto vinculos = [this] {
        // COUNT over a column skips nulls, so clearing the link in the title lowers the figure
        // although the title itself remains.
        return scalar(u"SELECT COUNT(SEQUENCIAL_NOTA_ENTRADA) FROM KORVA_FIN.TITULO_PAGAR"_s).toInt()
               + rowCount(u"KORVA_MAT.VENCIMENTOS_NOTA"_s);
    };
    registro->FormShow();
    ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 87));
    detalhe->MainTable = Q;
    Q->Edit();
    // The item the window goes back to when the question is answered No; 0 is the goods-receipt
    // origin M.
    detalhe->oldOrigem = 0;
    const int outrasDespesas = 3;

    for (int i : {1, 2, 0})
        detalhe->RG_OrigemClick(i);
    EXPECT_TRUE(dialogs->shown().isEmpty()) << "no question among M, T and A";

    dialogs->queue(DialogButton::No);
    // Item and field are set before the handler runs, as a click in the group would leave them.
    // The handler then has to undo both when the answer is No.
    detalhe->RG_Origem->setItemIndex(outrasDespesas);
    Q->FieldByName(u"ORIGEM"_s).setAsString(u"D"_s);
    detalhe->RG_OrigemClick(outrasDespesas);
    EXPECT_EQ(dialogs->shownTexts().last(), u"As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?"_s);
    EXPECT_EQ(detalhe->RG_Origem->ItemIndex(), 0) << "No restores the item";
    EXPECT_EQ(Q->FieldByName(u"ORIGEM"_s).AsString(), u"M"_s);

    dialogs->queue(DialogButton::Yes);
    Q->FieldByName(u"ORIGEM"_s).setAsString(u"D"_s);
    detalhe->RG_OrigemClick(outrasDespesas);
    EXPECT_EQ(vinculos(), 2) << "nothing deleted before the save";
    // Giving up the edit and showing the window again has to forget the confirmed deletion. If it
    // were remembered, a later save of the title would remove its links without asking.
    Q->Cancel();
    detalhe->FormShow(); // the window again, without saving
    EXPECT_EQ(vinculos(), 2);

    Q->Edit();
    dialogs->queue(DialogButton::Yes);
    Q->FieldByName(u"ORIGEM"_s).setAsString(u"D"_s);
    detalhe->RG_OrigemClick(outrasDespesas);
    Database& base = *Q->database();
    // The window opens and commits its own transaction here, so none is left open after it. In
    // return mode the transaction belongs to the caller.
    detalhe->Grava();
    EXPECT_FALSE(base.InTransaction());
    EXPECT_EQ(vinculos(), 0) << "deleted by the save";
    EXPECT_EQ(scalar(u"SELECT ORIGEM FROM KORVA_FIN.TITULO_PAGAR"_s).toString(), u"D"_s);
}

// In merchandise-return mode the save is Gravar, inside the return's transaction: the note links given
// up go with it, and with the return's rollback they come back.
TEST_F(TituloPagarDetalheTest, ReturnModeSaveTakesTheNoteLinksGivenUp)
{
    titulo({.chave = 88, .vencimento = kHoje.addDays(5), .origem = u"M"_s});
    exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 500"_s);
    exec(u"INSERT INTO KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) "
         "VALUES (501, 88, 40)"_s);
    const auto vinculos = [this] {
        return scalar(u"SELECT COUNT(SEQUENCIAL_NOTA_ENTRADA) FROM KORVA_FIN.TITULO_PAGAR"_s).toInt()
               + rowCount(u"KORVA_MAT.VENCIMENTOS_NOTA"_s);
    };
    registro->FormShow();
    registro->utiliza_devolucao = 1;
    ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 88));
    detalhe->MainTable = Q;
    Q->Edit();
    detalhe->oldOrigem = 0;
    Database& base = *Q->database();
    // Stands for the return's transaction, open before the window saves. The save has to work
    // inside it and leave it open.
    base.StartTransaction();
    dialogs->queue(DialogButton::Yes);
    Q->FieldByName(u"ORIGEM"_s).setAsString(u"D"_s);
    detalhe->RG_OrigemClick(3);
    detalhe->B_GravaClick();
    EXPECT_TRUE(base.InTransaction());
    EXPECT_EQ(scalar(u"SELECT ORIGEM FROM KORVA_FIN.TITULO_PAGAR"_s).toString(), u"D"_s);
    EXPECT_EQ(vinculos(), 0) << "deleted by the save";
    // Undoes the title's new origin and the removed links together, so both must have been written
    // in this transaction.
    base.Rollback();
    EXPECT_EQ(vinculos(), 2);
    EXPECT_EQ(scalar(u"SELECT ORIGEM FROM KORVA_FIN.TITULO_PAGAR"_s).toString(), u"M"_s);
    // Shows that the queued Yes was really asked for, so the links were not deleted without the
    // question.
    EXPECT_TRUE(dialogs->allAnswersUsed());
}

// Whether a field may be typed in also shows in its background: the window colour when enabled, the
// button-face colour when not (the origin's company and supplier, the issue date).
TEST_F(TituloPagarDetalheTest, FieldColoursFollowWhetherTheyMayBeTyped)
{
    const QColor janela = QColor::fromRgb(0xFFFFFF);
    const QColor face = QColor::fromRgb(0xF0F0F0);
    // Reads the disabled colour group for enabled and disabled fields alike, so the window colour
    // of an open field has to be set in that group too.
    const auto cor = [](QWidget* w) { return w->palette().color(QPalette::Disabled, QPalette::Base); };
    titulo({.chave = 89, .vencimento = kHoje.addDays(5), .origem = u"D"_s});
    // The company is closed for a new title from notes and open for a new loose one. A stored
    // title leaves it open unless data replication is on. The supplier's colour follows the
    // enabled state the test gives that field beforehand.
    struct Caso
    {
        const char* nome;
        bool novo;
        int replicacao;
        int indice;
        bool fornecedorLivre;
        QColor empresa;
        QColor fornecedor;
    } casos[] = {
        {"novo, Notas de Entradas", true, 0, 0, true, face, janela},
        {"novo, Outras Despesas", true, 0, 3, false, janela, face},
        {"alterado, Notas de Entradas", false, 0, 0, true, janela, janela},
        {"alterado com replicação", false, 1, 3, true, face, janela},
    };
    registro->FormShow();
    detalhe->MainTable = Q;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET UTILIZA_REPLICACAO_DADOS = :R"_s, {{u"R"_s, c.replicacao}});
        if (c.novo) {
            novoTitulo();
        } else {
            ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 89));
            Q->Edit();
        }
        detalhe->DBEdit2->setEnabled(c.fornecedorLivre);
        detalhe->RG_OrigemClick(c.indice);
        EXPECT_EQ(cor(detalhe->DBEdit20), c.empresa);
        EXPECT_EQ(cor(detalhe->DBEdit2), c.fornecedor);
        Q->Cancel();
    }
    // Undoes the state left by the cases, so the field is open again for what follows.
    detalhe->DBEdit2->setEnabled(true);

    // The issue date of a new loose title opens only while loose titles may be dated back.
    for (const int dias : {5, 0}) {
        SCOPED_TRACE(dias);
        exec(u"DELETE FROM KORVA_FIS.PARAMETRO_CONTABIL"_s);
        exec(u"INSERT INTO KORVA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', :D)"_s,
             {{u"D"_s, dias}});
        novoTitulo();
        Q->FieldByName(u"ORIGEM"_s).setAsString(u"D"_s);
        detalhe->ConfiguraDataEmissao();
        EXPECT_EQ(detalhe->DBDateEdit1->isEnabled(), dias > 0);
        EXPECT_EQ(cor(detalhe->DBDateEdit1), dias > 0 ? janela : face);
        Q->Cancel();
    }
}

// The favoured party comes from the supplier's favoured accounts; a supplier that is none is refused.
TEST_F(TituloPagarDetalheTest, FavouredPartyOnlyAmongTheSuppliersAccounts)
{
    exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Banco Exemplo')"_s);
    // Links entity 100 of supplier 10 to favoured entity 200, the one of supplier 20. The
    // personal-account fields are stored apart from their check digits, and the window has to join
    // them: 1234 and 5 become 1234-5.
    exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, ID_ENTIDADE_FAVORECIDO, "
         "CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, TIPO_PESSOA_FAVORECIDO) "
         "VALUES (1, 100, 200, 341, 1234, '5', '98765', '0', 'J')"_s);
    novoTitulo(); // supplier 10, entity 100
    detalhe->MainTable = Q;
    const auto f = [this](const char* nome) -> Field& { return Q->FieldByName(QLatin1String(nome)); };
    f("CODIGO_FAVORECIDO").setAsInteger(20);
    detalhe->edtFavorecidoExit();
    EXPECT_EQ(f("RAZAO_FAVORECIDO").AsString(), u"Fornecedor B"_s);
    EXPECT_EQ(f("BANCO_FAV").AsString(), u"341-Banco Exemplo"_s);
    EXPECT_EQ(f("CODIGO_AGENCIA_FAV").AsString(), u"1234-5"_s);
    EXPECT_EQ(f("CONTA_CORRENTE_FAV").AsString(), u"98765-0"_s);

    f("CODIGO_FAVORECIDO").setAsInteger(10); // a supplier, but no favoured account of supplier 10
    dialogs->queue(DialogButton::Ok);
    // The refusal also clears the name and bank filled in for supplier 20, so no account of the
    // earlier party stays beside the new code.
    EXPECT_THROW(detalhe->edtFavorecidoExit(), SilentAbort);
    EXPECT_EQ(dialogs->shownTexts().last(), u"Favorecido inválido, ou não ativo no Sistema!"_s);
    EXPECT_TRUE(f("RAZAO_FAVORECIDO").IsNull());
    EXPECT_TRUE(f("BANCO_FAV").IsNull());
    Q->Cancel();
}

// The origin items: "Acadêmico" only where the academic module is used, moving the later items down.
TEST_F(TituloPagarDetalheTest, SevenOrEightOriginItems)
{
    EXPECT_EQ(detalhe->RG_Origem->Values(), (QStringList{u"M"_s, u"T"_s, u"A"_s, u"D"_s, u"P"_s, u"O"_s, u"L"_s}));
    exec(u"UPDATE KORVA.CONFIG_KORVA SET UTILIZA_ACADEMICO = 1"_s);
    // The items are decided when the register and its window are built, so the setting takes
    // effect in a new register. The assignment builds the new one before destroying the old, which
    // is why the global is set afterwards.
    registro = std::make_unique<TF_Titulo_Pagar>();
    F_Titulo_Pagar = registro.get();
    // Taken from the global pointer, because the fixture's own pointer still refers to the window
    // of the replaced register.
    const QStringList valores = F_Titulo_Pagar_Detalhe->RG_Origem->Values();
    EXPECT_EQ(valores, (QStringList{u"M"_s, u"T"_s, u"A"_s, u"D"_s, u"P"_s, u"C"_s, u"O"_s, u"L"_s}));
    // Position 5 was O without the academic module; with it that place holds C, and O and L move
    // to 6 and 7. Code that uses item positions has to allow for both layouts.
    EXPECT_EQ(F_Titulo_Pagar_Detalhe->RG_Origem->Buttons(5)->text(), u"Acadêmico"_s);
}

} // namespace
