/*
 * Prints a batch of seeded supplier cheques through the batch window and sends every output to
 * files in a "cheques" folder. The entry point seeds, draws the windows, points the workstation's
 * settings at that folder and then lets execucao work the window: choose the account, bring a
 * printed cheque back, change a payee, print, and issue receipts. Callbacks for the modal dialogs
 * are registered just before the click that opens each, and the general questions are answered
 * from a queue. The environment variable, the global data module and the borrowed connection are
 * put back afterwards.
 */
#include "hostsim/DemoChequesPemarol.h"

#include "framework/TNumEdit.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoRemessas.h"
#include "hostsim/KorvaLibrary.h"
#include "payments/TF_Impressao_Cheque_Adiciona_Pemarol.h"
#include "payments/TF_Impressao_Cheque_Modifica_Pemarol.h"
#include "payments/TF_Impressao_Cheque_Pemarol.h"
#include "payments/TF_Impressao_Cheque_Pemarol_Numero.h"
#include "payments/TF_Relatorio_Recibo.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/report/Report.h"
#include "platform/textprint/TextFileWriter.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTextStream>

using DemoApoio::quandoModal;
using namespace Qt::StringLiterals;

namespace {

// Bank 237 gets a cheque layout (three cheques of 80 columns to a sheet) unless it has one; agency and
// account 9731; titles 9731 to 9733 of supplier 9731 paid by cheques 9731 and 9732; a cheque of
// commitment 9731 (9733), one already printed last month (9734, "4411") and one whose number is no
// number (9735).
constexpr auto kSemeia = R"(
    UPDATE "KORVA_FIN.BANCO" SET LARGURA = 80, QUANTIDADE_CHEQUES = 3, QUANTIDADE_LINHAS = 12, IMPRESSAO_OITAVOS = 1,
        LINHA_VALOR = 1, COLUNA_VALOR = 58, LINHA_EXTENSO1 = 3, COLUNA_EXTENSO1 = 2, LINHA_EXTENSO2 = 4, COLUNA_EXTENSO2 = 1,
        LINHA_NOMINAL = 6, COLUNA_NOMINAL = 4, LINHA_DATA = 8, COLUNA_DATA = 30, LINHA_ANO = 8, COLUNA_ANO = 74
     WHERE CODIGO_BANCO = 237 AND LARGURA IS NULL;
    UPDATE "KORVA_FIS.EMPRESA" SET CIDADE = 'Chapecó' WHERE CODIGO_EMPRESA = 1 AND CIDADE IS NULL;
    INSERT INTO "KORVA_FIN.AGENCIA" (CODIGO_BANCO, CODIGO_AGENCIA, NOME, SEQUENCIAL_AGENCIA)
    VALUES (237, 9731, 'Agência Cheques', 9731);
    INSERT INTO "KORVA_FIN.CONTA_CORRENTE" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA,
        SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME_CONTA, ATIVA)
    VALUES (9731, 1, 237, 9731, 9731, '97310', 'Conta cheques fornecedores', 'S');
    INSERT INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, SITUACAO, RAZAO_SOCIAL, CGC, TIPO_PESSOA, ENDERECO, NUMERO,
        CIDADE, UF)
    VALUES (9731, 'A', 'Cooperativa Agrícola Vale Verde', '11444777000161', 'J', 'Rua das Palmeiras', '120', 'Xanxerê', 'SC');
    INSERT INTO "KORVA_GER.EMPENHO" (CODIGO_EMPENHO, DESCRICAO) VALUES (9731, 'Reforma do galpão de ração');
    INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
        CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR,
        SITUACAO_APROVACAO, USUARIO_CRIACAO)
    SELECT 9730 + I, 1, 1, 'NF-973' || I, 9731, 1, 'M', julianday('now', 'localtime', 'start of day', '-20 days'),
           julianday('now', 'localtime', 'start of day'), julianday('now', 'localtime', 'start of day'), V, 'A', 'KORVA'
      FROM (SELECT 1 I, 1000.00 V UNION ALL SELECT 2, 500.00 UNION ALL SELECT 3, 320.75);
    UPDATE "KORVA_FIN.TITULO_PAGAR" SET NUMERO_TITULO_BANCO = '237-88410' WHERE SEQUENCIAL_TITULO_PAGAR = 9731;
    UPDATE "KORVA_FIN.TITULO_PAGAR" SET NUMERO_TITULO_BANCO = '.' WHERE SEQUENCIAL_TITULO_PAGAR = 9732;
    INSERT INTO "KORVA_FIN.MOVIMENTO_BANCARIO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR,
        CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, NOMINAL, CODIGO_EMPENHO)
    SELECT 9730 + I, 9731, julianday('now', 'localtime', 'start of day', D || ' days'), V, 'CHE', DOC, N, E
      FROM (SELECT 1 I, 0 D, 1500.00 V, '-' DOC, 'Cooperativa Agrícola Vale Verde' N, NULL E UNION ALL
            SELECT 2, 0, 320.75, '-', 'Coop. Vale Verde', NULL UNION ALL
            SELECT 3, 0, 2480.00, '-', 'Construtora Oeste Ltda', 9731 UNION ALL
            SELECT 4, -30, 150.00, '4411', 'Transportes Serra Azul', NULL UNION ALL
            SELECT 5, -40, 90.00, 'A17', 'Posto Rodovia', NULL);
    INSERT INTO "KORVA_FIN.PAGAMENTO_TITULO" (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO,
        VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2)
    SELECT M, T, julianday('now', 'localtime', 'start of day'), V, V, 0, 0, 0, 0
      FROM (SELECT 9731 M, 9731 T, 1000.00 V UNION ALL SELECT 9731, 9732, 500.00 UNION ALL SELECT 9732, 9733, 320.75);
)";

