// The supplier credit window: settlements added at once and through the settlement dialog, their
// accounts changed, removed; the credit identified while the linked nets equal its value; each
// settlement, its link and the credit's state in one transaction; the close rule; read-only use.
#include "dbserver/ServerClock.h"
#include "dbserver/ServerSession.h"
#include "payments/TF_IdentificacaoCreditoPagarDetalhe.h"
#include "payments/TF_IdentificacaoCreditoPagarDetalheTitulo.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "host/LibraryGlobals.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/UiDriver.h"
#include "tests/framework/FrameworkTest.h"

#include <QComboBox>
#include <QLineEdit>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The fixed server clock starts at this day, so it is the identification date the credit must
// receive; due dates and late days of the titles are counted from it.
const QDate kHoje(2026, 3, 11); // a Wednesday
// Nine days before kHoje, so the settlement dialog's two dates, the credit's and today's, can be
// told apart.
const QDate kDataCredito(2026, 3, 2);

// What the register gives the window for one credit.
constexpr auto kSqlCredito = R"(SELECT C.*, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, TB.DESCRICAO DESCRICAO_TIPO_BAIXA,
       NS.NUMERO_NOTA_SAIDA DOCUMENTO, NS.CODIGO_INDICE, I.CIFRA CIFRA_INDICE, NS.CODIGO_EMPRESA,
       C.VALOR - NVL((SELECT SUM(R.VALOR_LIQUIDO) FROM KORVA_FIN.PAGAMENTO_FATURA R, KORVA_FIN.CREDITO_PAGAR_IDENTIFICADO CI
                       WHERE CI.ID_CREDITO_PAGAR = C.ID_CREDITO_PAGAR AND R.ID_PAGAMENTO_FATURA = CI.ID_PAGAMENTO_FATURA), 0) VALOR_PENDENTE
  FROM KORVA_FIN.CREDITO_PAGAR C, KORVA_MAT.FORNECEDOR F, KORVA_FIN.TIPO_BAIXA TB, KORVA_FIN.INDICE I,
       KORVA_MAT.NOTA_SAIDA NS, KORVA_MAT.NOTA_DEVOLUCAO ND
 WHERE F.CODIGO_FORNECEDOR = C.CODIGO_FORNECEDOR AND TB.CODIGO_TIPO_BAIXA = C.CODIGO_TIPO_BAIXA
   AND ND.ID_NOTA_DEVOLUCAO = C.ID_NOTA_DEVOLUCAO AND NS.SEQUENCIAL_NOTA_SAIDA = ND.SEQUENCIAL_NOTA_SAIDA
   AND I.CODIGO_INDICE = NS.CODIGO_INDICE AND C.ID_CREDITO_PAGAR = :chave)";

