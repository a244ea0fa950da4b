// The Banrisul, Safra, Sofisa and Sicoob tabs of the payment modality window: a new row shaped by its
// launch form, the title sheet's bank and bar-code type, the bar-code entry checks, the clearing
// house and key type of Banrisul, the tax payment code and the bills-and-taxes buttons.
#include "tests/payables/ModalidadeJanelaFixture.h"

#include "framework/text/BarCode.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/modality/ModalidadeTitulo.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RadioGroupBase.h"
#include "platform/ui/SpeedButton.h"
#include "framework/TF_Configura_Porta_Serial.h"
#include "platform/serial/LeitorSerial.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <optional>

#include <pty.h>
#include <unistd.h>

namespace {

// Runs the window's handlers against rows held in the fixture's database and checks the columns,
// labels and messages they leave. A test usually shows a row with mostra, overwrites columns with
// poe, calls a handler on janela or clicks its button, and reads the row back with valor. The
// paying bank given to mostra and the tab passed to the handler have to agree; abaDe keeps them
// paired in the table-driven tests. A message box needs its answer queued, or its modal action
// registered, before the call that opens it. Rows end in Cancel, so one case does not leave its
// edit open for the next.
class ModalidadeRegionaisTest : public ModalidadeJanelaFixture
{
protected:
    void SetUp() override
    {
        ModalidadeJanelaFixture::SetUp();
        // Set before abreModalidade below, so the variable is already in place for whatever is
        // read while the window opens. The path lies in the test's own temporary directory, which
        // keeps the result independent of the machine's settings.
        qputenv("KORVA_ESTACAO_INI", pasta.filePath(u"estacao.ini"_s).toLocal8Bit());
        // The first four banks are the paying banks whose tabs are tested. 237 and 341 appear in
        // the tests as the supplier's bank.
        bancosPagFor({{41, "CNAB 240"}, {422, "CNAB 240"}, {637, "CNAB 240"}, {756, "CNAB 240"}, {237, "CNAB 240"},
                      {341, "CNAB 240"}});
        // The launch form cases expect this key and key type to be copied to the row. The account
        // differs on purpose from the 237 and 555 typed there, so a case that must keep the typed
        // account would fail if the supplier's were written over it.
        exec(u"UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = 341, CODIGO_AGENCIA = 1500, DIGITO_AGENCIA = '2', "
             "CONTA_CORRENTE_FORNECEDOR = 77001, DIGITO_CONTA_CORRENTE = '5', TIPO_CHAVE = '02', "
             "CHAVE_PIX = 'pagar@fornecedor.com.br' WHERE CODIGO_FORNECEDOR = 10"_s);
        abreModalidade();
    }

    void TearDown() override
    {
        // The environment belongs to the whole process, so without this the path would outlive its
        // temporary directory and reach later tests.
        qunsetenv("KORVA_ESTACAO_INI");
        ModalidadeJanelaFixture::TearDown();
    }

    /// Shows the window on a new row of this paying bank, or on a stored one put in edit.
    void mostra(int banco, const QString& forma, bool inserir)
    {
        // Only the paying bank and launch form are set before the show. Other columns a test needs
        // are written afterwards with poe, over anything the show put there.
        const QVariantMap linha = {{u"CODIGO_BANCO_MODALIDADE"_s, banco}, {u"MODALIDADE_PAGAMENTO"_s, forma}};
        if (inserir) {
            M->Insert();
        } else {
            // The id is raised first, so stored rows within a test are numbered 1, 2 and so on and
            // do not collide.
            linhaGravada(++ultimoId, linha);
            M->Edit();
        }
        for (auto it = linha.cbegin(); it != linha.cend(); ++it)
            M->FieldByName(it.key()).setValue(it.value());
        // The row has to be attached and filled before FormShow, since the show works on the row
        // it finds there.
        janela->MainTable = M;
        janela->FormShow();
    }

    // Writes straight to the row without calling a handler, so the test decides when the window
    // reacts. The map is sorted by key: columns are written in alphabetical order, not in the
    // order listed at the call.
    void poe(const QVariantMap& colunas)
    {
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
            M->FieldByName(it.key()).setValue(it.value());
    }

    // Returns the raw value so that callers can tell null from zero or empty text; toInt and
    // toString would blur them.
    QVariant valor(const QString& campo) { return M->FieldByName(campo).Value(); }

