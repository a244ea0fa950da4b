/*
 * Exercises the receivables register from end to end: seeded titles are searched, created,
 * refused, exported and printed, one title is edited through its detail window, and another is
 * opened in the read-only viewer. The steps share the scripted dialogs and report failure by
 * throwing, except the viewer, which returns a bool that the entry function combines with the
 * rest. Register and viewer seeds use separate key ranges; title 9601 must have been planted by
 * semeiaDetalheTituloReceber before the viewer runs. Rows are printed at the end even after a
 * failure, so the output shows how far the run got.
 */
#include "hostsim/DemoTitulosReceber.h"

#include "framework/TF_DetailGrid2.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoRemessas.h"
#include "hostsim/KorvaLibrary.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "receivables/RelatorioTitulosReceber.h"
#include "receivables/TF_Titulo_Receber_Novo.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

#include <QApplication>
#include <QPushButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <stdexcept>

using DemoApoio::imprime;
using DemoApoio::quandoModal;

namespace {

// The register's titles of the demo: a revenue ledger item, a species, an active and an inactive
// client, and four titles (open not yet due, open past due, received).
void semeia(sqlite3* db)
{
    // The demo's clerk sees every user's titles.
    execDemoSql(db, R"(UPDATE "KORVA_RH.FUNCIONARIO" SET VISUALIZAR_TITULO_RECEBER = 1 WHERE USERNAME = 'KORVA')");
    // Guarded on its own, so a group 9501 that is already there is reused. The plain inserts
    // further down rely on the entry function calling semeia just once per database.
    execDemoSql(db, R"(INSERT INTO "KORVA_GER.GRUPO_EMPENHO" (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO)
                       SELECT 9501, 'Receitas de vendas', 'R' WHERE NOT EXISTS
                       (SELECT 1 FROM "KORVA_GER.GRUPO_EMPENHO" WHERE CODIGO_GRUPO_EMPENHO = 9501))");
    execDemoSql(db, R"(INSERT INTO "KORVA_GER.EMPENHO" (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO,
                          CODIGO_GRUPO_EMPENHO) VALUES (9501, 'Venda de carne bovina', 1, 1, 9501))");
    // Inserted only when no species has the code DR. An existing one may have another key, which
    // is why the titles look the species up by code and do not use 9501.
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)
                       SELECT 9501, 'DR', 'Duplicata a receber' WHERE NOT EXISTS
                       (SELECT 1 FROM "KORVA_FIN.ESPECIE_TITULO" WHERE CODIGO_ESPECIE = 'DR'))");
    // The second entity has ATIVA 0. Client 9502 is tied to it, and that is what makes the window
    // refuse DEMO-INATIVO in fluxos.
    execDemoSql(db, R"(INSERT INTO "KORVA_VEN.ENTIDADE" (ID_ENTIDADE, NOME, ATIVA) VALUES (9601, 'Açougue Central', 1),
                          (9602, 'Mercado Encerrado', 0))");
    // The double quotes in the first client's name go through to the CSV export, where such
    // characters have to be escaped to keep the columns intact.
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL)
                       VALUES (9501, 9601, 'Açougue Central, Carnes "Nobres" Ltda'), (9502, 9602, 'Mercado Encerrado Ltda'))");
    // One SELECT yields titles 9501 to 9504. D is joined with ' days' to make a date modifier, so
    // N = 3 gives '-5 days', a title five days past due. The CASE has no ELSE, so titles 1 to 3
    // get a NULL settlement date and stay open, while title 4 (455.50) is settled two days ago for
    // its full value.
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
                          NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, MANUAL,
                          DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, DATA_BAIXA, VALOR_RECEBIDO,
                          SITUACAO_APROVACAO)
                       SELECT 9500 + N, 1, 1, 'DEMO-R' || N, 9501, 9501,
                              (SELECT SEQUENCIAL_ESPECIE_TITULO FROM "KORVA_FIN.ESPECIE_TITULO" WHERE CODIGO_ESPECIE = 'DR'),
                              (SELECT CODIGO_INDICE FROM "KORVA_FIS.EMPRESA" WHERE CODIGO_EMPRESA = 1), 'D', 1,
                              julianday('now', 'start of day', '-20 days'),
                              julianday('now', 'start of day', D || ' days'), julianday('now', 'start of day', D || ' days'),
                              V, CASE WHEN N = 4 THEN julianday('now', 'start of day', '-2 days') END,
                              CASE WHEN N = 4 THEN V END, 'A'
                         FROM (SELECT 1 N, '+10' D, 2500.0 V UNION ALL SELECT 2, '+25', 1320.9 UNION ALL
                               SELECT 3, '-5', 870.0 UNION ALL SELECT 4, '-3', 455.5))");
}

