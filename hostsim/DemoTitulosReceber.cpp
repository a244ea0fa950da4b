#include "hostsim/DemoTitulosReceber.h"

#include "framework/TF_DetailGrid2.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/DemoRemessas.h"
#include "hostsim/KorvaLibrary.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/RelatorioTitulosReceber.h"
#include "receivables/TF_Titulo_Receber_Novo.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace {

void imprime(sqlite3* db, QTextStream& out, const char* titulo, const char* sql)
{
    out << "  " << titulo << ":" << Qt::endl;
    Statement st(db, QString::fromUtf8(sql));
    while (st.step()) {
        QStringList linha;
        for (int c = 0; c < st.columnCount(); ++c)
            linha << st.value(c).toString();
        out << "    " << linha.join(QLatin1Char('\t')) << Qt::endl;
    }
}

// Acts once on the next modal window, as the user would; the action closes it.
void quandoModal(std::function<void(QWidget*)> acao)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, acao = std::move(acao)] {
        QWidget* janela = QApplication::activeModalWidget();
        if (!janela || !janela->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        acao(janela);
    });
    poll->start();
}

// The register's titles of the demo: a revenue ledger item, a species, an active and an inactive
// client, and four titles (open not yet due, open past due, received).
void semeia(sqlite3* db)
{
    // The demo's clerk sees every user's titles.
    execDemoSql(db, R"(UPDATE "KORVA_RH.FUNCIONARIO" SET VISUALIZAR_TITULO_RECEBER = 1 WHERE USERNAME = 'KORVA')");
    execDemoSql(db, R"(INSERT INTO "KORVA_GER.GRUPO_EMPENHO" (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO)
                       SELECT 9501, 'Receitas de vendas', 'R' WHERE NOT EXISTS
                       (SELECT 1 FROM "KORVA_GER.GRUPO_EMPENHO" WHERE CODIGO_GRUPO_EMPENHO = 9501))");
    execDemoSql(db, R"(INSERT INTO "KORVA_GER.EMPENHO" (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO,
                          CODIGO_GRUPO_EMPENHO) VALUES (9501, 'Venda de carne bovina', 1, 1, 9501))");
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)
                       SELECT 9501, 'DR', 'Duplicata a receber' WHERE NOT EXISTS
                       (SELECT 1 FROM "KORVA_FIN.ESPECIE_TITULO" WHERE CODIGO_ESPECIE = 'DR'))");
    execDemoSql(db, R"(INSERT INTO "KORVA_VEN.ENTIDADE" (ID_ENTIDADE, NOME, ATIVA) VALUES (9601, 'Açougue Central', 1),
                          (9602, 'Mercado Encerrado', 0))");
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL)
                       VALUES (9501, 9601, 'Açougue Central, Carnes "Nobres" Ltda'), (9502, 9602, 'Mercado Encerrado Ltda'))");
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

