// The boleto issue dialog through its handlers: the input checks, the value option's data base, the
// reprint of a boleto it generated, the routing of accounts registered through the boleto service, the
// e-mail button and its messages, the tool bar, and a batch of the title register.
#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "dbserver/ServerClock.h"
#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"
#include "tests/boleto_issuing/GeracaoBoletoTest.h"
#include "tests/boleto_issuing/JanelasTituloReceberFake.h"

#include <QFileInfo>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// Clicks the buttons of the real dialog while its surroundings are under test control: a fixed
// clock, queued answers for message boxes, a shell that records what the desktop is asked to do,
// and an engine supplied through a factory. A typical test adds a title, opens the dialog with
// abre, fills in data base and justification and clicks; it then looks at titulo_receber_boleto,
// the messages and the shell requests. A box that a click will raise needs its answer queued with
// ok beforehand. The fake windows in janelas hold the choices of the last issue, which the batch
// test feeds to the following titles.
const QString kAvisoDataBase = u"ATENÇÃO: É necessário informar a Data Base. Por favor verifique."_s;
const QString kAvisoJustificativa =
    u"ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."_s;
const QString kSucessoEmail = u"Notificação de Envio de E-mail gerado com sucesso!"_s;

class DialogoBoleto : public GeracaoBoletoTest
{
protected:
    void SetUp() override
    {
        GeracaoBoletoTest::SetUp();
        // Server and local clock share one fixed time, so "today" is 14 March 2025 wherever the
        // dialog takes it from.
        setServerClockForTesting(&relogio);
        setClockForTesting(&relogio);
        // The factory keeps a pointer to the engine it made so that tests can read its recorded
        // e-mails and set its reply. The engine is given an owner widget, so motor is only
        // borrowed: use it while the dialog is alive.
        TF_Titulo_Receber_Novo_Detalhe_Boleto::setFabricaMotorParaTeste([this](QWidget* dono) {
            motor = new MotorBoleto(dono);
            return motor;
        });
        // With this switch at 1 the e-mail button is shown and enabled; the tests that click
        // B_Envia depend on it.
        exec(u"insert into korva_fin.parametros (codigo_empresa, enviar_email_boleto) values (1, 1)"_s);
        // The due date lies after the fixed clock's day, so by default the title is not overdue.
        janelas.tituloAtual[u"DATA_VENCIMENTO_ORIGINAL"_s] = QDate(2025, 4, 10);
    }
    void TearDown() override
    {
        // The factory captures this fixture and the clock pointers lead to one of its members, so
        // all three hooks are cleared before the fixture goes away.
        TF_Titulo_Receber_Novo_Detalhe_Boleto::setFabricaMotorParaTeste({});
        setClockForTesting(nullptr);
        setServerClockForTesting(nullptr);
        GeracaoBoletoTest::TearDown();
    }

    /// The dialog of one title as the detail window opens it: title given, then shown.
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto> abre(int titulo)
    {
        auto w = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto>();
        w->setSequencialTitulo(titulo);
        w->FormShow();
        return w;
    }
    int boletos() { return rowCount(u"korva_fin.titulo_receber_boleto"_s); }
    // Queues one OK per message box expected. Call it before the click, and only where a box is
    // due, so that no answer is left over for a later one.
    void ok(int vezes = 1)
    {
        for (int i = 0; i < vezes; ++i)
            dialogs.queue(DialogButton::Ok);
    }

    FixedClock relogio{QDateTime(QDate(2025, 3, 14), QTime(9, 0))};
    JanelasTituloReceberFake janelas;
    // Points to the engine made last by the fixture's factory, and stays null in a test that
    // installs a factory of its own.
    MotorBoleto* motor = nullptr;
};

