// The record rules of the receivable-title dataset: the checks before a post in their order, with
// their messages, the cost-object rules of the unified chart, what an alteration never writes, and the
// due date moved past a weekend after the post.
#include "tests/receivables/TituloReceberTest.h"

#include "platform/core/Clock.h"

#include <functional>

namespace {

// A Monday, fixed so that dates can be written out literally: it is the default issue date of a
// new title and the upper end of the range 05/03/2025 to 10/03/2025 quoted by the issue date
// messages.
const QDate kHoje(2025, 3, 10);

class RegrasTituloReceberTest : public TituloReceberTest
{
protected:
    void SetUp() override
    {
        TituloReceberTest::SetUp();
        // The clock goes in before criaRegistro(), so whatever asks for the current date from here
        // on gets kHoje.
        setClockForTesting(&relogio);
        criaRegistro();
        // The query is closed while its parameters change and reopened with them. The alteration
        // test later reopens it with these same values and must find title 30, which already has a
        // settlement date.
        Q->Close();
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            Q->ParamByName(QLatin1String(p)).setAsString(u"S"_s);
        Q->ParamByName(u"EMPRESA"_s).setValue(0);
        Q->ParamByName(u"CHAVE"_s).setValue(0);
        Q->Open();
    }
    void TearDown() override
    {
        // The clock is registered by address and relogio is a member of the fixture, so the
        // pointer is withdrawn before the fixture is destroyed.
        setClockForTesting(nullptr);
        TituloReceberTest::TearDown();
    }

    Field& campo(const char* nome) { return Q->FieldByName(QLatin1String(nome)); }

    /// Posts expecting a refusal with that message (its dialog answered); the row stays in insert.
    void recusa(const QString& mensagem)
    {
        // The answer must be queued before the post, because the dialog opens inside posta().
        dialogs->queue(DialogButton::Ok);
        const qsizetype antes = dialogs->shown().size();
        EXPECT_FALSE(posta());
        // This stops the helper before last() is read when no message came. An ASSERT inside a
        // helper returns only from the helper, so the calling test carries on.
        ASSERT_EQ(dialogs->shown().size(), antes + 1) << "one message for a refusal";
        EXPECT_EQ(dialogs->shown().last().text, mensagem);
        // Callers build on this state: the first test corrects the same row and posts it again,
        // and the cost object test cancels it.
        EXPECT_EQ(Q->State(), dsInsert);
    }