// Works on one credit of 1000 for supplier 10 and two open titles, 101 of 600 and 102 of 400, that
// together make exactly its value. The query, its data source and the window are shared state that
// abre rebuilds, while the tables keep whatever earlier steps of the same test wrote.
class IdentificacaoCredito : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // The server clock is global and points into this fixture, so TearDown must take it back
        // before the fixture is destroyed.
        setServerClockForTesting(&relogio);
        // This user is the one identificacao must return once the credit is identified.
        sessionOf(handle)->user = u"MARIA"_s;
        // The second currency is used by title 104 alone, which must be refused because the
        // credit's note is in currency 1.
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA) VALUES (1, 'Real', 'R$', ',0.00'), "
             "(2, 'Dólar', 'US$', ',0.00')"_s);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_NACIONAL = 1"_s);
        exec(u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Norte', 1), "
             "(2, 'Frigorífico Sul', 1)"_s);
        exec(u"INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('MARIA', 1), ('MARIA', 2)"_s);
        // Company 1 becomes the working company: title 105 and account 4101, both of company 2,
        // then count as nonexistent.
        exec(u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"_s);
        // Leaf accounts 3101 (addition) and 3201 (discount) of company 1, a parent 31, and 4101 of company 2.
        exec(u"INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, ATIVA, CODIGO_CONTA_PAI) "
             "VALUES (31, 1, 31, 'Despesas', 1, NULL), (3101, 1, 3101, 'Juros pagos', 1, 31), (3102, 1, 3102, 'Multas pagas', 1, 31), "
             "(3201, 1, 3201, 'Descontos obtidos', 1, NULL), (4101, 2, 4101, 'Juros (Sul)', 1, NULL)"_s);
        // 3101 and 3201 are the accounts a settlement starts with. A test that needs the refusal
        // for missing parameters deletes this row after the window is open.
        exec(u"INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, PAG_ACRESCIMO1, PAG_DESCONTO1, PAG_ACRESCIMO1_OUTROS, "
             "PAG_ACRESCIMO1_MULTA, PAG_ACRESCIMO1_MORA, PAG_DESCONTO1_ABATIMENTO, PAG_DESCONTO1_DESCONTO_ATE, "
             "PAG_DESCONTO1_DESCONTO_DIARIO, PAG_ACRESCIMO1_PERMITE_CONTA, PAG_ACRESCIMO2_PERMITE_CONTA, "
             "PAG_DESCONTO1_PERMITE_CONTA, PAG_DESCONTO2_PERMITE_CONTA, PAG_ACRESCIMO1_PERMITE_VALOR, "
             "PAG_ACRESCIMO2_PERMITE_VALOR, PAG_DESCONTO1_PERMITE_VALOR, PAG_DESCONTO2_PERMITE_VALOR) "
             "VALUES (1, 3101, 3201, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'Duplicata')"_s);
        exec(u"INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, SITUACAO, RAZAO_SOCIAL, CGC) VALUES "
             "(10, 'A', 'Fornecedor A', '11222333000181'), (20, 'A', 'Fornecedor B', '22333444000172')"_s);
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO) VALUES (5, 'Crédito de devolução')"_s);
        // The credit has no company or currency of its own: kSqlCredito reaches them through
        // return note 80 and outgoing note 70. Its joins are inner, so without either note the
        // credit would not be found.
        exec(u"INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NUMERO_NOTA_SAIDA, CODIGO_INDICE) "
             "VALUES (70, 1, 4455, 1)"_s);
        exec(u"INSERT INTO KORVA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA) VALUES (80, 70, 1)"_s);
        exec(u"INSERT INTO KORVA_FIN.CREDITO_PAGAR (ID_CREDITO_PAGAR, CODIGO_FORNECEDOR, ID_NOTA_DEVOLUCAO, CODIGO_TIPO_BAIXA, "
             "DATA, VALOR) VALUES (1, 10, 80, 5, :D, 1000)"_s,
             {{u"D"_s, kDataCredito}});
        titulo({.chave = 101, .valor = 600});
        titulo({.chave = 102, .valor = 400});
    }

    // The order matters: the window refers to both the query and the data source and goes first,
    // the data source lets go of the query next, and only then is the query freed.
    void TearDown() override
    {
        janela.reset();
        ds.setDataSet(nullptr);
        credito.reset();
        setServerClockForTesting(nullptr);
        FrameworkTest::TearDown();
    }

    // The defaults describe a title the credit accepts. A refusal case changes a single field, so
    // its message can come from that field alone.
    struct Titulo
    {
        int chave;
        double valor = 100;
        int fornecedor = 10;
        int indice = 1;
        int local = 1;
        QDate baixa = {};
    };
    // Both company columns take t.local. The title is due in 10 days, so it carries no late
    // charges unless a test moves its dates, and an invalid baixa is stored as null, which leaves
    // the title open.
    void titulo(const Titulo& t)
    {
        exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
             "NUMERO_TITULO, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO, "
             "DATA_VENCIMENTO_ORIGINAL, VALOR, DATA_BAIXA, ORIGEM, SITUACAO_APROVACAO) "
             "VALUES (:K, :L, :L, :N, :F, 1, :I, :EM, :V, :V, :VAL, :B, 'D', 'A')"_s,
             {{u"K"_s, t.chave}, {u"L"_s, t.local}, {u"N"_s, u"T%1"_s.arg(t.chave)}, {u"F"_s, t.fornecedor},
              {u"I"_s, t.indice}, {u"EM"_s, kHoje.addDays(-30)}, {u"V"_s, kHoje.addDays(10)}, {u"VAL"_s, t.valor},
              {u"B"_s, t.baixa.isValid() ? QVariant(t.baixa) : QVariant()}});
    }

    // Can be called again within a test: the old window is destroyed before the query it uses. A
    // reference returned by an earlier call is then dangling, so code after a second call must use
    // the new reference or janela.
    TF_IdentificacaoCreditoPagarDetalhe& abre(bool somenteLeitura = false)
    {
        janela.reset();
        ds.setDataSet(nullptr);
        credito = std::make_unique<Query>(&DataBase());
        credito->SQL.setText(QString::fromUtf8(kSqlCredito));
        credito->CachedUpdates = true;
        credito->ParamByName(u"chave"_s).setAsInteger(1);
        credito->Open();
        janela = std::make_unique<TF_IdentificacaoCreditoPagarDetalhe>(*credito, &ds);
        ds.setDataSet(credito.get());
        // Comes before FormShow, so the window is already read-only when its show handler runs.
        if (somenteLeitura)
            PreparaSomenteLeitura(*janela);
        // The handler is called directly and the window stays hidden; tests of the close rule call
        // show() themselves.
        janela->FormShow();
        return *janela;
    }

    /// Runs a handler as its control would: a refusal ends it silently.
    template <class F>
    bool roda(F&& handler)
    {
        // Only SilentAbort becomes false. A database error passes through, which is why a refused
        // title is tested with EXPECT_FALSE and a failing trigger with EXPECT_THROW.
        try {
            handler();
            return true;
        } catch (const SilentAbort&) {
            return false;
        }
    }

    /// "&Baixar" of the title typed as its key.
    bool baixa(int chave)
    {
        janela->edPesquisa->setText(QString::number(chave));
        return roda([this] { janela->b_baixarClick(); });
    }

    /// "Baixar(&Detalhes)": acao fills the settlement dialog, then its OK.
    void baixaDetalhe(int chave, const std::function<void(TF_IdentificacaoCreditoPagarDetalheTitulo&)>& acao)
    {
        janela->edPesquisa->setText(QString::number(chave));
        // Must be registered before the click: the dialog is modal, and the click does not return
        // until the dialog has closed.
        whenModal([this, acao](QWidget* w) {
            auto* d = qobject_cast<TF_IdentificacaoCreditoPagarDetalheTitulo*>(w);
            ASSERT_NE(d, nullptr);
            acao(*d);
            // Any failure of OK ends here, so the caller sees no exception and must look at the
            // tables to learn whether the settlement was saved. The answer "No" is queued first
            // because leaving with unsaved changes asks a question, and the dialog has to close
            // for the click to return.
            try {
                d->B_GravaClick();
            } catch (const std::exception&) {
                dialogs->queue(DialogButton::No);
                d->B_Sair->Click();
            }
        });
        janela->b_baixardetalheClick();
    }

    /// (title, net) of the credit's payment rows, by title.
    QList<QVariantList> liquidacoes()
    {
        // Goes through the link table, so a payment without its link does not appear here; tests
        // also count the rows of PAGAMENTO_FATURA to find one left behind.
        return rows(u"SELECT R.SEQUENCIAL_TITULO_PAGAR, R.VALOR_LIQUIDO FROM KORVA_FIN.PAGAMENTO_FATURA R "
                    "JOIN KORVA_FIN.CREDITO_PAGAR_IDENTIFICADO CI ON CI.ID_PAGAMENTO_FATURA = R.ID_PAGAMENTO_FATURA "
                    "WHERE CI.ID_CREDITO_PAGAR = 1 ORDER BY 1"_s);
    }

    /// (identification date, user) of the credit.
    QVariantList identificacao()
    {
        // DATE drops the time of day, so the result compares with kHoje as ISO text. A credit not
        // yet identified gives two nulls, which is kPendente.
        return rows(u"SELECT DATE(DATA_IDENTIFICACAO), USUARIO_IDENTIFICACAO FROM KORVA_FIN.CREDITO_PAGAR WHERE ID_CREDITO_PAGAR = 1"_s)
            .value(0);
    }

    // Zero proves that neither a payment nor a link was left, since two row counts cannot cancel
    // out.
    int tudo() { return rowCount(u"KORVA_FIN.PAGAMENTO_FATURA"_s) + rowCount(u"KORVA_FIN.CREDITO_PAGAR_IDENTIFICADO"_s); }

    FixedClock relogio{QDateTime(kHoje, QTime(10, 0))};
    // Members are destroyed in reverse order, so the window declared last goes before the data
    // source and the query it refers to.
    std::unique_ptr<Query> credito;
    DataSource ds;
    std::unique_ptr<TF_IdentificacaoCreditoPagarDetalhe> janela;
};

