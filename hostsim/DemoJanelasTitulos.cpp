#include "hostsim/DemoJanelasTitulos.h"

#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "host/library/EntryPointsJanelas.h"
#include "hostsim/KorvaLibrary.h"
#include "payables/RelatorioTitulosPagar.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace {
constexpr auto kNumeroNovo = "DEMO-NOVO-1";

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

// The texts the windows showed since the last call, with the answer given.
void mostraAvisos(ScriptedDialogs& dialogos, qsizetype& vistos, QTextStream& out)
{
    for (; vistos < dialogos.shown().size(); ++vistos)
        out << "  [Aviso] " << dialogos.shown()[vistos].text << Qt::endl;
}

QString chaveAtual(const Query& q)
{
    return q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsString();
}

void fluxos(const QString& pasta, ScriptedDialogs& dialogos, QTextStream& out)
{
    TF_Titulo_Pagar registro;
    F_Titulo_Pagar = &registro;
    registro.FormShow();
    TF_Titulo_Pagar_Detalhe& detalhe = *F_Titulo_Pagar_Detalhe;
    Query& q = *registro.Q_TituloPagar;
    qsizetype vistos = 0;
    const QDate hoje = QDate::currentDate();
    // A step of a modal window that did not end as the clerk expects hides it and is reported here.
    QString falha;
    const auto confere = [&] {
        mostraAvisos(dialogos, vistos, out);
        if (!falha.isEmpty())
            throw std::runtime_error(falha.toStdString());
    };

    // New: the clerk types the title in the detail window and saves it.
    quandoModal([&](QWidget*) {
        q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setAsInteger(500);
        q.FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).setAsString(QStringLiteral("Distribuidora São João Ltda"));
        q.FieldByName(QStringLiteral("NUMERO_TITULO")).setAsString(QString::fromLatin1(kNumeroNovo));
        q.FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).setAsDate(hoje.addDays(15));
        q.FieldByName(QStringLiteral("DATA_VENCIMENTO")).setAsDate(hoje.addDays(15));
        q.FieldByName(QStringLiteral("VALOR")).setAsFloat(1875.4);
        q.FieldByName(QStringLiteral("ORIGEM")).setAsString(QStringLiteral("D"));
        detalhe.B_Grava->Click();
        if (detalhe.isVisible()) {
            falha = QStringLiteral("o título novo não foi gravado");
            detalhe.hide();
        }
    });
    registro.B_Novo->Click();
    confere();
    out << "Título " << kNumeroNovo << " criado pela janela TF_Titulo_Pagar_Detalhe (Novo), chave " << chaveAtual(q)
        << "." << Qt::endl;

    // Found with "Contendo".
    registro.ComboBox1->setCurrentIndex(0);
    registro.ComboBox2->setCurrentText(QStringLiteral("Contendo"));
    registro.Word_Search->setText(QStringLiteral("novo"));
    registro.B_Pesquisa->click();
    out << "Pesquisa Numero_Titulo Contendo \"novo\": " << q.RecordCount() << " título(s)";
    for (q.First(); !q.Eof(); q.Next())
        out << " " << q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString();
    out << "." << Qt::endl;
    if (!q.Locate(QStringLiteral("NUMERO_TITULO"), QString::fromLatin1(kNumeroNovo)))
        throw std::runtime_error("o título novo não foi encontrado");

    // Its due date changed in the detail window.
    const QDate novoVencimento = hoje.addDays(20);
    quandoModal([&](QWidget*) {
        q.FieldByName(QStringLiteral("DATA_VENCIMENTO")).setAsDate(novoVencimento);
        detalhe.B_Grava->Click();
        if (detalhe.isVisible()) {
            falha = QStringLiteral("o vencimento não foi gravado");
            detalhe.hide();
        }
    });
    registro.B_Altera->Click();
    confere();
    out << "Vencimento do título " << kNumeroNovo << " alterado para " << novoVencimento.toString(QStringLiteral("dd/MM/yyyy"))
        << " (Altera)." << Qt::endl;

    // The open titles, due or not, listed to a PDF.
    registro.Word_Search->clear();
    registro.CheckBox1->setChecked(true);
    registro.CheckBox2->setChecked(false);
    registro.CheckBox3->setChecked(true);
    registro.B_Pesquisa->click();
    {
        auto relatorio = registro.CriaRelatorio();
        // korva-host has no company logo of its own.
        relatorio->FonteLogotipo = [] { return std::optional<QImage>(); };
        const QString pdf = QDir(pasta).filePath(QStringLiteral("titulos-abertos.pdf"));
        relatorio->ExportToPdf(pdf);
        out << "Listagem dos " << q.RecordCount() << " títulos abertos gravada: " << pdf << Qt::endl;
    }

    // A title of other expenses is deleted; a goods-receipt title is refused (its own window deletes it).
    for (const char* numero : {"DEMO-D", "DEMO-M"}) {
        if (!q.Locate(QStringLiteral("NUMERO_TITULO"), QString::fromLatin1(numero)))
            throw std::runtime_error(std::string("título não encontrado: ") + numero);
        dialogos.queue(DialogButton::Yes); // "Deseja excluir registro?"
        if (QLatin1String(numero) == QLatin1String("DEMO-M"))
            dialogos.queue(DialogButton::Ok); // the refusal
        registro.B_Exclui->Click();
        mostraAvisos(dialogos, vistos, out);
        const bool ficou = q.Locate(QStringLiteral("NUMERO_TITULO"), QString::fromLatin1(numero));
        out << "Título " << numero << (ficou ? " mantido (exclusão recusada)." : " excluído (Exclui).") << Qt::endl;
    }
    if (!dialogos.allAnswersUsed())
        throw std::runtime_error("uma resposta preparada não foi usada");
}
} // namespace