    QTemporaryDir pasta;
    // Googletest builds a new fixture object for each test, so this count restarts at zero there.
    int ultimoId = 0;
};

// Returns a reference to the window's own tab, so text set through it is what the handlers see.
// Banks other than 41, 422 and 637 fall to the Sicoob tab without an error; a case for a new bank
// needs its own branch here.
AbaRegional& abaDe(TF_Titulo_Pagar_Detalhe_Modalidade* j, int banco)
{
    switch (banco) {
    case 41: return j->abaBanrisul;
    case 422: return j->abaSafra;
    case 637: return j->abaSofisa;
    default: return j->abaSicoob;
    }
}

TEST_F(ModalidadeRegionaisTest, NewRowShapedByItsLaunchForm)
{
    const QVariant nulo;
    // The columns in antes are written before the handler runs and those in depois are checked
    // after it; a column missing from depois is not checked at all. The previous form matters as
    // much as the new one: going from 30 to 01 drops bar-code type 7, while going from 03 to 01
    // keeps it.
    struct Caso
    {
        const char* nome;
        int banco;
        bool inserir;
        QString anterior, forma;
        QVariantMap antes, depois;
        // Left empty, the two labels are not looked at. True demands both cleared, false demands
        // both still filled.
        std::optional<bool> rotulosLimpos = std::nullopt;
    } casos[] = {
        {"an existing row is left alone", 41, false, u"30"_s, u"01"_s,
         {{u"ID_TIPO_CODBAR"_s, 7}, {u"FINALIDADE_DOC"_s, u"10"_s}, {u"TIPO_PESSOA_FAVORECIDO"_s, u"J"_s},
          {u"CODIGO_BARRA_BOLETO"_s, u"8"_s}},
         {{u"ID_TIPO_CODBAR"_s, 7}, {u"FINALIDADE_DOC"_s, u"10"_s}, {u"TIPO_PESSOA_FAVORECIDO"_s, u"J"_s},
          {u"CODIGO_BARRA_BOLETO"_s, u"8"_s}, {u"TIPO_CONTRIBUINTE"_s, nulo}, {u"FINALIDADE_TED"_s, nulo}},
         false},
        {"from a title form a credit loses the type", 41, true, u"30"_s, u"01"_s,
         {{u"ID_TIPO_CODBAR"_s, 7}, {u"TIPO_CONTRIBUINTE"_s, 1}, {u"CODIGO_BARRA_BOLETO"_s, u"8"_s}},
         {{u"ID_TIPO_CODBAR"_s, nulo}, {u"TIPO_PESSOA_FAVORECIDO"_s, u"F"_s}, {u"TIPO_CONTRIBUINTE"_s, nulo},
          {u"CODIGO_BARRA_BOLETO"_s, nulo}, {u"FINALIDADE_DOC"_s, u"20"_s}, {u"FINALIDADE_TED"_s, u"5"_s},
          {u"COMP_TIPO_SERVICO"_s, u"01"_s}, {u"INDICATIVO_FORMA_PAGAMENTO"_s, u"01"_s},
          {u"CODIGO_COMPENSACAO"_s, nulo}},
         true},
        {"from another credit it keeps the type", 41, true, u"03"_s, u"01"_s, {{u"ID_TIPO_CODBAR"_s, 7}},
         {{u"ID_TIPO_CODBAR"_s, 7}}, false},
        {"Banrisul keeps a purpose already chosen", 41, true, u""_s, u"41"_s, {{u"FINALIDADE_DOC"_s, u"10"_s}},
         {{u"FINALIDADE_DOC"_s, u"10"_s}, {u"CODIGO_COMPENSACAO"_s, u"018"_s}}},
        {"Sofisa writes its purpose over it", 637, true, u""_s, u"41"_s, {{u"FINALIDADE_DOC"_s, u"10"_s}},
         {{u"FINALIDADE_DOC"_s, u"20"_s}, {u"CODIGO_COMPENSACAO"_s, u"018"_s}}},
        {"Sicoob DOC", 756, true, u""_s, u"03"_s, {}, {{u"CODIGO_COMPENSACAO"_s, u"700"_s}}},
        {"Banrisul PIX to the bank data keeps the account", 41, true, u""_s, u"45"_s,
         {{u"TIPO_CHAVE"_s, u"05"_s}, {u"CHAVE_PIX"_s, nulo}, {u"CODIGO_BANCO_FORNECEDOR"_s, 237},
          {u"CONTA_CORRENTE_FORNECEDOR"_s, u"555"_s}, {u"PIX_QRCODE"_s, u"q"_s}},
         {{u"TIPO_CHAVE"_s, u"05"_s}, {u"CHAVE_PIX"_s, u"pagar@fornecedor.com.br"_s},
          {u"CODIGO_BANCO_FORNECEDOR"_s, 237}, {u"CONTA_CORRENTE_FORNECEDOR"_s, u"555"_s},
          {u"CODIGO_COMPENSACAO"_s, u"009"_s}, {u"PIX_QRCODE"_s, nulo}}},
        {"Banrisul PIX by key drops the account and takes the supplier's key", 41, true, u""_s, u"45"_s,
         {{u"TIPO_CHAVE"_s, u"03"_s}, {u"CHAVE_PIX"_s, u"12345678901"_s}, {u"CODIGO_BANCO_FORNECEDOR"_s, 237}},
         {{u"TIPO_CHAVE"_s, u"02"_s}, {u"CHAVE_PIX"_s, u"pagar@fornecedor.com.br"_s},
          {u"CODIGO_BANCO_FORNECEDOR"_s, nulo}, {u"CONTA_CORRENTE_FORNECEDOR"_s, nulo}}},
        {"Banrisul 05 is not one of its credits", 41, true, u""_s, u"05"_s,
         {{u"CODIGO_BANCO_FORNECEDOR"_s, 0}, {u"CODIGO_BARRA_BOLETO"_s, u"8"_s}, {u"FINALIDADE_DOC"_s, nulo}},
         {{u"CODIGO_BANCO_FORNECEDOR"_s, nulo}, {u"CODIGO_BARRA_BOLETO"_s, u"8"_s}, {u"FINALIDADE_DOC"_s, nulo},
          {u"TIPO_CONTRIBUINTE"_s, 2}, {u"TIPO_PESSOA_FAVORECIDO"_s, u"F"_s}}},
        {"a tax other than 16 drops the reference", 41, true, u"01"_s, u"17"_s,
         {{u"ID_TIPO_CODBAR"_s, 7}, {u"NUMERO_REFERENCIA_TRIBUTO"_s, u"99"_s}, {u"CODIGO_COMPENSACAO"_s, u"700"_s}},
         {{u"ID_TIPO_CODBAR"_s, nulo}, {u"NUMERO_REFERENCIA_TRIBUTO"_s, nulo}, {u"CODIGO_COMPENSACAO"_s, nulo},
          {u"FINALIDADE_DOC"_s, u"3"_s}, {u"TIPO_CONTRIBUINTE"_s, 2}},
         true},
        {"tax 16 keeps it", 756, true, u"01"_s, u"16"_s, {{u"NUMERO_REFERENCIA_TRIBUTO"_s, u"99"_s}},
         {{u"NUMERO_REFERENCIA_TRIBUTO"_s, u"99"_s}, {u"FINALIDADE_DOC"_s, u"3"_s}}},
        {"Safra collection", 422, true, u""_s, u"CAB"_s,
         {{u"ID_TIPO_CODBAR"_s, 7}, {u"FINALIDADE_DOC"_s, u"20"_s}, {u"CODIGO_COMPENSACAO"_s, u"01"_s}},
         {{u"ID_TIPO_CODBAR"_s, nulo}, {u"FINALIDADE_DOC"_s, nulo}, {u"CODIGO_COMPENSACAO"_s, nulo},
          {u"TIPO_DOCUMENTO"_s, u"OUT"_s}, {u"INDICATIVO_FORMA_PAGAMENTO"_s, u"01"_s}},
         true},
        {"Sofisa PIX", 637, true, u"30"_s, u"47"_s,
         {{u"CHAVE_PIX"_s, u"x"_s}, {u"PIX_QRCODE"_s, u"q"_s}, {u"CODIGO_BANCO_FORNECEDOR"_s, 237}},
         {{u"CHAVE_PIX"_s, nulo}, {u"PIX_QRCODE"_s, nulo}, {u"CODIGO_BANCO_FORNECEDOR"_s, nulo}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mostra(c.banco, c.forma, c.inserir);
        AbaRegional& a = abaDe(janela, c.banco);
        // Written after the show, so a case starts from exactly these values even where the show
        // filled in defaults of its own.
        poe(c.antes);
        // Both labels get some text first; otherwise an already empty label would pass as one the
        // handler had cleared.
        a.nomeBancoTitulo->setText(u"Banco 237"_s);
        a.descricaoTipo->setText(u"Padrão"_s);
        // The handler takes the previous form from this member, not from the row, which already
        // holds the new form. It must therefore be set before the call.
        janela->V_ModalidadePagamento = c.anterior;
        janela->PreparaModalidadeRegional();
        for (auto it = c.depois.cbegin(); it != c.depois.cend(); ++it) {
            // Null is tested apart because a null value also turns into empty text, so comparing
            // strings would accept an empty string where null is required. For the rest, comparing
            // as text lets a 2 match whether the column returns a number or a string.
            if (it.value().isNull())
                EXPECT_TRUE(valor(it.key()).isNull()) << it.key().toStdString() << " = " << valor(it.key()).toString().toStdString();
            else
                EXPECT_EQ(valor(it.key()).toString(), it.value().toString()) << it.key().toStdString();
        }
        if (c.rotulosLimpos) {
            EXPECT_EQ(a.nomeBancoTitulo->text().isEmpty(), *c.rotulosLimpos);
            EXPECT_EQ(a.descricaoTipo->text().isEmpty(), *c.rotulosLimpos);
        }
        M->Cancel();
    }
}

// Two choices in a row are needed here. The first goes from no form to 30 and keeps type 7; the
// second goes from 30 to 01 and loses it, which can only happen if the window recorded 30 as the
// previous form by itself.
TEST_F(ModalidadeRegionaisTest, TheLaunchFormComboNamesTheRowAndCarriesThePreviousForm)
{
    mostra(41, QString(), true);
    poe({{u"ID_TIPO_CODBAR"_s, 7}});
    auto escolhe = [&](const QString& descricao) {
        // findText gives -1 for a description not in the list. The assertion inside the lambda
        // leaves only the lambda, so the checks after the call still run and may fail as well.
        const int i = janela->cmbBanrisulModalidade->findText(descricao);
        ASSERT_GE(i, 0) << descricao.toStdString();
        janela->cmbBanrisulModalidade->setCurrentIndex(i);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is emitted by hand to reach the window's handler.
        emit janela->cmbBanrisulModalidade->activated(i);
    };
    escolhe(u"Liquidação de Títulos do próprio Banco"_s);
    EXPECT_EQ(valor(u"MODALIDADE_PAGAMENTO"_s).toString(), u"30"_s);
    EXPECT_EQ(valor(u"DESCRICAO_MODALIDADE"_s).toString(), u"Liquidação de Títulos do próprio Banco"_s);
    EXPECT_EQ(valor(u"FINALIDADE_DOC"_s).toString(), u"3"_s);
    EXPECT_EQ(valor(u"ID_TIPO_CODBAR"_s).toInt(), 7);
    escolhe(u"Crédito em Conta Corrente"_s);
    EXPECT_EQ(valor(u"MODALIDADE_PAGAMENTO"_s).toString(), u"01"_s);
    EXPECT_TRUE(valor(u"ID_TIPO_CODBAR"_s).isNull()) << "the title form chosen before is remembered";
    M->Cancel();
}

TEST_F(ModalidadeRegionaisTest, TitleSheetBankBringsItsStandardTypeOnce)
{
    // Bank 237 has two types but only type 2 is marked as standard. Type 3 stands for one chosen
    // by hand, which makes it possible to see whether the handler overwrites a choice.
    exec(u"INSERT INTO KORVA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) VALUES "
         "(1, 341, 'Itaú padrão', 1), (2, 237, 'Bradesco padrão', 1), (3, 237, 'Bradesco carteira 09', 0)"_s);
    mostra(637, u"30"_s, true);
    AbaRegional& a = janela->abaSofisa;
    // Mimics leaving the bank edit: the column changes first and the handler runs after it, so the
    // handler has to work out for itself whether the bank is a new one.
    auto saiDoBanco = [&](QVariant banco) {
        poe({{u"CODIGO_BANCO_FORNECEDOR"_s, banco}});
        janela->BancoFornecedorTTExit(a);
    };
    saiDoBanco(341);
    EXPECT_EQ(valor(u"ID_TIPO_CODBAR"_s).toInt(), 1);
    EXPECT_EQ(a.nomeBancoTitulo->text(), u"Banco 341"_s);
    EXPECT_EQ(a.descricaoTipo->text(), u"Itaú padrão"_s);
    // A changed bank replaces the type already there: type 1 belongs to 341, so the row moves to
    // type 2, the standard of 237.
    saiDoBanco(237);
    EXPECT_EQ(valor(u"ID_TIPO_CODBAR"_s).toInt(), 2);
    EXPECT_EQ(a.descricaoTipo->text(), u"Bradesco padrão"_s);

    poe({{u"ID_TIPO_CODBAR"_s, 3}});
    saiDoBanco(237);
    EXPECT_EQ(valor(u"ID_TIPO_CODBAR"_s).toInt(), 3) << "the same bank keeps the type chosen";
    EXPECT_EQ(a.descricaoTipo->text(), u"Bradesco carteira 09"_s);

    // The row's bank is still 237 while type 1 belongs to 341, so the lookup must match on bank as
    // well as on type.
    poe({{u"ID_TIPO_CODBAR"_s, 1}});
    janela->TipoCodBarraTTExit(a);
    EXPECT_TRUE(a.descricaoTipo->text().isEmpty()) << "a type of another bank";

    // Without a favoured bank: a warning, and the type search opens nothing.
    poe({{u"CODIGO_BANCO_FORNECEDOR"_s, QVariant()}});
    janela->PesquisaTipoCodigoBarra(a);
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(janela->TipoCodBarraTTExit(a), SilentAbort);
    // Calling last on an empty list is invalid, so the test stops here if no message was shown.
    ASSERT_FALSE(dialogs->shown().isEmpty());
    EXPECT_EQ(dialogs->shown().last().text, u"Informe o banco do fornecedor/pagamento para continuar!"_s);
    EXPECT_EQ(dialogs->shown().last().caption, u".:: Advertência ::."_s);
    M->Cancel();
}

// Expects the 43 digits of a bar code without its check digit. A zero is put at index 4 first, so
// the other digits already stand in their final places when the digit is computed, and the result
// then replaces that zero.
QString codigoValido(QString corpo)
{
    corpo.insert(4, u'0');
    corpo[4] = QChar(u'0' + DigitoCodigoBarras(corpo));
    return corpo;
}

TEST_F(ModalidadeRegionaisTest, BarCodeChecksOnLeavingTheTitleSheetEdit)
{
    // The parts have 4, 1, 10, 25 and 3 digits, 43 in all, and the check digit makes 44. The code
    // starts with 237, the same bank the cases write as the supplier's.
    const QString bom = codigoValido(u"2379"_s + u"9"_s + u"0000012345"_s + QString(25, u'1') + u"012"_s);
    ASSERT_EQ(bom.size(), 44);
    QString digitoErrado = bom;
    // Picks 2 when the right digit is 1 and 1 otherwise, so the result differs from the right
    // digit whatever that is.
    digitoErrado[4] = bom[4] == u'1' ? u'2' : u'1';
    // Layout 0 reads the text as a bar code and layout 1 as the typed line. An empty message means
    // the handler must return without a dialog or exception. The same wrong digit is used with
    // several forms to show that the form decides whether it is checked: 30 is refused for Sicoob
    // yet passes for Safra, whose checked form here is COB.
    struct Caso
    {
        const char* nome;
        int banco;
        QString forma;
        int leiaute;
        QString texto, mensagem;
    } casos[] = {
        {"a good code", 41, u"30"_s, 0, bom, {}},
        {"45 digits", 41, u"31"_s, 0, bom + u"1"_s, u"Atenção! Quantidade de dígitos do Código de Barra Incorreta!"_s},
        {"a wrong digit", 756, u"30"_s, 0, digitoErrado,
         u"Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!"_s},
        {"not a boleto form", 637, u"01"_s, 0, digitoErrado, {}},
        {"Safra's boleto forms", 422, u"COB"_s, 0, digitoErrado,
         u"Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!"_s},
        {"Safra does not check 30", 422, u"30"_s, 0, digitoErrado, {}},
        {"a line of 48", 41, u"30"_s, 1, QString(48, u'1'), u"Atenção! Quantidade de dígitos da Linha Digitável Incorreta!"_s},
        {"a line whose field digits fail", 41, u"30"_s, 1, QString(47, u'1'),
         u"Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mostra(c.banco, c.forma, true);
        AbaRegional& a = abaDe(janela, c.banco);
        poe({{u"CODIGO_BANCO_FORNECEDOR"_s, 237}});
        a.leiaute->setItemIndex(c.leiaute);
        a.codBarra->setText(c.texto);
        // The list of shown messages keeps growing through the loop, so each case compares against
        // its size at this point and not against zero.
        const qsizetype antes = dialogs->shown().size();
        if (c.mensagem.isEmpty()) {
            EXPECT_NO_THROW(janela->CodBarraTTExit(a));
            EXPECT_EQ(dialogs->shown().size(), antes);
        } else {
            dialogs->queue(DialogButton::Ok);
            // The exception after the message is what stops the action that follows leaving the
            // edit, so both are required.
            EXPECT_THROW(janela->CodBarraTTExit(a), SilentAbort);
            ASSERT_GT(dialogs->shown().size(), antes);
            EXPECT_EQ(dialogs->shown().last().text, c.mensagem);
        }
        M->Cancel();
    }

    // A code typed before the favoured bank.
    mostra(41, u"30"_s, true);
    // The code itself is valid, so the missing supplier bank is the only thing left to cause the
    // warning.
    poe({{u"CODIGO_BANCO_FORNECEDOR"_s, QVariant()}});
    janela->abaBanrisul.codBarra->setText(bom);
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(janela->CodBarraTTExit(janela->abaBanrisul), SilentAbort);
    EXPECT_EQ(dialogs->shown().last().caption, u".:: Advertência ::."_s);
    M->Cancel();
}

TEST_F(ModalidadeRegionaisTest, BanrisulClearingHouseAndKeyType)
{
    // PIX chosen on a credit that is not a PIX transfer: the key goes and the choice is refused.
    mostra(41, u"01"_s, true);
    poe({{u"TIPO_CHAVE"_s, u"02"_s}, {u"CHAVE_PIX"_s, u"a@b.c"_s}, {u"CODIGO_COMPENSACAO"_s, u"009"_s}});
    // Confirms that writing 009 moved the radio group to its third option, PIX. Without this the
    // refusal below could come from some other state.
    ASSERT_EQ(janela->rgpBanrisulCamaraCompensacao->ItemIndex(), 2);
    ASSERT_TRUE(janela->rgpBanrisulCamaraCompensacao->isEnabled());
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(janela->rgpBanrisulCamaraCompensacaoClick(), SilentAbort);
    EXPECT_EQ(dialogs->shown().last().caption, u".:: Opção Não Disponível ::."_s);
    // The key and its type must be gone even though the handler ended in an exception, so clearing
    // them cannot be left to code after the abort.
    EXPECT_TRUE(valor(u"CHAVE_PIX"_s).isNull());
    EXPECT_TRUE(valor(u"TIPO_CHAVE"_s).isNull());
    EXPECT_TRUE(janela->pnlBanrisulPix->isEnabled());
    M->Cancel();

    // The key type decides whether the account is typed here.
    mostra(41, u"45"_s, true);
    janela->ckb_Banrisul_tipo_chave_pix->setEnabled(true);
    // Type 05 sits between two types that lock the account, so the loop proves the edits both open
    // and lock again.
    for (const auto& [tipo, editavel] : {std::pair{u"03"_s, false}, {u"05"_s, true}, {u"01"_s, false}}) {
        SCOPED_TRACE(tipo.toStdString());
        poe({{u"TIPO_CHAVE"_s, tipo}});
        janela->ckb_Banrisul_tipo_chave_pixClick();
        // The edits are made read-only while the search button is disabled, so the two are checked
        // through different properties.
        for (DBEdit* e : {janela->abaBanrisul.bancoCredito, janela->abaBanrisul.agencia, janela->abaBanrisul.conta,
                          janela->abaBanrisul.digitoConta})
            EXPECT_EQ(e->isReadOnly(), !editavel) << e->DataField().toStdString();
        EXPECT_EQ(janela->abaBanrisul.pesquisaBancoCredito->isEnabled(), editavel);
    }
    M->Cancel();
}

TEST_F(ModalidadeRegionaisTest, TaxPaymentCode)
{
    exec(u"INSERT INTO KORVA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO) "
         "VALUES (5, 2100, 'Empresas em Geral CNPJ')"_s);
    // Three outcomes: a known code brings its id and description, an unknown one empties both and
    // warns, and zero leaves the row alone without a lookup message. The starting values, 8 and
    // "antes", match no inserted record, so an untouched row can be told from a filled one.
    struct Caso
    {
        QVariant codigo;
        QVariant id, descricao;
        bool mensagem;
    } casos[] = {
        {2100, 5, u"Empresas em Geral CNPJ"_s, false},
        {9999, QVariant(), QVariant(), true},
        {0, 8, u"antes"_s, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.toString().toStdString());
        mostra(756, u"17"_s, true);
        poe({{u"CODIGO_PARAMETRO_PAG_INSS"_s, c.codigo}, {u"ID_PARAMETRO_PAGAMENTO_INSS"_s, 8},
             {u"DESCRICAO_PARAMETRO_PAG_INSS"_s, u"antes"_s}});
        const qsizetype antes = dialogs->shown().size();
        if (c.mensagem)
            dialogs->queue(DialogButton::Ok);
        janela->TributoCodPagamentoExit(janela->abaSicoob);
        EXPECT_EQ(dialogs->shown().size(), antes + (c.mensagem ? 1 : 0));
        if (c.mensagem) {
            EXPECT_EQ(dialogs->shown().last().text, u"Atenção! \rCódigo de Pagamento não localizado!"_s);
        }
        // Compared as text, so for code 9999 the expected null is met by a null or an empty
        // column.
        EXPECT_EQ(valor(u"ID_PARAMETRO_PAGAMENTO_INSS"_s).toString(), c.id.toString());
        EXPECT_EQ(valor(u"DESCRICAO_PARAMETRO_PAG_INSS"_s).toString(), c.descricao.toString());
        M->Cancel();
    }
}

TEST_F(ModalidadeRegionaisTest, BillsSheetFgtsBoxAndClearButtons)
{
    // FGTS on a new row makes the taxpayer a CNPJ; on a stored row it changes nothing.
    for (bool inserir : {true, false}) {
        SCOPED_TRACE(inserir);
        mostra(756, u"11"_s, inserir);
        // Starts from taxpayer type 1 in both passes, so the 2 expected on the new row can only
        // come from the handler, and the stored row shows that it kept its 1.
        poe({{u"TIPO_CONTRIBUINTE"_s, 1}, {u"PAGAMENTO_FGTS"_s, 1}});
        janela->PgtoFGTSChange();
        EXPECT_EQ(valor(u"TIPO_CONTRIBUINTE"_s).toInt(), inserir ? 2 : 1);
        M->Cancel();
    }

    // Each tab's clear button acts on its own edit.
    mostra(756, u"11"_s, true);
    poe({{u"CODIGO_BARRA_BOLETO"_s, u"8366"_s}, {u"LINHA_DIGITAVEL_BLOCO1"_s, u"836600000019"_s},
         {u"LINHA_DIGITAVEL_BOLETO"_s, u"836600000019"_s}});
    // Two tabs hold the same text, so a button wired to the wrong tab would empty the Sofisa edit
    // and leave the Sicoob one filled.
    janela->EdtCodBarraSicoobCtaTriComCodigoBarra->setText(u"8366"_s);
    janela->EdtCodBarraSofisaCtaTriComCodigoBarra->setText(u"8366"_s);
    janela->abaSicoob.limpaCodBarraContas->click();
    EXPECT_TRUE(janela->EdtCodBarraSicoobCtaTriComCodigoBarra->text().isEmpty());
    EXPECT_EQ(janela->EdtCodBarraSofisaCtaTriComCodigoBarra->text(), u"8366"_s);
    EXPECT_TRUE(valor(u"CODIGO_BARRA_BOLETO"_s).isNull());
    // The bar code and the typed line have separate buttons. This one must empty both the first
    // block and the whole line.
    janela->abaSicoob.limpaLinha->click();
    EXPECT_TRUE(valor(u"LINHA_DIGITAVEL_BLOCO1"_s).isNull());
    EXPECT_TRUE(valor(u"LINHA_DIGITAVEL_BOLETO"_s).isNull());
    M->Cancel();
}

TEST_F(ModalidadeRegionaisTest, ReaderButtonSetsThePortUpUntilTheNextShow)
{
    // A pseudo-terminal gives the reader a port that really opens without any hardware. Both ends
    // stay open until the last check, so a closed reader there means the window closed it and not
    // that the port vanished.
    int mestre = -1, escravo = -1;
    char nome[128] = {};
    ASSERT_EQ(openpty(&mestre, &escravo, nome, nullptr, nullptr), 0);
    const QString pty = QString::fromLocal8Bit(nome);
    mostra(756, u"30"_s, true);
    ASSERT_FALSE(janela->ComPortLeitor->Aberto()) << "no settings row for this workstation";

    // Cancelled on a port that does not open: nothing escapes, the reader stays off.
    whenModal([&](QWidget* w) {
        auto* d = qobject_cast<TF_Configura_Porta_Serial*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Caption(), u"Configuração da Porta Serial"_s);
        EXPECT_EQ(d->CB_Porta->currentText(), u"COM2"_s);
        EXPECT_EQ(d->CB_Velocidade->currentText(), u"9600"_s);
        d->B_Cancela->click();
    });
    janela->B_Leitor->click();
    EXPECT_FALSE(janela->ComPortLeitor->Aberto());

    whenModal([&](QWidget* w) {
        auto* d = static_cast<TF_Configura_Porta_Serial*>(w);
        d->CB_Porta->setCurrentText(pty);
        // The combos are set by their visible text, so the speed and parity checked further down
        // also prove that the text is turned into the right port settings.
        d->CB_Velocidade->setCurrentIndex(d->CB_Velocidade->findText(u"19200"_s));
        d->CB_Paridade->setCurrentIndex(d->CB_Paridade->findText(u"Ímpar"_s));
        d->B_OK->click();
    });
    janela->B_Leitor->click();
    EXPECT_TRUE(janela->ComPortLeitor->Aberto());
    EXPECT_EQ(janela->ComPortLeitor->configuracao.velocidade, 19200);
    EXPECT_EQ(janela->ComPortLeitor->configuracao.paridade, QSerialPort::OddParity);
    // The checks inside the two actions run only if the dialogs really opened; this catches an
    // action that was never called.
    EXPECT_TRUE(modalActionsDone());
    M->Cancel();

    // Nothing was stored: the next show goes back to the workstation's settings (none here).
    mostra(756, u"30"_s, true);
    EXPECT_FALSE(janela->ComPortLeitor->Aberto());
    M->Cancel();
    ::close(mestre);
    ::close(escravo);
}

TEST_F(ModalidadeRegionaisTest, EveryCodeTheTabsActOnIsInTheBanksLists)
{
    // A launch form missing from a bank's list cannot be chosen; a default missing from a lookup's
    // list shows an empty combo over a written column.
    struct Lista
    {
        // The view and column names are placed into the SQL text, since names cannot be bound as
        // parameters; the bank and the code are bound.
        const char* visao;
        const char* coluna;
        int banco;
        // Codes are separated by exactly one space. "3 10 20" gives three queries, while a doubled
        // space would add an empty code and fail.
        const char* codigos;
    } listas[] = {
        {"V_DESCRICAO_MODALIDADE_PAGTO", "MODALIDADE_PAGAMENTO", 41, "01 03 05 10 11 16 17 18 20 30 31 41 43 45"},
        {"V_DESCRICAO_MODALIDADE_PAGTO", "MODALIDADE_PAGAMENTO", 422, "CC DOC TED CHQ CAB COB"},
        {"V_DESCRICAO_MODALIDADE_PAGTO", "MODALIDADE_PAGAMENTO", 637,
         "01 03 04 05 11 16 17 18 19 20 21 22 23 24 25 26 27 30 31 41 43 44 45 47 50 70"},
        {"V_DESCRICAO_MODALIDADE_PAGTO", "MODALIDADE_PAGAMENTO", 756, "01 03 05 11 16 17 18 30 31 41 43"},
        {"V_FINALIDADE_DOC_PAGTO", "FINALIDADE_DOC", 41, "3 10 20"},
        {"V_FINALIDADE_DOC_PAGTO", "FINALIDADE_DOC", 637, "3 20"},
        {"V_FINALIDADE_DOC_PAGTO", "FINALIDADE_DOC", 756, "3 20"},
        {"V_FINALIDADE_TED_PAGTO", "FINALIDADE_TED", 41, "5"},
        {"V_FINALIDADE_TED_PAGTO", "FINALIDADE_TED", 637, "5"},
        {"V_FINALIDADE_TED_PAGTO", "FINALIDADE_TED", 756, "5"},
        {"V_COMP_TIPO_SERVICO_PAGTO", "COMP_TIPO_SERVICO", 41, "01"},
        {"V_COMP_TIPO_SERVICO_PAGTO", "COMP_TIPO_SERVICO", 637, "01"},
        {"V_COMP_TIPO_SERVICO_PAGTO", "COMP_TIPO_SERVICO", 756, "01"},
    };
    for (const Lista& l : listas)
        for (const QString& codigo : QString::fromLatin1(l.codigos).split(u' ')) {
            SCOPED_TRACE(u"%1 %2 %3"_s.arg(QLatin1String(l.visao)).arg(l.banco).arg(codigo).toStdString());
            // Exactly one is required: zero means the code is missing from the bank's list, and
            // two would offer it twice.
            EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.%1 WHERE CODIGO_BANCO = :B AND %2 = :C"_s.arg(
                                 QLatin1String(l.visao), QLatin1String(l.coluna)),
                             {{u"B"_s, l.banco}, {u"C"_s, codigo}})
                          .toInt(),
                      1);
        }
}

