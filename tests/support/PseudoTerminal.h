// A pseudo-terminal pair standing in for a serial reader: the code under test opens the slave side as
// its port, the test writes the reader's bytes to the master side and reads the port settings back.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <functional>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

struct PseudoTerminal
{
    PseudoTerminal()
    {
        char nome[128] = {};
        if (openpty(&mestre, &escravo, nome, nullptr, nullptr) == 0) {
            caminho = QString::fromLocal8Bit(nome);
            termios t{};
            tcgetattr(escravo, &t);
            cfmakeraw(&t);
            tcsetattr(escravo, TCSANOW, &t);
        }
    }
    ~PseudoTerminal()
    {
        if (mestre >= 0)
            ::close(mestre);
        if (escravo >= 0)
            ::close(escravo);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    void escreve(const QByteArray& dados) const
    {
        ASSERT_EQ(::write(mestre, dados.constData(), size_t(dados.size())), dados.size());
    }
    /// The settings the port was opened with.
    termios atributos() const
    {
        termios t{};
        tcgetattr(escravo, &t);
        return t;
    }

    int mestre = -1, escravo = -1;
    QString caminho;
};

/// Lets the events run until the condition holds or ms pass; the condition's last value.
inline bool esperaEventos(const std::function<bool()>& condicao, int ms = 3000)
{
    QElapsedTimer t;
    t.start();
    while (!condicao() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condicao();
}
