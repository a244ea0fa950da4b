// Fixture: a host with the send-to-bank and password windows over the test's own database, the
// library's data module on that database, scripted dialogs, a fixed clock and a folder for files.
#pragma once

#include "host/TDataModule_Library.h"
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "hostsim/windows/EnviarPagamentoBanco.h"
#include "platform/core/Clock.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/report/ReportDocument.h"
#include "remittance/LogReport.h"
#include "tests/support/DbTest.h"

#include <QTemporaryDir>

#include <memory>

struct LogReportHeader
{
    QString titulo;
    QString empresa;
    QString pagamento;
    QString data;
};

struct LogReportRow
{
    QString chave;
    QString titulo;
    QString fornecedor;
    QString razaoSocial;
    QString observacao;
};

/// Lays out what the run previewed instead of showing it, and keeps the printed header lines and
/// detail lines.
class RecordingLogReport : public LogReport
{
public:
    void preview(TF_Relatorio_Log_Remessa_Pagfor& report) override;
    int previews = 0;
    LogReportHeader lastHeader;
    QList<LogReportRow> lastRows;
    ReportDocument lastDocument;
};

/// Also keeps the remittance file as it stood when the last message appeared: a file the check
/// rejects is removed once its messages have been shown.
class RemittanceDialogs : public ScriptedDialogs
{
public:
    DialogButton message(const DialogMessage& request) override;
    QByteArray fileAtLastMessage;
};

class RemittanceTest : public DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Inserts a row (SQLite dialect); QDate values are stored as the database keeps dates.
    void insert(const char* table, const QVariantMap& row);
    /// Company 1 paying from account 10 at the bank, company 2 owning account 20 at bank 1,
    /// supplier 500, parameters of account 10 with the remittance folder.
    void seedAccounts(int banco = 341, const QString& versao = QStringLiteral("089"));
    /// A payment of account 10 dated paymentDate; returns its key.
    int addPayment(int key, int remessaPix = 0);
    /// A payable title of supplier 500 and one modality row, and the payment item; returns the item key.
    int addTitleItem(int payment, int item, const QVariantMap& modality, const QVariantMap& title = {});
    /// A transfer to account 20; returns its key.
    int addTransfer(int payment, int key, const QVariantMap& transfer = {});

    /// Opens the host's windows on the payment and runs the generic CNAB 240 generator.
    void runCnab240(int payment);
    /// The bytes of the file the last run wrote: as the check read it when the check rejected it
    /// (empty when none).
    QByteArray writtenFile() const;
    QString situacao(int payment);

    const QDate paymentDate{2025, 3, 10};
    FixedClock clock{QDateTime(QDate(2025, 3, 5), QTime(10, 20, 30))};
    QTemporaryDir folder;
    std::unique_ptr<TDataModule_Library> module;
    std::unique_ptr<RemittanceDialogs> dialogs;
    RecordingLogReport report;
    std::unique_ptr<EnviarPagamentoBanco> janela;
    std::unique_ptr<TF_Enviar_Pagamento_Banco_Senha> senha;
    TF_Enviar_Pagamento_Banco* hostVariable = nullptr;
};
