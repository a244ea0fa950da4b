// The liquidation editor: the provisional transaction made when it shows and dropped when it closes,
// its currency modes and exchange value, the kind filter of its payment types, the rules of a title
// row and of the liquidation date, and the receipt currency of its header.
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
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBDateEdit.h"
#include "tests/framework/FrameworkTest.h"

#include <QLabel>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

enum Moeda { Real = 1, Dolar = 2, Peso = 3 };

class EditorLiquidacao : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        setServerClockForTesting(&relogio);
        setClockForTesting(&relogio);
        sessionOf(handle)->user = u"ANA"_s;
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$'), (2, 'Dólar', 'US$'), "
             "(3, 'Peso', '$')"_s);
        exec(u"INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES "
             "(2, TO_DATE('01/12/2026', 'DD/MM/YYYY'), 5), (3, TO_DATE('01/12/2026', 'DD/MM/YYYY'), 0.25)"_s);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_NACIONAL = 1"_s);
        exec(u"INSERT INTO KORVA_FIS.PAIS (ID_PAIS, CODIGO_PAIS) VALUES (1, '55'), (2, '595')"_s);
        exec(u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, ID_PAIS, CODIGO_INDICE) VALUES (1, 'Frigorífico', 1, 1)"_s);
        exec(u"INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('ANA', 1)"_s);
        exec(u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"_s);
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
        F_Liquidacao_Titulo = janela.get();
        janela->FormShow();
    }
    void TearDown() override
    {
        editor.reset();
        janela.reset();
        setServerClockForTesting(nullptr);
        setClockForTesting(nullptr);
        FrameworkTest::TearDown();
    }

    void titulo(int chave, Moeda moeda, double valor)
    {
        exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
             "NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO, "
             "DATA_VENCIMENTO, VALOR) VALUES (:k, 1, 1, :n, 7, 10, 1, :i, TO_DATE('01/12/2026', 'DD/MM/YYYY'), "
             "TO_DATE('30/12/2026', 'DD/MM/YYYY'), :v)"_s,
             {{u"k"_s, chave}, {u"n"_s, u"T-%1"_s.arg(chave)}, {u"i"_s, static_cast<int>(moeda)}, {u"v"_s, valor}});
    }
    void configura(int e1, int e2, int internacional)
    {
        exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_ESTRANGEIRA1 = :e1, MOEDA_ESTRANGEIRA2 = :e2, CONTA_MOEDA_INTERNACIONAL = :c"_s,
             {{u"e1"_s, e1 ? QVariant(e1) : QVariant()}, {u"e2"_s, e2 ? QVariant(e2) : QVariant()}, {u"c"_s, internacional}});
    }
    /// "&Baixar" as the window hands it over: list 2 with the keys and each key's receipt currency
    /// (its own unless given).
    void lista(const QList<int>& chaves, std::optional<Moeda> recebimento = std::nullopt)
    {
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
        editor = std::make_unique<TF_Liquidacao_Titulo_Detalhe>(janela.get());
        editor->FormShow();
        return *editor;
    }
    /// The window lists that title, so its exchange value is the current row's.
    void listaNaJanela(int chave)
    {
        janela->Edit1->setValue(chave);
        janela->Edit1Exit();
    }
    Field& cab(const char* campo) { return editor->Q_Transacao_Liquidacao->FieldByName(QLatin1String(campo)); }
    Field& tit(const char* campo) { return editor->Q_Transacao_Titulo_Receber->FieldByName(QLatin1String(campo)); }
    QList<QVariantList> brutos()
    {
        return rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER "
                    "WHERE ID_TRANSACAO_LIQUIDACAO = :id ORDER BY 1"_s,
                    {{u"id"_s, editor->v_id_transacao_liquidacao}});
    }
    QList<int> provisorias()
    {
        return {rowCount(u"KORVA_FIN.TRANSACAO_LIQUIDACAO"_s), rowCount(u"KORVA_FIN.TRANSACAO_TITULO_RECEBER"_s),
                rowCount(u"KORVA_FIN.TRANSACAO_TIPO_BAIXA"_s), rowCount(u"KORVA_FIN.TRANSACAO_RECEBIMENTO"_s)};
    }
    QStringList tiposListados()
    {
        QStringList r;
        Query& q = *editor->Q_Transacao_Tipo_Baixa;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(u"TIPO"_s).AsString();
        return r;
    }

    FixedClock relogio{QDateTime(QDate(2026, 12, 10), QTime(9, 30))};
    std::unique_ptr<TF_Liquidacao_Titulo> janela;
    std::unique_ptr<TF_Liquidacao_Titulo_Detalhe> editor;
};