// Takes one register window through search, creation, refusal, export and listing. The order
// matters: the default search is printed before the check boxes widen it, and the export and PDF
// then use the widened result. Modal handlers write straight into q, the query the detail window
// edits. Throws std::runtime_error when a step does not end as expected.
void fluxos(const QString& pasta, ScriptedDialogs& dialogos, QTextStream& out)
{
    TF_Titulo_Receber_Novo registro;
    F_Titulo_Receber_Novo = &registro;
    registro.FormShow();
    Query& q = *registro.Q_Titulo_Receber;
    qsizetype vistos = 0;
    // Prints the dialogs shown since the last call; vistos keeps the position, so none is printed
    // twice.
    const auto avisos = [&] {
        for (; vistos < dialogos.shown().size(); ++vistos)
            out << "  [Aviso] " << dialogos.shown()[vistos].text << Qt::endl;
    };

    // The default search: "Abertos" only.
    out << "Pesquisa \"Abertos\": " << q.RecordCount() << " título(s)";
    // Walking the rows leaves the query past its end. That does no harm here, since the next steps
    // insert new records and do not use the current row.
    for (q.First(); !q.Eof(); q.Next())
        out << " " << q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString();
    out << "." << Qt::endl;

    // "&Novo" through the detail window: a title due on the next Saturday is saved as the Monday after
    // (the database moves a due date past weekends and the holidays of its table).
    auto& detalhe = *registro.F_Titulo_Receber_Novo_Detalhe;
    // Reads the due date back with a fresh query, so it reports what the database stored and not
    // what was typed into the window. An invalid QDate means the title does not exist, which also
    // serves as the test for whether it still has to be created.
    const auto vencimentoGravado = [] {
        Query v(&DataBase());
        // Through Query the table is written as schema and name. The raw Statement SQL elsewhere
        // quotes the whole name, because there the dot is part of the SQLite table name.
        v.SQL.setText(QStringLiteral("SELECT DATA_VENCIMENTO FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'DEMO-SABADO'"));
        v.Open();
        return v.IsEmpty() ? QDate() : v.Fields(0).AsDateTime().date();
    };
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const QString dia = QStringLiteral("dd/MM/yyyy");
    // On a database that already holds the title it is just reported, so a rerun does not try to
    // create the same number twice.
    if (const QDate antes = vencimentoGravado(); antes.isValid()) {
        out << "Título DEMO-SABADO já gravado neste banco de demonstração, vencimento " << antes.toString(dia) << "."
            << Qt::endl;
    } else {
        const QDate hoje = QDate::currentDate();
        // Days to the next Saturday, from 1 to 7 and never 0. With Qt's Monday = 1 and Saturday =
        // 6, a Monday gives (6 - 1 + 6) % 7 + 1 = 5, a Sunday (6 - 7 + 6) % 7 + 1 = 6, and a
        // Saturday 6 % 7 + 1 = 7, the one a week later. Adding 6 keeps the dividend positive,
        // since % on a negative number would give a negative remainder.
        const QDate sabado = hoje.addDays((Qt::Saturday - hoje.dayOfWeek() + 6) % 7 + 1);
        QString recusa;
        // Armed before B_Novo is clicked. By the time it runs the window has put q into insert
        // mode, so the assignments fill the new record.
        quandoModal([&](QWidget*) {
            q.FieldByName(QStringLiteral("NUMERO_TITULO")).setAsString(QStringLiteral("DEMO-SABADO"));
            q.FieldByName(QStringLiteral("CODIGO_ESPECIE")).setAsString(QStringLiteral("DR"));
            q.FieldByName(QStringLiteral("CODIGO_EMPENHO")).setAsInteger(9501);
            q.FieldByName(QStringLiteral("CODIGO_CLIENTE")).setAsInteger(9501);
            q.FieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE"))
                .setAsString(QStringLiteral("Açougue Central, Carnes \"Nobres\" Ltda"));
            q.FieldByName(QStringLiteral("DATA_VENCIMENTO")).setAsDate(sabado);
            q.FieldByName(QStringLiteral("VALOR")).setAsFloat(1480);
            detalhe.B_Grava->Click();
            // A window that stays open has not saved. The insert is cancelled before hiding it, so
            // that q is not left in insert mode for the next step, and the failure is thrown after
            // the modal click has returned.
            if (detalhe.isVisible()) {
                recusa = QStringLiteral("o título DEMO-SABADO não foi gravado");
                q.Cancel();
                detalhe.hide();
            }
        });
        registro.B_Novo->Click();
        // Notices are printed before the throw, so a refusal's own message appears ahead of the
        // error.
        avisos();
        if (!recusa.isEmpty())
            throw std::runtime_error(recusa.toStdString());
        // Read again after the save. The weekday is printed beside the date to make the move off
        // Saturday visible; a holiday on that Monday would push it further.
        const QDate gravado = vencimentoGravado();
        out << "Título DEMO-SABADO criado pela janela TF_Titulo_Receber_Novo_Detalhe (Novo) com vencimento no sábado "
            << sabado.toString(dia) << ", gravado com vencimento " << gravado.toString(dia) << " ("
            << brasil.dayName(gravado.dayOfWeek()) << ")." << Qt::endl;
    }

    // "&Novo" for a client whose entity is inactive: refused, nothing written.
    QString falha;
    // The expected outcome is the reverse of the previous step: here a successful save is the
    // failure.
    quandoModal([&](QWidget*) {
        q.FieldByName(QStringLiteral("NUMERO_TITULO")).setAsString(QStringLiteral("DEMO-INATIVO"));
        q.FieldByName(QStringLiteral("CODIGO_ESPECIE")).setAsString(QStringLiteral("DR"));
        q.FieldByName(QStringLiteral("CODIGO_EMPENHO")).setAsInteger(9501);
        q.FieldByName(QStringLiteral("CODIGO_CLIENTE")).setAsInteger(9502);
        q.FieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE")).setAsString(QStringLiteral("Mercado Encerrado Ltda"));
        q.FieldByName(QStringLiteral("DATA_VENCIMENTO")).setAsDate(QDate::currentDate().addDays(30));
        q.FieldByName(QStringLiteral("VALOR")).setAsFloat(990);
        // Answers the refusal message that B_Grava raises. If no message comes, the answer stays
        // queued and the check at the end of fluxos reports it.
        dialogos.queue(DialogButton::Ok);
        detalhe.B_Grava->Click();
        // Still being in dsInsert shows that the record was not posted. Another state means the
        // title went through despite the inactive client.
        if (q.State() != dsInsert)
            falha = QStringLiteral("o título do cliente inativo não foi recusado");
        // Done in both outcomes, because a refused save leaves the window open and the modal click
        // cannot return until it is hidden.
        q.Cancel();
        detalhe.hide();
    });
    registro.B_Novo->Click();
    avisos();
    if (!falha.isEmpty())
        throw std::runtime_error(falha.toStdString());
    out << "Título DEMO-INATIVO de cliente inativo recusado (Novo)." << Qt::endl;

    // Every situation, exported as CSV and printed as the listing.
    registro.CheckBox2->setChecked(true);
    registro.CheckBox3->setChecked(true);
    registro.B_PesquisaClick();
    const QString csv = QDir(pasta).filePath(QStringLiteral("titulos-receber"));
    // The name is given without an extension; the file is read back below with .csv added. Name
    // and Ok are both queued before the click, which uses them while it runs.
    dialogos.queueFileName(csv);
    dialogos.queue(DialogButton::Ok);
    registro.b_exportar->Click();
    avisos();
    out << "Exportação de " << q.RecordCount() << " título(s): " << csv << ".csv" << Qt::endl;
    QFile arquivo(csv + QStringLiteral(".csv"));
    if (arquivo.open(QIODevice::ReadOnly))
        for (const QByteArray& linha : arquivo.readAll().split('\n'))
            if (!linha.isEmpty())
                out << "    " << QString::fromUtf8(linha).remove(QChar(0xFEFF)).remove(QLatin1Char('\r')) << Qt::endl;
    // The report works on the register's own query, so it lists the same titles as the export
    // above.
    RelatorioTitulosReceber relatorio(q);
    // The three states are passed as set to match the check boxes, so the filter described by the
    // report agrees with the rows it prints.
    relatorio.MarcaEstados(true, true, true, registro.Combo_Empresa->currentText());
    // An empty optional stands for "no logo", so the listing does not depend on an image being
    // available.
    relatorio.FonteLogotipo = [] { return std::optional<QImage>(); };
    const QString pdf = QDir(pasta).filePath(QStringLiteral("titulos-receber.pdf"));
    relatorio.ExportToPdf(pdf);
    out << "Listagem dos títulos a receber gravada: " << pdf << Qt::endl;
    // A leftover answer means that an expected dialog did not appear, for example the export's
    // confirmation, so the flow did not run as scripted even though nothing else failed.
    if (!dialogos.allAnswersUsed())
        throw std::runtime_error("uma resposta preparada não foi usada");
}

