// "&OK" of the liquidation editor through its handlers: the rows a posting writes (receipts, the bank
// movement with its undefined credit, the cheques, the register journal), the window's list after it,
// a failure at any point leaving nothing of the posting and the editor in edit, and the receipt
// dialog cancelled.
#include "dbserver/Server.h"
#include "host/LibraryGlobals.h"
#include "liquidation/TF_LiquidacaoTitulo_ImprimeRecibo.h"
#include "liquidation/TF_Liquidacao_Titulo_Autenticacao.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe_Cheque.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe_Conversao.h"
#include "liquidation/TF_Liquidacao_Titulo_Modifica.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "tests/liquidation/ItensLiquidacaoTest.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QSettings>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// Runs SQL straight on the SQLite connection. The triggers use quoted names such as
// "KORVA_FIN.RECEBIMENTO_TITULO", where the dot is part of one table name. SQLite sets err only on
// failure, hence the fallback to an empty text.
void rawExec(sqlite3* h, const char* sql)
{
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
}

// Client 8's titles 41 (500,00) and 42 (400,00), listed in the window. 41 is paid whole with 10,00
// of addition (510,00); 42 in part, 310,00 of it with 10,00 of discount (300,00). The bank type takes
// 600,00 into account 1001 with 50,00 of undefined credit; the cheque type 210,00 in two cheques. The
// register journal of account 501 holds sequence 4.
class PostagemLiquidacao : public ItensLiquidacao
{
protected:
    void SetUp() override
    {
        ItensLiquidacao::SetUp();
        ASSERT_TRUE(pasta.isValid());
        // The environment variable and the INI file must be in place before the editor prints:
        // they turn port LPT1 into a file in the temporary folder, which impresso reads back. The
        // variable belongs to the whole process, so TearDown unsets it.
        qputenv("KORVA_ESTACAO_INI", pasta.filePath(u"estacao.ini"_s).toUtf8());
        porta(pasta.filePath(u"lpt1.prn"_s));
        exec(u"INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (8, 'Casa de Carnes Boi Gordo')"_s);
        exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
             "NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO, "
             "DATA_VENCIMENTO, VALOR) VALUES "
             "(41, 1, 1, 'R1', 8, 10, 1, 1, TO_DATE('01/12/2026', 'DD/MM/YYYY'), TO_DATE('30/12/2026', 'DD/MM/YYYY'), 500), "
             "(42, 1, 1, 'R2', 8, 10, 1, 1, TO_DATE('01/12/2026', 'DD/MM/YYYY'), TO_DATE('30/12/2026', 'DD/MM/YYYY'), 400)"_s);
        exec(u"UPDATE KORVA_FIS.CONTA_CONTABIL SET VISIVEL_FINANCEIRO = 1"_s);
        exec(u"UPDATE KORVA_FIN.PARAMETROS SET REC_ACRESCIMO1_PERMITE_VALOR = 1, REC_DESCONTO1_PERMITE_VALOR = 1"_s);
        exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, "
             "NUMERO_CONTA, NOME_CONTA, ATIVA, CODIGO_INDICE) VALUES (501, 1, 341, 29, '1001', 'Caixa loja', 'S', 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES (71, 'Depósito', 'C')"_s);
        exec(u"INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, "
             "GERA_CREDITO_INDEFINIDO, PERMITE_ALTERAR_ESPECIE) VALUES (61, 'Recebimento de clientes', 71, 0, 0)"_s);
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT (CODIGO_TIPO_BAIXA, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, "
             "CODIGO_HISTORICO_BANCARIO, PERMITE_ALTERAR_CONTA, PERMITE_ALTERAR_HISTORICO) VALUES (1, 1, 501, 61, 1, 1)"_s);
        // The journal's starting row has a negative key, so that ID_CAIXA_FINANCEIRA > 0 picks out
        // the rows a test posted. Its sequence 4 makes the next one 5.
        exec(u"INSERT INTO KORVA_FIN.CAIXA_FINANCEIRA (ID_CAIXA_FINANCEIRA, SEQUENCIAL_CONTA_CORRENTE, VALOR, TIPO, SEQUENCIAL) "
             "VALUES (-1, 501, 0, 'A', 4)"_s);
        // The register journal is on and stamping off by default; tests that need stamps set
        // AUTENTICA_DOCUMENTO_LIQUIDACAO to 1 before they call prepara.
        exec(u"UPDATE KORVA.CONFIG_KORVA SET UTILIZA_CAIXA_FINANCEIRA = 1, AUTENTICA_DOCUMENTO_LIQUIDACAO = 0"_s);
    }
    void TearDown() override
    {
        // The editor goes first, while the database and the station file it may still use are
        // there.
        editor.reset();
        qunsetenv("KORVA_ESTACAO_INI");
        ItensLiquidacao::TearDown();
    }

    // Points LPT1 at a path and writes the INI file at once with sync, so a change made in the
    // middle of a test holds for the next print. A path under the missing folder sem-pasta stands
    // for a lost port.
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
    /// The settlement-values dialog on the title, values set and saved.
    void valores(int chave, const std::function<void()>& acao)
    {
        ASSERT_TRUE(editor->Q_Transacao_Titulo_Receber->Locate(u"SEQUENCIAL_TITULO_RECEBER"_s, chave));
        // The action is registered before the click because b_modificaClick stays in the dialog
        // until it closes. The fields are set through the dataset, so Atualiza_Valor is called by
        // hand before saving; modalActionsDone then proves that the dialog did open.
        whenModal([acao](QWidget* w) {
            auto* d = qobject_cast<TF_Liquidacao_Titulo_Modifica*>(w);
            ASSERT_NE(d, nullptr);
            acao();
            d->Atualiza_Valor();
            d->B_Grava->Click();
        });
        editor->b_modificaClick();
        ASSERT_TRUE(modalActionsDone());
    }
    void cheque(int numero, double valor)
    {
        whenModal([&](QWidget* w) {
            auto* d = qobject_cast<TF_Liquidacao_Titulo_Detalhe_Cheque*>(w);
            ASSERT_NE(d, nullptr);
            // The number is padded to six digits, so 101 enters the packet as 000101, the form the
            // tests later find in NUMERO_CHEQUE.
            d->ComDataPacket1Packet(u"3410029<0180%1>5722003654011"_s.arg(numero, 6, 10, QChar(u'0')));
            editor->Q_Transacao_Recebimento_Cheque->FieldByName(u"VALOR"_s).setAsFloat(valor);
            d->B_Grava->Click();
        });
        editor->b_adicionaChequeClick();
        ASSERT_TRUE(modalActionsDone());
    }
    /// The window lists client 8; the editor is spread as the fixture says, the undefined credit
    /// and the bank row typed but not yet posted. Other cheques (number, value) may be given; with
    /// none the clerk leaves the cheque dialog that the row opens.
    void prepara(const QList<std::pair<int, double>>& cheques = {{101, 110}, {102, 100}})
    {
        janela->ComboBox1->setCurrentIndex(TF_Liquidacao_Titulo::Cliente);
        janela->ComboBox1Change();
        janela->Edit2->setValue(8);
        janela->b_executaClick();
        abre({41, 42});
        // Pauses are recorded instead of waited for, which keeps the tests quick and lets them
        // check how many there were.
        editor->Espera = [this](int ms) { esperas << ms; };
        // Setting the field does not leave the box, so the exit handler is called by hand.
        cab("NUMERO_CONTA").setAsString(u"1001"_s);
        editor->dbNumeroContaExit();
        // Title 41 comes to 500 + 10 = 510 and title 42 to 310 - 10 = 300, 810 in total. The
        // cheque row's 210 and the bank row's 600 make up the same 810, which is why B_OK is
        // enabled further down.
        valores(41, [this] { tit("ACRESCIMO1").setAsFloat(10); });
        valores(42, [this] {
            tit("VALOR_BRUTO").setAsFloat(310);
            tit("DESCONTO1").setAsFloat(10);
        });
        valorTipo(2, 210);
        // The cheques belong to the current payment-type row, so row 2 has to be current before
        // any is added.
        vaiParaTipo(2);
        if (cheques.isEmpty()) {
            // Leaving the value column of an empty cheque row opens the cheque dialog by itself.
            // Cancelling the new record before closing leaves the row with no cheque.
            whenModal([this](QWidget* w) {
                auto* d = qobject_cast<TF_Liquidacao_Titulo_Detalhe_Cheque*>(w);
                ASSERT_NE(d, nullptr);
                editor->Q_Transacao_Recebimento_Cheque->Cancel();
                d->close();
            });
            editor->GridTiposBaixaColExit();
            ASSERT_TRUE(modalActionsDone());
        }
        for (const auto& [numero, valor] : cheques)
            cheque(numero, valor);
        valorTipo(1, 600);
        editor->Q_Transacao_Recebimento_Titulo->FieldByName(u"VALOR_CREDITO_INDEFINIDO"_s).setAsFloat(50);
        ASSERT_TRUE(editor->B_OK->isEnabled());
        // The clerk is back in the bank row's value: its package block commits when it is posted.
        editor->Q_Transacao_Tipo_Baixa->Edit();
        editor->Q_Transacao_Tipo_Baixa->FieldByName(u"VALOR"_s).setAsFloat(600);
    }
    /// Rows of every table a posting writes, and the titles' received values.
    QList<QVariant> escrito()
    {
        // Taken before and after a refused posting, two equal lists show that nothing stayed
        // behind. The counts catch inserted rows and the two sums catch updates, which leave the
        // counts as they were; NVL makes an empty table give 0 rather than null.
        QList<QVariant> r;
        for (const char* t : {"RECEBIMENTO_TITULO", "RECEBIMENTO_TITULO_CHEQUE", "RECEBIMENTO_FATURA", "MOVIMENTO_BANCARIO",
                              "CREDITO_INDEFINIDO", "CHEQUE_PRE", "LINK_RECEBIMENTO_CHEQUE", "TRANSACAO_BAIXAS_EFETUADAS",
                              "CAIXA_FINANCEIRA"})
            r << rowCount(u"KORVA_FIN."_s + QLatin1String(t));
        r << scalar(u"SELECT NVL(SUM(VALOR_RECEBIDO), 0) FROM KORVA_FIN.TITULO_RECEBER"_s);
        r << scalar(u"SELECT NVL(SUM(VALOR_LIQUIDADO), 0) FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER"_s);
        return r;
    }
    QList<qint64> listados()
    {
        QList<qint64> r;
        // Moves the window's own cursor and leaves it at the end. The tests that read VALOR_ABERTO
        // afterwards do so with title 42 as the list's one row.
        Query& q = *janela->Q_Titulo_Aberto;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger();
        return r;
    }
    /// The authentication dialog stamps every title and closes.
    void autenticaTudo()
    {
        whenModal([](QWidget* w) {
            auto* d = qobject_cast<TF_Liquidacao_Titulo_Autenticacao*>(w);
            ASSERT_NE(d, nullptr);
            // The loop ends when the close button appears after a stamp, which marks the last
            // title; until then the next title is brought up. If that button did not appear, the
            // test would hang here.
            for (;;) {
                d->B_Autenticar->click();
                if (d->B_Fechar->isVisible()) {
                    d->B_Fechar->click();
                    return;
                }
                d->B_Proximo->click();
            }
        });
    }

    /// Closes the editor and removes every posted row, so that the next case posts afresh.
    void desfaz()
    {
        // The editor closes and goes before its rows are deleted, so that it does not work on data
        // that has vanished.
        editor->close();
        editor.reset();
        exec(u"DELETE FROM KORVA.CLAUSULA_IN"_s);
        for (const char* t : {"RECEBIMENTO_TITULO", "RECEBIMENTO_TITULO_CHEQUE", "MOVIMENTO_BANCARIO", "CREDITO_INDEFINIDO",
                              "LINK_RECEBIMENTO_CHEQUE", "CHEQUE_PRE", "TRANSACAO_BAIXAS_EFETUADAS", "TRANSACAO_RECEBIMENTO",
                              "TRANSACAO_TIPO_BAIXA", "TRANSACAO_TITULO_RECEBER", "TRANSACAO_LIQUIDACAO"})
            exec(u"DELETE FROM KORVA_FIN."_s + QLatin1String(t));
        // The starting row with key -1 stays, so the next case again numbers its documents from 5.
        exec(u"DELETE FROM KORVA_FIN.CAIXA_FINANCEIRA WHERE ID_CAIXA_FINANCEIRA > 0"_s);
        // Without this, titles 41 and 42 would still count as received and the amounts in prepara
        // would no longer fit.
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = NULL, DATA_BAIXA = NULL, USUARIO_BAIXA = NULL, "
             "CODIGO_TIPO_BAIXA = NULL"_s);
        esperas.clear();
    }

    // As a member it exists before SetUp runs, so a derived fixture can place its database here
    // before calling the base set-up. The folder is deleted with the fixture.
    QTemporaryDir pasta;
    QList<int> esperas;
};

