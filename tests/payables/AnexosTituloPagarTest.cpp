// Attachments of a payable title: what is stored together, and what reaches the desktop.
#include "payables/AnexosTituloPagar.h"

#include "framework/shell/DesktopShell.h"
#include "framework/shell/PastaTemporariaPrivada.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "tests/framework/FrameworkTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The tests save attachments with GravaAnexoTitulo and open them with AbreAnexoTitulo, which
// writes the stored bytes into a private temporary folder and hands the resulting path to the
// desktop shell. This shell stands in for the desktop and only notes each path it gets, so a test
// can tell a document that was opened from one that was held back. Printed files carry a "print "
// prefix to keep them apart from opened ones. The rules for file names and for recognising
// programs are checked on their own, without a database.
class RecordingShell : public DesktopShell
{
public:
    void open(const QString& file) override { abertos << file; }
    void print(const QString& file) override { abertos << u"print "_s + file; }
    QStringList abertos;
};

class AnexosTituloPagar : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        setDesktopShellForTesting(&shell);
        ASSERT_TRUE(origem.isValid());
    }
    void TearDown() override
    {
        // The registered pointer refers to a member of this fixture, so it is withdrawn before
        // that member is destroyed.
        setDesktopShellForTesting(nullptr);
        LiberaPastaTemporariaPrivada();
        FrameworkTest::TearDown();
    }
    // The file is closed when f goes out of scope, so its bytes are flushed before the caller uses
    // the path. A repeated name overwrites the earlier file.
    QString arquivo(const QString& nome, const QByteArray& conteudo)
    {
        const QString caminho = origem.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    // Id 0 asks for a new row, and the id returned is that of the row. The source is always
    // origem.bin, so a stored name such as "../../x.sh" never has to exist on disk.
    qint64 anexa(const QString& nomeArmazenado, const QByteArray& conteudo)
    {
        return GravaAnexoTitulo(DataBase(), {0, 7, u"Contrato"_s, nomeArmazenado},
                                arquivo(u"origem.bin"_s, conteudo));
    }

    RecordingShell shell;
    QTemporaryDir origem;
};

TEST(NomeArquivoSeguro, KeepsOnlyAHarmlessBaseName)
{
    // Both slash styles separate folders on every platform. Control characters, colons and a
    // leading dot are dropped while accents stay, and a name with nothing left, such as "..",
    // becomes "anexo".
    const std::pair<QString, QString> casos[] = {
        {u"nota.pdf"_s, u"nota.pdf"_s},
        {u"../../x.sh"_s, u"x.sh"_s},
        {u"C:\\Users\\ana\\..\\boleto.pdf"_s, u"boleto.pdf"_s},
        {u"/etc/passwd"_s, u"passwd"_s},
        {u".."_s, u"anexo"_s},
        {u"..\\"_s, u"anexo"_s},
        {u""_s, u"anexo"_s},
        {u"re\nla\ttó\x01rio.xlsx"_s, u"relatório.xlsx"_s},
        {u".bashrc"_s, u"bashrc"_s},
        {u"a:b.txt"_s, u"ab.txt"_s},
    };
    for (const auto& [entrada, esperado] : casos)
        EXPECT_EQ(NomeArquivoSeguro(entrada), esperado) << entrada.toStdString();
}

TEST(ArquivoExecutavel, ByNameOrByContent)
{
    EXPECT_TRUE(ArquivoExecutavel(u"x.sh"_s, "echo"));
    EXPECT_TRUE(ArquivoExecutavel(u"SETUP.EXE"_s, ""));
    EXPECT_TRUE(ArquivoExecutavel(u"atalho.desktop"_s, ""));
    EXPECT_TRUE(ArquivoExecutavel(u"nota.pdf"_s, "#!/bin/sh\nrm -rf ~\n"));
    // The literal is split because E is a hexadecimal digit and would otherwise be read as part of
    // the \x7f escape.
    EXPECT_TRUE(ArquivoExecutavel(u"foto.jpg"_s, "\x7f" "ELF\x02"));
    EXPECT_TRUE(ArquivoExecutavel(u"planilha"_s, "MZ\x90"));
    EXPECT_FALSE(ArquivoExecutavel(u"nota.pdf"_s, "%PDF-1.4"));
    EXPECT_FALSE(ArquivoExecutavel(u"leia.txt"_s, "texto"));
}

TEST_F(AnexosTituloPagar, ContentIsStoredWithTheRowAndADescriptionChangeKeepsIt)
{
    const qint64 id = anexa(u"nota.pdf"_s, "%PDF-1.4 conteúdo");
    EXPECT_EQ(scalar(u"SELECT ARQUIVO FROM KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :I"_s,
                     {{u"I"_s, id}}).toByteArray(),
              QByteArray("%PDF-1.4 conteúdo"));

    // With an existing id and an empty path the row is updated and no file is read, so the stored
    // bytes must survive.
    GravaAnexoTitulo(DataBase(), {id, 7, u"Contrato assinado"_s, u"nota.pdf"_s}, QString());
    const auto linha = rows(u"SELECT DESCRICAO, ARQUIVO FROM KORVA_FIN.TITULO_PAGAR_ANEXOS"_s);
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(linha[0][0].toString(), u"Contrato assinado"_s);
    EXPECT_EQ(linha[0][1].toByteArray(), QByteArray("%PDF-1.4 conteúdo"));
}