void fluxos(const QString& pasta, ScriptedDialogs& dialogos, QTextStream& out)
{
    TF_Titulo_Receber_Novo registro;
    F_Titulo_Receber_Novo = &registro;
    registro.FormShow();
    Query& q = *registro.Q_Titulo_Receber;
    qsizetype vistos = 0;
    const auto avisos = [&] {
        for (; vistos < dialogos.shown().size(); ++vistos)
            out << "  [Aviso] " << dialogos.shown()[vistos].text << Qt::endl;
    };

    // The default search: "Abertos" only.
    out << "Pesquisa \"Abertos\": " << q.RecordCount() << " título(s)";
    for (q.First(); !q.Eof(); q.Next())
        out << " " << q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString();
    out << "." << Qt::endl;

    // "&Novo" through the detail window: a title due on the next Saturday is saved as the Monday after
    // (the database moves a due date past weekends and the holidays of its table).
    auto& detalhe = *registro.F_Titulo_Receber_Novo_Detalhe;
    const auto vencimentoGravado = [] {
        Query v(&DataBase());
        v.SQL.setText(QStringLiteral("SELECT DATA_VENCIMENTO FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'DEMO-SABADO'"));
        v.Open();
        return v.IsEmpty() ? QDate() : v.Fields(0).AsDateTime().date();
    };
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const QString dia = QStringLiteral("dd/MM/yyyy");
    if (const QDate antes = vencimentoGravado(); antes.isValid()) {
        out << "Título DEMO-SABADO já gravado neste banco de demonstração, vencimento " << antes.toString(dia) << "."
            << Qt::endl;
    } else {
        const QDate hoje = QDate::currentDate();
        const QDate sabado = hoje.addDays((Qt::Saturday - hoje.dayOfWeek() + 6) % 7 + 1);
        QString recusa;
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
            if (detalhe.isVisible()) {
                recusa = QStringLiteral("o título DEMO-SABADO não foi gravado");
                q.Cancel();
                detalhe.hide();
            }
        });
        registro.B_Novo->Click();
        avisos();
        if (!recusa.isEmpty())
            throw std::runtime_error(recusa.toStdString());
        const QDate gravado = vencimentoGravado();
        out << "Título DEMO-SABADO criado pela janela TF_Titulo_Receber_Novo_Detalhe (Novo) com vencimento no sábado "
            << sabado.toString(dia) << ", gravado com vencimento " << gravado.toString(dia) << " ("
            << brasil.dayName(gravado.dayOfWeek()) << ")." << Qt::endl;
    }

    // "&Novo" for a client whose entity is inactive: refused, nothing written.
    QString falha;
    quandoModal([&](QWidget*) {
        q.FieldByName(QStringLiteral("NUMERO_TITULO")).setAsString(QStringLiteral("DEMO-INATIVO"));
        q.FieldByName(QStringLiteral("CODIGO_ESPECIE")).setAsString(QStringLiteral("DR"));
        q.FieldByName(QStringLiteral("CODIGO_EMPENHO")).setAsInteger(9501);
        q.FieldByName(QStringLiteral("CODIGO_CLIENTE")).setAsInteger(9502);
        q.FieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE")).setAsString(QStringLiteral("Mercado Encerrado Ltda"));
        q.FieldByName(QStringLiteral("DATA_VENCIMENTO")).setAsDate(QDate::currentDate().addDays(30));
        q.FieldByName(QStringLiteral("VALOR")).setAsFloat(990);
        dialogos.queue(DialogButton::Ok);
        detalhe.B_Grava->Click();
        if (q.State() != dsInsert)
            falha = QStringLiteral("o título do cliente inativo não foi recusado");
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
    RelatorioTitulosReceber relatorio(q);
    relatorio.MarcaEstados(true, true, true, registro.Combo_Empresa->currentText());
    relatorio.FonteLogotipo = [] { return std::optional<QImage>(); };
    const QString pdf = QDir(pasta).filePath(QStringLiteral("titulos-receber.pdf"));
    relatorio.ExportToPdf(pdf);
    out << "Listagem dos títulos a receber gravada: " << pdf << Qt::endl;
    if (!dialogos.allAnswersUsed())
        throw std::runtime_error("uma resposta preparada não foi usada");
}

// A title edited through the detail window: a registered collection species; defined at the end.
void editaEspecieCobranca(sqlite3* db, const QString& pasta, ScriptedDialogs& dialogos, QTextStream& out);

} // namespace

