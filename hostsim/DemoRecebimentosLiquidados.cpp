/*
 * Fills and then works the "Títulos Liquidados" tab of the receipts window for a company created
 * just for this. executa seeds company 99 with six titles and runs liquidados inside
 * DemoApoio::comJanelas, which supplies the scripted dialogs. The script receives one title in
 * cash, three in one deposit and two by cheque, lists the month, takes one title out of the
 * deposit, cancels one cheque line and lists again. The order matters, because both cancellations
 * look for lines that the receipts before them created. The resulting rows are printed at the end,
 * whether or not the script succeeded.
 */
#include "hostsim/DemoRecebimentosLiquidados.h"

#include "framework/TNumEdit.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "platform/core/Clock.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoJanelaRecebimento.h"
#include "hostsim/DemoRemessas.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "receivables/TF_Recebimento_Titulo.h"
#include "receivables/TF_Recebimento_Titulo_Banco.h"
#include "receivables/TF_Recebimento_Titulo_Cheque.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTextStream>

#include <stdexcept>

namespace DemoRecebimentosLiquidados {

using DemoApoio::imprime;
using DemoApoio::quandoModal;

namespace {

// A company of its own (so the step's lines are the only ones of its local), its parameters, client,
// bank account, history and three write-off types, and six titles due in twenty days.
void semeia(sqlite3* db)
{
    // Title keys are 9989 + N, so DEMO-LIQ-1 is 9990 and DEMO-LIQ-6 is 9995. Most of these are
    // plain INSERTs, so the script may run only once per database; the test at the top of executa
    // sees to that.
    execDemoSql(db, R"(INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE, CODIGO_HISTORICO_RECEBIMENTO)
                         VALUES (99, 'Frigorífico Vale do Pampa', 1, 9990);
                       INSERT INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA, REC_ACRESCIMO1_PERMITE_CONTA,
                           REC_ACRESCIMO2_PERMITE_CONTA, REC_DESCONTO1_PERMITE_CONTA, REC_DESCONTO2_PERMITE_CONTA,
                           REC_ACRESCIMO1_PERMITE_VALOR, REC_ACRESCIMO2_PERMITE_VALOR, REC_DESCONTO1_PERMITE_VALOR,
                           REC_DESCONTO2_PERMITE_VALOR)
                         VALUES (99, 1, 1, 1, 1, 1, 1, 1, 1);
                       INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (9990, 'Casa de Carnes Boa Brasa Ltda');
                       INSERT OR IGNORE INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME) VALUES (341, 'Itaú Unibanco');
                       INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, NOME, SEQUENCIAL_AGENCIA)
                         VALUES (341, 9990, 'Agência Pampa', 9990);
                       INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO,
                           CODIGO_AGENCIA, NUMERO_CONTA, NOME_CONTA, ATIVA, SEQUENCIAL_AGENCIA)
                         VALUES (9990, 99, 341, 9990, '99901', 'Movimento Pampa', 'S', 9990);
                       INSERT INTO "KORVA_FIN.ESPECIE_MOVIMENTO" (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO)
                         VALUES (9990, 'Depósito', 'C');
                       INSERT INTO "KORVA_FIN.HISTORICO_BANCARIO" (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO)
                         VALUES (9990, 'Recebimento de títulos', 9990);
                       INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, SEQUENCIAL_CONTA_CORRENTE)
                         VALUES (9990, 'À vista no caixa', 'D', 1, 9990), (9991, 'Depósito em conta', 'B', 1, 9990),
                                (9992, 'Cheque pré-datado', 'C', 1, 9990);
                       UPDATE "KORVA_RH.FUNCIONARIO" SET CANCELAR_LIQUIDACAO = 1 WHERE USERNAME = 'KORVA';
                       INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
                           NUMERO_TITULO, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO,
                           DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA)
                       SELECT 9989 + N, 99, 99, 'DEMO-LIQ-' || N, 9990, 1, 1, 'D', julianday('now', 'start of day', '-10 days'),
                              julianday('now', 'start of day', '+20 days'), julianday('now', 'start of day', '+20 days'), V, 0, 0
                         FROM (SELECT 1 N, 450.0 V UNION ALL SELECT 2, 1200.0 UNION ALL SELECT 3, 800.0
                               UNION ALL SELECT 4, 350.0 UNION ALL SELECT 5, 2000.0 UNION ALL SELECT 6, 640.0))");
}