TEST_F(EditorLiquidacao, InternationalModeAndExchangeValueFollowTitlesAndConfiguration)
{
    struct Caso
    {
        const char* nome;
        int e1, contaInternacional;
        QList<int> chaves;
        std::optional<Moeda> recebimento;
        int internacional;
        double tcValor;
        bool cambio, moeda;
    };
    const Caso casos[] = {
        {"national title, nothing foreign", 0, 0, {11}, {}, 0, 1, false, false},
        {"configured foreign title", Dolar, 0, {21}, {}, 0, 1, true, true},
        {"foreign title with international accounts", Dolar, 1, {21}, {}, 1, 1, false, true},
        {"unconfigured currency received as itself", 0, 0, {31}, {}, 1, 1, false, true},
        {"unconfigured currency received in reais", 0, 0, {31}, Real, 1, 0.25, true, true},
        {"two currencies received in reais", 0, 0, {11, 31}, {}, 1, 0.25, false, false},
        {"two unconfigured currencies", 0, 0, {31, 21}, {}, 1, 0.25, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        configura(c.e1, 0, c.contaInternacional);
        listaNaJanela(31);
        abre(c.chaves, c.recebimento);
        EXPECT_EQ(editor->ContaMoedaInternacional(), c.internacional);
        EXPECT_DOUBLE_EQ(cab("TC_VALOR").AsFloat(), c.tcValor);
        EXPECT_EQ(!editor->dbTcValor->isHidden(), c.cambio);
        EXPECT_EQ(!editor->lblCambio->isHidden(), c.cambio);
        EXPECT_EQ(!editor->dbMoeda->isHidden(), c.moeda);
        editor->close();
        editor.reset();
    }
}

TEST_F(EditorLiquidacao, KindFilterIsChosenOnceAndASecondRunMakesANewTransaction)
{
    configura(Dolar, 0, 1);
    abre({11});
    EXPECT_EQ(tiposListados(), (QStringList{u"B"_s, u"C"_s}));
    const double primeira = editor->v_id_transacao_liquidacao;

    // A dollar title alone would admit bank types only; the editor keeps its first filter.
    lista({21});
    editor->validarTitulos();
    EXPECT_NE(editor->v_id_transacao_liquidacao, primeira);
    EXPECT_EQ(editor->ContaMoedaInternacional(), 1);
    EXPECT_EQ(tiposListados(), (QStringList{u"B"_s, u"C"_s}));
    editor->close();

    abre({21});
    EXPECT_EQ(tiposListados(), (QStringList{u"B"_s}));
}

TEST_F(EditorLiquidacao, TitleRowRulesRefuseWithoutWriting)
{
    exec(u"INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, ATIVA) VALUES "
         "(105, 1, 312, 'Inativa', 0)"_s);
    struct Caso
    {
        const char* valor;
        double quanto;
        const char* conta;
        QVariant numero;
        const char* mensagem; // null: accepted
    };
    const Caso casos[] = {
        {"ACRESCIMO1", 5, "CONTA_CA1", QVariant(), "Falta Conta Acréscimo 1 !"},
        {"DESCONTO2", 1, "CONTA_CD2", 0, "Falta Conta Desconto 2 !"},
        {"ACRESCIMO2", 5, "CONTA_CA2", 312, "ATENÇÃO: Conta Acréscimo 2 não está ativa. Por Favor, selecione outra."},
        {"DESCONTO1", 5, "CONTA_CD1", 999, "ATENÇÃO: Conta Desconto 1 não está ativa. Por Favor, selecione outra."},
        {"ACRESCIMO1", 5, "CONTA_CA1", 311, nullptr},
    };
    abre({11});
    Query& t = *editor->Q_Transacao_Titulo_Receber;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conta);
        t.Edit();
        tit(c.valor).setAsFloat(c.quanto);
        tit(c.conta).setValue(c.numero);
        if (c.mensagem) {
            dialogs->queue(DialogButton::Ok);
            EXPECT_THROW(t.Post(), SilentAbort);
            EXPECT_EQ(dialogs->shownTexts().last(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(t.State(), DataSetState::dsEdit);
            t.Cancel();
        } else {
            t.Post();
            EXPECT_EQ(tit("CONTA_ACRESCIMO1").AsInteger(), 101);
            EXPECT_DOUBLE_EQ(tit("ACRESCIMOS").AsFloat(), 5);
            t.CancelUpdates();
        }
    }
    EXPECT_EQ(scalar(u"SELECT count(*) FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER WHERE ACRESCIMO1 <> 0 OR DESCONTO1 <> 0 "
                     "OR ACRESCIMO2 <> 0 OR DESCONTO2 <> 0"_s)
                  .toInt(),
              0);
}

TEST_F(EditorLiquidacao, GrossValueMayNotGrowInBrazilElsewhereOnlyByWholeUnits)
{
    struct Caso
    {
        int pais;
        double bruto;
        bool aceito;
    };
    // The gross value starts at the title's 100,00 open.
    const Caso casos[] = {{1, 100.00, true},  {1, 100.01, false}, {1, 99.99, true},   {2, 100.40, true},
                          {2, 100.50, true},  {2, 100.60, false}, {2, 101.50, false}, {2, 99.50, true}};
    abre({11});
    Query& t = *editor->Q_Transacao_Titulo_Receber;
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.pais << " " << c.bruto);
        exec(u"UPDATE KORVA_FIS.EMPRESA SET ID_PAIS = :p"_s, {{u"p"_s, c.pais}});
        t.Edit();
        tit("VALOR_BRUTO").setAsFloat(c.bruto);
        if (c.aceito) {
            EXPECT_NO_THROW(t.Post());
        } else {
            dialogs->queue(DialogButton::Ok);
            EXPECT_THROW(t.Post(), SilentAbort);
            EXPECT_EQ(dialogs->shownTexts().last(), u"Total de Valor Bruto maior que Valor do Título!"_s);
            t.Cancel();
        }
        t.CancelUpdates();
    }
}

