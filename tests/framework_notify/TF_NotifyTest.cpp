/*
 * Drives the composer window against the test database, from preloading the recipients to queuing
 * the notifications. ComposerTest seeds two entities, and ComposerSearchTest adds the search
 * dialog that the composer opens. Each test scripts its dialog answers before the click that needs
 * them, because a click on a modal path returns only after the dialogs have closed. Results are
 * read from the recipient dataset, the window's controls, the dialogs shown and the notification
 * tables.
 */
#include "framework/notify/TF_Notify.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "framework/shell/DesktopShell.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSetTableModel.h"
#include "platform/ui/testing/UiDriver.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/SpeedButton.h"
#include "tests/framework_notify/NotifyTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// Supplies the entities handed to the composer: 7 has two "FI" addresses and one "CO", and 8 has
// none. The pair covers both a prefilled and an empty recipient row.
class ComposerTest : public NotifyTest
{
protected:
    void SetUp() override
    {
        NotifyTest::SetUp();
        // The default sender belongs to process 1, the one most tests open the composer with.
        exec(u"INSERT INTO KORVA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT) "
             "VALUES (1, 'cobranca@empresa.com.br')"_s);
        entidade(7, 70, u"Cliente Sete"_s,
                 {{u"FI"_s, u"fin1@sete.com.br"_s}, {u"CO"_s, u"vendas@sete.com.br"_s}, {u"FI"_s, u"fin2@sete.com.br"_s}});
        entidade(8, 80, u"Cliente Oito"_s);
        for (int id : {7, 8}) {
            auto e = std::make_unique<TEntidade>();
            e->idEntidade = id;
            e->adicionarTag(u"<CLIENTE_RAZAO_SOCIAL>"_s, id == 7 ? u"Cliente Sete"_s : u"Cliente Oito"_s);
            // The attachment tag starts as null. The sending test shows it replaced by the names
            // of the attached files.
            e->adicionarTag(u"<LISTA_ANEXO>"_s, QVariant());
            // The raw pointer is taken before ownership moves to donos. Moving a unique_ptr leaves
            // the object where it is, so the list entry stays valid.
            entidades.emplace_back(QString::number(id), e.get());
            donos.push_back(std::move(e));
        }
    }

    // Walks the dataset from the first row to the end and leaves the cursor there. A test that
    // then acts on the current row has to position it again with First() or Last().
    QStringList coluna(TF_Notify& w, const QString& campo)
    {
        QStringList valores;
        for (w.qryDestinatario->First(); !w.qryDestinatario->Eof(); w.qryDestinatario->Next())
            valores << w.qryDestinatario->FieldByName(campo).AsString();
        return valores;
    }

    // Edits one recipient as a user would in the grid. linha counts from 0, so 1 is entity 8 in
    // the seeded pair. Post() is needed for the value to be in the dataset before sending.
    void defineEmail(TF_Notify& w, int linha, const QString& email)
    {
        w.qryDestinatario->First();
        w.qryDestinatario->MoveBy(linha);
        w.qryDestinatario->Edit();
        w.qryDestinatario->FieldByName(u"EMAIL"_s).setValue(email);
        w.qryDestinatario->Post();
    }

    // donos keeps the entities alive, while entidades only points at them, so an entity added by a
    // test must go into both.
    std::vector<std::unique_ptr<TEntidade>> donos;
    TListaEntidades entidades;
};

} // namespace

TEST_F(ComposerTest, PreloadsOnlyTheAddressesOfTheProcessType)
{
    TF_Notify w;
    w.gerenciarNotificacoes(1, u"KORVA_VEN.ENTIDADE"_s, entidades, 1, true);
    // Of entity 7's three addresses only the two "FI" ones are joined with a semicolon, and "CO"
    // is left out. Entity 8 still gets a row, with an empty address.
    EXPECT_EQ(coluna(w, u"EMAIL"_s), (QStringList{u"fin1@sete.com.br;fin2@sete.com.br"_s, u""_s}));
    EXPECT_EQ(coluna(w, u"SELECIONADO"_s), (QStringList{u"1"_s, u"1"_s}));
    EXPECT_EQ(coluna(w, u"RAZAO_SOCIAL"_s), (QStringList{u"Cliente Sete"_s, u"Cliente Oito"_s}));
    EXPECT_EQ(w.cmbRemetente->currentText(), u"cobranca@empresa.com.br"_s);

    // Process 3 preloads no address and lists no sender, while both entities still get their rows.
    TF_Notify outro;
    outro.gerenciarNotificacoes(3, u"KORVA_VEN.ENTIDADE"_s, entidades, 1, false);
    EXPECT_EQ(coluna(outro, u"EMAIL"_s), (QStringList{u""_s, u""_s}));
    EXPECT_EQ(outro.cmbRemetente->count(), 0);
}

