// The lines of a collection return as the reading cuts them out of the file's bytes.
#include "collection/LinhasRetorno.h"

#include "platform/core/Errors.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList cortadas(const QByteArray& bytes)
{
    return LinhasRetorno::doArquivo(bytes).lista();
}

/// The same bytes written to a file and read from it.
QStringList cortadasDoArquivo(const QByteArray& bytes)
{
    QTemporaryDir pasta;
    auto f = std::make_shared<QFile>(pasta.filePath(QStringLiteral("retorno.ret")));
    EXPECT_TRUE(f->open(QIODevice::ReadWrite));
    f->write(bytes);
    f->flush();
    return LinhasRetorno::doArquivo(f).lista();
}

TEST(LinhasRetorno, LineEndsAsTheBanksWriteThem)
{
    struct Caso
    {
        QByteArray bytes;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"", {}},
        {"\r\n", {}},
        {"A\r\nB\r\n", {"A", "B"}},
        {"A\nB", {"A", "B"}},
        {"A\r\n\r\nB\r\n", {"A", "", "B"}},
        {"A\r\r\n", {"A"}},
        {"A\n\r", {"A", ""}},
        {"A\r\nB\r", {"A", "B"}},
        {"\xc7\xc3O\r\n", {QString::fromLatin1("\xc7\xc3O")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.bytes.toStdString());
        EXPECT_EQ(cortadas(c.bytes), c.linhas);
        EXPECT_EQ(cortadasDoArquivo(c.bytes), c.linhas);
    }
}

// A return read from its file comes a block at a time: lines cut at a block's end, and a CR left at
// the end of one block before the LF that starts the next, read as from the bytes.
TEST(LinhasRetorno, AFileIsReadWholeAcrossItsBlocks)
{
    constexpr qsizetype kFimDoBloco = (qsizetype(1) << 22) - 1;
    QByteArray bytes;
    for (int i = 0; bytes.size() < 9'000'000; ++i) {
        if (bytes.size() < kFimDoBloco && bytes.size() + 401 > kFimDoBloco)
            bytes += QByteArray(kFimDoBloco - bytes.size(), 'y') + "\r\n"; // the CR ends the first block
        bytes += QByteArray::number(i).leftJustified(399, 'x') + "\r\n";
    }
    ASSERT_EQ(bytes.mid(kFimDoBloco, 2), "\r\n");
    const QStringList esperadas = cortadas(bytes);
    EXPECT_EQ(cortadasDoArquivo(bytes), esperadas);
    ASSERT_GT(esperadas.size(), 22000);

    QTemporaryDir pasta;
    auto f = std::make_shared<QFile>(pasta.filePath(QStringLiteral("retorno.ret")));
    ASSERT_TRUE(f->open(QIODevice::ReadWrite));
    f->write(bytes);
    f->flush();
    const LinhasRetorno linhas = LinhasRetorno::doArquivo(f);
    // Out of order: the last line, then the first again.
    EXPECT_EQ(linhas[linhas.size() - 1], esperadas.last());
    EXPECT_EQ(linhas.first(), esperadas.first());
    EXPECT_EQ(linhas.value(10000), esperadas.at(10000));
    // A file cut short after the scan stops the reading instead of giving lines that are not there.
    f->resize(100000);
    EXPECT_THROW(linhas[linhas.size() - 2], KorvaError);
}

TEST(LinhasRetorno, GivenTextsAreReadAsGiven)
{
    const LinhasRetorno l({QStringLiteral("02RETORNO"), QStringLiteral("1"), QStringLiteral("9")});
    EXPECT_EQ(l.size(), 3);
    EXPECT_EQ(l.first(), QStringLiteral("02RETORNO"));
    EXPECT_EQ(l.value(3), QString());
    const QByteArray bytes = "02RETORNO\r\n1\r\n9\r\n";
    const LinhasRetorno arquivo = LinhasRetorno::doArquivo(bytes);
    EXPECT_EQ(arquivo.lista(), l.lista());
    EXPECT_EQ(arquivo.value(1), QStringLiteral("1"));
    EXPECT_EQ(arquivo.value(-1), QString());
}

} // namespace
