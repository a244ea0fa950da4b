/*
 * Posts one settlement from end to end against the demo database and prints what it left behind.
 * executa seeds the data, points the workstation settings at a file printer and switches the
 * options on, then runs roteiro inside a window session and puts the settings back. roteiro opens
 * the cash register, has posta spread and post two titles, closes the register and lists the
 * resulting rows. The order matters: the titles exist before the editor looks for them, and each
 * scripted dialog answer is registered before the click that opens its dialog.
 */
#include "hostsim/DemoLiquidacaoBaixa.h"

#include "dbserver/Server.h"
#include "framework/TNumEdit.h"
#include "framework/reports/TF_Preview.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoLiquidacaoApoio.h"
#include "hostsim/DemoCaixaFinanceira.h"
#include "hostsim/DemoLiquidacaoTipos.h"
#include "hostsim/DemoRemessas.h"
#include "liquidation/TF_LiquidacaoTitulo_ImprimeRecibo.h"
#include "liquidation/TF_Liquidacao_Titulo.h"
#include "liquidation/TF_Liquidacao_Titulo_Autenticacao.h"
#include "liquidation/TF_Liquidacao_Titulo_Caixa.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"
#include "liquidation/TF_Liquidacao_Titulo_Modifica.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/report/Report.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QDir>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTextStream>
#include <QWidget>

#include <stdexcept>

namespace {

// One party under key 9490 in three tables, two receivable titles and one payable. The dates are
// relative to the day of seeding, so the receivables start out 20 days before falling due, with no
// fine or daily interest, and the demo's amounts stay round. These are plain INSERTs: semeia runs
// them only while title 9491 is absent.
constexpr auto kSemeia = R"(
    INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (9490, 'Boi Gordo Carnes Ltda');
    INSERT INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (9490, 'Boi Gordo Carnes Ltda');
    INSERT INTO "KORVA_VEN.ENTIDADE" (ID_ENTIDADE, NOME) VALUES (9490, 'Boi Gordo Carnes Ltda');
    INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
        CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, MANUAL, DATA_EMISSAO,
        DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA)
      VALUES (9491, 1, 1, 'LIQ-9491', 9490, 9851, 1, 1, 'D', 1, julianday(date('now', 'localtime', '-10 days')),
              julianday(date('now', 'localtime', '+20 days')), julianday(date('now', 'localtime', '+20 days')), 1000.00, 0, 0),
             (9492, 1, 1, 'LIQ-9492', 9490, 9851, 1, 1, 'D', 1, julianday(date('now', 'localtime', '-10 days')),
              julianday(date('now', 'localtime', '+20 days')), julianday(date('now', 'localtime', '+20 days')), 500.00, 0, 0);
    INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_INDICE,
        SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR)
      VALUES (9493, 9490, 1, 1, 1, 1, 'DEV-9493', julianday(date('now', 'localtime', '-5 days')),
              julianday(date('now', 'localtime', '+25 days')), julianday(date('now', 'localtime', '+25 days')), 300.00);
)";

// The first cheque's CMC-7 line: bank 341, agency 9443, cheque 000901, account 194430.
const QString kLinhaCmc7 = QStringLiteral("<34194430<0180009015>000001944307:");

// Makes printer text readable on a console: each character below 32 becomes a dot, so ESC (27), CR
// (13) and a tab all print as '.'. The line feed is kept because callers use it to break or join
// lines. The text is taken by value, so the caller's string is unchanged.
QString semControle(QString texto)
{
    for (QChar& c : texto)
        if (c.unicode() < 32 && c != QLatin1Char('\n'))
            c = QLatin1Char('.');
    return texto;
}

