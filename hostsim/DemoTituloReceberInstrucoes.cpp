/*
 * Plays the clerk on the detail window of a receivable. One title is sent for approval, rejected
 * and returned to editing; another receives two charge instructions. Both steps open the window
 * through the same helper, which arms a timer that acts once the modal window is showing, because
 * the click that opens it blocks. Around them the company's approval parameter is switched on and
 * afterwards put back, and a local data module is published through a global for the windows to
 * use. The seeded titles stay in the database and mark the step as done.
 */
#include "hostsim/DemoTituloReceberInstrucoes.h"

#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoRemessas.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "receivables/TF_Titulo_Receber_Novo.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe_Instrucao.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <optional>
#include <stdexcept>

namespace DemoTituloReceberInstrucoes {

using DemoApoio::imprime;

namespace {

// Acts once on the window when it is the modal window shown, as the user would.
void quandoModal(QWidget* esperada, std::function<void()> acao)
{
    // The timer is armed before the window opens and ticks inside the window's own event loop
    // while the caller is blocked. It has no parent and deletes itself after firing once; if the
    // window never shows, it keeps polling.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, esperada, acao = std::move(acao)] {
        // Waits for this very window: another modal window on top, or none at all, just means
        // trying again 10 ms later.
        if (QApplication::activeModalWidget() != esperada || !esperada->isVisible())
            return;
        // Stopped before the action runs, since the action may open another modal window whose
        // event loop would let the timer fire again.
        poll->stop();
        // Deleting the timer directly would destroy the lambda that is running. The deferred
        // deletion waits until control returns to this event loop, so the captured action survives
        // nested windows.
        poll->deleteLater();
        acao();
    });
    poll->start();
}

void semeia(sqlite3* db)
{
    // Plain INSERTs with fixed keys, which would collide on a second run; executa calls this only
    // while title 9901 is absent. N gives the title's key, so N = 2 becomes 9902, DEMO-INSTRUCAO.
    // Both titles are manual, start in approval status 'P' and have a discount date ten days
    // before the due date.
    execDemoSql(db, R"(UPDATE "KORVA_RH.FUNCIONARIO" SET PERMITE_EXCLUIR_INSTRUCOES = 1 WHERE USERNAME = 'KORVA';
                       INSERT INTO "KORVA_FIN.INSTRUCAO_COBRANCA" (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO,
                           ATUALIZA_TITULO, COMPLEMENTO, TIPO_COMPLEMENTO, VISIVEL_TITULO_RECEBER)
                         VALUES (9901, 'Concessão de desconto', 'T', 0, 1, 'V', 1),
                                (9902, 'Concessão de abatimento', 'V', 1, 1, 'N', 1);
                       INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
                           NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, MANUAL,
                           SITUACAO_APROVACAO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, DESCONTO,
                           DATA_DESCONTO, USUARIO_CRIACAO)
                       SELECT 9900 + N, 1, 1, NUMERO, 9501, 9501,
                              (SELECT SEQUENCIAL_ESPECIE_TITULO FROM "KORVA_FIN.ESPECIE_TITULO" WHERE CODIGO_ESPECIE = 'DR'),
                              (SELECT CODIGO_INDICE FROM "KORVA_FIS.EMPRESA" WHERE CODIGO_EMPRESA = 1), 'D', 1, 'P',
                              julianday('now', 'start of day', '-5 days'), julianday('now', 'start of day', '+25 days'),
                              julianday('now', 'start of day', '+25 days'), V, 2, julianday('now', 'start of day', '+15 days'),
                              'KORVA'
                         FROM (SELECT 1 N, 'DEMO-APROVACAO' NUMERO, 1800.0 V UNION ALL
                               SELECT 2, 'DEMO-INSTRUCAO', 2400.0))");
}

