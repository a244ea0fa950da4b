#include "tests/support/DbTest.h"

#include "dbserver/Server.h"
#include "platform/db/Statement.h"
#include "platform/ui/DialogService.h"

#include <sqlite3.h>

namespace {

// Flows known to show a message or ask inside their write transaction, not yet changed; each test
// here drives one of them. Remove a test from the list once its flow gathers or tells outside it.
constexpr const char* kDialogosConhecidos[] = {
    // The goods-return wizard holds its transaction across the windows it opens (the instruction
    // batch says "Operação confirmada !" inside it, and the payables detail opens in it).
    "InstrucaoTituloDevolucaoTest.ConfirmStaysInTheCallersTransactionAndLinksTheReturn",
    "TituloPagarDetalheTest.ReturnModeSavesThroughGravar",
    "OcorrenciasTituloTest.ReturnModeNewTitleStoredBeforeItsFirstEntry",
    "JanelasTitulosTest.TheInstructionWindowGetsTheReturnsTitlesAndCodeAndKeepsWhatWasConfirmed",
    "JanelasTitulosTest.TheAbatementOfAReturnIsCappedAtWhatTheTitleStillOwes",
    "JanelasTitulosTest.TheReceiptWindowIsLockedOnTheClientAndItsWriteOffsStay",
    "JanelasTitulosTest.AFailureInTheReceiptWindowUndoesThatReceiptAloneAndSaysSo",
    "JanelasTitulosTest.TheReceiptDialogsKeepTheReturnsEarlierWriteOff",
    "JanelasTitulosTest.AfterMoneyMovedTheCancelOffersNoUndoAndSaysWhatStays",
    // The box transfer asks its confirmation inside a caller's transaction.
    "TransferenciaTest.ACallersTransactionIsNeitherCommittedNorRolledBack",
    // Credit identification refuses a date, an account or a credit used elsewhere inside its posting.
    "IdentificacaoPorTitulo.ACreditUsedElsewhereSinceItWasAllocatedIsNotIdentifiedTwice",
    "IdentificacaoTitulos.RefusedTitlesWriteNothing",
    // A notification whose attachment is missing is reported inside the sending's transaction.
    "NotifyTest.AMissingAttachmentWithdrawsItsNotificationOnly",
    // Payments: a title in an electronic remittance refused inside the write-off.
    "BaixaEfetiva.TituloEmRemessaPagaSoOQueNaoEstaNoBanco",
    // Paid titles: the cheque cancellation asks its justification, and refuses a payment of an
    // electronic remittance, inside the cancellation's transaction.
    "TitulosPagos.ChequeCanceladoComJustificativa",
    "TitulosPagos.PagamentoEletronicoBloqueiaSoItemNaoDevolvido",
    // Payables: the cost tab asks for the financial distribution, and the installments refuse a
    // duplicate title, inside their transactions.
    "DistribuicaoCustoTest.TabelaDeRateioPeloBotaoAplica",
    "ParcelasPelaJanelaTest.DuplicadoNaTerceiraNaoGeraNada",
    "GeracaoParcelasTest.DuplicadoNaTerceiraNaoDeixaNada",
    // The boleto dialog, inside the title window's transaction, draws the our-number and then tells
    // that the boleto service is not configured.
    "DialogoBoleto.TheOurNumberOfAServiceTitleStaysInTheCallersTransaction",
};

bool dialogoConhecido()
{
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!t)
        return false;
    const std::string nome = std::string(t->test_suite_name()) + '.' + t->name();
    for (const char* conhecido : kDialogosConhecidos)
        if (nome == conhecido)
            return true;
    return false;
}

} // namespace

void DbTest::SetUp()
{
    handle = Server::Open(databasePath);
    db.AdoptHandle(handle);
    // No write transaction waits on a person: on the embedded database every other user's posting
    // would wait for the dialog and then fail.
    setDialogOpeningCheck([this](const QString& dialogo) {
        if (db.HoldsWriteLock() && !dialogoConhecido())
            ADD_FAILURE() << "a dialog opened while the connection holds a write transaction: " << dialogo.toStdString();
    });
}

void DbTest::TearDown()
{
    setDialogOpeningCheck(nullptr);
    db.Close();
    sqlite3_close_v2(handle);
    handle = nullptr;
}

static ParamList toParams(const QVariantMap& params)
{
    ParamList list;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        list.CreateParam(it.key()).setValue(it.value());
    return list;
}

QList<QVariantList> DbTest::rows(const QString& sql, const QVariantMap& params)
{
    auto t = db.translate(sql);
    Statement st(handle, t->sql);
    st.bind(toParams(params));
    QList<QVariantList> out;
    while (st.step()) {
        QVariantList row;
        for (int i = 0; i < st.columnCount(); ++i)
            row << st.value(i, Statement::typeFromDecl(st.columnDeclType(i)));
        out << row;
    }
    return out;
}

QVariant DbTest::scalar(const QString& sql, const QVariantMap& params)
{
    const auto r = rows(sql, params);
    return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
}

void DbTest::exec(const QString& sql, const QVariantMap& params)
{
    ParamList list = toParams(params);
    db.Execute(sql, list);
}

int DbTest::rowCount(const QString& table)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}
