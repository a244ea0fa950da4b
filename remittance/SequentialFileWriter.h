// The writer of the files with one record per item (PAGFOR, Safra): a header, the details and a
// trailer, numbered in one sequence, with the amounts of the 400/500-position layouts.
#pragma once

#include "remittance/AcrescimosDeducoes.h"
#include "remittance/RecordFormatter.h"
#include "remittance/RemittanceWriter.h"

struct RecordSpec;

class SequentialFileWriter : public RemittanceWriter
{
public:
    /// The bank's header and trailer and the numbers they read.
    struct Moldura
    {
        const RecordSpec& header;
        const RecordSpec& trailer;
        Num numeroRegistro; // the record's number in the file
        Num totalGerado;    // the amount of every item, for the trailer
    };

    void write();

protected:
    SequentialFileWriter(RemittanceRun& run, const Moldura& moldura);
    ~SequentialFileWriter() = default;

    /// The record of the current item, its amounts and its share of the generated total.
    virtual void writeItem() = 0;
    /// Before the trailer's numbers are set.
    virtual void fechaSequencia() {}

    /// The item's additions and deductions into the context; a bill without its document value
    /// carries neither.
    AcrescimosDeducoes acrescimosDeducoes(bool boleto);

private:
    const RecordFormatter m_header;
    const RecordFormatter m_trailer;
    const Num m_numeroRegistro;
    const Num m_totalGerado;
};