double tipo(TF_Recebimento_Titulo& j, int codigo)
{
    j.Edit3->setValue(codigo);
    // A refused code comes back as false and stops the script, before the write-off button is
    // pressed with another type or none.
    if (!j.Edit3Exit())
        throw std::runtime_error("tipo de baixa recusado");
    return codigo;
}

/// Lists the client's open titles and marks the given numbers (the focused title is the last).
void marca(TF_Recebimento_Titulo& j, std::initializer_list<const char*> numeros)
{
    j.ComboBox1->setCurrentIndex(2);
    j.ComboBox1Change();
    j.Edit2->setValue(9990);
    j.Edit2Exit();
    j.b_executaClick();
    // With an empty list nothing is marked and only the client's titles are listed, which is what
    // aVista wants. Marca works on the current row, so each title is located first.
    for (const char* n : numeros) {
        if (!j.Q_Titulo_Aberto->Locate(QStringLiteral("NUMERO_TITULO"), QString::fromLatin1(n)))
            throw std::runtime_error(std::string(n) + " não está entre os títulos abertos");
        j.Marca();
    }
}

void aVista(TF_Recebimento_Titulo& j)
{
    marca(j, {});
    tipo(j, 9990);
    // No title is marked, so the cash receipt takes the focused one; that is why the cursor is
    // placed last, after the listing and the type.
    j.Q_Titulo_Aberto->Locate(QStringLiteral("NUMERO_TITULO"), QStringLiteral("DEMO-LIQ-1"));
    // Registered ahead of b_baixarClick, which does not return while the dialog is open. The
    // second function picks the window by its class, which is what makes the static_cast in the
    // first one valid.
    quandoModal([](QWidget* w) { static_cast<TF_Recebimento_Titulo_Banco_Detalhe*>(w)->B_Grava->Click(); },
                [](QWidget* w) { return qobject_cast<TF_Recebimento_Titulo_Banco_Detalhe*>(w) != nullptr; });
    j.b_baixarClick();
}

void banco(TF_Recebimento_Titulo& j)
{
    // Three marked titles go into one deposit of 1,200.00 + 800.00 + 350.00 = 2,350.00. The
    // cancellation in liquidados later takes DEMO-LIQ-3 out of it.
    marca(j, {"DEMO-LIQ-2", "DEMO-LIQ-3", "DEMO-LIQ-4"});
    tipo(j, 9991);
    quandoModal([](QWidget* w) { static_cast<TF_Recebimento_Titulo_Banco*>(w)->B_OKClick(); },
                [](QWidget* w) { return qobject_cast<TF_Recebimento_Titulo_Banco*>(w) != nullptr; });
    j.b_baixarClick();
}