/// LIQ-9491 whole and LIQ-9492 in part, spread and posted through the editor.
void posta(TF_Liquidacao_Titulo& janela, const QString& pasta, QTextStream& out)
{
    // The keys are chosen before the editor exists, because FormShow below opens on them.
    DemoLiquidacaoApoio::escolheTitulos(janela, {9491, 9492});
    TF_Liquidacao_Titulo_Detalhe editor(&janela);
    // Declared after the editor, so it is destroyed first: the editor is closed and the global
    // pointer cleared while the object still exists, also when a step below throws.
    const DemoLiquidacaoApoio::EditorAtual editorAtual(editor);
    editor.resize(1180, 720);
    editor.FormShow();
    // The account is written straight into the dataset, so the handler for leaving the field is
    // called by hand.
    editor.Q_Transacao_Liquidacao->FieldByName(QStringLiteral("NUMERO_CONTA")).setAsString(QStringLiteral("9470"));
    editor.dbNumeroContaExit();

    // LIQ-9492: 200,00 of its 500,00 in the settlement-values dialog.
    if (!editor.Q_Transacao_Titulo_Receber->Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 9492))
        throw std::runtime_error("LIQ-9492 fora do editor");
    // Registered before b_modificaClick, which opens the dialog. The second function accepts just
    // this window type, which is what makes the static_cast in the first one valid.
    DemoApoio::quandoModal([&editor](QWidget* w) {
        auto& d = *static_cast<TF_Liquidacao_Titulo_Modifica*>(w);
        // The amount goes into the editor's own dataset, on the row Locate has just found. Of
        // LIQ-9492's 500,00 this settles 200,00 and leaves 300,00.
        editor.Q_Transacao_Titulo_Receber->FieldByName(QStringLiteral("VALOR_BRUTO")).setAsFloat(200);
        d.Atualiza_Valor();
        d.B_Grava->Click();
    }, [](QWidget* w) { return qobject_cast<TF_Liquidacao_Titulo_Modifica*>(w) != nullptr; });
    editor.b_modificaClick();

    // The titles take 1000,00 + 200,00 = 1200,00. The bank row gets 500,00 and the first cheque
    // 250,00, which leaves 450,00 for the rest of the spread.
    DemoLiquidacaoTipos::espalha(editor, {.banco = 500, .cmc7 = kLinhaCmc7, .primeiro = 250, .segundo = QStringLiteral("000902")},
                                 [](const char*) {});
    // Back on the bank row: 50,00 more came in than the titles take, typed and left pending.
    if (!editor.Q_Transacao_Tipo_Baixa->Locate(QStringLiteral("CODIGO_TIPO_BAIXA"), 9413))
        throw std::runtime_error("tipo de baixa 9413 fora da lista");
    // The field belongs to the current row, so the Locate above decides which settlement type
    // carries the extra 50,00.
    editor.Q_Transacao_Recebimento_Titulo->FieldByName(QStringLiteral("VALOR_CREDITO_INDEFINIDO")).setAsFloat(50);
    DemoApoio::desenha(editor, QDir(pasta).filePath(QStringLiteral("TF_Liquidacao_Titulo_Detalhe.OK.png")), out);
    if (!editor.B_OK->isEnabled())
        throw std::runtime_error("os tipos de baixa não fecham com os títulos");

    // The authentication dialog stamps each title; the receipt goes to the customer in layout A.
    const QString pdf = QDir(pasta).filePath(QStringLiteral("recibo-liquidacao-A.pdf"));
    // This answer and the two after it wait for different window types, and all are in place
    // before B_OKClick starts the posting.
    DemoApoio::quandoModal([&pasta, &out](QWidget* w) {
        auto& d = *static_cast<TF_Liquidacao_Titulo_Autenticacao*>(w);
        // One turn per title: stamp, then close if the close button has appeared, otherwise move
        // on. The limit of ten turns keeps a dialog that never offers to close from holding the
        // run.
        for (int i = 0; i < 10; ++i) {
            d.B_Autenticar->click();
            if (i == 0)
                DemoApoio::desenha(d, QDir(pasta).filePath(QStringLiteral("TF_Liquidacao_Titulo_Autenticacao.png")), out);
            if (d.B_Fechar->isVisible()) {
                d.B_Fechar->click();
                break;
            }
            d.B_Proximo->click();
        }
        // Reached with the dialog still open when the turns ran out; closing it lets the modal
        // call return.
        if (d.isVisible())
            d.close();
    }, [](QWidget* w) { return qobject_cast<TF_Liquidacao_Titulo_Autenticacao*>(w) != nullptr; });
    DemoApoio::quandoModal([](QWidget* w) { static_cast<TF_LiquidacaoTitulo_ImprimeRecibo*>(w)->B_OKClick(); },
                           [](QWidget* w) { return qobject_cast<TF_LiquidacaoTitulo_ImprimeRecibo*>(w) != nullptr; });
    DemoApoio::quandoModal([&pdf](QWidget* w) {
        // The report is exported while its preview is still open, then the preview is closed so
        // the posting can go on.
        static_cast<TF_Preview*>(w)->Relatorio->ExportToPdf(pdf);
        w->close();
    }, [](QWidget* w) { return qobject_cast<TF_Preview*>(w) != nullptr; });
    // Read before the click, because a posted settlement leaves this field at 0. The same 0 is the
    // test for success below.
    const double id = editor.v_id_transacao_liquidacao;
    editor.B_OKClick();
    if (editor.v_id_transacao_liquidacao != 0)
        throw std::runtime_error("a liquidação não foi postada");
    // Cast to an integer because a text stream writes a double with six significant digits:
    // 1234567 would come out as 1.23457e+06.
    out << "  Liquidação " << qint64(id) << " postada; recibo (leiaute A) em PDF: " << pdf << " (" << QFileInfo(pdf).size()
        << " bytes)" << Qt::endl;
}