// True when the query gives at least one row; the value selected does not matter.
bool existe(sqlite3* db, const QString& sql)
{
    Statement st(db, sql);
    return st.step();
}

/// Every cheque the add dialog lists ("Impressos" within the last 60 days) back into the batch.
void adicionaImpressos(TF_Impressao_Cheque_Pemarol& janela)
{
    // Registered first, because b_adicionaClick at the end opens the dialog that this callback
    // works.
    DemoApoio::quandoModalDe<TF_Impressao_Cheque_Adiciona_Pemarol>([](TF_Impressao_Cheque_Adiciona_Pemarol& janelaModal) {
        auto* d = &janelaModal;
        d->RG_Tipo->setItemIndex(1);
        // The handler is called by hand after the index is set, so the dialog takes up the new
        // choice before the dates are filled in and the query runs.
        d->RG_TipoClick();
        // Sixty days back covers the seeded cheques dated 30 and 40 days ago as well as those
        // printed today.
        d->DateEdit1->setDate(QDate::currentDate().addDays(-60));
        d->DateEdit2->setDate(QDate::currentDate());
        d->b_executaClick();
        // Each B_SairClick has to take the current row out of the list, as that is what ends this
        // loop. First() is repeated because the cursor's place after a removal should not be
        // relied on.
        while (!d->Q_Cheques->IsEmpty()) {
            d->Q_Cheques->First();
            d->B_SairClick();
        }
        d->B_CancelaClick();
    });
    janela.b_adicionaClick();
}

