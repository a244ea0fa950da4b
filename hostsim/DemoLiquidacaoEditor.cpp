/*
 * Plays a clerk's liquidation of two receivable titles through the windows' own handlers and
 * prints what the database holds at each stage. Seeding comes first, then the script runs inside
 * DemoApoio::comJanelas. Work in a modal window goes into a callback handed to quandoModal before
 * the click that opens it; the editor's callback runs the discount step, which registers a second
 * one for its own dialog. Errors caught in a callback are rethrown after the click. The
 * transaction id, read while the editor is open, lets the same rows be counted again once it has
 * closed.
 */
#include "hostsim/DemoLiquidacaoEditor.h"

#include "framework/TNumEdit.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoRemessas.h"
#include "liquidation/TF_Liquidacao_Titulo.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"
#include "liquidation/TF_Liquidacao_Titulo_Modifica.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QStringList>
#include <QTextStream>

#include <exception>
#include <memory>
#include <stdexcept>

namespace DemoLiquidacaoEditor {

namespace {

using DemoApoio::quandoModal;

// The column order must match the heading imprimeTransacao prints. DATE drops the time of day.
constexpr auto kCabecalho = R"(SELECT USUARIO, DATE(DATA_BAIXA), CODIGO_INDICE, TC_VALOR
  FROM "KORVA_FIN.TRANSACAO_LIQUIDACAO" WHERE ID_TRANSACAO_LIQUIDACAO = :ID)";
// The ledger account comes through a LEFT JOIN so that a title without a discount account is still
// listed, with that column empty. CONTA is the account number (94150), not the internal code
// (9415) that CONTA_DESCONTO1 holds.
constexpr auto kTitulos = R"(SELECT T.NUMERO_TITULO, R.VALOR_BRUTO, R.ACRESCIMO1, R.DESCONTO1, C.CONTA, R.VALOR_LIQUIDO
  FROM "KORVA_FIN.TRANSACAO_TITULO_RECEBER" R
  JOIN "KORVA_FIN.TITULO_RECEBER" T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
  LEFT JOIN "KORVA_FIS.CONTA_CONTABIL" C ON C.CODIGO_CONTA_CONTABIL = R.CONTA_DESCONTO1
 WHERE R.ID_TRANSACAO_LIQUIDACAO = :ID ORDER BY T.NUMERO_TITULO)";
// One row of four counts, even when the transaction does not exist. Receipts carry no transaction
// id in this query's path: they are reached through their payment-type row, so a receipt without
// such a row is not counted. The four :ID are one named parameter, bound once.
constexpr auto kContagem = R"(SELECT
  (SELECT COUNT(*) FROM "KORVA_FIN.TRANSACAO_LIQUIDACAO" WHERE ID_TRANSACAO_LIQUIDACAO = :ID),
  (SELECT COUNT(*) FROM "KORVA_FIN.TRANSACAO_TITULO_RECEBER" WHERE ID_TRANSACAO_LIQUIDACAO = :ID),
  (SELECT COUNT(*) FROM "KORVA_FIN.TRANSACAO_TIPO_BAIXA" WHERE ID_TRANSACAO_LIQUIDACAO = :ID),
  (SELECT COUNT(*) FROM "KORVA_FIN.TRANSACAO_RECEBIMENTO" R JOIN "KORVA_FIN.TRANSACAO_TIPO_BAIXA" B
      ON B.ID_TRANSACAO_TIPO_BAIXA = R.ID_TRANSACAO_TIPO_BAIXA WHERE B.ID_TRANSACAO_LIQUIDACAO = :ID))";

/// The rows of sql for the transaction, each as its columns joined by tabs.
QStringList linhas(sqlite3* db, const char* sql, double id)
{
    Statement st(db, QString::fromUtf8(sql));
    // Keys travel as double here, as the editor holds them; SQLite compares 9410.0 and 9410 as
    // equal.
    st.bind(QStringLiteral("ID"), id);
    QStringList r;
    while (st.step()) {
        QStringList colunas;
        for (int c = 0; c < st.columnCount(); ++c)
            colunas << st.value(c).toString();
        r << colunas.join(QLatin1Char('\t'));
    }
    return r;
}

