// The attachments tab of the payable-title detail window and its record dialog, the goods-receipt
// note's attachments and due-date windows: files chosen through the dialog service, stored with their
// row in one save, and opened only from the private folder.
#include "tests/payables/TituloPagarTest.h"

#include "framework/shell/DesktopShell.h"
#include "framework/shell/PastaTemporariaPrivada.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "payables/TF_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/testing/UiDriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Records the paths it is asked to open or print and launches nothing. Prints carry the prefix
// "print ", so one list tells the two calls apart and an empty list proves that neither was made.
class GravaShell : public DesktopShell
{
public:
    void open(const QString& file) override { abertos << file; }
    void print(const QString& file) override { abertos << u"print "_s + file; }
    QStringList abertos;
};

// Drives the real windows against the test database, with scripted dialogs and a recording shell.
// Title 1, number NF-100, exists in every test built on this fixture.
class AnexosTituloTest : public TituloPagarTest
{
protected:
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        // The shell is installed by address, so the member has to outlive its use; TearDown
        // withdraws it.
        setDesktopShellForTesting(&shell);
        detalhe = F_Titulo_Pagar_Detalhe;
        titulo({.chave = 1, .numero = u"NF-100"_s});
    }
    // Undoes SetUp in reverse order. The shell pointer goes first, while the member it points to
    // still exists, and the base class goes last.
    void TearDown() override
    {
        setDesktopShellForTesting(nullptr);
        LiberaPastaTemporariaPrivada();
        TituloPagarTest::TearDown();
    }

    // Puts the detail window on one title through the list's own query: the row is located, the
    // query is handed over as MainTable and set to edit, and only then are the attachments and the
    // notes loaded for that row. A failed ASSERT here leaves only this helper, not the calling
    // test.
    void abreTitulo(int chave = 1)
    {
        registro->FormShow();
        ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, chave));
        detalhe->MainTable = Q;
        detalhe->AtivaOuDesativa = true;
        Q->Edit();
        detalhe->AbreOcorrenciasEAnexos();
        detalhe->AbreNotasEntrada();
    }

    // Creates a real file to be picked in the dialog and returns its full path. The QFile is
    // closed as it goes out of scope, so the content is on disk before the caller uses the path.
    QString arquivo(const QString& nome, const QByteArray& conteudo)
    {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }

    /// Through the tab's add button: the file picked in the file dialog (none: the dialog is left
    /// without a file), then the description, then save. True when the dialog closed.
    bool adiciona(const std::optional<QString>& caminho, const QString& descricao)
    {
        bool fechou = false;
        detalhe->PageControl1->setActivePage(detalhe->tabAnexos);
        // Armed before the click that opens the dialog, because the steps have to run while the
        // window is modal. The lambda refers to locals of this method, which still exist since it
        // runs inside that click.
        whenModal([&](QWidget* janela) {
            auto* d = F_Titulo_Pagar_Detalhe_Anexos.data();
            EXPECT_EQ(janela, d);
            EXPECT_EQ(d->Caption(), u"Título Pagar Detalhe Anexos"_s);
            if (caminho) {
                // The answer is queued before the button is pressed, as the file dialog takes it
                // during the click.
                dialogs->queueFileName(*caminho);
                d->B_Anexo->Click();
            }
            UiDriver::typeInto(d->edtDescricao, descricao);
            d->B_Grava->Click();
            // Read straight after the save, before the clean-up below closes the window, so the
            // result tells whether the save itself was accepted.
            fechou = !d->isVisible();
            if (!fechou) {
                // A refused save leaves the dialog open with its record pending. The record is
                // dropped and the window left, so that the modal click returns and the next call
                // starts without leftovers.
                detalhe->Q_TituloPagarAnexos->Cancel();
                d->B_Sair->Click();
            }
        });
        detalhe->B_AdicionaAnexos->Click();
        // Fails when the click opened no window; otherwise the steps above would be skipped
        // silently.
        EXPECT_TRUE(modalActionsDone());
        return fechou;
    }

    // Name, description and content of every stored attachment, in order of id, so that a test can
    // compare the whole table at once and also notice a surplus row.
    QList<QVariantList> anexos()
    {
        return rows(u"SELECT NOME_ARQUIVO, DESCRICAO, ARQUIVO FROM KORVA_FIN.TITULO_PAGAR_ANEXOS "
                    "ORDER BY ID_TITULO_PAGAR_ANEXOS"_s);
    }

    GravaShell shell;
    // Holds the files to be picked and removes them with the fixture. It is separate from the
    // private folder in which attachments are opened.
    QTemporaryDir pasta;
    TF_Titulo_Pagar_Detalhe* detalhe = nullptr;
};

