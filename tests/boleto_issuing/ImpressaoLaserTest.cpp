// The engine's laser path: the titles of the listed invoices, each with a new our-number, previewed
// or printed at once through the boleto output hooks; nothing stored.
#include "tests/boleto_issuing/GeracaoBoletoTest.h"

#include "boleto/BoletoSaida.h"
#include "boleto/TkqTitulo.h"
#include "platform/core/Errors.h"
#include "platform/report/ReportDocument.h"

using namespace Qt::StringLiterals;

namespace {

class ImpressaoLaser : public GeracaoBoletoTest
{
protected:
    void SetUp() override
    {
        GeracaoBoletoTest::SetUp();
        motor = std::make_unique<MotorBoleto>();
        exec(u"insert into korva_mat.nota_saida (sequencial_nota_saida, nota_saida) values (900, 100), (901, 200)"_s);
        // Invoice 100 holds title 3; invoice 200 titles 1 and 2.
        addTitulo(1, u"sequencial_nota_saida = 901"_s);
        addTitulo(2, u"sequencial_nota_saida = 901"_s);
        addTitulo(3, u"sequencial_nota_saida = 900"_s);
        exec(u"insert into korva.clausula_in (chave, numero) values (9, 900), (9, 901)"_s);
        setVisualizacaoBoleto([this](const ReportDocument& d) { saidas << u"visualiza "_s + rotulo(d); });
        setImpressaoBoleto([this](const ReportDocument& d, const QString&) { saidas << u"imprime "_s + rotulo(d); });
    }
    void TearDown() override
    {
        setVisualizacaoBoleto({});
        setImpressaoBoleto({});
        motor.reset();
        GeracaoBoletoTest::TearDown();
    }
    // The boleto as the engine's model held it when it went out: title number, our-number, code.
    QString rotulo(const ReportDocument& d) const
    {
        const TkqTitulo& m = *motor->kqBoleto;
        return m.NumeroDocumento + u" "_s + m.NossoNumero + u" "_s + m.Cedente.CodigoCedente + u" p"_s
               + QString::number(d.pageCount());
    }

    std::unique_ptr<MotorBoleto> motor;
    QStringList saidas;
};

TEST_F(ImpressaoLaser, EachTitleOfTheInvoicesIsPrintedInInvoiceOrderWithANewNumber)
{
    // The laser path asks for no approval.
    exec(u"update korva_fin.titulo_receber set situacao_aprovacao = 'R' where sequencial_titulo_receber = 2"_s);
    motor->B_ImpressaoLaserClick();
    ASSERT_EQ(saidas.size(), 3);
    EXPECT_EQ(saidas.at(0), u"imprime NF900-3 1 000012345 p1"_s);
    QStringList resto = saidas.mid(1);
    resto.sort();
    EXPECT_EQ(resto, (QStringList{u"imprime NF900-1 2 000012345 p1"_s, u"imprime NF900-2 3 000012345 p1"_s}));
    EXPECT_EQ(scalar(u"select numero_boleto from korva_fin.conta_corrente where sequencial_conta_corrente = 10"_s).toInt(), 3);
    EXPECT_EQ(rowCount(u"korva_fin.titulo_receber_boleto"_s), 0);
    EXPECT_TRUE(motor->V_DadosAgenciaBoleto.isEmpty());
    EXPECT_TRUE(shell.pedidos.empty());
}

TEST_F(ImpressaoLaser, ImprimirZeroPreviewsEachAndATitleKeepsItsNumber)
{
    exec(u"update korva_fin.titulo_receber set numero_titulo_banco = '77' where sequencial_titulo_receber = 3"_s);
    motor->Imprimir = 0;
    motor->B_ImpressaoLaserClick();
    ASSERT_EQ(saidas.size(), 3);
    EXPECT_EQ(saidas.at(0), u"visualiza NF900-3 77 000012345 p1"_s);
    EXPECT_TRUE(saidas.at(1).startsWith(u"visualiza "_s));
    EXPECT_TRUE(saidas.at(2).startsWith(u"visualiza "_s));
    EXPECT_EQ(scalar(u"select numero_boleto from korva_fin.conta_corrente where sequencial_conta_corrente = 10"_s).toInt(), 2);
}

// Bank 707 numbered by the bank: the run prints the account's code, the laser path the title's own.
TEST_F(ImpressaoLaser, Bank707PrintsItsBeneficiaryCode)
{
    exec(u"insert into korva_fin.banco (codigo_banco, nome, tipo_numeracao_boleto, sequencial_conta_corrente, "
         "codigo_empresa_banco, digito_empresa_banco, numero_boleto) values (707, 'Daycoval', 'B', 10, '55555', '5', 0)"_s);
    exec(u"delete from korva.clausula_in where chave = 9"_s);
    exec(u"insert into korva.clausula_in (chave, numero) values (9, 900)"_s);
    exec(u"update korva_fin.titulo_receber set codigo_banco = 707"_s);
    motor->B_ImpressaoLaserClick();
    ASSERT_EQ(saidas.size(), 1);
    EXPECT_EQ(saidas.at(0), u"imprime NF900-3 1 000055555 p1"_s);
}

// The first row's checks run even for a supplier-authorised title, in the caller's failure form.
TEST_F(ImpressaoLaser, TheFirstRowsChecksAlwaysRun)
{
    exec(u"update korva_fin.titulo_receber set codigo_banco = null, supplier_codigo_autorizacao = 'AUT1'"_s);
    motor->ImpressaoBoletoPelaTelaTituloReceber = true;
    try {
        motor->B_ImpressaoLaserClick();
        ADD_FAILURE() << "sem falha";
    } catch (const KorvaError& e) {
        EXPECT_EQ(e.message(), u"O título referente a nota 100 não esta relacionado a nenhum banco!"_s);
    }
    EXPECT_TRUE(saidas.isEmpty());
}

} // namespace
