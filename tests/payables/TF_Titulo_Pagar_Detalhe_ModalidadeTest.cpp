// The payment modality window on a row of the detail window's dataset: what showing does to the row,
// the paying bank's exit, the Banrisul PIX save rules, and the serial bar-code reader over a
// pseudo-terminal.
#include "tests/payables/ModalidadeJanelaFixture.h"

#include "framework/shell/Workstation.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/modality/ModalidadeTitulo.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/serial/LeitorSerial.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Adds to the inherited fixture the banks, the supplier account and the station file these tests
// expect, then drives the window row by row through mostra. A test that shows several rows cancels
// M between them, so that no pending insert or edit runs into the next case. Values already seeded
// here, such as account 77001 of supplier 10, are the "before" state that later assertions compare
// with.
class ModalidadeJanelaTest : public ModalidadeJanelaFixture
{
protected:
    void SetUp() override
    {
        ModalidadeJanelaFixture::SetUp();
        // Points the station settings at a file in the temporary directory, before the window is
        // opened. The reader test writes its port mapping into this same file.
        qputenv("KORVA_ESTACAO_INI", pasta.filePath(u"estacao.ini"_s).toLocal8Bit());
        bancosPagFor({{1, "CNAB 240"}, {33, "CNAB 240"}, {41, "CNAB 240"}, {237, "CNAB 500"}, {341, "CNAB 240"},
                      {399, "CNAB 240"}});
        // Bank 999 exists in the bank table but is left out of the bancosPagFor list above, so
        // PayingBankExit can use it as a known bank with no remittance layout.
        exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (999, 'Sem remessa')"_s);
        // These columns are what a new row is expected to copy. The agency 1500 differs on purpose
        // from the 900 that one test puts in the row, which shows whether the row's own value was
        // overwritten.
        exec(u"UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = 341, CODIGO_AGENCIA = 1500, DIGITO_AGENCIA = '2', "
             "CONTA_CORRENTE_FORNECEDOR = 77001, DIGITO_CONTA_CORRENTE = '5' WHERE CODIGO_FORNECEDOR = 10"_s);
        // Opened last, once the seeded rows and the environment variable are in place.
        abreModalidade();
    }

    void TearDown() override
    {
        // The variable belongs to the whole process. Left set, it would lead later tests to a
        // directory that is deleted along with this fixture object.
        qunsetenv("KORVA_ESTACAO_INI");
        ModalidadeJanelaFixture::TearDown();
    }

    QTemporaryDir pasta;
};

TEST_F(ModalidadeJanelaTest, PixRowsLoseTheColumnsTheirLaunchFormDoesNotUse)
{
    // Fills the account, the key and the QR code together, so a column found null afterwards was
    // cleared by showing the row and not simply missing from the start.
    const QVariantMap pix = {{u"CODIGO_BANCO_MODALIDADE"_s, 341}, {u"CODIGO_BANCO_FORNECEDOR"_s, 237},
                             {u"CONTA_CORRENTE_FORNECEDOR"_s, 123}, {u"TIPO_CHAVE"_s, u"02"_s},
                             {u"CHAVE_PIX"_s, u"a@b.c"_s}, {u"PIX_QRCODE"_s, u"000201qr"_s}};
    QVariantMap p45 = pix;
    p45.insert(u"MODALIDADE_PAGAMENTO"_s, u"45"_s);
    QVariantMap p47 = pix;
    p47.insert(u"MODALIDADE_PAGAMENTO"_s, u"47"_s);
    // The flags say which columns must be null after showing. Form 45 loses the account and the QR
    // code but keeps the key, whether new or changed. Form 47 depends on the state: a changed row
    // keeps only the QR code, while a new row ends with all the checked columns filled.
    struct Caso
    {
        const char* nome;
        QVariantMap linha;
        bool inserir;
        bool semConta, semQr, semChave;
    } casos[] = {
        {"45 changed", p45, false, true, true, false},
        {"45 new", p45, true, true, true, false},
        {"47 changed", p47, false, true, false, true},
        {"47 new", p47, true, false, false, false},
    };
    int id = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Only the "changed" cases need a row in the table first. The id advances just for them,
        // so "45 changed" is stored as 1 and "47 changed" as 2.
        if (!c.inserir)
            linhaGravada(id++, c.linha);
        mostra(c.linha, c.inserir);
        EXPECT_EQ(valor("CONTA_CORRENTE_FORNECEDOR").isNull(), c.semConta);
        EXPECT_EQ(valor("CODIGO_BANCO_FORNECEDOR").isNull(), c.semConta);
        EXPECT_EQ(valor("PIX_QRCODE").isNull(), c.semQr);
        EXPECT_EQ(valor("CHAVE_PIX").isNull(), c.semChave);
        M->Cancel();
    }
}

