// The cash-register dialog: the operations its register's state allows and what each writes, the
// password re-checked on a second connection, and a transfer that never stands without its row.
#include "dbserver/Server.h"
#include "dbserver/ServerClock.h"
#include "dbserver/ServerSession.h"
#include "framework/TNumEdit.h"
#include "liquidation/TF_Liquidacao_Titulo_Caixa.h"
#include "liquidation/TF_Reabertura_Caixa.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Clock.h"
#include "platform/db/DbError.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"
#include "tests/framework/FrameworkTest.h"
#include "tests/liquidation/LiquidacaoTituloTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr QChar kEsc(27);

class LiquidacaoCaixa : public FrameworkTest
{
protected:
    void SetUp() override
    {
        databasePath = pasta.filePath(u"caixa.db"_s);
        FrameworkTest::SetUp();
        Server::InstallConnector();
        setServerClockForTesting(&relogio);
        setClockForTesting(&relogio);
        Server::CreateUser(handle, u"MARIA"_s, u"caixa123"_s);
        sessionOf(handle)->user = u"MARIA"_s;
        exec(u"UPDATE KORVA.CONFIG_KORVA SET UTILIZA_EMPRESA_LOCAL = 1"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES (1, 'Entrada', 'C'), "
             "(2, 'Saída', 'D')"_s);
        exec(u"INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, TRANSFERENCIA) VALUES (7, 'Sangria', 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (1, 'Dinheiro', 'D', 1)"_s);
        // 100: the register; 200: the bank of the same company; 300: another company's register.
        exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, NUMERO_CONTA, NOME_CONTA, ATIVA) "
             "VALUES (10, 1, '100', 'Caixa Loja', 'S'), (20, 1, '200', 'Banco Movimento', 'S'), (30, 2, '300', 'Caixa Filial', 'S')"_s);
        exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
             "CODIGO_ESPECIE_MOVIMENTO, VALOR) VALUES (900, 10, SYSDATE, 1, 300)"_s);
    }
    void TearDown() override
    {
        dialogo.reset();
        setClockForTesting(nullptr);
        setServerClockForTesting(nullptr);
        FrameworkTest::TearDown();
    }

    /// A new dialog over local company 1, shown as the liquidation window shows it.
    TF_Liquidacao_Titulo_Caixa& abre()
    {
        dialogo = std::make_unique<TF_Liquidacao_Titulo_Caixa>();
        dialogo->vEmpresa = 1;
        dialogo->Espera = [this](int ms) { esperas << ms; };
        dialogo->FormShow();
        return *dialogo;
    }
    void conta(int numero)
    {
        dialogo->edtCaixa->setValue(numero);
        dialogo->edtCaixaExit();
    }
    void operacao(int op)
    {
        dialogo->rgOperacao->setItemIndex(op);
        dialogo->rgOperacaoClick();
    }
    void transferencia(int tipo, double valor)
    {
        dialogo->rgTipo->setItemIndex(tipo);
        dialogo->edtConta->setValue(200);
        dialogo->edtContaExit();
        dialogo->edtHistorico->setValue(7);
        dialogo->edtHistoricoExit();
        dialogo->edtDocumento->setText(u"DOC-1"_s);
        dialogo->edtValor->setValue(valor);
    }
    void ok(const QString& senha = u"caixa123"_s)
    {
        dialogo->edtSenha->setText(senha);
        dialogo->B_OKClick();
    }
    QList<bool> habilitadas() const
    {
        QList<bool> r;
        for (int i = 0; i < 4; ++i)
            r << dialogo->rgOperacao->Buttons(i)->isEnabled();
        return r;
    }
    QList<QVariantList> diario()
    {
        return rows(u"SELECT TIPO, VALOR, SEQUENCIAL, USUARIO FROM KORVA_FIN.CAIXA_FINANCEIRA ORDER BY ID_CAIXA_FINANCEIRA"_s);
    }
    int escritas()
    {
        return rowCount(u"KORVA_FIN.CAIXA_FINANCEIRA"_s) + rowCount(u"KORVA_FIN.TRANSFERENCIA_BANCARIA"_s)
               + rowCount(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s);
    }
    void sql(const char* texto)
    {
        ASSERT_EQ(sqlite3_exec(handle, texto, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
    }

    QTemporaryDir pasta;
    FixedClock relogio{QDateTime(QDate(2026, 12, 17), QTime(9, 0))};
    std::unique_ptr<TF_Liquidacao_Titulo_Caixa> dialogo;
    QList<int> esperas;
};

// A cashier's day: each operation offered by the register's state, with the value and sequence its
// journal row stores; printing is off and every operation still waits once.
TEST_F(LiquidacaoCaixa, EachStateOffersItsOperationsAndEachOperationStoresItsValueAndSequence)
{
    using C = TF_Liquidacao_Titulo_Caixa;
    // No earlier register of this user: the field starts at 0, which is no account.
    dialogs->queue(DialogButton::Ok);
    abre();
    EXPECT_EQ(dialogs->shownTexts(), QStringList{u"Número de Conta Corrente Inválido !"_s});
    EXPECT_FALSE(dialogo->B_OK->isEnabled());
    EXPECT_EQ(habilitadas(), (QList<bool>{false, false, false, false}));
    // Another company's register is no receiving account here.
    dialogs->queue(DialogButton::Ok);
    conta(300);
    EXPECT_FALSE(dialogo->B_OK->isEnabled());

    conta(100);
    EXPECT_TRUE(dialogo->B_OK->isEnabled());
    EXPECT_EQ(dialogo->lblNomeCaixa->text(), u"Caixa Loja"_s);
    EXPECT_EQ(dialogo->lblSaldo->text(), u"300,00"_s);
    EXPECT_EQ(habilitadas(), (QList<bool>{true, false, false, false}));
    EXPECT_EQ(dialogo->rgOperacao->ItemIndex(), C::Abertura);
    EXPECT_FALSE(dialogo->cbTransferencia->isEnabled());
    ok();
    // A title authenticated on the register (document sequence 5).
    exec(u"INSERT INTO KORVA_FIN.CAIXA_FINANCEIRA (ID_CAIXA_FINANCEIRA, SEQUENCIAL_CONTA_CORRENTE, VALOR, TIPO, SEQUENCIAL) "
         "VALUES (KORVA_FIN.SQ_CAIXA_FINANCEIRA.NEXTVAL, 10, 40, '+', 5)"_s);

    // Open: the dialog comes back on the user's register and a transfer always edits its data.
    abre();
    EXPECT_EQ(dialogo->edtCaixa->Value(), 100);
    EXPECT_EQ(habilitadas(), (QList<bool>{false, true, true, true}));
    EXPECT_EQ(dialogo->rgOperacao->ItemIndex(), C::Transferencia);
    EXPECT_TRUE(dialogo->cbTransferencia->isEnabled() && dialogo->cbTransferencia->isChecked());
    EXPECT_FALSE(dialogo->edtValor->isReadOnly());
    transferencia(0, 120);
    EXPECT_EQ(dialogo->lblConta->text(), u"Banco Movimento"_s);
    EXPECT_EQ(dialogo->lblHistorico->text(), u"Sangria"_s);
    ok();

    abre();
    operacao(C::FechamentoParcial);
    EXPECT_FALSE(dialogo->cbTransferencia->isEnabled());
    EXPECT_TRUE(dialogo->edtValor->isReadOnly());
    ok();

    // A total closing sending its whole balance to the bank: the value is the balance, read-only.
    abre();
    operacao(C::Fechamento);
    dialogo->cbTransferencia->setChecked(true);
    dialogo->cbTransferenciaClick();
    transferencia(0, 1);
    dialogo->rgOperacaoClick();
    EXPECT_TRUE(dialogo->edtValor->isReadOnly());
    EXPECT_EQ(dialogo->edtValor->Value(), 180);
    ok();

    EXPECT_EQ(diario(), (QList<QVariantList>{{u"A"_s, 0.0, 0.0, u"MARIA"_s},
                                             {u"+"_s, 40.0, 5.0, u"MARIA"_s},
                                             {u"-"_s, 120.0, 5.0, u"MARIA"_s},
                                             {u"P"_s, 180.0, 0.0, u"MARIA"_s},
                                             {u"F"_s, 180.0, 5.0, u"MARIA"_s}}));
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_CONTA_ORIGEM, SEQUENCIAL_CONTA_DESTINO, VALOR, DOCUMENTO FROM KORVA_FIN.TRANSFERENCIA_BANCARIA "
                   "ORDER BY ID_TRANSFERENCIA_BANCARIA"_s),
              (QList<QVariantList>{{10, 20, 120.0, u"DOC-1"_s}, {10, 20, 180.0, u"DOC-1"_s}}));
    const QString separador(40, QLatin1Char('-'));
    EXPECT_EQ(scalar(u"SELECT LINHA_IMPRESSA FROM KORVA_FIN.CAIXA_FINANCEIRA WHERE TIPO = 'F'"_s).toString(),
              QString(kEsc) + u"P"_s + separador + u"\n  **** FECHAMENTO TOTAL DE CAIXA ****\n"_s + kEsc + QChar(15)
                  + u"010000000005|17122026MARIA     000000|0000000       $180,00F"_s + kEsc + u"P"_s + separador + u"\n"_s);
    EXPECT_EQ(esperas, (QList<int>{500, 500, 500, 500}));

    // Closed again: only an opening, and it is selected.
    abre();
    EXPECT_EQ(habilitadas(), (QList<bool>{true, false, false, false}));
    EXPECT_EQ(dialogo->rgOperacao->ItemIndex(), C::Abertura);
    EXPECT_EQ(dialogo->lblSaldo->text(), u"0,00"_s);
}