/// The transaction's rows in the four tables the editor works on.
QString contagem(sqlite3* db, double id)
{
    // Undoes the tab join of linhas. With no row at all, value(0) is an empty string and the later
    // value(n) calls give empty texts instead of reading out of range. A row "1, 2, 3, 0" ends up
    // as the four numbers in the order of kContagem.
    const QStringList n = linhas(db, kContagem, id).value(0).split(QLatin1Char('\t'));
    return QStringLiteral("TRANSACAO_LIQUIDACAO %1, TRANSACAO_TITULO_RECEBER %2, TRANSACAO_TIPO_BAIXA %3, "
                          "TRANSACAO_RECEBIMENTO %4")
        .arg(n.value(0), n.value(1), n.value(2), n.value(3));
}

// Reads the tables rather than the editor's queries, so it shows what has been written to them.
// roteiro calls it before and after the discount, and the two listings are meant to be compared.
void imprimeTransacao(sqlite3* db, double id, QTextStream& out)
{
    out << "  KORVA_FIN.TRANSACAO_LIQUIDACAO (usuário, data da baixa, moeda, câmbio):" << Qt::endl;
    for (const QString& l : linhas(db, kCabecalho, id))
        out << "    " << l << Qt::endl;
    out << "  KORVA_FIN.TRANSACAO_TITULO_RECEBER (título, bruto, acréscimo 1, desconto 1, conta desconto 1, líquido):"
        << Qt::endl;
    for (const QString& l : linhas(db, kTitulos, id))
        out << "    " << l << Qt::endl;
}

/// The editor's title grid as the clerk reads it, and its total.
void imprimeGrade(TF_Liquidacao_Titulo_Detalhe& editor, QTextStream& out)
{
    Query& t = *editor.Q_Transacao_Titulo_Receber;
    const auto campo = [&t](const char* nome) { return t.FieldByName(QLatin1String(nome)).DisplayText(); };
    // This walks the editor's own cursor and leaves it past the last title. Code that needs a
    // certain title afterwards has to Locate it again.
    for (t.First(); !t.Eof(); t.Next())
        out << "    " << campo("CODIGO_ESPECIE") << "\t" << campo("NUMERO_TITULO") << "\t" << campo("VALOR_BRUTO") << "\t"
            << campo("ACRESCIMOS") << "\t" << campo("DESCONTOS") << "\t" << campo("VALOR_LIQUIDO") << Qt::endl;
    out << "    Total " << editor.lblTotalTitulos->text() << Qt::endl;
}

// nome serves both as the file name and as the printed label, and must be Latin-1. An image that
// cannot be written, for instance because the folder does not exist, ends the step with an
// exception.
void salva(QWidget* w, const QString& pasta, const char* nome, QTextStream& out)
{
    // The layout follows the texts the handlers just set (the footer's currency symbols).
    QCoreApplication::processEvents();
    const QString png = QDir(pasta).filePath(QString::fromLatin1(nome) + QStringLiteral(".png"));
    if (!w->grab().save(png))
        throw std::runtime_error("imagem não gravada: " + png.toStdString());
    out << "  Imagem da janela " << nome << ": " << png << Qt::endl;
}