// Builds the journal line expected for one title under sequence 5: the transaction padded to seven
// digits, then 005, the date and the rest. Transaction 12 gives 0000012005|10122026 after the
// leading codes.
QByteArray linhaMais(qint64 transacao, const char* cliente_titulo_valor)
{
    // The literal is split because a hex escape takes every hex digit that follows: "\x0f01" would
    // be read as one escape, not as a control character and the text 01.
    return QByteArray("\x1b\x0f" "01") + QByteArray::number(transacao).rightJustified(7, '0') + "005|10122026ANA       "
        + cliente_titulo_valor + "+\x1bP";
}

TEST_F(PostagemLiquidacao, PostsTheDemoCaseItsJournalAndRefreshesTheWindow)
{
    prepara();
    EXPECT_EQ(listados(), (QList<qint64>{41, 42}));
    // The key is kept now because a successful posting sets v_id_transacao_liquidacao back to 0.
    const qint64 id = static_cast<qint64>(editor->v_id_transacao_liquidacao);
    editor->B_OKClick();

    EXPECT_EQ(editor->v_id_transacao_liquidacao, 0);
    EXPECT_EQ(rowCount(u"KORVA_FIN.TRANSACAO_LIQUIDACAO"_s), 1);
    // The cheques take 210,00 of title 42 into their own table, so its bank part is 310 - 210 =
    // 100 gross and 300 - 210 = 90 net. With title 41's 510 the bank row's 600 is complete.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO FROM KORVA_FIN.RECEBIMENTO_TITULO ORDER BY 1"_s),
              (QList<QVariantList>{{41, 500.0, 510.0}, {42, 100.0, 90.0}}));
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE"_s),
              (QList<QVariantList>{{42, 210.0}}));
    // 600,00 for the titles plus 50,00 of undefined credit go to the bank as one movement.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_CONTA_CORRENTE, VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s),
              (QList<QVariantList>{{501, 650.0}}));
    EXPECT_EQ(rows(u"SELECT VALOR, CODIGO_CLIENTE FROM KORVA_FIN.CREDITO_INDEFINIDO"_s), (QList<QVariantList>{{50.0, 8}}));
    EXPECT_EQ(rows(u"SELECT NUMERO_CHEQUE || ' ' || printf('%.2f', VALOR) FROM KORVA_FIN.CHEQUE_PRE ORDER BY 1"_s),
              (QList<QVariantList>{{u"000101 110.00"_s}, {u"000102 100.00"_s}}));
    // The register: its "C" row, then one "+" row per title under the journal's next sequence.
    const QList<QVariantList> diario =
        rows(u"SELECT TIPO, VALOR, SEQUENCIAL, LINHA_IMPRESSA FROM KORVA_FIN.CAIXA_FINANCEIRA WHERE ID_CAIXA_FINANCEIRA > 0 "
             "ORDER BY ID_CAIXA_FINANCEIRA"_s);
    ASSERT_EQ(diario.size(), 3);
    EXPECT_EQ(diario[0], (QVariantList{u"C"_s, 0.0, 0, u"\x1bPCAIXA: 1001             10/12/2026 09:30\n"_s}));
    EXPECT_EQ(diario[1].mid(0, 3), (QVariantList{u"+"_s, 510.0, 5}));
    EXPECT_EQ(diario[1][3].toString().toLatin1(), linhaMais(id, "000008|0000041       $510,00"));
    EXPECT_EQ(diario[2].mid(0, 3), (QVariantList{u"+"_s, 300.0, 5}));
    EXPECT_EQ(diario[2][3].toString().toLatin1(), linhaMais(id, "000008|0000042       $300,00"));
    // Printing off: no port touched, no pause.
    EXPECT_TRUE(impresso().isEmpty());
    EXPECT_TRUE(esperas.isEmpty());

    // Title 41 has left the list. Title 42 stays with 400 - 310 = 90 open: the discount of 10
    // counts as settled, since the gross is what reduces the open value.
    EXPECT_EQ(listados(), QList<qint64>{42});
    EXPECT_DOUBLE_EQ(janela->Q_Titulo_Aberto->FieldByName(u"VALOR_ABERTO"_s).AsFloat(), 90.0);
}

