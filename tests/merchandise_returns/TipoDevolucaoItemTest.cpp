// The "Tipo" a clerk reads in "Itens Devolvidos" for the code the wizard recorded on each returned item.
#include "tests/merchandise_returns/DevolucaoTest.h"

#include "merchandise-returns/TipoDevolucaoItem.h"
#include "platform/ui/CurrencyEdit.h"

namespace {

TEST_F(DevolucaoTest, EveryRecordedReturnCodeReadsAsItsKindOfReturn)
{
    const QString sql = u"SELECT "_s + QString::fromUtf8(kSqlTipoDevolucaoItem)
                        + u" FROM KORVA_VEN.ITEM_PEDIDO ip WHERE ip.SEQUENCIAL_ITEM_PEDIDO = 1"_s;
    // The abatement on another sale goes through the wizard: page 10's order, then the recording.
    novaDevolucao(8);
    assistente->FormShow();
    assistente->CurrencyEdit1->setValue(1);
    assistente->CurrencyEdit1Exit();
    assistente->SpeedButton14Click();
    assistente->CurrencyEdit2->setValue(200);
    assistente->CurrencyEdit2Exit();
    assistente->SpeedButton39Click();
    grava();
    ASSERT_EQ(scalar(u"SELECT TIPO_DEVOLUCAO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1"_s).toString(), u"O"_s);
    EXPECT_EQ(scalar(sql).toString(), u"Devolução com Abatimento Outra Venda"_s);

    const struct
    {
        const char* codigo;
        const char* texto;
    } casos[] = {{"D", "Devolução"}, {"B", "Bonificação"}, {"Q", "Quebra de Peso"}, {"R", "Refaturamento"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        exec(u"UPDATE KORVA_VEN.ITEM_PEDIDO SET TIPO_DEVOLUCAO = :T WHERE SEQUENCIAL_ITEM_PEDIDO = 1"_s,
             {{u"T"_s, QString::fromLatin1(c.codigo)}});
        EXPECT_EQ(scalar(sql).toString(), QString::fromUtf8(c.texto));
    }
}

} // namespace