// The limits are taken from both sides: ten characters pass and nine do not. The third case breaks
// both rules and expects only the data base message, which fixes the order of the checks. The last
// one leaves both fields empty and still issues, because the data base is read-only.
TEST_F(DialogoBoleto, InputChecksBeforeAnIssue)
{
    struct Caso
    {
        const char* nome;
        bool dataBaseSomenteLeitura;
        QDate dataBase;
        QString justificativa;
        QString aviso; // empty: the boleto is generated
    };
    const QList<Caso> casos = {
        {"ten characters pass", false, QDate(2025, 3, 14), u"0123456789"_s, {}},
        {"nine are refused", false, QDate(2025, 3, 14), u"012345678"_s, kAvisoJustificativa},
        {"an empty data base is refused first", false, QDate(), u"012345678"_s, kAvisoDataBase},
        {"a read-only data base skips both checks", true, QDate(), QString(), {}},
    };
    addTitulo(1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Rows of the previous case are removed so that the count of 1 or 0 speaks for this case
        // alone.
        exec(u"delete from korva_fin.titulo_receber_boleto"_s);
        // The list of shown dialogs grows through the whole test; remembering its size lets
        // mid(antes) return just this case's messages.
        const qsizetype antes = dialogs.shown().size();
        auto w = abre(1);
        if (c.dataBaseSomenteLeitura)
            w->HabilitaDesabilitaComponentes(false);
        w->edtDataBase->setDate(c.dataBase);
        w->mmJustificativa->setPlainText(c.justificativa);
        if (!c.aviso.isEmpty())
            ok();
        w->B_Visualiza->Click();
        EXPECT_EQ(dialogs.shownTexts().mid(antes), c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso});
        EXPECT_EQ(boletos(), c.aviso.isEmpty() ? 1 : 0);
        EXPECT_EQ(w->getNovoBoletoGerado(), c.aviso.isEmpty());
        // The option group stays enabled in the two refused cases only. In the last case it is off
        // on two counts: the components were disabled and a boleto was issued.
        EXPECT_EQ(w->rdgValorDocumento->isEnabled(), !c.aviso.isEmpty() && !c.dataBaseSomenteLeitura)
            << "the value option locks after the first issue";
    }
    // These are the traces of the last case: V for a view, and an empty justification because that
    // case gave none.
    EXPECT_EQ(janelas.imprimeVisualiza, u"V"_s);
    EXPECT_EQ(janelas.impressaoBoletoJustificativa, QString());
}

