/*
 * Drives the receipts window through its own handlers against a demo database, with nobody at the
 * screen, and prints the rows each receipt left behind. semeia inserts the fixed data, and executa
 * lends the caller's connection to a local data module, selects company 1 and hands over to
 * roteiro. There a single form serves the cash, bank, dollar and cheque steps in turn; each lists
 * the client's open titles again, picks its own by key and presses the write-off button. Modal
 * windows block that press, so naJanela arranges what happens inside them beforehand. Failures
 * travel as exceptions to executa, which reports them and still prints the tables.
 */
#include "hostsim/DemoRecebimentos.h"

#include "framework/TNumEdit.h"
#include "framework/shell/Workstation.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoRemessas.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataLineEdit.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/TF_Recebimento_Titulo.h"
#include "receivables/TF_Recebimento_Titulo_Banco.h"
#include "receivables/TF_Recebimento_Titulo_Cheque.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTextStream>

#include <functional>
#include <stdexcept>
#include <string>

namespace DemoRecebimentos {

using DemoApoio::digita;
using DemoApoio::imprime;
using DemoApoio::quandoModal;

namespace {

// A deposit account, its history and movement species, one write-off type of each road, the ledger
// accounts of fine and interest, the cheques' title species, a client and its six titles: one ten
// days overdue, three for the bank, one for the cheques and one in dollars (quoted 5,12 unless an
// earlier step quoted it) for the bank in reais.
constexpr auto kSemeia = R"(
    INSERT OR IGNORE INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME) VALUES (341, 'Itaú Unibanco'), (237, 'Bradesco');
    INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, NOME, SEQUENCIAL_AGENCIA)
      VALUES (341, 9661, 'Agência Recebimentos', 9661);
    INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
        SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME_CONTA, CODIGO_INDICE, ATIVA)
      VALUES (9661, 1, 341, 9661, 9661, '96610', 'Recebimentos Itaú', (SELECT MOEDA_NACIONAL FROM "KORVA.CONFIG_KORVA"), 'S');
    INSERT INTO "KORVA_FIN.ESPECIE_MOVIMENTO" (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO)
      VALUES (9661, 'Depósito de recebimentos', 'C');
    INSERT INTO "KORVA_FIN.HISTORICO_BANCARIO" (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO)
      VALUES (9661, 'Recebimento de títulos', 9661);
    INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, SEQUENCIAL_CONTA_CORRENTE,
        CODIGO_HISTORICO_BANCARIO)
      VALUES (9661, 'Recebimento à vista', 'D', 1, NULL, NULL), (9662, 'Depósito em banco', 'B', 1, 9661, 9661),
             (9663, 'Cheques pré-datados', 'C', 1, 9661, NULL);
    INSERT INTO "KORVA_FIS.CONTA_CONTABIL" (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, ATIVA)
      VALUES (9661, 1, 96611, 'Multas recebidas', 1), (9662, 1, 96612, 'Juros recebidos', 1);
    INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)
      VALUES (9661, 'CHP', 'Cheque pré-datado');
    INSERT OR IGNORE INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA) VALUES (1);
    UPDATE "KORVA_FIN.PARAMETROS"
       SET REC_ACRESCIMO1 = 9661, REC_ACRESCIMO2 = 9662, REC_ACRESCIMO1_MULTA = 1, REC_ACRESCIMO2_MORA = 1,
           REC_ACRESCIMO1_PERMITE_CONTA = 1, REC_ACRESCIMO2_PERMITE_CONTA = 1, REC_DESCONTO1_PERMITE_CONTA = 1,
           REC_DESCONTO2_PERMITE_CONTA = 1, REC_ACRESCIMO1_PERMITE_VALOR = 1, REC_ACRESCIMO2_PERMITE_VALOR = 1,
           REC_DESCONTO1_PERMITE_VALOR = 1, REC_DESCONTO2_PERMITE_VALOR = 1,
           SEQUENCIAL_ESPECIE_CHEQUE = COALESCE(SEQUENCIAL_ESPECIE_CHEQUE, 9661)
     WHERE CODIGO_EMPRESA = 1;
    INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (9661, 'Frigorífico Vale do Taquari Ltda');
    INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
        CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, MANUAL, DATA_EMISSAO, DATA_VENCIMENTO,
        DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA, USUARIO_CRIACAO)
    SELECT 9660 + N.I, 1, 1, N.NUMERO, 9661, 1, (SELECT MOEDA_NACIONAL FROM "KORVA.CONFIG_KORVA"), 'D', 1,
           julianday('now', 'localtime', 'start of day', '-40 days'),
           julianday('now', 'localtime', 'start of day', N.PRAZO), julianday('now', 'localtime', 'start of day', N.PRAZO),
           N.V, N.MULTA, N.MORA, 'KORVA'
      FROM (SELECT 1 I, 'RCB-VISTA' NUMERO, '-10 days' PRAZO, 1200.00 V, 2 MULTA, 0.40 MORA
            UNION ALL SELECT 2, 'RCB-BANCO-1', '+15 days', 350.00, 0, 0
            UNION ALL SELECT 3, 'RCB-BANCO-2', '+15 days', 420.50, 0, 0
            UNION ALL SELECT 4, 'RCB-BANCO-3', '+15 days', 275.00, 0, 0
            UNION ALL SELECT 5, 'RCB-CHEQUE', '+20 days', 1500.00, 0, 0) N;
    INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, MASCARA, CIFRA)
      SELECT 2, 'Dólar', '#,##0.00', 'US$' WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIN.INDICE" WHERE CODIGO_INDICE = 2);
    INSERT INTO "KORVA_FIN.COTACAO_INDICE" (CODIGO_INDICE, DATA, VALOR)
      SELECT 2, julianday(date('now', 'localtime', '-30 days')), 5.12
       WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIN.COTACAO_INDICE" WHERE CODIGO_INDICE = 2);
    INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
        CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, MANUAL, DATA_EMISSAO, DATA_VENCIMENTO,
        DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA, USUARIO_CRIACAO)
    VALUES (9666, 1, 1, 'RCB-DOLAR', 9661, 1, 2, 'D', 1, julianday('now', 'localtime', 'start of day', '-40 days'),
            julianday('now', 'localtime', 'start of day', '+15 days'), julianday('now', 'localtime', 'start of day', '+15 days'),
            1000.00, 0, 0, 'KORVA');
)";