/// The detail window of the title, opened with the register's "&Altera"; acao runs while it is shown,
/// then it is closed (dropping what is pending).
void noDetalhe(const char* numero, ScriptedDialogs& dialogos, const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& acao)
{
    // A new register on each call, so the detail shows what the database holds now, including
    // changes made by plain SQL between two calls.
    TF_Titulo_Receber_Novo registro;
    F_Titulo_Receber_Novo = &registro;
    // Called by hand, because the register itself is never shown here.
    registro.FormShow();
    Query& q = *registro.Q_Titulo_Receber;
    if (!q.Locate(QStringLiteral("NUMERO_TITULO"), QString::fromLatin1(numero)))
        throw std::runtime_error(std::string("o título ") + numero + " não está entre os abertos");
    TF_Titulo_Receber_Novo_Detalhe& detalhe = *registro.F_Titulo_Receber_Novo_Detalhe;
    // Carries an error's text out of the timer callback. Exceptions must not pass through Qt's
    // event loop, so it is thrown again only after the click has returned.
    QString falha;
    quandoModal(&detalhe, [&] {
        try {
            acao(detalhe);
        } catch (const std::exception& e) {
            falha = QString::fromUtf8(e.what());
        }
        // Runs after a failed action too, because the window has to go before the click can
        // return. The open edit is cancelled first, then the pending updates are dropped, and
        // hiding the window ends its modal loop. An action that closed the window itself skips all
        // this.
        if (detalhe.isVisible()) {
            if (q.State() == dsEdit || q.State() == dsInsert)
                q.Cancel();
            q.CancelUpdates();
            detalhe.hide();
        }
    });
    // Returns only when the detail window has closed, so falha is final on the next lines.
    registro.B_Altera->Click();
    (void)dialogos;
    if (!falha.isEmpty())
        throw std::runtime_error(falha.toStdString());
}

void aprovacao(sqlite3* db, const QString& pasta, ScriptedDialogs& dialogos, QTextStream& out)
{
    // The lock on the value field is the visible effect of the approval status, so it is printed
    // beside the status after each change.
    const auto valor = [](TF_Titulo_Receber_Novo_Detalhe& d) { return d.DBEdit4->isReadOnly() ? "travado" : "liberado"; };
    const auto situacao = [](TF_Titulo_Receber_Novo_Detalhe& d) {
        return d.MainTable->FieldByName(QStringLiteral("DESCRICAO_SITUACAO_APROVACAO")).AsString();
    };
    noDetalhe("DEMO-APROVACAO", dialogos, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        if (!d.B_EnviarAprovacao->isVisible())
            throw std::runtime_error("o botão de aprovação não apareceu");
        // Queued before the click, which asks its question at once and has nobody to answer it.
        dialogos.queue(DialogButton::Yes);
        d.B_EnviarAprovacao->Click();
        const QString png = QDir(pasta).filePath(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe-aprovacao.png"));
        d.grab().save(png);
        // The last dialog shown is the one this click raised, so its text can be quoted here.
        out << "DEMO-APROVACAO enviado para aprovação (\"" << dialogos.shown().last().text << "\"): " << situacao(d)
            << ", botão \"" << d.B_EnviarAprovacao->text() << "\", valor " << valor(d) << "." << Qt::endl;
        out << "Imagem: " << png << Qt::endl;
        // The second click meets a notice, not a question, hence Ok instead of Yes.
        dialogos.queue(DialogButton::Ok);
        d.B_EnviarAprovacao->Click();
        out << "Novo clique enquanto aguarda: \"" << dialogos.shown().last().text << "\"" << Qt::endl;
    });
    // The approver rejects it in the approvers' own window, outside this library.
    execDemoSql(db, R"(UPDATE "KORVA_FIN.TITULO_RECEBER" SET SITUACAO_APROVACAO = 'R', USUARIO_APROVACAO = 'APROVADOR',
                          DATA_APROVACAO = julianday('now') WHERE SEQUENCIAL_TITULO_RECEBER = 9901)");
    out << "O aprovador reprova DEMO-APROVACAO (fora desta janela)." << Qt::endl;
    // Reopened after the UPDATE above, so the window starts from the rejected status; status,
    // button and lock are printed both before and after the click that returns the title to
    // editing.
    noDetalhe("DEMO-APROVACAO", dialogos, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        out << "DEMO-APROVACAO reaberto: " << situacao(d) << ", botão \"" << d.B_EnviarAprovacao->text() << "\", valor "
            << valor(d);
        dialogos.queue(DialogButton::Yes);
        d.B_EnviarAprovacao->Click();
        out << "; retornado para edição (\"" << dialogos.shown().last().text << "\"): " << situacao(d) << ", botão \""
            << d.B_EnviarAprovacao->text() << "\", valor " << valor(d) << "." << Qt::endl;
    });
}