TEST_F(LiquidacaoCaixa, AWrongPasswordWritesNothingAndCapitalsAreTypedInLowerCase)
{
    dialogs->queue(DialogButton::Ok);
    abre();
    conta(100);
    ok();
    abre();
    transferencia(1, 50);
    const int antes = escritas();
    for (const QString& senha : {u"caixa12"_s, QString()}) {
        dialogs->queue(DialogButton::Ok);
        ok(senha);
        EXPECT_EQ(dialogs->shownTexts().last(), u"Senha inválida !"_s);
        EXPECT_TRUE(dialogo->edtSenha->text().isEmpty()) << "the typed password is not kept";
        EXPECT_EQ(escritas(), antes);
    }
    EXPECT_EQ(esperas.size(), 1);
    ok(u"CAIXA123"_s);
    EXPECT_EQ(diario().last().value(0), u"+"_s);
    EXPECT_EQ(scalar(u"SELECT KORVA_FIN.PKG_CAIXA_FINANCEIRA.SALDO(10) FROM DUAL"_s), 350.0);
}

// The transfer and its journal row are one transaction: a failing row leaves no transfer and the
// dialog open, and confirming again records both.
TEST_F(LiquidacaoCaixa, ATransferNeverStandsWithoutItsJournalRow)
{
    dialogs->queue(DialogButton::Ok);
    abre();
    conta(100);
    ok();
    const int antes = escritas();
    sql(R"(CREATE TEMP TRIGGER FALHA_DIARIO BEFORE INSERT ON "KORVA_FIN.CAIXA_FINANCEIRA" BEGIN SELECT RAISE(ABORT, 'disco cheio'); END;)");
    abre();
    dialogo->show();
    transferencia(0, 80);
    EXPECT_ANY_THROW(ok());
    EXPECT_EQ(escritas(), antes);
    EXPECT_FALSE(db.InTransaction());
    EXPECT_TRUE(dialogo->isVisible()) << "nothing was recorded: the cashier may confirm again";
    sql("DROP TRIGGER FALHA_DIARIO;");
    ok();
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(rowCount(u"KORVA_FIN.TRANSFERENCIA_BANCARIA"_s), 1);
    EXPECT_EQ(diario().last().value(0), u"-"_s);
    EXPECT_EQ(scalar(u"SELECT KORVA_FIN.PKG_CAIXA_FINANCEIRA.SALDO(10) FROM DUAL"_s), 220.0);
}