void roteiro(sqlite3* db, ScriptedDialogs& dialogos, const QString& pasta, QTextStream& out)
{
    // Looked up before anything is changed. On a database where LIQ-9491 already has a receipt the
    // posting is skipped, while the register is still opened and closed and the listings are
    // printed.
    const bool feito = DemoApoio::existe(db, R"(SELECT 1 FROM "KORVA_FIN.RECEBIMENTO_TITULO" WHERE SEQUENCIAL_TITULO_RECEBER = 9491)");
    // The cashier's password is drawn for this run; the register's second connection checks it.
    const QString senha = DemoApoio::senhaDoCaixa();
    Server::CreateUser(db, UsuarioBanco(), senha);

    TF_Liquidacao_Titulo janela;
    // Declared after the window, so the global pointer is cleared before the window is destroyed.
    const DemoLiquidacaoApoio::JanelaAtual janelaAtual(janela);
    janela.FormShow();
    DemoLiquidacaoBaixa::caixa(janela, dialogos, TF_Liquidacao_Titulo_Caixa::Abertura, senha, out);
    if (feito)
        out << "  (liquidação já postada neste banco de demonstração)" << Qt::endl;
    else
        posta(janela, pasta, out);
    // The same password serves both operations, since it was drawn once for this run.
    DemoLiquidacaoBaixa::caixa(janela, dialogos, TF_Liquidacao_Titulo_Caixa::Fechamento, senha, out);

    // UNION ALL keeps rows that are equal in every column, such as two cheques of the same amount
    // on one title; a plain UNION would merge them. The ORDER BY sorts the three tables' rows
    // together.
    DemoApoio::imprime(db, out, "Recebimentos (título, tipo de baixa, bruto, líquido)",
                       R"(SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, printf('%.2f', VALOR_BRUTO), printf('%.2f', VALOR_LIQUIDO)
                            FROM "KORVA_FIN.RECEBIMENTO_TITULO" WHERE SEQUENCIAL_TITULO_RECEBER IN (9491, 9492)
                          UNION ALL
                          SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, printf('%.2f', VALOR_BRUTO), printf('%.2f', VALOR_LIQUIDO)
                            FROM "KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE" WHERE SEQUENCIAL_TITULO_RECEBER IN (9491, 9492)
                          UNION ALL
                          SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, printf('%.2f', VALOR_BRUTO), printf('%.2f', VALOR_LIQUIDO)
                            FROM "KORVA_FIN.RECEBIMENTO_FATURA" WHERE SEQUENCIAL_TITULO_RECEBER IN (9491, 9492)
                           ORDER BY 1, 2)");
    // The join starts from the undefined credits, so a bank movement without one is not listed.
    DemoApoio::imprime(db, out, "Movimento bancário e crédito indefinido (conta, valor, crédito indefinido)",
                       R"(SELECT M.SEQUENCIAL_CONTA_CORRENTE, printf('%.2f', M.VALOR), printf('%.2f', C.VALOR)
                            FROM "KORVA_FIN.CREDITO_INDEFINIDO" C JOIN "KORVA_FIN.MOVIMENTO_BANCARIO" M
                              ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = C.SEQUENCIAL_MOVIMENTO_BANCARIO
                           WHERE C.CODIGO_CLIENTE = 9490)");
    DemoApoio::imprime(db, out, "Cheques pré-datados (banco, cheque, valor)",
                       R"(SELECT CODIGO_BANCO, NUMERO_CHEQUE, printf('%.2f', VALOR) FROM "KORVA_FIN.CHEQUE_PRE"
                           WHERE CODIGO_CLIENTE = 9490 ORDER BY NUMERO_CHEQUE)");
    DemoApoio::imprime(db, out, "Títulos (chave, em aberto)",
                       R"(SELECT SEQUENCIAL_TITULO_RECEBER, printf('%.2f', "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO"(SEQUENCIAL_TITULO_RECEBER))
                            FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER IN (9491, 9492) ORDER BY 1)");
    out << "  Diário do caixa 9470 (tipo, valor, sequência, linha):" << Qt::endl;
    // Read row by row instead of through imprime, because the printed line needs its control
    // characters replaced. semControle lets line feeds through and the replace then turns them
    // into " / ", so "A", CR, LF, "B" prints as "A. / B".
    Statement diario(db, QStringLiteral(R"(SELECT TIPO, printf('%.2f', VALOR), SEQUENCIAL, LINHA_IMPRESSA FROM "KORVA_FIN.CAIXA_FINANCEIRA"
                                            WHERE SEQUENCIAL_CONTA_CORRENTE = 9470 ORDER BY ID_CAIXA_FINANCEIRA)"));
    while (diario.step())
        out << "    " << diario.value(0).toString() << '\t' << diario.value(1).toString() << '\t' << diario.value(2).toString()
            << '\t' << semControle(diario.value(3).toString()).replace(QLatin1Char('\n'), QStringLiteral(" / ")) << Qt::endl;
}

} // namespace