// The CMC-7 bands of the client's two cheques (bank 237, agency 1234, account 123456, cheques 401
// and 402): the first as the reader types it, marks and all; the second as the bare 30 digits.
const QString kBanda1 = QStringLiteral("23712344<0180004015>800001234563:");
// Has the same 30 positions as kBanda1 without the marks. Digits 1 to 3 are the bank (237), 4 to 7
// the agency (1234), 12 to 17 the cheque (000402) and 20 to 29 the account, padded with zeros
// (0000123456). The two bands differ only in digit 17, the last of the cheque number.
const QString kBanda2 = QStringLiteral("237123440180004025800001234563");

// Gives a literal the type QString, so that both branches of the conditional in cheque have the
// same type; decoding as UTF-8 keeps accented text intact.
QString s(const char* t)
{
    return QString::fromUtf8(t);
}

// Grabs the widget as it is painted now, so callers run processEvents first to let pending layout
// and painting finish. An image that cannot be written is thrown as an error and ends the script,
// like a refused receipt would.
void salva(QWidget* w, const QString& pasta, const char* nome, QTextStream& out)
{
    const QString png = QDir(pasta).filePath(QString::fromLatin1(nome) + QStringLiteral(".png"));
    if (!w->grab().save(png))
        throw std::runtime_error("imagem não gravada: " + png.toStdString());
    out << "  Imagem da janela " << nome << ": " << png << Qt::endl;
}

// Returns the text as the field displays it, not the raw value, so the printed lines carry the
// field's own formatting.
QString campo(Query& q, const char* nome)
{
    return q.FieldByName(QLatin1String(nome)).DisplayText();
}

