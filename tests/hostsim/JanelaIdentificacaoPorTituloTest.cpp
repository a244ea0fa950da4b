// korva-host janela: the identification by title or cheque and its two settlement dialogs draw over the
// demo's title and cheque and leave the database as it was.
#include "dbserver/Server.h"
#include "platform/db/Statement.h"
#include "tests/hostsim/ExecucaoKorvaHost.h"
#include "tests/hostsim/JanelasDesenhadas.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

QString estado(const QString& banco)
{
    sqlite3* h = Server::Open(banco);
    Statement st(h, uR"(SELECT (SELECT COUNT(*) FROM "KORVA_FIN.RECEBIMENTO_TITULO"),
                               (SELECT COUNT(*) FROM "KORVA_FIN.MOVIMENTO_CHEQUE_PRE"),
                               (SELECT COUNT(*) FROM "KORVA_FIN.CREDITO_INDEFINIDO"
                                 WHERE ID_CREDITO_INDEFINIDO BETWEEN 9810 AND 9819 AND DATA_IDENTIFICACAO IS NULL))"_s);
    QString r;
    if (st.step())
        r = st.value(0).toString() + u" | "_s + st.value(1).toString() + u" | "_s + st.value(2).toString();
    sqlite3_close_v2(h);
    return r;
}

TEST(JanelaIdentificacaoPorTitulo, TheWindowAndItsDialogsDrawAndWriteNothing)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"demo.db"_s);
    QString antes;
    ASSERT_NO_FATAL_FAILURE(confereJanelas(
        dir, db,
        {{"TF_Identificacao_Credito_Por_Titulo", "Identificação de Crédito por Título / Cheque", 1000},
         {"TF_Identificacao_Credito_Por_Titulo_Detalhe", "Detalhes Título", 600},
         {"TF_Identificacao_Credito_Por_Cheque_Detalhe", "Detalhes Identificação Crédito Cheques", 600}},
        Mensagens::SemErro, [&] {
            if (antes.isEmpty())
                antes = estado(db);
            EXPECT_EQ(estado(db), antes);
        }));
    // The three manual credits stay pending.
    EXPECT_TRUE(antes.endsWith(u"| 3"_s)) << antes.toStdString();
}

} // namespace