TEST_F(ModalidadeJanelaTest, NewRowTakesTheSuppliersAccountAndAFavouredPartyLocksIt)
{
    // The row arrives with only the paying bank and an agency. The other supplier columns checked
    // below must therefore come from the supplier's record, while the agency stays 900 and does
    // not become 1500.
    mostra({{u"CODIGO_BANCO_MODALIDADE"_s, 341}, {u"CODIGO_AGENCIA_FORNECEDOR"_s, 900}}, true);
    EXPECT_EQ(valor("CODIGO_BANCO_FORNECEDOR").toInt(), 341);
    EXPECT_EQ(valor("CONTA_CORRENTE_FORNECEDOR").toString(), u"77001"_s);
    EXPECT_EQ(valor("DIGITO_CONTA_FORNECEDOR").toString(), u"5"_s);
    EXPECT_EQ(valor("DIGITO_AGENCIA_FORNECEDOR").toString(), u"2"_s);
    EXPECT_EQ(valor("CODIGO_AGENCIA_FORNECEDOR").toInt(), 900) << "a value already in the row stays";
    EXPECT_TRUE(janela->B_AtualizaCadForn->isEnabled());
    EXPECT_FALSE(janela->DBEdit7->isReadOnly());
    M->Cancel();

    Q->Edit();
    // The favoured party is set in a pending edit of Q that is never posted, and Q->Cancel at the
    // end drops it. The window has to honour the unsaved value.
    Q->FieldByName(u"CODIGO_FAVORECIDO"_s).setAsInteger(5);
    mostra({{u"CODIGO_BANCO_MODALIDADE"_s, 399}}, true);
    EXPECT_FALSE(janela->B_AtualizaCadForn->isEnabled());
    // The edits are found by the column they are bound to, not by name, so an edit added later for
    // a _FORNECEDOR column falls under the same read-only rule without a change here.
    for (DBEdit* e : janela->findChildren<DBEdit*>())
        if (e->DataField().endsWith(u"_FORNECEDOR"_s) || e->DataField() == u"CNPJ_CPF_FAVORECIDO"_s) {
            EXPECT_TRUE(e->isReadOnly()) << e->DataField().toStdString();
        }
    for (SpeedButton* b : {janela->SpeedButton2, janela->psqBancoItau1, janela->psqBancoBB1})
        EXPECT_FALSE(b->isEnabled());
    M->Cancel();
    Q->Cancel();
}

TEST_F(ModalidadeJanelaTest, BancoDoBrasilDarfSimplesNewOrChanged)
{
    // No MODALIDADE_PAGAMENTO is given: the window must derive "18" from the description alone.
    // The revenue code 1234 and the INSS parameter 3 are there to be replaced, kept or cleared.
    const QVariantMap bb = {{u"CODIGO_BANCO_MODALIDADE"_s, 1}, {u"DESCRICAO_MODALIDADE"_s, u"Tributo - DARF Simples"_s},
                            {u"CODIGO_RECEITA_TRIBUTO"_s, u"1234"_s}, {u"ID_PARAMETRO_PAGAMENTO_INSS"_s, 3}};
    mostra(bb, true);
    EXPECT_EQ(valor("MODALIDADE_PAGAMENTO").toString(), u"18"_s);
    // On a new row the code 1234 passed in gives way to 6106. The stored row further down goes
    // through the same display and keeps 1234, so the replacement must stay limited to inserts.
    EXPECT_EQ(valor("CODIGO_RECEITA_TRIBUTO").toString(), u"6106"_s);
    EXPECT_EQ(valor("VALOR_RECEITA_BRUTA_ACUMULADA").toDouble(), 0.0);
    EXPECT_EQ(valor("FINALIDADE_DOC").toString(), u"98"_s);
    EXPECT_TRUE(valor("ID_PARAMETRO_PAGAMENTO_INSS").isNull());
    M->Cancel();

    linhaGravada(1, bb);
    mostra();
    EXPECT_EQ(valor("MODALIDADE_PAGAMENTO").toString(), u"18"_s);
    EXPECT_EQ(valor("CODIGO_RECEITA_TRIBUTO").toString(), u"1234"_s) << "a changed row keeps its revenue code";
    EXPECT_TRUE(valor("ID_PARAMETRO_PAGAMENTO_INSS").isNull());
    M->Cancel();
}