// With the updated value, the earliest data base allowed is the later of due date and today. For a
// title due 10 April, 9 April is refused although it is still to come; for one due 1 March the
// limit becomes 14 March. The message tells which of the two limits applied.
TEST_F(DialogoBoleto, UpdatedValueDataBaseAgainstTheOriginalDueDate)
{
    struct Caso
    {
        const char* nome;
        QDate vencimento;
        QDate dataBase;
        QString mensagem; // empty: accepted
    };
    const QString menorVencimento = u"A Data Base não pode ser menor que a data de vencimento!"_s;
    const QString menorHoje = u"A Data Base não pode ser menor que a data corrente!"_s;
    const QList<Caso> casos = {
        {"future due date: equal passes", QDate(2025, 4, 10), QDate(2025, 4, 10), {}},
        {"future due date: a day earlier is refused", QDate(2025, 4, 10), QDate(2025, 4, 9), menorVencimento},
        {"past due date: today passes", QDate(2025, 3, 1), QDate(2025, 3, 14), {}},
        {"past due date: before today is refused", QDate(2025, 3, 1), QDate(2025, 3, 13), menorHoje},
    };
    addTitulo(1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(u"delete from korva_fin.titulo_receber_boleto"_s);
        janelas.tituloAtual[u"DATA_VENCIMENTO_ORIGINAL"_s] = c.vencimento;
        const qsizetype antes = dialogs.shown().size();
        auto w = abre(1);
        w->rdgValorDocumento->setItemIndex(2);
        // The handler is called by hand after the index is set, and it writes the proposed date.
        // It has to run before setDate, or the proposal would replace the date under test.
        w->rdgValorDocumentoClick();
        // Worked out: the later of 10 April and 14 March is 10 April; the later of 1 March and 14
        // March is 14 March.
        EXPECT_EQ(w->edtDataBase->Date(), std::max(c.vencimento, QDate(2025, 3, 14)))
            << "the option proposes the due date, or today once it is past";
        w->edtDataBase->setDate(c.dataBase);
        w->mmJustificativa->setPlainText(u"reemissão pedida pelo cliente"_s);
        if (!c.mensagem.isEmpty())
            ok();
        w->B_Imprime->Click();
        EXPECT_EQ(dialogs.shownTexts().mid(antes), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(boletos(), c.mensagem.isEmpty() ? 1 : 0);
        if (c.mensagem.isEmpty()) {
            // Only a positive amount is asked for here; the exact updated value is checked by the
            // selection tests.
            EXPECT_EQ(scalar(u"select valor_boleto from korva_fin.titulo_receber_boleto"_s).toDouble() > 0, true);
            EXPECT_EQ(janelas.impressaoBoletoValorDocumento, 2);
            EXPECT_EQ(janelas.impressaoBoletoDataBase, c.dataBase);
        }
    }
}

TEST_F(DialogoBoleto, ASecondViewReprintsTheStoredBoleto)
{
    addTitulo(1);
    auto w = abre(1);
    w->mmJustificativa->setPlainText(u"segunda via do boleto"_s);
    // The first click generates the boleto and opens the merged file. The second finds it already
    // generated and opens the file named in the stored row, without a new row or a message.
    w->B_Visualiza->Click();
    w->B_Visualiza->Click();
    EXPECT_EQ(boletos(), 1) << "no new row";
    ASSERT_EQ(shell.pedidos.size(), 2u);
    EXPECT_EQ(QFileInfo(shell.pedidos[0].arquivo).fileName(), u"Merge.pdf"_s);
    EXPECT_EQ(shell.pedidos[1].verbo, u"open"_s);
    EXPECT_EQ(QFileInfo(shell.pedidos[1].arquivo).fileName(),
              scalar(u"select nome_arquivo from korva_fin.titulo_receber_boleto"_s).toString());
    // The shell keeps the content of the file along with its name, so this shows that the stored
    // boleto was written out as a PDF before it was opened.
    EXPECT_TRUE(shell.pedidos[1].conteudo.startsWith("%PDF"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// For accounts of type PM and PA a view goes to the boleto service, and its failure leaves no
// boleto row. The e-mail button on the same dialog takes the engine's path instead and succeeds.
TEST_F(DialogoBoleto, ServiceAccountsReachTheEngineOnlyByEmail)
{
    for (const QString& tipo : {u"PM"_s, u"PA"_s}) {
        SCOPED_TRACE(tipo.toStdString());
        exec(u"delete from korva_fin.titulo_receber_boleto"_s);
        // The title is recreated for each type because the view fills in its our-number; kept from
        // the first round, that number would satisfy the second round's check by itself.
        exec(u"delete from korva_fin.titulo_receber"_s);
        exec(u"update korva_fin.conta_corrente set tipo_remessa = :t"_s, {{u"t"_s, tipo}});
        addTitulo(1, u"sequencial_conta_corrente = 10"_s);
        auto w = abre(1);
        w->mmJustificativa->setPlainText(u"boleto registrado no serviço"_s);
        const qsizetype antes = dialogs.shown().size();
        // The service is not configured here: its client's failure ends the view in an error box.
        ok();
        w->B_Visualiza->Click();
        ASSERT_EQ(dialogs.shown().size(), antes + 1);
        EXPECT_EQ(dialogs.shown().last().kind, DialogKind::Error);
        EXPECT_EQ(boletos(), 0) << "the engine generated nothing";
        EXPECT_TRUE(motor->emails.empty());
        EXPECT_FALSE(scalar(u"select numero_titulo_banco from korva_fin.titulo_receber"_s).isNull())
            << "the our-number is drawn before the registration";
        EXPECT_FALSE(w->getNovoBoletoGerado());

        // This second answer is for the success message of the e-mail; the first was used up by
        // the error box.
        ok();
        w->B_Envia->Click();
        EXPECT_EQ(dialogs.shownTexts().last(), kSucessoEmail);
        EXPECT_EQ(rows(u"select origem from korva_fin.titulo_receber_boleto"_s), (QList<QVariantList>{{u"M"_s}}));
        // Both requests come from one click: the generation makes the first, with sending off, and
        // the button makes the second, with sending on. The size is asserted because the lines
        // below index into the list.
        ASSERT_EQ(motor->emails.size(), 2u);
        EXPECT_FALSE(motor->emails[0].enviar) << "the generation sends nothing of its own";
        EXPECT_TRUE(motor->emails[1].enviar) << "the button's e-mail";
    }
}

// The our-number is written before the service call fails, and the dialog leaves the open
// transaction alone. Whoever started it decides: the rollback here takes the number away again.
TEST_F(DialogoBoleto, TheOurNumberOfAServiceTitleStaysInTheCallersTransaction)
{
    exec(u"update korva_fin.conta_corrente set tipo_remessa = 'PM'"_s);
    addTitulo(1, u"sequencial_conta_corrente = 10"_s);
    auto w = abre(1);
    w->mmJustificativa->setPlainText(u"boleto registrado no serviço"_s);
    // Started only after the title is inserted and the dialog is open, so the rollback undoes the
    // writes of the click and not the setup.
    module->Database1.StartTransaction();
    ok();
    w->B_Visualiza->Click();
    ASSERT_TRUE(module->Database1.InTransaction()) << "neither committed nor rolled back by the dialog";
    EXPECT_FALSE(scalar(u"select numero_titulo_banco from korva_fin.titulo_receber"_s).isNull());
    module->Database1.Rollback();
    EXPECT_TRUE(scalar(u"select numero_titulo_banco from korva_fin.titulo_receber"_s).isNull());
}

// With the company sending boletos by e-mail: the customer gets one e-mail, when "&Envia" asks for it.
TEST_F(DialogoBoleto, ViewShowsPrintPrintsAndSendSendsOnce)
{
    // This test uses TF_eDocImpressaoBoleto itself, so that e-mails end up as rows in
    // korva.notificacao instead of being recorded in motor, which stays null here.
    TF_Titulo_Receber_Novo_Detalhe_Boleto::setFabricaMotorParaTeste(
        [](QWidget* dono) { return new TF_eDocImpressaoBoleto(dono); });
    // The sender and text of the e-mail are found step by step: the company's parameters point to
    // auto text 5, which points to notification process 3, which holds the default sender.
    exec(u"update korva_fin.parametros set id_auto_texto = 5"_s);
    exec(u"insert into korva.processo_notificacao (id_processo_notificacao, remetente_default) "
         "values (3, 'cobranca@serraazul.com.br')"_s);
    exec(u"insert into korva.auto_texto (id_auto_texto, assunto, mensagem, id_processo_notificacao) "
         "values (5, 'Boleto', 'Segue o boleto: <LISTA_ANEXO>', 3)"_s);
    // The recipient is found through customer 77, its entity 900, and that entity's address of
    // type FI.
    exec(u"insert into korva_ven.entidade (id_entidade, codigo_entidade, nome) values (900, 900, 'Santa Rita')"_s);
    exec(u"update korva_fin.cliente set id_entidade = 900 where codigo_cliente = 77"_s);
    exec(u"insert into korva_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) "
         "values (1, 900, 'FI', 'contas@santarita.com.br')"_s);
    addTitulo(1);
    const struct
    {
        const char* nome;
        // A pointer to member lets the table name a button before any dialog exists; each case
        // then applies it to the dialog it opens.
        SpeedButton* TF_Titulo_Receber_Novo_Detalhe_Boleto::*botao;
        QStringList pedidos; // asked of the desktop
        int emails;
    } casos[] = {
        {"view", &TF_Titulo_Receber_Novo_Detalhe_Boleto::B_Visualiza, {u"open"_s}, 0},
        {"print", &TF_Titulo_Receber_Novo_Detalhe_Boleto::B_Imprime, {u"print"_s}, 0},
        {"send", &TF_Titulo_Receber_Novo_Detalhe_Boleto::B_Envia, {}, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(u"delete from korva.notificacao_anexo"_s);
        exec(u"delete from korva.notificacao"_s);
        exec(u"delete from korva_fin.titulo_receber_boleto"_s);
        shell.pedidos.clear();
        const qsizetype antes = dialogs.shown().size();
        auto w = abre(1);
        w->mmJustificativa->setPlainText(u"boleto pedido pelo cliente"_s);
        if (c.emails > 0)
            ok();
        ((*w).*c.botao)->Click();
        EXPECT_EQ(boletos(), 1);
        QStringList pedidos;
        for (const auto& p : shell.pedidos)
            pedidos << p.verbo;
        // Comparing the whole list also rules out extra requests, so sending must neither open nor
        // print anything.
        EXPECT_EQ(pedidos, c.pedidos);
        // Exactly one notification after a send means that generating the boleto did not queue one
        // of its own as well.
        EXPECT_EQ(rowCount(u"korva.notificacao"_s), c.emails);
        if (c.emails > 0) {
            EXPECT_EQ(dialogs.shownTexts().mid(antes), QStringList{kSucessoEmail});
            EXPECT_EQ(rows(u"select nome_arquivo from korva.notificacao_anexo"_s),
                      rows(u"select nome_arquivo from korva_fin.titulo_receber_boleto"_s))
                << "the boleto just generated is attached";
        }
        // Checked while the dialog is still open: the temporary folder must be empty as soon as
        // the click is over.
        EXPECT_EQ(arquivosNaPastaTemporaria(), QStringList());
    }
}

TEST_F(DialogoBoleto, EmailButtonShownByTheCompanysSwitchAndToolBarPacked)
{
    addTitulo(1);
    // A null switch counts as off, like 0, since an empty QVariant converts to 0.
    for (const QVariant& envia : {QVariant(), QVariant(0), QVariant(1)}) {
        SCOPED_TRACE(envia.toString().toStdString());
        exec(u"update korva_fin.parametros set enviar_email_boleto = :e"_s, {{u"e"_s, envia}});
        auto w = abre(1);
        const bool mostra = envia.toInt() == 1;
        // isHidden gives the button's own state, whereas isVisible would also depend on its
        // parents being on screen.
        EXPECT_EQ(!w->B_Envia->isHidden(), mostra);
        EXPECT_EQ(w->B_Envia->isEnabled(), mostra);
        // QRect::right() is the last pixel inside the widget, so the next one starts at right() +
        // 1: a button at x 0 with width 25 ends at 24 and its neighbour sits at 25.
        EXPECT_EQ(w->B_Imprime->x(), w->B_Visualiza->geometry().right() + 1);
        // With the e-mail button hidden, the divider moves up against the print button and leaves
        // no gap.
        const QWidget* antesDivisor = mostra ? static_cast<QWidget*>(w->B_Envia) : w->B_Imprime;
        EXPECT_EQ(w->ToolButton1->x(), antesDivisor->geometry().right() + 1);
        EXPECT_EQ(w->B_Sair->x(), w->ToolButton1->geometry().right() + 1);
    }
}

// A refused e-mail gives two different messages: after a view it points to the missing financial
// address, and when the button itself generated the boleto it reports a general failure.
TEST_F(DialogoBoleto, EmailMessages)
{
    struct Caso
    {
        const char* nome;
        bool visualizaAntes;
        bool respostaEmail;
        QString mensagem;
        DialogKind tipo;
    };
    const QList<Caso> casos = {
        {"after a view, queued", true, true, kSucessoEmail, DialogKind::Information},
        {"after a view, refused", true, false,
         u"Não foi possível gerar a notificação. Verifique se o email do destinatário para o tipo Financeiro está "
         "preenchido!"_s,
         DialogKind::Error},
        {"generated by the button, refused", false, false, u"Falha ao gerar Notificação de Envio de E-mail."_s,
         DialogKind::Error},
    };
    addTitulo(1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(u"delete from korva_fin.titulo_receber_boleto"_s);
        auto w = abre(1);
        w->mmJustificativa->setPlainText(u"envio do boleto ao cliente"_s);
        if (c.visualizaAntes)
            w->B_Visualiza->Click();
        // The engine is there as soon as the dialog is open, even without a view, as the third
        // case needs. The reply is set before the click that asks for it.
        motor->respostaEmail = c.respostaEmail;
        ok();
        w->B_Envia->Click();
        EXPECT_EQ(boletos(), 1) << "one boleto, generated once";
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.shown().last().text, c.mensagem);
        EXPECT_EQ(dialogs.shown().last().kind, c.tipo);
    }
    // Without a boleto the e-mail checks the data base even when it is read-only.
    auto w = abre(1);
    // The last case's row is still stored, but this dialog is new and has issued nothing itself. A
    // view in the same read-only state would go through, as InputChecksBeforeAnIssue shows; the
    // e-mail button insists on the data base.
    w->HabilitaDesabilitaComponentes(false);
    ok();
    w->B_Envia->Click();
    EXPECT_EQ(dialogs.shownTexts().last(), kAvisoDataBase);
}

// One dialog serves three titles in turn. The user fills it in for the first and the loop repeats
// those choices for the rest; title 2 is refused for its approval state, which must not stop title
// 3.
TEST_F(DialogoBoleto, ABatchOfThreeShowsTheFirstAndClicksTheOthersWithItsChoices)
{
    addTitulo(1);
    addTitulo(2, u"situacao_aprovacao = 'P'"_s);
    addTitulo(3);
    janelas.boletosNovos = 3;
    // The register's batch: one dialog for all titles.
    TF_Titulo_Receber_Novo_Detalhe_Boleto w;
    // Set before any click, because in this mode a refusal is written to
    // titulo_receb_inconsistencia instead of opening a box that would hold up the batch.
    w.ImpressaoBoletoPelaTelaTituloReceber = true;
    for (int titulo : {1, 2, 3}) {
        w.setSequencialTitulo(titulo);
        if (!janelas.mostrouTelaImpressaoBoleto) {
            janelas.mostrouTelaImpressaoBoleto = true;
            w.HabilitaDesabilitaComponentes(janelas.boletosNovos > 0);
            // What the user does in the dialog shown for the first title.
            w.FormShow();
            // A date other than the clock's 14 March, so the later check proves that the user's
            // choice was kept and not today's date.
            w.edtDataBase->setDate(QDate(2025, 3, 20));
            w.mmJustificativa->setPlainText(u"lote de boletos do mês"_s);
            w.B_Imprime->Click();
        } else {
            // The first click stored these choices in janelas, so they can be read only after the
            // first title has been through the dialog.
            w.edtDataBase->setDate(janelas.impressaoBoletoDataBase);
            w.mmJustificativa->setPlainText(janelas.impressaoBoletoJustificativa);
            w.rdgValorDocumento->setItemIndex(janelas.impressaoBoletoValorDocumento);
            // The first title was printed, which stored I, so the remaining titles go through the
            // print button too.
            if (janelas.imprimeVisualiza != u"V")
                w.B_Imprime->Click();
            else
                w.B_Visualiza->Click();
            w.B_Sair->Click();
        }
    }
    EXPECT_EQ(janelas.imprimeVisualiza, u"I"_s);
    EXPECT_EQ(janelas.impressaoBoletoDataBase, QDate(2025, 3, 20));
    EXPECT_EQ(rows(u"select sequencial_titulo_receber, justificativa from korva_fin.titulo_receber_boleto "
                   "order by sequencial_titulo_receber"_s),
              (QList<QVariantList>{{1, u"lote de boletos do mês"_s}, {3, u"lote de boletos do mês"_s}}));
    EXPECT_EQ(rows(u"select sequencial_titulo_receber, mensagem from korva_fin.titulo_receb_inconsistencia"_s),
              (QList<QVariantList>{{2, u"Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de "
                                       "Notas de Saída não autorizada!"_s}}));
    EXPECT_FALSE(janelas.erroHomologacao);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "a batch records failures instead of showing them";
    // Two requests for three titles: 1 and 3 were printed and the refused title 2 never reached
    // the desktop.
    ASSERT_EQ(shell.pedidos.size(), 2u);
    EXPECT_EQ(shell.pedidos[0].verbo, u"print"_s);
}

} // namespace