TEST_F(PostagemLiquidacao, AFailureAnywhereLeavesNothingOfThePostingTheEditorInEditAndARetryPosts)
{
    enum class Falha { Gatilho, PortaAusente };
    struct Caso
    {
        const char* nome;
        Falha falha;
        const char* gatilho = nullptr; // the trigger that fails the posting
    };
    // The first trigger lets one receipt in and stops the second, so there is a written row that
    // has to be undone. The other stops any insert into the journal. Both are TEMP triggers, which
    // live in this connection alone and can be dropped by name.
    const Caso casos[] = {
        {"second receipt", Falha::Gatilho, R"(CREATE TEMP TRIGGER falha BEFORE INSERT ON "KORVA_FIN.RECEBIMENTO_TITULO"
                              WHEN (SELECT COUNT(*) FROM "KORVA_FIN.RECEBIMENTO_TITULO") = 1
                              BEGIN SELECT RAISE(ABORT, 'falha simulada'); END)"},
        {"journal insert", Falha::Gatilho, R"(CREATE TEMP TRIGGER falha BEFORE INSERT ON "KORVA_FIN.CAIXA_FINANCEIRA"
                              BEGIN SELECT RAISE(ABORT, 'falha simulada'); END)"},
        {"missing port", Falha::PortaAusente},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const bool imprime = c.falha != Falha::Gatilho;
        exec(u"UPDATE KORVA.CONFIG_KORVA SET AUTENTICA_DOCUMENTO_LIQUIDACAO = :a"_s, {{u"a"_s, imprime ? 1 : 0}});
        if (c.falha == Falha::PortaAusente)
            porta(pasta.filePath(u"sem-pasta/lpt1.prn"_s));
        prepara();
        // Taken after prepara, because that changes the transaction's tables itself; the
        // comparison must show what the failed posting added, not the preparation.
        const QList<QVariant> antes = escrito();
        const QVariantList cabecalho =
            rows(u"SELECT SEQUENCIAL_CONTA_CORRENTE, ID_CAIXA_ABERTURA FROM KORVA_FIN.TRANSACAO_LIQUIDACAO"_s).value(0);
        if (c.gatilho)
            rawExec(handle, c.gatilho);
        // A missing port shows its printer message first and the general one after it, so that
        // case needs two answers and the trigger cases one.
        if (imprime)
            dialogs->queue(DialogButton::Ok); // "Erro na comunicação com a impressora!"
        dialogs->queue(DialogButton::Ok);
        editor->B_OKClick();

        EXPECT_TRUE(modalActionsDone());
        const QString mensagem = dialogs->shownTexts().last();
        EXPECT_TRUE(mensagem.startsWith(u"Problemas ao Executar a Liquidação dos Títulos! \r"_s)) << mensagem.toStdString();
        EXPECT_EQ(escrito(), antes);
        EXPECT_EQ(rows(u"SELECT SEQUENCIAL_CONTA_CORRENTE, ID_CAIXA_ABERTURA FROM KORVA_FIN.TRANSACAO_LIQUIDACAO"_s).value(0),
                  cabecalho);
        EXPECT_NE(editor->v_id_transacao_liquidacao, 0);
        // Both datasets must be open for editing again, since the retry below presses OK on the
        // same editor without any new typing.
        EXPECT_EQ(editor->Q_Transacao_Liquidacao->State(), DataSetState::dsEdit);
        EXPECT_EQ(editor->Q_Transacao_Recebimento_Titulo->State(), DataSetState::dsEdit);

        // The cause is removed and nothing else is touched. With the port back the second press
        // reaches the stamping dialog, so autenticaTudo is registered for it; the trigger cases
        // have stamping off.
        if (c.gatilho) {
            rawExec(handle, "DROP TRIGGER falha");
        } else {
            porta(pasta.filePath(u"lpt1.prn"_s));
            autenticaTudo();
        }
        editor->B_OKClick();
        EXPECT_TRUE(modalActionsDone());
        EXPECT_EQ(editor->v_id_transacao_liquidacao, 0);
        EXPECT_EQ(rowCount(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), 1);
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.CAIXA_FINANCEIRA WHERE ID_CAIXA_FINANCEIRA > 0"_s), 3);
        EXPECT_EQ(listados(), QList<qint64>{42});
        if (imprime) {
            // The reset and its pause on the press that reached the port, then the register header
            // ahead of the stamps.
            EXPECT_EQ(esperas, QList<int>{500});
            const QByteArray papel = impresso();
            EXPECT_TRUE(papel.startsWith("\x1b@\x1by0\x1bP----------------------------------------\n")) << papel.left(60).toStdString();
            EXPECT_NE(papel.indexOf("CAIXA: 1001             10/12/2026 09:30\n"), -1);
        }

        desfaz();
    }
}