// Two cashiers on one register: the second total closing, prepared while the register was open,
// finds it closed and neither moves the balance to the bank again nor closes it twice.
TEST_F(LiquidacaoCaixa, AnOperationTheRegisterNoLongerAllowsIsRefusedAtConfirmation)
{
    using C = TF_Liquidacao_Titulo_Caixa;
    dialogs->queue(DialogButton::Ok);
    abre();
    conta(100);
    ok();
    const auto fechamentoComTransferencia = [this] {
        auto d = std::make_unique<TF_Liquidacao_Titulo_Caixa>();
        d->vEmpresa = 1;
        d->Espera = [](int) {};
        d->FormShow();
        d->rgOperacao->setItemIndex(C::Fechamento);
        d->rgOperacaoClick();
        d->cbTransferencia->setChecked(true);
        d->cbTransferenciaClick();
        d->rgTipo->setItemIndex(0);
        d->edtConta->setValue(200);
        d->edtContaExit();
        d->edtHistorico->setValue(7);
        d->edtHistoricoExit();
        d->edtSenha->setText(u"caixa123"_s);
        return d;
    };
    auto primeiro = fechamentoComTransferencia();
    auto segundo = fechamentoComTransferencia();
    EXPECT_EQ(segundo->edtValor->Value(), 300);
    primeiro->B_OKClick();
    const int antes = escritas();

    dialogs->queue(DialogButton::Ok);
    segundo->B_OKClick();
    EXPECT_EQ(dialogs->shownTexts().last(), u"A situação do caixa foi alterada. Verifique a operação!"_s);
    EXPECT_EQ(escritas(), antes);
    EXPECT_EQ(diario().last().value(0), u"F"_s);
    // The dialog offers again what the register allows now.
    EXPECT_EQ(segundo->rgOperacao->ItemIndex(), C::Abertura);
}

