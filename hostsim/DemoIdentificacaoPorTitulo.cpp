/*
 * Identifies undefined bank credits with a title and with a cheque by driving the identification
 * windows, then prints the rows written. semeia lays down the data once; roteiro opens the credit
 * window, works out which of the two identifications is still to be done and performs it in the
 * by-title window. The helpers report trouble by throwing, and comJanelas turns that into a false
 * result. Because each identification is tested in the database first, the demo can be run again
 * on the same database.
 */
#include "hostsim/DemoIdentificacaoPorTitulo.h"

#include "credit-identification/TF_Identificacao_Credito.h"
#include "credit-identification/TF_Identificacao_Credito_Por_Titulo.h"
#include "credit-identification/TF_Identificacao_Credito_Por_Titulo_Detalhe.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoIdentificacaoCredito.h"
#include "hostsim/DemoLiquidacaoEditor.h"
#include "hostsim/DemoRemessas.h"
#include "platform/core/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTextStream>

#include <exception>
#include <stdexcept>

using DemoApoio::naJanela;

namespace {

// Addition 1 is allowed, with its default ledger account, as the liquidation demo allows discount 1.
constexpr auto kSemeia = R"(
    INSERT INTO "KORVA_FIS.CONTA_CONTABIL" (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, ATIVA, VISIVEL_FINANCEIRO)
      VALUES (9816, 1, 98160, 'Juros recebidos', 1, 1);
    UPDATE "KORVA_FIN.PARAMETROS"
       SET REC_ACRESCIMO1 = COALESCE(REC_ACRESCIMO1, 9816), REC_ACRESCIMO1_PERMITE_VALOR = 1, REC_ACRESCIMO1_PERMITE_CONTA = 1
     WHERE CODIGO_EMPRESA = 1;
    INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME)
      SELECT 1, 'Banco do Brasil' WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIN.BANCO" WHERE CODIGO_BANCO = 1);
    INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, NOME, SEQUENCIAL_AGENCIA) VALUES (1, 9810, 'Agência Oeste', 9810);
    INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
        SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME_CONTA, ATIVA, CODIGO_INDICE)
      VALUES (9810, 1, 1, 9810, 9810, '9810-0', 'Depósitos de clientes', 'S', 1);
    INSERT INTO "KORVA_FIN.HISTORICO_BANCARIO" (CODIGO_HISTORICO_BANCARIO, DESCRICAO) VALUES (9810, 'Depósito não identificado');
    INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, TIPO_PESSOA, CGC, CIDADE, UF)
      VALUES (9810, 'Açougue Vale do Rio Pardo Ltda', 'Vale do Rio Pardo', 'J', '53666777000120', 'Santa Cruz do Sul', 'RS');
    INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR,
        CODIGO_HISTORICO, DOCUMENTO, CODIGO_EMPRESA, ORIGEM)
      SELECT N.K, 9810, julianday(date('now', 'localtime', N.D)), N.V, 9810, 'DEP-' || N.K, 1, 'B'
        FROM (SELECT 9811 K, 200.00 V, '-2 days' D UNION ALL SELECT 9812, 200.00, '-1 days' UNION ALL
              SELECT 9813, 300.00, '-1 days') N;
    INSERT INTO "KORVA_FIN.CREDITO_INDEFINIDO" (ID_CREDITO_INDEFINIDO, SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_TIPO_BAIXA, VALOR,
        ORIGEM, TIPO, TIPO_CRIACAO)
      SELECT N.K, N.K, 9413, N.V, 'M', 'I', 'I'
        FROM (SELECT 9811 K, 200.00 V UNION ALL SELECT 9812, 200.00 UNION ALL SELECT 9813, 300.00) N;
    INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
        CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, MANUAL, DATA_EMISSAO,
        DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA)
      VALUES (9810, 1, 1, 'IDT-9810', 9810, 9851, 1, 1, 'D', 1, julianday(date('now', 'localtime', '-20 days')),
              julianday(date('now', 'localtime', '+10 days')), julianday(date('now', 'localtime', '+10 days')), 690.00, 0, 0);
    INSERT INTO "KORVA_FIN.CHEQUE_PRE" (SEQUENCIAL_CHEQUE_PRE, NUMERO_CHEQUE, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, VALOR,
        VENCIMENTO, DATA_VENCIMENTO, CODIGO_CLIENTE, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE)
      VALUES (9815, '009815', 1, '9810', '98150', 350.00, julianday(date('now', 'localtime', '+15 days')),
              julianday(date('now', 'localtime', '+15 days')), 9810, 1, 1, 1, 1);
)";