TEST_F(EditorLiquidacao, LiquidationDateStaysWhileAnItemWasIssuedOnAnotherDay)
{
    abre({11});
    const double id = editor->v_id_transacao_liquidacao;
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_TIPO_BAIXA, ID_TRANSACAO_LIQUIDACAO, CODIGO_TIPO_BAIXA, VALOR) "
         "VALUES (70, :id, 2, 100)"_s,
         {{u"id"_s, id}});
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_RECEBIMENTO (ID_TRANSACAO_RECEBIMENTO, ID_TRANSACAO_TIPO_BAIXA, VALOR, DATA_EMISSAO) "
         "VALUES (71, 70, 100, TO_DATE('10/12/2026', 'DD/MM/YYYY'))"_s);

    editor->dbdDataBaixaEnter();
    cab("DATA_BAIXA").setAsDate(QDate(2026, 12, 11));
    dialogs->queue(DialogButton::Ok);
    EXPECT_THROW(editor->VerificaDataBaixa(), SilentAbort);
    EXPECT_TRUE(dialogs->shownTexts().last().startsWith(u"ATENÇÃO: A \"Data Baixa\" não pode ser alterada"_s));
    EXPECT_EQ(cab("DATA_BAIXA").AsDateTime().date(), QDate(2026, 12, 10));

    // Once the item carries the new date, the change stands.
    exec(u"UPDATE KORVA_FIN.TRANSACAO_RECEBIMENTO SET DATA_EMISSAO = TO_DATE('11/12/2026', 'DD/MM/YYYY')"_s);
    cab("DATA_BAIXA").setAsDate(QDate(2026, 12, 11));
    EXPECT_NO_THROW(editor->VerificaDataBaixa());
    EXPECT_EQ(cab("DATA_BAIXA").AsDateTime().date(), QDate(2026, 12, 11));
}

