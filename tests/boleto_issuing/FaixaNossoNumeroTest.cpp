// The our-number range check: when it warns, what it says, its answer, and its window.
#include "boleto-issuing/FaixaNossoNumero.h"
#include "boleto-issuing/TF_MensagemNossoNumero.h"
#include "platform/core/Errors.h"
#include "platform/ui/SpeedButton.h"
#include "tests/boleto_issuing/GeracaoBoletoTest.h"
#include "tests/support/Capturas.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// The part common to the messages below; %1 takes the number that would be drawn next. Lines are
// parted by carriage returns here, while the window shows line feeds.
const QString kCaudaItau = u"\rNosso-Número: \r Atual  -> %1\r Limite -> 1000\r\r"
                           "Entre em contato com o Banco Banco Itau, para obter uma nova faixa."_s;

// The message and esgotada are separate answers. The text quotes the last number drawn plus one:
// after 999 that is 1000, still within the range, so the text says the range has run out but
// esgotada stays false. After 1000 it is 1001, past the end, and esgotada turns true. Without an
// end of range there is neither message nor refusal, however high the number.
TEST(AvaliaFaixaNossoNumero, TheFiveSituations)
{
    struct Caso
    {
        const char* nome;
        SituacaoFaixa s;
        bool esgotada;
        QString mensagem;
    };
    // Takes its arguments in a handier order than the structure's fields and fixes the bank and
    // account names. The end of the range is text, so an empty one can describe an account without
    // a limit.
    const auto faixa = [](const char* tipo, double numero, int flag, double resta, const char* fim) {
        return SituacaoFaixa{QString::fromLatin1(tipo), numero, u"Banco Itau"_s, u"12345-6(Cobranca)"_s,
                             QString::fromLatin1(fim), flag, resta};
    };
    const Caso casos[] = {
        {"999 de 1000: acabou, mas o 1000 ainda serve", faixa("B", 999, 0, 0, "1000"), false,
         u"A faixa de nosso-número acabou!"_s + kCaudaItau.arg(1000)},
        {"1000 de 1000: acabou e não há mais número", faixa("B", 1000, 0, 0, "1000"), true,
         u"A faixa de nosso-número acabou!"_s + kCaudaItau.arg(1001)},
        {"990 com aviso 10 antes", faixa("B", 990, 1, 10, "1000"), false,
         u"A faixa de nosso-número atual está acabando!!"_s + kCaudaItau.arg(991)},
        {"990 sem aviso antecipado", faixa("B", 990, 0, 10, "1000"), false, QString()},
        {"conta sem fim de faixa", faixa("B", 5000, 1, 10, ""), false, QString()},
        {"numeração por conta nomeia a conta", faixa("C", 1000, 0, 0, "1000"), true,
         u"A faixa de nosso-número da conta corrente 12345-6(Cobranca) acabou!"_s + kCaudaItau.arg(1001)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const AvisoFaixa a = AvaliaFaixaNossoNumero(c.s);
        EXPECT_EQ(a.esgotada, c.esgotada);
        EXPECT_EQ(a.mensagem, c.mensagem);
    }
}

// Puts a recorder in place of the window's display, so a test can count the warnings and read
// their text and account without anyone closing a window.
class VerificaFaixa : public GeracaoBoletoTest
{
protected:
    void SetUp() override
    {
        GeracaoBoletoTest::SetUp();
        // The recorder holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture goes away.
        setMostraMensagemNossoNumeroParaTeste([this](TF_MensagemNossoNumero& j) {
            mostradas << j.lblMensagem->text();
            contas << j.SeqNumeroConta;
        });
    }
    void TearDown() override
    {
        setMostraMensagemNossoNumeroParaTeste({});
        GeracaoBoletoTest::TearDown();
    }
    QStringList mostradas;
    QVariantList contas;
};

// The account's digit and name are read from DIGITO_CONTA and NOME_CONTA.
TEST_F(VerificaFaixa, ReadsTheAccountsNumberingAndShowsTheWindow)
{
    // The fixture's range ends at 1000, so the account has just used its last number. The bank
    // numbers by account, which is why the message names the account.
    exec(u"update korva_fin.conta_corrente set numero_boleto = 1000"_s);
    EXPECT_TRUE(VerificaFaixaNossoNumero(341, 10));
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_TRUE(mostradas[0].startsWith(u"A faixa de nosso-número da conta corrente 12345-6(Cobranca) acabou!\n"_s))
        << mostradas[0].toStdString();
    EXPECT_EQ(contas[0].toInt(), 10);
    // The same account under another bank: no row, no message.
    EXPECT_FALSE(VerificaFaixaNossoNumero(237, 10));
    EXPECT_EQ(mostradas.size(), 1);
}

// The column holds the last number drawn: 999 leaves exactly one, 1000. The warning already says
// the range has run out, yet the boleto is still made.
TEST_F(VerificaFaixa, GenerationWarnsAndGoesOnWithTheNextNumber)
{
    exec(u"update korva_fin.conta_corrente set numero_boleto = 999"_s);
    addTitulo(1);
    lista({1});
    MotorBoleto m;
    m.Faturamento = 1;
    EXPECT_TRUE(m.GerarBoleto(u"M"_s, u"V"_s, 0, QDate(2025, 4, 1), {}, false, false, false));
    // The check runs before the draw: 1000, the range's last number, is the one drawn.
    EXPECT_EQ(mostradas.size(), 1);
    EXPECT_TRUE(mostradas.value(0).contains(u"Atual  -> 1000"_s));
    EXPECT_EQ(scalar(u"select numero_titulo_banco from korva_fin.titulo_receber where sequencial_titulo_receber = 1"_s)
                  .toString(),
              u"1000"_s);
    EXPECT_EQ(rowCount(u"korva_fin.titulo_receber_boleto"_s), 1);
}

// Once the range has run out, a title that would draw a number past its end is refused with the
// range's message, in the form the caller chose, before anything is drawn or written. A title that
// already holds its number draws none: it is only warned, and gets its boleto.
TEST_F(VerificaFaixa, GenerationRefusesATitleOnceTheRangeHasRunOut)
{
    const QString mensagem = u"A faixa de nosso-número da conta corrente 12345-6(Cobranca) acabou!"_s
                             + kCaudaItau.arg(1001);
    // Both passes start from the same state: boletos and titles are deleted, boletos first because
    // they refer to titles, and the account goes back to 1000.
    for (const bool pelaTela : {true, false}) {
        SCOPED_TRACE(pelaTela ? "exceção" : "diálogo");
        exec(u"delete from korva_fin.titulo_receber_boleto"_s);
        exec(u"delete from korva_fin.titulo_receber"_s);
        exec(u"update korva_fin.conta_corrente set numero_boleto = 1000"_s);
        // Title 1 already holds number 500 and needs none from the range; title 2 would have to
        // draw 1001.
        addTitulo(1, u"numero_titulo_banco = '500'"_s);
        addTitulo(2);
        lista({1, 2});
        mostradas.clear();
        MotorBoleto m;
        m.Faturamento = 1;
        // Chooses the form of the refusal: when true, an exception carrying the message; when
        // false, an error dialog followed by SilentAbort, which ends the run without a second
        // message.
        m.ImpressaoBoletoPelaTelaTituloReceber = pelaTela;
        const auto gera = [&m] { m.GerarBoleto(u"M"_s, u"V"_s, 0, QDate(2025, 4, 1), {}, false, false, false); };
        if (pelaTela) {
            try {
                gera();
                // Without this line, a generation that refused nothing would pass unnoticed
                // through the try block.
                ADD_FAILURE() << "sem recusa";
            } catch (const KorvaError& e) {
                EXPECT_EQ(e.message(), mensagem);
            }
        } else {
            // Queued before generation, as the error dialog needs its answer while it is open.
            dialogs.queue(DialogButton::Ok);
            EXPECT_THROW(gera(), SilentAbort);
            // Stops the test here if no dialog came up, since last() must not be called on an
            // empty list.
            ASSERT_FALSE(dialogs.shown().isEmpty());
            EXPECT_EQ(dialogs.shown().last().kind, DialogKind::Error);
            EXPECT_EQ(dialogs.shown().last().text, mensagem);
        }
        // Title 1 kept its number and was only warned; title 2 drew nothing and has no boleto.
        ASSERT_EQ(mostradas.size(), 1);
        EXPECT_TRUE(mostradas[0].contains(u"Atual  -> 1001"_s));
        // Still 1000: the refusal came before the account's counter moved.
        EXPECT_EQ(scalar(u"select numero_boleto from korva_fin.conta_corrente where sequencial_conta_corrente = 10"_s)
                      .toInt(),
                  1000);
        EXPECT_TRUE(scalar(u"select numero_titulo_banco from korva_fin.titulo_receber "
                           "where sequencial_titulo_receber = 2"_s)
                        .isNull());
        EXPECT_EQ(rows(u"select sequencial_titulo_receber from korva_fin.titulo_receber_boleto"_s),
                  QList<QVariantList>({{1}}));
    }
}

TEST(TF_MensagemNossoNumero, CaptionSizeAndTexts)
{
    TF_MensagemNossoNumero j;
    EXPECT_EQ(j.windowTitle(), u"Limite da Faixa de Nosso Número atingido ..."_s);
    EXPECT_EQ(j.size(), QSize(469, 225));
    EXPECT_EQ(j.B_Sair->text(), u"&Ok"_s);
    EXPECT_EQ(j.Label1->text(),
              u"Observação: Caso não deseje visualizar esta mensagem até que se atualize \r\n"
              "a Faixa de números válidos, acesse o cadastro de Contas Correntes \r\n"
              "e desmarque a opção de \"Exibir aviso de término da faixa\"."_s);
    // Makes the same change from carriage return to line feed that the shown window's text
    // carries, so the capture has the line breaks a user sees.
    j.lblMensagem->setText(u"A faixa de nosso-número acabou!"_s + QString(kCaudaItau.arg(1001)).replace(u'\r', u'\n'));
    Capturas::captura(j, u"TF_MensagemNossoNumero"_s);
}

} // namespace
