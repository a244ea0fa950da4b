// korva-host janela on a receivable title: the complementary and substitute boleto windows and the
// view of the created title, drawn over the library's register opened on that title.
#include "tests/hostsim/ExecucaoKorvaHost.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

Execucao janela(const QStringList& args)
{
    return korvaHostJanela(args);
}

TEST(JanelaBoletoComplementar, DrawsTheWindowsOnTheChosenTitle)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"demo.db"_s);
    struct Caso
    {
        const char* nome;
        QStringList opcoes;
        const char* legenda;
    } casos[] = {
        {"TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", {}, "Título a Receber Detalhe - Boleto Complementar"},
        {"TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.S", {u"--titulo"_s, u"9203"_s},
         "Título a Receber Detalhe - Boleto Substituto"},
        {"TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza", {}, "Detalhes Título Receber"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString png = dir.filePath(QString::fromLatin1(c.nome) + u".png"_s);
        const Execucao r = janela(QStringList{QString::fromLatin1(c.nome), db, u"--captura"_s, png} + c.opcoes);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(u"\""_s + QString::fromUtf8(c.legenda) + u"\""_s)) << r.out.toStdString();
        const QImage imagem(png);
        ASSERT_FALSE(imagem.isNull());
        EXPECT_GE(imagem.width(), 600);
    }

    const Execucao desconhecido = janela({u"TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar"_s, db, u"--titulo"_s, u"1"_s});
    EXPECT_NE(desconhecido.exitCode, 0);
    EXPECT_TRUE(desconhecido.err.contains(u"Título a receber 1 não encontrado."_s)) << desconhecido.err.toStdString();
}

} // namespace