/// The workstation's cheque reader as one that types the line into the bar-code box ("L"), for the
/// receipt only; the reader flag and the workstation's row are put back afterwards.
class LeitorDigitado
{
public:
    explicit LeitorDigitado(sqlite3* db) : m_db(db)
    {
        // Both old settings are read before anything is written; once the updates below have run
        // there is nothing left to restore from.
        Statement antes(db, QStringLiteral(R"(SELECT UTILIZA_LEITOR_CHEQUE FROM "KORVA.CONFIG_KORVA")"));
        if (antes.step())
            m_leitor = antes.value(0);
        Statement linha(db, QStringLiteral(R"(SELECT TIPO_LEITOR FROM "KORVA_PCP.PARAMETRO_BALANCA"
                                               WHERE CODIGO_EMPRESA = 1 AND ESTACAO = :E)"));
        linha.bind(QStringLiteral("E"), estacao());
        if (linha.step()) {
            // Records that the row existed, apart from its content: a row whose TIPO_LEITOR is
            // NULL must be put back as NULL, while a row that was never there must be deleted.
            // m_tipo alone could not tell the two cases apart.
            m_tinhaLinha = true;
            m_tipo = linha.value(0);
        }
        executa(R"(UPDATE "KORVA.CONFIG_KORVA" SET UTILIZA_LEITOR_CHEQUE = 1)");
        // The insert makes sure the workstation has a row and leaves an existing one alone; the
        // update after it then sets 'L' in both cases.
        executa(R"(INSERT OR IGNORE INTO "KORVA_PCP.PARAMETRO_BALANCA" (CODIGO_EMPRESA, ESTACAO) VALUES (1, :E))");
        executa(R"(UPDATE "KORVA_PCP.PARAMETRO_BALANCA" SET TIPO_LEITOR = 'L' WHERE CODIGO_EMPRESA = 1 AND ESTACAO = :E)");
    }
    // Restoring in the destructor covers the failing path too: when a cheque step throws,
    // unwinding out of the block in roteiro still puts the settings back before executa reports
    // the error.
    ~LeitorDigitado()
    {
        Statement volta(m_db, QStringLiteral(R"(UPDATE "KORVA.CONFIG_KORVA" SET UTILIZA_LEITOR_CHEQUE = :V)"));
        volta.bind(QStringLiteral("V"), m_leitor);
        volta.step();
        if (m_tinhaLinha) {
            Statement tipo(m_db, QStringLiteral(R"(UPDATE "KORVA_PCP.PARAMETRO_BALANCA" SET TIPO_LEITOR = :T
                                                     WHERE CODIGO_EMPRESA = 1 AND ESTACAO = :E)"));
            tipo.bind(QStringLiteral("T"), m_tipo);
            tipo.bind(QStringLiteral("E"), estacao());
            tipo.step();
        } else {
            // The constructor created this row, so it is removed whole instead of being left with
            // an emptied reader type.
            executa(R"(DELETE FROM "KORVA_PCP.PARAMETRO_BALANCA" WHERE CODIGO_EMPRESA = 1 AND ESTACAO = :E)");
        }
    }

private:
    // The lookup, insert, update and delete all take the name from here, in upper case, so they
    // address the same row.
    static QString estacao() { return NomeEstacao().toUpper(); }
    void executa(const char* sql)
    {
        Statement st(m_db, QString::fromUtf8(sql));
        st.bind(QStringLiteral("E"), estacao());
        st.step();
    }
    sqlite3* m_db;
    // Values as they came from the database, NULL included, so that they can be bound back
    // unchanged.
    QVariant m_leitor, m_tipo;
    bool m_tinhaLinha = false;
};

/// The client's open titles, listed by the "Cliente" criterion, with write-off type tipo chosen.
void lista(TF_Recebimento_Titulo& j, int tipo)
{
    // Index 2 is the "Cliente" criterion. The handlers are called by hand in the order in which a
    // user would pass through the fields: criterion, client, listing, then write-off type. 9661 is
    // the client that kSemeia inserts.
    j.ComboBox1->setCurrentIndex(2);
    j.ComboBox1Change();
    j.Edit2->setValue(9661);
    j.Edit2Exit();
    j.b_executaClick();
    j.Edit3->setValue(tipo);
    // The exit handler checks the typed code and returns false when it refuses it. Going on would
    // press the write-off button without the intended type, so the script stops here.
    if (!j.Edit3Exit())
        throw std::runtime_error("tipo de baixa recusado: " + std::to_string(tipo));
}

// Moves the open titles' cursor to the title with this key. It searches only what lista has just
// listed, so lista must come first; a title that is no longer open, or belongs to another client,
// is not found and ends the script.
void vaiPara(TF_Recebimento_Titulo& j, int chave)
{
    if (!j.Q_Titulo_Aberto->Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), chave))
        throw std::runtime_error("título " + std::to_string(chave) + " fora da lista");
}

