// Returns of a credit: the checks of a new return, its debit movement and link written together,
// the removal of both, and a new credit saved before its first return.
#include "tests/credit_identification/IdentificacaoCreditoTest.h"

#include "credit-identification/TF_Identificacao_Credito_Detalhe_Devolucao.h"

#include "platform/ui/DBText.h"
#include "platform/ui/DataLineEdit.h"

#include <QLabel>

#include <sqlite3.h>

namespace {

// Exercises the returns of a credit through the real window and dialog, then checks messages,
// totals and stored rows. SetUp adds histories, empenhos and ledger accounts, some acceptable and
// some not; valida() fills an acceptable return, and adiciona() opens the dialog, lets the test
// fill or spoil the row and runs the save handler. The tests go from refusals, to saving, removing
// and a failed write, to a return added while its credit is still unsaved. The base fixture
// supplies the credit, the register and the helper that opens the identification window.
class DevolucaoCredito : public IdentificacaoCreditoTest
{
protected:
    void SetUp() override
    {
        IdentificacaoCreditoTest::SetUp();
        // The tests count on this credit being worth 1,000.00: a return of 1,000.01 is refused and
        // one of 100.00 leaves 900.00 pending.
        credito({.chave = 1});
        // 6 a debit history of the statement, 7 a debit transfer.
        exec(u"INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, "
             "GERA_CREDITO_INDEFINIDO, TRANSFERENCIA, TRANSFERENCIA_AUTOMATICA) VALUES "
             "(6, 'Débito extrato', 2, 1, 0, 0), (7, 'Transferência saída', 2, 0, 0, 1)"_s);
        exec(u"INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Despesas', 'D')"_s);
        // 10 valid; 11 inactive; 12 not financial; 3110101 and 3110100 ledger accounts (the second has
        // an account below it).
        exec(u"INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES "
             "(10, 'Devoluções a clientes', 1, 1, 1), (11, 'Antigo', 0, 1, 1), (12, 'Compras', 1, 0, 1), "
             "(3110101, 'Devoluções', 1, 1, 1), (3110100, 'Grupo devoluções', 1, 1, 1)"_s);
        // The parent column holds keys, not account numbers: account 3110101 points to key 2,
        // which is 3110100. Both numbers also exist as empenhos above, so the refusal of 3110100
        // comes from its having a child and not from an unknown code.
        exec(u"INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, ATIVA, CODIGO_CONTA_PAI) "
             "VALUES (1, 1, '3110101', 'Devoluções', 1, 2), (2, 1, '3110100', 'Grupo devoluções', 1, NULL)"_s);
        // Runs last, so the register opens with the histories, empenhos and accounts already in
        // the tables.
        abre();
    }

    /// A valid return of 100.00 from the credit's account.
    static void valida(Query& d)
    {
        // The current account is not set here: the new row already has it, which is why the "sem
        // conta" case has to clear it.
        d.FieldByName(u"CODIGO_HISTORICO"_s).setAsInteger(kDevolucao);
        d.FieldByName(u"CODIGO_ESPECIE_MOVIMENTO"_s).setAsInteger(kEspecieDebito);
        d.FieldByName(u"CODIGO_EMPENHO"_s).setAsInteger(10);
        d.FieldByName(u"DOCUMENTO"_s).setAsString(u"DV-1"_s);
        d.FieldByName(u"DATA"_s).setAsDate(kHoje);
        d.FieldByName(u"VALOR"_s).setAsFloat(100);
        d.FieldByName(u"NOMINAL"_s).setAsString(u"FRIGORIFICO BOI GORDO"_s);
    }