TEST_F(ComposerTest, NothingIsQueuedWithoutACheckedRecipient)
{
    TF_Notify w;
    w.gerenciarNotificacoes(1, u"KORVA_VEN.ENTIDADE"_s, entidades, 1, true);
    // Checking every row first gives the inversion a known start, so it ends with all rows
    // unchecked.
    w.b_SelecionarTodosClick();
    w.b_InverterSelecaoClick();
    EXPECT_EQ(coluna(w, u"SELECIONADO"_s), (QStringList{u"0"_s, u"0"_s}));
    // Yes answers the dialog that comes before the warning, and Ok closes the warning, which is
    // therefore the last one shown.
    dialogs->queue(DialogButton::Yes);
    dialogs->queue(DialogButton::Ok);
    w.btnEnviar->click();
    EXPECT_EQ(dialogs->shown().last().text,
              u"ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."_s);
    EXPECT_EQ(rowCount(u"KORVA.NOTIFICACAO"_s), 0);
}

TEST_F(ComposerTest, ARefusedAddressKeepsWhatWasTyped)
{
    TF_Notify w;
    w.gerenciarNotificacoes(1, u"KORVA_VEN.ENTIDADE"_s, entidades, 1, true);
    w.show();
    w.edtAssunto->setText(u"Cobrança"_s);
    w.meMensagens->setPlainText(u"Prezado <CLIENTE_RAZAO_SOCIAL>"_s);
    // The address is well formed apart from the trailing semicolon, and that alone gets it
    // refused.
    defineEmail(w, 1, u"oito@oito.com.br;"_s);
    dialogs->queue(DialogButton::Yes);
    dialogs->queue(DialogButton::Ok);
    w.btnEnviar->click();
    // The message names the entity by its id, 8, and not by its code, 80.
    EXPECT_EQ(dialogs->shown().last().text, u"Email Inválido para a Entidade: 8 - Cliente Oito!"_s);
    // After a refusal the window stays open with subject and address as typed, so the user can
    // correct them. Nothing reaches the queue, not even for entity 7, whose addresses are valid.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.edtAssunto->text(), u"Cobrança"_s);
    EXPECT_EQ(coluna(w, u"EMAIL"_s).last(), u"oito@oito.com.br;"_s);
    EXPECT_EQ(rowCount(u"KORVA.NOTIFICACAO"_s), 0);
}