TEST_F(EditorLiquidacao, ClosingRemovesEveryProvisionalRow)
{
    abre({11, 12});
    const double id = editor->v_id_transacao_liquidacao;
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_TIPO_BAIXA, ID_TRANSACAO_LIQUIDACAO, CODIGO_TIPO_BAIXA, VALOR) "
         "VALUES (70, :id, 2, 150)"_s,
         {{u"id"_s, id}});
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_RECEBIMENTO (ID_TRANSACAO_RECEBIMENTO, ID_TRANSACAO_TIPO_BAIXA, VALOR) VALUES (71, 70, 150)"_s);
    InsereClausulaIn(99, 500);
    EXPECT_EQ(provisorias(), (QList<int>{1, 2, 1, 1}));
    editor->close();
    EXPECT_EQ(provisorias(), (QList<int>{0, 0, 0, 0}));
    EXPECT_EQ(scalar(u"SELECT count(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 99"_s).toInt(), 0);
}

TEST_F(EditorLiquidacao, AFailedCreationLeavesKeyZeroAndNothingToDrop)
{
    exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = TO_DATE('05/12/2026', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_RECEBER = 12"_s);
    lista({11, 12});
    editor = std::make_unique<TF_Liquidacao_Titulo_Detalhe>(janela.get());
    EXPECT_ANY_THROW(editor->validarTitulos());
    EXPECT_EQ(editor->v_id_transacao_liquidacao, 0);
    EXPECT_EQ(provisorias(), (QList<int>{0, 0, 0, 0}));
    editor->close();
    EXPECT_EQ(provisorias(), (QList<int>{0, 0, 0, 0}));
}

TEST_F(EditorLiquidacao, TheSameCurrencyLeftTwiceConvertsOnce)
{
    configura(Dolar, 0, 0);
    abre({21});
    EXPECT_EQ(brutos(), (QList<QVariantList>{{21, 100.0}}));
    cab("CODIGO_INDICE").setAsInteger(Real);
    editor->dbMoedaExit();
    EXPECT_EQ(brutos(), (QList<QVariantList>{{21, 500.0}}));
    EXPECT_EQ(scalar(u"SELECT CODIGO_INDICE FROM KORVA_FIN.TRANSACAO_LIQUIDACAO"_s).toInt(), Real);
    EXPECT_EQ(editor->v_moeda_aplicada, Real);

    // Leaving again with reais restates nothing: the row keeps what it holds.
    exec(u"UPDATE KORVA_FIN.TRANSACAO_TITULO_RECEBER SET VALOR_BRUTO = 480"_s);
    editor->dbMoedaExit();
    EXPECT_EQ(brutos(), (QList<QVariantList>{{21, 480.0}}));
}

TEST_F(EditorLiquidacao, NationalCurrencyHidesTheRateAForeignOneShowsItsRate)
{
    configura(Dolar, 0, 0);
    abre({11});
    cab("CODIGO_INDICE").setAsInteger(Dolar);
    editor->dbMoedaExit();
    EXPECT_DOUBLE_EQ(cab("TC_VALOR").AsFloat(), 5);
    EXPECT_FALSE(editor->dbTcValor->isHidden());
    EXPECT_EQ(brutos(), (QList<QVariantList>{{11, 20.0}}));

    cab("CODIGO_INDICE").setAsInteger(Real);
    editor->dbMoedaExit();
    EXPECT_DOUBLE_EQ(cab("TC_VALOR").AsFloat(), 1);
    EXPECT_TRUE(editor->dbTcValor->isHidden());
    EXPECT_TRUE(editor->lblCambio->isHidden());
    EXPECT_EQ(brutos(), (QList<QVariantList>{{11, 100.0}}));
}

} // namespace
