// Entity state, the two stored functions, boleto approval and the workstation's cheque printer.
#include "tests/framework_routines/RotinasTest.h"

#include "dbserver/Registry.h"
#include "framework/routines/ConsultasNegocio.h"

using namespace Qt::StringLiterals;

namespace {

// Stand-ins used only while the database side lacks the real functions: they echo their
// arguments, so the tests see the order in which the routines pass them.
QVariant ecoaArgumentos(RoutineContext&, QVariantList& args)
{
    QStringList partes;
    for (const QVariant& a : args)
        partes << a.toString();
    return partes.join(u'|');
}

QVariant liberacaoPorData(RoutineContext&, QVariantList& args)
{
    // 1 when the due date came as a date value (a Julian day number), else 0.
    return args.size() == 5 && args[4].toDouble() > 2400000.0 ? 1 : 0;
}

// One table per function (the registry keeps a reference to each table for the connection's life).
const RoutineTable kLiberacao = {{.name = "KORVA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR",
                                  .minArgs = 5,
                                  .maxArgs = 5,
                                  .kind = RoutineKind::Function,
                                  .impl = &liberacaoPorData}};
const RoutineTable kFormata = {{.name = "KORVA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER",
                                .minArgs = 5,
                                .maxArgs = 5,
                                .kind = RoutineKind::Function,
                                .impl = &ecoaArgumentos}};
const RoutineTable* const kSubstitutos[] = {&kLiberacao, &kFormata};

class ConsultasNegocio : public RotinasTest
{
protected:
    void SetUp() override
    {
        RotinasTest::SetUp();
        for (const RoutineTable* tabela : kSubstitutos) {
            const QString nome = QString::fromLatin1(tabela->front().name);
            if (!Registry::find(nome)) {
                Registry::install(handle, *tabela);
                substituidas << nome;
            }
        }
    }
    QStringList substituidas;
};

TEST_F(ConsultasNegocio, EntidadeAtivaIsZeroWithoutARow)
{
    exec(u"INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (5, 1)"_s);
    exec(u"INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (6, 0)"_s);
    EXPECT_EQ(EntidadeAtiva(5), 1);
    EXPECT_EQ(EntidadeAtiva(6), 0);
    EXPECT_EQ(EntidadeAtiva(7), 0);
}

TEST_F(ConsultasNegocio, StoredFunctionsGetTheirArgumentsInOrder)
{
    const int liberacao =
        ConsultaLiberacaoVencimento(1, 200, u"NF-10"_s, u"OPERADOR"_s, QDate(2024, 5, 10));
    if (substituidas.contains(u"KORVA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR"_s))
        EXPECT_EQ(liberacao, 1);
    else
        EXPECT_GE(liberacao, 0);

    const QString numero = FormataNumeroTituloReceber(1, u"123"_s, 2, u"/"_s, u"N-P"_s);
    if (substituidas.contains(u"KORVA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER"_s))
        EXPECT_EQ(numero, u"1|123|2|/|N-P"_s);
    else
        EXPECT_FALSE(numero.isEmpty());

    exec(u"DELETE FROM KORVA.CONFIG_KORVA"_s);
    EXPECT_EQ(FormataNumeroTituloReceber(1, u"123"_s, 2, u"/"_s, u"N-P"_s), QString())
        << "no configuration row: empty";
}

TEST_F(ConsultasNegocio, BoletoHomologadoWarnsOnlyWhenAskedAndTheApprovalRowIsMissing)
{
    exec(u"INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, "
         u"ID_ESPECIE_COBRANCA, HOMOLOGADO) VALUES (1, 30, 7, NULL)"_s);

    EXPECT_TRUE(BoletoHomologado(u"12345-6"_s, true, 30, 7)) << "a row, approved or not, is enough";
    EXPECT_FALSE(BoletoHomologado(u"12345-6"_s, false, 7, 30)) << "account and species are not interchangeable";
    EXPECT_TRUE(dialogs->shown().isEmpty());

    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(BoletoHomologado(u"12345-6"_s, true, 31, 7));
    ASSERT_EQ(dialogs->shown().size(), 1);
    const auto& aviso = dialogs->shown().first();
    EXPECT_EQ(aviso.kind, DialogKind::Warning);
    EXPECT_EQ(aviso.caption, u".:: Advertência ::."_s);
    EXPECT_EQ(aviso.text,
              u"ATENÇÃO: Não está homologada a impressão de boleto para a conta 12345-6, espécie de cobrança 00007  "
              u"e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!"_s);
}

TEST_F(ConsultasNegocio, ImpressoraChequeEstacaoPrefersTheWorkstationRow)
{
    struct Case
    {
        const char* name;
        const char* estacao;
        const char* marca;
        const char* porta;
    };
    constexpr Case kCases[] = {
        {.name = "workstation row wins", .estacao = "  CAIXA01 ", .marca = "BEMATECH", .porta = "COM2"},
        {.name = "other workstation: installation default", .estacao = "CAIXA02", .marca = "SCHALTER", .porta = "COM1"},
    };
    exec(u"UPDATE KORVA.CONFIG_KORVA SET MARCA_IMPRESSORA_CHEQUE = 'SCHALTER', PORTA_IMPRESSAO_CHEQUE = 'COM1'"_s);
    exec(u"INSERT INTO KORVA_FIN.PARAMETRO_IMPRESSAO_CHEQUE (ESTACAO_TRABALHO, MARCA_IMPRESSORA, PORTA_IMPRESSAO) "
         u"VALUES ('CAIXA01', 'BEMATECH', 'COM2')"_s);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto impressora = ImpressoraChequeEstacao(QString::fromLatin1(c.estacao));
        EXPECT_EQ(impressora.MarcaImpressora, QString::fromLatin1(c.marca));
        EXPECT_EQ(impressora.PortaImpressao, QString::fromLatin1(c.porta));
    }

    exec(u"DELETE FROM KORVA.CONFIG_KORVA"_s);
    const auto nenhuma = ImpressoraChequeEstacao(u"CAIXA02"_s);
    EXPECT_TRUE(nenhuma.MarcaImpressora.isEmpty());
    EXPECT_TRUE(nenhuma.PortaImpressao.isEmpty());
}

} // namespace