bool executaTitulosDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    out << "Títulos a pagar:" << Qt::endl;
    bool ok = true;
    const bool feito = [db] {
        Statement st(db, QStringLiteral(R"(SELECT 1 FROM "KORVA_FIN.TITULO_PAGAR" WHERE NUMERO_TITULO = 'DEMO-NOVO-1')"));
        return st.step();
    }();
    if (feito) {
        out << "  (já feito neste banco de demonstração)" << Qt::endl;
    } else {
        // The windows run in korva-host on its own data module over the same connection; every
        // answer is prepared, and a question nobody prepared stops the demo.
        TDataModule_Library modulo;
        modulo.Database1.AdoptHandle(db);
        setDataModule_Library(&modulo);
        ScriptedDialogs dialogos;
        try {
            // An adopted connection skips the data module's connect step: the session's company
            // (the demo's default company) is set as that step sets it, for the insert defaults.
            ParamList empresa;
            empresa.CreateParam(QStringLiteral("empresa"), FieldType::Float).setAsFloat(1);
            modulo.Database1.Execute(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), empresa);
            fluxos(pasta, dialogos, out);
        } catch (const std::exception& e) {
            out << "Erro nos títulos a pagar: " << QString::fromUtf8(e.what()) << Qt::endl;
            for (const QString& t : dialogos.shownTexts())
                out << "  [Aviso] " << t << Qt::endl;
            ok = false;
        }
        setDataModule_Library(nullptr);
    }
    out << "Linhas gravadas:" << Qt::endl;
    imprime(db, out, "KORVA_FIN.TITULO_PAGAR",
            R"(SELECT SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, ORIGEM, CODIGO_FORNECEDOR,
                      date(DATA_EMISSAO), date(DATA_VENCIMENTO), VALOR, USUARIO_CRIACAO
                 FROM "KORVA_FIN.TITULO_PAGAR" WHERE NUMERO_TITULO LIKE 'DEMO-%' ORDER BY 1)");

    // The pictures are drawn by the library itself, through its window registry.
    for (const char* nome : {"TF_Titulo_Pagar", "TF_Titulo_Pagar_Detalhe"}) {
        const QString png = QDir(pasta).filePath(QString::fromLatin1(nome) + QStringLiteral(".png"));
        if (library.desenhaJanela(nome, png)) {
            out << "Imagem da janela " << nome << ": " << png << Qt::endl;
        } else {
            out << "Janela " << nome << " não desenhada." << Qt::endl;
            ok = false;
        }
    }
    return ok;
}
