// korva-host janela on a receivable title: the complementary and substitute boleto windows and the
// view of the created title, drawn over the library's register opened on that title.
#include "tests/hostsim/ExecucaoKorvaHost.h"
#include "tests/hostsim/JanelasDesenhadas.h"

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
    ASSERT_NO_FATAL_FAILURE(confereJanelas(
        dir, db,
        {{"TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", "Título a Receber Detalhe - Boleto Complementar", 600},
         {"TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.S", "Título a Receber Detalhe - Boleto Substituto", 600,
          {u"--titulo"_s, u"9203"_s}},
         {"TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza", "Detalhes Título Receber", 600}}));

    const Execucao desconhecido = janela({u"TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar"_s, db, u"--titulo"_s, u"1"_s});
    EXPECT_NE(desconhecido.exitCode, 0);
    EXPECT_TRUE(desconhecido.err.contains(u"Título a receber 1 não encontrado."_s)) << desconhecido.err.toStdString();
}

} // namespace