    /// "Adiciona" on the returns tab: the dialog gets preenche, then "&Grava"; a refused return is
    /// left unsaved. Returns whether it was saved.
    bool adiciona(TF_Identificacao_Credito_Detalhe& detalhe, const std::function<void(Query&)>& preenche)
    {
        // Stays false if the dialog never opens, so a missing dialog cannot pass for a saved
        // return.
        bool gravou = false;
        // Registered before the click, since the click opens the dialog modally and this is what
        // fills and closes it. Capturing by reference works because the dialog is finished before
        // adiciona() returns.
        whenModal([&](QWidget* w) {
            auto& dialogo = static_cast<TF_Identificacao_Credito_Detalhe_Devolucao&>(*w);
            // The history is left behind first: its exit fills the species, which is typed after it.
            dialogo.edDocumento->setFocus();
            // Writes straight to the window's query, which the dialog edits, and not to the
            // dialog's controls.
            preenche(*detalhe.Q_DevolucaoCredito);
            gravou = roda([&] { dialogo.B_GravaClick(); });
            if (!gravou) {
                // Closing with an unsaved return asks a question; the answer must be queued before
                // close(). That question also becomes the last text shown, which the refusal test
                // allows for.
                dialogs->queue(DialogButton::No);
                dialogo.close();
            }
        });
        detalhe.b_AdicionaDevolucaoClick();
        EXPECT_TRUE(modalActionsDone());
        return gravou;
    }
};

// Each check of a new return, in order, with its message; nothing is written for any of them.
TEST_F(DevolucaoCredito, RecusasDeUmaNovaDevolucao)
{
    struct Caso
    {
        const char* nome;
        int planoUnificado;
        // Applied on top of a valid return, so that the one spoiled field is what causes the
        // refusal.
        std::function<void(Query&)> muda;
        const char* mensagem;
    };
    // The value is captured by copy, because the closure is kept in the table and runs long after
    // the argument is gone.
    const auto campo = [](const char* nome, const QVariant& v) {
        return [nome, v](Query& d) { d.FieldByName(QLatin1String(nome)).setValue(v); };
    };
    const Caso casos[] = {
        {"sem conta", 0, campo("SEQUENCIAL_CONTA_CORRENTE", QVariant()), " ATENÇÃO: A conta corrente deve ser informada!"},
        {"histórico de crédito", 0, campo("CODIGO_HISTORICO", kDeposito),
         "ATENÇÃO: Não é pemitido lançar uma Devolução de Crédito com Histórico Bancário do tipo \"CRÉDITO\" "},
        {"histórico do extrato", 0, campo("CODIGO_HISTORICO", 6),
         "ATENÇÃO: O histórico bancário informado está configurado para gerar crédito indefinido \n"
         "e só poderá ser usado a partir do extrato bancário. \nPor favor, informe um outro histórico."},
        {"transferência", 0, campo("CODIGO_HISTORICO", 7),
         "ATENÇÃO: O histórico bancário informado está configurado para transferencia \nPor favor, informe um outro histórico."},
        {"espécie inexistente", 0, campo("CODIGO_ESPECIE_MOVIMENTO", 99), "Espécie inválida !"},
        {"espécie de crédito", 0, campo("CODIGO_ESPECIE_MOVIMENTO", kEspecieCredito),
         "ATENÇÃO: Não é pemitido lançar crédito indefinido com espécie do tipo \"CRÉDITO\" !"},
        {"sem empenho", 0, campo("CODIGO_EMPENHO", QVariant()), "É necessário informar o empenho !"},
        {"empenho inativo", 0, campo("CODIGO_EMPENHO", 11), "Empenho inválido, não está ativo ou não visível no módulo Financeiro!  "},
        {"empenho não financeiro", 0, campo("CODIGO_EMPENHO", 12),
         "Empenho inválido, não está ativo ou não visível no módulo Financeiro!  "},
        {"sem conta contábil", 1, campo("CODIGO_EMPENHO", QVariant()), "É necessário informar a conta contábil !"},
        {"conta contábil com filhas", 1, campo("CODIGO_EMPENHO", 3110100),
         "Conta Contábil inválida, não pertencente a empresa, não está ativa ou não visível no módulo Financeiro! É necessário "
         "configurá-la no cadastro de Plano de Contas! "},
        {"acima do crédito", 0, campo("VALOR", 1000.01),
         "ATENÇÃO: O Total líquido dos (Títulos, Cheques e Devoluções Créditos) ultrapassam o valor do crédito!"},
        {"valor negativo", 0, campo("VALOR", -10), "O valor da devolução deve ser maior que zero!"},
        {"valor zero", 0, campo("VALOR", 0), "O valor da devolução deve ser maior que zero!"},
    };
    // Counted beforehand because the credit's own movement is already in the table.
    const int movimentos = rowCount(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s);
    naIdentificacao(1, [&](TF_Identificacao_Credito_Detalhe& d) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // Set for every case, since the table switches to the unified chart and back again.
            // The same empty CODIGO_EMPENHO is reported as a missing empenho with 0 and as a
            // missing ledger account with 1.
            registro->plano_contas_unificado = c.planoUnificado;
            // Answers the refusal message; adiciona() queues the answer for the closing question
            // after it.
            dialogs->queue(DialogButton::Ok);
            EXPECT_FALSE(adiciona(d, [&](Query& q) {
                valida(q);
                // In the unified chart the field is checked as a ledger account, so the 10 from
                // valida() gives way to a good account before the case spoils the row.
                if (c.planoUnificado)
                    q.FieldByName(u"CODIGO_EMPENHO"_s).setAsInteger(3110101);
                c.muda(q);
            }));
            // The last text is the question asked on closing, so the refusal is the one before it.
            EXPECT_EQ(dialogs->shownTexts().value(dialogs->shownTexts().size() - 2), QString::fromUtf8(c.mensagem));
        }
        // The ledger account of the last level passes in the unified chart.
        registro->plano_contas_unificado = 1;
        EXPECT_TRUE(adiciona(d, [&](Query& q) {
            valida(q);
            q.FieldByName(u"CODIGO_EMPENHO"_s).setAsInteger(3110101);
        }));
    });
    // The one extra movement and the single link belong to the accepted return; the refused ones
    // added nothing.
    EXPECT_EQ(rowCount(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), movimentos + 1);
    EXPECT_EQ(rowCount(u"KORVA_FIN.CREDITO_IDENTIFICADO_DEVOLUCAO"_s), 1);
}

