// Titles of banks 341 and 104 for the collection files, a temporary folder for the files and
// helpers to build and read fixed-width lines.
#pragma once

#include "collection/TkqCobranca.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline QDateTime dia(int a, int m, int d)
{
    return QDateTime(QDate(a, m, d), QTime(0, 0));
}

/// The text at positions de to ate (from 1).
inline QString pos(const QString& linha, int de, int ate)
{
    return linha.mid(de - 1, ate - de + 1);
}

/// A title with both parties filled, of the given bank.
inline std::unique_ptr<TkqTitulo> tituloCobranca(const QString& banco, const QString& nosso, const QString& seu,
                                                  qint64 centavos)
{
    auto t = std::make_unique<TkqTitulo>();
    t->Cedente.TipoInscricao = tiPessoaJuridica;
    t->Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t->Cedente.Nome = QStringLiteral("Açougue São João");
    t->Cedente.CodigoCedente = QStringLiteral("123456");
    t->Cedente.DigitoCodigoCedente = QStringLiteral("7");
    auto& conta = t->Cedente.ContaBancaria();
    conta.Banco.SetCodigo(banco);
    conta.CodigoAgencia = QStringLiteral("0057");
    conta.DigitoAgencia = QStringLiteral("1");
    conta.NumeroConta = QStringLiteral("12345");
    conta.DigitoConta = QStringLiteral("6");
    t->Sacado.TipoInscricao = tiPessoaFisica;
    t->Sacado.NumeroCPFCGC = QStringLiteral("11144477735");
    t->Sacado.Nome = QStringLiteral("José da Silva");
    t->Sacado.Endereco().Rua = QStringLiteral("Rua das Flores");
    t->Sacado.Endereco().Numero = QStringLiteral("100");
    t->Sacado.Endereco().Complemento = QStringLiteral("Sala 2");
    t->Sacado.Endereco().Bairro = QStringLiteral("Centro");
    t->Sacado.Endereco().Cidade = QStringLiteral("Curitiba");
    t->Sacado.Endereco().Estado = "PR";
    t->Sacado.Endereco().CEP = "80010";
    t->NossoNumero = nosso;
    t->SeuNumero = seu;
    t->NumeroDocumento = seu;
    t->Carteira = QStringLiteral("109");
    t->EspecieDocumento = edDuplicataMercantil;
    t->AceiteDocumento = adNao;
    t->DataDocumento = dia(2024, 7, 15);
    t->DataVencimento = dia(2024, 8, 1);
    t->ValorDocumento = Currency::fromCents(centavos);
    return t;
}

class CollectionTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    TkqCobranca cob;

    QString caminho(const QString& nome) const { return dir.filePath(nome); }

    void adiciona(std::unique_ptr<TkqTitulo> t) { cob.Titulos.Insert(cob.Titulos.Count(), std::move(t)); }

    /// The lines of a file written by the collection, without their CR LF.
    static QStringList linhasDe(const QString& arquivo)
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString texto = QString::fromLatin1(f.readAll());
        EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\n")));
        texto.chop(2);
        return texto.split(QStringLiteral("\r\n"));
    }

    /// Writes lines ended by CR LF.
    void grava(const QString& arquivo, const QStringList& linhas)
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }

    /// Writes the remittance of the titles to a file and returns its lines.
    QStringList remessa(TLayoutArquivo layout)
    {
        cob.LayoutArquivo = layout;
        cob.NomeArquivo = caminho(QStringLiteral("cobranca.rem"));
        cob.NumeroArquivo = 17;
        cob.DataArquivo = QDateTime(QDate(2024, 7, 20), QTime(9, 30, 15));
        EXPECT_TRUE(cob.GerarRemessa());
        return linhasDe(cob.NomeArquivo);
    }
};

/// A blank record of n characters with texts placed at positions (from 1).
class Registro
{
public:
    explicit Registro(int n, QChar fill = u' ') : m_texto(n, fill) {}
    Registro& em(int de, const QString& texto)
    {
        m_texto.replace(de - 1, texto.size(), texto);
        return *this;
    }
    operator QString() const { return m_texto; }

private:
    QString m_texto;
};
