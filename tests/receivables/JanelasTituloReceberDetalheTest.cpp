// The boleto windows read the detail's part of the receivable-title windows from the real detail
// window opened on the register's title; the register's part still comes from the register.
#include "receivables/JanelasTituloReceberDetalhe.h"
#include "tests/boleto_issuing/JanelasTituloReceberFake.h"
#include "tests/receivables/TituloReceberDetalheTest.h"

namespace {

using JanelasTituloReceberDetalheTest = TituloReceberDetalheTest;

// Drives the adapter over a fake register and the real detail window it exposes through detalhe().
// Detail fields, the ledger check and the two flags must act on that window; the title row and the
// count of new boletos must come from the fake. Values differ between the two sides, so an answer
// from the wrong one shows.
TEST_F(JanelasTituloReceberDetalheTest, DetailPartFromTheDetailWindowRegisterPartFromTheRegister)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1, UTILIZA_EMPRESA_LOCAL = 1"_s);
    exec(u"INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, DESCONTO_ABATIMENTO_BOLETO) VALUES (1, 1), (2, 0)"_s);
    exec(u"INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (31, 'Fazenda A', 1)"_s);
    exec(u"INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO) "
         "VALUES (1001, 1, 500, 1)"_s);
    // Account 500 needs a cost centre and has a single cost object linked, 31, so the ledger check
    // below can fill in 31 by itself.
    exec(u"INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (1001, 31)"_s);
    JanelasTituloReceberFake registro;
    registro.tituloAtual = {{u"CHAVE"_s, 1}, {u"CODIGO_EMPRESA"_s, 1}};
    registro.detalheAtual = {{u"NUMERO_TITULO"_s, u"do registro"_s}};
    registro.boletosNovos = 3;

    JanelasTituloReceberDetalhe janelas(registro);
    EXPECT_EQ(janelas.DetalheAtual(u"NUMERO_TITULO"_s).toString(), u"NF100-1"_s);
    EXPECT_EQ(janelas.DetalheAtual(u"NOME_CONTA_CORRENTE"_s).toString(), u"Itau Matriz"_s);
    EXPECT_TRUE(janelas.DetalheAtual(u"SEM_COLUNA"_s).isNull());
    EXPECT_EQ(janelas.plano_contas_unificado(), 1);
    EXPECT_EQ(janelas.nUtilizaEmpresaLocal(), 1);

    janelas.verifica_conta_contabil(500);
    EXPECT_EQ(janelas.DetalheAtual(u"CODIGO_OBJETO_CUSTO"_s).toInt(), 31);
    // The fake notes each account check it receives; an empty list proves the check was not
    // forwarded to the register.
    EXPECT_TRUE(registro.contasVerificadas.isEmpty());

    EXPECT_EQ(janelas.ParametroVenda(u"DESCONTO_ABATIMENTO_BOLETO"_s).toInt(), 1);
    // The company is read from the register at each call: company 1 gives 1, and after this switch
    // company 2 gives 0.
    registro.tituloAtual[u"CODIGO_EMPRESA"_s] = 2;
    EXPECT_EQ(janelas.ParametroVenda(u"DESCONTO_ABATIMENTO_BOLETO"_s).toInt(), 0);
    EXPECT_EQ(registro.reaberturasParametrosVenda, 0);

    janelas.setVErroHomologacao(true);
    janelas.setVMostrouTelaImpressaoBoleto(true);
    EXPECT_TRUE(janelas.detalhe().vErroHomologacao);
    EXPECT_TRUE(janelas.detalhe().vMostrouTelaImpressaoBoleto);
    EXPECT_FALSE(registro.erroHomologacao);
    EXPECT_EQ(janelas.BoletosNovos(), 3);
    EXPECT_EQ(janelas.TituloAtual(u"CHAVE"_s).toInt(), 1);
}

} // namespace