// A title edited through the detail window: a registered collection species; defined at the end.
void editaEspecieCobranca(sqlite3* db, const QString& pasta, ScriptedDialogs& dialogos, QTextStream& out);

} // namespace

// Prints the titles and draws the register after the window steps, whatever their result. It
// returns false when a step threw, when the viewer reported a problem or when the register's
// picture could not be drawn.
bool executaTitulosReceberDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    out << "Títulos a receber:" << Qt::endl;
    bool ok = true;
    // DEMO-R1 is the first title of the seed and marks it as done; semeia uses plain inserts and
    // is skipped when the title is found.
    if (!DemoApoio::existe(db, R"(SELECT 1 FROM "KORVA_FIN.TITULO_RECEBER" WHERE NUMERO_TITULO = 'DEMO-R1')"))
        semeia(db);
    // Carries the viewer's result out of the lambda, which otherwise signals failure by throwing.
    // The && below evaluates comJanelas first, so the value is already set when it is read.
    bool visualizado = true;
    ok = DemoApoio::comJanelas(db, out, {.erro = "Erro nos títulos a receber: ", .empresa = 1, .avisosSempre = false},
                               [&](ScriptedDialogs& dialogos) {
                                   fluxos(pasta, dialogos, out);
                                   editaEspecieCobranca(db, pasta, dialogos, out);
                                   // Viewing must not ask anything. The count is taken just before
                                   // the viewer runs, so dialogs of the earlier steps do not
                                   // matter and a single new one makes the step fail.
                                   const qsizetype perguntas = dialogos.shown().size();
                                   visualizado = executaVisualizacaoTituloReceberDemo(db, pasta, out);
                                   if (dialogos.shown().size() != perguntas)
                                       throw std::runtime_error("o visualizador fez uma pergunta");
                               })
         && visualizado;
    out << "Linhas gravadas:" << Qt::endl;
    imprime(db, out, "KORVA_FIN.TITULO_RECEBER",
            R"(SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE, date(DATA_VENCIMENTO), VALOR,
                      date(DATA_BAIXA), USUARIO_CRIACAO
                 FROM "KORVA_FIN.TITULO_RECEBER" WHERE NUMERO_TITULO LIKE 'DEMO-%' ORDER BY 1)");
    const QString png = QDir(pasta).filePath(QStringLiteral("TF_Titulo_Receber_Novo.png"));
    if (library.desenhaJanela("TF_Titulo_Receber_Novo", png)) {
        out << "Imagem da janela TF_Titulo_Receber_Novo: " << png << Qt::endl;
    } else {
        out << "Janela TF_Titulo_Receber_Novo não desenhada." << Qt::endl;
        ok = false;
    }
    return ok;
}

