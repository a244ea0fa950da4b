/*
 * Plays a credit through the identification windows by calling their handlers with scripted input,
 * then prints the resulting rows. executa seeds the data and runs roteiro inside
 * DemoApoio::comJanelas; roteiro looks the credits up by query and hands one register window,
 * already searched, to the steps that still have to run. Steps report failure by throwing, and the
 * advance's key passes from the step that enters it to those that return part of it and list it.
 * Earlier progress is read from the database, so a repeated run goes straight to the advance list.
 * The 50,00 credit must exist beforehand.
 */
#include "hostsim/DemoCreditoLiquidacao.h"

#include "credit-identification/TF_Identificacao_Credito.h"
#include "credit-identification/TF_Identificacao_Credito_Detalhe.h"
#include "credit-identification/TF_Identificacao_Credito_Detalhe_Devolucao.h"
#include "credit-identification/VisualizadorAdiantamento.h"
#include "host/LibraryGlobals.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoLiquidacaoApoio.h"
#include "hostsim/DemoRemessas.h"
#include "liquidation/TF_Liquidacao_Titulo.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe_Adiantamento.h"
#include "platform/core/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DataLineEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTextStream>

#include <exception>
#include <functional>
#include <stdexcept>

using DemoApoio::naJanela;

namespace {

// Account 9452 was seeded without its agency key, which the register's account lookup joins on.
constexpr auto kSemeia = R"(
    UPDATE "KORVA_FIN.AGENCIA" SET SEQUENCIAL_AGENCIA = 9615
     WHERE CODIGO_BANCO = 341 AND CODIGO_AGENCIA = 9452 AND SEQUENCIAL_AGENCIA IS NULL;
    UPDATE "KORVA_FIN.CONTA_CORRENTE" SET SEQUENCIAL_AGENCIA = 9615
     WHERE SEQUENCIAL_CONTA_CORRENTE = 9452 AND SEQUENCIAL_AGENCIA IS NULL;
    INSERT INTO "KORVA_FIN.ESPECIE_MOVIMENTO" (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO)
    VALUES (9616, 'Devolução a clientes', 'D');
    INSERT INTO "KORVA_FIN.HISTORICO_BANCARIO" (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO,
        GERA_CREDITO_INDEFINIDO, TRANSFERENCIA, TRANSFERENCIA_AUTOMATICA)
    VALUES (9615, 'Adiantamento de cliente', 9450, 0, 0, 0), (9616, 'Devolução de adiantamento', 9616, 0, 0, 0);
    INSERT INTO "KORVA_GER.EMPENHO" (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO)
    VALUES (9615, 'Devoluções a clientes', 1, 1, 9851);
    INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
        CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, MANUAL, DATA_EMISSAO,
        DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA)
      VALUES (9617, 1, 1, 'LIQ-9617', 9490, 9851, 1, 1, 'D', 1, julianday(date('now', 'localtime', '-3 days')),
              julianday(date('now', 'localtime', '+27 days')), julianday(date('now', 'localtime', '+27 days')), 50.00, 0, 0);
)";

// The credit the liquidation left undefined: 50,00 on account 9452 (its client is set again by its
// first identification).
constexpr auto kCreditoLiquidacao = R"(SELECT C.ID_CREDITO_INDEFINIDO FROM "KORVA_FIN.CREDITO_INDEFINIDO" C
    JOIN "KORVA_FIN.MOVIMENTO_BANCARIO" M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = C.SEQUENCIAL_MOVIMENTO_BANCARIO
   WHERE M.SEQUENCIAL_CONTA_CORRENTE = 9452 AND C.TIPO = 'I' AND C.VALOR = 50)";

// The advance gets its key when it is saved, so it is found again by the document number that
// lancaAdiantamento enters. The two literals have to stay equal, or a later run would not
// recognise the advance and would enter another.
constexpr auto kCreditoManual = R"(SELECT C.ID_CREDITO_INDEFINIDO FROM "KORVA_FIN.CREDITO_INDEFINIDO" C
    JOIN "KORVA_FIN.MOVIMENTO_BANCARIO" M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = C.SEQUENCIAL_MOVIMENTO_BANCARIO
   WHERE M.SEQUENCIAL_CONTA_CORRENTE = 9452 AND M.DOCUMENTO = 'ADT-9615')";

