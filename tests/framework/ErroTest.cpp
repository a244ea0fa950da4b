// The error window: the translated text, the copied support text, and the accounting branch.
#include "tests/framework/FrameworkTest.h"

#include "dbserver/Registry.h"
#include "framework/TF_Erro.h"
#include "framework/TF_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/UiDriver.h"

#include <QAction>
#include <QPlainTextEdit>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ::testing::HasSubstr;

namespace {

const QString kTabela = u"KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"_s;

// Company 1 is made the current one after its row exists. The accounting tests depend on that
// choice: its name heads the report, and the clean-up of the shared table goes by its code.
class ErroTest : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        exec(u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Korva Alimentos Ltda')"_s);
        module->SetEmpresa(1);
    }

    // Inserts straight into the table instead of going through the package, so a row can belong to
    // a company other than the current one. Each row is dated today.
    void inconsistencia(int empresa, const QString& especie, const QString& descricao)
    {
        exec(u"INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)"
             " VALUES (:e, TRUNC(SYSDATE), 77, :esp, 'NF 1020', :d)"_s,
             {{u"e"_s, empresa}, {u"esp"_s, especie}, {u"d"_s, descricao}});
    }

    TF_Erro erro;
};

// A unique-key violation is shown as a sentence for the user, while the raw database text stays
// available in sMensagemTecnica. Enter is pressed in the memo itself, which must close the window
// and not handle the key as a text editor would.
TEST_F(ErroTest, ShowsTheDatabaseSentenceAndEnterClosesIt)
{
    const QString bruta = u"UNIQUE constraint failed: KORVA_FIN.BANCO.CODIGO_BANCO"_s;
    QString exibida;
    whenModal([&](QWidget* w) {
        EXPECT_EQ(w, &erro);
        exibida = erro.Memo1->toPlainText();
        UiDriver::pressEnter(erro.Memo1);
    });

    // Blocks until the handler above closes the window, so the handler has to be registered first.
    erro.Translate(nullptr, std::make_exception_ptr(DbError(bruta)));

    EXPECT_EQ(exibida, u"Registro já cadastrado! Verifique os dados informados."_s);
    EXPECT_EQ(erro.result(), QDialog::Accepted);
    EXPECT_FALSE(erro.isVisible());
    EXPECT_EQ(erro.sMensagemTecnica, bruta);
}

TEST_F(ErroTest, CopiesTheShownLinesAndTheRawMessageInTheSupportLayout)
{
    // An unknown error: the package answers with two lines, its sentence and the raw message.
    const QString bruta = u"disk I/O error"_s;
    whenModal([&](QWidget*) {
        // Copying leaves the window open. The click on SpeedButton1 is what closes it, with
        // Accepted.
        erro.Copiarinformaestcnicas1->trigger();
        UiDriver::click(erro.SpeedButton1);
    });

    erro.Translate(nullptr, std::make_exception_ptr(KorvaError(bruta)));

    ASSERT_EQ(dialogs->copiedTexts().size(), 1);
    EXPECT_EQ(dialogs->copiedTexts()[0],
              u"****** Mensagem Exibida ******\n"
              "Ocorreu um erro inesperado no banco de dados. Se o problema persistir, contate o suporte.\n"
              "disk I/O error\n"
              "\n"
              "\n"
              "****** Mensagem Técnica ******\n"
              "disk I/O error\n"_s);
    EXPECT_EQ(erro.result(), QDialog::Accepted);
}