/// One title received by one post-dated cheque of its whole value, the CMC-7 line typed by the reader.
void cheque(TF_Recebimento_Titulo& j, const char* numero, const QString& cmc7)
{
    marca(j, {numero});
    tipo(j, 9992);
    quandoModal(
        [&j, cmc7](QWidget* w) {
            auto* c = static_cast<TF_Recebimento_Titulo_Cheque*>(w);
            // Modal windows nest here: the cheque window is already open when this handler for the
            // detail dialog is registered, and SpeedButton1Click below then opens that dialog. The
            // click returns once the dialog has closed, so B_OKClick finds the cheque already
            // saved.
            quandoModal(
                [&j, cmc7](QWidget* d) {
                    auto* detalhe = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe*>(d);
                    // The band is handed straight to the packet handler instead of being typed
                    // into the bar-code box, so this step changes no reader settings.
                    detalhe->ComDataPacket1Packet(cmc7);
                    const QDate bomPara = localClock().now().date().addDays(30);
                    // Both due dates are set, the original and the current one, to the same day 30
                    // days ahead. No amount is entered: the cheque is saved with the value already
                    // in the dataset.
                    j.Q_Cheque_Pre->FieldByName(QStringLiteral("VENCIMENTO_ORIGINAL")).setValue(bomPara);
                    j.Q_Cheque_Pre->FieldByName(QStringLiteral("VENCIMENTO")).setValue(bomPara);
                    detalhe->B_Grava->Click();
                },
                [](QWidget* d) { return qobject_cast<TF_Recebimento_Titulo_Cheque_Detalhe*>(d) != nullptr; });
            c->SpeedButton1Click();
            c->B_OKClick();
        },
        [](QWidget* w) { return qobject_cast<TF_Recebimento_Titulo_Cheque*>(w) != nullptr; });
    j.b_baixarClick();
}

// Scans Q_Baixa from the top and stops with the cursor on the first match, so the caller can act
// on the current line. An empty documento accepts any document. When nothing matches it returns
// false and the cursor is left at the end.
bool vaiParaLinha(TF_Recebimento_Titulo& j, const QString& especie, const QString& documento = {})
{
    Query& q = *j.Q_Baixa;
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("ESPECIE")).AsString() == especie
            && (documento.isEmpty() || q.FieldByName(QStringLiteral("DOCUMENTO")).AsString() == documento))
            return true;
    return false;
}

void liquidados(const QString& pasta, ScriptedDialogs& dialogos, QTextStream& out)
{
    TF_Recebimento_Titulo j;
    j.setAttribute(Qt::WA_DontShowOnScreen);
    j.show();
    j.FormShow();
    QApplication::processEvents();
    aVista(j);
    banco(j);
    cheque(j, "DEMO-LIQ-5", QStringLiteral("34199906<0180004175>722003654011"));
    cheque(j, "DEMO-LIQ-6", QStringLiteral("34199906<0180004183>722003654011"));
    out << "  Recebidos hoje: DEMO-LIQ-1 à vista, DEMO-LIQ-2 a 4 num depósito, DEMO-LIQ-5 e 6 por cheque pré-datado."
        << Qt::endl;

    const QDate hoje = j.DataBase->Date();
    // First to last day of the current month, whatever its length: in February 2024 this gives the
    // 1st to the 29th. The receipts just made carry today's date and so fall inside the range.
    j.AdrockDateTimeEdit1->setDate(QDate(hoje.year(), hoje.month(), 1));
    j.AdrockDateTimeEdit2->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    j.PageControl1->setActivePage(j.TabSheet2);
    QApplication::processEvents();
    DemoJanelaRecebimento::listaLiquidados(j, out, "Títulos Liquidados do mês");

    // DEMO-LIQ-3 out of the bank movement: the movement keeps the other two titles at a lower value.
    if (!vaiParaLinha(j, QStringLiteral("9990"), QStringLiteral("DIVERSOS"))
        || !j.Q_Recebimento->Locate(QStringLiteral("NUMERO_TITULO"), QStringLiteral("DEMO-LIQ-3")))
        throw std::runtime_error("a linha do depósito não está na lista");
    // Acts on the title located just above in the movement's details. Without DEMO-LIQ-3 the
    // deposit goes from 2,350.00 down to 1,200.00 + 350.00 = 1,550.00.
    j.SpeedButton2->Click();
    out << "  DEMO-LIQ-3 retirado do depósito (\"Ca&ncelar\" de \"Detalhes do Movimento\"): o movimento fica com "
        << j.Q_Recebimento->RecordCount() << " títulos." << Qt::endl;

    // The cheque line of DEMO-LIQ-5 cancelled: the cheque, its link and receipt go, the title reopens.
    if (!vaiParaLinha(j, QStringLiteral("P R E"), QStringLiteral("000417")))
        throw std::runtime_error("a linha do cheque 000417 não está na lista");
    // The answer has to be waiting before the click, because the confirmation is asked and
    // answered inside it. The question itself is read back from the dialogs afterwards and
    // printed.
    dialogos.queue(DialogButton::Yes);
    j.b_cancelar->Click();
    out << "  \"" << dialogos.shown().last().text << "\" Sim: linha do cheque 000417 cancelada." << Qt::endl;
    DemoJanelaRecebimento::listaLiquidados(j, out, "Títulos Liquidados após as duas cancelações");
    // Returns to the deposit line after the second listing, so that the picture shows the tab with
    // the reduced movement selected.
    vaiParaLinha(j, QStringLiteral("9990"), QStringLiteral("DIVERSOS"));
    QApplication::processEvents();
    const QString png = QDir(pasta).filePath(QStringLiteral("TF_Recebimento_Titulo-liquidados.png"));
    if (!j.grab().save(png))
        throw std::runtime_error("a imagem da aba não foi gravada");
    out << "  Imagem da aba \"Títulos Liquidados\": " << png << Qt::endl;
    j.close();
}

} // namespace

