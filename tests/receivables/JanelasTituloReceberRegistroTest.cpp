// The boleto windows read and write the receivable-title windows through the open register: its row,
// batch fields and inconsistencies, and its own detail window bound to that row.
#include "boleto-issuing/JanelasTituloReceber.h"
#include "platform/core/Errors.h"
#include "receivables/JanelasTituloReceberRegistro.h"
#include "receivables/TF_Titulo_Receber_Novo.h"
#include "tests/receivables/TituloReceberDetalheTest.h"

namespace {

using JanelasTituloReceberRegistroTest = TituloReceberDetalheTest;

TEST_F(JanelasTituloReceberRegistroTest, TheOpenRegisterAndItsDetailServeTheBoletoWindows)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1, UTILIZA_EMPRESA_LOCAL = 1"_s);
    exec(u"INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, DESCONTO_ABATIMENTO_BOLETO) VALUES (1, 1), (2, 0)"_s);
    exec(u"INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (31, 'Fazenda A', 1)"_s);
    exec(u"INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO) "
         "VALUES (1001, 1, 500, 1)"_s);
    exec(u"INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (1001, 31)"_s);
    exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
         "ORIGEM, NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_BANCO, VALOR, DATA_BAIXA) "
         "VALUES (2, 2, 2, 'D', 'NF200-1', 77, 341, 800, 2460000)"_s);
    // What the register's statement joins the titles to; the clerk sees every user's titles.
    exec(u"INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (500, 'Receita de vendas', 1, 1)"_s);
    exec(u"INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
         "VALUES (1, 'DUP', 'Duplicata')"_s);
    exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = 500, SEQUENCIAL_ESPECIE_TITULO = 1"_s);
    exec(u"UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_RECEBER = 1 WHERE USERNAME = 'MARIA'"_s);

    {
        const auto registro = AbreRegistroTituloReceber(1);
        JanelasTituloReceber* j = janelasTituloReceber();
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(j->TituloAtual(u"CHAVE"_s).toInt(), 1);
        EXPECT_EQ(j->DetalheAtual(u"NUMERO_TITULO"_s).toString(), u"NF100-1"_s);
        EXPECT_EQ(j->DetalheAtual(u"NOME_CONTA_CORRENTE"_s).toString(), u"Itau Matriz"_s);
        EXPECT_TRUE(j->DetalheAtual(u"SEM_COLUNA"_s).isNull());
        // The detail window's show steps ran on the title.
        EXPECT_EQ(j->plano_contas_unificado(), 1);
        EXPECT_EQ(j->nUtilizaEmpresaLocal(), 1);

        // The ledger check adjusts the register's own row, which the detail window shows.
        j->verifica_conta_contabil(500);
        EXPECT_EQ(registro->Q_Titulo_Receber->FieldByName(u"CODIGO_OBJETO_CUSTO"_s).AsInteger(), 31);
        EXPECT_EQ(j->ParametroVenda(u"DESCONTO_ABATIMENTO_BOLETO"_s).toInt(), 1);

        j->setImprimeVisualiza(u"I"_s);
        j->setImpressaoBoletoValorDocumento(2);
        j->setVErroHomologacao(true);
        j->setVMostrouTelaImpressaoBoleto(true);
        registro->BoletosNovos = 3;
        EXPECT_EQ(registro->ImprimeVisualiza, u"I"_s);
        EXPECT_EQ(registro->ImpressaoBoletoValorDocumento, 2);
        EXPECT_TRUE(registro->F_Titulo_Receber_Novo_Detalhe->vErroHomologacao);
        EXPECT_TRUE(registro->F_Titulo_Receber_Novo_Detalhe->vMostrouTelaImpressaoBoleto);
        EXPECT_EQ(j->BoletosNovos(), 3);
        j->InsereInconsistencia(u"Sem nosso número"_s, 1);
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = 1 "
                        "AND MENSAGEM = 'Sem nosso número'"_s)
                      .toInt(),
                  1);

        // A register opened from this one (a settled title of the other company) serves while it lives;
        // then this one serves again.
        {
            const auto outro = AbreRegistroTituloReceber(2);
            ASSERT_NE(janelasTituloReceber(), j);
            EXPECT_EQ(janelasTituloReceber()->TituloAtual(u"NUMERO_TITULO"_s).toString(), u"NF200-1"_s);
            EXPECT_EQ(janelasTituloReceber()->ParametroVenda(u"DESCONTO_ABATIMENTO_BOLETO"_s).toInt(), 0);
            EXPECT_FALSE(janelasTituloReceber()->vErroHomologacao());
        }
        EXPECT_EQ(janelasTituloReceber(), j);
        EXPECT_EQ(j->TituloAtual(u"CHAVE"_s).toInt(), 1);
    }
    EXPECT_EQ(janelasTituloReceber(), nullptr);

    // Without a key: the first title charged by a bank. An unknown key is refused and leaves nothing open.
    EXPECT_EQ(AbreRegistroTituloReceber(0)->Q_Titulo_Receber->FieldByName(u"CHAVE"_s).AsInteger(), 1);
    try {
        AbreRegistroTituloReceber(99);
        ADD_FAILURE() << "a missing title was opened";
    } catch (const KorvaError& e) {
        EXPECT_EQ(e.message(), u"Título a receber 99 não encontrado."_s);
    }
    EXPECT_EQ(janelasTituloReceber(), nullptr);
}

} // namespace