namespace DemoLiquidacaoBaixa {

// Opens or closes register 9470 through its dialog, as a cashier would, and throws if the
// operation is disabled or refused. It queries the library's own connection, so it has to run
// inside the window session that executa starts.
void caixa(TF_Liquidacao_Titulo& janela, ScriptedDialogs& dialogos, TF_Liquidacao_Titulo_Caixa::Operacao operacao,
           const QString& senha, QTextStream& out)
{
    // Shown, the dialog proposes the user's latest register; a user who never opened one is told
    // that no account is chosen yet.
    Query anterior(&DataBase());
    // A COUNT returns one row even when nothing matches, so the first field can be read without
    // testing for an empty result.
    anterior.SQL.setText(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.CAIXA_FINANCEIRA WHERE USUARIO = TRIM(USER) AND TIPO IN ('A', 'F')"));
    anterior.Open();
    // Queued before FormShow, which raises the message, and only for a user with no earlier
    // opening or closing.
    if (anterior.Fields(0).AsInteger() == 0)
        dialogos.queue(DialogButton::Ok);
    TF_Liquidacao_Titulo_Caixa d(&janela);
    d.FormShow();
    d.edtCaixa->setValue(9470);
    d.edtCaixaExit();
    // Tested after the account is entered. The enum value is used both as the button's index here
    // and as the selected item below, so its order must match the radio group's.
    if (!d.rgOperacao->Buttons(operacao)->isEnabled())
        throw std::runtime_error("operação indisponível no caixa 9470");
    d.rgOperacao->setItemIndex(operacao);
    d.rgOperacaoClick();
    // The cash stays in the register: nothing is transferred on closing.
    d.cbTransferencia->setChecked(false);
    d.cbTransferenciaClick();
    d.edtSenha->setText(senha);
    d.B_OKClick();
    // A dialog still visible after OK is taken as a refusal.
    if (d.isVisible())
        throw std::runtime_error("o caixa 9470 recusou a operação");
    out << "  Caixa 9470 " << (operacao == TF_Liquidacao_Titulo_Caixa::Abertura ? "aberto" : "fechado") << " com a senha do caixa ("
        << UsuarioBanco() << ")" << Qt::endl;
}


// Can be run again on the same database: title 9491 stands for the whole script, so nothing is
// inserted twice.
void semeia(sqlite3* db)
{
    DemoCaixaFinanceira::semeia(db);
    if (!DemoApoio::existe(db, R"(SELECT 1 FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER = 9491)"))
        execDemoSql(db, kSemeia);
}

bool executa(sqlite3* db, KorvaLibrary&, const QString& pasta, QTextStream& out)
{
    out << "Postagem de uma liquidação (\"&OK\"):" << Qt::endl;
    try {
        // Seeding happens before the window session starts, so its exceptions are caught and
        // reported here.
        semeia(db);
    } catch (const std::exception& e) {
        out << "Erro na postagem da liquidação: " << QString::fromUtf8(e.what()) << Qt::endl;
        return false;
    }
    // The workstation of the run: the authentication printer is a file beside the database.
    const QString impressora = QDir(pasta).filePath(QStringLiteral("autenticacao-liquidacao.prn"));
    // Removed so that the listing at the end shows this run's output alone; a file that does not
    // exist is no error.
    QFile::remove(impressora);
    const QString ini = QDir(pasta).filePath(QStringLiteral("estacao-liquidacao.ini"));
    {
        // The inner block matters: QSettings writes its file at the latest when destroyed, so the
        // port is on disk before the session starts.
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("portas/LPT1"), impressora);
    }
    // The earlier value is kept for the end. A null array means the variable was not set, which
    // differs from set but empty, and decides between unsetting and restoring it.
    const QByteArray anterior = qgetenv("KORVA_ESTACAO_INI");
    qputenv("KORVA_ESTACAO_INI", ini.toLocal8Bit());
    // Switches on the cash register, the authentication and the receipt in layout A, the parts
    // that roteiro and posta answer dialogs for.
    execDemoSql(db, R"(UPDATE "KORVA.CONFIG_KORVA" SET UTILIZA_CAIXA_FINANCEIRA = 1, AUTENTICA_DOCUMENTO_LIQUIDACAO = 1,
                              IMPRIME_RECIBO_RECEBER = 1, LAYOUT_RECIBO = 'LAYOUT_A')");
    bool ok = DemoApoio::comJanelas(db, out, {.erro = "Erro na postagem da liquidação: ", .empresa = 1},
                                    [&](ScriptedDialogs& d) { roteiro(db, d, pasta, out); });
    // Done whatever ok holds, so a failed script does not leave these options on for later demo
    // steps.
    execDemoSql(db, R"(UPDATE "KORVA.CONFIG_KORVA" SET UTILIZA_CAIXA_FINANCEIRA = NULL, AUTENTICA_DOCUMENTO_LIQUIDACAO = NULL,
                              IMPRIME_RECIBO_RECEBER = NULL, LAYOUT_RECIBO = NULL)");
    if (anterior.isNull())
        qunsetenv("KORVA_ESTACAO_INI");
    else
        qputenv("KORVA_ESTACAO_INI", anterior);
    QFile papel(impressora);
    // If no printer file was written, the open fails and this listing is left out without changing
    // the result.
    if (papel.open(QIODevice::ReadOnly)) {
        out << "  Impressora de autenticação (" << impressora << ", " << papel.size() << " bytes):" << Qt::endl;
        for (const QByteArray& linha : papel.readAll().split('\n'))
            if (!linha.trimmed().isEmpty())
                out << "    " << semControle(QString::fromLatin1(linha)) << Qt::endl;
    }
    return ok;
}

} // namespace DemoLiquidacaoBaixa