// Follows a whole sending: a shared file is attached, a second one with the same name is refused,
// then both recipients are queued with their own texts.
TEST_F(ComposerTest, SendingQueuesEveryCheckedRecipientWithTheSharedFiles)
{
    TF_Notify w;
    w.gerenciarNotificacoes(1, u"KORVA_VEN.ENTIDADE"_s, entidades, 5, true);
    w.show();
    const QString boleto = arquivo(u"Boleto.pdf"_s, "PDF");
    dialogs->queueFileName(boleto);
    w.btnAnexarArquivo->click();
    // This second file differs in name only by case and has other content, which shows that
    // duplicates are found by name without regard to case.
    dialogs->queueFileName(pasta.filePath(u"BOLETO.PDF"_s));
    arquivo(u"BOLETO.PDF"_s, "outro");
    dialogs->queue(DialogButton::Ok);
    w.btnAnexarArquivo->click();
    EXPECT_EQ(dialogs->shown().last().text,
              u"ATENÇÃO: O Arquivo \" BOLETO.PDF\" já foi anexado. Por favor verifique."_s);
    ASSERT_EQ(w.lvAnexos->topLevelItemCount(), 1);
    // Three bytes is the size of "PDF". The refused file holds five bytes, so the entry is still
    // the first one.
    EXPECT_EQ(w.lvAnexos->topLevelItem(0)->text(1), u"3 bytes"_s);

    // The tag is in lower case here although it was registered in upper case, and it must still be
    // replaced.
    w.edtAssunto->setText(u"Cobrança <cliente_razao_social>"_s);
    w.meMensagens->setPlainText(u"Anexos: <LISTA_ANEXO>"_s);
    // Typed in mixed case on purpose: the notification keeps the address as typed, while the
    // registered copy checked at the end is in lower case.
    defineEmail(w, 1, u"Oito@Oito.com.br"_s);
    dialogs->queue(DialogButton::Yes);
    dialogs->queue(DialogButton::Ok);
    w.btnEnviar->click();

    EXPECT_EQ(dialogs->shown().last().text, u"Notificações Geradas com Sucesso!"_s);
    EXPECT_FALSE(w.isVisible());
    // One row per recipient. Tags are filled from each entity, so the subjects differ, while the
    // attachment list is the same for both. The 5 is the company passed to gerenciarNotificacoes.
    EXPECT_EQ(rows(u"SELECT CHAVE, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, TABELA, CODIGO_EMPRESA "
                   "FROM KORVA.NOTIFICACAO ORDER BY ID_NOTIFICACAO"_s),
              (QList<QVariantList>{
                  {u"7"_s, u"cobranca@empresa.com.br"_s, u"fin1@sete.com.br;fin2@sete.com.br"_s,
                   u"Cobrança Cliente Sete"_s, u"Anexos: Boleto.pdf"_s, u"KORVA_VEN.ENTIDADE"_s, 5},
                  {u"8"_s, u"cobranca@empresa.com.br"_s, u"Oito@Oito.com.br"_s, u"Cobrança Cliente Oito"_s,
                   u"Anexos: Boleto.pdf"_s, u"KORVA_VEN.ENTIDADE"_s, 5}}));
    // The shared file is stored once for each notification, so one attached file and two
    // recipients give two rows.
    EXPECT_EQ(rows(u"SELECT ID_NOTIFICACAO, NOME_ARQUIVO FROM KORVA.NOTIFICACAO_ANEXO ORDER BY 1"_s),
              (QList<QVariantList>{{1, u"Boleto.pdf"_s}, {2, u"Boleto.pdf"_s}}));
    // Entity 8 had no registered address before, so this row was added by the sending itself.
    EXPECT_EQ(scalar(u"SELECT EMAIL FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 8"_s).toString(),
              u"oito@oito.com.br"_s);
}

namespace {
// The shared search dialog the composer opens, on the test's database.
class ComposerSearchTest : public ComposerTest
{
protected:
    void SetUp() override
    {
        ComposerTest::SetUp();
        // The composer finds the search dialog through this global, so it must be set before a
        // test clicks a search button.
        setF_PesquisaGlobal2(&pesquisa);
    }
    void TearDown() override
    {
        // Cleared while pesquisa still exists, since the fixture's members are destroyed only
        // after TearDown.
        setF_PesquisaGlobal2(nullptr);
        ComposerTest::TearDown();
    }

    // Reads a column through the grid's cell text, so the tests compare what the user sees, such
    // as "Comercial", and not the stored "CO".
    QStringList listado(int coluna)
    {
        QStringList linhas;
        for (int r = 0; r < pesquisa.DBGrid1->model()->rowCount(); ++r)
            linhas << pesquisa.DBGrid1->cellText(r, coluna);
        return linhas;
    }

    /// Chooses row (or cancels with -1) once the search dialog is up, keeping what it listed.
    void escolhe(int linha)
    {
        // The lists are copied before either button is clicked, because the click ends the dialog.
        // Column 0 holds the addresses and column 1 their types.
        whenShown(pesquisa, [this, linha] {
            enderecos = listado(0);
            tipos = listado(1);
            if (linha < 0) {
                pesquisa.B_Cancela->click();
                return;
            }
            pesquisa.DBGrid1->setCurrentCell(linha, 0);
            pesquisa.B_OK->click();
        });
    }

