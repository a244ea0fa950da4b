/*
 * Prepares a paying account at bank 237 or 341, runs that bank's generator on one payment and
 * returns the written file cut into records. A test seeds the bank first, adds its payment and
 * items, often built with credit, and then calls the run helper, which reads back whatever file
 * was written. The free functions judge the result: one recounts the records against the trailers,
 * one compares them with a stored file, and one reduces the details to number and segment.
 */
#include "tests/remittance/BancoCnab240Test.h"

#include "remittance/GeraPagamentoEletronicoBradescoCNAB240.h"
#include "remittance/GeraPagamentoEletronicoItau.h"
#include "tests/remittance/Cnab240RecordKinds.h"
#include "tests/remittance/RemittanceConformance.h"
#include "tests/support/RawSql.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

void BancoCnab240Test::seedBradesco()
{
    seedAccounts(341);
    insert("KORVA_FIN.AGENCIA", {{u"CODIGO_BANCO"_s, 237}, {u"CODIGO_AGENCIA"_s, 3456}, {u"DIGITO_AGENCIA"_s, u"7"_s}});
    // Account 10 comes from seedAccounts, so this update would touch no row if it ran earlier.
    rowsOf(handle, u"UPDATE \"KORVA_FIN.CONTA_CORRENTE\" SET CODIGO_BANCO = 237 WHERE SEQUENCIAL_CONTA_CORRENTE = 10"_s, {});
    rowsOf(handle, u"UPDATE \"KORVA_FIN.BANCO\" SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237"_s, {});
}

QList<QByteArray> BancoCnab240Test::runBradesco(int payment)
{
    dialogs->queue(DialogButton::Ok);
    // An EXPECT rather than an ASSERT, because a fatal assertion returns without a value and
    // cannot be used in a function that returns a list.
    EXPECT_TRUE(janela->posiciona(payment));
    GeraPagamentoEletronicoBradescoCNAB240(&hostVariable, senha.get());
    return recordLines(writtenFile());
}

QList<QByteArray> BancoCnab240Test::runItau(int payment)
{
    dialogs->queue(DialogButton::Ok);
    EXPECT_TRUE(janela->posiciona(payment));
    GeraPagamentoEletronicoItau(&hostVariable, senha.get());
    return recordLines(writtenFile());
}

QStringList BancoCnab240Test::logMessages()
{
    QStringList out;
    for (const QVariantList& row : rowsOf(handle, u"SELECT OBSERVACAO FROM \"KORVA_FIN.LOG_REMESSA_PAGFOR\" ORDER BY ROWID"_s, {}))
        out << row.value(0).toString();
    return out;
}

QVariantMap BancoCnab240Test::credit(const char* modalidade, const QVariantMap& extra)
{
    QVariantMap m = {{u"MODALIDADE_PAGAMENTO"_s, QString::fromLatin1(modalidade)}, {u"FINALIDADE_DOC"_s, 10},
                     {u"VALOR"_s, 100.0}, {u"CODIGO_BANCO_FORNECEDOR"_s, 1}, {u"CODIGO_AGENCIA_FORNECEDOR"_s, 1234},
                     {u"DIGITO_AGENCIA_FORNECEDOR"_s, u"5"_s}, {u"CONTA_CORRENTE_FORNECEDOR"_s, u"5555"_s},
                     {u"DIGITO_CONTA_FORNECEDOR"_s, u"1"_s}, {u"TIPO_DOCUMENTO"_s, u"05"_s},
                     {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Distribuidora São João Ltda"_s},
                     {u"TIPO_PESSOA_FAVORECIDO"_s, u"J"_s}, {u"CNPJ_CPF_FAVORECIDO"_s, u"11.444.777/0001-61"_s}};
    // Entries in extra replace the defaults of the same name. Passing TIPO_DOCUMENTO 01 overrides
    // the 05 above, and a null value blanks a default.
    m.insert(extra);
    return m;
}

void expectCnab240Counts(const QByteArray& file)
{
    expectConformingFile(file, 240);
    const QList<QByteArray> lines = recordLines(file);
    ASSERT_GE(lines.size(), 1);
    int batches = 0;
    int batchRecords = 0;
    for (const QByteArray& line : lines) {
        // Index 7 is position 8 of the record, its type. A batch header restarts the count at 1
        // and the batch trailer counts itself, so a header, four details and a trailer must read
        // 000006. Types 0 and 9 belong to no batch.
        switch (line[7]) {
        case '1':
            ++batches;
            batchRecords = 1;
            break;
        case '3':
            ++batchRecords;
            break;
        case '5':
            ++batchRecords;
            EXPECT_EQ(line.mid(17, 6).toInt(), batchRecords) << "batch " << batches;
            break;
        default:
            break;
        }
    }
    const QByteArray& trailer = lines.last();
    EXPECT_EQ(trailer[7], '9');
    EXPECT_EQ(trailer.mid(17, 6).toInt(), batches);
    // The file trailer counts every line, itself included.
    EXPECT_EQ(trailer.mid(23, 6).toInt(), lines.size());
}

void expectGolden(const QString& name, const QList<QByteArray>& lines, std::initializer_list<const RecordSpec*> specs)
{
    QByteArray joined;
    for (const QByteArray& l : lines)
        joined += l + "\r\n";
    // Runs before the golden file is read, so a file written here is the one compared.
    maybeWriteGolden(name, joined);
    const QList<QByteArray> golden = recordLines(goldenFile(name));
    // One spec is needed per record. Both size checks are fatal because the loop indexes the two
    // lists without further tests.
    ASSERT_EQ(golden.size(), qsizetype(specs.size())) << name.toStdString();
    ASSERT_EQ(lines.size(), golden.size());
    qsizetype i = 0;
    for (const RecordSpec* spec : specs) {
        SCOPED_TRACE(i + 1);
        // Comparing by field first makes a failure name the field instead of showing two long
        // lines.
        EXPECT_EQ(fieldDifferences(*spec, golden[i], lines[i]).toStdString(), "");
        // Two fields' positions never overlap nor leave a gap: the table covers the record exactly.
        EXPECT_EQ(lines[i], golden[i]);
        ++i;
    }
}

QList<QByteArray> numerosESegmentos(const QList<QByteArray>& lines)
{
    QList<QByteArray> out;
    for (const QByteArray& l : lines)
        if (l.size() > 13 && l[7] == '3')
            out << l.mid(8, 6);
    return out;
}