// Two cashiers on one register, each on its own connection to the file: the second confirms its total
// closing while the first stands between its check and its write (the printer's pause). The first
// takes the write lock, finds the register closed and is refused: the journal holds one closing and
// the balance went to the bank once.
TEST_F(LiquidacaoCaixa, TwoCashiersClosingOneRegisterOneWinsTheOtherIsRefused)
{
    using C = TF_Liquidacao_Titulo_Caixa;
    dialogs->queue(DialogButton::Ok);
    abre();
    conta(100);
    ok();
    sqlite3_busy_timeout(handle, 2000);
    sqlite3* estacao = Server::Open(databasePath);
    sqlite3_busy_timeout(estacao, 2000);
    sessionOf(estacao)->user = u"MARIA"_s;
    TDataModule_Library outraEstacao;
    outraEstacao.Database1.AdoptHandle(estacao);
    const auto fechamento = [] {
        auto d = std::make_unique<TF_Liquidacao_Titulo_Caixa>();
        d->vEmpresa = 1;
        d->Espera = [](int) {};
        d->FormShow();
        d->rgOperacao->setItemIndex(C::Fechamento);
        d->rgOperacaoClick();
        d->cbTransferencia->setChecked(true);
        d->cbTransferenciaClick();
        d->rgTipo->setItemIndex(0);
        d->edtConta->setValue(200);
        d->edtContaExit();
        d->edtHistorico->setValue(7);
        d->edtHistoricoExit();
        d->edtSenha->setText(u"caixa123"_s);
        return d;
    };
    auto primeiro = fechamento();
    auto segundo = fechamento();
    primeiro->Espera = [&](int) {
        setDataModule_Library(&outraEstacao);
        segundo->B_OKClick();
        setDataModule_Library(module.get());
    };
    dialogs->queue(DialogButton::Ok);
    primeiro->B_OKClick();

    EXPECT_EQ(dialogs->shownTexts().last(), u"A situação do caixa foi alterada. Verifique a operação!"_s);
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(primeiro->rgOperacao->ItemIndex(), C::Abertura);
    EXPECT_EQ(diario(), (QList<QVariantList>{{u"A"_s, 0.0, 0.0, u"MARIA"_s}, {u"F"_s, 300.0, 0.0, u"MARIA"_s}}));
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_CONTA_ORIGEM, SEQUENCIAL_CONTA_DESTINO, VALOR FROM KORVA_FIN.TRANSFERENCIA_BANCARIA"_s),
              (QList<QVariantList>{{10, 20, 300.0}}));
    EXPECT_EQ(rows(u"SELECT KORVA_FIN.PKG_CAIXA_FINANCEIRA.SALDO(10), KORVA_FIN.PKG_CAIXA_FINANCEIRA.SALDO(20), "
                   "KORVA_FIN.PKG_CAIXA_FINANCEIRA.SITUACAO(10) FROM DUAL"_s),
              (QList<QVariantList>{{0.0, 300.0, u"F"_s}}));
    outraEstacao.Database1.ReleaseHandle();
    sqlite3_close_v2(estacao);
}