// The first open cheque the liquidation demo received from client 9490, with its open value.
constexpr auto kChequeLiquidacao = R"(SELECT SEQUENCIAL_CHEQUE_PRE, VALOR - IFNULL(VALOR_BAIXADO, 0) FROM "KORVA_FIN.CHEQUE_PRE"
    WHERE CODIGO_CLIENTE = 9490 AND DATA_BAIXA IS NULL ORDER BY NUMERO_CHEQUE LIMIT 1)";

// The cheque's deposit: credit 9814 of its value (:V), today.
constexpr const char* kDeposito[] = {
    R"(INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR,
           CODIGO_HISTORICO, DOCUMENTO, CODIGO_EMPRESA, ORIGEM)
       VALUES (9814, 9810, julianday(date('now', 'localtime')), :V, 9810, 'DEP-9814', 1, 'B'))",
    R"(INSERT INTO "KORVA_FIN.CREDITO_INDEFINIDO" (ID_CREDITO_INDEFINIDO, SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_TIPO_BAIXA, VALOR,
           ORIGEM, TIPO, TIPO_CRIACAO)
       VALUES (9814, 9814, 9413, :V, 'R', 'I', 'I'))"};

// Puts the cursor on the wanted credit and adds it to the allocation. The add button takes no key
// and works on the current row, so a credit that is not offered must stop the script here;
// otherwise another one would be allocated.
void aloca(TF_Identificacao_Credito_Por_Titulo& w, qint64 credito)
{
    if (!w.qryCreditoIndefinido->Locate(QStringLiteral("ID_CREDITO_INDEFINIDO"), credito))
        throw std::runtime_error("crédito " + std::to_string(credito) + " não oferecido");
    w.btnAdicionaClick();
}

/// "&Grava", failing when the allocation is still there afterwards.
void grava(TF_Identificacao_Credito_Por_Titulo& w)
{
    w.SpeedButton3Click();
    // The click returns no result, so an allocation query that is still open is taken as the sign
    // of a refused save.
    if (w.qryCredito->Active())
        throw std::runtime_error("a identificação não foi gravada");
}

/// The title IDT-9810 with an addition of 10,00 typed in "Baixar(&Detalhes)", paid by the three manual credits.
void identificaTitulo(TF_Identificacao_Credito_Por_Titulo& w, const QString& pasta, QTextStream& out)
{
    w.PageControl1->setActivePage(w.TabTitulo);
    w.ComboBox1->setCurrentIndex(0);
    w.edPesquisa->setText(QStringLiteral("9810"));
    // The first function works on the detail dialog and the second opens it, so the code runs
    // while b_baixardetalheClick is still waiting for the dialog.
    naJanela<TF_Identificacao_Credito_Por_Titulo_Detalhe>([&w](TF_Identificacao_Credito_Por_Titulo_Detalhe& d) {
        // The addition makes the sums meet: 690.00 + 10.00 = 700.00, the total of credits 9811,
        // 9812 and 9813 (200.00 + 200.00 + 300.00). It is written straight into the field, so
        // Atualiza_Valor must be called to refresh the net value before saving.
        w.Q_Titulo->FieldByName(QStringLiteral("ACRESCIMO1")).setAsFloat(10);
        d.Atualiza_Valor();
        d.B_GravaClick();
    }, [&w] { w.b_baixardetalheClick(); });
    for (qint64 c : {9811, 9812, 9813})
        aloca(w, c);
    // The picture and the totals are taken between allocating and saving, because a successful
    // save closes the allocation and leaves nothing to show.
    w.resize(1100, 680);
    const QString png = QDir(pasta).filePath(QStringLiteral("TF_Identificacao_Credito_Por_Titulo.png"));
    if (!w.grab().save(png))
        throw std::runtime_error("imagem não gravada: " + png.toStdString());
    out << "  Imagem: " << png << Qt::endl;
    out << "  IDT-9810: líquido " << w.ValoresTitulo[6]->text() << ", créditos " << w.lblTotalCreditos->text() << Qt::endl;
    grava(w);
    out << "  Créditos 9811, 9812 e 9813 identificados com IDT-9810 (acréscimo de 10,00 repartido)" << Qt::endl;
}

