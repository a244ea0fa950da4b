// The bank receipt of a bank payment type: created with its document and default account when the
// row gets its first value, following the row's value, and the checks of account, historico and
// species.
#include "tests/liquidation/EditorLiquidacaoTest.h"

#include "platform/ui/DBEdit.h"
#include "platform/ui/SpeedButton.h"

namespace {

// Seeds one bank with three accounts, two species and three historicos, then drives the
// liquidation editor through its event handlers and checks both the database rows and the editor's
// fields. A test opens titles with abre and enters a value for payment type 1 with digita, after
// which the bank receipt exists and can be read with gravado or changed through rec. Settings,
// defaults and the header account are put in place before digita, because the receipt takes its
// account, historico and document when it is created. The two validation tests then edit that
// receipt and expect either a message with SilentAbort or acceptance.
class RecebimentoBanco : public EditorLiquidacao
{
protected:
    void SetUp() override
    {
        // The base goes first: the rows below refer to company 1 and payment type 1, which are not
        // inserted here.
        EditorLiquidacao::SetUp();
        exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Banco Itaú')"_s);
        exec(u"INSERT INTO KORVA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (341, 1500, 'Centro')"_s);
        // Two accounts in reais and one in dollars; the bank type may use only the first and the third.
        exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, "
             "NUMERO_CONTA, NOME_CONTA, ATIVA, CODIGO_INDICE) VALUES "
             "(501, 1, 341, 1500, '1001', 'Movimento', 'S', 1), (502, 1, 341, 1500, '2002', 'Aplicação', 'S', 1), "
             "(503, 1, 341, 1500, '3003', 'Exportação', 'S', 2)"_s);
        // 502 stays out although it is in reais, so a refusal of account 2002 can only come from
        // this link and not from the currency.
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE (CODIGO_TIPO_BAIXA, SEQUENCIAL_CONTA_CORRENTE) VALUES (1, 501), "
             "(1, 503)"_s);
        exec(u"INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES "
             "(71, 'Depósito', 'C'), (72, 'Tarifa', 'D')"_s);
        // Only 61 passes both checks. 62 fails through its debit species 72, and 63 has the credit
        // species 71 but fails through GERA_CREDITO_INDEFINIDO.
        exec(u"INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, "
             "GERA_CREDITO_INDEFINIDO, PERMITE_ALTERAR_ESPECIE) VALUES "
             "(61, 'Recebimento de clientes', 71, 0, 0), (62, 'Tarifa bancária', 72, 0, 1), (63, 'Crédito a identificar', 71, 1, 1)"_s);
    }
    Query& tipos() { return *editor->Q_Transacao_Tipo_Baixa; }
    Query& recebimento() { return *editor->Q_Transacao_Recebimento_Titulo; }
    Field& rec(const char* campo) { return recebimento().FieldByName(QLatin1String(campo)); }
    // The column exit is called by hand after the value is set, as leaving the grid cell would do.
    // A failed Locate ends only this helper, not the test that called it.
    void digita(int codigo, double v)
    {
        ASSERT_TRUE(tipos().Locate(u"CODIGO_TIPO_BAIXA"_s, codigo));
        tipos().Edit();
        tipos().FieldByName(u"VALOR"_s).setAsFloat(v);
        editor->GridTiposBaixaColExit();
    }
    // There is no filter and no ORDER BY, so comparisons suit tests that leave a single receipt.
    // Expected lists must follow this column order.
    QList<QVariantList> gravado()
    {
        return rows(u"SELECT SEQUENCIAL_CONTA_CORRENTE, CODIGO_HISTORICO_BANCARIO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, VALOR "
                    "FROM KORVA_FIN.TRANSACAO_RECEBIMENTO"_s);
    }
};