// A row settles its whole value: with one cheque of two, or none after the cheque dialog was left,
// "&OK" names the row and the two amounts and posts nothing; with the cheques made up it posts.
TEST_F(PostagemLiquidacao, AChequeRowShortOfItsValueIsRefusedUntilItsChequesMakeIt)
{
    struct Caso
    {
        const char* nome;
        QList<std::pair<int, double>> antes, depois;
        const char* somam;
    };
    // In both cases the cheques of antes and depois together are 110 + 100 = 210, the value of the
    // row. An empty antes makes prepara leave the cheque dialog.
    const Caso casos[] = {{"one cheque of two", {{101, 110}}, {{102, 100}}, "110,00"},
                          {"the cheque dialog left", {}, {{101, 110}, {102, 100}}, "0,00"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        prepara(c.antes);
        const QList<QVariant> antes = escrito();
        dialogs->queue(DialogButton::Ok);
        dialogs->queue(DialogButton::Ok);
        editor->B_OKClick();
        const QStringList textos = dialogs->shownTexts();
        ASSERT_GE(textos.size(), 2);
        EXPECT_EQ(textos[textos.size() - 2], u"Tipo de baixa 2 - Cheque: os cheques, menos o troco, somam %1, mas o valor do "
                                             "tipo de baixa é 210,00."_s.arg(QString::fromUtf8(c.somam)));
        EXPECT_TRUE(textos.last().startsWith(u"Problemas ao Executar a Liquidação dos Títulos! \r"_s));
        EXPECT_EQ(escrito(), antes);
        EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, DATA_BAIXA, KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(SEQUENCIAL_TITULO_RECEBER) "
                       "FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (41, 42) ORDER BY 1"_s),
                  (QList<QVariantList>{{41, QVariant(), 500.0}, {42, QVariant(), 400.0}}));
        EXPECT_NE(editor->v_id_transacao_liquidacao, 0);

        vaiParaTipo(2);
        for (const auto& [numero, valor] : c.depois)
            cheque(numero, valor);
        editor->B_OKClick();
        EXPECT_EQ(editor->v_id_transacao_liquidacao, 0);
        // The retry must end as a posting with both cheques from the start would: 210 on title 42
        // and one link for each of the two cheques.
        EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE"_s),
                  (QList<QVariantList>{{42, 210.0}}));
        EXPECT_EQ(rows(u"SELECT NUMERO_CHEQUE || ' ' || printf('%.2f', VALOR) FROM KORVA_FIN.CHEQUE_PRE ORDER BY 1"_s),
                  (QList<QVariantList>{{u"000101 110.00"_s}, {u"000102 100.00"_s}}));
        EXPECT_EQ(rowCount(u"KORVA_FIN.LINK_RECEBIMENTO_CHEQUE"_s), 2);
        EXPECT_EQ(listados(), QList<qint64>{42});
        EXPECT_DOUBLE_EQ(janela->Q_Titulo_Aberto->FieldByName(u"VALOR_ABERTO"_s).AsFloat(), 90.0);
        EXPECT_TRUE(modalActionsDone());
        desfaz();
    }
}

