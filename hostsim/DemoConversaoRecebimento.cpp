/*
 * Plays the conversion of a client's open titles into promissory notes by driving the real receipt
 * windows, with handlers lined up beforehand to answer the modal ones. After the seed, one
 * conversion is made and printed, a second is made and then cancelled, and the rows left in the
 * database are listed. Each window must have its handler registered before the click that opens
 * it, since that click returns only when the modal window is gone. The number of the second note
 * is the one value handed from step to step; everything else passes through the database. A step
 * that fails throws, and the run is wrapped by comJanelas, whose result is returned.
 */
#include "hostsim/DemoConversaoRecebimento.h"

#include "framework/TNumEdit.h"
#include "framework/routines/ClausulaIn.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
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
#include "receivables/TF_RRelatorioNotaPromissoria.h"
#include "receivables/TF_Recebimento_Titulo.h"
#include "receivables/TF_Recebimento_Titulo_Conversao.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTextStream>

#include <stdexcept>

namespace DemoConversaoRecebimento {

using DemoApoio::imprime;

// Gives the demo its own client 9984, settlement type 9980, title kind 9981 and four open titles
// of 120, 180, 150 and 90. The titles are 9982, 9983, 9985 and 9986; 9984 is skipped among them
// because it is the client's number. The later steps and the final listings use these literal
// numbers, so a change here must be repeated there.
void semeia(sqlite3* db)
{
    // Type 9980 stands for the whole seed. Once it exists nothing is inserted again, so a run that
    // stopped halfway can be repeated without duplicate keys.
    Statement st(db, QStringLiteral(R"(SELECT 1 FROM "KORVA_FIN.TIPO_BAIXA" WHERE CODIGO_TIPO_BAIXA = 9980)"));
    if (st.step())
        return;
    // Due dates count from today, so the titles are not overdue when seeded. The last UPDATE
    // raises the title sequence to the highest number in the table and never lowers it: with
    // LAST_VALUE 500 and title 9986 as the highest it becomes 9986, so that notes numbered from it
    // do not collide with the numbers written by hand.
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER)
                         VALUES (9980, 'Conversão em promissórias', 'V', 1);
                       INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)
                         VALUES (9981, 'NPR', 'Nota Promissória');
                       INSERT INTO "KORVA_FIN.ESPECIE_TITULO_USUARIO" VALUES (9981, 'KORVA');
                       INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL,
                           ENDERECO, NUMERO, BAIRRO, CIDADE, UF)
                         VALUES (9984, 'Casa de Carnes Boa Vista Ltda', 'J', '45987123000160', '10.987.654-3',
                                 'Avenida Goiás', '1280', 'Setor Central', 'Rio Verde', 'GO');
                       INSERT OR IGNORE INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA) VALUES (1);
                       INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
                           NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM,
                           MANUAL, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA)
                         VALUES (9982, 1, 1, 'DEMO-CONV-1', 9984, 9851, 1, 1, 'D', 1, julianday(date('now', 'localtime', '-20 days')),
                                 julianday(date('now', 'localtime', '+5 days')), julianday(date('now', 'localtime', '+5 days')),
                                 120.00, 0, 0),
                                (9983, 1, 1, 'DEMO-CONV-2', 9984, 9851, 1, 1, 'D', 1, julianday(date('now', 'localtime', '-20 days')),
                                 julianday(date('now', 'localtime', '+12 days')), julianday(date('now', 'localtime', '+12 days')),
                                 180.00, 0, 0),
                                (9985, 1, 1, 'DEMO-CONV-3', 9984, 9851, 1, 1, 'D', 1, julianday(date('now', 'localtime', '-20 days')),
                                 julianday(date('now', 'localtime', '+8 days')), julianday(date('now', 'localtime', '+8 days')),
                                 150.00, 0, 0),
                                (9986, 1, 1, 'DEMO-CONV-4', 9984, 9851, 1, 1, 'D', 1, julianday(date('now', 'localtime', '-20 days')),
                                 julianday(date('now', 'localtime', '+15 days')), julianday(date('now', 'localtime', '+15 days')),
                                 90.00, 0, 0);
                       UPDATE "KORVA_RH.FUNCIONARIO" SET CANCELAR_LIQUIDACAO = 1 WHERE USERNAME = 'KORVA';
                       UPDATE "SYS.SEQUENCES" SET LAST_VALUE = (SELECT MAX(SEQUENCIAL_TITULO_RECEBER) FROM "KORVA_FIN.TITULO_RECEBER")
                        WHERE NAME = 'KORVA_FIN.SQ_TITULO_RECEBER'
                          AND LAST_VALUE < (SELECT MAX(SEQUENCIAL_TITULO_RECEBER) FROM "KORVA_FIN.TITULO_RECEBER");)");
}

