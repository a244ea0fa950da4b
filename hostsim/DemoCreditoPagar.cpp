/*
 * Settles two supplier titles against a return credit, exports the credit register's report and
 * shows the alert that a write-off gives while another credit is pending. executa passes the seed,
 * the test for earlier completion and the script to DemoApoio::executaPasso; roteiro then runs the
 * parts in order. The windows are modal, so each part first hands quandoModal the function that
 * will work in the window and then makes the click that opens it. Credit 9697 is used up along the
 * way, while 9698 has to stay pending because the alert depends on it.
 */
#include "hostsim/DemoCreditoPagar.h"

#include "framework/reports/TF_Preview.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/DemoAdiantamentoCheques.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoRemessas.h"
#include "hostsim/KorvaLibrary.h"
#include "payments/TF_IdentificacaoCreditoPagar.h"
#include "payments/TF_IdentificacaoCreditoPagarDetalhe.h"
#include "payments/TF_IdentificacaoCreditoPagarDetalheTitulo.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Credito.h"
#include "framework/TNumEdit.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/report/Report.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTextStream>

#include <sqlite3.h>

using DemoApoio::quandoModal;

namespace {

// Supplier 9694 returned goods twice: return note 9696 (invoice 9695) gives the credit 9697 of
// 1.000,00, note 9699 (invoice 9699) the credit 9698 of 300,00 that stays pending. Its titles CRD-1
// (600,00) and CRD-2 (400,00) are settled by the first credit; CRD-3 stays open for the write-off's
// alert. Titles fall due in 20 days like the other write-off demos' ones.
constexpr auto kSemeia = R"(
    INSERT INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, SITUACAO, RAZAO_SOCIAL, NOME_FANTASIA, CGC, TIPO_PESSOA)
    VALUES (9694, 'A', 'Curtume Vale Verde Ltda', 'Vale Verde', '94694000000194', 'J');
    INSERT INTO "KORVA_FIN.TIPO_BAIXA" (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR, IMPRIME_CHEQUE_AVULSO)
    VALUES (9694, 'Crédito de devolução', 'D', 1, 0);
    INSERT INTO "KORVA_MAT.NOTA_SAIDA" (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, NUMERO_NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_INDICE,
        DATA_EMISSAO)
    SELECT N.K, N.K, N.K, 1, (SELECT MOEDA_NACIONAL FROM "KORVA.CONFIG_KORVA"), julianday('now', 'localtime', 'start of day', N.D || ' days')
      FROM (SELECT 9695 K, -6 D UNION ALL SELECT 9699, -2) N;
    INSERT INTO "KORVA_MAT.NOTA_DEVOLUCAO" (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NUMERO_NOTA, DATA)
    SELECT N.K, N.S, 1, N.K, julianday('now', 'localtime', 'start of day', N.D || ' days')
      FROM (SELECT 9696 K, 9695 S, -6 D UNION ALL SELECT 9699, 9699, -2) N;
    INSERT INTO "KORVA_FIN.CREDITO_PAGAR" (ID_CREDITO_PAGAR, CODIGO_FORNECEDOR, ID_NOTA_DEVOLUCAO, CODIGO_TIPO_BAIXA, DATA, VALOR)
    SELECT N.K, 9694, N.N, 9694, julianday('now', 'localtime', 'start of day', N.D || ' days'), N.V
      FROM (SELECT 9697 K, 9696 N, -5 D, 1000.00 V UNION ALL SELECT 9698, 9699, -1, 300.00) N;
    INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
        CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO,
        DATA_VENCIMENTO_ORIGINAL, VALOR, SITUACAO_APROVACAO, VALOR_CARTEIRA, USUARIO_CRIACAO)
    SELECT N.K, 1, 1, N.NUM, 9694, 1, (SELECT MOEDA_NACIONAL FROM "KORVA.CONFIG_KORVA"), 'M',
           julianday('now', 'localtime', 'start of day', '-10 days'),
           julianday('now', 'localtime', 'start of day', '20 days'),
           julianday('now', 'localtime', 'start of day', '20 days'), N.V, 'A', 0, 'KORVA'
      FROM (SELECT 9747 K, 'CRD-1' NUM, 600.00 V UNION ALL
            SELECT 9748, 'CRD-2', 400.00 UNION ALL
            SELECT 9749, 'CRD-3', 250.00) N;
    INSERT INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA)
    SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM "KORVA_FIN.PARAMETROS" WHERE CODIGO_EMPRESA = 1);
)";