namespace {

// DEMO-CO (title 9650), a loose title of the demo's client without species or bank, edited as the
// user does: the registered collection species 9650 of bank 748 is chosen, which sets and locks the
// bank, fills its default account 9650 and, on leaving the value, the fine and daily interest of the
// species; then saved. The title is put back without species each run, so the edit shows again.
void editaEspecieCobranca(sqlite3* db, const QString& pasta, ScriptedDialogs& dialogos, QTextStream& out)
{
    // The rows from here on use OR IGNORE, because this function runs on every pass and not just
    // when the database is first seeded. Bank and account refer to each other: 748 names 9650 as
    // its default account, and account 9650 belongs to bank 748.
    execDemoSql(db, R"(INSERT OR IGNORE INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE)
                       VALUES (748, 'Banco Cooperativo Sicredi', 9650))");
    execDemoSql(db, R"(INSERT OR IGNORE INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA,
                          CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, NOME_CONTA)
                       VALUES (9650, 1, 748, 101, '96500-1', 'Sicredi Cobrança'))");
    execDemoSql(db, R"(INSERT OR IGNORE INTO "KORVA_FIN.ESPECIE_COBRANCA" (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO,
                          CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA)
                       VALUES (9650, 'Cobrança registrada Sicredi', 'CO', 748, 0.033, 2))");
    // Titles carry a bank account while this edit runs; the demos after it find the setting as it was.
    const QString contaPorTitulo = [db] {
        Statement st(db, QStringLiteral(R"(SELECT IFNULL(CONTA_CORRENTE_TITULO_RECEBER, 'NULL') FROM "KORVA.CONFIG_KORVA")"));
        return st.step() ? st.value(0).toString() : QStringLiteral("NULL");
    }();
    execDemoSql(db, R"(UPDATE "KORVA.CONFIG_KORVA" SET CONTA_CORRENTE_TITULO_RECEBER = 1)");
    // Puts the setting back when the function is left, also by one of the throws below. It is
    // declared before registro and so destroyed after it, which means the window is gone by the
    // time the setting changes.
    struct Restaura
    {
        sqlite3* db;
        QString valor;
        ~Restaura()
        {
            execDemoSql(db, QStringLiteral(R"(UPDATE "KORVA.CONFIG_KORVA" SET CONTA_CORRENTE_TITULO_RECEBER = %1)")
                                .arg(valor)
                                .toUtf8()
                                .constData());
        }
    } restaura{db, contaPorTitulo};
    execDemoSql(db, R"(INSERT OR IGNORE INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,
                          CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_CEDENTE, CODIGO_EMPENHO,
                          SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, MANUAL, DATA_EMISSAO, DATA_VENCIMENTO,
                          DATA_VENCIMENTO_ORIGINAL, VALOR, SITUACAO_APROVACAO)
                       SELECT 9650, 1, 1, 'DEMO-CO', 9501, 9501, 9501,
                              (SELECT SEQUENCIAL_ESPECIE_TITULO FROM "KORVA_FIN.ESPECIE_TITULO" WHERE CODIGO_ESPECIE = 'DR'),
                              (SELECT CODIGO_INDICE FROM "KORVA_FIS.EMPRESA" WHERE CODIGO_EMPRESA = 1), 'D', 1,
                              julianday('now', 'start of day'), julianday('now', 'start of day', '+30 days'),
                              julianday('now', 'start of day', '+30 days'), 3000, 'A')");
    // Needed because the insert above is skipped once 9650 exists: without this reset, a rerun
    // would start from a title that already has its species, bank, fine and interest, and the edit
    // would change nothing visible.
    execDemoSql(db, R"(UPDATE "KORVA_FIN.TITULO_RECEBER" SET ID_ESPECIE_COBRANCA = NULL, CODIGO_BANCO = NULL,
                          SEQUENCIAL_CONTA_CORRENTE = NULL, MORA_DIARIA = 0, MULTA = 0
                        WHERE SEQUENCIAL_TITULO_RECEBER = 9650)");

    TF_Titulo_Receber_Novo registro;
    F_Titulo_Receber_Novo = &registro;
    registro.FormShow();
    Query& q = *registro.Q_Titulo_Receber;
    // The register's default search lists open titles. Locate also makes DEMO-CO the current row,
    // which is the one B_Altera opens.
    if (!q.Locate(QStringLiteral("NUMERO_TITULO"), QStringLiteral("DEMO-CO")))
        throw std::runtime_error("o título DEMO-CO não está entre os abertos");
    auto& detalhe = *registro.F_Titulo_Receber_Novo_Detalhe;
    const QString png = QDir(pasta).filePath(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe-especie-CO.png"));
    QString falha;
    // Holds the state of the edits as seen inside the handler, because it has to be captured
    // before the save closes the window and is printed after it.
    QString tela;
    quandoModal([&](QWidget*) {
        try {
            // The species typed, then the clerk leaves it for the value and the value for the discount:
            // each edit left runs its exit. The exits are called as leaving the edits calls them; focus
            // moves off screen depend on the window being active, which is not certain when this runs.
            q.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).setAsInteger(9650);
            detalhe.DBEdit8Exit();
            detalhe.DBEdit4Exit();
            // Describes the window after the exits: an edit that is disabled is reported as
            // "travado" or "travada". Bank and account number come from the query, so they show
            // what the species filled in.
            tela = QStringLiteral("banco %1 %2, conta %3, multa %4, mora diária %5")
                       .arg(detalhe.DBEdit27->isEnabled() ? QStringLiteral("liberado") : QStringLiteral("travado"),
                            q.FieldByName(QStringLiteral("CODIGO_BANCO")).AsString(),
                            q.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString(),
                            detalhe.DBEdit5->isEnabled() ? QStringLiteral("liberada") : QStringLiteral("travada"),
                            detalhe.DBEdit6->isEnabled() ? QStringLiteral("liberada") : QStringLiteral("travada"));
            // A picture that cannot be written is noted but does not stop the save. The text stays
            // in falha, and the step is reported as failed after the window has closed.
            if (!detalhe.grab().save(png))
                falha = QStringLiteral("a imagem da janela de detalhe não foi gravada");
            detalhe.B_Grava->Click();
        } catch (const std::exception& e) {
            // Kept as text for the same reason as elsewhere in these demos: Qt does not support
            // exceptions passing through its event loop. The visibility check that follows then
            // closes the window.
            falha = QString::fromUtf8(e.what());
        }
        if (detalhe.isVisible()) {
            // An earlier error is not replaced, since it explains why the window is still open.
            if (falha.isEmpty())
                falha = QStringLiteral("o título DEMO-CO não foi gravado");
            q.Cancel();
            detalhe.hide();
        }
    });
    // Starts at the dialogs already shown by fluxos, so just those of this edit are printed.
    const qsizetype vistos = dialogos.shown().size();
    registro.B_Altera->Click();
    for (qsizetype i = vistos; i < dialogos.shown().size(); ++i)
        out << "  [Aviso] " << dialogos.shown()[i].text << Qt::endl;
    if (!falha.isEmpty())
        throw std::runtime_error(falha.toStdString());
    out << "Título DEMO-CO alterado pela janela TF_Titulo_Receber_Novo_Detalhe: espécie de cobrança 9650 (registrada), "
        << tela << "; gravado." << Qt::endl;
    out << "Imagem da janela TF_Titulo_Receber_Novo_Detalhe após a espécie: " << png << Qt::endl;
    // Printed from the table, so species, bank, account, fine and interest can be compared with
    // the blanks and zeros set before the edit.
    imprime(db, out, "KORVA_FIN.TITULO_RECEBER (DEMO-CO)",
            R"(SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, ID_ESPECIE_COBRANCA, CODIGO_BANCO,
                      SEQUENCIAL_CONTA_CORRENTE, VALOR, MULTA, MORA_DIARIA
                 FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER = 9650)");
}

} // namespace

