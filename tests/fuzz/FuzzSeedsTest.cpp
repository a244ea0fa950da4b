// The fuzzer's seeds: each tiny seed must reach the reader it is named for, as the fuzz target
// maps its first byte to a reader.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray leArquivo(const QString& caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

/// The readers in the order of the fuzz target's table.
QStringList leitoresDoAlvo()
{
    const QString fonte = QString::fromUtf8(leArquivo(QStringLiteral(KORVA_SOURCE_DIR "/fuzz/ReturnsFuzz.cpp")));
    const QRegularExpressionMatch tabela = QRegularExpression(uR"(kLeitores\[\]\s*=\s*\{([^}]*)\})"_s).match(fonte);
    QStringList leitores;
    for (const QRegularExpressionMatch& m : QRegularExpression(uR"x("(\w+)")x"_s).globalMatch(tabela.captured(1)))
        leitores << m.captured(1);
    return leitores;
}

} // namespace

TEST(FuzzSeeds, EveryReaderGetsASeedThatReachesIt)
{
    const QStringList leitores = leitoresDoAlvo();
    ASSERT_EQ(leitores.size(), 10);
    QTemporaryDir dir;
    QProcess p;
    p.start(u"sh"_s, {QStringLiteral(KORVA_SOURCE_DIR "/fuzz/seeds.sh"), dir.path()});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    for (const QString& leitor : leitores) {
        SCOPED_TRACE(leitor.toStdString());
        const QByteArray seed = leArquivo(dir.filePath(u"seed-"_s + leitor));
        ASSERT_FALSE(seed.isEmpty());
        EXPECT_EQ(leitores.value(static_cast<unsigned char>(seed[0]) % leitores.size()), leitor);
        // The reader's byte is followed by the whole record, none of it taken into the byte.
        EXPECT_TRUE(seed.mid(1).startsWith("001000000000")) << seed.left(8).toHex().toStdString();
    }
}