    TF_PesquisaGlobal2 pesquisa;
    QStringList enderecos;
    QStringList tipos;
};

// Stands in for the desktop and only records the paths, so no external program starts during a
// test.
class RecordingShell : public DesktopShell
{
public:
    void open(const QString& file) override { opened << file; }
    void print(const QString& file) override { printed << file; }
    QStringList opened;
    QStringList printed;
};
} // namespace

TEST_F(ComposerSearchTest, TemplateSearchListsTheProcessTemplatesAndFillsSubjectAndMessage)
{
    // Templates 10 and 11 belong to process 1. Template 12 belongs to process 2 and must not be
    // listed.
    exec(u"INSERT INTO KORVA.AUTO_TEXTO (ID_AUTO_TEXTO, ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO) VALUES "
         "(10, 'Cobrança', 'Prezado <CLIENTE_RAZAO_SOCIAL>', 1), (11, 'Lembrete', 'Vence amanhã', 1), "
         "(12, 'Pedido', 'Compras', 2)"_s);
    TF_Notify w;
    w.gerenciarNotificacoes(1, u"KORVA_VEN.ENTIDADE"_s, entidades, 1, true);
    w.meMensagens->setPlainText(u"Bom dia,"_s);
    QStringList colunas;
    QStringList assuntos;
    QString campo;
    int operador = -1;
    // The locals are captured by reference, which works because the click below returns only once
    // the dialog has closed, with the callback already run.
    whenShown(pesquisa, [&] {
        for (int c = 0; c < pesquisa.DBGrid1->ColumnCount(); ++c)
            colunas << pesquisa.DBGrid1->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        assuntos = listado(1);
        campo = pesquisa.ComboBox1->currentText();
        operador = pesquisa.ComboBox2->currentIndex();
        EXPECT_TRUE(pesquisa.Word_Search->isVisible());
        // Row 1 is the second template, "Lembrete", so a result taken from the first row by
        // default would show.
        pesquisa.DBGrid1->setCurrentCell(1, 0);
        pesquisa.B_OK->click();
    });
    w.btnLocalizarAssunto->click();

    EXPECT_EQ(colunas, (QStringList{u"Código"_s, u"Assunto"_s, u"Mensagem"_s}));
    EXPECT_EQ(assuntos, (QStringList{u"Cobrança"_s, u"Lembrete"_s}));
    EXPECT_EQ(campo, u"Assunto"_s);
    EXPECT_EQ(operador, 2);
    // The chosen subject replaces the field, but the template's message is added on a new line
    // after the text already typed.
    EXPECT_EQ(w.edtAssunto->text(), u"Lembrete"_s);
    EXPECT_EQ(w.meMensagens->toPlainText(), u"Bom dia,\nVence amanhã"_s);

    // Cancelling changes nothing.
    whenShown(pesquisa, [&] { pesquisa.B_Cancela->click(); });
    w.btnLocalizarAssunto->click();
    EXPECT_EQ(w.edtAssunto->text(), u"Lembrete"_s);
}

