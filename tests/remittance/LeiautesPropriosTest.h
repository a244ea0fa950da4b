// Fixture of the remittances in the banks' own layouts: the accounts of RemittanceTest with the
// paying account moved to the bank under test, a run of any generator, and readers of the file.
#pragma once

#include "platform/core/Errors.h"
#include "remittance/RecordLayout.h"
#include "tests/remittance/RemittanceTest.h"

#include <QList>

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

using Gerador = void (*)(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);

class LeiautesPropriosTest : public RemittanceTest
{
protected:
    /// The RemittanceTest accounts with account 10 at bank banco, whose registry row names leiaute.
    void seedBank(int banco, const QString& leiaute);
    /// Runs the generator on the payment (the window positioned on it first).
    void run(Gerador gerador, int payment);
    /// The written file's records without their line ends.
    QList<QByteArray> lines() const;
    QStringList logMessages();
    void sql(const QString& text, const QVariantList& args = {});
};

/// Positions first..last (1-based, inclusive) of a record.
QByteArray at(const QByteArray& line, int first, int last);

/// Every record table of a layout follows its fields without gap or overlap up to its length.
void expectContiguousTables(std::span<const RecordSpec* const> specs);
