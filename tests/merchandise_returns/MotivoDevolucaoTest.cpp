// The return reasons: a new reason's defaults, the active filter kept across a save, and the
// weight-loss box locked only when editing a weight-loss reason.
#include "merchandise-returns/TF_MotivoDevolucao.h"
#include "merchandise-returns/TF_MotivoDevolucaoDetalhe.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/UiDriver.h"
#include "tests/framework/FrameworkTest.h"

#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

class MotivoDevolucaoTest : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        exec(u"INSERT INTO KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO, "
             "CONFIRMAR_MOTIVO, ATIVO) VALUES (1, 'Avaria', 0, 1, 1), (2, 'Quebra', 1, 0, 1), (3, 'Antigo', 0, 0, 0)"_s);
        exec(u"INSERT INTO KORVA_VEN.SETOR_OCORRENCIA_DEVOLUCAO (ID_SETOR_OCORRENCIA_DEVOLUCAO, DESCRICAO) "
             "VALUES (1, 'Expedição')"_s);
        lista = std::make_unique<TF_MotivoDevolucao>();
        lista->FormShow();
        Q = lista->Q_MotivoDevolucao;
        dialogo = lista->F_MotivoDevolucaoDetalhe;
    }
    void TearDown() override
    {
        lista.reset();
        FrameworkTest::TearDown();
    }
    QStringList listados(const char* coluna)
    {
        QStringList r;
        for (Query& q = *Q; !q.Eof(); q.Next())
            r << q.FieldByName(QLatin1String(coluna)).AsString();
        Q->First();
        return r;
    }
    std::unique_ptr<TF_MotivoDevolucao> lista;
    TF_MotivoDevolucaoDetalhe* dialogo = nullptr;
    Query* Q = nullptr;
};

TEST_F(MotivoDevolucaoTest, NewReasonStartsActiveToConfirmAndNotWeightLoss)
{
    whenModal([&](QWidget*) {
        EXPECT_FALSE(dialogo->DBCheckBox1->ReadOnly());
        EXPECT_EQ(Q->FieldByName(u"CODIGO_MOTIVO_DEVOLUCAO_VENDA"_s).AsInteger(), 1) << "the sequence's first value";
        Q->FieldByName(u"DESCRICAO"_s).setAsString(u"Produto vencido"_s);
        Q->FieldByName(u"ID_SETOR_OCORRENCIA_DEVOLUCAO"_s).setAsInteger(1);
        dialogo->B_Grava->Click();
    });
    exec(u"DELETE FROM KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = 1"_s);
    lista->B_Novo->Click();
    EXPECT_EQ(rows(u"SELECT DESCRICAO, QUEBRA_PESO, CONFIRMAR_MOTIVO, ATIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO "
                   "FROM KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = 1"_s),
              (QList<QVariantList>{{u"Produto vencido"_s, 0, 1, 1, 1}}));
    ASSERT_TRUE(Q->Locate(u"CODIGO_MOTIVO_DEVOLUCAO_VENDA"_s, 1));
    EXPECT_EQ(Q->FieldByName(u"DESCRICAO_QUEBRA_PESO"_s).AsString(), u"Não"_s);
    EXPECT_EQ(Q->FieldByName(u"DESCRICAO_CONFIRMAR"_s).AsString(), u"Sim"_s);
}

TEST_F(MotivoDevolucaoTest, FilterListsOneStateAndIsKeptAfterASave)
{
    EXPECT_EQ(listados("DESCRICAO"), (QStringList{u"Avaria"_s, u"Quebra"_s}));
    lista->rdgAtivos->Buttons(1)->click();
    EXPECT_EQ(listados("DESCRICAO"), (QStringList{u"Antigo"_s}));

    // Saving a reason that becomes active reopens the list on the inactive ones still chosen.
    whenModal([&](QWidget*) {
        Q->FieldByName(u"ATIVO"_s).setAsInteger(1);
        Q->FieldByName(u"QUEBRA_PESO"_s).setAsInteger(1);
        dialogo->B_Grava->Click();
    });
    lista->B_Altera->Click();
    EXPECT_EQ(lista->rdgAtivos->ItemIndex(), 1);
    EXPECT_TRUE(Q->IsEmpty());
    EXPECT_EQ(rows(u"SELECT ATIVO, QUEBRA_PESO FROM KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = 3"_s),
              (QList<QVariantList>{{1, 1}}));
    lista->rdgAtivos->Buttons(0)->click();
    EXPECT_EQ(listados("DESCRICAO_QUEBRA_PESO"), (QStringList{u"Não"_s, u"Sim"_s, u"Sim"_s}));
}

TEST_F(MotivoDevolucaoTest, WeightLossBoxLockedOnlyEditingAWeightLossReason)
{
    struct Caso
    {
        int codigo;
        bool travado;
    } casos[] = {{1, false}, {2, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        ASSERT_TRUE(Q->Locate(u"CODIGO_MOTIVO_DEVOLUCAO_VENDA"_s, c.codigo));
        whenModal([&](QWidget*) {
            EXPECT_EQ(dialogo->DBCheckBox1->ReadOnly(), c.travado);
            dialogo->B_Sair->Click();
        });
        lista->B_Altera->Click();
    }
    // The lock of the last edit does not carry over to a new reason.
    whenModal([&](QWidget*) {
        EXPECT_FALSE(dialogo->DBCheckBox1->ReadOnly());
        Q->Cancel();
        dialogo->B_Sair->Click();
    });
    lista->B_Novo->Click();
}

} // namespace
