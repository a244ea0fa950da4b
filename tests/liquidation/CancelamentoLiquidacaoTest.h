// Fixture of the cancellation window's tests: liquidation 77 of MARIA on register account 10, ready to be
// posted through the package, the clocks on 10/12/2026, a file-backed authentication printer, and the
// helpers that list, cancel and count what the posting wrote.
#pragma once

#include "dbserver/ServerClock.h"
#include "dbserver/ServerSession.h"
#include "framework/TNumEdit.h"
#include "liquidation/LinhaAutenticacao.h"
#include "liquidation/TF_Cancelamento_DetalhesLiquidacao.h"
#include "liquidation/TF_Cancelamento_Liquidacao_Titulo.h"
#include "liquidation/TF_Liquidacao_Titulo_Autenticacao.h"
#include "platform/core/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SpeedButton.h"
#include "tests/framework/FrameworkTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;

// Liquidation 77 of MARIA on register account 10 ("100") at 10/12/2026, posted through the package:
// R1 (500,00 + 10,00 late: 510,00) and R2 (300,00 of 400,00 after a 10,00 discount); bank type
// 600,00 of which 50,00 undefined credit (movement DOC-9 of 650,00); two cheques of 210,00.
class CancelamentoLiquidacao : public FrameworkTest
{
protected:
    // Derived fixtures run this first and then call posta(): 77's provisional rows are inserted
    // here, parents before the rows that name them, but nothing is settled yet.
    void SetUp() override
    {
        FrameworkTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        // The variable points the station settings at an ini inside the temporary folder, where
        // LPT1 is mapped to a plain file; impresso() reads that same file back.
        qputenv("KORVA_ESTACAO_INI", pasta.filePath(u"estacao.ini"_s).toUtf8());
        QSettings ini(pasta.filePath(u"estacao.ini"_s), QSettings::IniFormat);
        ini.setValue(u"portas/LPT1"_s, pasta.filePath(u"lpt1.prn"_s));
        // Writes the ini now instead of leaving it to QSettings' deferred write.
        ini.sync();
        // Both clocks share one object owned by the fixture, so TearDown has to unregister it
        // before the fixture is destroyed.
        setServerClockForTesting(&relogio);
        setClockForTesting(&relogio);
        sessionOf(handle)->user = u"MARIA"_s;
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')"_s);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_NACIONAL = 1, UTILIZA_CAIXA_FINANCEIRA = 1"_s);
        // MARIA is linked to both companies, but 77 and its titles belong to company 1; company 2
        // lets a test use a title from elsewhere.
        for (int e : {1, 2}) {
            exec(u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (:E, :R, 1)"_s,
                 {{u"E"_s, e}, {u"R"_s, u"Empresa %1"_s.arg(e)}});
            exec(u"INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('MARIA', :E)"_s, {{u"E"_s, e}});
        }
        exec(u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"_s);
        // USERNAME has to equal the session user set above, or the cancellation flag would belong
        // to somebody else.
        exec(u"INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, CANCELAR_LIQUIDACAO) VALUES (1, 'MARIA', 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, NUMERO_CONTA, NOME_CONTA, ATIVA) "
             "VALUES (10, 1, '100', 'Caixa Loja', 'S')"_s);
        // The register's journal is at document 4.
        exec(u"INSERT INTO KORVA_FIN.CAIXA_FINANCEIRA (ID_CAIXA_FINANCEIRA, SEQUENCIAL_CONTA_CORRENTE, VALOR, TIPO, SEQUENCIAL) "
             "VALUES (-1, 10, 0, 'A', 4)"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES ('DEP', 'Depósito', 'C')"_s);
        // Types 1 and 2 are used by 77. Type 4 has no row in it, so a list that shows CD is also
        // showing payment types without a value.
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES "
             "(1, 'Banco', 'B', 1), (2, 'Cheques', 'C', 1), (4, 'Compensação', 'CD', 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_CLIENTE, VALOR, "
             "CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_INDICE, DATA_VENCIMENTO) VALUES "
             "(1, 'R1', 42, 500, 1, 1, 1, TO_DATE('30/11/2026', 'DD/MM/YYYY')), "
             "(2, 'R2', 42, 400, 1, 1, 1, TO_DATE('30/11/2026', 'DD/MM/YYYY'))"_s);
        transacao(77);
        // Net is gross plus additions less discounts: 500 + 10 = 510 for R1 and 310 - 10 = 300 for
        // R2. The total, 810, must match the payment types below, 600 + 210.
        exec(u"INSERT INTO KORVA_FIN.TRANSACAO_TITULO_RECEBER (ID_TRANSACAO_TITULO_RECEBER, ID_TRANSACAO_LIQUIDACAO, "
             "SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2) "
             "VALUES (201, 77, 1, 500, 510, 10, 0, 0, 0), (202, 77, 2, 310, 300, 0, 0, 10, 0)"_s);
        exec(u"INSERT INTO KORVA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_TIPO_BAIXA, ID_TRANSACAO_LIQUIDACAO, CODIGO_TIPO_BAIXA, "
             "VALOR, VALOR_TROCO_CHEQUE) VALUES (301, 77, 1, 600, 0), (302, 77, 2, 210, 0)"_s);
        // The undefined credit comes on top of the receipt in the bank movement: 600 + 50 = 650.
        // If the bank type is lowered to 300, the movement becomes 350.
        exec(u"INSERT INTO KORVA_FIN.TRANSACAO_RECEBIMENTO (ID_TRANSACAO_RECEBIMENTO, ID_TRANSACAO_TIPO_BAIXA, "
             "SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, VALOR, VALOR_CREDITO_INDEFINIDO) "
             "VALUES (401, 301, 10, 'DEP', 'DOC-9', 600, 50)"_s);
        // The cheques are 110 and 100, adding up to the 210 of payment type 302. They share bank,
        // branch and account, so the number and the due date tell them apart.
        exec(u"INSERT INTO KORVA_FIN.TRANSACAO_RECEBIMENTO (ID_TRANSACAO_RECEBIMENTO, ID_TRANSACAO_TIPO_BAIXA, CODIGO_BANCO, "
             "CODIGO_AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, VALOR, DATA_VENCIMENTO) "
             "VALUES (402, 302, 237, '0001', '555', '000101', 110, TO_DATE('10/01/2027', 'DD/MM/YYYY')), "
             "(403, 302, 237, '0001', '555', '000102', 100, TO_DATE('10/02/2027', 'DD/MM/YYYY'))"_s);
    }
    void TearDown() override
    {
        // The window goes first, while the clocks and everything the base fixture set up still
        // exist; as a member it would otherwise outlive this method.
        janela.reset();
        setClockForTesting(nullptr);
        setServerClockForTesting(nullptr);
        // The environment belongs to the whole process, and the path it holds disappears with this
        // test's folder.
        qunsetenv("KORVA_ESTACAO_INI");
        FrameworkTest::TearDown();
    }

    // Inserts just the header; the caller adds titles and payment types. The date fills both date
    // columns and equals the fixed clock's day. As a QVariant, conta can also carry no value.
    void transacao(int id, QVariant conta = 10)
    {
        exec(u"INSERT INTO KORVA_FIN.TRANSACAO_LIQUIDACAO (ID_TRANSACAO_LIQUIDACAO, CODIGO_EMPRESA_LOCAL, SEQUENCIAL_CONTA_CORRENTE, "
             "DATA, DATA_BAIXA, CODIGO_INDICE, TC_VALOR, USUARIO) VALUES (:ID, 1, :C, :D, :D, 1, 1, 'MARIA')"_s,
             {{u"ID"_s, id}, {u"C"_s, conta}, {u"D"_s, QDate(2026, 12, 10)}});
    }
    /// The editor's "&OK" on liquidation 77, committed.
    void posta()
    {
        // Validation and settlement share one transaction, in that order, with a single commit
        // after the second block.
        db.StartTransaction();
        for (const QString& bloco :
             {u"BEGIN korva_fin.pkg_transacao_liquidacao.valida_transacao_liquidacao(:id_transacao_liquidacao); END;"_s,
              u"BEGIN korva_fin.pkg_transacao_liquidacao.liquidacao_titulos(:id_transacao_liquidacao, :codigo_empresa, 1, "
              ":origem_lancamento); END;"_s}) {
            ParamList p;
            p.CreateParam(u"id_transacao_liquidacao"_s).setValue(77);
            // Only the settlement block names these two parameters, so they are created for it
            // alone. The validation block's text does not contain "liquidacao_titulos" and gets
            // just the key.
            if (bloco.contains(u"liquidacao_titulos"_s)) {
                p.CreateParam(u"codigo_empresa"_s).setValue(1);
                p.CreateParam(u"origem_lancamento"_s).setValue(QVariant());
            }
            db.Execute(bloco, p);
        }
        db.Commit();
    }
    /// Bank-return movement 500 (ORIGEM 'R', 160,00) paying R3 (100,00, receipt 601) and R4 (60,00,
    /// receipt 602); R3's receipt settled two rebate instructions, each with a payable approval, R4's one.
    void retorno()
    {
        exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_CLIENTE, VALOR, CODIGO_EMPRESA, "
             "CODIGO_EMPRESA_LOCAL, CODIGO_INDICE, DATA_VENCIMENTO) VALUES (3, 'R3', 42, 100, 1, 1, 1, :D), "
             "(4, 'R4', 42, 60, 1, 1, 1, :D)"_s,
             {{u"D"_s, QDate(2026, 11, 30)}});
        exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR, "
             "ORIGEM) VALUES (500, 10, :D, 160, 'R')"_s,
             {{u"D"_s, QDate(2026, 12, 10)}});
        // The receipts are written directly, with no TRANSACAO_LIQUIDACAO row behind them, and add
        // up to the movement: 100 + 60 = 160.
        exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
             "CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, USUARIO) VALUES (601, 500, 3, 1, :D, 100, 100, 'BANCO'), "
             "(602, 500, 4, 1, :D, 60, 60, 'BANCO')"_s,
             {{u"D"_s, QDate(2026, 12, 10)}});
        exec(u"INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_RETORNO) "
             "VALUES (801, 3, NULL), (802, 3, NULL), (803, 4, NULL)"_s);
        // Only 801 and 802, both R3's, get an approval; R4's instruction 803 has none, so the two
        // titles cover both cases.
        exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, TIPO, SEQUENCIAL_INSTRUCAO_RECEBER) "
             "VALUES (NULL, 'A', 801), (NULL, 'A', 802)"_s);
        exec(u"INSERT INTO KORVA_FIN.RELAC_ABATIMENTO_COBRANCA (ID_RELAC_ABATIMENTO_COBRANCA, ID_RECEBIMENTO_TITULO, "
             "SEQUENCIAL_INSTRUCAO_RECEBER) VALUES (1, 601, 801), (2, 601, 802), (3, 602, 803)"_s);
    }

    // Calling it again replaces the window, so a reference returned earlier is no longer valid.
    // The other window helpers need this call first.
    TF_Cancelamento_Liquidacao_Titulo& abre(bool retornoBancario = false)
    {
        janela = std::make_unique<TF_Cancelamento_Liquidacao_Titulo>();
        janela->FormShow();
        if (retornoBancario) {
            // setChecked() does not emit Qt's clicked signal, so the handler is called by hand;
            // the search then runs after the mode has changed.
            janela->CheckBoxRetorno->setChecked(true);
            janela->CheckBoxRetornoClick();
            janela->b_executaClick();
        }
        return *janela;
    }
    /// Keys of the listed rows (transaction numbers, or title numbers in bank-return mode).
    QStringList listados() const
    {
        QStringList r;
        Query& q = *janela->Q_Transacao;
        // The walk leaves the window's own query at its end, so a test must locate a row again
        // before acting on the current one.
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(u"ID_TRANSACAO_LIQUIDACAO"_s).AsString();
        return r;
    }
    /// Answers Yes to the confirmation (then OK to mensagens messages) and cancels the listed row whose
    /// key is chave.
    void cancela(const QString& chave, int mensagens = 0)
    {
        // The button works on the current row, hence the Locate. A failed ASSERT leaves this
        // helper but not the calling test, which carries on.
        ASSERT_TRUE(janela->Q_Transacao->Locate(u"ID_TRANSACAO_LIQUIDACAO"_s, chave));
        ASSERT_TRUE(janela->B_Cancelar_Integral->isEnabled());
        // Answers are queued before the click because the dialogs open while it is being handled;
        // they are used in order, the confirmation first.
        dialogs->queue(DialogButton::Yes);
        for (int i = 0; i < mensagens; ++i)
            dialogs->queue(DialogButton::Ok);
        janela->B_Cancelar_Integral->click();
    }
    /// Everything the posting of 77 wrote, counted.
    QList<int> postado()
    {
        QList<int> r;
        // Tests rely on this order: mid(0, 5) takes what settlement wrote and leaves out the
        // headers, which a mirror increases, and the journal. The journal count includes the seed
        // row -1.
        for (const char* t : {"RECEBIMENTO_TITULO", "RECEBIMENTO_TITULO_CHEQUE", "MOVIMENTO_BANCARIO", "CREDITO_INDEFINIDO",
                              "CHEQUE_PRE", "TRANSACAO_LIQUIDACAO", "CAIXA_FINANCEIRA"})
            r << rowCount(u"KORVA_FIN."_s + QLatin1String(t));
        return r;
    }
    QVariantList titulo(int t)
    {
        // Returns settlement date, received value with NULL read as 0, and open value, so
        // snapshots taken before and after can be compared whole. The title must exist, since
        // first() needs a row.
        return rows(u"SELECT DATA_BAIXA, NVL(VALOR_RECEBIDO, 0), KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(SEQUENCIAL_TITULO_RECEBER) "
                    "FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t"_s,
                    {{u"t"_s, t}})
            .first();
    }
    QByteArray impresso()
    {
        QFile f(pasta.filePath(u"lpt1.prn"_s));
        // A file that cannot be opened, for instance because nothing was printed, gives an empty
        // result just like an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    /// The "-" line of a title of 77 as the cancellation stores it.
    static QString linha(int titulo, double valor, int sequencia = 5)
    {
        // Built with the program's own formatter, so a comparison checks the values passed in
        // rather than the layout. User, date and customer must match those in SetUp.
        return LinhaAutenticacao::Linha({.codigoEmpresa = 1, .transacao = 77, .sequencia = sequencia, .data = QDate(2026, 12, 10),
                                         .usuario = u"MARIA"_s, .cliente = 42, .titulo = titulo, .valor = valor},
                                        u'-');
    }

    QTemporaryDir pasta;
    // The day must stay equal to the date in transacao(), retorno() and linha().
    FixedClock relogio{QDateTime(QDate(2026, 12, 10), QTime(9, 30))};
    // Null until abre() is called and again after TearDown.
    std::unique_ptr<TF_Cancelamento_Liquidacao_Titulo> janela;
};