namespace {

/// Saves the next destination with valor and a due date dias ahead through the destination dialog.
void respondeDestino(TF_Recebimento_Titulo_Conversao& c, double valor, int dias)
{
    // Only registers the answer; the dialog itself opens with the b_adicionaClick that follows.
    // The amount and the days are captured by value because the handler runs after this function
    // has returned, while c is a reference and must outlive it.
    DemoApoio::quandoModal(
        [&c, valor, dias](QWidget* w) {
            Query& q = *c.Q_Titulo_Destino;
            // The fields are written straight into the destination query rather than typed into
            // the dialog. Both the original and the current due date get the same day, as on a
            // note that was never postponed.
            q.FieldByName(QStringLiteral("VALOR")).setAsFloat(valor);
            const QDate vencimento = QDate::currentDate().addDays(dias);
            q.FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).setValue(vencimento);
            q.FieldByName(QStringLiteral("DATA_VENCIMENTO")).setValue(vencimento);
            c.F_Recebimento_Titulo_Conversao_Detalhe->B_Grava->Click();
            // If saving did not close the dialog it is closed here, otherwise its modal loop would
            // keep b_adicionaClick from returning and the demo would hang.
            if (w->isVisible())
                w->close();
        },
        [](QWidget* w) { return qobject_cast<TF_Recebimento_Titulo_Conversao_Detalhe*>(w) != nullptr; });
}

/// The receipt window on client 9984's open titles, with the conversion type 9980.
void listaDoCliente(TF_Recebimento_Titulo& janela)
{
    // The handlers are called directly, in the order a user would set them off: the search choice,
    // the client, the search, then the settlement type. Edit3Exit tells whether the type was
    // accepted, and a refusal stops the step before any title is marked.
    janela.FormShow();
    janela.ComboBox1->setCurrentIndex(2);
    janela.ComboBox1Change();
    janela.Edit2->setValue(9984);
    janela.Edit2Exit();
    janela.b_executaClick();
    janela.Edit3->setValue(9980);
    if (!janela.Edit3Exit())
        throw std::runtime_error("tipo de baixa 9980 recusado");
}