    FixedClock relogio{QDateTime(kHoje, QTime(10, 0))};
};

TEST_F(RegrasTituloReceberTest, TheChecksRefuseInTheirOrder)
{
    exec(u"UPDATE KORVA_FIN.PARAMETROS SET OBRIGATORIO_OBJETO_CUSTO = 1"_s);
    // Five days back from 10/03 gives 05/03, the earliest issue date accepted below.
    exec(u"INSERT INTO KORVA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', 5)"_s);
    exec(u"INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (1, 'Abate', 1)"_s);
    // A supplier advance of 1000,00: 600,00 compensated and another reimbursement of 300,00.
    exec(u"INSERT INTO KORVA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR, "
         "VALOR_ADIANTAMENTO, DATA_CRIACAO) VALUES (1, 77, 1000, :D)"_s,
         {{u"D"_s, QDate(2025, 3, 1)}});
    // This row carries the same payable title, 77, as the advance; its 600 is the compensated
    // value quoted in the refusal.
    exec(u"INSERT INTO KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR, VALOR_PAGO) VALUES (1, 77, 600, 600)"_s);
    titulo({.chave = 9, .valor = 300});
    exec(u"INSERT INTO KORVA_FIN.ADIANTAMENTO_RESARCIMENTO VALUES (1, 1, 9)"_s);

    Q->Insert();
    // Read straight after Insert() and before any field is set, so these values can only come from
    // the insert itself.
    EXPECT_EQ(campo("DATA_EMISSAO").AsDateTime().date(), kHoje) << "the defaults of a new title";
    EXPECT_EQ(campo("ORIGEM").AsString(), u"D"_s);
    EXPECT_EQ(campo("SITUACAO_APROVACAO").AsString(), u"P"_s);
    // The new title already has its key after Insert(), so a reimbursement can be tied to it
    // before it is posted. That makes two for advance 1: title 9 with 300,00 and this one.
    exec(u"INSERT INTO KORVA_FIN.ADIANTAMENTO_RESARCIMENTO VALUES (2, 1, :K)"_s, {{u"K"_s, campo("CHAVE").Value()}});
    campo("CODIGO_ESPECIE").setAsString(u"DP"_s);
    campo("NUMERO_TITULO").setAsString(u"NOVO-1"_s);
    campo("DATA_VENCIMENTO").setAsDate(QDate(2025, 4, 10));
    // From here the row is filled to break the rules together: origin F, commitment 20, no cost
    // object, a value one cent too high, inactive client, issuer and agent, and an issue date
    // after today. Only then does the message shown reveal which check runs first.
    campo("ORIGEM").setAsString(u"F"_s);
    campo("CODIGO_EMPENHO").setAsInteger(20);
    // 300,00 + 100,01 = 400,01 in reimbursements, and with the 600,00 compensated that makes
    // 1000,01 against an advance of 1000,00. The correction to 100,00 lands exactly on the limit
    // and is accepted.
    campo("VALOR").setAsFloat(100.01);
    campo("CODIGO_CLIENTE").setAsInteger(8);
    campo("RAZAO_SOCIAL_CLIENTE").setAsString(u"Cliente Inativo"_s);
    campo("CODIGO_CLIENTE_EMITENTE").setAsInteger(8);
    campo("EMITENTE").setAsString(u"Cliente Inativo"_s);
    campo("CODIGO_REPRESENTANTE").setAsInteger(6);
    campo("RAZAO_SOCIAL_REPRESENTANTE").setAsString(u"Agente Inativo"_s);
    campo("DATA_EMISSAO").setAsDate(QDate(2025, 3, 11));

    // Each post shows the first check still failing; the fix lets the next one speak.
    struct Passo
    {
        QString mensagem;
        // Held as a function so that the correction runs only after its refusal has been seen.
        std::function<void()> corrige;
    };
    // The order of the entries is the order of the checks under test, so moving one changes what
    // is asserted. The issue date comes twice: 11/03 is too late, its correction to 04/03 is one
    // day too early, and 05/03 passes as the first day allowed.
    const Passo passos[] = {
        {u"Não é possível incluir títulos com a Origem Faturamento!"_s, [&] { campo("ORIGEM").setAsString(u"D"_s); }},
        {u"O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"_s,
         [&] { campo("CODIGO_EMPENHO").setAsInteger(10); }},
        {u"Objeto de Custo Obrigatório"_s, [&] { campo("CODIGO_OBJETO_CUSTO").setAsInteger(1); }},
        {u"Este título pertence a um Adiantamento de Fornecedores do dia 01/03/2025.A somatória dos ressarcimentos: "
         "400,01 com valor compensado :600,00, ultrapassa o valor do adiantamento:1000,00. Por Favor, verifique!"_s,
         [&] { campo("VALOR").setAsFloat(100.00); }},
        {u"Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "_s, [&] {
             // Only the client is corrected here; the issuer keeps code 8, so its own check speaks
             // next.
             campo("CODIGO_CLIENTE").setAsInteger(7);
             campo("RAZAO_SOCIAL_CLIENTE").setAsString(u"Frigorífico Ativo"_s);
         }},
        {u"Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "_s,
         [&] { campo("CODIGO_CLIENTE_EMITENTE").setAsInteger(7); }},
        {u"Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "_s,
         [&] { campo("CODIGO_REPRESENTANTE").setAsInteger(5); }},
        {u"Data de Emissão não permitida!\r Informe uma data entre 05/03/2025 e 10/03/2025"_s,
         [&] { campo("DATA_EMISSAO").setAsDate(QDate(2025, 3, 4)); }},
        {u"Data de Emissão não permitida!\r Informe uma data entre 05/03/2025 e 10/03/2025"_s,
         [&] { campo("DATA_EMISSAO").setAsDate(QDate(2025, 3, 5)); }},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.mensagem.toStdString());
        recusa(p.mensagem);
        p.corrige();
    }
    // Counting from zero, index 7 is the first of the two issue date refusals.
    EXPECT_EQ(dialogs->shown()[7].caption, u"Atenção"_s);
    EXPECT_TRUE(posta()) << dialogs->shownTexts().join(u" | "_s).toStdString();
    Q->ApplyUpdates();
    Q->CommitUpdates();
    // value(0) gives an empty list when no row was stored, and the size assertion below then stops
    // the test before any column is indexed.
    const QVariantList gravado = rows(u"SELECT MANUAL, DATA_EMISSAO, VALOR, USUARIO_CRIACAO, DATA_CRIACAO, "
                                      "SITUACAO_APROVACAO FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'NOVO-1'"_s)
                                     .value(0);
    ASSERT_EQ(gravado.size(), 6);
    EXPECT_EQ(gravado[0].toInt(), 1);
    EXPECT_EQ(gravado[1].toDateTime().date(), QDate(2025, 3, 5));
    EXPECT_EQ(gravado[2].toDouble(), 100.0);
    EXPECT_EQ(gravado[3].toString(), u"MARIA"_s) << "the database stamps the creator";
    EXPECT_FALSE(gravado[4].isNull());
    // The dataset showed P in this field after Insert(), yet the stored column is null.
    EXPECT_TRUE(gravado[5].isNull()) << "the approval columns are written by the approval request, not by the save";
    EXPECT_TRUE(dialogs->allAnswersUsed());
}

