// korva-host janela: the liquidation editor on the detail panel of each payment-type kind, its value
// typed and its panel filled; closing leaves nothing of the provisional transaction behind.
#include "tests/hostsim/ExecucaoKorvaHost.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Opens the liquidation editor once for each of four detail panels, checks its caption and
// picture, and then counts the rows left in the provisional transaction tables. The panels share
// one database, so rows left behind by one would still be there when the next is checked.
TEST(JanelaLiquidacaoTipos, EachPanelDrawsAndNothingIsKept)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"demo.db"_s);
    for (const char* painel : {"Banco", "Graos", "Retencao", "Cancelamento"}) {
        SCOPED_TRACE(painel);
        // The part after the slash picks the panel; the window and its caption stay the same for
        // all four.
        const QString nome = u"TF_Liquidacao_Titulo_Detalhe/"_s + QString::fromLatin1(painel);
        const QString png = dir.filePath(QString::fromLatin1(painel) + u".png"_s);
        const Execucao r = korvaHostJanela({nome, db, u"--captura"_s, png});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(u"\"Liquidação de Títulos\""_s)) << r.out.toStdString();
        EXPECT_GE(QImage(png).width(), 900);
        // Asked from a new process after the editor's has ended, so it sees only what was
        // committed; the three counts come back joined, as 0/0/0 when nothing remains.
        const Execucao sobra = korvaHost({u"sql"_s, db,
                                          u"SELECT (SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_LIQUIDACAO) || '/' || "
                                          "(SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_TIPO_BAIXA) || '/' || "
                                          "(SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_RECEBIMENTO) SOBRA FROM DUAL"_s},
                                         dir.path());
        ASSERT_EQ(sobra.exitCode, 0) << sobra.err.toStdString();
        EXPECT_TRUE(sobra.out.contains(u"0/0/0"_s)) << sobra.out.toStdString();
    }
}

} // namespace