/// Acts on the next modal window of class W once it is up, then runs abre (which shows it) and says
/// whether the action ran. A failure of the action is not thrown through the window's event loop: desiste
/// closes the window and the failure is thrown once abre returns.
template <typename W>
void naJanela(const std::function<void(W&)>& acao, const std::function<void(W&)>& desiste, const std::function<void()>& abre,
              const char* qual)
{
    bool visto = false;
    QString falha;
    // Has to be registered before abre runs, because abre does not return until the modal window
    // closes. The lambda works on this function's locals by reference, which holds because it runs
    // inside abre, while they are still alive.
    quandoModal(
        [&](QWidget* w) {
            visto = true;
            // The cast needs no check of its own: the filter passed as the second argument admits
            // only windows for which qobject_cast to W succeeds.
            auto& janela = static_cast<W&>(*w);
            try {
                acao(janela);
            } catch (const std::exception& e) {
                falha = QString::fromUtf8(e.what());
            } catch (...) {
                falha = QStringLiteral("falha em ") + QString::fromLatin1(qual);
            }
            // An action that worked has normally closed the window with its own confirm button. If
            // it threw, or the confirm left the window open, the window would keep abre from
            // returning, so it is cancelled here.
            if (janela.isVisible())
                desiste(janela);
        },
        [](QWidget* w) { return qobject_cast<W*>(w) != nullptr; });
    abre();
    // Checked before falha, which can only be set when the window was seen. Without this test a
    // write-off button that opened nothing would pass for a finished step.
    if (!visto)
        throw std::runtime_error(std::string(qual) + " não abriu");
    if (!falha.isEmpty())
        throw std::runtime_error(falha.toStdString());
}

/// RCB-VISTA, ten days overdue, received "A Vista": the detail dialog proposes its fine and interest
/// as the two additions and is confirmed as proposed.
void aVista(TF_Recebimento_Titulo& j, const QString& pasta, QTextStream& out)
{
    lista(j, 9661);
    QApplication::processEvents();
    salva(&j, pasta, "TF_Recebimento_Titulo", out);
    // Keys are 9660 plus the title's position in the seed: RCB-VISTA is 9661, the bank titles 9662
    // to 9664, RCB-CHEQUE 9665; RCB-DOLAR is inserted apart as 9666. No title is marked here, so
    // the receipt is for the focused one.
    vaiPara(j, 9661);
    naJanela<TF_Recebimento_Titulo_Banco_Detalhe>(
        [&](TF_Recebimento_Titulo_Banco_Detalhe& d) {
            // The proposal is read from the window's dataset while the dialog is open, before
            // B_Grava saves it. CONFIG data from kSemeia ties addition 1 to ledger account 9661
            // (fines) and addition 2 to 9662 (interest).
            Query& r = *j.Q_Recebimento_Titulo;
            out << "  À vista RCB-VISTA: bruto " << campo(r, "VALOR_BRUTO") << ", multa (acréscimo 1, conta "
                << campo(r, "CONTA_CA1") << ") " << campo(r, "ACRESCIMO1") << ", juros (acréscimo 2, conta "
                << campo(r, "CONTA_CA2") << ") " << campo(r, "ACRESCIMO2") << ", líquido " << campo(r, "VALOR_LIQUIDO")
                << Qt::endl;
            QApplication::processEvents();
            salva(&d, pasta, "TF_Recebimento_Titulo_Banco_Detalhe", out);
            d.B_Grava->Click();
        },
        [](TF_Recebimento_Titulo_Banco_Detalhe& d) { d.B_Sair->Click(); }, [&j] { j.b_baixar->Click(); },
        "o diálogo da baixa à vista");
}