TEST_F(AnexosTituloTest, AFileIsStoredWithItsRowAndADescriptionChangeKeepsIt)
{
    abreTitulo();
    EXPECT_FALSE(detalhe->B_ModificaAnexos->isEnabled()) << "nothing to change yet";
    ASSERT_TRUE(adiciona(arquivo(u"contrato.pdf"_s, "%PDF-1.4 contrato"), u"Contrato"_s));
    EXPECT_EQ(dialogs->fileDialogs().last().filter, u"*"_s);
    // The full path was picked, yet only the bare file name is expected in the row, next to the
    // content.
    EXPECT_EQ(anexos(), (QList<QVariantList>{{u"contrato.pdf"_s, u"Contrato"_s, QByteArray("%PDF-1.4 contrato")}}));
    EXPECT_EQ(UiDriver::gridCell(detalhe->DBGridAnexos, 0, u"Arquivo"_s), u"contrato.pdf"_s);
    EXPECT_TRUE(detalhe->B_ModificaAnexos->isEnabled());

    // Only the description changes: the stored content stays.
    whenModal([&](QWidget*) {
        // No file is picked this time: the save has to accept the record on the strength of the
        // content already stored.
        auto* d = F_Titulo_Pagar_Detalhe_Anexos.data();
        UiDriver::typeInto(d->edtDescricao, u"Contrato assinado"_s);
        d->B_Grava->Click();
    });
    detalhe->B_ModificaAnexos->Click();
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(anexos(),
              (QList<QVariantList>{{u"contrato.pdf"_s, u"Contrato assinado"_s, QByteArray("%PDF-1.4 contrato")}}));

    // The file link opens it from the private folder.
    detalhe->cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick();
    // Comparing the whole list also shows that the file was opened once and not printed.
    EXPECT_EQ(shell.abertos, QStringList{QDir(PastaTemporariaPrivada()).filePath(u"contrato.pdf"_s)});
}

TEST_F(AnexosTituloTest, MissingFieldsAndAnUnreadableFileLeaveNoRow)
{
    abreTitulo();
    struct Caso
    {
        const char* nome;
        std::optional<QString> caminho;
        QString descricao;
        // Only the beginning of the expected text; the comparison is made with startsWith.
        QString mensagem;
    } casos[] = {
        {"sem arquivo", std::nullopt, u"Contrato"_s,
         u"OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."_s},
        {"sem descrição", arquivo(u"a.pdf"_s, "x"), QString(),
         u"OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique."_s},
        // Not a field check: the error window reports it.
        {"ilegível", pasta.filePath(u"sumiu.pdf"_s), u"Contrato"_s, u"Não foi possível ler o arquivo"_s},
    };
    QStringList erros;
    // The handler keeps a reference to the local list, so it is removed again before the test
    // ends.
    setApplicationExceptionHandler([&erros](std::exception_ptr e) { erros << exceptionMessage(e); });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The prefix decides where the message is looked for: the two field checks show a message
        // dialog, while the unreadable file raises an exception that reaches the handler. That
        // path was never created, so reading it must fail.
        const bool verificacao = c.mensagem.startsWith(u"OPERAÇÃO"_s);
        if (verificacao)
            dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(adiciona(c.caminho, c.descricao)) << "the dialog stays open";
        // value(0) yields an empty string when no exception arrived, so the check below fails
        // instead of reading past the end.
        const QString mostrado = verificacao ? dialogs->shownTexts().last() : erros.value(0);
        EXPECT_TRUE(mostrado.startsWith(c.mensagem)) << mostrado.toStdString();
        EXPECT_EQ(rowCount(u"KORVA_FIN.TITULO_PAGAR_ANEXOS"_s), 0);
    }
    setApplicationExceptionHandler({});
    // Exactly one: the field checks must not have come through the exception handler as well.
    EXPECT_EQ(erros.size(), 1);
}

