// korva-host janela: the register of undefined credits, the identification of one credit on its
// titles, cheques and returns tabs, the return and cheque dialogs draw over the demo credits and leave
// them as they were.
#include "dbserver/Server.h"
#include "platform/db/Statement.h"
#include "tests/hostsim/ExecucaoKorvaHost.h"
#include "tests/hostsim/JanelasDesenhadas.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Draws the credit and cheque windows one after another and checks that drawing them changes
// nothing in the database. Each test boils the rows it cares about down to one string and hands
// confereJanelas a callback that reads it again after every window. The credit test compares with
// the string taken after its first window, the cheque test with a fixed text. The tests do not
// create the database themselves, so the first window run gets a path where no file exists yet.
QString estado(const QString& banco)
{
    sqlite3* h = Server::Open(banco);
    // Each credit becomes id:date:client, so an open one without a client reads 9605:-:-. The
    // IFNULL calls matter: joining a NULL with || gives NULL, and group_concat skips NULLs, so an
    // open credit would drop out of the string.
    Statement st(h, uR"(SELECT (SELECT group_concat(ID_CREDITO_INDEFINIDO || ':' || IFNULL(DATA_IDENTIFICACAO, '-') || ':' ||
                                                     IFNULL(CODIGO_CLIENTE, '-'), ' ')
                                  FROM "KORVA_FIN.CREDITO_INDEFINIDO" WHERE ID_CREDITO_INDEFINIDO BETWEEN 9605 AND 9612),
                               (SELECT COUNT(*) FROM "KORVA_FIN.MOVIMENTO_BANCARIO"),
                               (SELECT COUNT(*) FROM "KORVA_FIN.CREDITO_IDENTIFICADO_DEVOLUCAO"))"_s);
    QString r;
    if (st.step())
        r = st.value(0).toString() + u" | "_s + st.value(1).toString() + u" | "_s + st.value(2).toString();
    // The statement is still in scope here; sqlite3_close_v2 accepts that and releases the
    // connection once its last statement is finalized, where sqlite3_close would refuse with
    // SQLITE_BUSY.
    sqlite3_close_v2(h);
    return r;
}

TEST(JanelaIdentificacaoCredito, TheCreditWindowsDrawAndWriteNothing)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"demo.db"_s);
    QString antes;
    ASSERT_NO_FATAL_FAILURE(confereJanelas(dir, db,
                                           {{"TF_Identificacao_Credito", "Identificação de Créditos", 1100},
                                            {"TF_Identificacao_Credito_Detalhe", "Identificação de Créditos", 900},
                                            {"TF_Identificacao_Credito_Detalhe.TabDevolucao", "Identificação de Créditos", 900},
                                            {"TF_Identificacao_Credito_Detalhe_Devolucao", "Detalhes Devolução Crédito", 600},
                                            {"TF_Rel_Identificacao_credito", "Relatório Identificação de Crédito", 250}},
                                           Mensagens::SemErro, [&] {
                                               // Empty only until the first window has been drawn;
                                               // that state becomes the reference for the windows
                                               // after it.
                                               if (antes.isEmpty())
                                                   antes = estado(db);
                                               EXPECT_EQ(estado(db), antes);
                                           }));
    // Ties the reference itself to known content: credit 9605 has neither an identification date
    // nor a client.
    EXPECT_TRUE(antes.startsWith(u"9605:-:- 9606:"_s)) << antes.toStdString();
}

// The cheque windows name the received cheque 9793: nothing is written, the cheque stays open.
TEST(JanelaIdentificacaoCredito, TheChequeWindowsDrawAndWriteNothing)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"demo.db"_s);
    const auto cheques = [&db] {
        sqlite3* h = Server::Open(db);
        Statement st(h, uR"(SELECT (SELECT COUNT(*) FROM "KORVA_FIN.MOVIMENTO_CHEQUE_PRE"),
                                   (SELECT COUNT(*) FROM "KORVA_FIN.CREDITO_IDENTIFICADO_CHEQUE"),
                                   (SELECT IFNULL(DATA_BAIXA, '-') FROM "KORVA_FIN.CHEQUE_PRE" WHERE SEQUENCIAL_CHEQUE_PRE = 9793))"_s);
        QString r;
        if (st.step())
            r = st.value(0).toString() + u" "_s + st.value(1).toString() + u" "_s + st.value(2).toString();
        sqlite3_close_v2(h);
        return r;
    };
    // The expected text means no cheque movement, no credit identified by cheque, and cheque 9793
    // without a settlement date. If that cheque did not exist, the subquery would return NULL and
    // the last part would be empty instead of a dash, so this also proves the cheque is there.
    ASSERT_NO_FATAL_FAILURE(confereJanelas(dir, db,
                                           {{"TF_Identificacao_Credito_Detalhe.TabCheques", "Identificação de Créditos", 900},
                                            {"TF_Identificacao_Credito_Cheque", "Detalhes Identificação Crédito Cheques", 600},
                                            {"TF_DataMovimentoCheque", "Detalhes Identificação Crédito Cheques", 300}},
                                           Mensagens::SemErroNemAviso, [&] { EXPECT_EQ(cheques(), u"0 0 -"_s); }));
}

} // namespace
