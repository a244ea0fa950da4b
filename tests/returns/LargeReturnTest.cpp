// A return far larger than the block the reading goes through: every record read once and whole
// across block boundaries, the reading's memory bounded by a small multiple of the file, and the
// grid's controls told of the rows once instead of once per row.
#include "tests/returns/ReturnsTest.h"

#include "platform/db/DataSetObserver.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "returns/LeituraRetorno.h"
#include "tests/support/RawSql.h"

#include <QFile>
#include <QLineEdit>

#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

/// Resident peak or current set from /proc/self/status, in bytes.
double memoria(const char* chave)
{
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith(QByteArray(chave) + ':'))
            return linha.mid(qsizetype(qstrlen(chave)) + 1).trimmed().split(' ').value(0).toDouble() * 1024.0;
    return -1;
}

bool zeraPico()
{
    QFile f(u"/proc/self/clear_refs"_s);
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

class ContaAvisos : public DataSetObserver
{
public:
    void dataSetEvent(DataSet&, Event, Field*) override { ++avisos; }
    void dataSetDestroyed(DataSet&) override {}
    int avisos = 0;
};

/// Page faults this thread has taken so far.
long faltas()
{
    rusage uso{};
    getrusage(RUSAGE_THREAD, &uso);
    return uso.ru_minflt + uso.ru_majflt;
}

} // namespace

class LargeReturn : public ReturnsTest
{
protected:
    /// Header, one batch, a segment A per item (item numbers D1, D2, ...), trailers; CR LF ends.
    qint64 escreve(int registros)
    {
        const QString caminho = pasta.filePath(u"grande.ret"_s);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QString(Rec().put(1, "341").put(8, "0").put(143, "2")).toLatin1() + "\r\n");
        f.write(QString(Rec().put(1, "341").put(8, "1").put(10, "20").put(12, "01")).toLatin1() + "\r\n");
        Rec a;
        a.put(1, "341").put(8, "3").put(14, "A").put(21, "001012345000000055551").put(44, "AGRO SAO JOAO LTDA")
            .put(94, "10032025").put(120, "000000000010000").put(155, "10032025").put(163, "000000000010000");
        for (int i = 1; i <= registros; ++i) {
            a.put(74, (u"D"_s + QString::number(i)).leftJustified(20, u' ')).put(231, i % 2 ? "00" : "BD");
            f.write(QString(a).toLatin1() + "\r\n");
        }
        f.write(QString(Rec().put(1, "341").put(8, "5")).toLatin1() + "\r\n");
        f.write(QString(Rec().put(1, "341").put(8, "9")).toLatin1() + "\r\n");
        janela->Edit2->setText(caminho);
        rowsOf(handle,
               u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) INSERT INTO "
               "\"KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO\" (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, "
               "SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) SELECT i, 1, 1000 + i, 2000 + i, 'E' FROM n"_s,
               {registros});
        return f.size();
    }
};

TEST_F(LargeReturn, EveryRecordReadWholeAcrossBlocksInAFewTimesTheFilesMemory)
{
    // 100,000 records of 242 bytes make six 4 MB blocks, with records cut at each boundary.
    constexpr int kRegistros = 100000;
    const qint64 tamanho = escreve(kRegistros);
    janela->Q_Retorno->Open();
    const double antes = memoria("VmRSS");
    ASSERT_TRUE(zeraPico()) << "the resident peak cannot be reset through /proc/self/clear_refs";
    ProcessarRetornoCNAB240(&variavel);
    const double pico = memoria("VmHWM");
    ASSERT_GT(pico, 0);

    Query& q = *janela->Q_Retorno;
    ASSERT_EQ(q.RecordCount(), kRegistros);
    // Records whose bytes straddle the first and the last block boundary, and the last record.
    for (const int id : {17332, 17333, 86663, 86664, kRegistros}) {
        q.setRecNo(id);
        SCOPED_TRACE(id);
        EXPECT_EQ(q.FieldByName(u"ID"_s).AsFloat(), id);
        EXPECT_EQ(q.FieldByName(u"NUMERO_PAGAMENTO"_s).AsString(), QString::number(id));
        EXPECT_EQ(q.FieldByName(u"NUMERO_TITULO"_s).AsString(), QString::number(1000 + id));
        EXPECT_EQ(q.FieldByName(u"FORNECEDOR"_s).AsString(), u"AGRO SAO JOAO LTDA"_s);
        EXPECT_EQ(q.FieldByName(u"IR1"_s).AsString(), id % 2 ? u"00"_s : u"BD"_s);
        EXPECT_EQ(q.FieldByName(u"CODIGO_BANCO"_s).AsFloat(), 341);
    }
    // The rows themselves need about 2.5 times the file; the file is never held whole.
    EXPECT_LE(pico - antes, 3.0 * double(tamanho)) << (pico - antes) / 1e6 << " MB for a file of " << tamanho / 1e6 << " MB";
}

TEST_F(LargeReturn, TheGridsControlsHearOfTheRowsOnceWhenTheReadingEnds)
{
    escreve(200);
    janela->Q_Retorno->Open();
    ContaAvisos avisos;
    janela->Q_Retorno->addObserver(&avisos);
    ProcessarRetornoCNAB240(&variavel);
    janela->Q_Retorno->removeObserver(&avisos);
    EXPECT_EQ(janela->Q_Retorno->RecordCount(), 200);
    // Emptying the grid and the final change; each row appended used to send several.
    EXPECT_LE(avisos.avisos, 12);
}

TEST_F(LargeReturn, AFileThatDoesNotOpenLeavesTheGridsControlsListening)
{
    janela->Edit2->setText(pasta.filePath(u"nao-existe.ret"_s));
    EXPECT_THROW(ProcessarRetornoCNAB240(&variavel), std::exception);
    EXPECT_FALSE(janela->Q_Retorno->ControlsDisabled());
}

// The file goes through one room of a block's size in both passes (counting, then reading): a room
// allocated again for every block was faulted in again page by page as each block was read into it.
TEST_F(LargeReturn, TheBlocksOfTheFileShareOneRoom)
{
    constexpr int kRegistros = 100000; // 24 MB, six blocks
    escreve(kRegistros);
    const long antes = faltas();
    int linhas = 0;
    {
        LeituraRetorno leitura(&variavel);
        while (leitura.proxima())
            ++linhas;
        EXPECT_EQ(leitura.contagem(), linhas);
    }
    EXPECT_EQ(linhas, kRegistros + 4);
    // One room of a block is about 1,150 pages; a fresh room for each block took over 4,000 faults.
    EXPECT_LT(faltas() - antes, 2500);
}