bool executa(sqlite3* db, const QString& pasta, QTextStream& out)
{
    out << "Títulos a receber - títulos liquidados:" << Qt::endl;
    if (DemoApoio::existe(db, R"(SELECT 1 FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER = 9990)")) {
        out << "  Títulos 9990 a 9995 já existem: etapa já executada neste banco." << Qt::endl;
        return true;
    }
    semeia(db);
    // The outcome is kept, not returned at once, so that the tables are printed after a failed run
    // as well.
    const bool ok = DemoApoio::comJanelas(db, out,
                                          {.erro = "Erro nos títulos liquidados: ", .empresa = 99, .todasRespostas = true,
                                           .avisosSempre = false},
                                          [&](ScriptedDialogs& dialogos) { liquidados(pasta, dialogos, out); });
    out << "Linhas gravadas:" << Qt::endl;
    // Company 99 exists only for this step, so filtering by company is enough to leave out the
    // movements of other demos.
    imprime(db, out, "KORVA_FIN.MOVIMENTO_BANCARIO (empresa 99)",
            R"(SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, date(DATA), CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, VALOR, ORIGEM
                 FROM "KORVA_FIN.MOVIMENTO_BANCARIO" WHERE CODIGO_EMPRESA = 99 ORDER BY 1)");
    imprime(db, out, "KORVA_FIN.RECEBIMENTO_TITULO (títulos 9990 a 9995)",
            R"(SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO
                 FROM "KORVA_FIN.RECEBIMENTO_TITULO" WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 9990 AND 9995 ORDER BY 2)");
    // Of the two cheques, 000417 goes with its cancelled line, so a complete run leaves 000418
    // alone here.
    imprime(db, out, "KORVA_FIN.CHEQUE_PRE (empresa 99)",
            R"(SELECT SEQUENCIAL_CHEQUE_PRE, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CHEQUE, VALOR, date(VENCIMENTO)
                 FROM "KORVA_FIN.CHEQUE_PRE" WHERE CODIGO_EMPRESA = 99 ORDER BY 1)");
    // Title 9994 is DEMO-LIQ-5, whose cheque was cancelled: being open again, it should show no
    // write-off date, unlike 9995, which keeps its cheque.
    imprime(db, out, "KORVA_FIN.TITULO_RECEBER (9990 a 9995: valor recebido e baixa)",
            R"(SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR, VALOR_RECEBIDO, date(DATA_BAIXA), CODIGO_TIPO_BAIXA
                 FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 9990 AND 9995 ORDER BY 1)");
    return ok;
}

} // namespace DemoRecebimentosLiquidados