// A return is a debit movement (origin R) and its link; it lowers the pending value without touching
// the identification date. Removing it deletes link and movement together; a failure while writing
// the link leaves neither.
TEST_F(DevolucaoCredito, GravaERemoveMovimentoEVinculoJuntos)
{
    naIdentificacao(1, [&](TF_Identificacao_Credito_Detalhe& d) {
        // A failed ASSERT leaves just this lambda, not the whole test.
        ASSERT_TRUE(adiciona(d, valida));
        EXPECT_EQ(d.lbValorPendente->text(), u"900,00"_s);
        EXPECT_EQ(d.lbTotalDevolucao->text(), u"100,00"_s);
        // The inner join yields a row only if the link points to a movement that exists. The payee
        // name is expected twice, since movement and link each store it.
        EXPECT_EQ(linha(u"SELECT M.SEQUENCIAL_CONTA_CORRENTE, M.CODIGO_HISTORICO, M.CODIGO_ESPECIE_MOVIMENTO, M.CODIGO_EMPENHO, "
                        "M.DOCUMENTO, M.VALOR, M.ORIGEM, M.NOMINAL, L.ID_CREDITO_INDEFINIDO, L.NOMINAL "
                        "FROM KORVA_FIN.CREDITO_IDENTIFICADO_DEVOLUCAO L, KORVA_FIN.MOVIMENTO_BANCARIO M "
                        "WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = L.SEQUENCIAL_MOVIMENTO_BANCARIO"_s),
                  QStringList({u"100"_s, u"5"_s, u"2"_s, u"10"_s, u"DV-1"_s, u"100"_s, u"R"_s, u"FRIGORIFICO BOI GORDO"_s, u"1"_s,
                               u"FRIGORIFICO BOI GORDO"_s}));
        // With 900.00 still pending, the credit does not yet count as identified.
        EXPECT_TRUE(dataIdentificacao(1).isNull());
        EXPECT_EQ(d.Q_DevolucaoCredito->RecordCount(), 1);

        dialogs->queue(DialogButton::Yes);
        d.b_ExcluiDevolucaoClick();
        EXPECT_EQ(dialogs->shownTexts().last(), u"Deseja excluir registro?"_s);
        EXPECT_EQ(rowCount(u"KORVA_FIN.CREDITO_IDENTIFICADO_DEVOLUCAO"_s), 0);
        // Filtering by origin R leaves out the credit's own movement, which must survive the
        // removal.
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE ORIGEM = 'R'"_s).toInt(), 0);
        EXPECT_EQ(d.lbValorPendente->text(), u"1.000,00"_s);

        // RAISE(ABORT) undoes just the failing insert and leaves the transaction open, so the
        // movement disappears only if the save itself rolls back. The table name contains a dot
        // and needs the quotes. The trigger stays on this connection and blocks later links, so
        // this step comes last.
        sqlite3_exec(handle,
                     "CREATE TEMP TRIGGER falha BEFORE INSERT ON \"KORVA_FIN.CREDITO_IDENTIFICADO_DEVOLUCAO\" "
                     "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END;",
                     nullptr, nullptr, nullptr);
        whenModal([&](QWidget* w) {
            auto& dialogo = static_cast<TF_Identificacao_Credito_Detalhe_Devolucao&>(*w);
            valida(*d.Q_DevolucaoCredito);
            // adiciona() is not used here: its roda() catches only SilentAbort, and the database
            // error has to be seen as a different exception.
            EXPECT_THROW(dialogo.B_GravaClick(), std::exception);
            dialogs->queue(DialogButton::No);
            dialogo.close();
        });
        d.b_AdicionaDevolucaoClick();
        // An open transaction here would mean that the failed save never finished its rollback.
        EXPECT_FALSE(db.InTransaction());
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE ORIGEM = 'R'"_s).toInt(), 0);
        EXPECT_EQ(rowCount(u"KORVA_FIN.CREDITO_IDENTIFICADO_DEVOLUCAO"_s), 0);
    });
}