// First column of the first row, or 0 when the query finds no row; roteiro reads 0 as "no such
// credit". The queries passed in do not order their rows, so they are expected to match one credit
// at most.
qint64 chave(sqlite3* db, const char* sql)
{
    Statement st(db, QString::fromUtf8(sql));
    return st.step() ? st.value(0).toLongLong() : 0;
}

/// The register on account 94520 of company 1, every status, over the last month.
void abreRegistro(TF_Identificacao_Credito& r)
{
    // The company is set in two places, the combo entry found by its data and the dataset located
    // by its key; both have to stand on company 1. findData gives -1 for an absent entry, which
    // leaves the combo without a selection.
    r.DBLookupComboBox1->setCurrentIndex(r.DBLookupComboBox1->findData(1));
    r.Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), 1);
    r.resize(1100, 560);
    // The register is not shown in this script, so its show handler is called directly. The
    // filters come after it, so that a default it may set cannot replace them.
    r.FormShow();
    // This is the account number as a user types it; the queries in this file use the account's
    // key, 9452. Setting the text does not make the field lose focus, hence the explicit call of
    // the exit handler.
    r.Edit2->setText(QStringLiteral("94520"));
    r.Edit2Exit();
    // The start of the period is counted from the platform clock: on 31 March it is 1 March.
    r.AdrockDateTimeEdit1->setDate(localClock().now().date().addDays(-30));
    for (QCheckBox* c : {r.cbPendentes, r.cbIdentificados, r.cbEstornados})
        c->setChecked(true);
    r.b_executaClick();
}

// Puts the register's dataset on the credit that "Altera" is to open, and throws when it is not
// listed. devolve calls this right after lancaAdiantamento without a new search, so the new
// advance must already be in the list when "Novo" returns.
void posiciona(TF_Identificacao_Credito& r, qint64 credito)
{
    if (!r.Q_Identificao_Credito->Locate(QStringLiteral("ID_CREDITO_INDEFINIDO"), credito))
        throw std::runtime_error("crédito " + std::to_string(credito) + " fora do registro");
}

/// Step 1: "Altera" on the 50,00 credit, LIQ-9617 named by its key and settled with "Baixar".
void identifica(TF_Identificacao_Credito& r, qint64 credito, const QString& pasta, QTextStream& out)
{
    posiciona(r, credito);
    // The first function works inside the window and the second makes the click that opens it, so
    // the steps on d run while B_AlteraClick is still in progress.
    naJanela<TF_Identificacao_Credito_Detalhe>([&](TF_Identificacao_Credito_Detalhe& d) {
        d.resize(1100, 640);
        d.PageControl1->setActivePage(d.TabTitulos);
        // The criterion goes with the text below it: 9617 is the title's key, while its number is
        // LIQ-9617. Another criterion would look the same text up in a different way.
        d.cbCriterioTitulo->setCurrentIndex(0);
        d.edPesquisaTitulo->setText(QStringLiteral("9617"));
        d.b_BaixarTituloClick();
        // Drawn after the quick settlement and before saving, so that the picture shows the title
        // already handled while the window is still open.
        DemoApoio::desenha(d, QDir(pasta).filePath(QStringLiteral("TF_Identificacao_Credito_Detalhe.png")), out);
        d.B_GravaClick();
    }, [&r] { r.B_AlteraClick(); });
    out << "  Crédito " << credito << " identificado com LIQ-9617 (baixa rápida)" << Qt::endl;
}

/// Step 2: "Novo": an advance of client 9490, saved; the database writes its bank movement.
qint64 lancaAdiantamento(TF_Identificacao_Credito& r, QTextStream& out)
{
    naJanela<TF_Identificacao_Credito_Detalhe>([](TF_Identificacao_Credito_Detalhe& d) {
        Query& c = d.Credito();
        // Writing the field is not a click on the type group, so the group's handler is called by
        // hand for the window to react to type "A" before the other fields are filled.
        c.FieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("A"));
        d.rgTipoClick();
        DemoApoio::digita(d.edCliente, QStringLiteral("9490"));
        d.edClienteExit();
        DemoApoio::digita(d.edHistorico, QStringLiteral("9615"));
        d.edHistoricoExit();
        // Species 9450 is the one the seed gives history 9615. It is written after the history's
        // exit handler, so this value is the one that stands.
        c.FieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO")).setAsInteger(9450);
        c.FieldByName(QStringLiteral("DOCUMENTO")).setAsString(QStringLiteral("ADT-9615"));
        c.FieldByName(QStringLiteral("VALOR")).setAsFloat(2000);
        DemoApoio::digita(d.edTipoBaixa, QStringLiteral("9413"));
        d.edTipoBaixaExit();
        d.B_GravaClick();
    }, [&r] { r.B_NovoClick(); });
    // Read once the window has closed: the register then holds the key of the credit just saved.
    // Zero is taken as "nothing was saved" and stops the script before devolve could look for a
    // credit that does not exist.
    const qint64 credito = qint64(r.id_credito_indefinido);
    if (credito == 0)
        throw std::runtime_error("o adiantamento não foi gravado");
    out << "  Adiantamento " << credito << " de 2.000,00 do cliente 9490 gravado (\"Novo\")" << Qt::endl;
    return credito;
}

