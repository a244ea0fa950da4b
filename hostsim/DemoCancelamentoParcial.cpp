/*
 * Plays the cancellation of liquidations through the real windows: it reopens the cash register,
 * liquidates two titles, cancels that in part, cancels the remainder whole and then cancels one
 * bank-return receipt. A partial cancellation opens the editor on a mirror transaction, and the
 * key of that mirror is carried on to the next step. Answers to the message boxes are queued
 * before the click that asks for them, and exceptions raised inside the modal editor are kept and
 * thrown again once it has closed. The resulting tables are printed whether the steps ran now or
 * in an earlier run.
 */
#include "hostsim/DemoCancelamentoParcial.h"

#include "dbserver/Server.h"
#include "framework/TNumEdit.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoLiquidacaoApoio.h"
#include "hostsim/DemoLiquidacaoBaixa.h"
#include "hostsim/DemoRemessas.h"
#include "liquidation/TF_Cancelamento_Liquidacao_Titulo.h"
#include "liquidation/TF_Liquidacao_Titulo.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"
#include "liquidation/TF_Reabertura_Caixa.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTextStream>

#include <stdexcept>

namespace {

// The amounts fit together: 300 + 200 make the 500 in cash that liquida enters, and the receipts
// of 150 + 100 make the 250 of movement 9655. Fines and daily interest are zero, so the RET
// titles, though due yesterday, carry no charges. Client 9490, account 9474 and type 9476 must
// already exist.
constexpr auto kSemeia = R"(
    INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
        CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, MANUAL, DATA_EMISSAO,
        DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA)
      VALUES (9651, 1, 1, 'LIQ-9651', 9490, 9851, 1, 1, 'D', 1, julianday(date('now', 'localtime', '-10 days')),
              julianday(date('now', 'localtime', '+20 days')), julianday(date('now', 'localtime', '+20 days')), 300.00, 0, 0),
             (9652, 1, 1, 'LIQ-9652', 9490, 9851, 1, 1, 'D', 1, julianday(date('now', 'localtime', '-10 days')),
              julianday(date('now', 'localtime', '+20 days')), julianday(date('now', 'localtime', '+20 days')), 200.00, 0, 0),
             (9653, 1, 1, 'RET-9653', 9490, 9851, 1, 1, 'D', 1, julianday(date('now', 'localtime', '-30 days')),
              julianday(date('now', 'localtime', '-1 days')), julianday(date('now', 'localtime', '-1 days')), 150.00, 0, 0),
             (9654, 1, 1, 'RET-9654', 9490, 9851, 1, 1, 'D', 1, julianday(date('now', 'localtime', '-30 days')),
              julianday(date('now', 'localtime', '-1 days')), julianday(date('now', 'localtime', '-1 days')), 100.00, 0, 0);
    -- A bank's return paid RET-9653 and RET-9654 today into account 9474; RET-9653's receipt settled two
    -- rebate instructions.
    INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR, ORIGEM,
        CODIGO_EMPRESA)
      VALUES (9655, 9474, julianday(date('now', 'localtime')), 250.00, 'R', 1);
    INSERT INTO "KORVA_FIN.RECEBIMENTO_TITULO" (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER,
        CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, USUARIO)
      VALUES (9656, 9655, 9653, 9476, julianday(date('now', 'localtime')), 150.00, 150.00, 'BANCO'),
             (9657, 9655, 9654, 9476, julianday(date('now', 'localtime')), 100.00, 100.00, 'BANCO');
    INSERT INTO "KORVA_FIN.INSTRUCAO_TITULO" (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER)
      VALUES (9692, 9653), (9693, 9653);
    INSERT INTO "KORVA_FIN.RELAC_ABATIMENTO_COBRANCA" (ID_RELAC_ABATIMENTO_COBRANCA, ID_RECEBIMENTO_TITULO,
        SEQUENCIAL_INSTRUCAO_RECEBER)
      VALUES (9690, 9656, 9692), (9691, 9656, 9693);
)";