// The marker CTB_ONLINE inside the message sends Translate to the list of inconsistencies in place
// of the error text. The second entry is dated a day earlier than the first, so ordering by date
// puts DUP above NFE, the reverse of the insertion order.
TEST_F(ErroTest, CtbOnlineListsTheRecordedInconsistenciesInsteadOfTheErrorAndClearsThem)
{
    exec(u"BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ADICIONA_INCONSISTENCIA(1, TRUNC(SYSDATE), 10, 'NFE', '501', 'Conta contábil inexistente'); END;"_s);
    exec(u"BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ADICIONA_INCONSISTENCIA(1, TRUNC(SYSDATE) - 1, 11, 'DUP', '502', 'Centro de custo obrigatório'); END;"_s);
    const QString hoje = scalar(u"SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') FROM DUAL"_s).toString();
    whenModal([&](QWidget* w) {
        // Returns the list window that is currently open, and null once Translate has returned, as
        // checked at the end. It must therefore be asked for inside the handler.
        TF_ProcessarContabilizacaoInconsistencia* lista = F_ProcessarContabilizacaoInconsistencia();
        ASSERT_EQ(w, lista);
        EXPECT_EQ(lista->Caption(), u"Inconsistências Contábeis"_s);
        ASSERT_EQ(lista->Q_Inconsistencia->RecordCount(), 2);
        EXPECT_EQ(UiDriver::gridCell(lista->cxGrid1, 0, u"Espécie"_s), u"DUP"_s) << "ordered by date";
        EXPECT_EQ(UiDriver::gridCell(lista->cxGrid1, 1, u"Descrição"_s), u"Conta contábil inexistente"_s);
        EXPECT_EQ(lista->cxGrid1->footerText(0), u"Total:2"_s);
        const QString relatorio = lista->Relatorio->Prepare().toText(true);
        EXPECT_THAT(relatorio.toStdString(), HasSubstr("KORVA ALIMENTOS LTDA"));
        EXPECT_THAT(relatorio.toStdString(), HasSubstr((hoje + u" a "_s + hoje).toStdString()));
        UiDriver::activate(lista);
        UiDriver::pressKey(lista, Qt::Key_Escape);
    });

    erro.Translate(nullptr, std::make_exception_ptr(KorvaError(u"ORA-20050: CTB_ONLINE - lançamento recusado"_s)));

    EXPECT_TRUE(erro.Memo1->toPlainText().isEmpty()) << "the error itself is not shown";
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia(), nullptr) << "the list lives only inside the call";
    EXPECT_EQ(rowCount(kTabela), 0);
}

// A server whose inconsistency table is shared by every session: the package only forgets its own
// state, and the window deletes the rows.
int g_zeraChamadas = 0;
// Stands in for the package's clearing routine. It counts the call and deletes nothing, so rows
// that disappear in these tests were deleted by the window itself.
QVariant zeraSoEstado(RoutineContext&, QVariantList&)
{
    ++g_zeraChamadas;
    return {};
}
const RoutineTable kZeraSoEstado = {
    {.name = "KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", .kind = RoutineKind::Procedure,
     .impl = &zeraSoEstado},
};

class ErroTabelaCompartilhada : public ErroTest
{
protected:
    void SetUp() override
    {
        ErroTest::SetUp();
        Registry::install(handle, kZeraSoEstado);
        g_zeraChamadas = 0;
    }
};

// With no inconsistency recorded there is no list to show, and refuseModal is set so that an
// opening window is not accepted. The package must still be told to clear its state, once.
TEST_F(ErroTabelaCompartilhada, CtbOnlineWithoutRowsShowsNothingAndStillClears)
{
    refuseModal();
    erro.Translate(nullptr, std::make_exception_ptr(KorvaError(u"CTB_ONLINE"_s)));
    EXPECT_EQ(g_zeraChamadas, 1);
}

// One row for company 1, the current one, and one for company 2. Closing the list must delete the
// first and leave the second, because other companies' rows in the shared table belong to other
// sessions' work.
TEST_F(ErroTabelaCompartilhada, CtbOnlineDeletesOnlyTheCurrentCompanysRows)
{
    inconsistencia(1, u"NFE"_s, u"Conta contábil inexistente"_s);
    inconsistencia(2, u"NFE"_s, u"Outra empresa"_s);
    whenModal([](QWidget* w) {
        UiDriver::activate(w);
        UiDriver::pressKey(w, Qt::Key_Escape);
    });

    erro.Translate(nullptr, std::make_exception_ptr(KorvaError(u"CTB_ONLINE"_s)));

    EXPECT_EQ(g_zeraChamadas, 1);
    const auto restantes = rows(u"SELECT CODIGO_EMPRESA FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"_s);
    // An ASSERT, since the next line reads the first remaining row.
    ASSERT_EQ(restantes.size(), 1);
    EXPECT_EQ(restantes[0][0].toInt(), 2);
}

} // namespace