const QVariantList kPendente{QVariant(), QVariant()};

TEST_F(IdentificacaoCredito, DuasBaixasIdentificamEExcluirQualquerUmaVoltaAPendente)
{
    // 0 removes title 101 and 1 removes title 102, so the credit must return to pending whichever
    // settlement goes, the first or the one that completed it.
    for (int excluida : {0, 1}) {
        SCOPED_TRACE(excluida);
        // Links go before the payments they point to. The reset writes nothing to TITULO_PAGAR, so
        // the second pass counts on the deleted payment leaving title 102 open again.
        exec(u"DELETE FROM KORVA_FIN.CREDITO_PAGAR_IDENTIFICADO"_s);
        exec(u"DELETE FROM KORVA_FIN.PAGAMENTO_FATURA"_s);
        exec(u"UPDATE KORVA_FIN.CREDITO_PAGAR SET DATA_IDENTIFICACAO = NULL, USUARIO_IDENTIFICACAO = NULL"_s);
        TF_IdentificacaoCreditoPagarDetalhe& w = abre();
        ASSERT_TRUE(baixa(101));
        // 600 of 1000 is linked: 400 is still pending and the credit is not identified yet.
        EXPECT_EQ(identificacao(), kPendente);
        EXPECT_DOUBLE_EQ(credito->FieldByName(u"VALOR_PENDENTE"_s).AsFloat(), 400);
        EXPECT_TRUE(w.edPesquisa->text().isEmpty());
        EXPECT_FALSE(w.b_baixar->isEnabled());
        ASSERT_TRUE(baixa(102));
        EXPECT_EQ(liquidacoes(), (QList<QVariantList>{{101, 600.0}, {102, 400.0}}));
        // 600 + 400 = 1000 equals the credit's value, so the second settlement also writes the
        // date and the user.
        EXPECT_EQ(identificacao(), (QVariantList{kHoje.toString(Qt::ISODate), u"MARIA"_s}));
        EXPECT_DOUBLE_EQ(credito->FieldByName(u"VALOR_PENDENTE"_s).AsFloat(), 0);
        EXPECT_EQ(w.lbTotal->text(), u"1.000,00"_s);
        // A title settled in full is paid.
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE DATA_BAIXA IS NOT NULL"_s).toInt(), 2);

        // The removal acts on the row at the cursor, so the cursor must be on the chosen title
        // first.
        ASSERT_TRUE(w.Q_Titulo->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 101 + excluida));
        dialogs->queue(DialogButton::Yes);
        ASSERT_TRUE(roda([&] { w.b_excluiClick(); }));
        EXPECT_EQ(liquidacoes().size(), 1);
        EXPECT_EQ(rowCount(u"KORVA_FIN.PAGAMENTO_FATURA"_s), 1);
        EXPECT_EQ(identificacao(), kPendente);
        // A null DATA_BAIXA shows that removing the settlement also reopened the title.
        EXPECT_EQ(scalar(u"SELECT DATA_BAIXA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :K"_s,
                         {{u"K"_s, 101 + excluida}}),
                  QVariant());
        // Without 101 the remaining 400 leaves 600 pending; without 102 the remaining 600 leaves
        // 400.
        EXPECT_DOUBLE_EQ(credito->FieldByName(u"VALOR_PENDENTE"_s).AsFloat(), excluida == 0 ? 600 : 400);
    }
}