/// The cash type 9476 of the editor's transaction takes valor.
void dinheiro(TF_Liquidacao_Titulo_Detalhe& editor, double valor)
{
    // Puts the amount on type 9476 and leaves the other types as they are. It is used for the
    // first liquidation with 500 and again on the mirror with 300.
    Query& t = *editor.Q_Transacao_Tipo_Baixa;
    if (!t.Locate(QStringLiteral("CODIGO_TIPO_BAIXA"), 9476))
        throw std::runtime_error("tipo de baixa 9476 fora da lista");
    // The value counts for the editor only once the row is posted, so the button is tested after
    // Post.
    t.Edit();
    t.FieldByName(QStringLiteral("VALOR")).setAsFloat(valor);
    t.Post();
    // The editor's OK button serves as the check that the types add up to the titles. If it is
    // disabled, the script stops here with a clear message.
    if (!editor.B_OK->isEnabled())
        throw std::runtime_error("os tipos de baixa não fecham com os títulos");
}

/// LIQ-9651 and LIQ-9652 liquidated whole in cash on register 9470 from the liquidation window;
/// returns the transaction.
qint64 liquida(TF_Liquidacao_Titulo& janela, QTextStream& out)
{
    // The titles must be chosen in the window before the editor is created on it, since the editor
    // takes them from there.
    DemoLiquidacaoApoio::escolheTitulos(janela, {9651, 9652});
    TF_Liquidacao_Titulo_Detalhe editor(&janela);
    // Declared after the editor, so it is destroyed first and does not outlive the object it
    // refers to.
    const DemoLiquidacaoApoio::EditorAtual editorAtual(editor);
    editor.FormShow();
    // Setting the field from code does not trigger the edit's exit event, so the handler is called
    // by hand on the next line to take up account 9470.
    editor.Q_Transacao_Liquidacao->FieldByName(QStringLiteral("NUMERO_CONTA")).setAsString(QStringLiteral("9470"));
    editor.dbNumeroContaExit();
    dinheiro(editor, 500);
    // Read before OK is pressed: a successful posting sets the editor's key back to 0, and the key
    // would be lost.
    const auto id = static_cast<qint64>(editor.v_id_transacao_liquidacao);
    editor.B_OKClick();
    // A key that is still set means that the editor did not post, even if no exception was thrown.
    if (editor.v_id_transacao_liquidacao != 0)
        throw std::runtime_error("a liquidação não foi postada");
    out << "  Liquidação " << id << " postada: LIQ-9651 e LIQ-9652, 500,00 em dinheiro no caixa 9470" << Qt::endl;
    return id;
}

// Returns the greatest transaction key that holds the title, which is the latest one if a title
// was liquidated more than once. The title is expected to have a transaction; MAX over no rows is
// NULL.
qint64 transacaoDoTitulo(int titulo)
{
    Query q(&DataBase());
    q.SQL.setText(QStringLiteral("SELECT MAX(ID_TRANSACAO_LIQUIDACAO) FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER "
                                 "WHERE SEQUENCIAL_TITULO_RECEBER = :titulo"));
    q.ParamByName(QStringLiteral("titulo")).setAsInteger(titulo);
    q.Open();
    return q.Fields(0).AsInteger();
}

// Moves the list to the wanted row, on which the cancel buttons then act. The key is text because
// the same column holds a transaction number for liquidations and a title number such as RET-9653
// when bank returns are listed.
void localiza(TF_Cancelamento_Liquidacao_Titulo& janela, const QString& chave)
{
    if (!janela.Q_Transacao->Locate(QStringLiteral("ID_TRANSACAO_LIQUIDACAO"), chave))
        throw std::runtime_error("a linha " + chave.toStdString() + " não está na lista de cancelamento");
}

