// korva-host imprime --laser and the demo's component and laser runs, end to end.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ExecucaoKorvaHost.h"

using namespace Qt::StringLiterals;

namespace {

TEST(ImprimeLaserCommand, TheDemoAndTheCommandPrintEachInvoiceBoleto)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"demo.db"_s);
    const Execucao demo = korvaHost({u"demo"_s, db}, dir.path());
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString() << demo.out.toStdString();
    // The component's title ends the run with its message: the first title stored, the third untouched.
    EXPECT_TRUE(demo.out.contains(u"[Erro] O componente de boletos de terceiros não está instalado neste computador.\n"
                                  "Boletos gravados: 1\n"_s))
        << demo.out.toStdString();
    EXPECT_TRUE(demo.out.contains(u"Título 9211: 1 boleto(s) gravado(s); título 9213: 0 boleto(s), nosso número nenhum"_s));
    EXPECT_TRUE(demo.out.contains(u"[Boleto] visualiza nosso número "_s));
    EXPECT_FALSE(QImage(dir.filePath(u"laser-visualizacao.png"_s)).isNull());

    // Printed this time: new numbers for both titles, one PDF each, and no preview page to capture.
    const QString pasta = dir.filePath(u"impressos-laser"_s);
    const Execucao r = korvaHost({u"imprime"_s, db, u"--laser"_s, u"--notas"_s, u"9004"_s, u"--dir"_s, pasta}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
    const QStringList linhas = r.out.split(u'\n', Qt::SkipEmptyParts).filter(u"[Boleto] "_s);
    ASSERT_EQ(linhas.size(), 2) << r.out.toStdString();
    for (const QString& l : linhas) {
        EXPECT_TRUE(l.startsWith(u"[Boleto] imprime nosso número "_s)) << l.toStdString();
        const QString pdf = l.section(u" -> "_s, 1);
        EXPECT_TRUE(pdf.startsWith(pasta)) << l.toStdString();
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pdf.toStdString();
        EXPECT_TRUE(f.read(5) == "%PDF-");
    }
    EXPECT_NE(linhas.at(0).section(u' ', 4, 4), linhas.at(1).section(u' ', 4, 4));

    const Execucao semNotas = korvaHost({u"imprime"_s, db, u"--laser"_s}, dir.path());
    EXPECT_NE(semNotas.exitCode, 0);
    EXPECT_TRUE(semNotas.err.contains(u"informe --notas"_s)) << semNotas.err.toStdString();
}

} // namespace
