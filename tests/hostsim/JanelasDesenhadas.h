// What the korva-host janela tests check of every window they draw: the run, its caption and the picture.
#pragma once

#include "tests/hostsim/ExecucaoKorvaHost.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

struct JanelaEsperada
{
    const char* nome;
    const char* legenda;
    int largura;
    QStringList opcoes = {};
};

/// What else the run's output must not show.
enum class Mensagens { Quaisquer, SemErro, SemErroNemAviso };

/// Draws each window over the database db into a picture in dir and checks that the run ended well,
/// printed the window's caption, showed no message mensagens forbids, and drew a picture at least as
/// wide as asked; depois runs after each window (to check what the drawing left in the database).
/// A failed run or a missing picture ends the check (callers wrap it in ASSERT_NO_FATAL_FAILURE).
inline void confereJanelas(const QTemporaryDir& dir, const QString& db, const std::vector<JanelaEsperada>& janelas,
                           Mensagens mensagens = Mensagens::Quaisquer, const std::function<void()>& depois = {})
{
    for (const JanelaEsperada& c : janelas) {
        SCOPED_TRACE(c.nome);
        const QString png = dir.filePath(QString::fromLatin1(c.nome) + QStringLiteral(".png"));
        const Execucao r = korvaHostJanela(QStringList{QString::fromLatin1(c.nome), db, QStringLiteral("--captura"), png} + c.opcoes);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QLatin1Char('"') + QString::fromUtf8(c.legenda) + QLatin1Char('"'))) << r.out.toStdString();
        if (mensagens != Mensagens::Quaisquer) {
            EXPECT_FALSE(r.out.contains(QStringLiteral("[Erro]"))
                         || (mensagens == Mensagens::SemErroNemAviso && r.out.contains(QStringLiteral("[Aviso]"))))
                << r.out.toStdString();
        }
        const QImage imagem(png);
        ASSERT_FALSE(imagem.isNull());
        EXPECT_GE(imagem.width(), c.largura);
        if (depois)
            depois();
    }
}
