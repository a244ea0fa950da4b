// The raw port writer: bytes reach the path unchanged, whatever its name holds, and a path that
// cannot be written is reported.
#include "platform/core/Errors.h"
#include "platform/devices/RawPort.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(RawPort, CopiesBytesAsTheyAreAndNeverThroughAShell)
{
    QTemporaryDir dir;
    // A name a command line would split or run: here it is only a file name.
    const QString caminho = dir.filePath(u"lpt1; touch injetado & echo $HOME > PRN"_s);
    const QByteArray bytes("\x1b\x0f" "AÇÃO\r\n\x1b\x12\r\n\x00\xff", 16);
    RawPort::envia(bytes, caminho);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(caminho).fileName()});

    RawPort::envia("curto", caminho);
    f.seek(0);
    EXPECT_EQ(f.readAll(), QByteArray("curto"));

    // Printers whose every call is an opening of its own keep what the earlier calls wrote.
    RawPort::acrescenta("+um", caminho);
    RawPort::acrescenta("+dois", caminho);
    f.seek(0);
    EXPECT_EQ(f.readAll(), QByteArray("curto+um+dois"));
}

TEST(RawPort, ReportsAPortThatCannotBeWritten)
{
    QTemporaryDir dir;
    for (const QString& caminho : {dir.filePath(u"sem/pasta/lp0"_s), dir.path(), QString()}) {
        SCOPED_TRACE(caminho.toStdString());
        EXPECT_THROW(RawPort::envia("x", caminho), KorvaError);
        EXPECT_THROW(RawPort::acrescenta("x", caminho), KorvaError);
    }
}