void instrucoes(const QString& pasta, ScriptedDialogs& dialogos, QTextStream& out)
{
    noDetalhe("DEMO-INSTRUCAO", dialogos, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        // The instructions tab is brought to the front first, as the clerk would do before adding
        // one.
        d.PageControl1->setActivePage(d.TabSheet5);
        // The same window object serves both instructions, which is why quandoModal can wait for
        // it by pointer.
        TF_Titulo_Receber_Novo_Detalhe_Instrucao* janela = d.JanelaInstrucao();
        // Adds one instruction: arms the handler, then clicks the add button, which blocks until
        // the instruction window closes. An empty complemento leaves that field untouched, and an
        // empty png takes no picture.
        const auto adiciona = [&](const QString& codigo, const QString& complemento, const QString& png) {
            QString falha;
            quandoModal(janela, [&] {
                // The code typed and left, then the complement.
                janela->MainTable->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).setAsString(codigo);
                // Setting the field from code moves no focus, so the exit handler that follows a
                // typed code has to be called by hand.
                janela->DBEdit1Exit();
                if (!complemento.isEmpty())
                    janela->MainTable->FieldByName(QStringLiteral("COMPLEMENTO")).setAsString(complemento);
                if (!png.isEmpty())
                    janela->grab().save(png);
                janela->B_Grava->Click();
                // A window still showing after the save means that the save was refused. The new
                // row is cancelled and the window hidden, otherwise the click that opened it would
                // never return.
                if (janela->isVisible()) {
                    falha = QStringLiteral("a instrução %1 não foi gravada").arg(codigo);
                    janela->MainTable->Cancel();
                    janela->hide();
                }
            });
            d.b_add_instrucao->Click();
            // Thrown here, outside the timer callback, where noDetalhe's own handler can catch it.
            if (!falha.isEmpty())
                throw std::runtime_error(falha.toStdString());
        };
        const auto desconto = [&d] { return d.DBEdit7->isEnabled() ? "liberado" : "travado"; };
        out << "DEMO-INSTRUCAO: desconto " << desconto();
        const QString pngDialogo = QDir(pasta).filePath(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Instrucao.png"));
        adiciona(QStringLiteral("9901"), {}, pngDialogo);
        out << "; após a instrução 9901 (Concessão de desconto) o desconto fica " << desconto();
        // The complement is typed text with a decimal comma. The line after it prints the rebate
        // and the updated value of the title, whose original value is 2400.
        adiciona(QStringLiteral("9902"), QStringLiteral("400,00"), {});
        out << "; após a 9902 (abatimento de 400,00) abatimento "
            << d.MainTable->FieldByName(QStringLiteral("ABATIMENTO")).AsString() << ", valor atualizado "
            << d.MainTable->FieldByName(QStringLiteral("VALOR_ATUALIZADO")).AsString() << "." << Qt::endl;
        const QString pngAba = QDir(pasta).filePath(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe-instrucoes.png"));
        d.grab().save(pngAba);
        // A picture shows only the page in front, so the tab is switched before the field locked
        // by instruction 9901 is captured.
        d.PageControl1->setActivePage(d.TabSheet1);
        const QString pngDocumento = QDir(pasta).filePath(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe-desconto-travado.png"));
        d.grab().save(pngDocumento);
        out << "Imagens: " << pngDialogo << ", " << pngAba << ", " << pngDocumento << Qt::endl;
    });
}

} // namespace