// "Adiciona" on a credit being entered saves it first: the credit gets its bank movement, the row
// goes back to editing and the return is linked to the saved credit.
TEST_F(DevolucaoCredito, NovoCreditoGravadoAntesDaPrimeiraDevolucao)
{
    // Two modal levels: this callback runs in the window of the new credit, and adiciona()
    // registers another for the return dialog opened from it.
    whenModal([&](QWidget* w) {
        auto& d = static_cast<TF_Identificacao_Credito_Detalhe&>(*w);
        Query& c = d.Credito();
        c.FieldByName(u"CODIGO_HISTORICO"_s).setAsInteger(kDeposito);
        c.FieldByName(u"CODIGO_ESPECIE_MOVIMENTO"_s).setAsInteger(kEspecieCredito);
        c.FieldByName(u"VALOR"_s).setAsFloat(300);
        c.FieldByName(u"CODIGO_TIPO_BAIXA"_s).setAsInteger(1);
        ASSERT_TRUE(adiciona(d, valida));
        // Back in editing after the save, so the user can go on changing the credit; the movement
        // key checked next proves it was really written.
        EXPECT_EQ(c.State(), dsEdit);
        EXPECT_FALSE(c.FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).IsNull());
        // 300.00 of the new credit less the return of 100.00.
        EXPECT_EQ(d.lbValorPendente->text(), u"200,00"_s);
        d.B_GravaClick();
    });
    registro->B_NovoClick();
    EXPECT_TRUE(modalActionsDone());
    // The key is assigned during the save, so the test takes it from the register instead of
    // assuming a number.
    const double chave = registro->id_credito_indefinido;
    // The comparison in the third column gives 1 when the return has a movement of its own, apart
    // from the credit's.
    EXPECT_EQ(linha(u"SELECT C.VALOR, M.ORIGEM, L.SEQUENCIAL_MOVIMENTO_BANCARIO <> C.SEQUENCIAL_MOVIMENTO_BANCARIO "
                    "FROM KORVA_FIN.CREDITO_INDEFINIDO C, KORVA_FIN.MOVIMENTO_BANCARIO M, KORVA_FIN.CREDITO_IDENTIFICADO_DEVOLUCAO L "
                    "WHERE C.ID_CREDITO_INDEFINIDO = :K AND M.SEQUENCIAL_MOVIMENTO_BANCARIO = C.SEQUENCIAL_MOVIMENTO_BANCARIO "
                    "AND L.ID_CREDITO_INDEFINIDO = C.ID_CREDITO_INDEFINIDO"_s,
                    {{u"K"_s, chave}}),
              QStringList({u"300"_s, u"B"_s, u"1"_s}));
    // The credit from SetUp and the new one: saving it before the return and again at the end must
    // not insert it twice.
    EXPECT_EQ(rowCount(u"KORVA_FIN.CREDITO_INDEFINIDO"_s), 2);
}

} // namespace
