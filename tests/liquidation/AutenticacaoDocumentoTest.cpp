// "Autenticação de Documento" in cancellation mode over a file standing for the printer port: the bytes
// sent per press and for the totals, the journal rows with their "*" re-print, and a port that cannot
// be opened: the message, nothing stored, and Esc closing the dialog as aborted.
#include "liquidation/TF_Liquidacao_Titulo_Autenticacao.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/SpeedButton.h"
#include "tests/framework/FrameworkTest.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Drives the authentication dialog against a temporary file that takes the place of the printer
// port, and compares the exact bytes written and the journal rows stored. SetUp points the station
// settings at a temporary folder and inserts two liquidations, one with two titles and one with a
// single title. linha and autenticacao build the expected bytes, porta changes the port between
// cases and impresso reads back what was printed. The port must be configured before a dialog is
// used, and the transaction must be set before the dialog is shown.
class AutenticacaoDocumento : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        qputenv("KORVA_ESTACAO_INI", pasta.filePath(u"estacao.ini"_s).toUtf8());
        porta(pasta.filePath(u"lpt1.prn"_s));
        exec(u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"_s);
        // The user FINANCEIRO01 has 12 characters on purpose: the printed line keeps the first 10,
        // "FINANCEIRO".
        exec(u"INSERT INTO KORVA_FIN.TRANSACAO_LIQUIDACAO (ID_TRANSACAO_LIQUIDACAO, SEQUENCIAL_CONTA_CORRENTE, USUARIO, DATA) "
             "VALUES (1234, 9, 'FINANCEIRO01', :D), (77, 9, 'ANA', :D)"_s,
             {{u"D"_s, QDate(2025, 3, 10)}});
        exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE) "
             "VALUES (98765, 1, 'DP-100/1', 42), (98766, 1, 'DP-100/2', 42), (500, 1, 'NF-500', 43)"_s);
        // Transaction 1234 has two titles, which exercises "Próximo" and then "Fechar"; 77 has
        // one, so "Fechar" is there from the start. The amounts 150.50 and 20 give the printed
        // total of 170,50.
        exec(u"INSERT INTO KORVA_FIN.TRANSACAO_TITULO_RECEBER (ID_TRANSACAO_TITULO_RECEBER, ID_TRANSACAO_LIQUIDACAO, "
             "SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDADO) VALUES (11, 1234, 98765, 150.50), (12, 1234, 98766, 20), (13, 77, 500, 8)"_s);
        // The account's journal already holds sequence 4: this stamp is document 5.
        exec(u"INSERT INTO KORVA_FIN.CAIXA_FINANCEIRA (ID_CAIXA_FINANCEIRA, SEQUENCIAL_CONTA_CORRENTE, VALOR, TIPO, SEQUENCIAL) "
             "VALUES (-1, 9, 10, 'A', 4), (-2, 8, 10, 'A', 30)"_s);
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO) VALUES (1, 'Banco', 'B'), (2, 'Outro', 'X')"_s);
        exec(u"INSERT INTO KORVA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_TIPO_BAIXA, CODIGO_TIPO_BAIXA, ID_TRANSACAO_LIQUIDACAO, VALOR) "
             "VALUES (1, 1, 1234, 150.50), (2, 2, 1234, 20)"_s);
    }

    void TearDown() override
    {
        // The variable belongs to the whole process; left set, it would point later tests at a
        // folder that is deleted with this fixture.
        qunsetenv("KORVA_ESTACAO_INI");
        FrameworkTest::TearDown();
    }

    void porta(const QString& caminho)
    {
        QSettings ini(pasta.filePath(u"estacao.ini"_s), QSettings::IniFormat);
        ini.setValue(u"portas/LPT1"_s, caminho);
        // Puts the new path on disk at once, where a dialog reading the same file will find it.
        ini.sync();
    }

    // A file that does not exist gives the same empty result as one with no bytes.
    QByteArray impresso()
    {
        QFile f(pasta.filePath(u"lpt1.prn"_s));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir pasta;
};

