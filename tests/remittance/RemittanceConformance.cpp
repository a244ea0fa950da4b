/*
 * Turns the shape of a generated remittance into gtest expectations, so a caller gets recorded
 * failures instead of a return value. The byte check looks at line ends, lengths and characters;
 * the CNAB 240 check runs it first and then walks the records. During that walk a record count and
 * a sum in cents restart at each batch header and are compared at each batch trailer.
 */
#include "tests/remittance/RemittanceConformance.h"

#include "tests/remittance/Cnab240RecordKinds.h"

#include <gtest/gtest.h>

void expectConformingFile(const QByteArray& file, int recordLength)
{
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(file.endsWith("\r\n"));
    // Splitting on LF leaves an empty piece after the final CR LF, so the loop stops one short: 10
    // records give 11 pieces.
    const QList<QByteArray> lines = file.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const QByteArray& line = lines[i];
        ASSERT_TRUE(line.endsWith('\r'));
        EXPECT_EQ(line.size() - 1, recordLength);
        for (qsizetype k = 0; k + 1 < line.size(); ++k) {
            const auto c = static_cast<unsigned char>(line[k]);
            EXPECT_TRUE((c >= 0x20 && c < 0x7F) || c >= 0xA0) << "byte " << int(c) << " at position " << k + 1;
        }
    }
}

void expectConformingCnab240(const QByteArray& file)
{
    expectConformingFile(file, 240);
    const QList<QByteArray> lines = recordLines(file);
    ASSERT_GE(lines.size(), 1);
    int batches = 0;
    int batchRecords = 0;
    long long batchCents = 0;
    for (const QByteArray& line : lines) {
        // Offsets count from 0: line[7] is position 8 of the record.
        switch (line[7]) {
        case '1':
            ++batches;
            // The header counts itself, so a header, two details and a trailer reach 4.
            batchRecords = 1;
            batchCents = 0;
            break;
        case '3':
            ++batchRecords;
            // The amount each detail pays: segments A, J, O and N carry it; their second segments do not.
            if (line[13] == 'A')
                batchCents += line.mid(119, 15).toLongLong();
            else if (line[13] == 'J' && line.mid(17, 2) != "52")
                batchCents += line.mid(152, 15).toLongLong();
            else if (line[13] == 'O')
                batchCents += line.mid(107, 15).toLongLong();
            else if (line[13] == 'N')
                batchCents += line.mid(95, 15).toLongLong();
            break;
        case '5':
            ++batchRecords;
            EXPECT_EQ(line.mid(17, 6).toInt(), batchRecords) << "batch " << batches;
            EXPECT_EQ(line.mid(23, 18).toLongLong(), batchCents) << "batch " << batches;
            break;
        default:
            break;
        }
    }
    const QByteArray& trailer = lines.last();
    EXPECT_EQ(trailer[7], '9');
    EXPECT_EQ(trailer.mid(17, 6).toInt(), batches);
    EXPECT_EQ(trailer.mid(23, 6).toInt(), lines.size());
}
