// Complementary and substitute boletos: the proposed number and due date, the species that locks the
// bank, the account search forced by a repeated account number, "&Gravar" writing the new title and
// the conversion that settles the source, the undo, and the routes to the new title's boleto.
#include "boleto-issuing/EmissaoBoletoTitulo.h"
#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.h"
#include "dbserver/ServerClock.h"
#include "framework/TNumEdit.h"
#include "framework/search/SearchDialog.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"
#include "tests/boleto_issuing/GeracaoBoletoTest.h"
#include "tests/boleto_issuing/JanelasTituloReceberFake.h"
#include "tests/support/Capturas.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

using Janela = TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;

// The window with its three ways to a boleto recorded instead of taken.
class JanelaGravada : public Janela
{
public:
    // Routes taken, in click order: "motor <key>", "servico" or "emissao <key> <0 or 1>". Each
    // window has its own list, so one opened by a new abre() starts with none recorded.
    QStringList rotas;

protected:
    // The key arrives as a double, but arg writes a whole one without decimals: 1001.0 gives
    // "motor 1001". That lets the print test compare it with text built from an int key.
    void ImprimeBoletoGerado(double titulo) override { rotas << u"motor %1"_s.arg(titulo); }
    void ImprimeBoletoServico() override { rotas << u"servico"_s; }
    // The bool is written as 0 or 1, so an abatement option that is on ends the entry with " 1".
    void AbreEmissao(double titulo, bool opcao) override { rotas << u"emissao %1 %2"_s.arg(titulo).arg(opcao); }
};

// Sets up one source title (key 1, number NF900-1, account 10) and drives the window by calling
// its handlers directly. What the window asks of its surroundings comes from fake, what it writes
// goes to the test database, and each message box takes an answer that must be queued before the
// click that shows it.
class BoletoComplementar : public GeracaoBoletoTest
{
protected:
    void SetUp() override
    {
        GeracaoBoletoTest::SetUp();
        // Both clocks point to the same fixed instant, so the server's date and the local one
        // agree and the expected due dates and days overdue don't change from run to run.
        setServerClockForTesting(&relogio);
        setClockForTesting(&relogio);
        // The separator between a title's number and its suffix: with '-' the source NF900-1 leads
        // to NF900-2 as the next proposal.
        exec(u"insert into korva_fin.parametros (codigo_empresa, separador_sufixo_parcela) values (1, '-')"_s);
        exec(u"insert into korva_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) "
             "values (1, 'DM', 'Duplicata')"_s);
        exec(u"insert into korva_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) values (1, 'Receitas', 'R')"_s);
        exec(u"insert into korva_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, "
             "codigo_grupo_empenho) values (500, 'Venda de gado', 1, 1, 1)"_s);
        exec(u"insert into korva_fin.banco (codigo_banco, nome) values (237, 'Banco Bradesco')"_s);
        exec(u"insert into korva_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, codigo_banco, "
             "codigo_agencia, numero_conta, nome_conta) values (20, 1, 237, 99, '777', 'Cobranca Bradesco')"_s);
        // A species of type CO tied to bank 237, while the source title is at bank 341. Choosing
        // it therefore has a visible effect on the bank field, which the species test relies on.
        exec(u"insert into korva_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco) "
             "values (5, 'Cobranca Bradesco', 'CO', 237)"_s);
        // The settlement type that the conversion is expected to put on the source's receipt; the
        // Gravar test looks for code 9 there.
        exec(u"insert into korva_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber) "
             "values (9, 'Conversao', 'V', 1)"_s);
        // The fixture's titles take keys below those the sequence gives.
        exec(u"update sys.sequences set last_value = 1000 where name = 'KORVA_FIN.SQ_TITULO_RECEBER'"_s);
        addTitulo(1, u"sequencial_especie_titulo = 1, numero_titulo = 'NF900-1', sequencial_conta_corrente = 10"_s);
        fake.tituloAtual = {{u"CHAVE"_s, 1},         {u"CODIGO_EMPRESA"_s, 1}, {u"CODIGO_EMPRESA_LOCAL"_s, 1},
                            {u"CODIGO_CLIENTE"_s, 77}, {u"SEQUENCIAL_ESPECIE_TITULO"_s, 1}};
        // What the source window shows for title 1. The updated value 1577.5 is for display: the
        // Gravar test expects 1550.00 in the new title, so the written amount doesn't come from
        // here. Tests change DATA_VENCIMENTO before abre(), because the window takes it when it is
        // shown.
        fake.detalheAtual = {{u"CODIGO_CLIENTE"_s, 77},
                             {u"RAZAO_SOCIAL_CLIENTE"_s, u"Agropecuaria Santa Rita Ltda"_s},
                             {u"CODIGO_EMPENHO"_s, 500},
                             {u"DESCRICAO_EMPENHO"_s, u"Venda de gado"_s},
                             {u"ID_ESPECIE_COBRANCA"_s, 3},
                             {u"DESCRICAO_ESPECIE_COBRANCA"_s, u"Cobranca bancaria"_s},
                             {u"CODIGO_BANCO"_s, 341},
                             {u"NOME_BANCO"_s, u"Banco Itau"_s},
                             {u"NUMERO_CONTA"_s, u"12345"_s},
                             {u"SEQUENCIAL_CONTA_CORRENTE"_s, 10},
                             {u"NOME_CONTA_CORRENTE"_s, u"Cobranca"_s},
                             {u"VALOR_ABERTO"_s, 1500.0},
                             {u"VALOR_ATUALIZADO"_s, 1577.5},
                             {u"DATA_VENCIMENTO"_s, QDate(2025, 4, 10)}};
    }
    // The window goes first, while the clocks and the base fixture still exist. The clocks are
    // then unset because they point to relogio, a member that dies with the fixture.
    void TearDown() override
    {
        janela.reset();
        // The opening may hold a reference to a local of the test that set it. Clearing it here
        // covers a test that stopped at a failed ASSERT before clearing it itself.
        setAberturaEmissaoBoleto({});
        setClockForTesting(nullptr);
        setServerClockForTesting(nullptr);
        GeracaoBoletoTest::TearDown();
    }

