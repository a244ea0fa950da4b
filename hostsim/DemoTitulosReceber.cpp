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