// The typed code and the layout choice live in the window's controls and not in the row, so
// cancelling the row does not reset them; the next show has to.
TEST_F(ModalidadeRegionaisTest, ShowingAnotherRowForgetsTheCodeTypedOnThePreviousOne)
{
    mostra(41, u"30"_s, true);
    AbaRegional& a = janela->abaBanrisul;
    a.leiaute->setItemIndex(1);
    // Called explicitly so that the layout's own handler has run before the second show, which
    // must then bring the label back along with the index.
    janela->TipoLayoutClick(a);
    a.codBarra->setText(u"23790000000000000000000000000000000000000000"_s);
    // Fills a tab other than the one of the row shown. Both shows are for bank 41, so the reset
    // must cover the Sicoob tab too and not just the current one.
    janela->abaSicoob.codBarraContas->setText(u"836600000019"_s);
    janela->abaSicoob.leiauteContas->setItemIndex(1);
    M->Cancel();

    mostra(41, u"30"_s, true);
    EXPECT_TRUE(a.codBarra->text().isEmpty());
    EXPECT_EQ(a.leiaute->ItemIndex(), 0);
    EXPECT_EQ(a.rotuloCodBarra->text(), u"Código de Barra"_s);
    EXPECT_TRUE(janela->abaSicoob.codBarraContas->text().isEmpty());
    EXPECT_EQ(janela->abaSicoob.leiauteContas->ItemIndex(), 0);
    M->Cancel();
}

} // namespace