    // Opens a fresh window for process "C" (complementary) or "S" (substitute), setting the
    // process before FormShow so that the caption can follow it. The previous window is destroyed
    // here, so a reference from an earlier call must not be used afterwards.
    JanelaGravada& abre(const QString& processo = u"C"_s)
    {
        janela = std::make_unique<JanelaGravada>();
        janela->v_origem_processo = processo;
        janela->FormShow();
        return *janela;
    }
    // Runs acao on the next search dialog that opens.
    void naPesquisa(std::function<void(SearchDialog&)> acao)
    {
        // The search is modal and blocks the handler that opens it, so this must be called before
        // that handler: the zero timer fires inside the dialog's own event loop. acao has to close
        // the dialog, as the callers do with B_OK, or the loop goes on waiting. Whatever acao
        // holds by reference must still be alive then.
        QTimer::singleShot(0, [acao] {
            auto* dialogo = qobject_cast<SearchDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialogo, nullptr);
            acao(*dialogo);
        });
    }
    // Saves in the window of the last abre(), with the Ok for the success message queued
    // beforehand. A test that expects a refusal queues its own answer and calls B_GravarClick
    // directly.
    void grava()
    {
        dialogs.queue(DialogButton::Ok);
        janela->B_GravarClick();
    }

    // 20/05/2025 is 40 days after the source's due date of 10/04/2025: 20 days to the end of April
    // and 20 in May. Moving it changes the interest and the due dates that the tests expect.
    FixedClock relogio{QDateTime(QDate(2025, 5, 20), QTime(10, 0))};
    JanelasTituloReceberFake fake;
    std::unique_ptr<JanelaGravada> janela;
};

// The proposed number is the source's suffix plus one, raised until the client has no title with
// it; another client's title with the same number doesn't count. The proposed due date is the
// source's, or today when that has passed.
TEST_F(BoletoComplementar, ProposesTheNextFreeNumberAndAFutureDueDate)
{
    struct Caso
    {
        const char* nome;
        QString ocupados; // numbers already taken, as "numero:cliente" separated by commas
        QDate vencimento;
        QString numero;
        QDate proposto;
    };
    const QDate hoje(2025, 5, 20), futuro(2025, 6, 30);
    const Caso casos[] = {
        {"past due, number free", {}, QDate(2025, 4, 10), u"NF900-2"_s, hoje},
        {"due today", {}, hoje, u"NF900-2"_s, hoje},
        {"future due, number taken", u"NF900-2:77"_s, futuro, u"NF900-3"_s, futuro},
        {"two taken in a row", u"NF900-2:77,NF900-3:77"_s, futuro, u"NF900-4"_s, futuro},
        {"taken by another client only", u"NF900-2:88"_s, futuro, u"NF900-2"_s, futuro},
    };
    // Keys start at 101 and keep rising across the cases. The delete at the top of the loop clears
    // those from 100 up and leaves title 1, so no case sees the numbers taken by the one before.
    int seq = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(u"delete from korva_fin.titulo_receber where sequencial_titulo_receber >= 100"_s);
        // "NF900-2:77,NF900-3:77" becomes two titles of client 77. An empty text gives no parts,
        // so those cases add no title.
        for (const QString& o : c.ocupados.split(u',', Qt::SkipEmptyParts)) {
            const QStringList partes = o.split(u':');
            addTitulo(++seq, u"sequencial_especie_titulo = 1, numero_titulo = '%1', codigo_cliente = %2"_s.arg(partes[0], partes[1]));
        }
        fake.detalheAtual[u"DATA_VENCIMENTO"_s] = c.vencimento;
        Janela& j = abre();
        EXPECT_EQ(j.edtTitulo->text(), c.numero);
        EXPECT_EQ(j.edtDataVencimento->Date(), c.proposto);
        EXPECT_EQ(j.txtCliente->text(), u"77 - Agropecuaria Santa Rita Ltda"_s);
        // The window opens on the updated value, 1577.5, and not on the open value of 1500.0.
        EXPECT_EQ(j.txtValor->text(), u"1.577,50"_s);
        // Printing and details need a generated title, so both buttons stay disabled until one is
        // saved.
        EXPECT_FALSE(j.b_imprime->isEnabled());
        EXPECT_FALSE(j.b_detalhe->isEnabled());
    }
}