/// Step 3: "Altera" on the advance, 300,00 returned on the returns tab.
void devolve(TF_Identificacao_Credito& r, qint64 credito, QTextStream& out)
{
    posiciona(r, credito);
    naJanela<TF_Identificacao_Credito_Detalhe>([](TF_Identificacao_Credito_Detalhe& d) {
        d.PageControl1->setActivePage(d.TabDevolucao);
        // Two windows are nested here: the return dialog opens from a click made inside the detail
        // window. The dialog is saved first, and the detail window, which it belongs to, is saved
        // after it has gone.
        naJanela<TF_Identificacao_Credito_Detalhe_Devolucao>([&d](TF_Identificacao_Credito_Detalhe_Devolucao& dialogo) {
            Query& q = *d.Q_DevolucaoCredito;
            // History 9616, species 9616 and commitment 9615 are the rows inserted by kSemeia for
            // returns; the species there has type 'D', the debit side. Changing a key here means
            // changing it in the seed as well.
            q.FieldByName(QStringLiteral("CODIGO_HISTORICO")).setAsInteger(9616);
            q.FieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO")).setAsInteger(9616);
            q.FieldByName(QStringLiteral("CODIGO_EMPENHO")).setAsInteger(9615);
            q.FieldByName(QStringLiteral("DOCUMENTO")).setAsString(QStringLiteral("DV-9615"));
            q.FieldByName(QStringLiteral("DATA")).setAsDate(localClock().now().date());
            q.FieldByName(QStringLiteral("VALOR")).setAsFloat(300);
            q.FieldByName(QStringLiteral("NOMINAL")).setAsString(QStringLiteral("BOI GORDO CARNES LTDA"));
            dialogo.B_GravaClick();
            // A dialog that is still visible after its save button did not accept the return.
            // Without this check the detail window would be saved and the step reported as done
            // with no return written.
            if (dialogo.isVisible())
                throw std::runtime_error("a devolução foi recusada");
        }, [&d] { d.b_AdicionaDevolucaoClick(); });
        d.B_GravaClick();
    }, [&r] { r.B_AlteraClick(); });
    out << "  Devolução de 300,00 do adiantamento " << credito << " gravada" << Qt::endl;
}

/// Step 4: the advance list of a liquidation over LIQ-9492, "&Detalhes" on the advance; the editor's
/// provisional transaction goes with it.
void listaAdiantamentos(qint64 credito, const QString& pasta, QTextStream& out)
{
    // Locals are destroyed in reverse order, so the list goes before the editor, the editor before
    // this window, and each guard before the window it was given. Keep the declarations in this
    // order, since the later objects refer to the earlier ones.
    TF_Liquidacao_Titulo janela;
    const DemoLiquidacaoApoio::JanelaAtual janelaAtual(janela);
    janela.FormShow();
    DemoLiquidacaoApoio::escolheTitulos(janela, {9492});
    TF_Liquidacao_Titulo_Detalhe editor(&janela);
    const DemoLiquidacaoApoio::EditorAtual editorAtual(editor);
    editor.FormShow();
    // "&Detalhes" shows the credit through the identification windows, as the library's entry points set it.
    RegistraVisualizadorAdiantamento();
    TF_Liquidacao_Titulo_Detalhe_Adiantamento lista(&editor);
    // The editor's transaction key is read after its show handler has run. Locate is tried only if
    // Abre succeeds, and either failure ends in the same error.
    if (!lista.Abre(editor.v_id_transacao_liquidacao)
        || !lista.Q_Adiantamento->Locate(QStringLiteral("ID_CREDITO_INDEFINIDO"), credito))
        throw std::runtime_error("o adiantamento não está na lista da liquidação");
    lista.resize(760, 300);
    lista.show();
    DemoApoio::desenha(lista, QDir(pasta).filePath(QStringLiteral("TF_Liquidacao_Titulo_Detalhe_Adiantamento.png")), out);
    // Starts false and is set inside the details window, so the check below fails both when
    // another credit is shown and when the function never ran. The window is left through its exit
    // button, without saving.
    bool visto = false;
    naJanela<TF_Identificacao_Credito_Detalhe>([&](TF_Identificacao_Credito_Detalhe& d) {
        visto = d.Credito().FieldByName(QStringLiteral("ID_CREDITO_INDEFINIDO")).AsInteger() == credito;
        d.B_Sair->click();
    }, [&lista] { lista.b_detalhes->click(); });
    if (!visto)
        throw std::runtime_error("\"&Detalhes\" não mostrou o adiantamento");
    out << "  Lista de adiantamentos da liquidação: " << lista.Q_Adiantamento->RecordCount()
        << " crédito(s); \"&Detalhes\" mostrou o adiantamento " << credito << " só para consulta" << Qt::endl;
    lista.close();
}

