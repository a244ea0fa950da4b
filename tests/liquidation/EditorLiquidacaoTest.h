// Fixture: the liquidation window over company 1 (Brazil), reais with dollars and pesos beside them,
// a client, two ledger accounts named as the company's default addition 1 and discount 1, a bank and a
// cheque payment type, four open titles, the clocks on 10/12/2026 and the dialog service scripted; the
// editor opens as "&Baixar" hands the titles over.
#pragma once

#include "dbserver/ServerClock.h"
#include "dbserver/ServerSession.h"
#include "framework/TNumEdit.h"
#include "framework/routines/ClausulaIn.h"
#include "liquidation/TF_Liquidacao_Titulo.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "tests/framework/FrameworkTest.h"

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

// The fixture fills the tables by SQL, builds the liquidation window and lets each test open the
// editor on chosen titles. The keys travel through list 2 of CLAUSULA_IN and the receipt
// currencies through the window, so lista has to run before an editor reads them, and configura
// before abre. Once it is open, cab and tit reach the editor's datasets, while brutos and
// provisorias query the tables, which lets a test tell a typed value from a written one. The
// currency numbers are the CODIGO_INDICE values inserted in SetUp and must stay equal to them.
enum Moeda { Real = 1, Dolar = 2, Peso = 3 };