// Pending is the value less the net payments linked to the credit. With 600,00 and 400,00 paid
// net, 9697 shows 1000 - 1000 = 0; 9698 has no payments, so IFNULL turns its NULL sum into 0 and
// leaves 300. The situation comes from the identification date and not from this difference.
constexpr auto kEstado = R"(SELECT C.ID_CREDITO_PAGAR, C.VALOR,
       C.VALOR - IFNULL((SELECT SUM(R.VALOR_LIQUIDO) FROM "KORVA_FIN.PAGAMENTO_FATURA" R
                          JOIN "KORVA_FIN.CREDITO_PAGAR_IDENTIFICADO" CI ON CI.ID_PAGAMENTO_FATURA = R.ID_PAGAMENTO_FATURA
                         WHERE CI.ID_CREDITO_PAGAR = C.ID_CREDITO_PAGAR), 0) PENDENTE,
       CASE WHEN C.DATA_IDENTIFICACAO IS NULL THEN 'Pendente' ELSE 'Identificado' END,
       DATE(C.DATA_IDENTIFICACAO), C.USUARIO_IDENTIFICACAO
  FROM "KORVA_FIN.CREDITO_PAGAR" C WHERE C.ID_CREDITO_PAGAR IN (9697, 9698) ORDER BY 1)";

// Goes from the credit through its link rows to the payments and their titles. The last column is
// the title's own write-off date, so it is empty while a title has not been written off.
constexpr auto kLiquidacoes = R"(SELECT T.NUMERO_TITULO, R.VALOR_BRUTO, R.VALOR_LIQUIDO, DATE(T.DATA_BAIXA)
  FROM "KORVA_FIN.CREDITO_PAGAR_IDENTIFICADO" CI
  JOIN "KORVA_FIN.PAGAMENTO_FATURA" R ON R.ID_PAGAMENTO_FATURA = CI.ID_PAGAMENTO_FATURA
  JOIN "KORVA_FIN.TITULO_PAGAR" T ON T.SEQUENCIAL_TITULO_PAGAR = R.SEQUENCIAL_TITULO_PAGAR
 WHERE CI.ID_CREDITO_PAGAR = 9697 ORDER BY 1)";

/// The register over the supplier's credits of the last month, both situations.
void pesquisa(TF_IdentificacaoCreditoPagar& registro)
{
    // Setting the value in code does not leave the field, so the exit handler is called for the
    // register to take the supplier in.
    registro.EdFornecedor->setValue(9694);
    registro.EdFornecedorExit();
    // The start is counted back from the register's own end date and not from today. The seeded
    // credits, dated five days and one day before seeding, fall well inside the 30 days when the
    // end date is the seeding day.
    registro.DateEdit1->setDate(registro.DateEdit2->Date().addDays(-30));
    registro.cbIdentificados->setChecked(true);
    registro.b_executaClick();
}

/// "&Detalhes" of credit 9697: CRD-1 by "&Baixar", CRD-2 by "Baixar(&Detalhes)" and the dialog's OK.
void identifica(TF_IdentificacaoCreditoPagar& registro)
{
    if (!registro.Q_Credito->Locate(QStringLiteral("ID_CREDITO_PAGAR"), 9697))
        throw std::runtime_error("o crédito 9697 não foi listado");
    // This has to be set up before B_Altera is clicked, because the click does not return until
    // the modal window has closed. A window of another type is closed at once, so that the script
    // does not hang on it.
    quandoModal([](QWidget* w) {
        auto* detalhe = qobject_cast<TF_IdentificacaoCreditoPagarDetalhe*>(w);
        if (!detalhe) {
            w->close();
            return;
        }
        // The search text is the title's key: 9747 is CRD-1 with 600,00 and 9748 is CRD-2 with
        // 400,00. Together they match the credit's 1.000,00 exactly.
        detalhe->edPesquisa->setText(QStringLiteral("9747"));
        detalhe->b_baixar->Click();
        detalhe->edPesquisa->setText(QStringLiteral("9748"));
        // A second function, for the dialog that opens from within the first window. If the dialog
        // is still visible after its OK, or is of another type, it is closed so that
        // b_baixardetalhe's click can return.
        quandoModal([](QWidget* d) {
            if (auto* titulo = qobject_cast<TF_IdentificacaoCreditoPagarDetalheTitulo*>(d))
                titulo->B_Grava->Click();
            if (d->isVisible())
                d->close();
        });
        detalhe->b_baixardetalhe->Click();
        detalhe->B_Sair->Click();
    });
    registro.B_Altera->Click();
}

/// The report's preview, saved as a PDF.
void relatorio(TF_IdentificacaoCreditoPagar& registro, const QString& pdf)
{
    // An old file would satisfy the existence test at the end even if this run exported nothing,
    // so it is removed first.
    QFile::remove(pdf);
    // The second function selects the window to work on, a TF_Preview; that is what makes the
    // static_cast in the first one valid. Closing the preview lets the print click return.
    quandoModal(
        [&pdf](QWidget* w) {
            auto* p = static_cast<TF_Preview*>(w);
            p->Relatorio->ExportToPdf(pdf);
            w->close();
        },
        [](QWidget* w) { return qobject_cast<TF_Preview*>(w) != nullptr; });
    registro.B_Print->Click();
    if (!QFile::exists(pdf))
        throw std::runtime_error("o relatório não foi gerado");
}