/// The discount of LIQ-9410 typed in the settlement-values dialog ("Modifica") and saved.
void desconto(TF_Liquidacao_Titulo_Detalhe& editor, const QString& pasta, QTextStream& out)
{
    // The cursor has to stand on LIQ-9410 before "Modifica" is clicked: the figures printed from
    // inside the dialog are read from this query's current row.
    if (!editor.Q_Transacao_Titulo_Receber->Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 9410))
        throw std::runtime_error("o editor não lista LIQ-9410");
    // Stays false when the dialog never opens as well as when it refuses to save, so one check
    // after the click covers both.
    bool gravado = false;
    std::exception_ptr falha;
    // Registered before the click, since the dialog has to be worked while it is open. The second
    // lambda accepts only this dialog's class, which is what makes the static_cast valid.
    quandoModal([&](QWidget* w) {
        auto* dialogo = static_cast<TF_Liquidacao_Titulo_Modifica*>(w);
        // Qt does not support exceptions passing through its event handling, so whatever is thrown
        // here is kept and rethrown by desconto itself.
        try {
            // Typed with the decimal comma, as a clerk would. On the seeded 250,00 without fine or
            // interest, the net to expect is 250,00 - 12,50 = 237,50.
            DemoApoio::digita(dialogo->DBEdit9, QStringLiteral("12,50"));
            dialogo->Atualiza_Valor();
            Query& t = *editor.Q_Transacao_Titulo_Receber;
            out << "  \"Modifica\" de LIQ-9410: desconto 1 de " << t.FieldByName(QStringLiteral("DESCONTO1")).DisplayText()
                << " na conta padrão " << t.FieldByName(QStringLiteral("CONTA_CD1")).AsString() << " ("
                << t.FieldByName(QStringLiteral("DESCRICAO_CONTA_CD1")).AsString() << "), líquido "
                << t.FieldByName(QStringLiteral("VALOR_LIQUIDO")).DisplayText() << Qt::endl;
            salva(dialogo, pasta, "TF_Liquidacao_Titulo_Modifica", out);
            dialogo->B_Grava->Click();
            // A dialog still visible after the save button has refused the values. This must be
            // read before the fallback close below, which would make any dialog look saved.
            gravado = !dialogo->isVisible();
        } catch (...) {
            falha = std::current_exception();
        }
        // After an error or a refused save the dialog is still open; closing it here lets the
        // click that opened it return.
        if (w->isVisible())
            w->close();
    }, [](QWidget* w) { return qobject_cast<TF_Liquidacao_Titulo_Modifica*>(w) != nullptr; });
    editor.b_modifica->Click();
    // The kept exception goes first because it names the cause; the message below only says that
    // nothing was saved.
    if (falha)
        std::rethrow_exception(falha);
    if (!gravado)
        throw std::runtime_error("os valores de LIQ-9410 não foram gravados");
}