// Here pasta is the "cheques" folder, not the one given to the demo. Errors are left to the
// caller, which still has to restore the workstation's settings.
void execucao(sqlite3* db, const QString& pasta, QTextStream& out)
{
    TF_Impressao_Cheque_Pemarol janela;
    // Bank, agency and account are entered in the order of the form, each followed by its exit
    // handler, since values set from code don't move the focus that would trigger it.
    janela.AdrockSpinEdit1->setValue(237);
    janela.AdrockSpinEdit1Exit();
    janela.Edit1->setText(u"9731"_s);
    janela.Edit1Exit();
    // Zeroed beforehand, so a number shown below as proposed has come from the window's handlers.
    janela.E_Inicial->setValue(0);
    janela.AdrockSpinEdit2->setValue(97310);
    janela.AdrockSpinEdit2Exit();
    janela.b_executaClick();
    out << "  Conta " << janela.E_NomeConta->text() << ": " << janela.LinhasLote() << " cheques no lote, Inicial proposto "
        << janela.E_Inicial->Value() << Qt::endl;

    // The batch count is printed before and after this call, which makes the effect of bringing
    // printed cheques back visible.
    adicionaImpressos(janela);
    out << "  Cheque impresso 4411 adicionado de volta: " << janela.LinhasLote() << " cheques no lote" << Qt::endl;

    // The cursor has to stand on cheque 9732 before b_modificaClick, as the dialog edits the
    // current row.
    janela.TB_Work_Cheque->Locate(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s, 9732);
    DemoApoio::quandoModalDe<TF_Impressao_Cheque_Modifica_Pemarol>([](TF_Impressao_Cheque_Modifica_Pemarol& janelaModal) {
        auto* d = &janelaModal;
        // As typed into "Nominal": the row is in edit while the dialog shows.
        d->MainTable->FieldByName(u"NOMINAL"_s).setAsString(u"Cooperativa Agrícola Vale Verde - Filial"_s);
        d->B_OKClick();
    });
    janela.b_modificaClick();
    out << "  Favorecido do cheque 9732 trocado para \"Cooperativa Agrícola Vale Verde - Filial\"" << Qt::endl;

    int trabalho = 0;
    // The first document printed becomes frentes.txt and a later one versos.txt, told apart just
    // by the counter. The order in which the window prints thus decides the names.
    janela.RDprint.Destino = [&](const TextDocument& d) {
        const QString arquivo = QDir(pasta).filePath(++trabalho == 1 ? u"frentes.txt"_s : u"versos.txt"_s);
        TextFileWriter::write(d, arquivo, {});
        out << "  Arquivo: " << arquivo << Qt::endl;
    };
    // Takes the place of preview or printer for the window's reports. The report's Name tells
    // receipts from the cheque list, so renaming TF_Recibo_Cheque would send the receipts to the
    // list's file.
    janela.SaidaRelatorio = [&](Report& r, bool) {
        const QString arquivo = QDir(pasta).filePath(r.Name == u"TF_Recibo_Cheque"_s ? u"recibos.pdf"_s : u"relacao-cheques.pdf"_s);
        r.ExportToPdf(arquivo);
        out << "  Arquivo: " << arquivo << Qt::endl;
    };
    // Has to be waiting before B_PrintClick, which opens this dialog in the middle of the
    // printing.
    DemoApoio::quandoModalDe<TF_Impressao_Cheque_Pemarol_Numero>([](TF_Impressao_Cheque_Pemarol_Numero& janelaModal) {
        auto* d = &janelaModal;
        d->SpinEdit1->setValue(1);
        d->B_OKClick();
    });
    janela.B_PrintClick();
    // These two paths are just announced here; the files themselves come from the printing, which
    // finds their places in the workstation's settings.
    out << "  Arquivo: " << QDir(pasta).filePath(u"Cheque.txt"_s) << Qt::endl;
    out << "  Arquivo: " << QDir(pasta).filePath(u"impressora.prn"_s) << " (a impressora de texto da estação)" << Qt::endl;
    // The range takes in the five seeded movements, so the ones that were not numbered now can be
    // compared with those that were.
    DemoApoio::imprime(db, out, "  Números dados aos movimentos (chave, documento, favorecido):",
                       R"(SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, DOCUMENTO, NOMINAL FROM "KORVA_FIN.MOVIMENTO_BANCARIO"
                           WHERE SEQUENCIAL_MOVIMENTO_BANCARIO BETWEEN 9731 AND 9739 ORDER BY 1)");

    // The receipts of the printed cheques, brought back to the batch and selected.
    adicionaImpressos(janela);
    janela.B_selecionarClick();
    // Works on the batch of janela, so the cheques have to be added and selected before this
    // point.
    TF_Relatorio_Recibo recibos(janela);
    // Accepts the printer choice without showing a dialog, so the run does not stop for it.
    recibos.DialogoImpressora = [] { return true; };
    // The preview button is passed as the sender, so the handler acts as if that button had been
    // pressed.
    recibos.B_ImprimeClick(recibos.B_Visualiza);
}

} // namespace