TEST_F(IdentificacaoCredito, TotaisIguaisNoCentavoIdentificamEAcimaDoValorNaoFecha)
{
    TF_IdentificacaoCreditoPagarDetalhe& w = abre();
    ASSERT_TRUE(baixa(101));
    // 400,004 shows as 400,00: the totals match to the cent.
    baixaDetalhe(102, [](TF_IdentificacaoCreditoPagarDetalheTitulo& d) {
        // The open value at the credit's date and at today.
        EXPECT_EQ(d.lbDataBase->text(), u"02/03/2026"_s);
        EXPECT_EQ(d.lbDataDia->text(), u"11/03/2026"_s);
        UiDriver::typeInto(d.DBEdit1, u"400,004"_s);
    });
    // 600 + 400,004 = 1000,004, which is 1.000,00 to the cent, so the third decimal does not keep
    // the credit pending.
    EXPECT_EQ(identificacao(), (QVariantList{kHoje.toString(Qt::ISODate), u"MARIA"_s}));
    w.show();
    ASSERT_TRUE(w.close());

    // 400,01 makes 1.000,01: the window refuses to close until a settlement changes.
    abre();
    // The window has to be visible here, or isVisible below could not show that the close was
    // refused.
    janela->show();
    // Row 2 is title 102. It must be removed before it can be settled again with another value,
    // because a paid title is refused.
    janela->Q_Titulo->setRecNo(2);
    dialogs->queue(DialogButton::Yes);
    ASSERT_TRUE(roda([&] { janela->b_excluiClick(); }));
    baixaDetalhe(102, [](TF_IdentificacaoCreditoPagarDetalheTitulo& d) {
        UiDriver::typeInto(d.DBEdit1, u"400,01"_s);
    });
    // Identification needs equal totals, not just a covered value: 1.000,01 against 1.000,00 stays
    // pending.
    EXPECT_EQ(identificacao(), kPendente);
    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(janela->close());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(dialogs->shownTexts().last(), u"ATENÇÃO: O Total líquido dos títulos, ultrapassa o valor do crédito !"_s);
    janela->Q_Titulo->setRecNo(2);
    dialogs->queue(DialogButton::Yes);
    ASSERT_TRUE(roda([&] { janela->b_excluiClick(); }));
    // With 600 linked the credit is still pending, yet the window closes: only a total above the
    // value holds it open.
    EXPECT_TRUE(janela->close());
}