// Keys the titles, opens the editor and cancels it, counting the provisional rows before and
// after. Any failed step leaves by exception, which executa's caller sees as a false result
// through comJanelas.
void roteiro(sqlite3* db, const QString& pasta, QTextStream& out)
{
    // As the entry point opens it: the global reference, shown without waiting.
    auto janela = std::make_unique<TF_Liquidacao_Titulo>();
    F_Liquidacao_Titulo = janela.get();
    // Off screen, as korva-host draws its windows: at its own size rather than the offscreen screen's.
    janela->setAttribute(Qt::WA_DontShowOnScreen);
    janela->show();
    // Setting the value does not make the field lose focus, so the exit handler, which a clerk
    // would trigger by tabbing out, is called for each key in turn.
    for (double chave : {9410.0, 9411.0}) {
        janela->Edit1->setValue(chave);
        janela->Edit1Exit();
    }
    QStringList listados;
    Query& abertos = *janela->Q_Titulo_Aberto;
    // The order printed is the query's own; nothing is sorted here, although the label promises
    // the last one first.
    for (abertos.First(); !abertos.Eof(); abertos.Next())
        listados << abertos.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString();
    out << "  Títulos digitados pela chave, o último primeiro: " << listados.join(QStringLiteral(", ")) << Qt::endl;
    janela->b_todos->Click();
    salva(janela.get(), pasta, "TF_Liquidacao_Titulo", out);

    // Zero stands for "the editor never opened". The callback replaces it with the real id, which
    // is still needed after the editor has gone.
    double id = 0;
    std::exception_ptr falha;
    // desconto registers its own callback from within this one. An error in the inner dialog is
    // rethrown by desconto, caught here, and rethrown once more after the "&Baixar" click.
    quandoModal([&](QWidget* w) {
        auto* editor = static_cast<TF_Liquidacao_Titulo_Detalhe*>(w);
        try {
            id = editor->v_id_transacao_liquidacao;
            out << "  \"&Baixar\": transação provisória " << QString::number(id, 'f', 0) << " ("
                << contagem(db, id) << ")" << Qt::endl;
            imprimeTransacao(db, id, out);
            desconto(*editor, pasta, out);
            out << "  Grade do editor depois do desconto (espécie, título, bruto, acréscimos, descontos, líquido):" << Qt::endl;
            imprimeGrade(*editor, out);
            // Same transaction as the listing above, now with the discount saved: discount,
            // account and net of LIQ-9410 are the columns to compare.
            imprimeTransacao(db, id, out);
            salva(editor, pasta, "TF_Liquidacao_Titulo_Detalhe", out);
            editor->B_Cancela->Click();
        } catch (...) {
            falha = std::current_exception();
        }
        // Reached with the window open when a step threw before "&Cancela" or when the cancel did
        // not close it.
        if (w->isVisible())
            w->close();
    }, [](QWidget* w) { return qobject_cast<TF_Liquidacao_Titulo_Detalhe*>(w) != nullptr; });
    janela->b_baixar->Click();
    if (falha)
        std::rethrow_exception(falha);
    if (id == 0)
        throw std::runtime_error("o editor da liquidação não foi aberto");
    // Counted with the id kept from the open editor; four zeros mean that nothing of the
    // provisional transaction is left.
    out << "  Editor fechado com \"&Cancela\": " << contagem(db, id) << Qt::endl;
    janela->close();
}

} // namespace