/// RCB-BANCO-1 to 3 marked and received by bank: one movement of their net total on the type's account.
void banco(TF_Recebimento_Titulo& j, const QString& pasta, QTextStream& out)
{
    lista(j, 9662);
    // Each title must be focused before Marca, which works on the current row. None of the three
    // has a fine or interest, so their total is 350.00 + 420.50 + 275.00 = 1,045.50.
    for (int chave : {9662, 9663, 9664}) {
        vaiPara(j, chave);
        j.Marca();
    }
    naJanela<TF_Recebimento_Titulo_Banco>(
        [&](TF_Recebimento_Titulo_Banco& b) {
            // Nothing is typed into this window: the account, history, species and document are
            // printed as it proposes them and accepted with B_OK. Write-off type 9662 is seeded
            // with account 9661 and history 9661, and that history with species 9661.
            out << "  Banco: " << j.Q_Recebimento_Titulo->RecordCount() << " títulos, conta " << b.Edit3->text() << " ("
                << b.Label_NomeConta->text() << ", " << b.Label_NomeBanco->text() << "), histórico " << b.Edit5->text()
                << " (" << b.Label_Historico->text() << "), espécie " << b.Edit6->text() << ", documento "
                << b.Edit7->text() << ", total " << b.Label9->text() << Qt::endl;
            QApplication::processEvents();
            salva(&b, pasta, "TF_Recebimento_Titulo_Banco", out);
            b.B_OK->Click();
        },
        [](TF_Recebimento_Titulo_Banco& b) { b.B_Cancela->Click(); }, [&j] { j.b_baixar->Click(); }, "a janela do banco");
}

/// RCB-DOLAR (US$ 1.000,00) received by bank alone: the window proposes it in the company's currency at
/// the day's quotation, and the receipt records that rate.
void dolar(TF_Recebimento_Titulo& j, QTextStream& out)
{
    lista(j, 9662);
    // The same write-off type as in banco, but the title is marked alone, so its receipt gets a
    // movement of its own. At the seeded rate of 5.12 the 1,000.00 dollars come to 5,120.00 in
    // reais; an earlier quotation in the database gives another total.
    vaiPara(j, 9666);
    j.Marca();
    naJanela<TF_Recebimento_Titulo_Banco>(
        [&](TF_Recebimento_Titulo_Banco& b) {
            out << "  Banco RCB-DOLAR (US$ 1.000,00): moeda " << b.Label14->text() << ", total " << b.Label9->text()
                << Qt::endl;
            b.B_OK->Click();
        },
        [](TF_Recebimento_Titulo_Banco& b) { b.B_Cancela->Click(); }, [&j] { j.b_baixar->Click(); }, "a janela do banco");
}

