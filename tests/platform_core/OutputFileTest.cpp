/*
 * Writes through OutputFile to a regular file, to character devices and to a FIFO, and checks what
 * is left at the path afterwards. writeAll does the whole job in one call; the streamed form is
 * open, writes to device(), then commit, and without the commit a regular file keeps its old
 * contents. Errors come back as a false result plus errorString. The device cases need /dev/full,
 * which fails writes for lack of space.
 */
#include "platform/core/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
bool isCharDevice(const char* path)
{
    struct stat st{};
    return ::stat(path, &st) == 0 && S_ISCHR(st.st_mode);
}
} // namespace

TEST(OutputFile, ARegularFileIsReplacedWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"saida.txt"_s);
    ASSERT_TRUE(OutputFile(path).writeAll("primeiro"));

    {
        OutputFile cancelled(path);
        ASSERT_TRUE(cancelled.open());
        cancelled.device().write("metade");
        // Dropped without commit: the old contents stay.
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "primeiro");
    f.close();

    ASSERT_TRUE(OutputFile(path).writeAll("segundo"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "segundo");
    // Listing the directory catches a temporary file left behind by the dropped write or by the
    // finished ones.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"saida.txt"_s});
}

TEST(OutputFile, ADeviceIsWrittenDirectlyAndItsErrorsReported)
{
    ASSERT_TRUE(isCharDevice("/dev/null") && isCharDevice("/dev/full"));
    EXPECT_TRUE(OutputFile::isDevice(u"/dev/null"_s));
    EXPECT_FALSE(OutputFile::isDevice(u"/tmp/nao-existe-korva"_s));

    EXPECT_TRUE(OutputFile(u"/dev/null"_s).writeAll("nada"));

    // Whole bytes at once, and many small writes as a PDF writer makes: both end in the error.
    OutputFile whole(u"/dev/full"_s);
    EXPECT_FALSE(whole.writeAll("cheio"));
    EXPECT_FALSE(whole.errorString().isEmpty());

    OutputFile streamed(u"/dev/full"_s);
    ASSERT_TRUE(streamed.open());
    for (int i = 0; i < 1000; ++i)
        streamed.device().write("0123456789");
    // The small writes may sit in a buffer, so their own results are not checked; commit is where
    // the error has to show.
    EXPECT_FALSE(streamed.commit());
    EXPECT_FALSE(streamed.errorString().isEmpty());
    // Replacing the path instead of writing to it would leave a regular file where the device was.
    EXPECT_TRUE(isCharDevice("/dev/full"));
    EXPECT_TRUE(isCharDevice("/dev/null"));
}

TEST(OutputFile, AFifoReceivesTheBytesAndStaysAFifo)
{
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath(u"fila"_s));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // A reader first, so opening for writing does not wait.
    const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    EXPECT_TRUE(OutputFile(QFile::decodeName(fifo)).writeAll("linha\r\n"));

    char buffer[16] = {};
    // Five letters plus CR and LF make 7 bytes; the zeroed buffer terminates the string for the
    // next check.
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "linha\r\n");
    ::close(reader);
    struct stat st{};
    ASSERT_EQ(::stat(fifo.constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}
