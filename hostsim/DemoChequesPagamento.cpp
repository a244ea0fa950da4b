/*
 * Runs a write-off of two seeded payable titles, paid with the payer's own cheques, through the
 * real payment window, and reports what it left in the database and on a file that stands in for
 * the printer. The entry point seeds, lends the open connection to a data module for the length of
 * the run, and hands over to baixaComCheques. There Ajustes swaps the settings in and back,
 * Dialogos answers the questions and collects the printouts, and a callback drives the modal
 * dialog while the window's click handler is still running. Answers and callback therefore have to
 * be in place before the click that needs them.
 */
#include "hostsim/DemoChequesPagamento.h"

#include "framework/shell/Workstation.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoJanelaPagamento.h"
#include "hostsim/DemoRemessas.h"
#include "hostsim/KorvaLibrary.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTextStream>

#include <sqlite3.h>

using DemoApoio::quandoModal;

namespace {

// An agency of the first bank on file with a paying account, a bank history of the cheque species, a
// write-off type that prints its cheques, and two titles of PAG-1's supplier due in two days.
constexpr auto kSemeia = R"(
    INSERT INTO "KORVA_FIN.ESPECIE_MOVIMENTO" (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO, SOLICITA_VENCIMENTO)
    SELECT 'CHE', 'Cheque', 'D', 0 WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIN.ESPECIE_MOVIMENTO" WHERE CODIGO_ESPECIE_MOVIMENTO = 'CHE');
    INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, NOME, SEQUENCIAL_AGENCIA)
    SELECT MIN(CODIGO_BANCO), 9761, 'Agência Cheques', 9761 FROM "KORVA_FIN.BANCO";
    INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
        SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME_CONTA, CODIGO_INDICE, ATIVA)
    SELECT 9761, 1, MIN(CODIGO_BANCO), 9761, 9761, '97610', 'Conta cheques', (SELECT MOEDA_NACIONAL FROM "KORVA.CONFIG_KORVA"), 'S'
      FROM "KORVA_FIN.BANCO";
    INSERT INTO "KORVA_FIN.HISTORICO_BANCARIO" (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO,
        GERA_CREDITO_INDEFINIDO, PERMITE_ALTERAR_ESPECIE)
    VALUES (9761, 'Pagamento com cheques próprios', 'CHE', 0, 1);
    INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR, IMPRIME_CHEQUE_AVULSO)
    VALUES (9761, 'Cheques próprios', 'B', 1, 1);
    INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
        CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO,
        DATA_VENCIMENTO_ORIGINAL, VALOR, SITUACAO_APROVACAO, USUARIO_CRIACAO)
    SELECT 9760 + N.I, 1, 1, 'CHQ-' || N.I, 500, 1, 1, 'D', julianday('now', 'localtime', 'start of day', '-30 days'),
           julianday('now', 'localtime', 'start of day', '2 days'), julianday('now', 'localtime', 'start of day', '2 days'),
           N.V, 'A', 'KORVA'
      FROM (SELECT 1 I, 1000.00 V UNION ALL SELECT 2, 800.00) N;
)";

// First column of the first row, or an invalid QVariant when the query finds none. An invalid
// value is null and turns into 0 with toInt(), which the callers use as "no such row". The
// optional parameter is bound under the name P, so a query that takes one has to write :P.
QVariant valor(sqlite3* db, const QString& sql, const QVariant& parametro = {})
{
    Statement s(db, sql);
    if (parametro.isValid())
        s.bind(QStringLiteral("P"), parametro);
    return s.step() ? s.value(0) : QVariant();
}