// A conversion of 1.000,00 into one new title of 400,00 would lose 600,00 of receivable: refused,
// title 13 stays open and no title is created; with the rest planned it converts the whole.
TEST_F(PostagemLiquidacao, AConversionRowShortOfItsValueIsRefusedUntilItsTitlesMakeIt)
{
    abre({13});
    cab("NUMERO_CONTA").setAsString(u"1001"_s);
    editor->dbNumeroContaExit();
    valorTipo(3, 1000);
    vaiParaTipo(3);
    // Plans one new title through the conversion dialog. The dialog offers what is left of the
    // row: 1000 on the first call and 1000 - 400 = 600 on the second, so the expected offer
    // follows from whether valor is 400.
    const auto planeja = [this](double valor, const QDate& vencimento) {
        whenModal([=, this](QWidget* w) {
            auto* d = qobject_cast<TF_Liquidacao_Titulo_Detalhe_Conversao*>(w);
            ASSERT_NE(d, nullptr);
            Query& q = *editor->Q_Transacao_Recebimento_Conversao;
            EXPECT_DOUBLE_EQ(q.FieldByName(u"VALOR"_s).AsFloat(), valor == 400 ? 1000 : 600);
            q.FieldByName(u"VALOR"_s).setAsFloat(valor);
            q.FieldByName(u"DATA_VENCIMENTO_ORIGINAL"_s).setAsDate(vencimento);
            q.FieldByName(u"DATA_VENCIMENTO"_s).setAsDate(vencimento);
            d->B_Grava->Click();
        });
        editor->b_adicionaConversaoClick();
        ASSERT_TRUE(modalActionsDone());
    };
    planeja(400, QDate(2027, 1, 10));
    const QList<QVariant> antes = escrito();
    // escrito does not count TITULO_RECEBER rows, so a title created by a refused conversion would
    // go unseen without this count.
    const int titulos = rowCount(u"KORVA_FIN.TITULO_RECEBER"_s);
    dialogs->queue(DialogButton::Ok);
    dialogs->queue(DialogButton::Ok);
    editor->B_OKClick();
    const QStringList textos = dialogs->shownTexts();
    ASSERT_GE(textos.size(), 2);
    EXPECT_EQ(textos[textos.size() - 2],
              u"Tipo de baixa 3 - Conversão: os títulos a gerar somam 400,00, mas o valor do tipo de baixa é 1.000,00."_s);
    EXPECT_EQ(escrito(), antes);
    EXPECT_EQ(rowCount(u"KORVA_FIN.TITULO_RECEBER"_s), titulos);
    EXPECT_EQ(rows(u"SELECT DATA_BAIXA, KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(13) FROM KORVA_FIN.TITULO_RECEBER "
                   "WHERE SEQUENCIAL_TITULO_RECEBER = 13"_s),
              (QList<QVariantList>{{QVariant(), 1000.0}}));

    planeja(600, QDate(2027, 2, 10));
    editor->B_OKClick();
    EXPECT_EQ(editor->v_id_transacao_liquidacao, 0);
    EXPECT_EQ(rows(u"SELECT TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY'), VALOR_RECEBIDO, KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(13) "
                   "FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 13"_s),
              (QList<QVariantList>{{u"10/12/2026"_s, 1000.0, 0.0}}));
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_LIQUIDO FROM KORVA_FIN.RECEBIMENTO_FATURA"_s),
              (QList<QVariantList>{{13, 3, 1000.0}}));
    // The new titles are found through TRANSACAO_RECEBIMENTO, because the test does not know the
    // keys they were given. They belong to client 7 and are unpaid, as the empty DATA_BAIXA shows.
    EXPECT_EQ(rows(u"SELECT CODIGO_CLIENTE, VALOR, TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY'), DATA_BAIXA FROM KORVA_FIN.TITULO_RECEBER "
                   "WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.TRANSACAO_RECEBIMENTO) "
                   "ORDER BY VALOR"_s),
              (QList<QVariantList>{{7, 400.0, u"10/01/2027"_s, QVariant()}, {7, 600.0, u"10/02/2027"_s, QVariant()}}));
}