TEST_F(ModalidadeJanelaTest, HsbcSheetsByLaunchForm)
{
    linhaGravada(1, {{u"CODIGO_BANCO_MODALIDADE"_s, 399}, {u"MODALIDADE_PAGAMENTO"_s, u"34"_s}});
    mostra();
    EXPECT_TRUE(janela->TabHSBC->TabVisible());
    EXPECT_TRUE(janela->TabSheet1->TabVisible());
    EXPECT_FALSE(janela->TabSheet2->TabVisible());
    // The caption is compared letter for letter, spelling included, so a change to the text in the
    // window needs the same change here.
    EXPECT_EQ(janela->TabSheet1->Caption(), u"Arrecadação de Tributos Federeais"_s);
    EXPECT_TRUE(janela->DBEdit7->isReadOnly());
    EXPECT_TRUE(janela->DBEdit8->isReadOnly());
    // isHidden looks at whether this edit itself was hidden. isVisible would also depend on its
    // parents being on screen.
    EXPECT_FALSE(janela->DBEdit11->isHidden());
    M->Cancel();

    linhaGravada(2, {{u"CODIGO_BANCO_MODALIDADE"_s, 399}, {u"MODALIDADE_PAGAMENTO"_s, u"30"_s}});
    mostra();
    EXPECT_FALSE(janela->TabSheet1->TabVisible());
    EXPECT_TRUE(janela->TabSheet2->TabVisible());
    M->Cancel();
}

TEST_F(ModalidadeJanelaTest, PayingBankExit)
{
    // A bank without a remittance layout hides every bank tab.
    linhaGravada(1, {{u"CODIGO_BANCO_MODALIDADE"_s, 341}, {u"CODIGO_BANCO_FORNECEDOR"_s, 237}});
    mostra();
    EXPECT_TRUE(janela->TabItau->TabVisible());
    M->FieldByName(u"CODIGO_BANCO_MODALIDADE"_s).setAsInteger(999);
    // The answer is queued before the call, because the message comes up inside DBEdit2Exit, which
    // then leaves by SilentAbort.
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(janela->DBEdit2Exit(), SilentAbort);
    EXPECT_EQ(dialogs->shown().last().text, u"Banco não Localizado! Por favor, verifique!"_s);
    // Goes through all the pages of the control and not just TabItau, as the Itau tab was the one
    // visible before the bank changed.
    for (int i = 0; i < janela->PageControl1->PageCount(); ++i)
        EXPECT_FALSE(static_cast<TabSheet*>(janela->PageControl1->widget(i))->TabVisible());

    // Leaving it in edit puts back the stored favoured bank typed over on a tab.
    M->FieldByName(u"CODIGO_BANCO_MODALIDADE"_s).setAsInteger(341);
    // The stored row has 237 and the user's unsaved change is 1. After the exit the column must be
    // 237 again and the bank name must match it, so the code and its description are restored
    // together.
    M->FieldByName(u"CODIGO_BANCO_FORNECEDOR"_s).setAsInteger(1);
    janela->DBEdit2Exit();
    EXPECT_EQ(valor("CODIGO_BANCO_FORNECEDOR").toInt(), 237);
    EXPECT_EQ(valor("BANCO_CREDITO").toString(), u"Banco 237"_s);
    EXPECT_EQ(valor("BANCO_MODALIDADE").toString(), u"Banco 341"_s);
    EXPECT_TRUE(janela->TabItau->TabVisible());
    M->Cancel();
}