// The steps build on each other: the register must be open before a liquidation, and the mirror
// exists only after the partial cancellation. An exception from any step ends the script and skips
// the rest, including the closing of the register.
void roteiro(sqlite3* db, ScriptedDialogs& dialogos, const QString& pasta, QTextStream& out)
{
    // The register the posting step closed, reopened with this run's cashier's password.
    const QString senha = DemoApoio::senhaDoCaixa();
    // The reopening asks for the password of the session's user, so that user is created with it
    // first. The same password is used again for the closing at the end.
    Server::CreateUser(db, UsuarioBanco(), senha);
    TF_Liquidacao_Titulo liquidacao;
    const DemoLiquidacaoApoio::JanelaAtual liquidacaoAtual(liquidacao);
    liquidacao.FormShow();
    TF_Cancelamento_Liquidacao_Titulo janela;
    janela.resize(1100, 640);
    janela.FormShow();
    {
        // Title 9491 leads to the transaction the posting step left on the closed register, so its
        // key need not be fixed in the code.
        const qint64 fechada = transacaoDoTitulo(9491);
        TF_Reabertura_Caixa reabertura(&janela);
        reabertura.edtSenha->setText(senha);
        reabertura.edtTransacao->setValue(static_cast<double>(fechada));
        // Answers the message that the reopening shows; it must be queued before the click.
        dialogos.queue(DialogButton::Ok);
        reabertura.B_OKClick();
        out << "  Caixa 9470 reaberto (transação " << fechada << ")" << Qt::endl;
    }

    const qint64 original = liquida(liquidacao, out);
    // The list is loaded after the liquidation, as a list read earlier would not contain the new
    // transaction.
    janela.b_executaClick();
    localiza(janela, QString::number(original));
    DemoApoio::desenha(janela, QDir(pasta).filePath(QStringLiteral("TF_Cancelamento_Liquidacao_Titulo.png")), out);

    // In part: the mirror keeps LIQ-9651 and 300,00 of the cash; posting it cancels the original.
    qint64 espelho = 0;
    // An exception must not travel out of the handler through the modal event loop. Its text is
    // kept here and thrown again after the editor has closed.
    std::string erro;
    DemoApoio::quandoModal(
        [&](QWidget* w) {
            // The cast is unchecked because the filter passed as the second argument lets through
            // only windows of this type.
            auto& editor = *static_cast<TF_Liquidacao_Titulo_Detalhe*>(w);
            try {
                editor.resize(1180, 720);
                // Taken before OK for the same reason as in liquida: posting resets the key to 0.
                // It also shows the code below that the editor did open.
                espelho = static_cast<qint64>(editor.v_id_transacao_liquidacao);
                if (!editor.Q_Transacao_Titulo_Receber->Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 9652))
                    throw std::runtime_error("LIQ-9652 fora do espelho");
                // Answers the question about removing the title. Removing LIQ-9652 leaves 300 in
                // titles, so the cash must go down from 500 to 300 before OK is enabled again.
                dialogos.queue(DialogButton::Yes);
                editor.b_excluiClick();
                dinheiro(editor, 300);
                DemoApoio::desenha(editor, QDir(pasta).filePath(QStringLiteral("TF_Liquidacao_Titulo_Detalhe.CancelamentoParcial.png")), out);
                editor.B_OKClick();
                if (editor.v_id_transacao_liquidacao != 0)
                    throw std::runtime_error("o espelho não foi postado");
            } catch (const std::exception& e) {
                erro = e.what();
            }
            // Also reached after an error. The editor must be closed in that case too, or the
            // click that opened it would not return.
            if (editor.isVisible())
                editor.B_Cancela->click();
        },
        [](QWidget* w) { return qobject_cast<TF_Liquidacao_Titulo_Detalhe*>(w) != nullptr; });
    // Answers the question of the partial cancellation itself. It is used up before the editor
    // opens, so the Yes queued inside the handler is left for the title's removal.
    dialogos.queue(DialogButton::Yes);
    janela.B_Cancelar_ParcialClick();
    // The stored error is looked at first, since it tells more than the missing key checked next.
    if (!erro.empty())
        throw std::runtime_error(erro);
    // Still 0 when the handler did not run, which means that the cancellation never opened the
    // editor.
    if (espelho == 0)
        throw std::runtime_error("o editor não abriu no espelho");
    out << "  Liquidação " << original << " cancelada em parte: espelho " << espelho << " postado só com LIQ-9651 (300,00)"
        << Qt::endl;

    // Then the mirror, integrally.
    localiza(janela, QString::number(espelho));
    // The list is not loaded again by the script before the mirror is looked up, so it relies on
    // the partial cancellation having refreshed it.
    dialogos.queue(DialogButton::Yes);
    janela.B_Cancelar_IntegralClick();
    out << "  Espelho " << espelho << " cancelado integralmente" << Qt::endl;

    // A bank-return receipt: RET-9653's leaves RET-9654's 100,00 on movement 9655.
    janela.CheckBoxRetorno->setChecked(true);
    // Called by hand after the box is checked, to switch the list to bank returns. The account is
    // set and its exit handler called next, and only then is the list loaded for account 9474.
    janela.CheckBoxRetornoClick();
    janela.edtConta->setValue(9474);
    janela.edtContaExit();
    janela.b_executaClick();
    localiza(janela, QStringLiteral("RET-9653"));
    dialogos.queue(DialogButton::Yes);
    janela.B_Cancelar_IntegralClick();
    out << "  Recebimento de retorno de RET-9653 cancelado" << Qt::endl;

    // The register is closed again, as the posting step left it.
    DemoLiquidacaoBaixa::caixa(liquidacao, dialogos, TF_Liquidacao_Titulo_Caixa::Fechamento, senha, out);
}