// Same sequence as for the title, with one credit. No adjustment is needed, as credit 9814 was
// created with the open value of this very cheque.
void identificaCheque(TF_Identificacao_Credito_Por_Titulo& w, qint64 cheque, QTextStream& out)
{
    w.PageControl1->setActivePage(w.TabCheque);
    // Called by hand so that the tab's preparation is done before the search field is filled,
    // whether or not the page change triggers it.
    w.TabChequeShow();
    w.ePesqCheque->setText(QString::number(cheque));
    w.b_baixarChClick();
    aloca(w, 9814);
    grava(w);
    out << "  Cheque " << cheque << " da liquidação identificado com o crédito 9814" << Qt::endl;
}

// Sets up the credit window, decides what is left to do and opens the by-title window once for
// both identifications. The credit window must stay alive throughout, since the other one is
// opened from its button.
void roteiro(sqlite3* db, const QString& pasta, QTextStream& out)
{
    TF_Identificacao_Credito registro;
    registro.DBLookupComboBox1->setCurrentIndex(registro.DBLookupComboBox1->findData(1));
    // The combo and the company query are set separately, so both must point to company 1 before
    // FormShow runs.
    registro.Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), 1);
    registro.FormShow();
    registro.Edit2->setText(QStringLiteral("9810-0"));
    // Thirty days back takes in the seeded credits, dated one and two days ago, and the deposit
    // 9814, dated today.
    registro.AdrockDateTimeEdit1->setDate(localClock().now().date().addDays(-30));
    registro.b_executaClick();
    // Leaves the cursor on a credit of account 9810-0, the row from which the by-title window is
    // opened at the end.
    registro.Q_Identificao_Credito->Locate(QStringLiteral("ID_CREDITO_INDEFINIDO"), 9813);

    // The two identifications are tested apart, so a run that stopped between them is resumed with
    // the missing one only.
    const bool tituloFeito = DemoApoio::existe(db, R"(SELECT 1 FROM "KORVA_FIN.RECEBIMENTO_TITULO" WHERE SEQUENCIAL_TITULO_RECEBER = 9810)");
    const bool chequeFeito = DemoApoio::existe(db, R"(SELECT 1 FROM "KORVA_FIN.CREDITO_IDENTIFICADO_CHEQUE" WHERE ID_CREDITO_INDEFINIDO = 9814)");
    // Zero means that there is no cheque to identify, either because it was done before or because
    // none is open.
    qint64 cheque = 0;
    if (!chequeFeito) {
        Statement st(db, QString::fromUtf8(kChequeLiquidacao));
        // The value is what is still open: a cheque partly settled gives VALOR - VALOR_BAIXADO,
        // and a NULL VALOR_BAIXADO counts as zero.
        if (st.step()) {
            cheque = st.value(0).toLongLong();
            // The deposit may remain from an earlier run that failed before identifying it; it is
            // then used again instead of being inserted twice.
            if (!DemoApoio::existe(db, R"(SELECT 1 FROM "KORVA_FIN.CREDITO_INDEFINIDO" WHERE ID_CREDITO_INDEFINIDO = 9814)")) {
                // The order matters: the bank movement goes first and the credit, which refers to
                // it by key 9814, second. Both take the same :V from the row on which st still
                // stands.
                for (const char* sql : kDeposito) {
                    Statement deposito(db, QString::fromUtf8(sql));
                    deposito.bind(QStringLiteral("V"), st.value(1));
                    deposito.step();
                }
                // The list was loaded before the deposit existed, so it is run again to include
                // credit 9814.
                registro.b_executaClick();
            }
        } else {
            out << "  (a liquidação não deixou cheque em aberto do cliente 9490)" << Qt::endl;
        }
    }
    // With the title done and no cheque there is nothing to open. If the title is still missing,
    // the script goes on without the cheque.
    if (tituloFeito && cheque == 0) {
        out << "  (identificações já feitas neste banco de demonstração)" << Qt::endl;
        return;
    }
    // The button click in the last argument opens the window, and the code before it runs inside.
    // The title goes first and its save ends the allocation, so the cheque starts with an empty
    // one.
    naJanela<TF_Identificacao_Credito_Por_Titulo>([&](TF_Identificacao_Credito_Por_Titulo& w) {
        if (!tituloFeito)
            identificaTitulo(w, pasta, out);
        if (cheque != 0)
            identificaCheque(w, cheque, out);
    }, [&registro] { registro.btnPorTituloClick(); });
}

} // namespace