/// One cheque through the cheque dialog: its CMC-7 band typed into the bar-code box, the amount and the
/// first due date typed, saved.
void cheque(TF_Recebimento_Titulo_Cheque& c, TF_Recebimento_Titulo& j, const QString& banda, const char* valor, int dias,
            const QString& pasta, bool desenha, QTextStream& out)
{
    naJanela<TF_Recebimento_Titulo_Cheque_Detalhe>(
        [&](TF_Recebimento_Titulo_Cheque_Detalhe& d) {
            Query& q = *j.Q_Cheque_Pre;
            // Taken before anything is typed, since the amount entered below replaces the proposal
            // in the same field.
            const QString proposto = campo(q, "VALOR");
            // The box takes typing only while the reader is set up as a typing one, which
            // LeitorDigitado does around this step. Stopping here names the cause, where the empty
            // bank and account fields further on would only show its effect.
            if (d.DBEdit4->isReadOnly())
                throw std::runtime_error("a caixa do código de barras não aceita digitação");
            digita(d.DBEdit4, banda);
            // The exit handler runs once the whole band is in the box; the bank, agency, account
            // and cheque number printed below are read after it.
            d.DBEdit4Exit();
            digita(d.DBEdit9, QString::fromLatin1(valor));
            // Typed as a user would, day first; 30 days after 15/01/2025, for instance, is entered
            // as 14/02/2025. The amounts likewise come in with a decimal comma.
            digita(d.DBDateEdit1, QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")));
            d.DBDateEdit1Exit();
            out << "  Cheque \"" << banda << "\" (valor proposto " << (proposto.isEmpty() ? s("nenhum") : proposto)
                << "): banco " << campo(q, "CODIGO_BANCO") << " (" << campo(q, "BANCO") << "), agência "
                << campo(q, "CODIGO_AGENCIA") << ", conta " << campo(q, "NUMERO_CONTA") << ", cheque "
                << campo(q, "NUMERO_CHEQUE") << ", código de barras " << campo(q, "CODIGO_BARRA") << ", valor "
                << campo(q, "VALOR") << Qt::endl;
            // Both cheques would write to the same file name, so only the first is drawn.
            if (desenha) {
                QApplication::processEvents();
                salva(&d, pasta, "TF_Recebimento_Titulo_Cheque_Detalhe", out);
            }
            d.B_Grava->Click();
        },
        [](TF_Recebimento_Titulo_Cheque_Detalhe& d) { d.B_Sair->Click(); }, [&c] { c.SpeedButton1->Click(); },
        "o diálogo do cheque");
}

/// RCB-CHEQUE received by two post-dated cheques read by the typing reader, deposited on the type's
/// account.
void cheques(TF_Recebimento_Titulo& j, const QString& pasta, QTextStream& out)
{
    lista(j, 9663);
    vaiPara(j, 9665);
    // A failure in a cheque dialog passes through two levels: the inner naJanela throws it inside
    // this action, the outer one catches it, cancels the cheque window and throws it again after
    // b_baixar returns.
    naJanela<TF_Recebimento_Titulo_Cheque>(
        [&](TF_Recebimento_Titulo_Cheque& c) {
            out << "  Cheques: conta de depósito " << c.Edit3->text() << " (" << c.Label_NomeConta->text() << "), títulos "
                << c.DBText1->text() << Qt::endl;
            // The two amounts add up to the title: 900.00 + 600.00 = 1,500.00. One band comes with
            // the reader's marks and the other without, so both forms go through the same box.
            cheque(c, j, kBanda1, "900,00", 30, pasta, true, out);
            cheque(c, j, kBanda2, "600,00", 60, pasta, false, out);
            out << "  Total dos cheques " << c.lbTotalCheque->text() << Qt::endl;
            QApplication::processEvents();
            salva(&c, pasta, "TF_Recebimento_Titulo_Cheque", out);
            c.B_OK->Click();
        },
        // Cancelling removes the cheques saved so far.
        [](TF_Recebimento_Titulo_Cheque& c) { c.B_Cancela->Click(); }, [&j] { j.b_baixar->Click(); },
        "a janela dos cheques");
}

void roteiro(sqlite3* db, const QString& pasta, ScriptedDialogs& dialogos, QTextStream& out)
{
    TF_Recebimento_Titulo j;
    // The window is laid out and can be grabbed for the pictures, but does not appear on the
    // screen.
    j.setAttribute(Qt::WA_DontShowOnScreen);
    j.show();
    j.FormShow();
    QApplication::processEvents();
    aVista(j, pasta, out);
    banco(j, pasta, out);
    dolar(j, out);
    {
        // The block limits the changed reader settings to the cheque step; they are back in place
        // before the checks that follow.
        LeitorDigitado leitor(db);
        cheques(j, pasta, out);
    }
    // The script queues no answers and expects no messages, so a single message means that some
    // step went other than planned, even if nothing was thrown. The first is reported, being the
    // nearest to the cause.
    if (!dialogos.shown().isEmpty())
        throw std::runtime_error("a janela avisou: " + dialogos.shown().first().text.toStdString());
    j.close();
}

} // namespace

void semeia(sqlite3* db)
{
    // Write-off type 9661 stands for the whole seed. kSemeia is largely plain INSERTs that must
    // not run a second time over the same database.
    Statement st(db, QStringLiteral(R"(SELECT 1 FROM "KORVA_FIN.TIPO_BAIXA" WHERE CODIGO_TIPO_BAIXA = 9661)"));
    if (!st.step())
        execDemoSql(db, kSemeia);
}

