/*
 * Checks how files are handed to the desktop for opening or printing, and how temporary copies for
 * it are made. A recording shell takes the place of the real desktop, so the first tests can
 * compare the exact requests, or see that none was sent. The last test works on real files under
 * its own TMPDIR: it creates new files beside names already taken, then follows one of them into
 * the private folder the desktop reads from.
 */
#include "framework/shell/DesktopShell.h"
#include "framework/shell/PastaTemporariaPrivada.h"
#include "framework/shell/ShellRoutines.h"

#include "tests/framework_shell/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
// Notes each request as a verb and a path, in order, and starts no program.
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
    // Withdraws the pointer before the fixture and its shell are destroyed; otherwise later calls
    // would reach a dead object.
    void TearDown() override { setDesktopShellForTesting(nullptr); }
    // The blank in the name shows that paths reach the desktop whole and unquoted.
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
    // The current directory belongs to the whole process, so it is put back right after the call.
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
    // A missing file, a directory and an empty name are all refused with false, before any request
    // is made.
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

// A file written out for the desktop is always a new one: what already has its name, a planted link
// above all, is neither opened nor followed; a stored name is only a name. The desktop gets its own
// copy, so the writer may remove its file once handed over.
TEST(PastaTemporariaPrivada, ANewFileNeverOpensWhatIsThereAndTheDesktopGetsItsOwnCopy)
{
    QTemporaryDir dir;
    const ScopedEnv tmp("TMPDIR", dir.path().toLocal8Bit());
    // Called once TMPDIR has changed, and again at the end, so that no private folder is carried
    // into this test or out of it.
    LiberaPastaTemporariaPrivada();
    const QString alvo = dir.filePath(QStringLiteral("alvo.txt"));
    {
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("intocado");
    }
    const QString pasta = dir.filePath(QStringLiteral("pasta"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    ASSERT_TRUE(QFile::link(alvo, QDir(pasta).filePath(QStringLiteral("Merge.pdf"))));
    // The rows build on each other, so their order matters. Merge.pdf is already taken by the
    // link, which gives (2) and then (3). Only the last part of a path is kept, with either slash
    // as separator, so the second Tit1.pdf meets the first and becomes (2). A name of dots alone
    // falls back to "arquivo".
    const struct
    {
        const char* nome;
        const char* criado;
    } casos[] = {
        {"Merge.pdf", "Merge (2).pdf"},
        {"Merge.pdf", "Merge (3).pdf"},
        {"../../fora/Tit1.pdf", "Tit1.pdf"},
        {"..\\fora\\Tit1.pdf", "Tit1 (2).pdf"},
        {"..", "arquivo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The file is closed when the pointer goes at the end of each round, so its text is on
        // disk before the copy is made below.
        const std::unique_ptr<QFile> f = CriaArquivoNovo(pasta, QString::fromUtf8(c.nome));
        EXPECT_EQ(f->fileName(), QDir(pasta).filePath(QString::fromUtf8(c.criado)));
        // No access for group or others: the file may hold a customer's document.
        EXPECT_EQ(f->permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), 0);
        EXPECT_EQ(f->write("novo"), 4);
    }
    QFile f(alvo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Had the link been followed, "novo" would have replaced this text.
    EXPECT_EQ(f.readAll(), QByteArray("intocado"));
    // The directory named in the stored paths must not have been created either.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("fora"))));

    const QString entregue = QDir(pasta).filePath(QStringLiteral("Tit1.pdf"));
    const QString copia = ArquivoParaODesktop(entregue);
    EXPECT_EQ(QFileInfo(copia).absolutePath(), QDir(PastaTemporariaPrivada()).absolutePath());
    // The original is removed before the copy is read, which proves that the copy does not depend
    // on it.
    ASSERT_TRUE(QFile::remove(entregue));
    QFile lida(copia);
    ASSERT_TRUE(lida.open(QIODevice::ReadOnly));
    EXPECT_EQ(lida.readAll(), QByteArray("novo"));
    // A file already in the private folder comes back under the same path, so handing it over
    // twice makes no second copy.
    EXPECT_EQ(ArquivoParaODesktop(copia), copia) << "already kept until exit";
    LiberaPastaTemporariaPrivada();
}