// Whoever writes the journal, the database keeps a register's openings and total closings alternate:
// a closing of a closed register and an opening of an open (or reopened) one are refused.
TEST_F(LiquidacaoCaixa, TheDatabaseRefusesACloseAfterACloseAndAnOpenAfterAnOpen)
{
    const struct
    {
        const char* antes;
        const char* tipo;
        const char* recusa;
    } casos[] = {
        {"A", "A", "O caixa já está aberto. Verifique a operação!"},
        {"AFR", "A", "O caixa já está aberto. Verifique a operação!"},
        {"AF", "F", "O caixa já está fechado. Verifique a operação!"},
        {"AFAPF", "F", "O caixa já está fechado. Verifique a operação!"},
        {"", "A", nullptr},
        {"AP+-", "F", nullptr},
        {"AF", "A", nullptr},
        {"AFR", "F", nullptr},
    };
    const QString insere = u"INSERT INTO KORVA_FIN.CAIXA_FINANCEIRA (ID_CAIXA_FINANCEIRA, SEQUENCIAL_CONTA_CORRENTE, VALOR, "
                           "TIPO, SEQUENCIAL) VALUES (KORVA_FIN.SQ_CAIXA_FINANCEIRA.NEXTVAL, :conta, 0, :tipo, 0)"_s;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.antes) + " " + c.tipo);
        exec(u"DELETE FROM KORVA_FIN.CAIXA_FINANCEIRA"_s);
        for (const char* t = c.antes; *t; ++t)
            exec(insere, {{u"conta"_s, 10}, {u"tipo"_s, QString(QLatin1Char(*t))}});
        // Another register's state is its own.
        exec(insere, {{u"conta"_s, 30}, {u"tipo"_s, QString::fromLatin1(c.tipo)}});
        try {
            exec(insere, {{u"conta"_s, 10}, {u"tipo"_s, QString::fromLatin1(c.tipo)}});
            EXPECT_EQ(c.recusa, nullptr);
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.recusa ? c.recusa : ""));
        }
        EXPECT_EQ(rowCount(u"KORVA_FIN.CAIXA_FINANCEIRA"_s), static_cast<int>(strlen(c.antes)) + (c.recusa ? 1 : 2));
    }
}

// Money received after the dialog showed the balance: the total closing sends to the bank the
// balance it stores, read at confirmation, and leaves nothing behind in the closed register.
TEST_F(LiquidacaoCaixa, ATotalClosingTransfersTheBalanceReadWhenConfirmed)
{
    using C = TF_Liquidacao_Titulo_Caixa;
    dialogs->queue(DialogButton::Ok);
    abre();
    conta(100);
    ok();
    abre();
    operacao(C::Fechamento);
    dialogo->cbTransferencia->setChecked(true);
    dialogo->cbTransferenciaClick();
    transferencia(0, 1);
    dialogo->rgOperacaoClick();
    EXPECT_EQ(dialogo->edtValor->Value(), 300);
    exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
         "CODIGO_ESPECIE_MOVIMENTO, VALOR) VALUES (901, 10, SYSDATE, 1, 40)"_s);
    ok();
    EXPECT_EQ(diario().last(), (QVariantList{u"F"_s, 340.0, 0.0, u"MARIA"_s}));
    EXPECT_EQ(scalar(u"SELECT VALOR FROM KORVA_FIN.TRANSFERENCIA_BANCARIA"_s), 340.0);
    EXPECT_EQ(scalar(u"SELECT KORVA_FIN.PKG_CAIXA_FINANCEIRA.SALDO(10) FROM DUAL"_s), 0.0);
}

