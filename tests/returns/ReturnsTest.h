// Fixture: the host's return window over the test's database, the library's data module on it,
// scripted dialogs, a fixed clock, and return files written from records built column by column.
#pragma once

#include "host/TDataModule_Library.h"
#include "hostsim/windows/ProcessarRetorno.h"
#include "platform/core/Clock.h"
#include "platform/ui/ScriptedDialogs.h"
#include "returns/ProcessarRetorno.h"
#include "tests/support/DbTest.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

/// A fixed-width record filled with blanks, written by first column (1-based).
class Rec
{
public:
    explicit Rec(int largura = 240) : m_texto(largura, u' ') {}
    Rec& put(int coluna, const QString& texto)
    {
        if (m_texto.size() < coluna - 1 + texto.size())
            m_texto.resize(coluna - 1 + texto.size(), u' ');
        m_texto.replace(coluna - 1, texto.size(), texto);
        return *this;
    }
    Rec& put(int coluna, const char* texto) { return put(coluna, QString::fromUtf8(texto)); }
    Rec& cut(int largura)
    {
        m_texto.truncate(largura);
        return *this;
    }
    operator QString() const { return m_texto; }

private:
    QString m_texto;
};

class ReturnsTest : public DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// An electronic-payment item of title 1000 + item and modality 2000 + item.
    void item(int item, const QString& retorno = {});
    void transferencia(int id);
    /// Writes the lines (Latin-1, CR LF) and runs the reader on them.
    void le(LeitorRetorno leitor, const QStringList& linhas);
    /// The grid's rows, each column as text (dates dd/MM/yyyy, numbers plain).
    QList<QMap<QString, QString>> grade();
    QString texto(int linha, const char* coluna);

    FixedClock clock{QDateTime(QDate(2025, 3, 5), QTime(10, 0))};
    QTemporaryDir pasta;
    std::unique_ptr<TDataModule_Library> module;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ProcessarRetorno> janela;
    TF_Processar_Retorno* variavel = nullptr;
};

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