// Runs what the database shows to be missing. With the 50,00 credit identified but no advance,
// identifica is skipped and the advance is entered and partly returned; with the advance alone
// present, only identifica runs.
void roteiro(sqlite3* db, const QString& pasta, QTextStream& out)
{
    const qint64 liquidacao = chave(db, kCreditoLiquidacao);
    if (liquidacao == 0)
        throw std::runtime_error("a liquidação não deixou crédito indefinido na conta 94520");
    TF_Identificacao_Credito registro;
    abreRegistro(registro);
    // The inner select repeats the conditions of kCreditoLiquidacao, so both must change together;
    // otherwise this test would look at a different credit from the one identifica opens.
    const bool identificado = DemoApoio::existe(db, R"(SELECT 1 FROM "KORVA_FIN.CREDITO_IDENTIFICADO" I
        WHERE I.ID_CREDITO_INDEFINIDO = (SELECT C.ID_CREDITO_INDEFINIDO FROM "KORVA_FIN.CREDITO_INDEFINIDO" C
            JOIN "KORVA_FIN.MOVIMENTO_BANCARIO" M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = C.SEQUENCIAL_MOVIMENTO_BANCARIO
           WHERE M.SEQUENCIAL_CONTA_CORRENTE = 9452 AND C.TIPO = 'I' AND C.VALOR = 50))");
    qint64 adiantamento = chave(db, kCreditoManual);
    if (identificado && adiantamento != 0) {
        out << "  (identificação e adiantamento já feitos neste banco de demonstração)" << Qt::endl;
    } else {
        if (!identificado)
            identifica(registro, liquidacao, pasta, out);
        if (adiantamento == 0) {
            adiantamento = lancaAdiantamento(registro, out);
            devolve(registro, adiantamento, out);
        }
        // Searches again so that the drawn register reflects the steps just run. When both were
        // done earlier, the register is not drawn.
        registro.b_executaClick();
        DemoApoio::desenha(registro, QDir(pasta).filePath(QStringLiteral("TF_Identificacao_Credito.png")), out);
    }
    listaAdiantamentos(adiantamento, pasta, out);
}

} // namespace