// Converts DEMO-CONV-1 and 2 (120 + 180 = 300) into two notes of 100 and 200, due in 30 and 60
// days, so that origins and destinations add up to the same total. It also saves a picture of the
// conversion window and the notes as a PDF.
void converte(const QString& pasta, QTextStream& out)
{
    TF_Recebimento_Titulo janela;
    listaDoCliente(janela);
    Query& t = *janela.Q_Titulo_Aberto;
    for (const char* numero : {"DEMO-CONV-1", "DEMO-CONV-2"}) {
        // Marca takes no title number, so the row has to be located first.
        if (!t.Locate(QStringLiteral("NUMERO_TITULO"), QString::fromLatin1(numero)))
            throw std::runtime_error(std::string(numero) + " não está na lista");
        janela.Marca();
    }
    bool convertido = false;
    QString erro;
    // Registered before b_baixarClick, which opens the window and blocks on it. The filter at the
    // end lets through just this window class, which is what makes the static_cast valid.
    DemoApoio::quandoModal(
        [&](QWidget* w) {
            auto& c = *static_cast<TF_Recebimento_Titulo_Conversao*>(w);
            try {
                out << "  Origens: " << c.lbCliente->text() << ", total " << c.lbTotal->text() << Qt::endl;
                respondeDestino(c, 100, 30);
                c.b_adicionaClick();
                respondeDestino(c, 200, 60);
                c.b_adicionaClick();
                out << "  Promissórias: total " << c.lbTotalTitulo->text() << Qt::endl;
                // Lets pending layout and painting finish, so that the picture shows the two notes
                // just added.
                QApplication::processEvents();
                c.grab().save(QDir(pasta).filePath(QStringLiteral("TF_Recebimento_Titulo_Conversao.png")));
                out << "  Imagem gravada: " << QDir(pasta).filePath(QStringLiteral("TF_Recebimento_Titulo_Conversao.png"))
                    << Qt::endl;
                // The note numbers are collected while the window is still open, and prepend turns
                // them round: rows read as 1, 2 are handed on as 2, 1.
                QList<qint64> notas;
                Query& d = *c.Q_Titulo_Destino;
                for (d.First(); !d.Eof(); d.Next())
                    notas.prepend(d.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger());
                // List 0 is shared state outside this function, so it is emptied before the note
                // numbers go in; numbers left by an earlier use would otherwise stay among them.
                LimpaClausulaIn(0);
                for (qint64 n : notas)
                    InsereClausulaIn(0, double(n));
                TF_RRelatorioNotaPromissoria relatorio;
                relatorio.AbreChaves();
                const QString pdf = QDir(pasta).filePath(QStringLiteral("korva-demo-notas.pdf"));
                relatorio.ExportToPdf(pdf);
                out << "  Notas promissórias: " << pdf << Qt::endl;
                // The PDF is made before this confirmation, from notes already in the destination
                // query. The window closing by itself is taken as the sign that the conversion was
                // accepted.
                c.B_OK->Click();
                convertido = !c.isVisible();
            } catch (const std::exception& e) {
                // The message is kept and thrown again once b_baixarClick has returned, because Qt
                // does not support exceptions passing through its event loop.
                erro = QString::fromUtf8(e.what());
            }
            if (c.isVisible())
                c.close();
        },
        [](QWidget* w) { return qobject_cast<TF_Recebimento_Titulo_Conversao*>(w) != nullptr; });
    janela.b_baixarClick();
    if (!erro.isEmpty())
        throw std::runtime_error(erro.toStdString());
    if (!convertido)
        throw std::runtime_error("a conversão não foi gravada");
    out << "  Títulos abertos do cliente depois da conversão: " << janela.Q_Titulo_Aberto->RecordCount() << Qt::endl;
}

/// DEMO-CONV-3 and 4 (240,00) converted into one note of 240,00, with no picture nor PDF of their own.
qint64 converteSegunda(QTextStream& out)
{
    // Same path as converte with 150 + 90 = 240 and a single note due in 45 days. This conversion
    // exists to be cancelled later, so its note number is returned to the caller.
    TF_Recebimento_Titulo janela;
    listaDoCliente(janela);
    for (const char* numero : {"DEMO-CONV-3", "DEMO-CONV-4"}) {
        if (!janela.Q_Titulo_Aberto->Locate(QStringLiteral("NUMERO_TITULO"), QString::fromLatin1(numero)))
            throw std::runtime_error(std::string(numero) + " não está na lista");
        janela.Marca();
    }
    bool convertido = false;
    qint64 nota = 0;
    DemoApoio::quandoModal(
        [&](QWidget* w) {
            auto& c = *static_cast<TF_Recebimento_Titulo_Conversao*>(w);
            try {
                respondeDestino(c, 240, 45);
                c.b_adicionaClick();
                // Read right after the note is added, while the destination query stands on it and
                // the window that owns the query still exists.
                nota = c.Q_Titulo_Destino->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger();
                c.B_OK->Click();
                // An exception before this point leaves convertido false, and the check after
                // b_baixarClick turns that into the step's failure.
                convertido = !c.isVisible();
            } catch (const std::exception&) {
            }
            if (c.isVisible())
                c.close();
        },
        [](QWidget* w) { return qobject_cast<TF_Recebimento_Titulo_Conversao*>(w) != nullptr; });
    janela.b_baixarClick();
    if (!convertido)
        throw std::runtime_error("a segunda conversão não foi gravada");
    out << "  DEMO-CONV-3 e DEMO-CONV-4 (240,00) convertidos numa promissória de 240,00 (título " << nota << ")."
        << Qt::endl;
    return nota;
}

/// The settled receipts, a conversion's titles under it.
void listaLiquidados(TF_Recebimento_Titulo& j, QTextStream& out, const char* titulo)
{
    // The shared listing prints the lines and calls back for each; the callback adds the titles
    // only under conversion lines, reading them from the query that accompanies the current line.
    DemoJanelaRecebimento::listaLiquidados(j, out, titulo, [&j, &out](const QStringList& l) {
        if (l[2] != QLatin1String("CONV."))
            return;
        Query& t = *j.Q_Recebimento_Conversao;
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList c;
            for (const char* campo : {"CODIGO_ESPECIE", "NUMERO_TITULO", "CODIGO_CLIENTE", "VALOR_BRUTO", "VALOR_LIQUIDO"})
                c << t.FieldByName(QLatin1String(campo)).DisplayText();
            out << "      título\t" << c.join(QLatin1Char('\t')) << Qt::endl;
        }
    });
}

