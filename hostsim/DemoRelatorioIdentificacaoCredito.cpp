/*
 * Prints the analytic report of credit identification to a PDF by driving the search window and
 * its options dialog, then lists the same period's credits straight from the database for
 * comparison. The script fills in the search and runs it, registers the handler for the options
 * dialog and clicks the print button. Errors inside that handler are carried out of the modal loop
 * and thrown again afterwards.
 */
#include "hostsim/DemoRelatorioIdentificacaoCredito.h"

#include "credit-identification/TF_Identificacao_Credito.h"
#include "credit-identification/TF_Rel_Identificacao_credito.h"
#include "hostsim/DemoApoio.h"
#include "platform/core/Clock.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTextStream>

#include <exception>
#include <stdexcept>

namespace {

// The company is chosen before FormShow, both in the combo box and in its dataset. Setting the
// account's text moves no focus, so the exit handler is called by hand.
void roteiro(const QString& pdf)
{
    TF_Identificacao_Credito registro;
    registro.DBLookupComboBox1->setCurrentIndex(registro.DBLookupComboBox1->findData(1));
    registro.Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), 1);
    registro.FormShow();
    registro.Edit2->setText(QStringLiteral("94520"));
    registro.Edit2Exit();
    // The search starts 30 days back, and the listing in executa uses the same span; change both
    // together.
    registro.AdrockDateTimeEdit1->setDate(localClock().now().date().addDays(-30));
    for (QCheckBox* c : {registro.cbPendentes, registro.cbIdentificados, registro.cbEstornados})
        c->setChecked(true);
    registro.b_executaClick();

    // "Imprime" opens the options; "Analítico" and "&Imprime" print to the file the printer names.
    std::exception_ptr erro;
    DemoApoio::quandoModal(
        [&](QWidget* w) {
            auto& opcoes = *static_cast<TF_Rel_Identificacao_credito*>(w);
            try {
                opcoes.RbAnalitico->setChecked(true);
                opcoes.Printer().setOutputFormat(QPrinter::PdfFormat);
                opcoes.Printer().setOutputFileName(pdf);
                opcoes.B_Imprime->Click();
            } catch (...) {
                // An exception must not pass through Qt's event loop. It is kept here, the dialog
                // is still closed by B_Sair, and the error is thrown again once the click on
                // B_Print has returned.
                erro = std::current_exception();
            }
            opcoes.B_Sair->Click();
        },
        [](QWidget* w) { return qobject_cast<TF_Rel_Identificacao_credito*>(w) != nullptr; });
    registro.B_Print->Click();
    if (erro)
        std::rethrow_exception(erro);
    if (!QFileInfo(pdf).isFile() || QFileInfo(pdf).size() == 0)
        throw std::runtime_error("relatório não gravado: " + pdf.toStdString());
}

} // namespace

namespace DemoRelatorioIdentificacaoCredito {

bool executa(sqlite3* db, const QString& pasta, QTextStream& out)
{
    out << "Relatório analítico de identificação de créditos (conta 94520):" << Qt::endl;
    const QString pdf = QDir(pasta).filePath(QStringLiteral("Identificacao_Creditos_Analitico.pdf"));
    // Without this, an old PDF would pass the script's check for a file that exists and isn't
    // empty.
    QFile::remove(pdf);
    const bool ok = DemoApoio::comJanelas(db, out, {.erro = "Erro no relatório de identificação de créditos: ", .empresa = 1},
                                          [&](ScriptedDialogs&) { roteiro(pdf); });
    if (ok)
        out << "  PDF: " << pdf << Qt::endl;
    // Runs even when the report failed. The CASE tests the reversal first, so a credit both
    // identified and reversed is listed as ESTORNADO.
    DemoApoio::imprime(db, out, "Créditos do relatório (crédito, documento, valor, situação)",
                       R"(SELECT C.ID_CREDITO_INDEFINIDO, M.DOCUMENTO, printf('%.2f', C.VALOR),
                                 CASE WHEN C.USUARIO_ESTORNO IS NOT NULL THEN 'ESTORNADO'
                                      WHEN C.DATA_IDENTIFICACAO IS NOT NULL THEN 'IDENTIFICADO' ELSE 'PENDENTE' END
                            FROM "KORVA_FIN.CREDITO_INDEFINIDO" C JOIN "KORVA_FIN.MOVIMENTO_BANCARIO" M
                              ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = C.SEQUENCIAL_MOVIMENTO_BANCARIO
                           WHERE M.SEQUENCIAL_CONTA_CORRENTE = 9452
                             AND M.DATA >= julianday('now', 'localtime', 'start of day', '-30 days')
                           ORDER BY M.DATA, C.ID_CREDITO_INDEFINIDO)");
    return ok;
}

} // namespace DemoRelatorioIdentificacaoCredito