// The same dialog with authentication printing on, the printer port standing as a file.
class LiquidacaoCaixaImpressa : public LiquidacaoCaixa
{
protected:
    void SetUp() override
    {
        LiquidacaoCaixa::SetUp();
        qputenv("KORVA_ESTACAO_INI", pasta.filePath(u"estacao.ini"_s).toUtf8());
        porta(pasta.filePath(u"lpt1.prn"_s));
        exec(u"UPDATE KORVA.CONFIG_KORVA SET AUTENTICA_DOCUMENTO_LIQUIDACAO = 1"_s);
    }
    void TearDown() override
    {
        qunsetenv("KORVA_ESTACAO_INI");
        LiquidacaoCaixa::TearDown();
    }
    void porta(const QString& caminho)
    {
        QSettings ini(pasta.filePath(u"estacao.ini"_s), QSettings::IniFormat);
        ini.setValue(u"portas/LPT1"_s, caminho);
        ini.sync();
    }
    QByteArray impresso()
    {
        QFile f(pasta.filePath(u"lpt1.prn"_s));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

const QByteArray kReset = "\x1b@\x1by0";
const QByteArray kSeparador = "\x1bP" + QByteArray(40, '-') + '\n';

// A register press: reset, separator, centred title, the line of 17/12/2026 by MARIA on document 0,
// separator.
QByteArray operacaoImpressa(const char* tituloCentrado, const char* valor14, char sinal)
{
    return kReset + kSeparador + tituloCentrado + '\n' + "\x1b\x0f" "01" "0000000" "000|" "17122026" "MARIA     "
        + "000000|" "0000000" + valor14 + sinal + "\x1bP" + QByteArray(40, '-') + '\n';
}

QByteArray resumoImpresso(const char* titulo, const QList<QByteArray>& linhas, const char* total14)
{
    QByteArray r = kSeparador + titulo + '\n';
    if (linhas.isEmpty())
        r += "\x1b\x0f   INEXISTENTE\n";
    for (const QByteArray& l : linhas)
        r += "\x1b\x0f   " + l + '\n';
    return r + "\x1b\x0f" "TOTAL" + QByteArray(40, ' ') + total14 + '\n' + kSeparador;
}

// A shift on paper: paper feed, opening, a transfer sent and one received, the total closing with
// its two summaries (a long payment-type name cut at 30, the received transfer not by destination);
// a second shift with nothing received prints "INEXISTENTE" and zero totals.
TEST_F(LiquidacaoCaixaImpressa, EachOperationPrintsItsResetTextAndTheClosingItsSummaries)
{
    using C = TF_Liquidacao_Titulo_Caixa;
    exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) "
         "VALUES (12, 'Cheque pre-datado de terceiros do cliente', 'C', 1)"_s);
    dialogs->queue(DialogButton::Ok);
    abre();
    EXPECT_TRUE(dialogo->vImprime);
    conta(100);
    dialogo->B_EspacoClick();
    ok();
    const QVariant abertura = scalar(u"SELECT MAX(ID_CAIXA_FINANCEIRA) FROM KORVA_FIN.CAIXA_FINANCEIRA"_s);
    // Two liquidations received on this opening, paid in cash and by cheque.
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_LIQUIDACAO (ID_TRANSACAO_LIQUIDACAO, SEQUENCIAL_CONTA_CORRENTE, ID_CAIXA_ABERTURA) "
         "VALUES (1, 10, :a), (2, 10, :a)"_s,
         {{u"a"_s, abertura}});
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_TIPO_BAIXA, CODIGO_TIPO_BAIXA, ID_TRANSACAO_LIQUIDACAO, VALOR) "
         "VALUES (1, 12, 1, 30.50), (2, 1, 1, 200), (3, 1, 2, 50)"_s);
    abre();
    transferencia(0, 120);
    ok();
    abre();
    transferencia(1, 15);
    ok();
    abre();
    operacao(C::Fechamento);
    dialogo->cbTransferencia->setChecked(false);
    dialogo->cbTransferenciaClick();
    ok();

    const QByteArray turno = kReset + "\x1bP" + QByteArray(19, ' ') + "#\n"
        + operacaoImpressa("   **** ABERTURA LOCAL DE CAIXA ****", "         $0,00", 'A')
        + operacaoImpressa("    **** TRANSFERENCIA DE CAIXA ****", "       $120,00", '-')
        + operacaoImpressa("    **** TRANSFERENCIA DE CAIXA ****", "        $15,00", '+')
        + operacaoImpressa("  **** FECHAMENTO TOTAL DE CAIXA ****", "       $195,00", 'F')
        + resumoImpresso("RESUMO POR TIPO DE BAIXA",
                         {"01 Dinheiro" + QByteArray(22 + 9, ' ') + "       $250,00",
                          "12 Cheque pre-datado de terceiros" + QByteArray(9, ' ') + "        $30,50"},
                         "       $280,50")
        + resumoImpresso("RESUMO DE TRANSFERENCIA POR DESTINO", {"Sangria" + QByteArray(23 + 12, ' ') + "       $120,00"},
                         "       $120,00");
    EXPECT_EQ(impresso(), turno);
    EXPECT_EQ(esperas, (QList<int>{500, 500, 500, 500}));

    abre();
    ok();
    abre();
    operacao(C::Fechamento);
    dialogo->cbTransferencia->setChecked(false);
    dialogo->cbTransferenciaClick();
    ok();
    EXPECT_EQ(impresso().mid(turno.size()),
              operacaoImpressa("   **** ABERTURA LOCAL DE CAIXA ****", "         $0,00", 'A')
                  + operacaoImpressa("  **** FECHAMENTO TOTAL DE CAIXA ****", "       $195,00", 'F')
                  + resumoImpresso("RESUMO POR TIPO DE BAIXA", {}, "         $0,00")
                  + resumoImpresso("RESUMO DE TRANSFERENCIA POR DESTINO", {}, "         $0,00"));
    // The journal holds the text of the paper.
    EXPECT_EQ(scalar(u"SELECT LINHA_IMPRESSA FROM KORVA_FIN.CAIXA_FINANCEIRA WHERE ID_CAIXA_FINANCEIRA = :a"_s,
                     {{u"a"_s, abertura}})
                  .toString()
                  .toLatin1(),
              operacaoImpressa("   **** ABERTURA LOCAL DE CAIXA ****", "         $0,00", 'A').mid(kReset.size()));
}

