// The cost distribution regenerated from a title's goods-receipt note: it joins the caller's
// transaction and the title's VALOR reaches the table only through the title's own save.
#include "host/LibraryGlobals.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "platform/db/Database.h"
#include "tests/payables/TituloPagarTest.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class CustoTituloPagarTest : public TituloPagarTest
{
protected:
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        exec(u"UPDATE KORVA.CONFIG_KORVA SET DATA_SISTEMA_CUSTO_NE = :D"_s, {{u"D"_s, kHoje.addDays(-90)}});
        exec(u"INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, VALOR_TOTAL) VALUES (7, 1, 100)"_s);
        exec(u"INSERT INTO KORVA_MAT.NOTA_ENTRADA_CUSTO VALUES (7, 11, NULL, 60)"_s);
        exec(u"INSERT INTO KORVA_MAT.NOTA_ENTRADA_CUSTO VALUES (7, 12, NULL, 40)"_s);
        // The cost tab shows only lines whose commitment exists.
        exec(u"INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (11, 'Insumos'), (12, 'Fretes')"_s);
        titulo({.chave = 40, .valor = 100});
        exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 7"_s);
        registro->FormShow();
        ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 40));
        F_Titulo_Pagar_Detalhe->MainTable = Q;
        Q->Edit();
        Q->FieldByName(u"VALOR"_s).setAsFloat(200);
    }

    double valorGravado() { return scalar(u"SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR"_s).toDouble(); }
    QVariant somaCustos() { return scalar(u"SELECT SUM(VALOR) FROM KORVA_FIN.CUSTO_TITULO_PAGAR"_s); }
};

TEST_F(CustoTituloPagarTest, NaTransacaoDeQuemChamaNaoGravaNada)
{
    DataBase().StartTransaction();
    F_Titulo_Pagar_Detalhe->GeraCustoTituloPagar();
    EXPECT_TRUE(DataBase().InTransaction()) << "the caller's transaction is left open";
    EXPECT_EQ(somaCustos().toDouble(), 200.0);
    EXPECT_EQ(F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar->RecordCount(), 2);
    DataBase().Rollback();
    EXPECT_EQ(valorGravado(), 100.0);
    EXPECT_TRUE(somaCustos().isNull());
}

TEST_F(CustoTituloPagarTest, SemTransacaoGravaOTituloEAsLinhas)
{
    F_Titulo_Pagar_Detalhe->GeraCustoTituloPagar();
    EXPECT_FALSE(DataBase().InTransaction());
    EXPECT_EQ(valorGravado(), 200.0);
    EXPECT_EQ(somaCustos().toDouble(), 200.0);
}

TEST_F(CustoTituloPagarTest, ValorNaoGravadoNaoChegaATabela)
{
    // The database refuses the title's save; a VALOR written on its own would still get through.
    ASSERT_EQ(sqlite3_exec(handle,
                           "CREATE TRIGGER recusa_titulo BEFORE UPDATE OF OBSERVACAO ON \"KORVA_FIN.TITULO_PAGAR\" "
                           "WHEN NEW.OBSERVACAO = 'recusada' BEGIN SELECT RAISE(ABORT, 'gravação recusada'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Q->FieldByName(u"OBSERVACAO"_s).setAsString(u"recusada"_s);
    try {
        F_Titulo_Pagar_Detalhe->GeraCustoTituloPagar();
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(u"recusada"_s), -1) << e.what();
    }
    EXPECT_EQ(valorGravado(), 100.0);
    // The register's own post-save regeneration may run, but on the stored value only.
    EXPECT_NE(somaCustos().toDouble(), 200.0);
}

} // namespace