// A stored name that climbs out of the folder, of a script: written inside, never executable, never run.
TEST_F(AnexosTituloTest, ATraversingScriptNameStaysInsideAndIsNotRun)
{
    abreTitulo();
    ASSERT_TRUE(adiciona(arquivo(u"x.sh"_s, "#!/bin/sh\ntouch /tmp/korva-pwned\n"), u"Script"_s));
    // The name is changed in the database because picking a file stores just its bare name.
    // Reloading the tab then brings "../../x.sh" into the grid.
    exec(u"UPDATE KORVA_FIN.TITULO_PAGAR_ANEXOS SET NOME_ARQUIVO = '../../x.sh'"_s);
    detalhe->AbreOcorrenciasEAnexos();
    dialogs->queue(DialogButton::Ok);
    detalhe->cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick();
    const QString escrito = QDir(PastaTemporariaPrivada()).filePath(u"x.sh"_s);
    EXPECT_TRUE(QFileInfo::exists(escrito));
    // The place two levels up that the stored name would reach if it were joined to the folder
    // unchanged.
    EXPECT_FALSE(QFileInfo::exists(QDir(PastaTemporariaPrivada()).filePath(u"../../x.sh"_s)));
    EXPECT_EQ(QFileInfo(escrito).permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther), 0);
    EXPECT_TRUE(shell.abertos.isEmpty());
    EXPECT_EQ(dialogs->shownTexts().last(),
              u"ATENÇÃO! O arquivo \"x.sh\" é um programa ou script e não será aberto por segurança."_s);
}

// Adds two notes and two more titles, so that a title can belong to a note in two ways: by the
// note number in its own row, or by a due-date row.
class NotaEntradaTituloTest : public AnexosTituloTest
{
protected:
    void SetUp() override
    {
        AnexosTituloTest::SetUp();
        for (int nota : {500, 600})
            exec(u"INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                 "NUMERO_NOTA, DATA_EMISSAO, DATA_ENTRADA, VALOR_TOTAL) VALUES (:N, 1, 10, :N, :D, :D, 300)"_s,
                 {{u"N"_s, nota}, {u"D"_s, kHoje}});
        // 1 and 2 name note 500, 2 with a due-date row under note 600; 3 pays note 500 by its due-date row.
        titulo({.chave = 2, .numero = u"NF-200"_s, .vencimento = kHoje.addDays(20), .origem = u"M"_s});
        titulo({.chave = 3, .numero = u"NF-300"_s, .vencimento = kHoje.addDays(30), .valor = 50, .origem = u"A"_s});
        // Title 3 is left out on purpose, so its due-date row is its link to note 500. Titles 1
        // and 2 must exist by now.
        exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 500 WHERE SEQUENCIAL_TITULO_PAGAR IN (1, 2)"_s);
        exec(u"INSERT INTO KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR) VALUES (600, 2)"_s);
        exec(u"INSERT INTO KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR) VALUES (500, 3)"_s);
    }

    // The notes tab of title chave, chosen after the title is current: the origin of each row passed
    // on the way shows or hides the tab.
    void abreNotas(int chave)
    {
        abreTitulo(chave);
        detalhe->PageControl1->setActivePage(detalhe->TabSheet6);
    }
};

