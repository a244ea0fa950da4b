#include "hostsim/DemoDialogoBoleto.h"

#include "boleto-issuing/EmissaoBoletoTitulo.h"
#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "framework/shell/DesktopShell.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/KorvaLibrary.h"
#include "hostsim/servico/ServicoBoletoSimulado.h"
#include "platform/core/Wait.h"
#include "platform/db/Database.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/JanelasTituloReceberRegistro.h"
#include "receivables/TF_Titulo_Receber_Novo.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextStream>

#include <exception>

namespace {

// More than a text for the dialog: executa() searches for it to learn whether the flows have run,
// and the listing of title 9401 filters by it. With another wording, an existing demo database
// would count as not done.
const QString kJustificativa = QStringLiteral("Demonstração do diálogo de boleto");

// What the engine hands to the desktop: copied beside the database and named on the output.
class ShellDaDemo : public DesktopShell
{
public:
    // The stream is held by reference, so it must outlive the shell.
    ShellDaDemo(QString pasta, QTextStream& out) : m_pasta(std::move(pasta)), m_out(out) {}
    void open(const QString& file) override { registra(QStringLiteral("[Abrir]"), file); }
    void print(const QString& file) override { registra(QStringLiteral("[Imprimir]"), file); }

private:
    // Opening and printing end the same way, with a copy in the folder and a line on the output.
    // No viewer or printer is started; the verb alone tells the two apart.
    void registra(const QString& verbo, const QString& file)
    {
        const QString destino = QDir(m_pasta).filePath(QFileInfo(file).fileName());
        // Skipped when the file already lies in the folder, because the remove below would then
        // delete the source itself.
        if (QFileInfo(file).absoluteFilePath() != QFileInfo(destino).absoluteFilePath()) {
            // QFile::copy refuses to overwrite, so a copy left by an earlier run has to go first.
            QFile::remove(destino);
            QFile::copy(file, destino);
        }
        m_out << "    " << verbo << " " << QFileInfo(file).fileName() << Qt::endl;
    }

    QString m_pasta;
    QTextStream& m_out;
};

// Prints a title and then the rows, their columns joined by tabs. A text that is given is bound to
// parameter 1, so it goes with a query that contains ?1.
void imprime(sqlite3* db, QTextStream& out, const char* titulo, const QString& sql, const QString& texto = {})
{
    out << "  " << titulo << ":" << Qt::endl;
    Statement st(db, sql);
    // Tests for null and not for empty: the default argument means there is nothing to bind, while
    // an empty string would still be bound.
    if (!texto.isNull())
        Statement::bindValue(st.handle(), 1, texto);
    while (st.step()) {
        QStringList linha;
        for (int c = 0; c < st.columnCount(); ++c)
            linha << st.value(c).toString();
        out << "    " << linha.join(QLatin1Char('\t')) << Qt::endl;
    }
}

// Returns the first column of the first row. Without a row the result is an invalid QVariant,
// which toInt() turns into 0.
QVariant valor(sqlite3* db, const QString& sql, const QString& texto = {})
{
    Statement st(db, sql);
    if (!texto.isNull())
        Statement::bindValue(st.handle(), 1, texto);
    return st.step() ? st.value(0) : QVariant();
}

void mostraAvisos(const ScriptedDialogs& dialogos, qsizetype& vistos, QTextStream& out)
{
    // The list is fetched anew on each call and holds the messages from the start, so vistos must
    // be the same variable throughout the flows; a fresh counter would print the old messages
    // again.
    const QStringList textos = dialogos.shownTexts();
    for (; vistos < textos.size(); ++vistos)
        out << "    [Aviso] " << textos.at(vistos) << Qt::endl;
}

// One title issued as a batch of the title register issues it: the homologation check runs.
void emiteEmLote(double titulo)
{
    // The register on that title, as the batch runs from it.
    const auto registro = AbreRegistroTituloReceber(static_cast<qint64>(titulo));
    // Declared after the register, so it is destroyed first, while the register it was opened from
    // still exists.
    TF_Titulo_Receber_Novo_Detalhe_Boleto dialogo;
    // This flag and the one on the register's detail window mark the call as coming from the
    // register's batch. Both are set before FormShow(), so the form already opens in that state.
    dialogo.ImpressaoBoletoPelaTelaTituloReceber = true;
    dialogo.setSequencialTitulo(titulo);
    registro->F_Titulo_Receber_Novo_Detalhe->vMostrouTelaImpressaoBoleto = true;
    dialogo.HabilitaDesabilitaComponentes(true);
    dialogo.FormShow();
    // Filled in once the form has been shown, as a clerk would type it, and before the click that
    // issues the boleto and stores the text with it.
    dialogo.mmJustificativa->setPlainText(kJustificativa);
    dialogo.B_Visualiza->Click();
}

// Three titles of their own on the demo's Itaú account (the bank's default one), so that the other parts'
// titles keep their boletos.
void criaTitulos(sqlite3* db)
{
    // N runs from 1 to 3 and gives titles 9401 to 9403, numbered 005005/1 to 005005/3, each over
    // 1250.40. The existence test is made row by row, so a database that holds some of them gets
    // just the others. The account is read from the row of bank 341 and not fixed here.
    Statement st(db, QStringLiteral(R"(INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,
                          CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA,
                          CODIGO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA, DESCONTO, SITUACAO_APROVACAO,
                          CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, SEQUENCIAL_CONTA_CORRENTE)
                       SELECT 9400 + N, 1, 1, '005005/' || N, 501, 7, 32, 341, julianday('2025-03-10'),
                              julianday('2025-04-10'), 1250.4, 2, 0.42, 0, 'A', 9851, 1,
                              (SELECT SEQUENCIAL_CONTA_CORRENTE FROM "KORVA_FIN.BANCO" WHERE CODIGO_BANCO = 341)
                         FROM (SELECT 1 N UNION ALL SELECT 2 UNION ALL SELECT 3)
                        WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIN.TITULO_RECEBER" WHERE SEQUENCIAL_TITULO_RECEBER = 9400 + N))"));
    // An INSERT yields no rows: the first step() carries it out and ends the loop, which is why
    // the body is empty.
    while (st.step()) {
    }
}