// Printing off (the configuration, or a company of line of business "ESCO" on another printer than
// "bematech"): no port is opened, and the row and the wait still happen.
TEST_F(LiquidacaoCaixaImpressa, PrintingOffOpensNoPortButStillWritesAndWaits)
{
    exec(u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAMO_ATIVIDADE) VALUES (1, 'ESCO')"_s);
    const struct
    {
        int configuracao;
        const char* impressora;
    } casos[] = {{0, "bematech"}, {1, "Bematech"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.impressora);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET AUTENTICA_DOCUMENTO_LIQUIDACAO = :c"_s, {{u"c"_s, c.configuracao}});
        exec(u"DELETE FROM KORVA_FIN.CAIXA_FINANCEIRA"_s);
        esperas.clear();
        dialogo = std::make_unique<TF_Liquidacao_Titulo_Caixa>();
        dialogo->vEmpresa = 1;
        dialogo->Espera = [this](int ms) { esperas << ms; };
        dialogo->vImpressora = QString::fromLatin1(c.impressora);
        dialogs->queue(DialogButton::Ok); // no register of this user yet
        dialogo->FormShow();
        EXPECT_FALSE(dialogo->vImprime);
        conta(100);
        dialogo->B_EspacoClick();
        ok();
        EXPECT_EQ(diario().size(), 1);
        EXPECT_EQ(esperas, QList<int>{500});
        EXPECT_FALSE(QFile::exists(pasta.filePath(u"lpt1.prn"_s)));
    }
}

// A printer that cannot be opened or takes no byte stops the operation at its reset: nothing written,
// no wait, the dialog open. A printer lost after the reset fails only the paper: the transfer and its
// row are committed, the dialog closes, and the message says so.
TEST_F(LiquidacaoCaixaImpressa, ADeadPrinterStopsAtTheResetWithNothingWritten)
{
    const QString erro = u"Erro na comunicação com a impressora!"_s;
    const QString semPasta = pasta.filePath(u"sem/pasta/lpt1.prn"_s);
    const struct
    {
        QString caminho;
        bool perdeDepoisDoReset;
        QString mensagem;
    } casos[] = {
        {semPasta, false, erro},
        {u"/dev/full"_s, false, erro + u"\nNão foi possível enviar os dados à impressora /dev/full"_s},
        {pasta.filePath(u"lpt1.prn"_s), true, erro + u"\nA operação foi registrada no caixa; a impressão não foi concluída."_s},
    };
    ASSERT_TRUE(QFile::exists(u"/dev/full"_s));
    exec(u"INSERT INTO KORVA_FIN.CAIXA_FINANCEIRA (ID_CAIXA_FINANCEIRA, SEQUENCIAL_CONTA_CORRENTE, VALOR, TIPO, SEQUENCIAL) "
         "VALUES (KORVA_FIN.SQ_CAIXA_FINANCEIRA.NEXTVAL, 10, 0, 'A', 0)"_s);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho.toStdString());
        porta(c.caminho);
        abre();
        if (c.perdeDepoisDoReset)
            dialogo->Espera = [&](int) { porta(semPasta); };
        dialogo->show();
        transferencia(0, 80);
        const int antes = escritas();
        dialogs->queue(DialogButton::Ok);
        ok();
        EXPECT_TRUE(dialogs->shownTexts().last().startsWith(c.mensagem)) << dialogs->shownTexts().last().toStdString();
        EXPECT_FALSE(db.InTransaction());
        if (c.perdeDepoisDoReset) {
            EXPECT_EQ(escritas(), antes + 4);
            EXPECT_FALSE(dialogo->isVisible());
            EXPECT_EQ(impresso(), kReset);
        } else {
            EXPECT_EQ(escritas(), antes);
            EXPECT_TRUE(dialogo->isVisible());
        }
    }
    EXPECT_TRUE(esperas.isEmpty());
    EXPECT_FALSE(QFile::exists(semPasta));
}