// Runs one batch of plain inserts with fixed keys, so it suits a database that does not hold them
// yet. The amounts agree with one another: the borderô is 10000 - 190 - 12.5 = 9797.5, the first
// receipt 5200 - 15 = 5185, its commission 1.5% of 5185 = 77.78, and the dollar receipt of 300 at
// 5.50 is the movement's 1650. A conversion takes two item rows, one with the origin and one with
// the destination: 9602 goes into 9601, and 9601 into 9603.
QString semeiaDetalheTituloReceber(sqlite3* db)
{
    // DEMO-DETALHE (9601): a dollar title of a borderô, received in reais and dollars, by cheque, by
    // invoice and with an invoice receipt awaiting approval; origin of one conversion and destination
    // of another; with a commission, a cancelled settlement, a comment, an instruction and a credit-bureau
    // item.
    execDemoSql(db, R"(UPDATE "KORVA_RH.FUNCIONARIO" SET VISUALIZAR_TITULO_RECEBER = 1 WHERE USERNAME = 'KORVA';
                       INSERT INTO "KORVA_GER.GRUPO_EMPENHO" (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO)
                         VALUES (9601, 'Receitas de exportação', 'R');
                       INSERT INTO "KORVA_GER.EMPENHO" (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO,
                           CODIGO_GRUPO_EMPENHO) VALUES (9601, 'Exportação de carne bovina', 1, 1, 9601);
                       INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, MASCARA, CIFRA)
                         SELECT 2, 'Dólar', '#,##0.00', 'US$' WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIN.INDICE" WHERE CODIGO_INDICE = 2);
                       INSERT INTO "KORVA_FIN.COTACAO_INDICE" (CODIGO_INDICE, DATA, VALOR)
                         SELECT 2, julianday(date('now', 'localtime', '-30 days')), 5.12
                          WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIN.COTACAO_INDICE" WHERE CODIGO_INDICE = 2);
                       UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_ESTRANGEIRA1 = 2 WHERE MOEDA_ESTRANGEIRA1 IS NULL;
                       INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER)
                         VALUES (9601, 'Depósito bancário', 'D', 1), (9602, 'Fatura de exportação', 'F', 1),
                                (9603, 'Cheque pré-datado', 'D', 1);
                       INSERT INTO "KORVA_FIN.CARTEIRA" (ID_CARTEIRA, CODIGO_CARTEIRA, DESCRICAO) VALUES (9601, '109', 'Cobrança simples');
                       INSERT INTO "KORVA_FIN.ESPECIE_COBRANCA" (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, ID_CARTEIRA, CODIGO_BANCO)
                         VALUES (9601, 'Cobrança registrada Itaú', 'RG', 9601, 341);
                       INSERT INTO "KORVA_FIN.FACTORING" (CODIGO_FACTORING, RAZAO_SOCIAL) VALUES (9601, 'Fomento Pampa S.A.');
                       INSERT INTO "KORVA_FIN.BORDERO" (SEQUENCIAL_BORDERO, CODIGO_EMPRESA, DATA, DESCRICAO, CODIGO_BANCO,
                           SEQUENCIAL_AGENCIA, SEQUENCIAL_CONTA_CORRENTE, CODIGO_FACTORING, TAXA, VALOR_BRUTO, VALOR_JUROS,
                           VALOR_TARIFA, VALOR_LIQUIDO)
                         SELECT 9601, 1, julianday('now', 'start of day', '-30 days'), 'Desconto de duplicatas', 341,
                                C.SEQUENCIAL_AGENCIA, 10, 9601, 1.9, 10000, 190, 12.5, 9797.5
                           FROM "KORVA_FIN.CONTA_CORRENTE" C WHERE C.SEQUENCIAL_CONTA_CORRENTE = 10;
                       INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
                           NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, MANUAL,
                           SITUACAO_APROVACAO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA,
                           CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, SEQUENCIAL_BORDERO,
                           RETORNADO_CARTEIRA_COBRANCA, USUARIO_CRIACAO, OBSERVACAO)
                       SELECT 9600 + N, 1, 1, NUMERO, 501, 9601, 1, MOEDA, 'D', 1, 'A', julianday('now', 'start of day', '-40 days'),
                              julianday('now', 'start of day', '+20 days'), julianday('now', 'start of day', '+20 days'), V, 2, 0.033,
                              341, 10, 9601, CASE WHEN N = 1 THEN 9601 END, 0, 'KORVA',
                              CASE WHEN N = 1 THEN 'Exportação de carne bovina desossada, contêiner MSKU 901234-5' END
                         FROM (SELECT 1 N, 'DEMO-DETALHE' NUMERO, 2 MOEDA, 10000.0 V UNION ALL
                               SELECT 2, 'DEMO-CONV-ORIGEM', 1, 3200.0 UNION ALL SELECT 3, 'DEMO-CONV-DESTINO', 1, 4100.0);
                       INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA,
                           VALOR, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO)
                         VALUES (9601, 10, julianday('now', 'start of day', '-12 days'), 5200, 'DEP', '884512'),
                                (9602, 30, julianday('now', 'start of day', '-6 days'), 1650, 'TED', '884790');
                       INSERT INTO "KORVA_FIN.RECEBIMENTO_TITULO" (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO,
                           SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, DESCONTO1,
                           MOEDA_RECEBIMENTO, USUARIO, DATA_CRIACAO, VALOR_COTACAO)
                         VALUES (9601, 9601, 9601, 9601, julianday('now', 'start of day', '-12 days'), 5200, 5185, 0, 15, 1,
                                 'KORVA', julianday('now', '-12 days'), 5.20),
                                (9602, 9602, 9601, 9601, julianday('now', 'start of day', '-6 days'), 300, 300, 0, 0, 2,
                                 'KORVA', julianday('now', '-6 days'), 5.50);
                       INSERT INTO "KORVA_FIN.CHEQUE_PRE" (SEQUENCIAL_CHEQUE_PRE, NUMERO_CHEQUE, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, VALOR,
                           CODIGO_EMPRESA, CODIGO_TIPO_BAIXA, DATA, VENCIMENTO)
                         VALUES (9601, '000417', 1, '3070', 45678, 1000, 1, 9603, julianday('now', 'start of day', '-9 days'),
                                 julianday('now', 'start of day', '+21 days'));
                       INSERT INTO "KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE" (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER,
                           CODIGO_TIPO_BAIXA, DATA, USUARIO, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_RECEBIMENTO)
                         VALUES (9601, 9601, 9603, julianday('now', 'start of day', '-9 days'), 'KORVA', 1000, 1000, 1);
                       INSERT INTO "KORVA_FIN.LINK_RECEBIMENTO_CHEQUE" (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_CHEQUE_PRE) VALUES (9601, 9601);
                       INSERT INTO "KORVA_FIN.CONTRATO_CAMBIO" (ID_CONTRATO_CAMBIO, NUMERO_CONTRATO, VALOR_CAMBIO) VALUES (9601, 'ACC-2026-77', 5.45);
                       INSERT INTO "KORVA_FIN.MOVIMENTO_CONTRATO_CAMBIO" (ID_MOVIMENTO_CONTRATO_CAMBIO, ID_CONTRATO_CAMBIO, DATA, VALOR, TAXA_CONVERSAO)
                         VALUES (9601, 9601, julianday('now', 'start of day', '-3 days'), 250, 5.45);
                       INSERT INTO "KORVA_FIN.RECEBIMENTO_FATURA" (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA,
                           VALOR_BRUTO, VALOR_LIQUIDO, USUARIO, NUMERO_FATURA, DATA_PAGAMENTO, VALOR_COTACAO, OBSERVACAO,
                           ID_MOVIMENTO_CONTRATO_CAMBIO)
                         VALUES (9601, 9601, 9602, julianday('now', 'start of day', '-3 days'), 250, 250, 'KORVA', 'INV-2026-118',
                                 julianday('now', 'start of day', '-3 days'), 5.45, 'Liquidação parcial pelo contrato ACC-2026-77', 9601);
                       INSERT INTO "KORVA_GER.RECEBIMENTO_FATURA_WF" (ID_RECEBIMENTO_FATURA_WF, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA,
                           DATA, USUARIO, VALOR_BRUTO, VALOR_LIQUIDO, NUMERO_FATURA, SITUACAO)
                         VALUES (9601, 9601, 9602, julianday('now', 'start of day', '-1 days'), 'KORVA', 100, 100, 'INV-2026-131', 'P');
                       INSERT INTO "KORVA_FIN.CONVERSAO_RECEBER" (SEQUENCIAL_CONVERSAO, DATA, CODIGO_TIPO_BAIXA)
                         VALUES (9601, julianday('now', 'start of day', '-20 days'), 9601),
                                (9602, julianday('now', 'start of day', '-2 days'), 9601);
                       INSERT INTO "KORVA_FIN.ITEM_CONVERSAO_RECEBER" (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO,
                           SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO)
                         VALUES (9601, 9601, 9602, NULL), (9602, 9601, NULL, 9601), (9603, 9602, 9601, NULL), (9604, 9602, NULL, 9603);
                       INSERT INTO "KORVA_FIN.TITULO_CONTA_CORRENTE_AGENTE" (ID_CONTA_CORRENTE_AGENTE, SEQUENCIAL_TITULO_RECEBER,
                           CODIGO_EMPRESA, DATA_CRIACAO, STATUS, DOCUMENTO, VALOR_BASE, ALIQUOTA, VALOR_COMISSAO, TIPO_COMISSAO,
                           DESCRICAO_TIPO_COMISSAO, OPERACAO)
                         VALUES (9601, 9601, 1, julianday('now', 'start of day', '-12 days'), 'Liberada', 'DEMO-DETALHE', 5185, 1.5,
                                 77.78, 'RC', 'Recebimento', 'Crédito');
                       INSERT INTO "KORVA_FIN.CANCELAMENTO_BAIXA_RECEBER" (ID_CANCELAMENTO_BAIXA, SEQUENCIAL_TITULO_RECEBER,
                           DATA_CANCELAMENTO, USUARIO, DATA_BAIXA, VALOR)
                         VALUES (9601, 9601, julianday('now', '-14 days'), 'KORVA', julianday('now', 'start of day', '-15 days'), 480);
                       INSERT INTO "KORVA_FIN.COMENTARIO_TITULO_RECEBER" (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER,
                           COMENTARIO, DATA_OCORRENCIA, USUARIO, DATA_PROX_OCORRENCIA)
                         VALUES (9601, 9601, 'Cliente confirmou o pagamento do saldo após o embarque.',
                                 julianday('now', 'start of day', '-4 days'), 'KORVA', julianday('now', 'start of day', '+3 days'));
                       INSERT INTO "KORVA_FIN.INSTRUCAO_COBRANCA" (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO)
                         SELECT 9601, 'Prorrogar vencimento', 'V' WHERE NOT EXISTS
                           (SELECT 1 FROM "KORVA_FIN.INSTRUCAO_COBRANCA" WHERE CODIGO_INSTRUCAO_COBRANCA = 9601);
                       INSERT INTO "KORVA_FIN.INSTRUCAO_TITULO" (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA,
                           SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO_CRIACAO, DATA_CRIACAO, COMPLEMENTO, OBSERVACAO)
                         VALUES (9601, 9601, 9601, julianday('now', 'start of day', '-8 days'), 'KORVA', julianday('now', '-8 days'),
                                 '.', 'Pedido do cliente por atraso no porto');
                       INSERT INTO "KORVA_FIN.SERASA_PEFIN" (ID_SERASA_PEFIN, DATA_FECHAMENTO, USUARIO_FECHAMENTO, NUMERO_REMESSA)
                         VALUES (9601, julianday('now', 'start of day', '-2 days'), 'KORVA', 37);
                       INSERT INTO "KORVA_FIN.SERASA_PEFIN_ITEM" (ID_SERASA_PEFIN_ITEM, ID_SERASA_PEFIN, INDICADOR_TIPO_COMUNICADO,
                           CODIGO_EMPRESA, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR_BOLETO, NUMERO_TITULO_BANCO)
                         VALUES (9601, 9601, 'B', 1, 'PEFIN-9601', julianday('now', 'start of day', '-2 days'),
                                 julianday('now', 'start of day', '+8 days'), 3200, '109/00096011');
                       INSERT INTO "KORVA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO" (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER)
                         VALUES (9601, 9601), (9601, 9602);)");
    // The text is a summary for the caller to print. The batch expects client 501, species 1 and
    // accounts 10 and 30 to exist; the borderô in particular is inserted by a SELECT on account
    // 10, so without that account it is silently left out.
    return QStringLiteral("KORVA_FIN.TITULO_RECEBER: DEMO-DETALHE (9601) em dólar, num borderô, recebido de todas as fontes, "
                          "com conversões, comissão e Serasa");
}