TEST_F(ModalidadeJanelaTest, BanrisulPixSaveRules)
{
    const QString titulo = u".:: Opção Não Disponível ::."_s;
    // CHAVE_PIX is never filled in, so the cases differ by form and key type only. Clearing code
    // 009 with form 01 is refused for the form; form 45 without a key type is refused for the
    // type; type 02 is refused for the missing key; type 05 is accepted without one.
    struct Caso
    {
        QString modalidade, compensacao, tipoChave, mensagem;
    } casos[] = {
        {u"01"_s, u"009"_s, {}, u"Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""_s},
        {u"45"_s, u"009"_s, {},
         u"Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"Tipo PIX\" prenchido! "
         "Por favor verifique"_s},
        {u"45"_s, u"009"_s, u"02"_s,
         u"Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"CHAVE PIX\" prenchido! "
         "Por favor verifique"_s},
        {u"45"_s, u"009"_s, u"05"_s, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipoChave.toStdString() + c.modalidade.toStdString());
        mostra({{u"CODIGO_BANCO_MODALIDADE"_s, 41}, {u"MODALIDADE_PAGAMENTO"_s, c.modalidade}}, true);
        M->FieldByName(u"CODIGO_COMPENSACAO"_s).setAsString(c.compensacao);
        // An empty entry in the table is turned into a null column, not an empty string, to stand
        // for a key type that was never chosen.
        M->FieldByName(u"TIPO_CHAVE"_s).setValue(c.tipoChave.isEmpty() ? QVariant() : QVariant(c.tipoChave));
        M->FieldByName(u"VALOR"_s).setAsFloat(10);
        if (!c.mensagem.isEmpty()) {
            dialogs->queue(DialogButton::Ok);
            EXPECT_THROW(janela->Grava(), SilentAbort);
            EXPECT_EQ(dialogs->shown().last().text, c.mensagem);
            EXPECT_EQ(dialogs->shown().last().caption, titulo);
            // A refused save leaves the row pending. It is discarded here so that the count in the
            // last case sees only the row that was accepted.
            M->Cancel();
        } else {
            janela->Grava();
            EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE CODIGO_BANCO_MODALIDADE = 41"_s)
                          .toInt(),
                      1);
        }
    }
}

// --- the serial reader ----------------------------------------------------------------------------

struct Pty
{
    // Opens a pseudo-terminal pair: the test writes to mestre as if it were the scanner, and the
    // window opens the path of the other end as its serial port. Raw mode matters because a
    // terminal by default holds input until a line end, translates carriage returns and echoes,
    // all of which would change the bytes. If openpty fails, caminho stays empty and the test
    // stops at its first assertion.
    Pty()
    {
        char nome[128] = {};
        if (openpty(&mestre, &escravo, nome, nullptr, nullptr) == 0) {
            caminho = QString::fromLocal8Bit(nome);
            termios t{};
            tcgetattr(escravo, &t);
            cfmakeraw(&t);
            tcsetattr(escravo, TCSANOW, &t);
        }
    }
    ~Pty()
    {
        if (mestre >= 0)
            ::close(mestre);
        if (escravo >= 0)
            ::close(escravo);
    }
    // Comparing the written count also catches a partial write. The assertion leaves only this
    // helper, so the calling test runs on after a failure.
    void escreve(const QByteArray& dados) const { ASSERT_EQ(::write(mestre, dados.constData(), size_t(dados.size())), dados.size()); }
    // -1 marks an end that was not opened, which the destructor skips. escravo stays open for the
    // object's whole life, so the terminal does not see its last close when the window closes the
    // port between cases.
    int mestre = -1, escravo = -1;
    QString caminho;
};