bool executa(sqlite3* db, const QString& pasta, QTextStream& out)
{
    out << "Títulos a receber - aprovação e instruções:" << Qt::endl;
    // Title 9901 is the marker of an earlier run. The step then reports success without opening a
    // window, since its seed rows can't be inserted twice.
    if (DemoApoio::existe(db, R"(SELECT 1 FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER = 9901)")) {
        out << "  Títulos 9901 e 9902 já existem: etapa já executada neste banco." << Qt::endl;
        return true;
    }
    semeia(db);
    // The company asks for the approval of manual titles during this step; its parameter row is
    // made for it when the company has none yet (later steps make their own).
    const auto parametro = [db]() -> std::optional<QVariant> {
        // Tells two cases apart: nullopt means that the company has no row, while a null QVariant
        // means a row whose column is NULL. The first is undone by deleting the row made here, the
        // second by writing NULL back.
        Statement st(db, QStringLiteral(R"(SELECT OBRIG_APROV_RECEBER_MANUAIS FROM "KORVA_FIN.PARAMETROS" WHERE CODIGO_EMPRESA = 1)"));
        return st.step() ? std::optional<QVariant>(st.value(0)) : std::nullopt;
    }();
    if (parametro)
        execDemoSql(db, R"(UPDATE "KORVA_FIN.PARAMETROS" SET OBRIG_APROV_RECEBER_MANUAIS = 1 WHERE CODIGO_EMPRESA = 1)");
    else
        execDemoSql(db, R"(INSERT INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA, OBRIG_APROV_RECEBER_MANUAIS) VALUES (1, 1))");
    TDataModule_Library modulo;
    modulo.Database1.AdoptHandle(db);
    // The windows reach the connection through this global, so it is set before the first of them
    // is created.
    setDataModule_Library(&modulo);
    ScriptedDialogs dialogos;
    bool ok = true;
    try {
        ParamList empresa;
        empresa.CreateParam(QStringLiteral("empresa"), FieldType::Float).setAsFloat(1);
        modulo.Database1.Execute(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), empresa);
        // An exception in the approval step skips the instructions; the restore and the listing
        // below still run.
        aprovacao(db, pasta, dialogos, out);
        instrucoes(pasta, dialogos, out);
        // A leftover answer means that an expected question never came up, so the run fails even
        // though no window complained.
        if (!dialogos.allAnswersUsed())
            throw std::runtime_error("uma resposta preparada não foi usada");
    } catch (const std::exception& e) {
        out << "Erro na aprovação e nas instruções: " << QString::fromUtf8(e.what()) << Qt::endl;
        // After a failure every message shown so far is listed, as one of them often tells why a
        // window refused to go on.
        for (const QString& t : dialogos.shownTexts())
            out << "  [Aviso] " << t << Qt::endl;
        ok = false;
    }
    // Reached after success and after a caught exception alike; modulo is a local, so the global
    // must not keep pointing at it.
    setDataModule_Library(nullptr);
    if (parametro) {
        Statement restaura(db, QStringLiteral(R"(UPDATE "KORVA_FIN.PARAMETROS" SET OBRIG_APROV_RECEBER_MANUAIS = :OBRIGATORIO
                                                 WHERE CODIGO_EMPRESA = 1)"));
        // Binding the saved value instead of pasting it into the SQL also carries a NULL back
        // unchanged.
        restaura.bind(QStringLiteral("OBRIGATORIO"), *parametro);
        restaura.step();
    } else {
        // The row was made only for this step, so it is removed for later steps to make their own.
        execDemoSql(db, R"(DELETE FROM "KORVA_FIN.PARAMETROS" WHERE CODIGO_EMPRESA = 1)");
    }
    out << "Linhas gravadas:" << Qt::endl;
    // The quoted name in the SELECT is called as an SQL function, so it must be registered on this
    // connection.
    imprime(db, out, "KORVA_FIN.TITULO_RECEBER (9901, 9902)",
            R"(SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, SITUACAO_APROVACAO, USUARIO_APROVACAO, VALOR, ABATIMENTO,
                      "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO"(SEQUENCIAL_TITULO_RECEBER)
                 FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER IN (9901, 9902) ORDER BY 1)");
    // The first four bytes tell the kind of file stored: a PDF begins with %PDF.
    imprime(db, out, "KORVA_FIN.TITULO_RECEBER_ANEXO (9901)",
            R"(SELECT SEQUENCIAL_TITULO_RECEBER, NOME_RELATORIO, length(RELATORIO_APROVACAO) || ' bytes',
                      substr(RELATORIO_APROVACAO, 1, 4)
                 FROM "KORVA_FIN.TITULO_RECEBER_ANEXO" WHERE SEQUENCIAL_TITULO_RECEBER = 9901)");
    // datetime turns the stored date into readable text. Two rows are expected, one for each
    // instruction added.
    imprime(db, out, "KORVA_FIN.INSTRUCAO_TITULO (9902)",
            R"(SELECT SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO, USUARIO_CRIACAO,
                      datetime(DATA_CRIACAO)
                 FROM "KORVA_FIN.INSTRUCAO_TITULO" WHERE SEQUENCIAL_TITULO_RECEBER = 9902 ORDER BY 1)");
    return ok;
}

} // namespace DemoTituloReceberInstrucoes