TEST_F(IdentificacaoCredito, TitulosRecusados)
{
    titulo({.chave = 103, .fornecedor = 20});
    titulo({.chave = 104, .indice = 2});
    titulo({.chave = 105, .local = 2});
    // A paid title, one of another company and one that does not exist all get the same message.
    titulo({.chave = 106, .baixa = kHoje.addDays(-1)});
    struct Caso
    {
        int chave;
        const char* mensagem;
    };
    const Caso casos[] = {
        {103, "Este título não pertence ao fornecedor do crédito !"},
        {104, "Título pagar de moeda diferente do crédito !"},
        {105, "Título pagar inexistente nesta empresa!"},
        {106, "Título pagar inexistente nesta empresa!"},
        {999, "Título pagar inexistente nesta empresa!"},
    };
    // One window serves all the cases, so each refusal must leave it ready for the next key.
    TF_IdentificacaoCreditoPagarDetalhe& w = abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(baixa(c.chave));
        EXPECT_EQ(dialogs->shownTexts().last(), QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(w.edPesquisa->text().isEmpty());
        // The row begun for the refused title is cancelled, not just left unsaved: the dataset is
        // back to browsing and empty.
        EXPECT_EQ(w.Q_Titulo->State(), dsBrowse);
        EXPECT_TRUE(w.Q_Titulo->IsEmpty());
    }
    EXPECT_EQ(tudo(), 0);

    // Without finance parameters the row stays, unsaved.
    exec(u"DELETE FROM KORVA_FIN.PARAMETROS"_s);
    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(baixa(101));
    EXPECT_EQ(dialogs->shownTexts().last(), u"Parâmetros Financeiros inexistente nesta empresa!"_s);
    // Unlike the refusals above, this one leaves the new row in insert state.
    EXPECT_EQ(w.Q_Titulo->State(), dsInsert);
    EXPECT_EQ(tudo(), 0);
}