// A title whose discount takes its whole gross (net 0,00) is settled with the posting, its discount
// booked on its own receipt, and leaves the window's list.
TEST_F(PostagemLiquidacao, ATitleOfNetZeroIsSettledWithItsDiscountBooked)
{
    exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
         "NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO, "
         "DATA_VENCIMENTO, VALOR) VALUES "
         "(43, 1, 1, 'R3', 8, 10, 1, 1, TO_DATE('01/12/2026', 'DD/MM/YYYY'), TO_DATE('30/12/2026', 'DD/MM/YYYY'), 80)"_s);
    janela->ComboBox1->setCurrentIndex(TF_Liquidacao_Titulo::Cliente);
    janela->ComboBox1Change();
    janela->Edit2->setValue(8);
    janela->b_executaClick();
    abre({41, 43});
    cab("NUMERO_CONTA").setAsString(u"1001"_s);
    editor->dbNumeroContaExit();
    // 80 of discount on 80 gross leaves 0 net, so title 41's 500 is the whole amount to spread and
    // one bank row covers it.
    valores(43, [this] { tit("DESCONTO1").setAsFloat(80); });
    EXPECT_EQ(scalar(u"SELECT VALOR_LIQUIDO FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 43"_s), 0.0);
    valorTipo(1, 500);
    ASSERT_TRUE(editor->B_OK->isEnabled());
    editor->B_OKClick();

    EXPECT_EQ(editor->v_id_transacao_liquidacao, 0);
    // Title 43 gets a receipt under type 1 although no money came in, because that row carries the
    // discount and its account 103. Title 41, without a discount, has no account.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DESCONTO1, CONTA_DESCONTO1 "
                   "FROM KORVA_FIN.RECEBIMENTO_TITULO ORDER BY 1"_s),
              (QList<QVariantList>{{41, 1, 500.0, 500.0, 0.0, QVariant()}, {43, 1, 80.0, 0.0, 80.0, 103}}));
    // For title 43 the payment date marks it as settled: its received value is 0 and so is its
    // open value.
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY'), VALOR_RECEBIDO, "
                   "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.TITULO_RECEBER "
                   "WHERE SEQUENCIAL_TITULO_RECEBER IN (41, 43) ORDER BY 1"_s),
              (QList<QVariantList>{{41, u"10/12/2026"_s, 500.0, 0.0}, {43, u"10/12/2026"_s, 0.0, 0.0}}));
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_CONTA_CORRENTE, VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s), (QList<QVariantList>{{501, 500.0}}));
    EXPECT_EQ(rows(u"SELECT TIPO, VALOR FROM KORVA_FIN.CAIXA_FINANCEIRA WHERE ID_CAIXA_FINANCEIRA > 0 ORDER BY ID_CAIXA_FINANCEIRA"_s),
              (QList<QVariantList>{{u"C"_s, 0.0}, {u"+"_s, 500.0}, {u"+"_s, 0.0}}));
    EXPECT_EQ(listados(), QList<qint64>{42});
}