// "&Envia" on title 9403 while the company sends boletos by e-mail: the boleto generated and queued for
// the customer's finance address. The company's switch is put back afterwards, so that the demo's other
// parts keep running without e-mail.
void envia(sqlite3* db, ScriptedDialogs& dialogos, qsizetype& vistos, QTextStream& out)
{
    // The writes go through the host's Database in Oracle's dialect, with DUAL and unquoted names,
    // while the checks and listings go through Statement, with the dotted table names in quotes.
    Database& base = DataBase();
    // Remembered for the cleanup, which must tell a parameter row made here, to be deleted, from
    // one that was there before, whose switch is merely set back to NULL.
    const bool tinhaParametros = valor(db, QStringLiteral(R"(SELECT COUNT(*) FROM "KORVA_FIN.PARAMETROS" WHERE CODIGO_EMPRESA = 1)")).toInt() > 0;
    if (!tinhaParametros)
        base.Execute(QStringLiteral("INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)"));
    // The rows numbered 941 build on each other in this order: the process with its sender, the
    // text that names the process, the entity, and the entity's finance address. Each one is added
    // only when it is missing.
    base.Execute(QStringLiteral("INSERT INTO KORVA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT) "
                                "SELECT 941, 'cobranca@frigorificoexemplo.com.br' FROM DUAL WHERE NOT EXISTS "
                                "(SELECT 1 FROM KORVA.PROCESSO_NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 941)"));
    base.Execute(QStringLiteral("INSERT INTO KORVA.AUTO_TEXTO (ID_AUTO_TEXTO, ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO) "
                                "SELECT 941, 'Boleto <EMPRESA_RAZAO_SOCIAL>', 'Prezado <CLIENTE_RAZAO_SOCIAL>, segue o "
                                "boleto com vencimento em <TITULO_DATA_VENCIMENTO>: <LISTA_ANEXO>', 941 FROM DUAL "
                                "WHERE NOT EXISTS (SELECT 1 FROM KORVA.AUTO_TEXTO WHERE ID_AUTO_TEXTO = 941)"));
    base.Execute(QStringLiteral("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) SELECT 941, 941, "
                                "'Cliente da demonstração' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_VEN.ENTIDADE "
                                "WHERE ID_ENTIDADE = 941)"));
    base.Execute(QStringLiteral("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
                                "SELECT 941, 941, 'FI', 'financeiro@cliente-demonstracao.com.br' FROM DUAL WHERE NOT EXISTS "
                                "(SELECT 1 FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE_EMAIL = 941)"));
    // Links client 501 to the new entity only if it has none; a client with its own entity keeps
    // it, and with it that entity's addresses.
    base.Execute(QStringLiteral("UPDATE KORVA_FIN.CLIENTE SET ID_ENTIDADE = 941 WHERE CODIGO_CLIENTE = 501 "
                                "AND ID_ENTIDADE IS NULL"));
    // The switch is turned on last, once the text and the process it points to are in place.
    base.Execute(QStringLiteral("UPDATE KORVA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1, ID_AUTO_TEXTO = 941 "
                                "WHERE CODIGO_EMPRESA = 1"));
    try {
        const auto registro = AbreRegistroTituloReceber(static_cast<qint64>(9403));
        TF_Titulo_Receber_Novo_Detalhe_Boleto dialogo;
        dialogo.setSequencialTitulo(9403);
        dialogo.FormShow();
        dialogo.mmJustificativa->setPlainText(kJustificativa);
        out << "  título 9403, &Envia (a empresa envia boletos por e-mail):" << Qt::endl;
        // The Ok must be queued before the click, because the message comes up while B_Envia is
        // still at work.
        dialogos.queue(DialogButton::Ok);
        dialogo.B_Envia->Click();
        mostraAvisos(dialogos, vistos, out);
    } catch (...) {
        // Without this, a failure would leave e-mail switched on for the demo parts that follow.
        // The error is then passed on, so executa() still reports it.
        base.Execute(QStringLiteral("UPDATE KORVA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = NULL WHERE CODIGO_EMPRESA = 1"));
        throw;
    }
    if (tinhaParametros)
        base.Execute(QStringLiteral("UPDATE KORVA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = NULL WHERE CODIGO_EMPRESA = 1"));
    else
        base.Execute(QStringLiteral("DELETE FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
    // One line per notification of the title, with the number of its attachments counted in the
    // subquery, so a message without the boleto would show 0.
    imprime(db, out, "KORVA.NOTIFICACAO do título 9403",
            QStringLiteral(R"(SELECT N.TABELA, N.CHAVE, N.DESTINATARIO, N.ASSUNTO,
                                     (SELECT COUNT(*) FROM "KORVA.NOTIFICACAO_ANEXO" A WHERE A.ID_NOTIFICACAO = N.ID_NOTIFICACAO)
                                FROM "KORVA.NOTIFICACAO" N WHERE N.CHAVE = 9403 ORDER BY N.ID_NOTIFICACAO)"));
}

// The service's pauses before each download, shown instead of made: the stand-in has the PDF at once.
class EsperaMostrada : public Waiter
{
public:
    explicit EsperaMostrada(QTextStream& out) : m_out(out) {}
    void wait(std::chrono::milliseconds d) const override
    {
        // Whole seconds: the integer division drops the remainder, so 2500 ms would print as 2 s.
        // The call returns at once, which keeps the demo fast.
        m_out << "    [Espera] " << d.count() / 1000 << " s antes de baixar o PDF" << Qt::endl;
    }

private:
    QTextStream& m_out;
};

// "&Visualiza" on title 9404 of the account registered through the boleto service (account 90, made by
// the demo's service part), without an our-number yet: the dialog draws it, registers the title with the
// stand-in service, stores the boleto it answers and opens the batch; the engine is not involved.
void servico(sqlite3* db, ScriptedDialogs& dialogos, qsizetype& vistos, QTextStream& out)
{
    // Account 90 is not created here. When it is missing, or its remittance type is not PM, the
    // flow prints a line and returns, and the run does not count as failed.
    if (valor(db, QStringLiteral(R"(SELECT COUNT(*) FROM "KORVA_FIN.CONTA_CORRENTE"
                                     WHERE SEQUENCIAL_CONTA_CORRENTE = 90 AND TIPO_REMESSA = 'PM')"))
            .toInt()
        == 0) {
        out << "  (sem a conta do serviço de boletos: título 9404 não emitido)" << Qt::endl;
        return;
    }
    Database& base = DataBase();
    // The insert names no NUMERO_TITULO_BANCO, which leaves the title without the bank's number
    // and so in need of registration.
    base.Execute(QStringLiteral(
        "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
        "NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, CODIGO_BANCO, "
        "SEQUENCIAL_CONTA_CORRENTE, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA, DESCONTO, "
        "SITUACAO_APROVACAO, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO) SELECT 9404, 1, 1, '005005/4', 501, 7, 32, 341, "
        "90, TO_DATE('10/03/2025', 'DD/MM/YYYY'), TO_DATE('10/04/2025', 'DD/MM/YYYY'), 980, 2, 0.3, 0, 'A', 9851, 1 "
        "FROM DUAL WHERE NOT EXISTS "
        "(SELECT 1 FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9404)"));
    // Lives until the end of the function, so it can still answer while the dialog's click is
    // running.
    ServicoBoletoSimulado simulado(qEnvironmentVariable("KORVA_BOLETO_WS_TOKEN"));
    if (!simulado.escuta())
        throw std::runtime_error("o serviço de boletos simulado não pôde escutar");
    simulado.pdf = ServicoBoletoSimulado::pdfSimples(QStringLiteral("Boleto 9404 - titulo 005005/4 - servico simulado"));
    // Prints each request as it is served, so the output shows the calls in their real order among
    // the waits and messages.
    simulado.aoAtender = [&out](const ServicoBoletoSimulado::Pedido& p, int status) {
        out << "    [Serviço] " << p.metodo << ' ' << p.caminho << " -> " << status << Qt::endl;
    };
    for (const char* nome : {"BOLETO_WS_ENDERECO", "BOLETO_WS_ENDERECO_IMPRESSAO"}) {
        ParamList p;
        p.CreateParam(QStringLiteral("NAME")).setValue(QString::fromLatin1(nome));
        // Deleting first leaves one row per name, whatever was there. VALUE joins the list only
        // after this statement, which has no such parameter.
        base.Execute(QStringLiteral("DELETE FROM SYS.SETTINGS WHERE NAME = :NAME"), p);
        p.CreateParam(QStringLiteral("VALUE")).setValue(simulado.endereco());
        base.Execute(QStringLiteral("INSERT INTO SYS.SETTINGS (NAME, VALUE) VALUES (:NAME, :VALUE)"), p);
    }
    const EsperaMostrada espera(out);
    setWaiterForTesting(&espera);
    // Removes the waiter when the function is left, by an exception too. It is declared after
    // espera and therefore destroyed before it, so the global never points at a dead object.
    struct Restaura
    {
        ~Restaura() { setWaiterForTesting(nullptr); }
    } restaura;
    const auto registro = AbreRegistroTituloReceber(static_cast<qint64>(9404));
    TF_Titulo_Receber_Novo_Detalhe_Boleto dialogo;
    dialogo.setSequencialTitulo(9404);
    dialogo.FormShow();
    dialogo.mmJustificativa->setPlainText(kJustificativa);
    out << "  título 9404 da conta 90 (remessa \"PM\"), sem nosso número, &Visualiza:" << Qt::endl;
    dialogo.B_Visualiza->Click();
    mostraAvisos(dialogos, vistos, out);
    // The left join keeps the title's line even when no boleto was stored; the columns of the
    // boleto are then empty.
    imprime(db, out, "KORVA_FIN.TITULO_RECEBER 9404 e seus boletos",
            QStringLiteral(R"(SELECT T.NUMERO_TITULO_BANCO, T.ID_INTEGRACAO_PLUGBOLETO, T.TIPO_REMESSA, B.ORIGEM,
                                     B.JUSTIFICATIVA, B.NOME_ARQUIVO
                                FROM "KORVA_FIN.TITULO_RECEBER" T
                                LEFT JOIN "KORVA_FIN.TITULO_RECEBER_BOLETO" B
                                  ON B.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
                               WHERE T.SEQUENCIAL_TITULO_RECEBER = 9404)"));
}

// A complementary boleto of title 9402: the new title and the conversion that settles 9402 written by
// "&Gravar", then "&Imprime" opens the issue dialog on the new title (the pair is approved by now).
void complementar(sqlite3* db, ScriptedDialogs& dialogos, qsizetype& vistos, QTextStream& out)
{
    const auto registro = AbreRegistroTituloReceber(static_cast<qint64>(9402));
    // Declared ahead of the window, so that the opener installed further down is cleared on any
    // way out, including an exception from the saving.
    struct Restaura
    {
        ~Restaura() { setAberturaEmissaoBoleto({}); }
    } restaura;
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar janela;
    // Set before the captions are adjusted and the form is shown, so that both work with this
    // origin.
    janela.v_origem_processo = QStringLiteral("C");
    janela.AjustaLegenda();
    janela.FormShow();
    out << "  boleto complementar do título 9402, número " << janela.edtTitulo->text() << ", &Gravar:" << Qt::endl;
    // Saving ends in a message, and its Ok must be waiting before the handler is called.
    dialogos.queue(DialogButton::Ok);
    janela.B_GravarClick();
    mostraAvisos(dialogos, vistos, out);
    // The host answers the issue dialog as a clerk would: the justification typed, then "&Visualiza".
    setAberturaEmissaoBoleto([](QWidget*, double titulo, bool opcao) {
        // Runs inside b_imprimeClick() and gets the number of the new title, not 9402. It opens a
        // register of its own on that title, separate from the outer one, and holds it for as long
        // as the dialog is in use.
        const auto registro = AbreRegistroTituloReceber(static_cast<qint64>(titulo));
        TF_Titulo_Receber_Novo_Detalhe_Boleto dialogo;
        dialogo.setSequencialTitulo(titulo);
        // Passed on as received: the window that asks for the issue decides whether the choice of
        // document value is offered.
        dialogo.habilitaOpcaoValorDocumento(opcao);
        dialogo.FormShow();
        dialogo.mmJustificativa->setPlainText(kJustificativa);
        dialogo.B_Visualiza->Click();
    });
    out << "  &Imprime:" << Qt::endl;
    janela.b_imprimeClick();
    mostraAvisos(dialogos, vistos, out);
    // The new title is found through SEQUENCIAL_TITULO_ANTERIOR, which points back to 9402,
    // because its own key was given during the saving and is not known here.
    imprime(db, out, "KORVA_FIN.TITULO_RECEBER gerado do título 9402 e seu boleto",
            QStringLiteral(R"(SELECT T.NUMERO_TITULO, T.VALOR, B.ORIGEM, B.NOME_ARQUIVO
                                FROM "KORVA_FIN.TITULO_RECEBER" T
                                LEFT JOIN "KORVA_FIN.TITULO_RECEBER_BOLETO" B
                                  ON B.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
                               WHERE T.SEQUENCIAL_TITULO_ANTERIOR = 9402)"));
    imprime(db, out, "KORVA_FIN.ITEM_CONVERSAO_RECEBER",
            QStringLiteral(R"(SELECT SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO, ORIGEM
                                FROM "KORVA_FIN.ITEM_CONVERSAO_RECEBER" ORDER BY SEQUENCIAL_ITEM_CONVERSAO)"));
}

void fluxos(sqlite3* db, ScriptedDialogs& dialogos, QTextStream& out)
{
    // One counter for the whole sequence. The steps below run in this order because later ones use
    // what earlier ones stored, and an exception skips the rest.
    qsizetype vistos = 0;
    criaTitulos(db);
    {
        // Kept in a block of its own, so the dialog and its register are gone before the next
        // title opens another pair.
        const auto registro = AbreRegistroTituloReceber(static_cast<qint64>(9401));
        TF_Titulo_Receber_Novo_Detalhe_Boleto dialogo;
        dialogo.setSequencialTitulo(9401);
        dialogo.FormShow();
        // Index 2 is the option printed below as "Valor Atualizado". The click handler is called
        // by hand so that the dialog takes the choice in before the boleto is issued.
        dialogo.rdgValorDocumento->setItemIndex(2);
        dialogo.rdgValorDocumentoClick();
        dialogo.mmJustificativa->setPlainText(kJustificativa);
        out << "  título 9401, \"Valor Atualizado\" na data base "
            << dialogo.edtDataBase->Date().toString(QStringLiteral("dd/MM/yyyy")) << ", &Visualiza:" << Qt::endl;
        dialogo.B_Visualiza->Click();
        out << "  &Visualiza de novo (o boleto gravado, sem gerar outro):" << Qt::endl;
        // The same dialog is asked twice on purpose: the second click must bring back the stored
        // file, so the listing below should not gain a line from it.
        dialogo.B_Visualiza->Click();
        mostraAvisos(dialogos, vistos, out);
    }
    imprime(db, out, "KORVA_FIN.TITULO_RECEBER_BOLETO do título 9401 por este diálogo",
            QStringLiteral(R"(SELECT SEQUENCIAL_TITULO_RECEBER, ORIGEM, VALOR_BOLETO, JUSTIFICATIVA, NOME_ARQUIVO
                                FROM "KORVA_FIN.TITULO_RECEBER_BOLETO"
                               WHERE SEQUENCIAL_TITULO_RECEBER = 9401 AND JUSTIFICATIVA = ?1 ORDER BY 1)"),
            kJustificativa);

    // The pair of title 9402 in homologation, then approved, then its wallet's protest days changed.
    const QString par = QStringLiteral(R"(SELECT NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE),
                                                 T.ID_ESPECIE_COBRANCA, EC.ID_CARTEIRA
                                            FROM "KORVA_FIN.TITULO_RECEBER" T
                                            JOIN "KORVA_FIN.BANCO" B ON B.CODIGO_BANCO = T.CODIGO_BANCO
                                            JOIN "KORVA_FIN.ESPECIE_COBRANCA" EC
                                              ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
                                           WHERE T.SEQUENCIAL_TITULO_RECEBER = 9402)");
    // The title's own account wins and the bank's serves as fallback, through NVL. Species and
    // wallet are fetched along with it, because homologation is kept per account and species while
    // the protest days belong to the wallet.
    Statement st(db, par);
    if (!st.step())
        throw std::runtime_error("título 9402 não encontrado");
    const qint64 conta = st.value(0).toLongLong();
    const qint64 especie = st.value(1).toLongLong();
    const qint64 carteira = st.value(2).toLongLong();
    Database& base = DataBase();
    // Hands over just the parameters that the statement names: the wallet updates get CARTEIRA
    // alone, the homologation statements CONTA and ESPECIE.
    const auto executa = [&base, conta, especie, carteira](const QString& sql) {
        ParamList p;
        if (sql.contains(QLatin1String(":CONTA")))
            p.CreateParam(QStringLiteral("CONTA")).setValue(conta);
        if (sql.contains(QLatin1String(":ESPECIE")))
            p.CreateParam(QStringLiteral("ESPECIE")).setValue(especie);
        if (sql.contains(QLatin1String(":CARTEIRA")))
            p.CreateParam(QStringLiteral("CARTEIRA")).setValue(carteira);
        base.Execute(sql, p);
    };
    // Removed and inserted anew, so the pair starts out as not approved whatever the database held
    // before.
    executa(QStringLiteral("DELETE FROM KORVA_FIN.HOMOLOGACAO_BOLETO WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA "
                           "AND ID_ESPECIE_COBRANCA = :ESPECIE"));
    // MAX over an empty table is NULL, so the first key becomes 0 + 1 = 1. The aggregate yields
    // exactly one row in either case, hence one insert.
    executa(QStringLiteral("INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, "
                           "ID_ESPECIE_COBRANCA, HOMOLOGADO) SELECT NVL(MAX(ID_HOMOLOGACAO_BOLETO), 0) + 1, :CONTA, "
                           ":ESPECIE, NULL FROM KORVA_FIN.HOMOLOGACAO_BOLETO"));
    // The starting value for the comparison: the first batch runs with 5 days, and the later
    // change to 10 is what the second batch has to notice.
    executa(QStringLiteral("UPDATE KORVA_FIN.CARTEIRA SET DIAS_PROTESTO = 5 WHERE ID_CARTEIRA = :CARTEIRA"));
    out << "  título 9402 em lote, conta " << conta << " e espécie " << especie << " em homologação:" << Qt::endl;
    // Only the first batch gets an answer prepared, for the message about a pair that is still in
    // homologation.
    dialogos.queue(DialogButton::Ok);
    emiteEmLote(9402);
    mostraAvisos(dialogos, vistos, out);
    // The approval and the new protest days both have to be stored before the second batch;
    // together they lead to the one divergence that executa() counts.
    executa(QStringLiteral("UPDATE KORVA_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = 1 WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA "
                           "AND ID_ESPECIE_COBRANCA = :ESPECIE"));
    executa(QStringLiteral("UPDATE KORVA_FIN.CARTEIRA SET DIAS_PROTESTO = 10 WHERE ID_CARTEIRA = :CARTEIRA"));
    out << "  o par homologado, os dias de protesto da carteira de 5 para 10, título 9402 em lote de novo:" << Qt::endl;
    emiteEmLote(9402);
    mostraAvisos(dialogos, vistos, out);
    envia(db, dialogos, vistos, out);
    servico(db, dialogos, vistos, out);
    complementar(db, dialogos, vistos, out);
    // Ordered by key, so the lines follow the sequence in which the history was written.
    imprime(db, out, "KORVA_FIN.HISTORICO_HOMOLOGACAO",
            QStringLiteral(R"(SELECT SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, TIPO, SEQUENCIAL_TITULO_RECEBER, USUARIO
                                FROM "KORVA_FIN.HISTORICO_HOMOLOGACAO" ORDER BY ID_HISTORICO_HOMOLOGACAO)"));
    // USERENV limits this listing to the divergences of the current session, while the count in
    // executa() covers the whole table.
    imprime(db, out, "KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO desta sessão",
            QStringLiteral(R"(SELECT SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, SEQUENCIAL_TITULO_RECEBER,
                                     CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO
                                FROM "KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"
                               WHERE SESSAO = USERENV('SESSIONID'))"));
}

} // namespace

namespace DemoDialogoBoleto {

bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    out << "Diálogo de emissão de boleto:" << Qt::endl;
    // Becomes false after an exception, an unexpected dialog, a wrong number of divergences or a
    // missing picture. The flows run once per database, but the picture is drawn on each run.
    bool ok = true;
    QDir().mkpath(pasta);
    // A single boleto with the demo's justification is enough to count as done, which keeps the
    // same titles from being issued again.
    const bool feito = valor(db,
                             QStringLiteral(R"(SELECT COUNT(*) FROM "KORVA_FIN.TITULO_RECEBER_BOLETO" WHERE JUSTIFICATIVA = ?1)"),
                             kJustificativa)
                           .toInt()
                       > 0;
    if (feito) {
        out << "  (já feito neste banco de demonstração)" << Qt::endl;
    } else {
        // The dialog runs in korva-host on its own data module over the same connection; every answer
        // is prepared, and the engine's files go beside the database.
        TDataModule_Library modulo;
        modulo.Database1.AdoptHandle(db);
        setDataModule_Library(&modulo);
        ScriptedDialogs dialogos;
        ShellDaDemo shell(pasta, out);
        // The shell has to be in place before the flows start, since the first boleto shown
        // already goes through it.
        setDesktopShellForTesting(&shell);
        try {
            fluxos(db, dialogos, out);
        } catch (const std::exception& e) {
            out << "Erro no diálogo de boleto: " << QString::fromUtf8(e.what()) << Qt::endl;
            ok = false;
        }
        // Looked at after success and failure alike: a message with no prepared answer fails the
        // run even when no exception came up.
        for (const QString& t : dialogos.unexpected()) {
            out << "  Diálogo inesperado: " << t << Qt::endl;
            ok = false;
        }
        // The globals are cleared while the objects they point to still exist. The handle is
        // released as well, because the connection belongs to the caller and is used again right
        // below for the count.
        setDesktopShellForTesting(nullptr);
        setDataModule_Library(nullptr);
        modulo.Database1.ReleaseHandle();
        const int divergencias = valor(db, QStringLiteral(R"(SELECT COUNT(*) FROM "KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"
                                                             WHERE CAMPO_ALTERADO = 'Dias Protesto')"))
                                     .toInt();
        // One is the expected number: the protest days changed once, from 5 to 10, between the two
        // batches of title 9402. None would mean that the change went unnoticed, and more that it
        // was recorded again.
        if (divergencias != 1) {
            out << "  Esperava uma divergência \"Dias Protesto\"." << Qt::endl;
            ok = false;
        }
    }
    const QString png = QDir(pasta).filePath(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Boleto.png"));
    // The loaded library draws the dialog over its register opened on the title.
    library.abreRegistroTituloReceber(9401);
    const bool desenhada = library.desenhaJanela("TF_Titulo_Receber_Novo_Detalhe_Boleto", png);
    // Closed before the result is looked at, so the register does not stay open in the library
    // when the drawing failed.
    library.fechaRegistroTituloReceber();
    if (desenhada) {
        out << "Imagem da janela TF_Titulo_Receber_Novo_Detalhe_Boleto: " << png << Qt::endl;
    } else {
        out << "Janela TF_Titulo_Receber_Novo_Detalhe_Boleto não desenhada." << Qt::endl;
        ok = false;
    }
    return ok;
}

} // namespace DemoDialogoBoleto