namespace DemoIdentificacaoPorTitulo {

// The order matters: kSemeia uses settlement type 9413 without inserting it, so the other seeds go
// first. In its UPDATE, COALESCE keeps a ledger account already set for addition 1 and fills in
// 9816 only when there is none.
void semeia(sqlite3* db)
{
    DemoLiquidacaoEditor::semeia(db);
    DemoIdentificacaoCredito::semeia(db);
    // Account 9810 stands for the whole batch, whose fixed keys would collide if it were run a
    // second time.
    if (!DemoApoio::existe(db, R"(SELECT 1 FROM "KORVA_FIN.CONTA_CORRENTE" WHERE SEQUENCIAL_CONTA_CORRENTE = 9810)"))
        execDemoSql(db, kSemeia);
}

// Seeds, runs the script and prints the resulting rows. A seeding error ends the call at once,
// while an error in the script still lets the tables be printed, which shows how far it got.
bool executa(sqlite3* db, const QString& pasta, QTextStream& out)
{
    out << "Identificação de créditos por título / cheque:" << Qt::endl;
    try {
        semeia(db);
    } catch (const std::exception& e) {
        out << "Erro na identificação por título: " << QString::fromUtf8(e.what()) << Qt::endl;
        return false;
    }
    // The result is kept and not returned here, so that the listings below come out in both cases.
    const bool ok = DemoApoio::comJanelas(db, out, {.erro = "Erro na identificação por título: ", .empresa = 1},
                                          [&](ScriptedDialogs&) { roteiro(db, pasta, out); });
    // One line for each credit used on the title. The addition of 10.00 is divided among them, so
    // the ACRESCIMO1 column should add up to 10.00 and the net column to 700.00.
    DemoApoio::imprime(db, out, "Recebimentos de IDT-9810 (crédito, bruto, líquido, acréscimo 1, conta acréscimo 1)",
                       R"(SELECT I.ID_CREDITO_INDEFINIDO, printf('%.2f', R.VALOR_BRUTO), printf('%.2f', R.VALOR_LIQUIDO),
                                 printf('%.2f', R.ACRESCIMO1), R.CONTA_ACRESCIMO1
                            FROM "KORVA_FIN.CREDITO_IDENTIFICADO" I
                            JOIN "KORVA_FIN.RECEBIMENTO_TITULO" R ON R.ID_RECEBIMENTO_TITULO = I.ID_RECEBIMENTO_TITULO
                           WHERE R.SEQUENCIAL_TITULO_RECEBER = 9810 ORDER BY 1)");
    // Joined by movement and by cheque together, because the movement key alone could match rows
    // of other cheques.
    DemoApoio::imprime(db, out, "Movimentos de cheque (crédito, cheque, tipo, bruto, líquido)",
                       R"(SELECT L.ID_CREDITO_INDEFINIDO, M.SEQUENCIAL_CHEQUE_PRE, M.TIPO, printf('%.2f', M.VALOR_BRUTO),
                                 printf('%.2f', M.VALOR_LIQUIDO)
                            FROM "KORVA_FIN.CREDITO_IDENTIFICADO_CHEQUE" L
                            JOIN "KORVA_FIN.MOVIMENTO_CHEQUE_PRE" M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = L.SEQUENCIAL_MOVIMENTO_BANCARIO
                                 AND M.SEQUENCIAL_CHEQUE_PRE = L.SEQUENCIAL_CHEQUE_PRE
                           WHERE L.ID_CREDITO_INDEFINIDO BETWEEN 9810 AND 9819 ORDER BY 1)");
    // The key range covers the three manual credits and deposit 9814; a dash marks a credit not
    // yet identified.
    DemoApoio::imprime(db, out, "Créditos da conta 9810-0 (crédito, valor, identificado em)",
                       R"(SELECT C.ID_CREDITO_INDEFINIDO, printf('%.2f', C.VALOR), IFNULL(date(C.DATA_IDENTIFICACAO), '-')
                            FROM "KORVA_FIN.CREDITO_INDEFINIDO" C WHERE C.ID_CREDITO_INDEFINIDO BETWEEN 9810 AND 9819 ORDER BY 1)");
    DemoApoio::imprime(db, out, "IDT-9810 (título, baixado em)",
                       R"(SELECT NUMERO_TITULO, IFNULL(date(DATA_BAIXA), '-') FROM "KORVA_FIN.TITULO_RECEBER"
                           WHERE SEQUENCIAL_TITULO_RECEBER = 9810)");
    return ok;
}

} // namespace DemoIdentificacaoPorTitulo