TEST_F(RegrasTituloReceberTest, CostObjectOfTheUnifiedChart)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1"_s);
    exec(u"INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, ATIVA, POSSUI_CENTRO_CUSTO) "
         "VALUES (500, 1, 10, 1, 1)"_s);
    // Object 1 is active and linked to account 500, object 2 is linked but inactive, and object 3
    // is active but not linked. Only object 1 meets both conditions.
    for (const auto& [objeto, ativo] : {std::pair{1, 1}, {2, 0}, {3, 1}})
        exec(u"INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (:O, 'Objeto', :A)"_s,
             {{u"O"_s, objeto}, {u"A"_s, ativo}});
    for (int objeto : {1, 2})
        exec(u"INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (500, :O)"_s,
             {{u"O"_s, objeto}});
    QStringList detalhe;
    // The detail window's checks run, and are seen running.
    GanchosTituloReceber& g = registro->Regras->Ganchos;
    // The init capture copies the current hook before the assignment replaces it. The wrapper
    // notes the call and then runs the real check, so the outcome of the post does not change;
    // capturing g and calling through it would recurse.
    g.verifica_conta_contabil = [&, real = g.verifica_conta_contabil](const QVariant& e) {
        detalhe << u"conta %1"_s.arg(e.toInt());
        real(e);
    };
    g.ValidaContaCorrente = [&, real = g.ValidaContaCorrente] {
        detalhe << u"conta corrente"_s;
        real();
    };

    const QString naoPermitido = u"Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "_s;
    struct Caso
    {
        int empenho;
        int empresa;
        QVariant objeto;
        QString mensagem; // empty: saved
    };
    const Caso casos[] = {
        {10, 1, 1, {}},
        {10, 1, 2, naoPermitido}, // allowed, but inactive
        {10, 1, 3, naoPermitido}, // active, not of the account
        {20, 1, 1, u"A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"_s},
        {10, 2, 1, u"Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
                   "configurá-la no cadastro de Plano de Contas! "_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(u"%1 %2 %3"_s.arg(c.empenho).arg(c.empresa).arg(c.objeto.toInt()).toStdString());
        // Emptied for each case, so the list compared below holds the calls of a single post.
        detalhe.clear();
        Q->Insert();
        campo("CODIGO_ESPECIE").setAsString(u"DP"_s);
        campo("CODIGO_EMPRESA").setAsInteger(c.empresa);
        campo("CODIGO_EMPENHO").setAsInteger(c.empenho);
        campo("CODIGO_OBJETO_CUSTO").setValue(c.objeto);
        campo("DATA_VENCIMENTO").setAsDate(QDate(2025, 4, 10));
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(posta()) << dialogs->shownTexts().join(u" | "_s).toStdString();
            // The account check receives the commitment code, 10, and runs before the current
            // account check. The extra parentheses keep the commas of the braced list from
            // splitting the macro's arguments.
            EXPECT_EQ(detalhe, (QStringList{u"conta 10"_s, u"conta corrente"_s})) << "the detail window's checks";
        } else {
            recusa(c.mensagem);
            // A refused row is still in insert, so it is discarded before the next case starts its
            // own.
            Q->Cancel();
        }
    }
    // An account without cost centre drops the cost object.
    exec(u"UPDATE KORVA_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = 0"_s);
    exec(u"DELETE FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO"_s);
    // Object 3 was refused above for not belonging to the account. With the cost centre flag off
    // the same choice is accepted, and the post empties the field instead of raising a message.
    Q->Insert();
    campo("CODIGO_ESPECIE").setAsString(u"DP"_s);
    campo("CODIGO_EMPENHO").setAsInteger(10);
    campo("CODIGO_OBJETO_CUSTO").setAsInteger(3);
    EXPECT_TRUE(posta());
    EXPECT_TRUE(campo("CODIGO_OBJETO_CUSTO").IsNull());
}

