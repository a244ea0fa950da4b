// korva-host imprime: the seven invoice-print entry points on the demo database, each job in a
// file of the run's folder (or on the device), with the titles changed and a captured page.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ExecucaoKorvaHost.h"

using namespace Qt::StringLiterals;

namespace {

// Runs korva-host as a separate process on a demo database made in a temporary folder, and judges
// the imprime command by its exit code, its printed text and the files it leaves. The first test
// walks a table of routines: for each it resets the titles, prints into that routine's own folder,
// then checks the job file, the title line and the captured page. The second sends a job to a
// device path and cancels it. Each test makes its own database, so neither depends on the other.
TEST(ImprimeCommand, RunsTheSevenEntryPointsOnTheDemoDatabase)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"demo.db"_s);
    const Execucao demo = korvaHost({u"demo"_s, db}, dir.path());
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString() << demo.out.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(u"impressos/Dup.txt"_s)));

    // Numbers count up from the --primeiro value of 3000, so for invoice 9001 title 9101 is
    // expected with 3000 and title 9102 with 3001.
    const struct
    {
        const char* rotina;
        QStringList chaves;
        const char* arquivo;
        const char* titulo;
    } casos[] = {
        {"ex_imprime_boletos_nota_saida_banco_do_brasil", {u"--notas"_s, u"9001"_s}, "bb.txt",
         "Título 9101: numero_titulo_banco=3000 situacao=I"},
        {"ex_imprime_boletos_nota_saida_bradesco", {u"--notas"_s, u"9001"_s}, "bradesco.txt",
         "Título 9102: numero_titulo_banco=3001 situacao=I"},
        {"ex_imprime_boletos_nota_saida_real", {u"--notas"_s, u"9002"_s}, "real.txt",
         "Título 9103: numero_titulo_banco=3000 situacao=I"},
        {"ex_imprime_boletos_nota_saida_fidecamar", {u"--notas"_s, u"9001"_s}, "fidecamar.txt",
         "Título 9101: numero_titulo_banco=3000 situacao=I"},
        {"ex_impressao_boleto_mireloa", {u"--notas"_s, u"9002"_s}, "mireloa.txt",
         "Título 9103: numero_titulo_banco=3000 situacao=I"},
        {"ex_impressao_duplicata_ravensdoro", {u"--notas"_s, u"9001"_s}, "Dup.txt", ""},
        {"ex_impressao_duplicata_dorvalena", {u"--titulos"_s, u"9101"_s}, "dorvalena.txt", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotina);
        // One folder per routine, so a job file left by an earlier routine, or by the demo's own
        // printing, cannot satisfy the checks below.
        const QString pasta = dir.filePath(QString::fromLatin1(c.rotina));
        const QString png = dir.filePath(QString::fromLatin1(c.rotina) + u".png"_s);
        // This routine is given neither --saida nor --captura: it must come up with the name
        // Dup.txt by itself, and no picture is expected.
        const bool ravensdoro = QByteArray(c.rotina).endsWith("ravensdoro");
        QStringList args = {u"imprime"_s, db, u"--rotina"_s, QString::fromLatin1(c.rotina), u"--primeiro"_s, u"3000"_s,
                            u"--dir"_s, pasta, u"--entrada=2,00%"_s};
        args += c.chaves;
        if (!ravensdoro)
            args += {u"--saida"_s, QString::fromLatin1(c.arquivo), u"--captura"_s, png};
        // The first boleto runs reset the numbers the demo gave.
        korvaHost({u"sql"_s, db, u"update korva_fin.titulo_receber set situacao = 'A', situacao_duplicata = 'G'"_s}, dir.path());
        const Execucao r = korvaHost(args, dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QString arquivo = pasta + u'/' + QString::fromLatin1(c.arquivo);
        EXPECT_TRUE(r.out.contains(u"Arquivo: "_s + arquivo)) << r.out.toStdString();
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_GT(f.size(), 100);
        const QString titulo = *c.titulo ? QString::fromUtf8(c.titulo) : u"situacao_duplicata=I"_s;
        EXPECT_TRUE(r.out.contains(titulo)) << r.out.toStdString();
        // A picture that was never written loads as a null QImage, so this demands a page from six
        // routines and none from ravensdoro.
        EXPECT_EQ(QImage(png).isNull(), ravensdoro);
    }
}

// ESC/P to a device path; a cancelled print dialog leaves the Dorvalena duplicata generated.
TEST(ImprimeCommand, DeviceOutputAndCancelledDialog)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"demo.db"_s);
    ASSERT_EQ(korvaHost({u"demo"_s, db}, dir.path()).exitCode, 0);
    korvaHost({u"sql"_s, db, u"update korva_fin.titulo_receber set situacao_duplicata = 'G'"_s}, dir.path());
    // A plain path in the temporary folder stands for the printer; the test does not create it, so
    // the open below succeeds only if the run did.
    const QString dispositivo = dir.filePath(u"lp0"_s);
    const Execucao cancelada = korvaHost({u"imprime"_s, db, u"--rotina"_s, u"ex_impressao_duplicata_dorvalena"_s,
                                          u"--titulos"_s, u"9101"_s, u"--dispositivo"_s, dispositivo, u"--cancelar"_s},
                                         dir.path());
    // Cancelling is not a failure: the run ends with 0, but prints no line for title 9101.
    ASSERT_EQ(cancelada.exitCode, 0) << cancelada.err.toStdString();
    EXPECT_FALSE(cancelada.out.contains(u"Título 9101"_s)) << cancelada.out.toStdString();
    QFile f(dispositivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("\x1b@")); // ESC/P reset first
}

} // namespace
