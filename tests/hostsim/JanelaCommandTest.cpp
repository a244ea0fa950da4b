// korva-host janela: a registered window drawn off screen into a picture, an unknown name listing the
// registered ones, a window entry point the library does not export yet, and the payment windows.
#include "tests/hostsim/ExecucaoKorvaHost.h"
#include "tests/hostsim/JanelasDesenhadas.h"

#include "dbserver/Server.h"
#include "platform/db/Statement.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {
Execucao janela(const QStringList& args)
{
    return korvaHostJanela(args);
}

TEST(JanelaCommand, CapturesRegisteredWindowsAndRefusesUnknownNames)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"demo.db"_s);
    ASSERT_NO_FATAL_FAILURE(confereJanelas(dir, db,
                                           {{"TF_Banco", "Banco", 600},
                                            {"TF_Banco_Detalhe", "Detalhes do Banco", 700},
                                            {"TF_Banco_Detalhe.TS_Extrato", "Detalhes do Banco", 700},
                                            {"TF_Config_Boleto", "Detalhes Pagamento Eletrônico", 400},
                                            {"TF_Titulo_Pagar", "Título a Pagar", 1000},
                                            {"TF_Titulo_Pagar_Detalhe", "Título Pagar Detalhe", 1200}}));

    const Execucao desconhecida = janela({u"TF_Nada"_s, db});
    EXPECT_EQ(desconhecida.exitCode, 2);
    EXPECT_TRUE(desconhecida.err.contains(u"Janela desconhecida: TF_Nada"_s));
    EXPECT_TRUE(desconhecida.err.contains(u"TF_Banco_Detalhe\n"_s)) << desconhecida.err.toStdString();

    // A window entry point the registry also knows draws off screen like the registered windows.
    const Execucao entrada = janela({u"Ex_F_Cancelamento_Liquidacao_Titulo"_s, db, u"--captura"_s, dir.filePath(u"cancelamento.png"_s)});
    EXPECT_EQ(entrada.exitCode, 0) << entrada.err.toStdString();
    EXPECT_TRUE(entrada.out.contains(u"\"Cancelamento de Liquidação de Título\""_s)) << entrada.out.toStdString();
}

// The payment entry point and its windows draw off screen like the registered windows.
TEST(JanelaCommand, ThePaymentWindowsDraw)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"demo.db"_s);
    ASSERT_NO_FATAL_FAILURE(confereJanelas(dir, db,
                 {{"ex_pagamento_titulo", "Pagamento Título", 1200},
                 {"TF_Pagamento_Titulo_Novo", "Pagamento Título", 1200},
                 {"TF_Pagamento_Titulo_Novo_Baixa_Detalhe", "Detalhes Pagamento Título", 600},
                 {"TF_Pagamento_Titulo_Novo_Baixa", "Pagamento Título", 950},
                 {"TF_Pagamento_Titulo_Novo_Mensagem_Adiantamento", ".: Atenção :.", 600},
                 {"TF_Pagamento_Titulo_Novo_Baixa.A", "Pagamento Título", 950},
                 {"TF_Pagamento_Titulo_Novo_Baixa.T", "Pagamento Título", 950},
                 {"TF_Pagamento_Titulo_Novo_Baixa_Adiantamento", "Titulos de Adiantamento", 1100},
                 {"TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro", "Adicionar Cheques", 800},
                 {"TF_IdentificacaoCreditoPagar", "Identificação Crédito Fornecedor", 900},
                 {"TF_Pagamento_Titulo_Novo_Baixa_Credito", "Créditos", 900},
                 {"ex_impressao_cheque_pemarol", "Impressão dos Cheques", 700}}));
}

// The box transfer and the manual export open on the demo's orders, the central file attached.
TEST(JanelaCommand, TheShippedProductWindowsDrawOnTheDemoOrders)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"demo.db"_s);
    ASSERT_NO_FATAL_FAILURE(confereJanelas(dir, db,
                 {{"TF_ExportacaoProdutosExpedidos", "Exportação de Produtos Expedidos", 1000},
                  {"TF_DevolucaoExportacaoProdutosManual", "Exportação dos Produtos Expedidos - Manual", 600}}));
}

TEST(JanelaCommand, TheBoletoIssueDialogOpensOnTheTitleAsked)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"demo.db"_s);
    const QString png = dir.filePath(u"dialogo.png"_s);
    const Execucao r = janela({u"TF_Titulo_Receber_Novo_Detalhe_Boleto"_s, db, u"--titulo"_s, u"9203"_s,
                               u"--captura"_s, png});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(u"\"Impressão Boleto\""_s)) << r.out.toStdString();
    EXPECT_GE(QImage(png).width(), 400);

    const Execucao outro = janela({u"TF_Titulo_Receber_Novo_Detalhe_Boleto"_s, db, u"--titulo=99999"_s});
    EXPECT_EQ(outro.exitCode, 1);
    EXPECT_TRUE(outro.err.contains(u"Título a receber 99999 não encontrado."_s)) << outro.err.toStdString();
}

// The host's approval window and the library's return detail draw on a payable title of a return made
// for the picture only: the database keeps none of it.
TEST(JanelaCommand, TheApprovalWindowsDrawAndKeepNothing)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"demo.db"_s);
    ASSERT_NO_FATAL_FAILURE(confereJanelas(dir, db,
                                           {{"TF_AprovacaoTituloPagar", "Aprovação de Títulos a Pagar", 700},
                                            {"TF_AprovacaoTituloPagarDetalhe", "Detalhes da Devolução", 700}}));
    sqlite3* h = Server::Open(db);
    for (const char* tabela : {"KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR", "KORVA_FIN.CONTA_CORRENTE_AGENTE"}) {
        Statement st(h, u"SELECT COUNT(*) FROM \"%1\""_s.arg(QLatin1String(tabela)));
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.value(0).toInt(), 0) << tabela;
    }
    sqlite3_close_v2(h);
}

} // namespace