TEST_F(RegrasTituloReceberTest, AnAlterationNeverWritesLiquidationRebateOrManual)
{
    titulo({.chave = 30, .baixa = QDate(2025, 3, 1)});
    // Set directly in the table, to values different from those the edit below will try to write.
    exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET ABATIMENTO = 5, MANUAL = 0 WHERE SEQUENCIAL_TITULO_RECEBER = 30"_s);
    // Reopened so that the dataset loads the row just written by SQL.
    Q->Close();
    Q->Open();
    ASSERT_TRUE(Q->Locate(u"CHAVE"_s, 30));
    Q->Edit();
    campo("DATA_BAIXA").Clear();
    campo("ABATIMENTO").setAsFloat(0);
    campo("MANUAL").setAsInteger(1);
    // VALOR is the control: finding 222 in the table proves that the update was written, so the
    // three unchanged columns were really left out of it.
    campo("VALOR").setAsFloat(222);
    ASSERT_TRUE(posta()) << dialogs->shownTexts().join(u" | "_s).toStdString();
    Q->ApplyUpdates();
    Q->CommitUpdates();
    // The settlement date, the rebate of 5 and the manual flag 0 survive the edit. QTime() is
    // invalid, and QDateTime then takes midnight.
    EXPECT_EQ(rows(u"SELECT DATA_BAIXA, ABATIMENTO, MANUAL, VALOR FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 30"_s),
              (QList<QVariantList>{{QDateTime(QDate(2025, 3, 1), QTime()), 5.0, 0, 222.0}}));
}

TEST_F(RegrasTituloReceberTest, ADueDateOnAWeekendIsSavedAsTheMonday)
{
    Q->Insert();
    campo("CODIGO_ESPECIE").setAsString(u"DP"_s);
    campo("CODIGO_EMPENHO").setAsInteger(10);
    campo("NUMERO_TITULO").setAsString(u"SABADO"_s);
    campo("DATA_VENCIMENTO").setAsDate(QDate(2025, 3, 15)); // a Saturday
    ASSERT_TRUE(posta()) << dialogs->shownTexts().join(u" | "_s).toStdString();
    // Saturday 15/03 moves two days, to Monday 17/03. The field is read before ApplyUpdates(), so
    // the shift is already visible in the dataset once the post returns; the query below confirms
    // the same date in the table.
    EXPECT_EQ(campo("DATA_VENCIMENTO").AsDateTime().date(), QDate(2025, 3, 17));
    Q->ApplyUpdates();
    Q->CommitUpdates();
    EXPECT_EQ(scalar(u"SELECT DATA_VENCIMENTO FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'SABADO'"_s).toDateTime().date(),
              QDate(2025, 3, 17));
}

} // namespace