TEST_F(IdentificacaoCredito, PagamentoEVinculoNumaTransacao)
{
    // The quotes make the dotted name a single table name; without them SQLite would read the part
    // before the dot as a schema. The trigger rejects only the link, so a payment saved in a
    // transaction of its own would survive and be counted by tudo.
    exec(u"CREATE TRIGGER FALHA_VINCULO BEFORE INSERT ON \"KORVA_FIN.CREDITO_PAGAR_IDENTIFICADO\" "
         "BEGIN SELECT RAISE(ABORT, 'vínculo recusado'); END"_s);
    // Both ways of settling are tried: false is the direct button, true the settlement dialog.
    for (bool detalhes : {false, true}) {
        SCOPED_TRACE(detalhes);
        TF_IdentificacaoCreditoPagarDetalhe& w = abre();
        if (detalhes) {
            // The dialog is accepted as proposed. baixaDetalhe catches the failure, so only the
            // checks below reveal it.
            baixaDetalhe(101, [](TF_IdentificacaoCreditoPagarDetalheTitulo&) {});
        } else {
            EXPECT_THROW(baixa(101), std::exception);
        }
        EXPECT_EQ(tudo(), 0);
        EXPECT_EQ(scalar(u"SELECT DATA_BAIXA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 101"_s), QVariant());
        // The failed row must not wait in the dataset either, or a later save could write it.
        EXPECT_FALSE(w.Q_Titulo->UpdatesPending());
    }
    exec(u"DROP TRIGGER FALHA_VINCULO"_s);
    // The same window settles the same title once the link is accepted, so the failure left
    // nothing that blocks a retry.
    ASSERT_TRUE(baixa(101));
    EXPECT_EQ(liquidacoes(), (QList<QVariantList>{{101, 600.0}}));
}

TEST_F(IdentificacaoCredito, EstadoDoCreditoNaMesmaTransacaoDaBaixaEDaExclusao)
{
    TF_IdentificacaoCreditoPagarDetalhe& w = abre();
    // Settled before the trigger exists, because from then on every update of the credit fails.
    ASSERT_TRUE(baixa(101));
    exec(u"CREATE TRIGGER FALHA_CREDITO BEFORE UPDATE ON \"KORVA_FIN.CREDITO_PAGAR\" "
         "BEGIN SELECT RAISE(ABORT, 'crédito bloqueado'); END"_s);
    // Title 102 would bring the total to 1000 and so identify the credit. That update fails and
    // must take the payment and its link with it.
    EXPECT_THROW(baixa(102), std::exception);
    EXPECT_EQ(liquidacoes(), (QList<QVariantList>{{101, 600.0}}));
    EXPECT_EQ(rowCount(u"KORVA_FIN.PAGAMENTO_FATURA"_s), 1);

    dialogs->queue(DialogButton::Yes);
    // The removal writes the credit's state too, so when that fails the payment and the link must
    // both still be there.
    EXPECT_THROW(w.b_excluiClick(), std::exception);
    EXPECT_EQ(liquidacoes(), (QList<QVariantList>{{101, 600.0}}));
    EXPECT_EQ(rowCount(u"KORVA_FIN.CREDITO_PAGAR_IDENTIFICADO"_s), 1);
}