// Reopening the register of a liquidation: each refusal has its message and writes nothing, the
// dialog ends whatever the outcome, and a reopened register offers its transfer and closings again.
TEST_F(LiquidacaoCaixa, ReopeningRefusesWithItsMessagesAndReopensAClosedRegister)
{
    using C = TF_Liquidacao_Titulo_Caixa;
    dialogs->queue(DialogButton::Ok);
    abre();
    conta(100);
    ok();
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_LIQUIDACAO (ID_TRANSACAO_LIQUIDACAO, SEQUENCIAL_CONTA_CORRENTE, ID_CAIXA_ABERTURA) "
         "SELECT 1234, 10, MAX(ID_CAIXA_FINANCEIRA) FROM KORVA_FIN.CAIXA_FINANCEIRA"_s);
    auto estado = [this] {
        return rows(u"SELECT KORVA_FIN.PKG_CAIXA_FINANCEIRA.SITUACAO(10), COUNT(*), (SELECT ID_CAIXA_FECHAMENTO FROM "
                    "KORVA_FIN.TRANSACAO_LIQUIDACAO) FROM KORVA_FIN.CAIXA_FINANCEIRA"_s)
            .value(0);
    };
    auto reabre = [this](const QString& senha, double transacao) {
        TF_Reabertura_Caixa d;
        d.show();
        d.edtSenha->setText(senha);
        d.edtTransacao->setValue(transacao);
        dialogs->queue(DialogButton::Ok);
        d.B_OKClick();
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(d.edtSenha->text().isEmpty()) << "the typed password is not kept";
        return dialogs->shownTexts().last();
    };

    const QVariantList aberto = estado();
    EXPECT_EQ(reabre(u"caixa123"_s, 1234), u"Caixa referente a esta transação ainda não foi fechado!"_s);
    EXPECT_EQ(estado(), aberto);
    abre();
    operacao(C::Fechamento);
    dialogo->cbTransferencia->setChecked(false);
    dialogo->cbTransferenciaClick();
    ok();
    const QVariantList fechado = estado();
    ASSERT_EQ(fechado.value(0), u"F"_s);
    ASSERT_FALSE(fechado.value(2).isNull());
    const struct
    {
        QString senha;
        double transacao;
        QString mensagem;
    } recusas[] = {{u"caixa12"_s, 1234, u"Senha inválida !"_s}, {u"CAIXA123"_s, 99, u"Transação não encontrada!"_s}};
    for (const auto& r : recusas) {
        EXPECT_EQ(reabre(r.senha, r.transacao), r.mensagem);
        EXPECT_EQ(estado(), fechado);
    }

    EXPECT_EQ(reabre(u"CAIXA123"_s, 1234), u"Caixa reaberto com sucesso!"_s);
    EXPECT_EQ(estado(), (QVariantList{u"A"_s, fechado.value(1).toInt() + 1, QVariant()}));
    EXPECT_EQ(dialogs->shown().last().kind, DialogKind::Information);
    abre();
    EXPECT_EQ(habilitadas(), (QList<bool>{false, true, true, true}));
}

// Only leaving the account field for another field checks it: the window losing its activation (a
// message box, another window, closing) is no exit and must not raise the message again.
TEST_F(LiquidacaoCaixa, OnlyLeavingTheFieldForAnotherChecksTheAccount)
{
    dialogo = std::make_unique<TF_Liquidacao_Titulo_Caixa>();
    dialogo->vEmpresa = 1;
    dialogs->queue(DialogButton::Ok);
    dialogo->show();
    QApplication::setActiveWindow(dialogo.get());
    dialogo->edtCaixa->setFocus();
    QWidget outra;
    outra.show();
    QApplication::setActiveWindow(&outra);
    QApplication::setActiveWindow(dialogo.get());
    dialogo->edtCaixa->setValue(100);
    dialogo->edtSenha->setFocus();
    EXPECT_EQ(dialogo->lblNomeCaixa->text(), u"Caixa Loja"_s);
    dialogo->edtCaixa->setFocus();
    dialogo->close();
    EXPECT_EQ(dialogs->shownTexts(), QStringList{u"Número de Conta Corrente Inválido !"_s});
}

// The liquidation window's button opens the dialog on the window's local company.
TEST_F(LiquidacaoTituloTest, TheCashRegisterButtonOpensTheDialogOnTheLocalCompany)
{
    abre();
    dialogs->queue(DialogButton::Ok); // the user has no register yet
    whenModal([](QWidget* w) {
        auto* d = qobject_cast<TF_Liquidacao_Titulo_Caixa*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), u"Abertura / Fechamento de Caixa"_s);
        EXPECT_EQ(d->vEmpresa, 1);
        d->B_CancelaClick();
    });
    janela->B_CaixaClick();
}

} // namespace