// Reads the tables directly, so it gives the same kind of report after a fresh run and after a
// skipped one. Headings ending in "(nenhuma)" or "(nenhum)" expect an empty result.
void mostra(sqlite3* db, QTextStream& out)
{
    DemoApoio::imprime(db, out, "Títulos (chave, recebido, em aberto)",
                       R"(SELECT SEQUENCIAL_TITULO_RECEBER, printf('%.2f', COALESCE(VALOR_RECEBIDO, 0)),
                                 printf('%.2f', "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO"(SEQUENCIAL_TITULO_RECEBER))
                            FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 9651 AND 9654 ORDER BY 1)");
    DemoApoio::imprime(db, out, "Liquidações que restam dos títulos LIQ-9651 e LIQ-9652 (nenhuma)",
                       R"(SELECT DISTINCT ID_TRANSACAO_LIQUIDACAO FROM "KORVA_FIN.TRANSACAO_TITULO_RECEBER"
                           WHERE SEQUENCIAL_TITULO_RECEBER IN (9651, 9652))");
    // After the script, receipt 9657 of 100,00 should remain, and the movement should have gone
    // from 250,00 to 250 - 150 = 100,00.
    DemoApoio::imprime(db, out, "Movimento de retorno 9655 e seus recebimentos (recebimento, título, líquido, valor do movimento)",
                       R"(SELECT R.ID_RECEBIMENTO_TITULO, R.SEQUENCIAL_TITULO_RECEBER, printf('%.2f', R.VALOR_LIQUIDO), printf('%.2f', M.VALOR)
                            FROM "KORVA_FIN.RECEBIMENTO_TITULO" R JOIN "KORVA_FIN.MOVIMENTO_BANCARIO" M
                              ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = R.SEQUENCIAL_MOVIMENTO_BANCARIO
                           WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = 9655)");
    DemoApoio::imprime(db, out, "Vínculos de abatimento que restam do recebimento 9656 (nenhum)",
                       R"(SELECT ID_RELAC_ABATIMENTO_COBRANCA FROM "KORVA_FIN.RELAC_ABATIMENTO_COBRANCA" WHERE ID_RECEBIMENTO_TITULO = 9656)");
    // Starts at the latest row of type R, so earlier sessions of the register are left out. Escape
    // (27) and shift-in (15), the printer's control characters, become dots and line feeds become
    // " / ", which keeps each row on one line.
    DemoApoio::imprime(db, out, "Diário do caixa 9470 desde a reabertura (tipo, valor, sequência, linha)",
                       R"(SELECT TIPO, printf('%.2f', VALOR), SEQUENCIAL,
                                 replace(replace(replace(COALESCE(LINHA_IMPRESSA, ''), char(27), '.'), char(15), '.'), char(10), ' / ')
                            FROM "KORVA_FIN.CAIXA_FINANCEIRA"
                           WHERE SEQUENCIAL_CONTA_CORRENTE = 9470
                             AND ID_CAIXA_FINANCEIRA >= (SELECT MAX(ID_CAIXA_FINANCEIRA) FROM "KORVA_FIN.CAIXA_FINANCEIRA"
                                                          WHERE SEQUENCIAL_CONTA_CORRENTE = 9470 AND TIPO = 'R')
                           ORDER BY ID_CAIXA_FINANCEIRA)");
}

} // namespace