TEST_F(RecebimentoBanco, TheDocumentIsTheReservedMovementTheOnlyTitleOrDiversos)
{
    struct Caso
    {
        const char* nome;
        int sequencial;
        QList<int> titulos;
        QString documento; // empty: the reserved bank-movement key
    };
    const Caso casos[] = {
        {"numbered by the bank movement", 1, {11, 12}, {}},
        {"one title", 0, {11}, u"T-11"_s},
        {"two titles", 0, {11, 12}, u"DIVERSOS"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET GERA_DOC_SEQUENCIAL_BANCARIO = :g"_s, {{u"g"_s, c.sequencial}});
        abre(c.titulos);
        digita(1, 100);
        const QList<QVariantList> linhas = rows(u"SELECT DOCUMENTO, SEQUENCIAL_MOVIMENTO_BANCARIO FROM KORVA_FIN.TRANSACAO_RECEBIMENTO"_s);
        ASSERT_EQ(linhas.size(), 1);
        // The generated key is not known beforehand, so the document is compared with the key
        // stored in the same row.
        if (c.documento.isEmpty()) {
            EXPECT_GT(linhas[0][1].toLongLong(), 0);
            EXPECT_EQ(linhas[0][0].toString(), QString::number(linhas[0][1].toLongLong()));
        } else {
            EXPECT_EQ(linhas[0][0].toString(), c.documento);
            EXPECT_TRUE(linhas[0][1].isNull());
        }
        // The next turn opens a fresh editor under its own setting. Its count of one row is
        // unfiltered, so this turn's receipt must be gone by then.
        editor->close();
        editor.reset();
    }
}

TEST_F(RecebimentoBanco, TheDefaultAccountInTheReceiptCurrencyIsProposedWithItsHistorico)
{
    // The two rows differ in account, historico and PERMITE_ALTERAR_CONTA, so each expected value
    // shows which row it came from: 501 and 61 from the row without a company, the editable
    // account from the row of company 1.
    exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT (CODIGO_TIPO_BAIXA, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, "
         "CODIGO_HISTORICO_BANCARIO, PERMITE_ALTERAR_CONTA, PERMITE_ALTERAR_HISTORICO) VALUES (1, 1, 503, 62, 1, 1), "
         "(1, NULL, 501, 61, 0, 1)"_s);
    abre({11});
    digita(1, 100);
    // The dollar account of the company is passed over; the reais one of every company serves.
    EXPECT_EQ(gravado(), (QList<QVariantList>{{501, 61, 71, u"T-11"_s, 100.0}}));
    EXPECT_EQ(rec("BANCO").AsString(), u"341 - Banco Itaú"_s);
    // The company's own row decides what may change; the historico's flag decides the species.
    EXPECT_FALSE(editor->dbContaRecebimento->isReadOnly());
    // Historico 61 has PERMITE_ALTERAR_ESPECIE 0 and 62 has 1, so a locked species also proves
    // that 62 was not used.
    EXPECT_TRUE(editor->dbEspecie->isReadOnly());
    EXPECT_FALSE(editor->b_especie->isEnabled());
}

TEST_F(RecebimentoBanco, WithoutADefaultTheReceivingAccountInTheReceiptCurrencyAndTheCompanysHistorico)
{
    // No default row exists in this test, so 61 can only come from the company, and species 71
    // follows from 61.
    exec(u"UPDATE KORVA_FIS.EMPRESA SET CODIGO_HISTORICO_RECEBIMENTO = 61"_s);
    abre({11});
    cab("NUMERO_CONTA").setAsString(u"1001"_s);
    editor->dbNumeroContaExit();
    digita(1, 100);
    EXPECT_EQ(gravado(), (QList<QVariantList>{{501, 61, 71, u"T-11"_s, 100.0}}));
}

TEST_F(RecebimentoBanco, TheReceiptFollowsTheValueWhenTheRowIsLeft)
{
    abre({11, 12});
    digita(1, 500);
    EXPECT_EQ(scalar(u"SELECT VALOR FROM KORVA_FIN.TRANSACAO_RECEBIMENTO"_s).toDouble(), 500.0);
    digita(1, 450);
    // Moving to another row is what brings the 450 to the receipt; the single row counted below
    // shows that the existing receipt was updated and no second one added.
    tipos().Next();
    EXPECT_EQ(scalar(u"SELECT VALOR FROM KORVA_FIN.TRANSACAO_RECEBIMENTO"_s).toDouble(), 450.0);
    EXPECT_EQ(rowCount(u"KORVA_FIN.TRANSACAO_RECEBIMENTO"_s), 1);
}

TEST_F(RecebimentoBanco, AccountsTheTypeMayNotUseOrInAnotherCurrencyAreRefused)
{
    abre({11});
    digita(1, 100);
    struct Caso
    {
        const char* conta;
        const char* mensagem; // null: accepted
    };
    // 2002 exists but is not linked to the type, and 9999 does not exist; both get the same
    // message. 3003 is linked but has CODIGO_INDICE 2. 1001 comes last, so it also shows that
    // earlier refusals do not block a valid account.
    const Caso casos[] = {
        {"2002", "A conta selecionada não está parametrizada para o Tipo de Baixa selecionado!"},
        {"9999", "A conta selecionada não está parametrizada para o Tipo de Baixa selecionado!"},
        {"3003", "A moeda do recebimento não pode ser diferente da moeda da conta selecionada!"},
        {"1001", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conta);
        rec("NUMERO_CONTA").setAsString(QString::fromLatin1(c.conta));
        if (c.mensagem) {
            // The answer is queued before the call because the handler shows its message before it
            // throws.
            dialogs->queue(DialogButton::Ok);
            EXPECT_THROW(editor->dbContaRecebimentoExit(), SilentAbort);
            EXPECT_EQ(dialogs->shownTexts().last(), QString::fromUtf8(c.mensagem));
        } else {
            EXPECT_NO_THROW(editor->dbContaRecebimentoExit());
            EXPECT_EQ(rec("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 501);
            EXPECT_EQ(rec("NOME_CONTA").AsString(), u"Movimento"_s);
        }
    }
}

TEST_F(RecebimentoBanco, HistoricoAndSpeciesMustBeCredits)
{
    abre({11});
    digita(1, 100);
    struct Caso
    {
        QVariant historico, especie;
        const char* mensagem; // null: accepted
    };
    // The third case pairs the valid historico 61 with debit species 72, so only the species can
    // be at fault; the last changes just that species to 71 and passes.
    const Caso casos[] = {
        {62, {}, "ATENÇÃO: Apenas é permitido informar histórico bancário que possua espécie de tipo 'Crédito'. Por favor verifique!"},
        {63, {}, "ATENÇÃO: Não é permitido informar histórico bancário que gera crédito indefinido. Por favor verifique!"},
        {61, 72, "ATENÇÃO: Apenas é permitido informar Espécie de tipo 'Crédito'. Por favor verifique!"},
        {61, 71, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.historico.toInt());
        rec("CODIGO_HISTORICO_BANCARIO").setValue(c.historico);
        rec("CODIGO_ESPECIE_MOVIMENTO").setValue(c.especie);
        if (c.mensagem)
            dialogs->queue(DialogButton::Ok);
        // Both checks run in this order for each case, and a throw from the first skips the
        // second, so the last text shown belongs to the check that refused.
        const auto valida = [&] {
            editor->ValidaHistorico();
            editor->ValidaEspecie();
        };
        if (c.mensagem) {
            EXPECT_THROW(valida(), SilentAbort);
            EXPECT_EQ(dialogs->shownTexts().last(), QString::fromUtf8(c.mensagem));
        } else {
            EXPECT_NO_THROW(valida());
        }
    }
}

} // namespace