TEST_F(IdentificacaoCredito, ModificaGravaSoAsContasEDeOutraEmpresaERecusada)
{
    titulo({.chave = 107, .valor = 300});
    exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET DESPESAS = 12 WHERE SEQUENCIAL_TITULO_PAGAR = 107"_s);
    TF_IdentificacaoCreditoPagarDetalhe& w = abre();
    ASSERT_TRUE(baixa(107));
    const auto linha = [this] {
        return rows(u"SELECT VALOR_BRUTO, ACRESCIMO1, VALOR_LIQUIDO, CONTA_ACRESCIMO1 FROM KORVA_FIN.PAGAMENTO_FATURA"_s).value(0);
    };
    // The expenses of 12 go to addition 1 with its default account: 300 + 12 = 312.
    EXPECT_EQ(linha(), (QVariantList{300.0, 12.0, 312.0, 3101}));

    struct Caso
    {
        const char* conta;
        const char* mensagem; // null: saved
        QVariant chave;
    };
    // The saving case has to be last: the refused ones expect account 3101 still in place. 4101
    // belongs to company 2, and 31 is the parent of 3101.
    const Caso casos[] = {
        {"4101", "Conta inexistente para esta empresa !", 3101},
        {"31", "A conta acréscimo 1 não é do último nível !", 3101},
        {"3102", nullptr, 3102},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conta);
        whenModal([&](QWidget* janelaModal) {
            auto* d = qobject_cast<TF_IdentificacaoCreditoPagarDetalheTitulo*>(janelaModal);
            ASSERT_NE(d, nullptr);
            EXPECT_TRUE(d->DBEdit1->isReadOnly());
            EXPECT_TRUE(d->DBEdit7->isReadOnly());
            // Even an amount changed behind the read-only edits is not written.
            janela->Q_Titulo->FieldByName(u"ACRESCIMO1"_s).setAsFloat(99);
            UiDriver::typeInto(d->DBEdit11, QString::fromUtf8(c.conta));
            if (c.mensagem)
                dialogs->queue(DialogButton::Ok);
            try {
                d->B_GravaClick();
            } catch (const SilentAbort&) {
                // After a refusal the account typed is still unsaved, so leaving asks a question;
                // "No" lets the dialog close.
                dialogs->queue(DialogButton::No);
                d->B_Sair->Click();
            }
        });
        w.b_modificaClick();
        if (c.mensagem) {
            // The last text is the question asked on leaving, so the refusal is the one before it.
            EXPECT_EQ(dialogs->shownTexts().value(dialogs->shownTexts().size() - 2), QString::fromUtf8(c.mensagem));
        }
        // The addition is still 12 and not 99, and only the account differs after the saved case.
        EXPECT_EQ(linha(), (QVariantList{300.0, 12.0, 312.0, c.chave}));
    }
}