// The fields of the example transaction after the sequence: date, user, customer.
QByteArray linha(const char* empresaTransacaoSequencia, const char* titulo, const char* valor14, char sinal)
{
    // Two control bytes, 13 characters of company, transaction and sequence, 8 of date, 10 of
    // user, 7 of customer, 7 of title and 14 of value put the sign at index 61.
    return QByteArray("\x1b\x0f") + empresaTransacaoSequencia + "10032025" "FINANCEIRO" "000042|" + titulo + valor14 + sinal
        + "\x1bP";
}

QByteArray autenticacao(const QByteArray& impressa, const QByteArray& guardada)
{
    // The literals are split because "\x1ba1" would be read as one long hexadecimal escape, "a"
    // and "1" being hexadecimal digits. The line goes out twice per press: first impressa, then
    // guardada, the text that the journal row keeps.
    return QByteArray("\x1by0" "\x1b" "a1") + impressa + '\r' + '\x03' + "\x1b" "a0" + guardada + '\n';
}

TEST_F(AutenticacaoDocumento, StampsEachTitleReprintsWithStarAndPrintsTheTotals)
{
    TF_Liquidacao_Titulo_Autenticacao d;
    d.Set_ID_TRANSACAO_LIQUIDACAO(1234);
    // FormShow is called directly and the window never opens, so the visibility checks below use
    // isVisibleTo(&d); isVisible() would be false for every button.
    d.FormShow();
    EXPECT_EQ(d.L_Valor->text(), u"Valor Cancelado :"_s);
    EXPECT_EQ(d.L_NumeroTitulo->text(), u"DP-100/1"_s);
    EXPECT_EQ(d.L_ValorLiquidado->text(), u"150,50"_s);
    EXPECT_TRUE(d.B_Proximo->isVisibleTo(&d));
    EXPECT_FALSE(d.B_Fechar->isVisibleTo(&d));
    EXPECT_FALSE(d.B_Proximo->isEnabled());

    d.B_Autenticar->click();
    EXPECT_TRUE(d.B_Proximo->isEnabled());
    EXPECT_FALSE(d.B_Autenticar->isChecked());
    // A second press on the same title is a re-print: it keeps document number 005, and the
    // journal gets a new row marked "*".
    d.B_Autenticar->click();
    d.B_Proximo->click();
    EXPECT_EQ(d.L_NumeroTitulo->text(), u"DP-100/2"_s);
    EXPECT_FALSE(d.B_Proximo->isVisibleTo(&d));
    EXPECT_TRUE(d.B_Fechar->isVisibleTo(&d));
    EXPECT_FALSE(d.B_Fechar->isEnabled());
    d.B_Autenticar->click();
    d.B_Fechar->click();

    const QByteArray t1 = linha("01" "0001234" "005|", "0098765", "       $150,50", '-');
    QByteArray t1Reimpresso = t1;
    // Index 61 is the sign, the only byte in which the stored re-print differs from the first
    // stamp.
    t1Reimpresso[61] = '*';
    const QByteArray t2 = linha("01" "0001234" "006|", "0098766", "        $20,00", '-');
    // Descriptions are right-aligned in 20 columns: 15 spaces plus "Banco". The type whose TIPO is
    // 'X' keeps its 20,00 but its name is left blank.
    const QByteArray totais = QByteArray("\x1b\x0f") + QByteArray(45, ' ') + QByteArray(15, '-') + '\n'
        + QByteArray(37, ' ') + "TOTAL :" + ' ' + "       $170,50" + '\n' + "RESUMO POR TIPO DE BAIXA\n"
        + QByteArray(15, ' ') + "Banco" + ' ' + "       $150,50" + '\n' + QByteArray(20, ' ') + ' ' + "        $20,00" + '\n'
        + "\x1bP" + QByteArray(40, '-') + '\n';
    EXPECT_EQ(impresso(), autenticacao(t1, t1) + autenticacao(t1, t1Reimpresso) + autenticacao(t2, t2) + totais);

    // The keys above zero leave out the two rows that SetUp inserted with negative keys.
    const auto diario = rows(u"SELECT SEQUENCIAL_CONTA_CORRENTE, VALOR, TIPO, LINHA_IMPRESSA, SEQUENCIAL FROM KORVA_FIN.CAIXA_FINANCEIRA "
                             "WHERE ID_CAIXA_FINANCEIRA > 0 ORDER BY ID_CAIXA_FINANCEIRA"_s);
    ASSERT_EQ(diario.size(), 3);
    // Numbering continues from account 9's own last sequence, 4 to 5; the 30 belongs to account 8
    // and has no effect. The re-print repeats 5 and the next title takes 6.
    const struct
    {
        double valor;
        const char* tipo;
        QByteArray texto;
        int sequencia;
    } esperados[] = {{150.5, "-", t1, 5}, {150.5, "*", t1Reimpresso, 5}, {20, "-", t2, 6}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(diario[i][0].toInt(), 9) << i;
        EXPECT_DOUBLE_EQ(diario[i][1].toDouble(), esperados[i].valor) << i;
        EXPECT_EQ(diario[i][2].toString(), QString::fromLatin1(esperados[i].tipo)) << i;
        EXPECT_EQ(diario[i][3].toString().toLatin1(), esperados[i].texto) << i;
        EXPECT_EQ(diario[i][4].toInt(), esperados[i].sequencia) << i;
    }
    EXPECT_FALSE(d.Abortado());
}