namespace DemoCancelamentoParcial {

// The liquidation demo is seeded first, because the rows here refer to records they do not create.
// Title 9651 stands for the whole batch. The permission is set on each call, so it is given back
// even if something cleared it in between.
void semeia(sqlite3* db)
{
    DemoLiquidacaoBaixa::semeia(db);
    if (!DemoApoio::existe(db, R"(SELECT 1 FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER = 9651)"))
        execDemoSql(db, kSemeia);
    execDemoSql(db, R"(UPDATE "KORVA_RH.FUNCIONARIO" SET CANCELAR_LIQUIDACAO = 1 WHERE USERNAME = 'KORVA')");
}

// Seeding has its own catch because it runs outside comJanelas, which reports the errors of the
// script. If it fails, nothing is printed from the tables.
bool executa(sqlite3* db, const QString& pasta, QTextStream& out)
{
    out << "Cancelamento de liquidações (parcial, integral e de retorno bancário):" << Qt::endl;
    try {
        semeia(db);
    } catch (const std::exception& e) {
        out << "Erro no cancelamento de liquidações: " << QString::fromUtf8(e.what()) << Qt::endl;
        return false;
    }
    bool ok = true;
    // The movement starts at 250 and falls to 100 when RET-9653's receipt is cancelled near the
    // end of the script, so a value below 250 shows that the cancellations went through.
    if (DemoApoio::existe(db, R"(SELECT 1 FROM "KORVA_FIN.MOVIMENTO_BANCARIO" WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 9655
                                   AND VALOR < 250)")) {
        out << "  (cancelamentos já feitos neste banco de demonstração)" << Qt::endl;
    } else {
        // The register prints nothing: each cancelled title gets its "-" row unprinted.
        execDemoSql(db, R"(UPDATE "KORVA.CONFIG_KORVA" SET UTILIZA_CAIXA_FINANCEIRA = 1, AUTENTICA_DOCUMENTO_LIQUIDACAO = 0)");
        ok = DemoApoio::comJanelas(db, out, {.erro = "Erro no cancelamento de liquidações: ", .empresa = 1},
                                   [&](ScriptedDialogs& d) { roteiro(db, d, pasta, out); });
        // Reached after a failed script as well, since comJanelas reports failure by its result.
        // Both settings go to NULL, whatever they held before.
        execDemoSql(db, R"(UPDATE "KORVA.CONFIG_KORVA" SET UTILIZA_CAIXA_FINANCEIRA = NULL, AUTENTICA_DOCUMENTO_LIQUIDACAO = NULL)");
    }
    // Printed in both cases, also after a failure, where it shows how far the script got.
    mostra(db, out);
    return ok;
}

} // namespace DemoCancelamentoParcial