// Title 1 has no due-date row and counts through its own note number; title 3 counts through its
// row. Title 2 also names note 500, but its row is under 600, so two lines are expected and not
// three.
TEST_F(NotaEntradaTituloTest, DueDatesOfTheNoteListATitleOnlyUnderTheNoteOfItsRow)
{
    abreNotas(3);
    ASSERT_EQ(detalhe->Q_NotaEntrada->RecordCount(), 1);
    whenModal([&](QWidget* janela) {
        auto* v = qobject_cast<TF_Titulo_Pagar_Vencimentos_Notas_Entrada*>(janela);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Caption(), u"Vencimentos da Nota de Entrada"_s);
        EXPECT_EQ(v->pb_Sequencial_Nota_Entrada, 500);
        ASSERT_EQ(v->Q_VencimentosNotaEntrada->RecordCount(), 2);
        // Cells are compared as displayed: origin A of title 3 reads "Adiantamentos" and its value
        // 50 reads "50,00".
        const QStringList esperado[] = {{u"Outras Despesas"_s, u"1"_s, u"DUP"_s, u"NF-100"_s, u"100,00"_s},
                                        {u"Adiantamentos"_s, u"3"_s, u"DUP"_s, u"NF-300"_s, u"50,00"_s}};
        const QStringList colunas = {u"Origem"_s, u"Chave"_s, u"Espécie"_s, u"Número Título"_s, u"Valor"_s};
        for (int linha = 0; linha < 2; ++linha)
            for (int c = 0; c < colunas.size(); ++c)
                EXPECT_EQ(UiDriver::gridCell(v->DBGrid1, linha, colunas[c]), esperado[linha][c]) << linha << " " << c;
        EXPECT_EQ(UiDriver::gridCell(v->DBGrid1, 0, u"Aberto"_s), u"100,00"_s);
        v->B_Sair->Click();
    });
    detalhe->SpeedButton6->Click();
    EXPECT_TRUE(modalActionsDone());
}

// Unlike the due-dates window, this one leaves out title 1 as well: once the note has due-date
// rows, a title counts only through them.
TEST_F(NotaEntradaTituloTest, AttachmentsOfTheNoteAndItsTitles)
{
    abreNotas(3);
    // The button is enabled even though the note has no attachment yet; that is found out on the
    // click.
    EXPECT_TRUE(detalhe->B_AnexosNotaEntrada->isEnabled());
    // Nothing attached: a warning, and no window.
    dialogs->queue(DialogButton::Ok);
    detalhe->B_AnexosNotaEntrada->Click();
    EXPECT_EQ(dialogs->shownTexts().last(), u"ATENÇÃO! A Nota Fiscal selecionada não possue anexos."_s);

    // The values go by column position: id, note, description, file name, content. A change to the
    // table's columns has to be followed here and in the insert below.
    exec(u"INSERT INTO KORVA_MAT.NOTA_ENTRADA_ANEXOS VALUES (7, 500, 'Romaneio', 'romaneio.pdf', :A)"_s,
         {{u"A"_s, QByteArray("%PDF romaneio")}});
    // Every title gets an attachment, for example "Boleto 3" in b3.pdf for title 3, so a title
    // absent from the list was excluded by the selection and not for want of a file.
    for (const auto& [id, chave] : {std::pair{1, 1}, {2, 2}, {3, 3}})
        exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR_ANEXOS VALUES (:I, :K, :D, :N, 'x')"_s,
             {{u"I"_s, id}, {u"K"_s, chave}, {u"D"_s, u"Boleto %1"_s.arg(chave)}, {u"N"_s, u"b%1.pdf"_s.arg(chave)}});
    whenModal([&](QWidget* janela) {
        auto* w = qobject_cast<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada*>(janela);
        ASSERT_NE(w, nullptr);
        QStringList origens;
        for (int i = 0; i < w->Q_NotaEntradaAnexos->RecordCount(); ++i)
            origens << UiDriver::gridCell(w->cxGridAnexos, i, u"Origem"_s);
        // The note has due-date rows: its titles are those of the rows, so neither 1 nor 2 (under 600).
        EXPECT_EQ(origens, (QStringList{u"Nota Entrada"_s, u"Título - NF-300"_s}));
        // The link acts on the current row, so the query is set on the first one, the note's own
        // romaneio.pdf.
        w->Q_NotaEntradaAnexos->First();
        w->cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick();
        w->B_Sair->Click();
    });
    detalhe->B_AnexosNotaEntrada->Click();
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(shell.abertos, QStringList{QDir(PastaTemporariaPrivada()).filePath(u"romaneio.pdf"_s)});
}

} // namespace