bool executaTitulosReceberDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    out << "Títulos a receber:" << Qt::endl;
    bool ok = true;
    const bool feito = [db] {
        Statement st(db, QStringLiteral(R"(SELECT 1 FROM "KORVA_FIN.TITULO_RECEBER" WHERE NUMERO_TITULO = 'DEMO-R1')"));
        return st.step();
    }();
    if (!feito)
        semeia(db);
    TDataModule_Library modulo;
    modulo.Database1.AdoptHandle(db);
    setDataModule_Library(&modulo);
    ScriptedDialogs dialogos;
    try {
        ParamList empresa;
        empresa.CreateParam(QStringLiteral("empresa"), FieldType::Float).setAsFloat(1);
        modulo.Database1.Execute(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), empresa);
        fluxos(pasta, dialogos, out);
        editaEspecieCobranca(db, pasta, dialogos, out);
    } catch (const std::exception& e) {
        out << "Erro nos títulos a receber: " << QString::fromUtf8(e.what()) << Qt::endl;
        for (const QString& t : dialogos.shownTexts())
            out << "  [Aviso] " << t << Qt::endl;
        ok = false;
    }
    setDataModule_Library(nullptr);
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
    execDemoSql(db, R"(UPDATE "KORVA_FIN.TITULO_RECEBER" SET ID_ESPECIE_COBRANCA = NULL, CODIGO_BANCO = NULL,
                          SEQUENCIAL_CONTA_CORRENTE = NULL, MORA_DIARIA = 0, MULTA = 0
                        WHERE SEQUENCIAL_TITULO_RECEBER = 9650)");

    TF_Titulo_Receber_Novo registro;
    F_Titulo_Receber_Novo = &registro;
    registro.FormShow();
    Query& q = *registro.Q_Titulo_Receber;
    if (!q.Locate(QStringLiteral("NUMERO_TITULO"), QStringLiteral("DEMO-CO")))
        throw std::runtime_error("o título DEMO-CO não está entre os abertos");
    auto& detalhe = *registro.F_Titulo_Receber_Novo_Detalhe;
    const QString png = QDir(pasta).filePath(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe-especie-CO.png"));
    QString falha;
    QString tela;
    quandoModal([&](QWidget*) {
        try {
            // The species typed, the focus moved on to the value and from there to the discount: each
            // edit left runs its exit.
            detalhe.DBEdit8->setFocus();
            q.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).setAsInteger(9650);
            detalhe.DBEdit4->setFocus();
            detalhe.DBEdit7->setFocus();
            tela = QStringLiteral("banco %1 %2, conta %3, multa %4, mora diária %5")
                       .arg(detalhe.DBEdit27->isEnabled() ? QStringLiteral("liberado") : QStringLiteral("travado"),
                            q.FieldByName(QStringLiteral("CODIGO_BANCO")).AsString(),
                            q.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString(),
                            detalhe.DBEdit5->isEnabled() ? QStringLiteral("liberada") : QStringLiteral("travada"),
                            detalhe.DBEdit6->isEnabled() ? QStringLiteral("liberada") : QStringLiteral("travada"));
            if (!detalhe.grab().save(png))
                falha = QStringLiteral("a imagem da janela de detalhe não foi gravada");
            detalhe.B_Grava->Click();
        } catch (const std::exception& e) {
            falha = QString::fromUtf8(e.what());
        }
        if (detalhe.isVisible()) {
            if (falha.isEmpty())
                falha = QStringLiteral("o título DEMO-CO não foi gravado");
            q.Cancel();
            detalhe.hide();
        }
    });
    const qsizetype vistos = dialogos.shown().size();
    registro.B_Altera->Click();
    for (qsizetype i = vistos; i < dialogos.shown().size(); ++i)
        out << "  [Aviso] " << dialogos.shown()[i].text << Qt::endl;
    if (!falha.isEmpty())
        throw std::runtime_error(falha.toStdString());
    out << "Título DEMO-CO alterado pela janela TF_Titulo_Receber_Novo_Detalhe: espécie de cobrança 9650 (registrada), "
        << tela << "; gravado." << Qt::endl;
    out << "Imagem da janela TF_Titulo_Receber_Novo_Detalhe após a espécie: " << png << Qt::endl;
    imprime(db, out, "KORVA_FIN.TITULO_RECEBER (DEMO-CO)",
            R"(SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, ID_ESPECIE_COBRANCA, CODIGO_BANCO,
                      SEQUENCIAL_CONTA_CORRENTE, VALOR, MULTA, MORA_DIARIA
                 FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER = 9650)");
}

} // namespace