// The stamps are printed once the posting is committed: a port lost while the clerk stamps fails only
// the paper. The posting and its journal stand (each title's row stored by the posting itself), the
// message says so, and Esc leaves the dialog.
TEST_F(PostagemLiquidacao, AStampLostAfterTheCommitLeavesThePostingRecordedAndSaysSo)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET AUTENTICA_DOCUMENTO_LIQUIDACAO = 1"_s);
    prepara();
    const qint64 id = static_cast<qint64>(editor->v_id_transacao_liquidacao);
    whenModal([this](QWidget* w) {
        auto* d = qobject_cast<TF_Liquidacao_Titulo_Autenticacao*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(DataBase().InTransaction()) << "the clerk stamps with the posting committed";
        // The port disappears only now, after the commit, so the failure hits the stamp alone.
        // Earlier, before the press on OK, it would stop the posting itself, as the "missing port"
        // case shows.
        porta(pasta.filePath(u"sem-pasta/lpt1.prn"_s));
        d->B_Autenticar->click();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(d, &esc);
        EXPECT_TRUE(d->Abortado());
    });
    dialogs->queue(DialogButton::Ok);
    editor->B_OKClick();

    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(dialogs->shownTexts().last(),
              u"Erro na comunicação com a impressora!\nA operação foi registrada; a autenticação não foi concluída."_s);
    EXPECT_EQ(editor->v_id_transacao_liquidacao, 0);
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, VALOR_RECEBIDO FROM KORVA_FIN.TITULO_RECEBER "
                   "WHERE SEQUENCIAL_TITULO_RECEBER IN (41, 42) ORDER BY 1"_s),
              (QList<QVariantList>{{41, 510.0}, {42, 300.0}}));
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_CONTA_CORRENTE, VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO"_s), (QList<QVariantList>{{501, 650.0}}));
    // The "C" row, then one "+" row per title, each under its own document as the stamps number them.
    const QList<QVariantList> diario =
        rows(u"SELECT TIPO, VALOR, SEQUENCIAL, LINHA_IMPRESSA FROM KORVA_FIN.CAIXA_FINANCEIRA WHERE ID_CAIXA_FINANCEIRA > 0 "
             "ORDER BY ID_CAIXA_FINANCEIRA"_s);
    ASSERT_EQ(diario.size(), 3);
    EXPECT_EQ(diario[0].mid(0, 3), (QVariantList{u"C"_s, 0.0, 0}));
    EXPECT_EQ(diario[1].mid(0, 3), (QVariantList{u"+"_s, 510.0, 5}));
    // With stamping on, the titles get sequences 5 and 6; with it off, both share 5.
    EXPECT_EQ(diario[2].mid(0, 3), (QVariantList{u"+"_s, 300.0, 6}));
    // linhaMais has 005 built in, so the line for document 006 is put together here.
    EXPECT_EQ(diario[2][3].toString().toLatin1(),
              QByteArray("\x1b\x0f" "01") + QByteArray::number(id).rightJustified(7, '0') + "006|10122026ANA       "
                  + "000008|0000042       $300,00+\x1bP");
    EXPECT_EQ(listados(), QList<qint64>{42});
}

// Two users on one database file. While the clerk stamps the titles of a posting, another user's
// posting on its own connection goes through at once (before, it waited for the stamps and failed
// with "database is locked"); the books hold both.
class PostagemLiquidacaoDoisUsuarios : public PostagemLiquidacao
{
protected:
    void SetUp() override
    {
        // The path is set before the base set-up opens the database. It has to be a real file,
        // since the second connection must see the same data.
        databasePath = pasta.filePath(u"liquidacao.db"_s);
        PostagemLiquidacao::SetUp();
        // Waiting times for a locked database, in milliseconds. The second connection gives up
        // after one second, so if the editor kept its transaction open during the dialog, the test
        // would fail with a busy result and not hang.
        sqlite3_busy_timeout(handle, 5000);
        outra = Server::Open(databasePath);
        sqlite3_busy_timeout(outra, 1000);
    }
    void TearDown() override
    {
        // The second connection closes before the base fixture tears down the first and the
        // temporary folder goes.
        sqlite3_close_v2(outra);
        PostagemLiquidacao::TearDown();
    }
    /// The other user's posting: a deposit of 25,00 on the register's account, in its own transaction.
    int outroUsuarioLanca()
    {
        // BEGIN IMMEDIATE asks for the write lock at once, so a lock held by the editor shows up
        // as the returned code. Movement 9001 is given an explicit key.
        return sqlite3_exec(outra, R"(BEGIN IMMEDIATE;
            INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA,
                CODIGO_ESPECIE_MOVIMENTO, VALOR) VALUES (9001, 501, 2461385.5, 71, 25);
            COMMIT;)",
                            nullptr, nullptr, nullptr);
    }
    sqlite3* outra = nullptr;
};

TEST_F(PostagemLiquidacaoDoisUsuarios, AnotherUserPostsWhileTheClerkStamps)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET AUTENTICA_DOCUMENTO_LIQUIDACAO = 1"_s);
    prepara();
    whenModal([this](QWidget* w) {
        auto* d = qobject_cast<TF_Liquidacao_Titulo_Autenticacao*>(w);
        ASSERT_NE(d, nullptr);
        // Runs inside the dialog, before the first stamp: the posting has to be committed by then
        // for the second connection to get the write lock.
        EXPECT_EQ(outroUsuarioLanca(), SQLITE_OK) << sqlite3_errmsg(outra);
        for (;;) {
            d->B_Autenticar->click();
            if (d->B_Fechar->isVisible()) {
                d->B_Fechar->click();
                return;
            }
            d->B_Proximo->click();
        }
    });
    editor->B_OKClick();

    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(editor->v_id_transacao_liquidacao, 0);
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO ORDER BY VALOR"_s).size(), 2);
    EXPECT_EQ(scalar(u"SELECT SUM(VALOR) FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = 501"_s), 675.0);
    EXPECT_EQ(rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, VALOR_RECEBIDO FROM KORVA_FIN.TITULO_RECEBER "
                   "WHERE SEQUENCIAL_TITULO_RECEBER IN (41, 42) ORDER BY 1"_s),
              (QList<QVariantList>{{41, 510.0}, {42, 300.0}}));
    // The other user's deposit adds no journal row and takes no sequence.
    EXPECT_EQ(rows(u"SELECT TIPO, SEQUENCIAL FROM KORVA_FIN.CAIXA_FINANCEIRA WHERE ID_CAIXA_FINANCEIRA > 0 "
                   "ORDER BY ID_CAIXA_FINANCEIRA"_s),
              (QList<QVariantList>{{u"C"_s, 0}, {u"+"_s, 5}, {u"+"_s, 6}}));
    EXPECT_TRUE(impresso().contains("CAIXA: 1001             10/12/2026 09:30\n"));
}

