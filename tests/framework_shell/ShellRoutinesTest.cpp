#include "framework/shell/DesktopShell.h"
#include "framework/shell/ShellRoutines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
class RecordingShell : public DesktopShell
{
public:
    void open(const QString& file) override { requests << QStringLiteral("open ") + file; }
    void print(const QString& file) override { requests << QStringLiteral("print ") + file; }
    QStringList requests;
};

class ShellRoutines : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile f(existing());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        setDesktopShellForTesting(&shell);
    }
    void TearDown() override { setDesktopShellForTesting(nullptr); }
    QString existing() const { return dir.filePath(QStringLiteral("boleto 1.pdf")); }

    QTemporaryDir dir;
    RecordingShell shell;
};
} // namespace

TEST_F(ShellRoutines, HandExistingFilesToTheDesktopByTheirAbsolutePath)
{
    EXPECT_TRUE(AbreArquivo(existing(), nullptr));
    EXPECT_TRUE(ImprimeArquivo(existing(), nullptr));
    // A relative name reaches the desktop absolute, so it cannot be read as an lp option.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    EXPECT_TRUE(ImprimeArquivo(QStringLiteral("boleto 1.pdf")));
    QDir::setCurrent(previous);

    EXPECT_THAT(shell.requests,
                ElementsAre(QStringLiteral("open ") + existing(),
                            QStringLiteral("print ") + existing(),
                            QStringLiteral("print ") + existing()));
}

TEST_F(ShellRoutines, RefuseMissingFilesWithoutTouchingTheDesktop)
{
    for (const QString& missing : {dir.filePath(QStringLiteral("nao-existe.pdf")), dir.path(), QString()}) {
        SCOPED_TRACE(missing.toStdString());
        EXPECT_FALSE(AbreArquivo(missing));
        EXPECT_FALSE(ImprimeArquivo(missing));
    }
    EXPECT_THAT(shell.requests, IsEmpty());
}

TEST(ExecutaComoAdministrador, NeverStartsAProgram)
{
    EXPECT_FALSE(ExecutaComoAdministrador(QStringLiteral("regsvr32"), QStringLiteral("/s x.dll")));
}
