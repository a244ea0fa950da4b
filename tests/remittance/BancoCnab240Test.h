// Fixture of the banks' own CNAB 240 remittances: the shared accounts with the paying account moved to
// the bank under test, the run of that bank's generator, and the checks every such file must pass.
#pragma once

#include "remittance/RecordLayout.h"
#include "tests/remittance/RemittanceTest.h"

#include <QList>

#include <initializer_list>

class BancoCnab240Test : public RemittanceTest
{
public:
    /// A credit item of the given modality to an account at bank 1.
    static QVariantMap credit(const char* modalidade = "01", const QVariantMap& extra = {});

protected:
    /// seedAccounts with the paying account 10 at bank 237 (agency 3456-7) and the registry's layout
    /// of bank 237 set to CNAB 240.
    void seedBradesco();
    /// seedAccounts with the paying account 10 at bank 341.
    void seedItau() { seedAccounts(341); }

    /// Runs the generator on the payment, answering the final message; returns the written lines.
    QList<QByteArray> runBradesco(int payment = 1);
    QList<QByteArray> runItau(int payment = 1);
    /// The log's messages in the order written.
    QStringList logMessages();
};

/// Every line 240 long, CR LF ends, the batch trailers count their batch, the file trailer counts
/// batches and records.
void expectCnab240Counts(const QByteArray& file);
/// The lines compared with a golden file, record by record: each line follows the given table in order.
void expectGolden(const QString& name, const QList<QByteArray>& lines, std::initializer_list<const RecordSpec*> specs);
/// Record number (009-013) and segment letter (014) of each line, as "00001A".
QList<QByteArray> numerosESegmentos(const QList<QByteArray>& lines);