// Runs one statement that returns no rows; a single step carries an INSERT, UPDATE or DELETE
// through to its end. The map's keys are the parameter names without the colon, as in {"E",
// station} for :E.
void executa(sqlite3* db, const QString& sql, const QVariantMap& parametros = {})
{
    Statement s(db, sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        s.bind(it.key(), it.value());
    s.step();
}

/// The printer's bytes with ESC shown as "<ESC>".
QString legivel(const QByteArray& bytes)
{
    // Latin-1 maps each byte to one character, so the printer's control bytes survive the
    // conversion and ESC (0x1b) can be found and replaced by text.
    return QString::fromLatin1(bytes).replace(QChar(0x1b), QStringLiteral("<ESC>"));
}

/// Answers the write-off's questions from the queue and reads the printer's file as each cheque is
/// reported printed (the port is rewritten per cheque).
class Dialogos : public ScriptedDialogs
{
public:
    explicit Dialogos(QString arquivo) : m_arquivo(std::move(arquivo)) {}
    // One entry per successful read of the printer's file, in printing order; its size is part of
    // the demo's verdict.
    QStringList impressos;

    // The file is read before the queued answer is given, because after the answer the printing
    // goes on and the next cheque replaces the contents.
    DialogButton message(const DialogMessage& request) override
    {
        if (request.text.startsWith(QStringLiteral("Cheque n°")))
            le();
        return ScriptedDialogs::message(request);
    }
    // Also called from outside, for the last cheque. A file that can't be opened adds nothing, so
    // a missing printout shows up as a lower count.
    void le()
    {
        QFile f(m_arquivo);
        if (f.open(QIODevice::ReadOnly))
            impressos << legivel(f.readAll());
    }

private:
    QString m_arquivo;
};

/// The workstation's cheque printer, the reader flag and the company's several-cheques flag, as the
/// demo needs them, and back as they were afterwards.
class Ajustes
{
public:
    // The old values are read before the first change, since the destructor has nothing else to
    // restore from. The connection is borrowed and has to outlive this object.
    Ajustes(sqlite3* db, const QString& porta) : m_db(db)
    {
        m_leitor = valor(db, QStringLiteral(R"(SELECT UTILIZA_LEITOR_CHEQUE FROM "KORVA.CONFIG_KORVA")"));
        m_varios = valor(db, QStringLiteral(R"(SELECT LIQUIDA_VARIOS_CHEQUES FROM "KORVA_FIN.PARAMETROS" WHERE CODIGO_EMPRESA = 1)"));
        Statement antes(db, QStringLiteral(R"(SELECT MARCA_IMPRESSORA, PORTA_IMPRESSAO FROM "KORVA_FIN.PARAMETRO_IMPRESSAO_CHEQUE"
                                               WHERE ESTACAO_TRABALHO = :P)"));
        antes.bind(QStringLiteral("P"), NomeEstacao());
        // Stays empty when the workstation had no printer row; the destructor takes that as the
        // sign to leave none behind.
        if (antes.step())
            m_impressora = {antes.value(0), antes.value(1)};
        executa(db, QStringLiteral(R"(UPDATE "KORVA.CONFIG_KORVA" SET UTILIZA_LEITOR_CHEQUE = 1)"));
        executa(db, QStringLiteral(R"(UPDATE "KORVA_FIN.PARAMETROS" SET LIQUIDA_VARIOS_CHEQUES = 1 WHERE CODIGO_EMPRESA = 1)"));
        // Clearing the workstation's row first leaves the inserted one as its sole setting,
        // whether or not one was there before.
        executa(db, QStringLiteral(R"(DELETE FROM "KORVA_FIN.PARAMETRO_IMPRESSAO_CHEQUE" WHERE ESTACAO_TRABALHO = :E)"),
                {{QStringLiteral("E"), NomeEstacao()}});
        executa(db, QStringLiteral(R"(INSERT INTO "KORVA_FIN.PARAMETRO_IMPRESSAO_CHEQUE" (ESTACAO_TRABALHO, MARCA_IMPRESSORA, PORTA_IMPRESSAO)
                                      VALUES (:E, 'TSP', :P))"),
                {{QStringLiteral("E"), NomeEstacao()}, {QStringLiteral("P"), porta}});
    }
    // Runs on every way out of baixaComCheques, an exception from the windows included, so the
    // demo's settings don't stay in the database.
    ~Ajustes()
    {
        executa(m_db, QStringLiteral(R"(UPDATE "KORVA.CONFIG_KORVA" SET UTILIZA_LEITOR_CHEQUE = :V)"), {{QStringLiteral("V"), m_leitor}});
        executa(m_db, QStringLiteral(R"(UPDATE "KORVA_FIN.PARAMETROS" SET LIQUIDA_VARIOS_CHEQUES = :V WHERE CODIGO_EMPRESA = 1)"),
                {{QStringLiteral("V"), m_varios}});
        // Removes the row that points to the demo's file; the saved brand and port are then put
        // back if there were any.
        executa(m_db, QStringLiteral(R"(DELETE FROM "KORVA_FIN.PARAMETRO_IMPRESSAO_CHEQUE" WHERE ESTACAO_TRABALHO = :E)"),
                {{QStringLiteral("E"), NomeEstacao()}});
        if (!m_impressora.isEmpty())
            executa(m_db, QStringLiteral(R"(INSERT INTO "KORVA_FIN.PARAMETRO_IMPRESSAO_CHEQUE" (ESTACAO_TRABALHO, MARCA_IMPRESSORA,
                                            PORTA_IMPRESSAO) VALUES (:E, :M, :P))"),
                    {{QStringLiteral("E"), NomeEstacao()}, {QStringLiteral("M"), m_impressora[0]}, {QStringLiteral("P"), m_impressora[1]}});
    }

private:
    sqlite3* m_db;
    QVariant m_leitor, m_varios;
    QVariantList m_impressora;
};

// Lists the two titles, pays them through the dialog, then prints the resulting rows. True when
// the dialog was drawn, both titles have a write-off date and three printouts were read.
bool baixaComCheques(sqlite3* db, const QString& pasta, QTextStream& out)
{
    const QString porta = QDir(pasta).filePath(QStringLiteral("cheques-tsp.prn"));
    // A file left by an earlier run would otherwise be read as a printout of this one.
    QFile::remove(porta);
    // Declared before the window, so it is destroyed after it: the window lives its whole life
    // under the demo's settings.
    Ajustes ajustes(db, porta);
    Dialogos dialogos(porta);

    TF_Pagamento_Titulo_Novo janela;
    janela.FormShow();
    const QDate hoje = QDate::currentDate();
    // The seeded titles fall due two days after the seeding, well inside the span from ten days
    // back to fifteen ahead.
    DemoJanelaPagamento::listaPorPeriodo(janela, hoje.addDays(-10), hoje.addDays(15), hoje.addDays(5));
    DemoJanelaPagamento::escolheTipo(janela, QStringLiteral("9761"));
    out << "  Baixa de CHQ-1 e CHQ-2 (tipo 9761 " << janela.Label5->text() << ") com cheques próprios de 700,00:" << Qt::endl;
    // Both titles are marked, which makes the total to pay 1000,00 + 800,00 = 1800,00.
    DemoJanelaPagamento::marca(janela, {9761, 9762});

    // The CMC-7 line of one of the account's cheques: bank, agency 9761, cheque 000501.
    const QString banco = QStringLiteral("%1").arg(valor(db, QStringLiteral(R"(SELECT CODIGO_BANCO FROM "KORVA_FIN.AGENCIA"
                                                                               WHERE SEQUENCIAL_AGENCIA = 9761)"))
                                                       .toInt(),
                                                   3, 10, QLatin1Char('0'));
    // The bank code was padded to three digits above, so bank 1 would enter the line as 001; the
    // agency digits 9761 follow it directly.
    const QString cmc7 = banco + QStringLiteral("97615<0180005015>600000976102");
    const QString png = QDir(pasta).filePath(QStringLiteral("TF_Pagamento_Titulo_Novo_Baixa-cheques.png"));
    bool desenhado = false;
    // Registered ahead of SpeedButton3Click, which opens the dialog. The callback works on locals
    // of this function by reference, so it has to run before the function returns.
    quandoModal([&](QWidget* w) {
        auto* d = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa*>(w);
        // Another modal window in place of the expected one is closed so the click can return;
        // desenhado then stays false and the demo reports failure.
        if (!d) {
            w->close();
            return;
        }
        Query& cab = *janela.Q_TransacaoPag;
        out << "  Diálogo: Total " << d->Label9->text() << ", leitor " << (d->b_CodBarManual->isHidden() ? "oculto" : "visível")
            << Qt::endl;
        // The typed line is queued before the click, because the button asks for it at once.
        dialogos.queueInput(cmc7);
        d->b_CodBarManual->Click();
        out << "  CodBar Manual " << cmc7 << ": conta " << cab.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString() << " - "
            << cab.FieldByName(QStringLiteral("NOME_CONTA_CORRENTE")).AsString() << " (banco " << d->Label16->text() << ", agência "
            << d->Label17->text() << ")" << Qt::endl;
        // A field can be set while the dataset is in edit state; the check avoids asking for it
        // again when the dialog or the reading of the line has already done so.
        if (cab.State() != dsEdit)
            cab.Edit();
        cab.FieldByName(QStringLiteral("CODIGO_HISTORICO_BANCARIO")).setAsInteger(9761);
        // Setting the field from code moves no focus, so the exit handler that a user would
        // trigger by leaving the control is called by hand. The same goes for EdtValorExit below.
        d->dbHistBancExit(d->dbHistBanc);
        cab.FieldByName(QStringLiteral("DOCUMENTO")).setAsString(QStringLiteral("500"));
        // With 700,00 a cheque, 1800,00 takes two full cheques and leaves 400,00 for a third,
        // hence the three that the result check expects.
        d->EdtValor->setText(QStringLiteral("700"));
        d->EdtValorExit();
        out << "  Valor Cheque " << d->EdtValor->text() << ", Qtd Cheques " << d->lblQtdCheques->text() << Qt::endl;
        Query& cheques = *d->Q_Cheques;
        for (cheques.First(); !cheques.Eof(); cheques.Next())
            out << "    " << cheques.FieldByName(QStringLiteral("DOCUMENTO")).AsString() << '\t'
                << cheques.FieldByName(QStringLiteral("NOMINAL")).AsString() << '\t'
                << cheques.FieldByName(QStringLiteral("VALOR")).DisplayText() << Qt::endl;
        // Lets pending layout and paint events run, so the picture shows the cheques just listed.
        // It is taken before B_OK, while the dialog is still open.
        QApplication::processEvents();
        desenhado = d->grab().save(png);
        dialogos.queue(DialogButton::Yes); // Confirma baixa do título!
        dialogos.queue(DialogButton::Yes); // Deseja imprimir o Cheque?
        // These two acknowledge messages during the printing. Each "Cheque n°" message triggers
        // one read of the file, and the read after the dialog adds the last, which makes 2 + 1 =
        // 3.
        dialogos.queue(DialogButton::Ok);
        dialogos.queue(DialogButton::Ok);
        d->B_OK->Click();
        // If the confirmation did not close the dialog, cancelling does; otherwise
        // SpeedButton3Click would go on waiting.
        if (d->isVisible())
            d->B_Cancela->Click();
    });
    janela.SpeedButton3Click();
    // Picks up the cheque still in the file, for which no further message has caused a read.
    dialogos.le();

    DemoApoio::imprime(db, out, "Movimentos (documento, valor, nominal)",
                       R"(SELECT DOCUMENTO, VALOR, NOMINAL FROM "KORVA_FIN.MOVIMENTO_BANCARIO"
                           WHERE SEQUENCIAL_CONTA_CORRENTE = 9761 ORDER BY SEQUENCIAL_MOVIMENTO_BANCARIO)");
    // Lists the lines that came from splitting another one, each with the cheque that pays it. At
    // 700,00 a cheque, CHQ-1 with its 1000,00 can't be met by one alone.
    DemoApoio::imprime(db, out, "Partes das linhas (título, líquido, cheque)",
                       R"(SELECT t.NUMERO_TITULO, l.VALOR_LIQUIDO, m.DOCUMENTO
                            FROM "KORVA_FIN.TRANSACAO_TITULO_PAGAR" l, "KORVA_FIN.TITULO_PAGAR" t,
                                 "KORVA_FIN.TRANSACAO_PAGAR_EFETUADA" e, "KORVA_FIN.MOVIMENTO_BANCARIO" m
                           WHERE l.ID_TRANSACAO_TITULO_PAGAR_ORIG IS NOT NULL AND t.SEQUENCIAL_TITULO_PAGAR = l.SEQUENCIAL_TITULO_PAGAR
                             AND t.SEQUENCIAL_TITULO_PAGAR IN (9761, 9762)
                             AND e.ID_TRANSACAO_TITULO_PAGAR = l.ID_TRANSACAO_TITULO_PAGAR
                             AND m.SEQUENCIAL_MOVIMENTO_BANCARIO = e.SEQUENCIAL_MOVIMENTO_BANCARIO
                           ORDER BY l.ID_TRANSACAO_TITULO_PAGAR)");
    DemoApoio::imprime(db, out, "Títulos (número, valor pago, baixa)",
                       R"(SELECT NUMERO_TITULO, VALOR_PAGO, DATE(DATA_BAIXA) FROM "KORVA_FIN.TITULO_PAGAR"
                           WHERE SEQUENCIAL_TITULO_PAGAR IN (9761, 9762) ORDER BY 1)");
    out << "  Impressora TSP (" << porta << "), cheque a cheque:" << Qt::endl;
    for (const QString& i : dialogos.impressos)
        out << "    " << i << Qt::endl;
    for (const QString& t : dialogos.shownTexts())
        out << "  [Aviso] " << QString(t).replace(QLatin1Char('\r'), QLatin1Char(' ')) << Qt::endl;
    if (desenhado)
        out << "Imagem do diálogo com os cheques: " << png << Qt::endl;
    // Counts the titles that carry a write-off date; 2 means that neither was left open.
    const bool pagos = valor(db, QStringLiteral(R"(SELECT COUNT(*) FROM "KORVA_FIN.TITULO_PAGAR"
                                                   WHERE SEQUENCIAL_TITULO_PAGAR IN (9761, 9762) AND DATA_BAIXA IS NOT NULL)"))
                           .toInt()
                       == 2;
    return desenhado && pagos && dialogos.impressos.size() == 3;
}

} // namespace

// Can be called again on the same database: the seeding and the write-off each have their own
// check, so a run that seeded but did not pay is taken up at the payment.
bool executaChequesPagamentoDemo(sqlite3* db, KorvaLibrary&, const QString& pasta, QTextStream& out)
{
    out << "Baixa com cheques próprios:" << Qt::endl;
    bool ok = true;
    try {
        // Account 9761 stands for the whole seed; running the inserts a second time would repeat
        // its keys.
        if (valor(db, QStringLiteral(R"(SELECT 1 FROM "KORVA_FIN.CONTA_CORRENTE" WHERE SEQUENCIAL_CONTA_CORRENTE = 9761)")).isNull())
            execDemoSql(db, kSemeia);
        // A write-off date on CHQ-1 marks the demo as done. Returning here is harmless to the
        // globals, as the data module has not been set yet.
        if (!valor(db, QStringLiteral(R"(SELECT 1 FROM "KORVA_FIN.TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR = 9761
                                         AND DATA_BAIXA IS NOT NULL)"))
                 .isNull()) {
            out << "  Já feito neste banco." << Qt::endl;
            return true;
        }
        TDataModule_Library modulo;
        modulo.Database1.AdoptHandle(db);
        setDataModule_Library(&modulo);
        // An inner try, so that the two lines after it also run when the write-off throws. The
        // global pointer must not outlive the local module, and the connection goes back to the
        // caller before the module is destroyed.
        try {
            ok = baixaComCheques(db, pasta, out);
        } catch (const std::exception& e) {
            out << "Erro na baixa com cheques: " << QString::fromUtf8(e.what()) << Qt::endl;
            ok = false;
        }
        setDataModule_Library(nullptr);
        modulo.Database1.ReleaseHandle();
    } catch (const std::exception& e) {
        out << "Erro na baixa com cheques: " << QString::fromUtf8(e.what()) << Qt::endl;
        ok = false;
    }
    return ok;
}
