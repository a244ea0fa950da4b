/*
 * Runs a return-file reader against the host window and lets a test read what it left in the grid.
 * A test seeds payment rows with item() and transferencia(), le() writes the file and calls the
 * reader, and grade() or texto() turn the window's Q_Retorno into text. The seeding SQL, the
 * fixture's db and the module's Database1 share one connection handle.
 */
#include "tests/returns/ReturnsTest.h"

#include "host/LibraryGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "tests/support/RawSql.h"

#include <QFile>
#include <QLineEdit>

#include <cmath>

using namespace Qt::StringLiterals;

void ReturnsTest::SetUp()
{
    DbTest::SetUp();
    ASSERT_TRUE(pasta.isValid());
    module = std::make_unique<TDataModule_Library>();
    module->Database1.AdoptHandle(handle);
    setDataModule_Library(module.get());
    dialogs = std::make_unique<ScriptedDialogs>();
    setClockForTesting(&clock);
    janela = std::make_unique<ProcessarRetorno>(&db);
    variavel = janela.get();
}

void ReturnsTest::TearDown()
{
    // Checked while the dialogs still exist: an unexpected dialog or an unused scripted answer
    // fails the test.
    EXPECT_TRUE(dialogs->unexpected().isEmpty()) << dialogs->unexpected().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs->allAnswersUsed());
    janela.reset();
    setClockForTesting(nullptr);
    dialogs.reset();
    setDataModule_Library(nullptr);
    // DbTest::TearDown closes this handle, so the module lets go of it before being destroyed.
    module->Database1.ReleaseHandle();
    module.reset();
    DbTest::TearDown();
}

// Item 7 gets title 1007 and modality 2007 in payment 1; an empty retorno is stored as NULL.
void ReturnsTest::item(int item, const QString& retorno)
{
    rowsOf(handle,
           u"INSERT INTO \"KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO\" (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, "
           "SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) VALUES (?, 1, ?, ?, ?)"_s,
           {item, item + 1000, item + 2000, retorno.isEmpty() ? QVariant() : QVariant(retorno)});
}

void ReturnsTest::transferencia(int id)
{
    rowsOf(handle,
           u"INSERT INTO \"KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA\" (ID_ITEM_PAGAMENTO_TRANSF, SEQUENCIAL_PAGAMENTO, "
           "SEQUENCIAL_CONTA_DESTINO) VALUES (?, 1, 20)"_s,
           {id});
}

void ReturnsTest::le(LeitorRetorno leitor, const QStringList& linhas)
{
    const QString caminho = pasta.filePath(u"retorno.ret"_s);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString& l : linhas)
        f.write(l.toLatin1() + "\r\n");
    // Closing flushes the buffered lines before the reader runs.
    f.close();
    janela->Edit2->setText(caminho);
    leitor(&variavel);
}

QList<QMap<QString, QString>> ReturnsTest::grade()
{
    QList<QMap<QString, QString>> rows;
    Query& q = *janela->Q_Retorno;
    for (q.First(); !q.Eof(); q.Next()) {
        QMap<QString, QString> row;
        for (int c = 0; c < q.FieldCount(); ++c) {
            const Field& f = q.Fields(c);
            QString t;
            // A null field stays empty text; a float of 1250.0 reads as "1250" and 1250.5 as
            // "1250.50".
            if (!f.IsNull()) {
                if (f.DataType == FieldType::DateTime)
                    t = f.AsDateTime().date().toString(u"dd/MM/yyyy"_s);
                else if (f.DataType == FieldType::Float)
                    t = std::floor(f.AsFloat()) == f.AsFloat() ? QString::number(static_cast<qint64>(f.AsFloat()))
                                                               : QString::number(f.AsFloat(), 'f', 2);
                else
                    t = f.AsString();
            }
            row.insert(f.FieldName, t);
        }
        rows << row;
    }
    return rows;
}

QString ReturnsTest::texto(int linha, const char* coluna)
{
    // A row or column that does not exist also gives empty text, the same as a null field.
    return grade().value(linha).value(QString::fromLatin1(coluna));
}