// Does nothing when account 9731 is there, as the inserts would repeat their keys, or when bank
// 237 is missing, since the agency and account belong to it.
void semeiaChequesPemarolDemo(sqlite3* db)
{
    if (existe(db, u"SELECT 1 FROM \"KORVA_FIN.CONTA_CORRENTE\" WHERE SEQUENCIAL_CONTA_CORRENTE = 9731"_s)
        || !existe(db, u"SELECT 1 FROM \"KORVA_FIN.BANCO\" WHERE CODIGO_BANCO = 237"_s))
        return;
    // The seeded amounts agree with each other: cheque 9731 of 1500,00 pays titles of 1000,00 and
    // 500,00, and cheque 9732 pays the one of 320,75. Cheque 9733 has a commitment in place of
    // titles.
    execDemoSql(db, kSemeia);
}

bool executaChequesPemarolDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    out << "Impressão de cheques em lote:" << Qt::endl;
    const QString cheques = QDir(pasta).filePath(u"cheques"_s);
    QDir().mkpath(cheques);
    bool ok = true;
    try {
        semeiaChequesPemarolDemo(db);
        // The pictures first: a window drawn later would empty the demo window's work table on closing.
        ok = DemoApoio::desenhaJanelas(library, cheques,
            {"TF_Impressao_Cheque_Pemarol", "TF_Impressao_Cheque_Adiciona_Pemarol",
             "TF_Impressao_Cheque_Modifica_Pemarol", "TF_Impressao_Cheque_Pemarol_Numero", "TF_Relatorio_Recibo"},
            out, "  ") && ok;
        // A document of '-' means that movement 9731 has no number yet. Printing gives it one, so
        // a second run stops here with the pictures redrawn and their result returned.
        if (!existe(db, u"SELECT 1 FROM \"KORVA_FIN.MOVIMENTO_BANCARIO\" WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 9731 "
                        "AND DOCUMENTO = '-'"_s)) {
            out << "  Já feito neste banco." << Qt::endl;
            return ok;
        }
        // The workstation of the run: Cheque.txt in cheques/, the text printer a file beside it.
        const QByteArray anterior = qgetenv("KORVA_ESTACAO_INI");
        const QString ini = QDir(cheques).filePath(u"estacao.ini"_s);
        {
            // The inner block matters: QSettings writes its file at the latest when it is
            // destroyed, so the ini is complete before the variable names it.
            QSettings s(ini, QSettings::IniFormat);
            s.setValue(u"cheques/pasta"_s, cheques);
            s.setValue(u"portas/LPT1"_s, QDir(cheques).filePath(u"impressora.prn"_s));
        }
        // Set before the demo window is created, so whatever it reads from the workstation's
        // settings comes from this run's ini.
        qputenv("KORVA_ESTACAO_INI", ini.toLocal8Bit());
        TDataModule_Library modulo;
        modulo.Database1.AdoptHandle(db);
        setDataModule_Library(&modulo);
        ScriptedDialogs dialogos;
        // Answers queued ahead for the questions asked during execucao, as nobody is there to
        // reply.
        for (int i = 0; i < 4; ++i)
            dialogos.queue(DialogButton::Yes);
        // Caught here and not by the outer handler, so that the messages are still listed and the
        // module, connection and variable are restored after a failure.
        try {
            execucao(db, cheques, out);
        } catch (const std::exception& e) {
            out << "Erro na impressão de cheques: " << QString::fromUtf8(e.what()) << Qt::endl;
            ok = false;
        }
        for (const ScriptedDialogs::Shown& s : dialogos.shown())
            out << "  [" << s.caption << "] " << s.text << Qt::endl;
        // The global pointer is cleared and the connection given back while modulo still exists;
        // the connection belongs to the caller, who goes on using it.
        setDataModule_Library(nullptr);
        modulo.Database1.ReleaseHandle();
        // A null value means the variable was not set before, so it is removed again and not left
        // behind as an empty one.
        if (anterior.isNull())
            qunsetenv("KORVA_ESTACAO_INI");
        else
            qputenv("KORVA_ESTACAO_INI", anterior);
    } catch (const std::exception& e) {
        out << "Erro na impressão de cheques: " << QString::fromUtf8(e.what()) << Qt::endl;
        ok = false;
    }
    return ok;
}