TEST_F(ComposerSearchTest, AddressSearchOffersTheOtherRegisteredAddressesAndAppendsTheChoice)
{
    // Neither address of entity 9 has the type of process 1, so its row starts empty and the
    // search offers both. The second one has a null type.
    entidade(9, 90, u"Cliente Nove"_s, {{u"EX"_s, u"export@nove.com.br"_s}, {QString(), u"pessoal@nove.com.br"_s}});
    auto nove = std::make_unique<TEntidade>();
    nove->idEntidade = 9;
    entidades.emplace_back(u"9"_s, nove.get());
    donos.push_back(std::move(nove));

    TF_Notify w;
    w.gerenciarNotificacoes(1, u"KORVA_VEN.ENTIDADE"_s, entidades, 1, true);
    // Process 1 ("FI"): entity 7's two financial addresses are already in; only the other one is offered.
    escolhe(0);
    // The button acts on the dataset's current row, here entity 7.
    w.qryDestinatario->First();
    w.btnEmailDestinatario->click();
    EXPECT_EQ(enderecos, QStringList{u"vendas@sete.com.br"_s});
    EXPECT_EQ(tipos, QStringList{u"Comercial"_s});
    // A row that already holds addresses keeps them, and the choice is appended after a semicolon.
    EXPECT_EQ(coluna(w, u"EMAIL"_s).first(), u"fin1@sete.com.br;fin2@sete.com.br;vendas@sete.com.br"_s);

    // An empty address becomes the chosen one; a missing type reads as "Pessoal".
    escolhe(1);
    // The last row is entity 9, appended to the list above.
    w.qryDestinatario->Last();
    w.btnEmailDestinatario->click();
    EXPECT_EQ(tipos, (QStringList{u"Exportação"_s, u"Pessoal"_s}));
    EXPECT_EQ(coluna(w, u"EMAIL"_s).last(), u"pessoal@nove.com.br"_s);

    // Cancelling leaves the row as it was.
    escolhe(-1);
    w.qryDestinatario->Last();
    w.btnEmailDestinatario->click();
    EXPECT_EQ(coluna(w, u"EMAIL"_s).last(), u"pessoal@nove.com.br"_s);

    // A process without a type of its own offers every address.
    TF_Notify outro;
    outro.gerenciarNotificacoes(3, u"KORVA_VEN.ENTIDADE"_s, entidades, 1, false);
    escolhe(2);
    // With process 3 the row of entity 7 starts empty, so the chosen third address, fin2, ends up
    // alone in it.
    outro.qryDestinatario->First();
    outro.btnEmailDestinatario->click();
    EXPECT_EQ(tipos, (QStringList{u"Financeiro"_s, u"Comercial"_s, u"Financeiro"_s}));
    EXPECT_EQ(coluna(outro, u"EMAIL"_s).first(), u"fin2@sete.com.br"_s);
}

TEST_F(ComposerTest, DoubleClickOnAnAttachmentOpensItWithTheDesktop)
{
    RecordingShell shell;
    setDesktopShellForTesting(&shell);
    TF_Notify w;
    w.gerenciarNotificacoes(1, u"KORVA_VEN.ENTIDADE"_s, entidades, 1, true);
    TAnexo anexo;
    anexo.nomeArquivo = u"Boleto.pdf"_s;
    anexo.caminhoArquivo = arquivo(u"Boleto.pdf"_s, "PDF");
    anexo.tamanhoArquivo = u"3 bytes"_s;
    ASSERT_TRUE(w.adicionarAnexo(anexo, 0));
    w.show();
    ASSERT_EQ(w.lvAnexos->topLevelItemCount(), 1);
    // The signal is emitted directly, which tests the handler without depending on where the item
    // is drawn.
    emit w.lvAnexos->itemDoubleClicked(w.lvAnexos->topLevelItem(0), 0);
    setDesktopShellForTesting(nullptr);
    // The path handed to the desktop is the attachment's full path, not the name shown in the
    // list.
    EXPECT_EQ(shell.opened, QStringList{anexo.caminhoArquivo.toString()});
    EXPECT_TRUE(shell.printed.isEmpty());
}

TEST_F(ComposerTest, RecipientGridWearsTheWindowsStandardStyleSheet)
{
    TF_Notify w;
    w.gerenciarNotificacoes(1, u"KORVA_VEN.ENTIDADE"_s, entidades, 1, true);
    EXPECT_EQ(w.Default.Name, u"Default"_s);
    EXPECT_EQ(w.Default.Caption, u"Windows Standard"_s);
    // The last argument tells whether the row is selected, so this is the plain look of a cell.
    const GridCellStyle comum = w.grdDestinatario->cellStyle(0, 2, false);
    EXPECT_EQ(comum.background, QColor(Qt::white));
    EXPECT_EQ(comum.foreground, QColor(Qt::black));
    // Without the focus the chosen row turns grey; with it, the highlight colour.
    EXPECT_EQ(w.grdDestinatario->cellStyle(0, 2, true).background, w.Default.inactiveSelection);
    // Asserted, because without the focus the selection would keep its inactive colour and the
    // checks below would fail for an unrelated reason.
    ASSERT_TRUE(UiDriver::focus(w.grdDestinatario->View()));
    EXPECT_EQ(w.grdDestinatario->cellStyle(0, 2, true).background, w.Default.selection);
    EXPECT_EQ(w.grdDestinatario->cellStyle(0, 2, true).foreground, QColor(Qt::white));
}