// Opens title 9601 in the viewer, takes a picture of the visible tabs and checks that nothing was
// written. True requires unchanged rows, no failure noted by the handler and at least one tab
// visited; the last condition also catches a viewer that never opened.
bool executaVisualizacaoTituloReceberDemo(sqlite3* db, const QString& pasta, QTextStream& out)
{
    // Takes a snapshot of three tables as text, one string per row with the columns joined by a
    // bar. Sorting by the first column keeps the order the same between two calls, so comparing
    // the lists shows an added, removed or changed row.
    const auto linhas = [db] {
        QStringList todas;
        for (const char* sql : {R"(SELECT * FROM "KORVA_FIN.TITULO_RECEBER" ORDER BY 1)",
                                R"(SELECT * FROM "KORVA_FIN.INSTRUCAO_TITULO" ORDER BY 1)",
                                R"(SELECT * FROM "KORVA_FIN.COMENTARIO_TITULO_RECEBER" ORDER BY 1)"}) {
            Statement st(db, QString::fromUtf8(sql));
            while (st.step()) {
                QStringList linha;
                for (int c = 0; c < st.columnCount(); ++c)
                    linha << st.value(c).toString();
                todas << linha.join(QLatin1Char('|'));
            }
        }
        return todas;
    };
    // Must be taken before the viewer opens, as it is the reference for the comparison afterwards.
    const QStringList antes = linhas();
    QStringList visitadas;
    QString falha;
    quandoModal([&](QWidget* janela) {
        auto* d = qobject_cast<TF_Titulo_Receber_Novo_Detalhe*>(janela);
        // A different window is closed straight away, since the modal call would otherwise not
        // return; the note in falha makes the result false.
        if (!d) {
            falha = QStringLiteral("a janela aberta não é o detalhe do título");
            janela->close();
            return;
        }
        // Pages(i) gives null past the last page, which ends the loop, so the number of tabs is
        // not written down here.
        for (int i = 0; TabSheet* aba = d->PageControl1->Pages(i); ++i) {
            if (!aba->TabVisible())
                continue;
            d->PageControl1->setActivePage(aba);
            // Lets the newly chosen tab lay itself out and load before it is grabbed.
            QApplication::processEvents();
            // Numbered by the tab's position and padded to two digits, so index 0 gives 01 and
            // index 9 gives 10. A hidden tab leaves a gap, and the remaining files keep their
            // numbers.
            const QString png =
                QDir(pasta).filePath(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe-%1.png").arg(i + 1, 2, 10, QLatin1Char('0')));
            d->grab().save(png);
            visitadas << aba->Caption();
            out << "  Aba \"" << aba->Caption() << "\": " << png << Qt::endl;
        }
        // Saving and issuing a new slip stand for the actions that change data; either one being
        // enabled means the window did not open as read-only.
        if (d->B_Grava->isEnabled() || d->btnNovoBoleto->isEnabled())
            falha = QStringLiteral("o visualizador deixou um botão habilitado");
        d->B_Sair->Click();
    });
    // Opens the window modally, so the handler above runs inside this call and the tables are
    // compared after the window has closed.
    VisualizaTituloReceber(9601);
    const bool igual = linhas() == antes;
    out << "Visualização do título DEMO-DETALHE (9601): " << visitadas.size() << " aba(s) visitada(s), fechada sem pergunta; "
        << (igual ? "nenhuma linha alterada." : "LINHAS ALTERADAS!") << Qt::endl;
    if (!falha.isEmpty())
        out << "Erro na visualização: " << falha << Qt::endl;
    return igual && falha.isEmpty() && !visitadas.isEmpty();
}