/// Moves to the conversion line whose titles hold numero.
bool vaiParaConversao(TF_Recebimento_Titulo& j, const QString& numero)
{
    // On success Q_Baixa stays on the line found, and cancelaSegunda relies on that: it reads
    // DOCUMENTO from it and cancels it. The titles are searched only on "CONV." lines, since the
    // test of ESPECIE comes first.
    Query& q = *j.Q_Baixa;
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("ESPECIE")).AsString() == QLatin1String("CONV.")
            && j.Q_Recebimento_Conversao->Locate(QStringLiteral("NUMERO_TITULO"), numero))
            return true;
    return false;
}

/// The month's settled list with both conversions, a picture of it, and the second conversion cancelled
/// through the tab: its origins reopen and its note is deleted.
void cancelaSegunda(sqlite3* db, qint64 nota, const QString& pasta, ScriptedDialogs& dialogos, QTextStream& out)
{
    TF_Recebimento_Titulo j;
    // Qt then treats the window as shown without putting it on the screen, so it can be laid out
    // and grabbed.
    j.setAttribute(Qt::WA_DontShowOnScreen);
    j.show();
    j.FormShow();
    QApplication::processEvents();
    const QDate hoje = j.DataBase->Date();
    // The period runs from the first to the last day of the current month by the database's date;
    // on 10 February 2024 it would be 1 to 29 February. It is set before the settled tab is
    // opened.
    j.AdrockDateTimeEdit1->setDate(QDate(hoje.year(), hoje.month(), 1));
    j.AdrockDateTimeEdit2->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    j.PageControl1->setActivePage(j.TabSheet2);
    QApplication::processEvents();
    listaLiquidados(j, out, "Títulos Liquidados do mês");
    if (!vaiParaConversao(j, QStringLiteral("DEMO-CONV-3")))
        throw std::runtime_error("a linha da segunda conversão não está na lista");
    QApplication::processEvents();
    const QString png = QDir(pasta).filePath(QStringLiteral("TF_Recebimento_Titulo-conversao.png"));
    if (!j.grab().save(png))
        throw std::runtime_error("a imagem da aba não foi gravada");
    out << "  Imagem da aba \"Títulos Liquidados\" com a conversão: " << png << Qt::endl;
    // Taken before the cancellation, because the line is expected to be gone from the list
    // afterwards.
    const QString conversao = j.Q_Baixa->FieldByName(QStringLiteral("DOCUMENTO")).AsString();
    // The answer must be waiting before the click, as the question comes up during it. The last
    // dialog shown is then that question, and its text is printed.
    dialogos.queue(DialogButton::Yes);
    j.b_cancelar->Click();
    out << "  \"" << dialogos.shown().last().text << "\" Sim: conversão " << conversao << " cancelada." << Qt::endl;
    // Two checks, one for each side: the cancelled conversion must have left the list, and the
    // first one must still be there, so that cancelling touched no more than its own line.
    if (vaiParaConversao(j, QStringLiteral("DEMO-CONV-3")))
        throw std::runtime_error("a segunda conversão continua na lista");
    if (!vaiParaConversao(j, QStringLiteral("DEMO-CONV-1")))
        throw std::runtime_error("a primeira conversão sumiu da lista");
    j.close();

    // The origins are back in the client's open list.
    TF_Recebimento_Titulo abertos;
    abertos.FormShow();
    abertos.ComboBox1->setCurrentIndex(2);
    abertos.ComboBox1Change();
    abertos.Edit2->setValue(9984);
    abertos.Edit2Exit();
    abertos.b_executaClick();
    QStringList numeros;
    Query& t = *abertos.Q_Titulo_Aberto;
    for (t.First(); !t.Eof(); t.Next())
        numeros << t.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString();
    // Sorted so that the printed line does not depend on the order of the window's list.
    numeros.sort();
    out << "  Títulos abertos do cliente depois do cancelamento: " << numeros.join(QStringLiteral(", ")) << Qt::endl;
    Statement st(db, QStringLiteral(R"(SELECT COUNT(*) FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER = :nota)"));
    st.bind(QStringLiteral("nota"), nota);
    st.step();
    // The count by primary number is 0 when the note was deleted. The outcome is printed and not
    // thrown, so it does not change the result of the step.
    out << "  Promissória " << nota << " da conversão cancelada: " << (st.value(0).toLongLong() == 0 ? "excluída" : "ainda existe!")
        << Qt::endl;
}

} // namespace