namespace DemoCreditoLiquidacao {

// History 9615 marks the whole seed as present. The inserts use fixed keys and have no guard of
// their own, so a new row added to kSemeia does not reach a database that already holds the
// marker.
void semeia(sqlite3* db)
{
    if (!DemoApoio::existe(db, R"(SELECT 1 FROM "KORVA_FIN.HISTORICO_BANCARIO" WHERE CODIGO_HISTORICO_BANCARIO = 9615)"))
        execDemoSql(db, kSemeia);
}

bool executa(sqlite3* db, const QString& pasta, QTextStream& out)
{
    out << "Identificação de créditos (registro, títulos, adiantamento e devolução):" << Qt::endl;
    try {
        // Seeding happens outside comJanelas, so its exceptions are caught here and reported with
        // the same prefix; nothing is printed from the tables in that case.
        semeia(db);
    } catch (const std::exception& e) {
        out << "Erro na identificação de créditos: " << QString::fromUtf8(e.what()) << Qt::endl;
        return false;
    }
    // The result is kept until the end, so the tables below are printed after a failed script too
    // and show how far it got.
    const bool ok = DemoApoio::comJanelas(db, out, {.erro = "Erro na identificação de créditos: ", .empresa = 1},
                                          [&](ScriptedDialogs&) { roteiro(db, pasta, out); });
    // Pending is the value less net receipts and less returns: for the advance, 2.000,00 - 0 -
    // 300,00 = 1.700,00. SUM over no rows is NULL and would turn the whole difference into NULL,
    // hence IFNULL around each sum.
    DemoApoio::imprime(db, out, "Créditos da conta 94520 (crédito, tipo, cliente, cliente da primeira identificação, valor, pendente, identificado em)",
                       R"(SELECT C.ID_CREDITO_INDEFINIDO, C.TIPO, C.CODIGO_CLIENTE, C.CLIENTE_PRIMEIRA_IDENTIFICACAO, printf('%.2f', C.VALOR),
                                 printf('%.2f', C.VALOR
                                   - IFNULL((SELECT SUM(R.VALOR_LIQUIDO) FROM "KORVA_FIN.CREDITO_IDENTIFICADO" I
                                               JOIN "KORVA_FIN.RECEBIMENTO_TITULO" R ON R.ID_RECEBIMENTO_TITULO = I.ID_RECEBIMENTO_TITULO
                                              WHERE I.ID_CREDITO_INDEFINIDO = C.ID_CREDITO_INDEFINIDO), 0)
                                   - IFNULL((SELECT SUM(D.VALOR) FROM "KORVA_FIN.CREDITO_IDENTIFICADO_DEVOLUCAO" L
                                               JOIN "KORVA_FIN.MOVIMENTO_BANCARIO" D ON D.SEQUENCIAL_MOVIMENTO_BANCARIO = L.SEQUENCIAL_MOVIMENTO_BANCARIO
                                              WHERE L.ID_CREDITO_INDEFINIDO = C.ID_CREDITO_INDEFINIDO), 0)),
                                 IFNULL(date(C.DATA_IDENTIFICACAO), '-')
                            FROM "KORVA_FIN.CREDITO_INDEFINIDO" C JOIN "KORVA_FIN.MOVIMENTO_BANCARIO" M
                              ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = C.SEQUENCIAL_MOVIMENTO_BANCARIO
                           WHERE M.SEQUENCIAL_CONTA_CORRENTE = 9452 ORDER BY 1)");
    DemoApoio::imprime(db, out, "Identificação (crédito, título, recebimento bruto, líquido)",
                       R"(SELECT I.ID_CREDITO_INDEFINIDO, T.NUMERO_TITULO, printf('%.2f', R.VALOR_BRUTO), printf('%.2f', R.VALOR_LIQUIDO)
                            FROM "KORVA_FIN.CREDITO_IDENTIFICADO" I
                            JOIN "KORVA_FIN.RECEBIMENTO_TITULO" R ON R.ID_RECEBIMENTO_TITULO = I.ID_RECEBIMENTO_TITULO
                            JOIN "KORVA_FIN.TITULO_RECEBER" T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
                           WHERE T.CODIGO_CLIENTE = 9490 ORDER BY 1)");
    // The open amount comes from a function called inside the query; the double quotes make its
    // dotted name a single identifier for SQLite.
    DemoApoio::imprime(db, out, "Títulos do cliente 9490 (título, em aberto)",
                       R"(SELECT NUMERO_TITULO, printf('%.2f', "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO"(SEQUENCIAL_TITULO_RECEBER))
                            FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER IN (9492, 9617) ORDER BY 1)");
    DemoApoio::imprime(db, out, "Movimentos do adiantamento (documento, origem, histórico, valor)",
                       R"(SELECT M.DOCUMENTO, M.ORIGEM, M.CODIGO_HISTORICO, printf('%.2f', M.VALOR)
                            FROM "KORVA_FIN.MOVIMENTO_BANCARIO" M
                           WHERE M.SEQUENCIAL_CONTA_CORRENTE = 9452 AND M.DOCUMENTO IN ('ADT-9615', 'DV-9615') ORDER BY 1)");
    DemoApoio::imprime(db, out, "Devolução (crédito, nominal, movimento de débito)",
                       R"(SELECT L.ID_CREDITO_INDEFINIDO, L.NOMINAL, M.DOCUMENTO FROM "KORVA_FIN.CREDITO_IDENTIFICADO_DEVOLUCAO" L
                            JOIN "KORVA_FIN.MOVIMENTO_BANCARIO" M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = L.SEQUENCIAL_MOVIMENTO_BANCARIO
                           WHERE M.DOCUMENTO = 'DV-9615')");
    return ok;
}

} // namespace DemoCreditoLiquidacao