TEST_F(IdentificacaoCredito, ValoresPropostosDoTitulo)
{
    // Due in 5 days; the server's clock in the evening: whole days give 5 × 2,00.
    relogio.set(QDateTime(kHoje, QTime(18, 0)));
    // ajuste is the SET list applied to a title of 500, with :H as today; the four numbers are the
    // payment expected from it.
    struct Caso
    {
        const char* nome;
        const char* ajuste;
        double bruto, acrescimo1, desconto1, liquido;
    };
    // Expenses and interest add up, 10 + 5 = 15, giving 515. A rebate of 20 makes the gross 480,
    // and the fixed 30 leaves 450. Ten percent of 500 is 50. Three days late cost the fine of 7
    // plus 3 × 1,00, so 10 is added.
    const Caso casos[] = {
        {"despesas e juros no acréscimo 1", "DESPESAS = 10, VALOR_JUROS = 5", 500, 15, 0, 515},
        // The open value already leaves the rebate out: only the fixed discount comes off (the rebate
        // was taken off a second time, 450,00 owed and 430,00 paid).
        {"desconto fixo sem o abatimento de novo", "ABATIMENTO = 20, DESCONTO = 30, TIPO_DESCONTO = 'V', DATA_DESCONTO = :H",
         480, 0, 30, 450},
        {"desconto percentual do bruto", "DESCONTO = 10, TIPO_DESCONTO = 'P', DATA_DESCONTO = :H", 500, 0, 50, 450},
        {"desconto diário em dias inteiros", "DESCONTO_DIARIO = 2, DATA_VENCIMENTO_ORIGINAL = :H + 5", 500, 0, 10, 490},
        {"multa e mora em atraso", "MULTA = 7, MORA_DIARIA = 1, DATA_VENCIMENTO_ORIGINAL = :H - 3", 500, 10, 0, 510},
    };
    int chave = 200;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        titulo({.chave = ++chave, .valor = 500});
        exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET %1 WHERE SEQUENCIAL_TITULO_PAGAR = :K"_s.arg(QString::fromUtf8(c.ajuste)),
             {{u"K"_s, chave}, {u"H"_s, kHoje}});
        abre();
        // The settlements of earlier cases stay on the credit: 515 + 450 + 450 = 1415 already
        // passes 1000 at the third case. A total above the value blocks closing, not settling.
        ASSERT_TRUE(baixa(chave));
        EXPECT_EQ(rows(u"SELECT VALOR_BRUTO, ACRESCIMO1, DESCONTO1, VALOR_LIQUIDO FROM KORVA_FIN.PAGAMENTO_FATURA "
                       "WHERE SEQUENCIAL_TITULO_PAGAR = :K"_s,
                       {{u"K"_s, chave}}),
                  (QList<QVariantList>{{c.bruto, c.acrescimo1, c.desconto1, c.liquido}}));
    }
}

TEST_F(IdentificacaoCredito, SomenteLeituraNaoMudaNadaEFechaSempre)
{
    abre();
    // 1200 is 200 above the credit's value, a state in which an editable window would refuse to
    // close.
    baixaDetalhe(101, [](TF_IdentificacaoCreditoPagarDetalheTitulo& d) { UiDriver::typeInto(d.DBEdit1, u"1200"_s); });
    ASSERT_EQ(liquidacoes(), (QList<QVariantList>{{101, 1200.0}}));

    TF_IdentificacaoCreditoPagarDetalhe& w = abre(true);
    // Compared with the count at the end, this proves that neither the clicks nor the close showed
    // a message.
    const qsizetype mensagens = dialogs->shownTexts().size();
    w.show();
    refuseModal();
    EXPECT_TRUE(w.edPesquisa->isReadOnly());
    for (SpeedButton* b : {w.b_titulos, w.b_baixar, w.b_baixardetalhe, w.b_modifica, w.b_exclui}) {
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        // Clicking the disabled button as well checks that its handler does not run.
        b->Click();
    }
    // These actions are a second way to modify and remove, apart from the buttons, so they too
    // must change nothing.
    w.Modifica1->trigger();
    w.Exclui1->trigger();
    EXPECT_FALSE(w.B_Novo->isVisible());
    EXPECT_FALSE(w.Grava1->isEnabled());
    EXPECT_TRUE(w.B_Sair->isEnabled());
    EXPECT_EQ(liquidacoes(), (QList<QVariantList>{{101, 1200.0}}));
    // Over the value, and nothing here can change that: it closes all the same.
    EXPECT_TRUE(w.close());
    EXPECT_EQ(dialogs->shownTexts().size(), mensagens);
}

} // namespace