TEST_F(PostagemLiquidacao, APartialCancellationThatFailsIsRolledBackWholeUnderItsOwnMessage)
{
    prepara();
    // The flag sends OK down its cancellation path, whose failure message differs from the
    // posting's.
    editor->vCancelamento = true;
    rawExec(handle, "CREATE TEMP TRIGGER falha_recebimento BEFORE INSERT ON \"KORVA_FIN.RECEBIMENTO_TITULO\" "
                    "BEGIN SELECT RAISE(ABORT, 'recebimento recusado'); END;");
    const QList<QVariant> antes = escrito();
    dialogs->queue(DialogButton::Ok);
    editor->B_OKClick();
    EXPECT_TRUE(dialogs->shownTexts().last().startsWith(u"Problemas ao Executar o Cancelamento da Liquidação dos Títulos! \r"_s));
    EXPECT_EQ(escrito(), antes);
    EXPECT_NE(editor->v_id_transacao_liquidacao, 0);
}

TEST_F(PostagemLiquidacao, WithTheReceiptDialogCancelledNoReceiptIsShownAndTheEditorCloses)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET IMPRIME_RECIBO_RECEBER = 1"_s);
    prepara();
    struct Fechamentos : QObject
    {
        int vezes = 0;
        // Counts close events and returns false, which lets them through to the editor; exactly
        // one is expected.
        bool eventFilter(QObject*, QEvent* e) override
        {
            vezes += e->type() == QEvent::Close;
            return false;
        }
    } fechamentos;
    editor->installEventFilter(&fechamentos);
    whenModal([](QWidget* w) {
        auto* d = qobject_cast<TF_LiquidacaoTitulo_ImprimeRecibo*>(w);
        ASSERT_NE(d, nullptr);
        d->B_CancelaClick();
    });
    // After the cancelled receipt dialog no other window may open: the receipt itself must not be
    // shown.
    refuseModal();
    editor->B_OKClick();
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(fechamentos.vezes, 1);
    // The filter lives in this function and the editor outlives it, so it is taken off by hand.
    editor->removeEventFilter(&fechamentos);
    EXPECT_EQ(rowCount(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), 1);
    // Closed after the posting: the cancel call named no transaction.
    EXPECT_EQ(rowCount(u"KORVA_FIN.TRANSACAO_TITULO_RECEBER"_s), 2);
}

TEST_F(PostagemLiquidacao, TheApprovalReportIsStoredAfterTheCommitAndItsFailureLeavesThePostingStanding)
{
    exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (6, 'Cancelamento', 'N', 1)"_s);
    exec(u"UPDATE KORVA_FIN.PARAMETROS SET APROVACAO_LIQ_CANCEL_RECEBER = '1'"_s);
    // An approved cancellation of R2 and a bank row of R1, which is no cancellation.
    exec(u"INSERT INTO KORVA_GER.RECEBIMENTO_FATURA_WF (ID_RECEBIMENTO_FATURA_WF, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, "
         "USUARIO, VALOR_BRUTO, VALOR_LIQUIDO, SITUACAO) VALUES (91, 42, 6, 'BRUNO', 90, 90, 'A'), (92, 41, 1, 'BRUNO', 10, 10, 'A')"_s);
    QStringList erros;
    // The report is stored after the commit, so its failure reaches the application handler and
    // not the posting's error dialog. The lambda refers to the local erros, hence the reset at the
    // end of the test.
    setApplicationExceptionHandler([&](std::exception_ptr e) { erros << exceptionMessage(e); });
    struct Caso
    {
        const char* nome;
        bool falha;
    };
    // The failing case comes last because its trigger is not dropped; in the other order it would
    // also stop the case that stores the report.
    for (const Caso c : {Caso{"stored", false}, Caso{"the update fails", true}}) {
        SCOPED_TRACE(c.nome);
        if (c.falha)
            rawExec(handle, R"(CREATE TEMP TRIGGER falha BEFORE UPDATE ON "KORVA_GER.RECEBIMENTO_FATURA_WF"
                               BEGIN SELECT RAISE(ABORT, 'falha simulada'); END)");
        prepara();
        editor->B_OKClick();
        EXPECT_EQ(editor->v_id_transacao_liquidacao, 0);
        EXPECT_EQ(rowCount(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), 1);
        EXPECT_EQ(erros.size(), c.falha ? 1 : 0);
        const QList<QVariantList> relatorios =
            rows(u"SELECT ID_RECEBIMENTO_FATURA_WF, SUBSTR(RELATORIO_LIQUIDACAO, 1, 4) FROM KORVA_GER.RECEBIMENTO_FATURA_WF ORDER BY 1"_s);
        // A PDF starts with %PDF, so four bytes are enough to know that one was stored. The failed
        // update leaves null, which toByteArray turns into an empty array. Row 92 stays null in
        // both cases, as type 1 is no cancellation.
        EXPECT_EQ(relatorios[0][1].toByteArray(), c.falha ? QByteArray() : QByteArray("%PDF"));
        EXPECT_TRUE(relatorios[1][1].isNull());
        if (!c.falha) {
            desfaz();
            // desfaz does not touch KORVA_GER, so the stored report is cleared here; left in
            // place, it would hide that the failing case stored none.
            exec(u"UPDATE KORVA_GER.RECEBIMENTO_FATURA_WF SET RELATORIO_LIQUIDACAO = NULL"_s);
        }
    }
    setApplicationExceptionHandler({});
}

} // namespace