TEST_F(AnexosTituloPagar, NothingIsStoredWhenTheFileCannotBeReadOrAFieldIsMissing)
{
    EXPECT_THROW(GravaAnexoTitulo(DataBase(), {0, 7, u"Contrato"_s, u"some.pdf"_s}, origem.filePath(u"some.pdf"_s)),
                 KorvaError);
    // A name of one space counts as missing. Each case lacks one field only, and its source file
    // is readable, so the message can only come from that field.
    const std::pair<AnexoTitulo, QString> faltas[] = {
        {{0, 7, u"Contrato"_s, u" "_s},
         u"OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."_s},
        {{0, 7, QString(), u"nota.pdf"_s},
         u"OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique."_s},
    };
    for (const auto& [anexo, mensagem] : faltas) {
        try {
            GravaAnexoTitulo(DataBase(), anexo, arquivo(u"nota.pdf"_s, "x"));
            ADD_FAILURE() << "saved without " << mensagem.toStdString();
        } catch (const KorvaError& e) {
            EXPECT_EQ(e.message(), mensagem);
        }
    }
    EXPECT_EQ(rowCount(u"KORVA_FIN.TITULO_PAGAR_ANEXOS"_s), 0);
}

TEST_F(AnexosTituloPagar, InsideACallersTransactionTheRowWaitsForItsCommit)
{
    DataBase().StartTransaction();
    anexa(u"nota.pdf"_s, "abc");
    // A save that committed by itself would have ended the transaction here, and the rollback
    // could no longer remove the row.
    EXPECT_TRUE(DataBase().InTransaction());
    DataBase().Rollback();
    EXPECT_EQ(rowCount(u"KORVA_FIN.TITULO_PAGAR_ANEXOS"_s), 0);
}

TEST_F(AnexosTituloPagar, OpensADocumentFromThePrivateFolder)
{
    const qint64 id = anexa(u"nota.pdf"_s, "%PDF-1.4");
    const QString caminho = AbreAnexoTitulo(DataBase(), id);
    ASSERT_EQ(shell.abertos, QStringList{caminho});
    EXPECT_EQ(QFileInfo(caminho).absolutePath(), QDir(PastaTemporariaPrivada()).absolutePath());
    EXPECT_NE(QDir(PastaTemporariaPrivada()).absolutePath(), QDir(QDir::tempPath()).absolutePath());
    EXPECT_EQ(QFileInfo(PastaTemporariaPrivada()).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("%PDF-1.4"));

    // The same name again replaces the first file.
    const qint64 outro = anexa(u"nota.pdf"_s, "%PDF-1.7");
    EXPECT_EQ(AbreAnexoTitulo(DataBase(), outro), caminho);
    // The handle has already read to the end of the first file, so it is reopened to see the bytes
    // now under that path.
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("%PDF-1.7"));
    EXPECT_TRUE(dialogs->shown().isEmpty());
}

TEST_F(AnexosTituloPagar, AScriptWithATraversingNameStaysInsideNotExecutableAndIsNotRun)
{
    // The answer is queued before the call because the warning is shown while AbreAnexoTitulo
    // runs.
    dialogs->queue(DialogButton::Ok);
    const qint64 id = anexa(u"../../x.sh"_s, "#!/bin/sh\ntouch /tmp/pwned\n");
    const QString caminho = AbreAnexoTitulo(DataBase(), id);
    EXPECT_EQ(caminho, QDir(PastaTemporariaPrivada()).filePath(u"x.sh"_s));
    EXPECT_TRUE(QFileInfo::exists(caminho));
    // The script is still written to the folder, but the mask shows that none of the three execute
    // bits is set.
    EXPECT_EQ(QFileInfo(caminho).permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther), 0);
    EXPECT_TRUE(shell.abertos.isEmpty());
    ASSERT_EQ(dialogs->shown().size(), 1);
    EXPECT_EQ(dialogs->shown()[0].kind, DialogKind::Warning);
    EXPECT_EQ(dialogs->shown()[0].text,
              u"ATENÇÃO! O arquivo \"x.sh\" é um programa ou script e não será aberto por segurança."_s);
}

TEST_F(AnexosTituloPagar, ThePrivateFolderIsGoneAtRelease)
{
    // The path is taken before the release, so the final check looks at the folder that really
    // held the file.
    const QString pasta = PastaTemporariaPrivada();
    AbreAnexoTitulo(DataBase(), anexa(u"nota.pdf"_s, "%PDF"));
    LiberaPastaTemporariaPrivada();
    EXPECT_FALSE(QFileInfo::exists(pasta));
}

} // namespace
