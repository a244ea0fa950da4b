// korva-host janela: the liquidation window as its entry point opens it, listing the demo's open
// titles, its number choice, the editor and its settlement-values dialog on the demo titles, and
// the cheque, new-title, payables and authentication dialogs of the editor, the cash-register and
// register-reopening dialogs, the receipt's payer dialog, and the cancellation window with its
// offset details.
#include "dbserver/Server.h"
#include "platform/db/Statement.h"
#include "tests/hostsim/ExecucaoKorvaHost.h"
#include "tests/hostsim/JanelasDesenhadas.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

TEST(JanelaLiquidacao, TheLiquidationWindowsDraw)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"demo.db"_s);
    ASSERT_NO_FATAL_FAILURE(confereJanelas(dir, db,
                 {{"Ex_F_Liquidacao_Titulo", "Liquidação de Títulos", 1200},
                 {"TF_Liquidacao_Titulo_Seleciona_Titulo", "Selecionar Título", 900},
                 {"TF_Liquidacao_Titulo_Detalhe_Cheque", "Detalhes do Cheque", 600},
                 {"TF_Liquidacao_Titulo_Detalhe_Conversao", "Detalhes do Título de Conversão", 700},
                 {"TF_AdicionarTituloPagar", "Adicionar Títulos a Pagar", 900},
                 {"TF_Liquidacao_Titulo_Caixa", "Abertura / Fechamento de Caixa", 600},
                 {"TF_Reabertura_Caixa", "Reabertura de Caixa", 300},
                 {"TF_Liquidacao_Titulo_Autenticacao", "Autenticação de Documento", 300},
                 {"TF_LiquidacaoTitulo_ImprimeRecibo", "Imprimir o Recibo em nome do...", 300},
                 {"Ex_F_Cancelamento_Liquidacao_Titulo", "Cancelamento de Liquidação de Título", 1000},
                 {"TF_Cancelamento_DetalhesLiquidacao", "Detalhes da Liquidação por Compensação Financeira (Encontro de Contas)", 900}}));
}

QVariant valor(const QString& banco, const QString& sql)
{
    sqlite3* h = Server::Open(banco);
    Statement st(h, sql);
    const QVariant v = st.step() ? st.value(0) : QVariant();
    sqlite3_close_v2(h);
    return v;
}

// Over a database made by "init" alone as over the demo's: the titles the windows open on hang on a
// species and a ledger item, as the editor's title grid lists them (without those the grid stayed
// empty under a total of 435,10), and closing leaves no provisional transaction.
TEST(JanelaLiquidacao, TheEditorAndItsDialogOpenOnTheDemoTitlesOverAnyDatabase)
{
    QTemporaryDir dir;
    const QString init = dir.filePath(u"init.db"_s);
    ASSERT_EQ(korvaHost({u"init"_s, init}, dir.path()).exitCode, 0);
    const QString demo = dir.filePath(u"demo.db"_s);
    const struct
    {
        const char* nome;
        const char* legenda;
    } janelas[] = {{"TF_Liquidacao_Titulo_Detalhe", "Liquidação de Títulos"},
                   {"TF_Liquidacao_Titulo_Modifica", "Detalhes Liquidação Título"}};
    for (const QString& banco : {init, demo}) {
        for (const auto& j : janelas) {
            SCOPED_TRACE(banco.toStdString() + " " + j.nome);
            const QString png = dir.filePath(QString::fromLatin1(j.nome) + u".png"_s);
            const Execucao r = korvaHostJanela({QString::fromLatin1(j.nome), banco, u"--captura"_s, png});
            ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
            EXPECT_TRUE(r.out.contains(u"\""_s + QString::fromUtf8(j.legenda) + u"\""_s)) << r.out.toStdString();
            EXPECT_FALSE(QImage(png).isNull());
        }
        SCOPED_TRACE(banco.toStdString());
        EXPECT_EQ(valor(banco, uR"(SELECT COUNT(*) FROM "KORVA_FIN.TITULO_RECEBER" T
                                     JOIN "KORVA_FIN.ESPECIE_TITULO" E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
                                     JOIN "KORVA_GER.EMPENHO" G ON G.CODIGO_EMPENHO = T.CODIGO_EMPENHO
                                    WHERE T.SEQUENCIAL_TITULO_RECEBER IN (9410, 9411))"_s)
                      .toInt(),
                  2);
        EXPECT_EQ(valor(banco, uR"(SELECT COUNT(*) FROM "KORVA_FIN.TRANSACAO_LIQUIDACAO")"_s).toInt(), 0);
    }
}

} // namespace