/// A write-off of CRD-3: the dialog shows "Existem Créditos..." and its list the pending credit 9698.
void alerta(sqlite3* db, QTextStream& out)
{
    TF_Pagamento_Titulo_Novo janela;
    janela.FormShow();
    // On its due date: the title is not paid ahead of time.
    janela.DateEdit3->setDate(QDate::currentDate().addDays(20));
    // Index and text are set in code, and the change and exit handlers are called after each one,
    // in the order in which a user would fill the fields.
    janela.ComboBox1->setCurrentIndex(0);
    janela.ComboBox1Change();
    janela.Edit1->setValue(9749);
    janela.Edit1Exit();
    janela.Edit2->setText(QStringLiteral("9701"));
    janela.Edit2Exit();
    Query& lista = *janela.Q_Titulo_Aberto;
    if (!lista.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 9749))
        throw std::runtime_error("o título CRD-3 não foi listado");
    // Marks the title for payment by writing its selection flag in the open dataset, in place of a
    // tick in the grid. Post has to come before SpeedButton3Click, so that the edit is complete
    // when the write-off starts.
    lista.Edit();
    lista.FieldByName(QStringLiteral("SELECIONADO")).setAsInteger(1);
    lista.Post();
    DemoAdiantamentoCheques::titulosAPagar(db, {9749});
    quandoModal([&out](QWidget* w) {
        auto* d = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa*>(w);
        if (!d) {
            w->close();
            return;
        }
        // The panel's visibility is printed together with the text, because the label has its text
        // whether or not the alert is displayed.
        out << "  Baixa de CRD-3: \"" << d->lbExistemCredito->text() << "\" "
            << (d->PanelCredito->isVisible() ? "visível" : "oculto") << Qt::endl;
        // Set up before the label's click handler, which opens the list. The rows are printed if
        // it is the credit list, and the window is closed in either case.
        quandoModal([&out](QWidget* l) {
            if (auto* creditos = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa_Credito*>(l)) {
                Query& q = *creditos->Q_Credito;
                for (q.First(); !q.Eof(); q.Next())
                    out << "    crédito " << q.FieldByName(QStringLiteral("ID_CREDITO_PAGAR")).AsString() << "\t"
                        << q.FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).AsString() << "\t"
                        << q.FieldByName(QStringLiteral("VALOR_PENDENTE")).DisplayText() << Qt::endl;
            }
            l->close();
        });
        d->lbExistemCreditoClick();
        // The write-off is cancelled, as it is there just to show the alert and CRD-3 is meant to
        // stay open. The close that follows covers a dialog that is still visible after the
        // cancel.
        d->B_Cancela->Click();
        if (d->isVisible())
            d->close();
    });
    janela.SpeedButton3Click();
}

// Identification comes before the alert so that 9697 is already used up and 9698 is the seeded
// credit left to list. The register is closed before the write-off window is created.
void roteiro(sqlite3* db, const QString& pasta, QTextStream& out)
{
    TF_IdentificacaoCreditoPagar registro;
    registro.show();
    pesquisa(registro);
    identifica(registro);
    out << "  Crédito 9697 (1.000,00) identificado com CRD-1 (\"&Baixar\") e CRD-2 (\"Baixar(&Detalhes)\")" << Qt::endl;
    DemoApoio::imprime(db, out, "    liquidações (título, bruto, líquido, baixa do título)", kLiquidacoes);
    DemoApoio::imprime(db, out, "    créditos (chave, valor, pendente, situação, identificação, usuário)", kEstado);
    const QString pdf = QDir(pasta).filePath(QStringLiteral("IdentificacaoCreditoFornecedor.pdf"));
    relatorio(registro, pdf);
    out << "  Relatório do registro: " << pdf << Qt::endl;
    registro.close();
    alerta(db, out);
}

} // namespace

namespace DemoCreditoPagar {

// Credit 9697 stands for the whole seed: once it exists, nothing in kSemeia is run again,
// including rows added to it later.
void semeia(sqlite3* db)
{
    Statement feito(db, QStringLiteral(R"(SELECT 1 FROM "KORVA_FIN.CREDITO_PAGAR" WHERE ID_CREDITO_PAGAR = 9697)"));
    if (!feito.step())
        execDemoSql(db, kSemeia);
}

bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    // The step counts as done once 9697 has an identification date. Its mere existence is not
    // enough, since the seed creates it without one: a database that was seeded but not identified
    // still has the script to run.
    return DemoApoio::executaPasso(
        db, library, pasta, out,
        {.titulo = "Créditos de fornecedor:",
         .feito = R"(SELECT 1 FROM "KORVA_FIN.CREDITO_PAGAR" WHERE ID_CREDITO_PAGAR = 9697 AND DATA_IDENTIFICACAO IS NOT NULL)",
         .etapa = {.erro = "Erro nos créditos de fornecedor: "},
         .semeia = [db] { semeia(db); },
         .janelas = {"TF_IdentificacaoCreditoPagar", "TF_IdentificacaoCreditoPagarDetalhe"},
         .recuo = "  "},
        [&](ScriptedDialogs&) { roteiro(db, pasta, out); });
}

} // namespace DemoCreditoPagar
