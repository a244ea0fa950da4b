// korva-host janela: the liquidation window as its entry point opens it, listing the demo's open
// titles, its number choice, and the cheque, new-title and payables dialogs of the editor.
#include "tests/hostsim/ExecucaoKorvaHost.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(JanelaLiquidacao, TheLiquidationWindowsDraw)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"demo.db"_s);
    const struct
    {
        const char* nome;
        const char* legenda;
        int largura;
    } casos[] = {{"Ex_F_Liquidacao_Titulo", "Liquidação de Títulos", 1200},
                 {"TF_Liquidacao_Titulo_Seleciona_Titulo", "Selecionar Título", 900},
                 {"TF_Liquidacao_Titulo_Detalhe_Cheque", "Detalhes do Cheque", 600},
                 {"TF_Liquidacao_Titulo_Detalhe_Conversao", "Detalhes do Título de Conversão", 700},
                 {"TF_AdicionarTituloPagar", "Adicionar Títulos a Pagar", 900}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString png = dir.filePath(QString::fromLatin1(c.nome) + u".png"_s);
        const Execucao r = korvaHostJanela({QString::fromLatin1(c.nome), db, u"--captura"_s, png});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(u"\""_s + QString::fromUtf8(c.legenda) + u"\""_s)) << r.out.toStdString();
        EXPECT_GE(QImage(png).width(), c.largura);
    }
}

} // namespace