// A port that cannot be opened, and one that takes no byte (/dev/full): the clerk is told, nothing is
// stored, the title stays unstamped, and Esc (refused while the printer works) ends the dialog as
// aborted so that the caller rolls back.
TEST_F(AutenticacaoDocumento, PrinterFailureShowsTheErrorStoresNothingAndEscAborts)
{
    // The first path fails on opening, its folders being absent; /dev/full opens but refuses the
    // write, so its message carries a second line naming the device.
    const struct
    {
        QString caminho;
        QString mensagem;
    } casos[] = {{pasta.filePath(u"sem/pasta/lpt1.prn"_s), u"Erro na comunicação com a impressora!"_s},
                 {u"/dev/full"_s, u"Erro na comunicação com a impressora!\nNão foi possível enviar os dados à impressora /dev/full"_s}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho.toStdString());
        ASSERT_TRUE(QFile::exists(u"/dev/full"_s));
        porta(c.caminho);
        TF_Liquidacao_Titulo_Autenticacao d;
        d.Set_ID_TRANSACAO_LIQUIDACAO(77);
        bool escAntesDaFalha = false;
        QString mostrada;
        // Registered before ShowModal, which blocks until the dialog closes; the steps run while
        // it is open.
        whenModal([&](QWidget*) {
            // One title: "Fechar" in place of "Próximo", disabled until it is stamped.
            EXPECT_FALSE(d.B_Proximo->isVisible());
            EXPECT_TRUE(d.B_Fechar->isVisible());
            EXPECT_FALSE(d.B_Fechar->isEnabled());
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&d, &esc);
            escAntesDaFalha = d.isVisible();
            // The count taken before the press is the index of the message the press raises;
            // value() gives an empty text if none appeared. The Ok answer is queued first because
            // the message comes up inside click().
            const auto antes = dialogs->shown().size();
            dialogs->queue(DialogButton::Ok);
            d.B_Autenticar->click();
            mostrada = dialogs->shownTexts().value(antes);
            EXPECT_FALSE(d.B_Fechar->isEnabled());
            EXPECT_FALSE(d.B_Autenticar->isChecked());
            // The same key that was refused before the failure now closes the dialog and lets
            // ShowModal return.
            QApplication::sendEvent(&d, &esc);
        });
        const int resultado = d.ShowModal();
        // Without this check, steps that never ran would take their expectations with them
        // unnoticed.
        EXPECT_TRUE(modalActionsDone());
        EXPECT_TRUE(mostrada.startsWith(c.mensagem)) << mostrada.toStdString();
        EXPECT_TRUE(escAntesDaFalha) << "Esc must not leave the dialog while the printer works";
        EXPECT_EQ(resultado, QDialog::Rejected);
        EXPECT_TRUE(d.Abortado());
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.CAIXA_FINANCEIRA WHERE ID_CAIXA_FINANCEIRA > 0"_s).toInt(), 0);
    }
    // The failed opening must not have created the missing folders or the file.
    EXPECT_FALSE(QFile::exists(pasta.filePath(u"sem/pasta/lpt1.prn"_s)));
}

} // namespace
