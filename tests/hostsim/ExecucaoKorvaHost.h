// Runs korva-host in a folder of the test's own, its temporary files (boleto PDFs, Merge.pdf) there too.
#pragma once

#include "tests/hostsim/CaminhoKorvaHost.h"
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

struct Execucao
{
    int exitCode;
    QString out;
    QString err;
};

inline Execucao korvaHost(const QStringList& args, const QString& pasta, int limiteMs = 180000)
{
    QProcess p;
    p.setWorkingDirectory(pasta);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), pasta);
    p.setProcessEnvironment(env);
    p.start(caminhoKorvaHost(), args);
    EXPECT_TRUE(p.waitForFinished(limiteMs));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// korva-host janela with args, in the test's own working folder.
inline Execucao korvaHostJanela(const QStringList& args)
{
    QProcess p;
    p.start(caminhoKorvaHost(), QStringList{QStringLiteral("janela")} + args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}