TEST_F(BoletoComplementar, CaptionFollowsTheProcess)
{
    EXPECT_EQ(abre(u"C"_s).windowTitle(), u"Título a Receber Detalhe - Boleto Complementar"_s);
    EXPECT_EQ(abre(u"S"_s).windowTitle(), u"Título a Receber Detalhe - Boleto Substituto"_s);
}

// Leaving the species field with species 5 moves the bank from 341 to 237 and disables both the
// field and its search button. With a correspondent bank on the source title, or with species 4,
// the bank stays 341 and can still be edited.
TEST_F(BoletoComplementar, ACollectionSpeciesLocksTheBankToItsOwnUnlessTheTitleHasACorrespondent)
{
    struct Caso
    {
        const char* nome;
        int especie;
        QVariant correspondente;
        double banco;
        bool bloqueado;
    };
    const Caso casos[] = {
        {"CO species, no correspondent", 5, QVariant(), 237, true},
        {"CO species, title with correspondent", 5, 341, 341, false},
        {"portfolio species", 4, QVariant(), 341, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // An invalid QVariant stands for a null column, meaning no correspondent bank. It is set
        // before abre() so that the new window already finds it.
        fake.tituloAtual[u"BANCO_CORRESPONDENTE"_s] = c.correspondente;
        Janela& j = abre();
        j.edtEspecieCobranca->setValue(c.especie);
        // Setting the value from code moves no focus, so the exit step has to be called by hand;
        // the other field tests do the same.
        j.edtEspecieCobrancaExit();
        EXPECT_EQ(j.edtBanco->Value(), c.banco);
        EXPECT_EQ(j.edtBanco->isEnabled(), !c.bloqueado);
        EXPECT_EQ(j.btnBanco->isEnabled(), !c.bloqueado);
        EXPECT_TRUE(j.edtContaCorrente->text().isEmpty()); // the species change empties the account
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Accounts 10 and 11 share number 12345 at bank 341, so the number alone can't tell which is
// meant. Leaving the field warns, then opens the search, and the key chosen there must last until
// the title is saved.
TEST_F(BoletoComplementar, TwoAccountsWithTheNumberForceTheSearchAndTheChosenOneIsWritten)
{
    exec(u"insert into korva_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, codigo_banco, "
         "codigo_agencia, numero_conta, nome_conta) values (11, 1, 341, 1234, '12345', 'Cobranca Filial')"_s);
    Janela& j = abre();
    QStringList listadas;
    // Armed before the exit step below, which won't return until the search closes. Account 11 is
    // picked because it is listed second, so accepting the row the list starts on would not pass.
    naPesquisa([&listadas](SearchDialog& d) {
        for (d.Query.First(); !d.Query.Eof(); d.Query.Next())
            listadas << d.Query.FieldByName(u"Nome"_s).AsString();
        ASSERT_TRUE(d.Query.Locate(u"Id"_s, 11));
        d.B_OK->Click();
    });
    dialogs.queue(DialogButton::Ok);
    j.edtContaCorrente->setText(u"12345"_s);
    j.edtContaCorrenteExit();
    EXPECT_EQ(dialogs.shownTexts(),
              QStringList{u"Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada "
                          "na pesquisa a seguir!"_s});
    EXPECT_EQ(listadas, (QStringList{u"Cobranca"_s, u"Cobranca Filial"_s}));
    EXPECT_EQ(j.txtDescricaoContaCorrente->text(), u"Cobranca Filial"_s);
    grava();
    // The key is what proves the choice: looking the number up again while saving could just as
    // well give account 10.
    EXPECT_EQ(scalar(u"select sequencial_conta_corrente from korva_fin.titulo_receber where sequencial_titulo_anterior = 1"_s),
              11);

    // One account with the number: no question, no search.
    Janela& k = abre();
    // The bank goes first because the account number is looked up within it: 777 belongs to
    // account 20 of bank 237.
    k.edtBanco->setValue(237);
    k.edtBancoExit();
    k.edtContaCorrente->setText(u"777"_s);
    k.edtContaCorrenteExit();
    EXPECT_EQ(k.txtDescricaoContaCorrente->text(), u"Cobranca Bradesco"_s);
    EXPECT_EQ(dialogs.shown().size(), 2); // the first window's question and its success message
}

// Runs the whole save for both value options and both processes. Each pass ends by undoing its
// conversion, so the next one starts again from an open source title and the queries find a single
// new title.
TEST_F(BoletoComplementar, GravarWritesTheNewTitleAndTheConversionThatSettlesTheSource)
{
    struct Caso
    {
        const char* nome;
        int base; // 0 "Aberto", 1 "Atualizado"
        QString processo;
    };
    for (const Caso& c : {Caso{"updated value, complementary", 1, u"C"_s}, Caso{"open value, substitute", 0, u"S"_s}}) {
        SCOPED_TRACE(c.nome);
        Janela& j = abre(c.processo);
        j.cxRadioGroupValor->setItemIndex(c.base);
        j.cxRadioGroupValorClick();
        // Differs from the proposed NF900-2, so finding it in the database shows that the edited
        // text is what gets written.
        j.edtTitulo->setText(u"NF900-2A"_s);
        grava();
        const QVariant novo = scalar(u"select sequencial_titulo_receber from korva_fin.titulo_receber "
                                     "where sequencial_titulo_anterior = 1"_s);
        ASSERT_FALSE(novo.isNull());
        EXPECT_EQ(dialogs.shownTexts().last(), u"Conversão realizada com sucesso! Gerado a Chave "_s + novo.toString());
        // Overdue since 10/04: 1,500.00 + 2 % fine + 40 days of 0.50.
        const double esperado = c.base == 1 ? 1550.0 : 1500.0;
        // The due date is today's, since the source is past due, and the bank, species and account
        // are the source's. The bank's number is still null: saving creates the title but gives it
        // no boleto yet.
        EXPECT_EQ(rows(u"select numero_titulo, codigo_cliente, codigo_empenho, id_especie_cobranca, codigo_banco, "
                       "sequencial_conta_corrente, to_char(data_vencimento, 'dd/mm/yyyy'), valor, numero_titulo_banco "
                       "from korva_fin.titulo_receber where sequencial_titulo_receber = :t"_s,
                       {{u"t"_s, novo}}),
                  (QList<QVariantList>{{u"NF900-2A"_s, 77, 500, 3, 341, 10, u"20/05/2025"_s, esperado, QVariant()}}));
        // A conversion has two items, each with one side filled: the first names the source it
        // closes, the second the title it creates.
        EXPECT_EQ(rows(u"select i.sequencial_titulo_origem, i.sequencial_titulo_destino, i.origem, c.codigo_cliente "
                       "from korva_fin.item_conversao_receber i, korva_fin.conversao_titulo_receber c "
                       "where c.sequencial_conversao = i.sequencial_conversao order by i.sequencial_item_conversao"_s),
                  (QList<QVariantList>{{1, QVariant(), u"B"_s, 77}, {QVariant(), novo, u"B"_s, 77}}));
        EXPECT_EQ(scalar(u"select korva_fin.pkg_titulo_receber.valor_aberto(1) from dual"_s).toDouble(), 0.0);
        // The receipt is for the source's open 1500.00 in both passes, even when the new title is
        // worth 1550.00. The fine and interest go into the new title and not into the settlement.
        EXPECT_EQ(rows(u"select codigo_tipo_baixa, valor_bruto from korva_fin.recebimento_fatura"_s),
                  (QList<QVariantList>{{9, 1500.0}}));
        EXPECT_EQ(j.B_Gravar->Caption(), u"&Desfazer"_s);
        EXPECT_TRUE(j.b_imprime->isEnabled());
        EXPECT_TRUE(j.b_detalhe->isEnabled());

        // The view window shows the created title.
        TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza v(j.DS_TituloReceberGerado);
        EXPECT_EQ(v.windowTitle(), u"Detalhes Título Receber"_s);
        Capturas::captura(j, u"BoletoComplementar-gravado-"_s + c.processo);
        Capturas::captura(v, u"BoletoComplementar-visualiza-"_s + c.processo);
        EXPECT_EQ(v.Rotulo(u"NUMERO_TITULO"_s)->text(), u"NF900-2A"_s);
        EXPECT_EQ(v.Rotulo(u"NOME_BANCO"_s)->text(), u"Banco Itau"_s);

        // The same button now undoes: Yes answers the confirmation and Ok the message after it, in
        // that order. Without this undo the next pass would begin with a settled source.
        dialogs.queue(DialogButton::Yes);
        dialogs.queue(DialogButton::Ok);
        j.B_GravarClick();
    }
}

// One window goes through three attempts: refused because a boleto is stored, cancelled by
// answering No, and carried out. The first two must leave the conversion intact for the next
// attempt to work on.
TEST_F(BoletoComplementar, UndoIsRefusedOnceTheBoletoIsPrintedAndOtherwiseRemovesEverything)
{
    Janela& j = abre();
    grava();
    const QVariant novo = scalar(u"select sequencial_titulo_receber from korva_fin.titulo_receber "
                                 "where sequencial_titulo_anterior = 1"_s);
    // A stored PDF for the new title is what counts as printed; no print click is needed.
    armazena(novo.toInt(), u"Tit.pdf"_s, pdfCom(u"boleto"_s), 0);
    // The refusal comes after the confirmation, so it takes both a Yes and an Ok for the error
    // message.
    dialogs.queue(DialogButton::Yes);
    dialogs.queue(DialogButton::Ok);
    j.B_GravarClick();
    EXPECT_EQ(dialogs.shown().last().text, u"Operação não permitida o boleto já foi impresso!"_s);
    EXPECT_EQ(dialogs.shown().last().kind, DialogKind::Error);
    EXPECT_EQ(rowCount(u"KORVA_FIN.CONVERSAO_TITULO_RECEBER"_s), 1);
    EXPECT_EQ(j.B_Gravar->Caption(), u"&Desfazer"_s);

    // Answering No leaves everything as it is.
    exec(u"delete from korva_fin.titulo_receber_boleto"_s);
    // Answering No shows no further message, so a single answer is queued; an extra one would be
    // left for the next click.
    dialogs.queue(DialogButton::No);
    j.B_GravarClick();
    EXPECT_EQ(rowCount(u"KORVA_FIN.ITEM_CONVERSAO_RECEBER"_s), 2);

    dialogs.queue(DialogButton::Yes);
    dialogs.queue(DialogButton::Ok);
    j.B_GravarClick();
    EXPECT_EQ(dialogs.shownTexts().last(), u"Conversão desfeita com sucesso!"_s);
    EXPECT_EQ(scalar(u"select count(*) from korva_fin.titulo_receber"_s), 1);
    for (const QString& t : {u"KORVA_FIN.CONVERSAO_TITULO_RECEBER"_s, u"KORVA_FIN.ITEM_CONVERSAO_RECEBER"_s,
                             u"KORVA_FIN.RECEBIMENTO_FATURA"_s})
        EXPECT_EQ(rowCount(t), 0) << t.toStdString();
    // The single row left is title 1 with its settlement date and type null again, so it is open
    // just as before the conversion.
    EXPECT_EQ(rows(u"select data_baixa, codigo_tipo_baixa from korva_fin.titulo_receber"_s),
              (QList<QVariantList>{{QVariant(), QVariant()}}));
    EXPECT_EQ(scalar(u"select korva_fin.pkg_titulo_receber.valor_aberto(1) from dual"_s).toDouble(), 1500.0);
    EXPECT_EQ(j.B_Gravar->Caption(), u"&Gravar"_s);
    EXPECT_FALSE(j.b_imprime->isEnabled());
    // An answer left over would mean that one of the expected messages never appeared.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// A stored boleto goes to the service when the account's tipo_remessa is PM or PA, and to the
// engine when it has none. Without a stored boleto, a homologated account and species lead to the
// issue dialog; otherwise a warning is shown and nothing opens.
TEST_F(BoletoComplementar, PrintGoesToTheEngineTheServiceOrTheIssueDialog)
{
    struct Caso
    {
        const char* nome;
        bool armazenado;
        QString tipoRemessa;
        bool homologado;
        int descontoAbatimento;
        QString rota; // empty: nothing opened
    };
    const Caso casos[] = {
        {"stored boleto, own engine", true, {}, true, 0, u"motor %1"_s},
        {"stored boleto, service account", true, u"PM"_s, true, 0, u"servico"_s},
        {"stored boleto, service account PA", true, u"PA"_s, false, 0, u"servico"_s},
        {"no boleto, homologated", false, {}, true, 0, u"emissao %1 0"_s},
        {"no boleto, homologated, abatement option", false, u"PM"_s, true, 1, u"emissao %1 1"_s},
        {"no boleto, not homologated", false, {}, false, 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(u"update korva_fin.conta_corrente set tipo_remessa = :t where sequencial_conta_corrente = 10"_s,
             {{u"t"_s, c.tipoRemessa}});
        exec(u"delete from korva_fin.homologacao_boleto"_s);
        // These cases depend on the row being there for account 10 and species 3: its homologado
        // column is 0, and the issue dialog is still the expected route.
        if (c.homologado)
            exec(u"insert into korva_fin.homologacao_boleto (id_homologacao_boleto, sequencial_conta_corrente, "
                 "id_especie_cobranca, homologado) values (1, 10, 3, 0)"_s);
        fake.parametrosVenda[u"DESCONTO_ABATIMENTO_BOLETO"_s] = c.descontoAbatimento;
        JanelaGravada& j = abre();
        grava();
        const int novo = scalar(u"select sequencial_titulo_receber from korva_fin.titulo_receber "
                                "where sequencial_titulo_anterior = 1"_s)
                             .toInt();
        // Stored after saving, because the boleto belongs to the new title and its key isn't known
        // before.
        if (c.armazenado)
            armazena(novo, u"Tit.pdf"_s, pdfCom(u"boleto"_s), 0);
        // Queued just for the case that warns. In another case the unused Ok would be taken by the
        // undo's confirmation and shift the answers that follow.
        if (!c.armazenado && !c.homologado)
            dialogs.queue(DialogButton::Ok);
        j.b_imprimeClick();
        // The new title's key replaces %1. "servico" carries no key, so it is compared as it
        // stands.
        EXPECT_EQ(j.rotas, c.rota.isEmpty() ? QStringList() : QStringList{c.rota.contains(u"%1"_s) ? c.rota.arg(novo) : c.rota});
        if (!c.armazenado && !c.homologado) {
            EXPECT_TRUE(dialogs.shownTexts().last().startsWith(u"ATENÇÃO: Não está homologada"_s));
        }
        // The undo is refused while a boleto is stored, so the row goes first; the undo then
        // reopens title 1 for the next case.
        exec(u"delete from korva_fin.titulo_receber_boleto"_s);
        dialogs.queue(DialogButton::Yes);
        dialogs.queue(DialogButton::Ok);
        j.B_GravarClick();
    }
    // Six cases with one reopening each, so a change to the abatement option reaches the window of
    // its own case.
    EXPECT_EQ(fake.reaberturasParametrosVenda, 6);
}

// Uses the window itself and not the recording subclass, so its own AbreEmissao runs: first into a
// fake opening that notes its arguments, then into the real dialog.
TEST_F(BoletoComplementar, TheIssueDialogIsReachedThroughItsOpening)
{
    std::vector<std::tuple<QWidget*, double, bool>> aberturas;
    setAberturaEmissaoBoleto([&aberturas](QWidget* dono, double titulo, bool opcao) {
        aberturas.emplace_back(dono, titulo, opcao);
    });
    exec(u"insert into korva_fin.homologacao_boleto (id_homologacao_boleto, sequencial_conta_corrente, "
         "id_especie_cobranca, homologado) values (1, 10, 3, 1)"_s);
    fake.parametrosVenda[u"DESCONTO_ABATIMENTO_BOLETO"_s] = 1;
    auto j = std::make_unique<Janela>();
    j->FormShow();
    // grava() works on the fixture's window, which this test doesn't open, so the Ok is queued
    // here by hand.
    dialogs.queue(DialogButton::Ok);
    j->B_GravarClick();
    j->b_imprimeClick();
    ASSERT_EQ(aberturas.size(), 1u);
    EXPECT_EQ(std::get<0>(aberturas[0]), j.get());
    EXPECT_EQ(std::get<1>(aberturas[0]),
              scalar(u"select sequencial_titulo_receber from korva_fin.titulo_receber where sequencial_titulo_anterior = 1"_s)
                  .toDouble());
    EXPECT_TRUE(std::get<2>(aberturas[0]));

    // Without a fake opening, the real issue dialog opens on the new title.
    setAberturaEmissaoBoleto({});
    QString legenda;
    QTimer espera;
    // The real dialog blocks b_imprimeClick, so this repeating timer closes it from inside its
    // event loop. It looks every 10 ms, since the dialog may not be visible at the first tick, and
    // notes the caption before rejecting.
    QObject::connect(&espera, &QTimer::timeout, [&legenda] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialogo = qobject_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto*>(w); dialogo && dialogo->isVisible()) {
                legenda = dialogo->windowTitle();
                dialogo->reject();
            }
    });
    espera.start(10);
    j->b_imprimeClick();
    espera.stop();
    // legenda stays empty if the dialog never became visible, so this also checks that it opened.
    EXPECT_EQ(legenda, u"Impressão Boleto"_s);
}

// With separate charts the active flag is read from the ledger item (empenho); with a unified
// chart it is read from the account (conta_contabil). The financial flag comes from the item in
// both, and the wording of the message follows the chart in use.
TEST_F(BoletoComplementar, AnInactiveOrNonFinancialLedgerAccountIsRefused)
{
    struct Caso
    {
        const char* nome;
        int unificado;
        int ativo;
        int financeiro;
        QString mensagem;
    };
    const Caso casos[] = {
        {"inactive item", 0, 0, 1, u"Empenho Desativado!!"_s},
        {"item not financial", 0, 1, 0, u"Empenho não ativado para Financeiro!!"_s},
        {"inactive account", 1, 0, 1, u"Conta Contábil Desativada!!"_s},
        {"account not financial", 1, 1, 0, u"Conta Contábil não ativada para Financeiro!!"_s},
        {"active financial account", 1, 1, 1, {}},
    };
    exec(u"insert into korva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao, ativa) "
         "values (1, 1, 600, 'Receita de frete', 1)"_s);
    exec(u"insert into korva_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, "
         "codigo_grupo_empenho) values (600, 'Receita de frete', 1, 1, 1)"_s);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // With a unified chart the item is kept active, so the "inactive account" case can fail on
        // the account's flag alone: item ativo = 1, account ativa = 0.
        exec(u"update korva_ger.empenho set ativo = :a, tipo_empenho_financeiro = :f where codigo_empenho = 600"_s,
             {{u"a"_s, c.unificado ? 1 : c.ativo}, {u"f"_s, c.financeiro}});
        exec(u"update korva_fis.conta_contabil set ativa = :a"_s, {{u"a"_s, c.ativo}});
        fake.planoContasUnificado = c.unificado;
        fake.contasVerificadas.clear();
        Janela& j = abre();
        j.edtContaContabil->setValue(600);
        if (c.mensagem.isEmpty()) {
            j.edtContaContabilExit();
        } else {
            dialogs.queue(DialogButton::Ok);
            // A refusal shows its message and then throws SilentAbort, which stops whatever step
            // called the exit.
            EXPECT_THROW(j.edtContaContabilExit(), SilentAbort);
            EXPECT_EQ(dialogs.shownTexts().last(), c.mensagem);
        }
        // The description is filled in even when the account is refused, so the lookup comes
        // before the checks.
        EXPECT_EQ(j.txtDescricaoContaContabil->text(), u"Receita de frete"_s);
        // The window asks for the account to be verified under a unified chart, including the
        // cases it goes on to refuse, and doesn't ask under separate charts.
        EXPECT_EQ(fake.contasVerificadas, c.unificado ? QList<double>{600} : QList<double>{});
    }
}

TEST_F(BoletoComplementar, EachSearchListsItsRowsAndTheChosenOneRunsTheExitStep)
{
    // Unified chart: an account of the company, one of a branch, one with child accounts, one elsewhere.
    exec(u"insert into korva_fis.filial (codigo_empresa, codigo_empresa_filial) values (1, 2)"_s);
    exec(u"insert into korva_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, "
         "codigo_grupo_empenho) values (600, 'Receita de frete', 1, 1, 1), (700, 'Receitas diversas', 1, 1, 1), "
         "(800, 'Receita da filial', 1, 1, 1), (900, 'Receita de outra empresa', 1, 1, 1)"_s);
    // Expected in the list are 600, of company 1, and 800, of its branch 2. Account 700 is left
    // out because 701 is its child, and 900 because company 3 is neither the company nor its
    // branch.
    exec(u"insert into korva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao, ativa, "
         "codigo_conta_pai) values (1, 1, 600, 'Frete', 1, null), (2, 1, 700, 'Diversas', 1, null), "
         "(3, 1, 701, 'Diversas filha', 1, 2), (4, 2, 800, 'Filial', 1, null), (5, 3, 900, 'Outra', 1, null)"_s);
    exec(u"update korva.config_korva set conta_corrente_titulo_receber = 1"_s);
    // Makes account 20, number 777, the default of bank 237; the bank search at the end expects it
    // to be filled in.
    exec(u"update korva_fin.banco set sequencial_conta_corrente = 20 where codigo_banco = 237"_s);
    fake.planoContasUnificado = 1;
    Janela& j = abre();

    QStringList listadas;
    // Prepares one search: it empties the list, then notes the given column of every row and
    // accepts the row whose key matches. Call it just before each button click. The arguments are
    // copied because the action runs after this call has returned.
    auto escolhe = [this, &listadas](const QString& coluna, const QString& chave, const QVariant& valor) {
        listadas.clear();
        naPesquisa([&listadas, coluna, chave, valor](SearchDialog& d) {
            for (d.Query.First(); !d.Query.Eof(); d.Query.Next())
                listadas << d.Query.FieldByName(coluna).AsString();
            ASSERT_TRUE(d.Query.Locate(chave, valor));
            d.B_OK->Click();
        });
    };

    escolhe(u"Descrição"_s, u"Código"_s, 800);
    j.btnContaContabilClick();
    EXPECT_EQ(listadas, (QStringList{u"Receita de frete"_s, u"Receita da filial"_s}));
    EXPECT_EQ(j.edtContaContabil->Value(), 800);
    EXPECT_EQ(j.txtDescricaoContaContabil->text(), u"Receita da filial"_s);
    // The search itself only picks a row; the verified account shows that the field's exit step
    // ran on the choice.
    EXPECT_EQ(fake.contasVerificadas, QList<double>{800});

    escolhe(u"Descrição"_s, u"Código"_s, 4);
    j.btnEspecieCobrancaClick();
    // In this order the capital B of "Bradesco" comes before the small b of "bancaria", as in a
    // comparison by character code.
    EXPECT_EQ(listadas, (QStringList{u"Carteira"_s, u"Cobranca Bradesco"_s, u"Cobranca bancaria"_s}));
    EXPECT_EQ(j.txtDescricaoEspecieCobranca->text(), u"Carteira"_s);
    EXPECT_TRUE(j.edtContaCorrente->text().isEmpty());

    // A new bank brings its default account.
    escolhe(u"Nome"_s, u"Código"_s, 237);
    j.btnBancoClick();
    EXPECT_EQ(listadas, (QStringList{u"Banco Bradesco"_s, u"Banco Itau"_s}));
    EXPECT_EQ(j.txtDescricaoBanco->text(), u"Banco Bradesco"_s);
    EXPECT_EQ(j.edtContaCorrente->text(), u"777"_s);
    EXPECT_EQ(j.txtDescricaoContaCorrente->text(), u"Cobranca Bradesco"_s);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// The fields are set without their exit steps, so the save itself has to catch the bad value.
// Account 12345 exists, but at bank 341, which is why it is refused for bank 237.
TEST_F(BoletoComplementar, GravarRefusesAnUnknownBankAnAccountOfAnotherBankOrNoDueDate)
{
    struct Caso
    {
        const char* nome;
        double banco;
        QString conta;
        QDate vencimento;
        QString mensagem;
    };
    const Caso casos[] = {
        {"unknown bank", 999, u"12345"_s, QDate(2025, 6, 15), u"Banco inválido! Verifique!"_s},
        {"account of another bank", 237, u"12345"_s, QDate(2025, 6, 15),
         u"Número da conta inválido ou não pertence ao Banco! Verifique!"_s},
        // Its boleto would print the day zero (30/12/1899) as due date.
        {"no due date", 341, u"12345"_s, QDate(), u"Informe a Data de Vencimento do novo título! Verifique!"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Janela& j = abre();
        j.edtBanco->setValue(c.banco);
        j.edtContaCorrente->setText(c.conta);
        j.edtDataVencimento->setDate(c.vencimento);
        dialogs.queue(DialogButton::Ok);
        EXPECT_THROW(j.B_GravarClick(), SilentAbort);
        EXPECT_EQ(dialogs.shownTexts().last(), c.mensagem);
        // The refusal comes before anything is written: title 1 is still the only title, with no
        // conversion and no settlement date.
        EXPECT_EQ(scalar(u"select count(*) from korva_fin.titulo_receber"_s), 1);
        EXPECT_EQ(scalar(u"select count(*) from korva_fin.conversao_titulo_receber"_s), 0);
        EXPECT_EQ(scalar(u"select data_baixa from korva_fin.titulo_receber where sequencial_titulo_receber = 1"_s),
                  QVariant());
        EXPECT_EQ(j.B_Gravar->Caption(), u"&Gravar"_s);
    }
}

} // namespace