// Runs the event loop from inside the test until the condition holds or about three seconds pass.
// Merely sleeping would leave queued events undelivered. The condition is evaluated once more on
// return, so a result that arrives in the last round still counts.
bool espera(const std::function<bool()>& condicao)
{
    QElapsedTimer t;
    t.start();
    while (!condicao() && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condicao();
}

TEST_F(ModalidadeJanelaTest, ReaderPacketsLandTrimmedInTheRoutedEdit)
{
    Pty pty;
    ASSERT_FALSE(pty.caminho.isEmpty());
    // Maps the name COM7, used in the database row below, to the pseudo-terminal's path. The
    // QSettings object is a temporary that writes its file when destroyed at the end of this
    // statement, so the mapping is on disk before the window opens the port.
    QSettings(pasta.filePath(u"estacao.ini"_s), QSettings::IniFormat).setValue(u"portas/COM7"_s, pty.caminho);
    exec(u"INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR, BITS_SEGUNDOS_LEITOR, "
         "BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR) "
         "VALUES (1, :E, 'COM7', 9600, 8, 1, 'Nenhum', 'Nenhum')"_s,
         {{u"E"_s, NomeEstacao().toUpper()}});
    struct Caso
    {
        QString modalidade;
        // A pointer to member, so the table can name the edit and the loop resolves it on the
        // window. For bank 33 the launch form picks the target: 11 and 31 go to different edits.
        QLineEdit* TF_Titulo_Pagar_Detalhe_Modalidade::*edicao;
    } casos[] = {{u"11"_s, &TF_Titulo_Pagar_Detalhe_Modalidade::edtCodBarraSantanderCtaTriComCodigoBarra},
                 {u"31"_s, &TF_Titulo_Pagar_Detalhe_Modalidade::edtCodBarSantander}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modalidade.toStdString());
        mostra({{u"CODIGO_BANCO_MODALIDADE"_s, 33}, {u"MODALIDADE_PAGAMENTO"_s, c.modalidade}}, true);
        ASSERT_TRUE(janela->ComPortLeitor->Aberto());
        QLineEdit* destino = janela->*c.edicao;
        // Emptied first, because the wait below ends as soon as the edit has text and would
        // otherwise accept an old value.
        destino->clear();
        // One code arrives in two writes. The first starts with blanks and has no line end; the
        // second finishes with a blank, CR and LF. The edit must receive the joined digits without
        // the blanks, and not the first half on its own.
        pty.escreve(QByteArrayLiteral("  34191090080000000000"));
        pty.escreve(QByteArrayLiteral("000000000000000000000012 \r\n"));
        EXPECT_TRUE(espera([&] { return !destino->text().isEmpty(); }));
        EXPECT_EQ(destino->text(), u"34191090080000000000000000000000000000000012"_s);
        M->Cancel();
    }

    // Another bank with any launch form: its one edit.
    mostra({{u"CODIGO_BANCO_MODALIDADE"_s, 341}, {u"MODALIDADE_PAGAMENTO"_s, u"11"_s}}, true);
    pty.escreve(QByteArrayLiteral("8362000000\r\n"));
    EXPECT_TRUE(espera([&] { return !janela->edtCodBarItau->text().isEmpty(); }));
    EXPECT_EQ(janela->edtCodBarItau->text(), u"8362000000"_s);
    M->Cancel();

    // The port closes with the window.
    janela->show();
    janela->hide();
    EXPECT_FALSE(janela->ComPortLeitor->Aberto());
}

TEST_F(ModalidadeJanelaTest, ReaderWithoutSettingsOpensNothingAndABadPortSaysSo)
{
    // The test has inserted no reader settings at this point, so the port must stay closed; no
    // dialog answer is queued either.
    mostra({{u"CODIGO_BANCO_MODALIDADE"_s, 33}}, true);
    EXPECT_FALSE(janela->ComPortLeitor->Aberto());
    M->Cancel();

    // Names a port path inside the temporary directory that does not exist and leaves the other
    // reader columns unset.
    exec(u"INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR) VALUES (1, :E, :P)"_s,
         {{u"E"_s, NomeEstacao().toUpper()}, {u"P"_s, pasta.filePath(u"nao-existe"_s)}});
    dialogs->queue(DialogButton::Ok);
    // Unlike the refusals elsewhere, a port that cannot be opened only shows a message: mostra
    // returns normally and the row can still be used.
    mostra({{u"CODIGO_BANCO_MODALIDADE"_s, 33}}, true);
    EXPECT_FALSE(janela->ComPortLeitor->Aberto());
    EXPECT_EQ(dialogs->shown().last().text,
              u"Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no cadastro de "
              "parâmetros ou no botão \"Leitor\" desta Tela!"_s);
    M->Cancel();
}

} // namespace

