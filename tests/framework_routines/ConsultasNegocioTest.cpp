// Entity state, the two stored functions, boleto approval and the workstation's cheque printer.
#include "tests/framework_routines/RotinasTest.h"

#include "framework/routines/ConsultasNegocio.h"

using namespace Qt::StringLiterals;

namespace {

class ConsultasNegocio : public RotinasTest
{
};

TEST_F(ConsultasNegocio, EntidadeAtivaIsZeroWithoutARow)
{
    exec(u"INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (5, 1)"_s);
    exec(u"INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (6, 0)"_s);
    EXPECT_EQ(EntidadeAtiva(5), 1);
    EXPECT_EQ(EntidadeAtiva(6), 0);
    // A missing entity gives the same 0 as an inactive one, so a caller cannot tell the two apart
    // by the result.
    EXPECT_EQ(EntidadeAtiva(7), 0);
}

TEST_F(ConsultasNegocio, StoredFunctionsGetTheirArgumentsInOrder)
{
    // Every argument differs from the others of its type, so a swapped pair finds no release.
    exec(u"INSERT INTO KORVA_FIN.LIBERACAO_VENCIMENTO_PAGAR (CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
         u"USUARIO_LIBERADO, DATA_VENCIMENTO) VALUES (1, 200, 'NF-10', 'OPERADOR', TO_DATE('10/05/2024', 'DD/MM/YYYY'))"_s);
    EXPECT_EQ(ConsultaLiberacaoVencimento(1, 200, u"NF-10"_s, u"OPERADOR"_s, QDate(2024, 5, 10)), 1);
    // The three misses that follow swap the two integers, swap the two texts, and move the date by
    // one day.
    EXPECT_EQ(ConsultaLiberacaoVencimento(200, 1, u"NF-10"_s, u"OPERADOR"_s, QDate(2024, 5, 10)), 0);
    EXPECT_EQ(ConsultaLiberacaoVencimento(1, 200, u"OPERADOR"_s, u"NF-10"_s, QDate(2024, 5, 10)), 0);
    EXPECT_EQ(ConsultaLiberacaoVencimento(1, 200, u"NF-10"_s, u"OPERADOR"_s, QDate(2024, 5, 11)), 0);

    // Number, separator and a three-character format: "123/002"; any swap gives another text.
    EXPECT_EQ(FormataNumeroTituloReceber(1, u"123"_s, 2, u"/"_s, u"N-P"_s), u"123/002"_s);
    // Without separator and format the company's parameters give them: company 1, not 2.
    exec(u"INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, SEPARADOR_SUFIXO_PARCELA, FORMATO_SUFIXO_PARCELA) "
         u"VALUES (1, '.', 'PPPP')"_s);
    // A second company with other settings makes a mix-up of 1 and 2 visible: its row would give
    // the separator '-' and a one-character format.
    exec(u"INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, SEPARADOR_SUFIXO_PARCELA, FORMATO_SUFIXO_PARCELA) "
         u"VALUES (2, '-', 'P')"_s);
    // 'PPPP' has four characters, so 2 is padded to 0002 and joined to the number by company 1's
    // '.'.
    EXPECT_EQ(FormataNumeroTituloReceber(1, u"123"_s, 2, QString(), QString()), u"123.0002"_s);

    // The configuration row is needed even when separator and format are both passed: the call
    // that gave "123/002" above now gives an empty text.
    exec(u"DELETE FROM KORVA.CONFIG_KORVA"_s);
    EXPECT_EQ(FormataNumeroTituloReceber(1, u"123"_s, 2, u"/"_s, u"N-P"_s), QString())
        << "no configuration row: empty";
}

TEST_F(ConsultasNegocio, BoletoHomologadoWarnsOnlyWhenAskedAndTheApprovalRowIsMissing)
{
    // HOMOLOGADO is left null on purpose, to show that only the existence of the row counts.
    exec(u"INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, "
         u"ID_ESPECIE_COBRANCA, HOMOLOGADO) VALUES (1, 30, 7, NULL)"_s);

    EXPECT_TRUE(BoletoHomologado(u"12345-6"_s, true, 30, 7)) << "a row, approved or not, is enough";
    // The pair 7 and 30 has no row, so the result is false, but with the second argument false no
    // dialog may appear.
    EXPECT_FALSE(BoletoHomologado(u"12345-6"_s, false, 7, 30)) << "account and species are not interchangeable";
    EXPECT_TRUE(dialogs->shown().isEmpty());

    // The answer is queued before the call, because the warning is shown while the call runs.
    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(BoletoHomologado(u"12345-6"_s, true, 31, 7));
    // Must stop the test on a wrong count, since first() on an empty list is not allowed.
    ASSERT_EQ(dialogs->shown().size(), 1);
    const auto& aviso = dialogs->shown().first();
    EXPECT_EQ(aviso.kind, DialogKind::Warning);
    EXPECT_EQ(aviso.caption, u".:: Advertência ::."_s);
    // The species 7 is padded to five digits, 00007, and the two blanks after it are part of the
    // expected text.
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
    // The blanks around "  CAIXA01 " are not in the stored row, so finding it shows that the name
    // is trimmed before the lookup. CAIXA02 has no row and falls back to the values in
    // CONFIG_KORVA.
    constexpr Case kCases[] = {
        {.name = "workstation row wins", .estacao = "  CAIXA01 ", .marca = "BEMATECH", .porta = "COM2"},
        {.name = "other workstation: installation default", .estacao = "CAIXA02", .marca = "SCHALTER", .porta = "COM1"},
    };
    // An UPDATE sets the default, so the configuration row has to exist already.
    exec(u"UPDATE KORVA.CONFIG_KORVA SET MARCA_IMPRESSORA_CHEQUE = 'SCHALTER', PORTA_IMPRESSAO_CHEQUE = 'COM1'"_s);
    exec(u"INSERT INTO KORVA_FIN.PARAMETRO_IMPRESSAO_CHEQUE (ESTACAO_TRABALHO, MARCA_IMPRESSORA, PORTA_IMPRESSAO) "
         u"VALUES ('CAIXA01', 'BEMATECH', 'COM2')"_s);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto impressora = ImpressoraChequeEstacao(QString::fromLatin1(c.estacao));
        EXPECT_EQ(impressora.MarcaImpressora, QString::fromLatin1(c.marca));
        EXPECT_EQ(impressora.PortaImpressao, QString::fromLatin1(c.porta));
    }

    // With neither a workstation row nor a configuration row, both fields come back empty and
    // nothing is raised.
    exec(u"DELETE FROM KORVA.CONFIG_KORVA"_s);
    const auto nenhuma = ImpressoraChequeEstacao(u"CAIXA02"_s);
    EXPECT_TRUE(nenhuma.MarcaImpressora.isEmpty());
    EXPECT_TRUE(nenhuma.PortaImpressao.isEmpty());
}

} // namespace