bool executa(sqlite3* db, const QString& pasta, QTextStream& out)
{
    out << "Recebimento de títulos:" << Qt::endl;
    if (DemoApoio::existe(db, R"(SELECT 1 FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER = 9661)")) {
        out << "  Títulos 9661 a 9666 já existem: etapa já executada neste banco." << Qt::endl;
        return true;
    }
    semeia(db);
    TDataModule_Library modulo;
    modulo.Database1.AdoptHandle(db);
    // roteiro creates its form without passing it a connection, so the module has to be published,
    // with the handle already in it, before the script starts.
    setDataModule_Library(&modulo);
    ScriptedDialogs dialogos;
    bool ok = true;
    try {
        ParamList empresa;
        empresa.CreateParam(QStringLiteral("empresa"), FieldType::Float).setAsFloat(1);
        // The seeded titles, account and parameters belong to company 1, so it is selected before
        // the form is created.
        modulo.Database1.Execute(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), empresa);
        roteiro(db, pasta, dialogos, out);
    } catch (const std::exception& e) {
        // The error does not leave this function. The messages shown so far are added to it, and
        // the tables below are printed all the same, so a run that failed halfway shows which
        // receipts were recorded.
        out << "Erro no recebimento de títulos: " << QString::fromUtf8(e.what()) << Qt::endl;
        for (const QString& t : dialogos.shownTexts())
            out << "  [Aviso] " << t << Qt::endl;
        ok = false;
    }
    // Runs after success and failure alike. The global must not go on pointing at a local module,
    // and the connection is the caller's: it is handed back before modulo is destroyed, and the
    // queries below still use it.
    setDataModule_Library(nullptr);
    modulo.Database1.ReleaseHandle();
    out << "Linhas gravadas:" << Qt::endl;
    imprime(db, out, "KORVA_FIN.RECEBIMENTO_FATURA (à vista)",
            R"(SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, ACRESCIMO1, CONTA_ACRESCIMO1, ACRESCIMO2,
                      CONTA_ACRESCIMO2, VALOR_LIQUIDO
                 FROM "KORVA_FIN.RECEBIMENTO_FATURA" WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 9661 AND 9666)");
    imprime(db, out, "KORVA_FIN.MOVIMENTO_BANCARIO (banco)",
            R"(SELECT M.SEQUENCIAL_CONTA_CORRENTE, M.CODIGO_HISTORICO, M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.ORIGEM, M.VALOR
                 FROM "KORVA_FIN.MOVIMENTO_BANCARIO" M
                WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (SELECT SEQUENCIAL_MOVIMENTO_BANCARIO FROM "KORVA_FIN.RECEBIMENTO_TITULO"
                                                           WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 9661 AND 9666))");
    // MOVIMENTOS is the same on each line: it counts the distinct bank movements behind all the
    // receipts. A complete run gives 2, one shared by the three titles in reais and one for the
    // dollar title.
    imprime(db, out, "KORVA_FIN.RECEBIMENTO_TITULO (banco: um movimento dos três títulos, outro do título em dólar)",
            R"(SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_RECEBIMENTO, VALOR_COTACAO,
                      (SELECT COUNT(DISTINCT SEQUENCIAL_MOVIMENTO_BANCARIO) FROM "KORVA_FIN.RECEBIMENTO_TITULO"
                        WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 9661 AND 9666) MOVIMENTOS
                 FROM "KORVA_FIN.RECEBIMENTO_TITULO" WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 9661 AND 9666 ORDER BY 1)");
    // DIAS is a difference of Julian day numbers, hence already in days; the cast drops a fraction
    // left by a time of day.
    imprime(db, out, "KORVA_FIN.CHEQUE_PRE (cheques de RCB-CHEQUE)",
            R"(SELECT C.CODIGO_CLIENTE, C.CODIGO_BANCO, C.CODIGO_AGENCIA, C.NUMERO_CONTA, C.NUMERO_CHEQUE, C.CODIGO_BARRA,
                      C.VALOR, C.SEQUENCIAL_CONTA_CORRENTE, CAST(C.VENCIMENTO - C.DATA AS INTEGER) DIAS
                 FROM "KORVA_FIN.CHEQUE_PRE" C WHERE C.CODIGO_CLIENTE = 9661 ORDER BY C.NUMERO_CHEQUE)");
    imprime(db, out, "KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE e KORVA_FIN.LINK_RECEBIMENTO_CHEQUE",
            R"(SELECT R.SEQUENCIAL_TITULO_RECEBER, R.CODIGO_TIPO_BAIXA, R.VALOR_BRUTO, R.VALOR_LIQUIDO,
                      (SELECT COUNT(*) FROM "KORVA_FIN.LINK_RECEBIMENTO_CHEQUE" L
                        WHERE L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE) CHEQUES
                 FROM "KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE" R WHERE R.SEQUENCIAL_TITULO_RECEBER BETWEEN 9661 AND 9666)");
    imprime(db, out, "KORVA_FIN.TITULO_RECEBER (9661 a 9666; VALOR_RECEBIDO na moeda do título)",
            R"(SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR, VALOR_RECEBIDO,
                      CASE WHEN DATA_BAIXA IS NULL THEN 'aberto' ELSE 'baixado' END, CODIGO_TIPO_BAIXA, USUARIO_BAIXA
                 FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 9661 AND 9666 ORDER BY 1)");
    return ok;
}

} // namespace DemoRecebimentos