namespace {

TEST_F(ModalidadeJanelaTest, SupplierUpdateWritesTheKeyOrTheAccountOrRefuses)
{
    // Reads supplier 10 straight from the table, so the checks see what was really written and not
    // what a dataset holds. The column name goes into the SQL text because a name cannot be bound
    // as a parameter.
    auto fornecedor = [&](const char* coluna) {
        return scalar(u"SELECT %1 FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 10"_s.arg(QLatin1String(coluna)));
    };
    // Itau PIX row: the key and its type only.
    mostra({{u"CODIGO_BANCO_MODALIDADE"_s, 341}, {u"MODALIDADE_PAGAMENTO"_s, u"45"_s}}, true);
    M->FieldByName(u"TIPO_CHAVE"_s).setAsString(u"02"_s);
    M->FieldByName(u"CHAVE_PIX"_s).setAsString(u"contas@fornecedor.com.br"_s);
    // Only the confirmation is answered: this path ends without a closing message, while the
    // account path below needs a second answer for one.
    dialogs->queue(DialogButton::Yes);
    janela->B_AtualizaCadFornClick();
    EXPECT_EQ(fornecedor("CHAVE_PIX").toString(), u"contas@fornecedor.com.br"_s);
    EXPECT_EQ(fornecedor("CODIGO_BANCO").toInt(), 341) << "the bank data stays";
    M->Cancel();

    // A PIX row of another bank has no account to write: refused, the supplier left as it was.
    mostra({{u"CODIGO_BANCO_MODALIDADE"_s, 33}, {u"MODALIDADE_PAGAMENTO"_s, u"45"_s}}, true);
    // Yes answers the confirmation and Ok the refusal that follows it, in the order the messages
    // appear.
    dialogs->queue(DialogButton::Yes);
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(janela->B_AtualizaCadFornClick(), SilentAbort);
    EXPECT_EQ(dialogs->shown().last().text, u"Não foi possível atualizar os dados no cad. do forncedor!"_s);
    EXPECT_EQ(fornecedor("CONTA_CORRENTE_FORNECEDOR").toInt(), 77001);
    M->Cancel();

    // An Itau credit: the account, and a word that it was written.
    mostra({{u"CODIGO_BANCO_MODALIDADE"_s, 341}, {u"MODALIDADE_PAGAMENTO"_s, u"01"_s}}, true);
    // Bank 1 and account 99123 both differ from the seeded 341 and 77001, so the checks cannot
    // pass on old data. The key written in the first part must survive this update.
    M->FieldByName(u"CODIGO_BANCO_FORNECEDOR"_s).setAsInteger(1);
    M->FieldByName(u"CONTA_CORRENTE_FORNECEDOR"_s).setAsString(u"99123"_s);
    dialogs->queue(DialogButton::Yes);
    dialogs->queue(DialogButton::Ok);
    janela->B_AtualizaCadFornClick();
    EXPECT_EQ(dialogs->shown().last().text, u"Dados atualizados!"_s);
    EXPECT_EQ(fornecedor("CODIGO_BANCO").toInt(), 1);
    EXPECT_EQ(fornecedor("CONTA_CORRENTE_FORNECEDOR").toInt(), 99123);
    EXPECT_EQ(fornecedor("CHAVE_PIX").toString(), u"contas@fornecedor.com.br"_s);
    M->Cancel();
}

TEST_F(ModalidadeJanelaTest, BarCodeSplitThroughTheItauTabAndItsGrid)
{
    exec(u"INSERT INTO KORVA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO) VALUES (7, 341, 'Itaú')"_s);
    struct Campo
    {
        int ordem;
        const char* nome;
        const char* descricao;
        int posicao, tamanho;
    } mapa[] = {{1, "CODIGO_BANCO", "Banco", 1, 3},       {2, "VALOR_DOCUMENTO", "Valor", 10, 10},
                {3, "CAMPO_LIVRE", "Campo livre", 20, 5}, {4, "CAMPO_LIVRE", "Campo livre", 25, 20},
                {5, "CARTEIRA", "Carteira", 20, 3}};
    for (const Campo& c : mapa)
        exec(u"INSERT INTO KORVA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, TIPO, ORDEM, "
             "NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (:O, 7, 341, 0, :O, :N, :D, :P, :T)"_s,
             {{u"O"_s, c.ordem}, {u"N"_s, QString::fromLatin1(c.nome)}, {u"D"_s, QString::fromLatin1(c.descricao)},
              {u"P"_s, c.posicao}, {u"T"_s, c.tamanho}});
    mostra({{u"CODIGO_BANCO_MODALIDADE"_s, 341}, {u"MODALIDADE_PAGAMENTO"_s, u"31"_s}, {u"ID_TIPO_CODBAR"_s, 7}}, true);
    const QString codigo = u"34191101600000123451091234567890123456789012"_s;
    janela->edtCodBarItau->setText(u"!"_s);
    janela->SetarCodBarraBoleto();
    EXPECT_TRUE(valor("CODIGO_BANCO").isNull()) << "\"!\" is not split";

    // The longest reach in the map is 25 + 20 - 1 = 44, so an entry of 30 characters cannot fill
    // it and the split is refused with both numbers in the message.
    janela->edtCodBarItau->setText(codigo.left(30));
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(janela->SetarCodBarraBoleto(), SilentAbort);
    EXPECT_TRUE(dialogs->shown().last().text.contains(u"vão até a posição 44 e o código de barras informado possui apenas 30"_s));

    janela->edtCodBarItau->setText(codigo);
    // Goes through the edit's signal and not a direct call, so the connection between Enter and
    // the split is tested as well.
    emit janela->edtCodBarItau->returnPressed();
    EXPECT_EQ(valor("CODIGO_BANCO").toInt(), 341);
    // Positions 10 to 19 of the code hold 0000012345, read as cents: 123.45.
    EXPECT_DOUBLE_EQ(valor("VALOR_DOCUMENTO").toDouble(), 123.45);
    EXPECT_EQ(valor("CAMPO_LIVRE").toString(), codigo.mid(19, 25));
    EXPECT_EQ(valor("CARTEIRA").toString(), u"109"_s);

    // The grid: one row per field, an empty text column shown and copied back as a blank.
    ASSERT_TRUE(janela->Q_Grid->Active());
    // Five map rows give four grid rows, since the two CAMPO_LIVRE parts share one.
    EXPECT_EQ(janela->Q_Grid->RecordCount(), 4);
    M->FieldByName(u"CARTEIRA"_s).Clear();
    // Rebuilds the grid from the row, now that CARTEIRA is null. The blank it shows is written
    // back by SetaValorCampoBoleto, so the column ends as " " and not as null.
    janela->MontaCamposBoleto();
    ASSERT_TRUE(janela->Q_Grid->Locate(u"NOME_CAMPO"_s, u"CARTEIRA"_s));
    EXPECT_EQ(janela->Q_Grid->FieldByName(u"VALOR_CAMPO"_s).AsString(), u" "_s);
    ASSERT_TRUE(janela->Q_Grid->Locate(u"NOME_CAMPO"_s, u"VALOR_DOCUMENTO"_s));
    janela->Q_Grid->Edit();
    janela->Q_Grid->FieldByName(u"VALOR_CAMPO"_s).setAsString(u"99.5"_s);
    // Posts the typed value into the grid before it is copied to the row. The text uses a decimal
    // point and must arrive as the number 99.5, without the division by 100 that the bar code's
    // digits get.
    janela->Q_Grid->Post();
    janela->SetaValorCampoBoleto(true);
    EXPECT_DOUBLE_EQ(valor("VALOR_DOCUMENTO").toDouble(), 99.5);
    EXPECT_EQ(valor("CARTEIRA").toString(), u" "_s);
    M->Cancel();
}

} // namespace