// The first two scripts run on every call and are written to be repeated. An existing discount
// account is kept by COALESCE (empty becomes 9415, any other code stays), while the two permission
// flags are set to 1 each time. The last script uses plain inserts and runs once.
void semeia(sqlite3* db)
{
    // What the titles hang on, as the demo database has it: a database made by "init" alone lacks the
    // company, the national currency, the species and the ledger item, and the editor's grid lists a
    // title only with its species and ledger item. Rows already there are kept.
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, MASCARA, CIFRA)
                         SELECT 1, 'Real', '#,##0.00', 'R$' WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIN.INDICE" WHERE CODIGO_INDICE = 1);
                       UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1 WHERE MOEDA_NACIONAL IS NULL;
                       INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, FANTASIA, TIPO_PESSOA, CGC, CIDADE, UF,
                           CODIGO_INDICE)
                         SELECT 1, 'Frigorífico Modelo Ltda', 'Frigomodelo', 'J', '11222333000181', 'Chapecó', 'SC', 1
                          WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIS.EMPRESA" WHERE CODIGO_EMPRESA = 1);
                       INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)
                         SELECT 1, 'DUP', 'Duplicata' WHERE NOT EXISTS
                         (SELECT 1 FROM "KORVA_FIN.ESPECIE_TITULO" WHERE SEQUENCIAL_ESPECIE_TITULO = 1);
                       INSERT INTO "KORVA_GER.GRUPO_EMPENHO" (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO)
                         SELECT 9851, 'Receitas de cobrança', 'R' WHERE NOT EXISTS
                         (SELECT 1 FROM "KORVA_GER.GRUPO_EMPENHO" WHERE CODIGO_GRUPO_EMPENHO = 9851);
                       INSERT INTO "KORVA_GER.EMPENHO" (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO,
                           CODIGO_GRUPO_EMPENHO)
                         SELECT 9851, 'Vendas a prazo', 1, 1, 9851 WHERE NOT EXISTS
                         (SELECT 1 FROM "KORVA_GER.EMPENHO" WHERE CODIGO_EMPENHO = 9851);)");
    // The company's discount 1 may be typed, on the ledger account 94150 unless it already names one.
    execDemoSql(db, R"(INSERT INTO "KORVA_FIS.CONTA_CONTABIL" (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, ATIVA,
                           VISIVEL_FINANCEIRO)
                         SELECT 9415, 1, 94150, 'Descontos concedidos', 1, 1 WHERE NOT EXISTS
                         (SELECT 1 FROM "KORVA_FIS.CONTA_CONTABIL" WHERE CODIGO_CONTA_CONTABIL = 9415);
                       INSERT OR IGNORE INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA) VALUES (1);
                       UPDATE "KORVA_FIN.PARAMETROS"
                          SET REC_DESCONTO1 = COALESCE(REC_DESCONTO1, 9415), REC_DESCONTO1_PERMITE_VALOR = 1,
                              REC_DESCONTO1_PERMITE_CONTA = 1
                        WHERE CODIGO_EMPRESA = 1;)");
    // Title 9410 stands for the whole set below. If it exists, client, payment types and both
    // titles are taken as present and none is inserted again.
    Statement st(db, QStringLiteral(R"(SELECT 1 FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER = 9410)"));
    if (st.step())
        return;
    // Due dates count from the day of seeding and are not renewed, so on a database kept for more
    // than ten days LIQ-9410 is overdue too. The closing UPDATE lifts the title sequence to the
    // highest key, but never lowers it: 120 becomes at least 9411, while a value already above the
    // highest key stays. Without it, generated keys could later run into the fixed ones.
    execDemoSql(db, R"(INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA, CGC, CIDADE, UF)
                         VALUES (9412, 'Churrascaria Pampa Grill Ltda', 'J', '61444222000190', 'Uberlândia', 'MG');
                       INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER)
                         VALUES (9413, 'Depósito em conta', 'B', 1), (9414, 'Cheque', 'C', 1);
                       INSERT INTO "KORVA_VEN.PARAMETROS" (CODIGO_EMPRESA)
                         SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM "KORVA_VEN.PARAMETROS" WHERE CODIGO_EMPRESA = 1);
                       INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
                           NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM,
                           MANUAL, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA)
                         VALUES (9410, 1, 1, 'LIQ-9410', 9412, 9851, 1, 1, 'D', 1, julianday(date('now', 'localtime', '-20 days')),
                                 julianday(date('now', 'localtime', '+10 days')), julianday(date('now', 'localtime', '+10 days')),
                                 250.00, 0, 0),
                                (9411, 1, 1, 'LIQ-9411', 9412, 9851, 1, 1, 'D', 1, julianday(date('now', 'localtime', '-35 days')),
                                 julianday(date('now', 'localtime', '-5 days')), julianday(date('now', 'localtime', '-5 days')),
                                 180.00, 2, 0.30);
                       UPDATE "SYS.SEQUENCES" SET LAST_VALUE = (SELECT MAX(SEQUENCIAL_TITULO_RECEBER) FROM "KORVA_FIN.TITULO_RECEBER")
                        WHERE NAME = 'KORVA_FIN.SQ_TITULO_RECEBER'
                          AND LAST_VALUE < (SELECT MAX(SEQUENCIAL_TITULO_RECEBER) FROM "KORVA_FIN.TITULO_RECEBER");)");
}

bool executa(sqlite3* db, const QString& pasta, QTextStream& out)
{
    out << "Liquidação de títulos:" << Qt::endl;
    // Seeding happens outside comJanelas, so it needs its own catch; the error prefix is the same
    // one passed to comJanelas.
    try {
        semeia(db);
    } catch (const std::exception& e) {
        out << "Erro na liquidação de títulos: " << QString::fromUtf8(e.what()) << Qt::endl;
        return false;
    }
    return DemoApoio::comJanelas(db, out, {.erro = "Erro na liquidação de títulos: "},
                                 [&](ScriptedDialogs&) { roteiro(db, pasta, out); });
}

} // namespace DemoLiquidacaoEditor