class EditorLiquidacao : public FrameworkTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the session and every insert below need its
        // database handle.
        FrameworkTest::SetUp();
        // Server and application share one clock, so both sides agree on what today is.
        setServerClockForTesting(&relogio);
        setClockForTesting(&relogio);
        sessionOf(handle)->user = u"ANA"_s;
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$'), (2, 'Dólar', 'US$'), "
             "(3, 'Peso', '$')"_s);
        // The quotes are dated nine days before the fixed clock, so a rate has to be found from an
        // earlier day. They make 100 dollars worth 500 reais and 400 pesos worth 100.
        exec(u"INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES "
             "(2, TO_DATE('01/12/2026', 'DD/MM/YYYY'), 5), (3, TO_DATE('01/12/2026', 'DD/MM/YYYY'), 0.25)"_s);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_NACIONAL = 1"_s);
        exec(u"INSERT INTO KORVA_FIS.PAIS (ID_PAIS, CODIGO_PAIS) VALUES (1, '55'), (2, '595')"_s);
        exec(u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, ID_PAIS, CODIGO_INDICE) VALUES (1, 'Frigorífico', 1, 1)"_s);
        exec(u"INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('ANA', 1)"_s);
        // The company is selected only after its row and ANA's link to it exist.
        exec(u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"_s);
        // Keys and account numbers differ on purpose of use: tests type 311 or 411, and the rows
        // and the company's defaults hold 101 or 103.
        exec(u"INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, ATIVA) VALUES "
             "(101, 1, 311, 'Juros recebidos', 1), (103, 1, 411, 'Descontos concedidos', 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, REC_ACRESCIMO1, REC_DESCONTO1) VALUES (1, 101, 103)"_s);
        exec(u"INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DP', 'Duplicata')"_s);
        exec(u"INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO) VALUES (10, 'Vendas', 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (7, 'Açougue Central')"_s);
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES "
             "(1, 'Banco', 'B', 1), (2, 'Cheque', 'C', 1)"_s);
        titulo(11, Real, 100);
        titulo(12, Real, 50);
        titulo(21, Dolar, 100);
        titulo(31, Peso, 400);
        janela = std::make_unique<TF_Liquidacao_Titulo>();
        // The global pointer is set before FormShow, so code that reaches the window through it
        // finds this one.
        F_Liquidacao_Titulo = janela.get();
        janela->FormShow();
    }
    void TearDown() override
    {
        // The editor was built on the window, so it must go before the window does.
        editor.reset();
        janela.reset();
        // Both clock settings hold a pointer to relogio, a member of this fixture, and would
        // dangle once the test object is destroyed.
        setServerClockForTesting(nullptr);
        setClockForTesting(nullptr);
        FrameworkTest::TearDown();
    }

    // The title is left without a settlement date, which keeps it open. Its number derives from
    // the key, so 11 becomes T-11.
    void titulo(int chave, Moeda moeda, double valor)
    {
        exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
             "NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO, "
             "DATA_VENCIMENTO, VALOR) VALUES (:k, 1, 1, :n, 7, 10, 1, :i, TO_DATE('01/12/2026', 'DD/MM/YYYY'), "
             "TO_DATE('30/12/2026', 'DD/MM/YYYY'), :v)"_s,
             {{u"k"_s, chave}, {u"n"_s, u"T-%1"_s.arg(chave)}, {u"i"_s, static_cast<int>(moeda)}, {u"v"_s, valor}});
    }
    // A foreign currency of 0 is stored as NULL, meaning that none is configured.
    void configura(int e1, int e2, int internacional)
    {
        exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_ESTRANGEIRA1 = :e1, MOEDA_ESTRANGEIRA2 = :e2, CONTA_MOEDA_INTERNACIONAL = :c"_s,
             {{u"e1"_s, e1 ? QVariant(e1) : QVariant()}, {u"e2"_s, e2 ? QVariant(e2) : QVariant()}, {u"c"_s, internacional}});
    }
    /// "&Baixar" as the window hands it over: list 2 with the keys and each key's receipt currency
    /// (its own unless given).
    void lista(const QList<int>& chaves, std::optional<Moeda> recebimento = std::nullopt)
    {
        // Clearing first makes a second call in the same test replace the keys instead of adding
        // to them.
        LimpaClausulaIn(2);
        for (int k : chaves) {
            InsereClausulaIn(2, k);
            const int moeda = recebimento ? static_cast<int>(*recebimento)
                                          : scalar(u"SELECT CODIGO_INDICE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :k"_s,
                                                   {{u"k"_s, k}})
                                                .toInt();
            janela->AtualizaMoeda(moeda, k);
        }
    }
    TF_Liquidacao_Titulo_Detalhe& abre(const QList<int>& chaves, std::optional<Moeda> recebimento = std::nullopt)
    {
        lista(chaves, recebimento);
        // The new editor is built before the assignment destroys the old one, so a test that opens
        // twice should close the first, or its provisional rows are still there when the second is
        // created.
        editor = std::make_unique<TF_Liquidacao_Titulo_Detalhe>(janela.get());
        editor->FormShow();
        return *editor;
    }
    /// The window lists that title, so its exchange value is the current row's.
    void listaNaJanela(int chave)
    {
        janela->Edit1->setValue(chave);
        // No focus moves in the test, so the exit handler is called by hand.
        janela->Edit1Exit();
    }
    // The reference belongs to the editor's dataset and must not be kept after the editor is
    // reset.
    Field& cab(const char* campo) { return editor->Q_Transacao_Liquidacao->FieldByName(QLatin1String(campo)); }
    Field& tit(const char* campo) { return editor->Q_Transacao_Titulo_Receber->FieldByName(QLatin1String(campo)); }
    QList<QVariantList> brutos()
    {
        // Only the current transaction's rows are read, ordered by title key, so the expected
        // lists have a fixed order.
        return rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER "
                    "WHERE ID_TRANSACAO_LIQUIDACAO = :id ORDER BY 1"_s,
                    {{u"id"_s, editor->v_id_transacao_liquidacao}});
    }
    // The counts cover whole tables, not just the open transaction, so rows left by an earlier
    // editor would show too.
    QList<int> provisorias()
    {
        return {rowCount(u"KORVA_FIN.TRANSACAO_LIQUIDACAO"_s), rowCount(u"KORVA_FIN.TRANSACAO_TITULO_RECEBER"_s),
                rowCount(u"KORVA_FIN.TRANSACAO_TIPO_BAIXA"_s), rowCount(u"KORVA_FIN.TRANSACAO_RECEBIMENTO"_s)};
    }
    QStringList tiposListados()
    {
        QStringList r;
        Query& q = *editor->Q_Transacao_Tipo_Baixa;
        // This walks the dataset itself and leaves it at its end; a test that needs a particular
        // payment type must locate it afterwards.
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(u"TIPO"_s).AsString();
        return r;
    }

    // Members are destroyed in reverse order, so the clock outlives the window, and the window the
    // editor.
    FixedClock relogio{QDateTime(QDate(2026, 12, 10), QTime(9, 30))};
    std::unique_ptr<TF_Liquidacao_Titulo> janela;
    std::unique_ptr<TF_Liquidacao_Titulo_Detalhe> editor;
};