bool executa(sqlite3* db, const QString& pasta, QTextStream& out)
{
    out << "Títulos a receber - recebimento por conversão em notas promissórias:" << Qt::endl;
    // Title 9982 is the marker of a finished run because its conversion is kept, while the origins
    // of the second are reopened by the cancellation. Finding it settled counts as success, so the
    // demo can run again on the same database.
    if (DemoApoio::existe(db, R"(SELECT 1 FROM "KORVA_FIN.TITULO_RECEBER"
                                  WHERE SEQUENCIAL_TITULO_RECEBER = 9982 AND DATA_BAIXA IS NOT NULL)")) {
        out << "  DEMO-CONV-1 já convertido: etapa já executada neste banco." << Qt::endl;
        return true;
    }
    semeia(db);
    const bool ok = DemoApoio::comJanelas(db, out,
                                          {.erro = "Erro na conversão: ", .empresa = 1, .todasRespostas = true, .avisosSempre = false},
                                          [&](ScriptedDialogs& dialogos) {
                                              // The order matters: cancelaSegunda needs the note
                                              // number from the second conversion and also checks
                                              // that the first is still listed.
                                              converte(pasta, out);
                                              const qint64 nota = converteSegunda(out);
                                              cancelaSegunda(db, nota, pasta, dialogos, out);
                                          });
    // The listings are printed whatever the value of ok, so the rows a failed run left behind can
    // be seen as well.
    out << "Linhas gravadas:" << Qt::endl;
    imprime(db, out, "KORVA_FIN.CONVERSAO_TITULO_RECEBER (cliente 9984)",
            R"(SELECT SEQUENCIAL_CONVERSAO, date(DATA), CODIGO_CLIENTE FROM "KORVA_FIN.CONVERSAO_TITULO_RECEBER"
                WHERE CODIGO_CLIENTE = 9984 ORDER BY 1)");
    // The client is taken from the conversion's header through the join, which limits the items to
    // this demo's conversions.
    imprime(db, out, "KORVA_FIN.ITEM_CONVERSAO_RECEBER",
            R"(SELECT I.SEQUENCIAL_ITEM_CONVERSAO, I.SEQUENCIAL_CONVERSAO, I.SEQUENCIAL_TITULO_ORIGEM, I.SEQUENCIAL_TITULO_DESTINO
                 FROM "KORVA_FIN.ITEM_CONVERSAO_RECEBER" I JOIN "KORVA_FIN.CONVERSAO_TITULO_RECEBER" C
                   ON C.SEQUENCIAL_CONVERSAO = I.SEQUENCIAL_CONVERSAO
                WHERE C.CODIGO_CLIENTE = 9984 ORDER BY 1)");
    imprime(db, out, "KORVA_FIN.RECEBIMENTO_FATURA (origens)",
            R"(SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, date(DATA), SEQUENCIAL_CONVERSAO
                 FROM "KORVA_FIN.RECEBIMENTO_FATURA" WHERE SEQUENCIAL_TITULO_RECEBER IN (9982, 9983, 9985, 9986) ORDER BY 1)");
    // Origins and notes appear together here. The LEFT JOIN keeps a title in the list even when
    // its kind has no row in ESPECIE_TITULO.
    imprime(db, out, "KORVA_FIN.TITULO_RECEBER (cliente 9984)",
            R"(SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, E.CODIGO_ESPECIE, T.VALOR, date(T.DATA_VENCIMENTO),
                      date(T.DATA_BAIXA), T.VALOR_RECEBIDO
                 FROM "KORVA_FIN.TITULO_RECEBER" T LEFT JOIN "KORVA_FIN.ESPECIE_TITULO" E
                   ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
                WHERE T.CODIGO_CLIENTE = 9984 ORDER BY 1)");
    return ok;
}

} // namespace DemoConversaoRecebimento
