// The report of a collection file: the plain text of one return and its rendering on the
// report engine, and the optional lines of a title.
#include "tests/collection/CollectionTest.h"

#include "collection/RelatorioCobranca.h"
#include "platform/report/Report.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// A 341 return of one settled title.
QStringList umRetornoItau()
{
    // A return of two lines or fewer is not read, so header, one title and trailer make the
    // shortest file that works. The title's record starts full of '0', which leaves the numeric
    // fields not placed here at zero. Amounts are thirteen digits of cents: 0000000123456 is
    // 1.234,56 and 0000000000250 is 2,50.
    return {Registro(400)
                .em(1, QStringLiteral("02RETORNO01COBRANCA"))
                .em(47, QStringLiteral("ACOUGUE SAO JOAO"))
                .em(77, QStringLiteral("341BANCO ITAU SA"))
                .em(95, QStringLiteral("020824"))
                .em(109, QStringLiteral("00017")),
            Registro(400, u'0')
                .em(1, QStringLiteral("10212345678000195005700123456"))
                .em(30, QString(8, u' '))
                .em(38, QStringLiteral("NF1001").leftJustified(25))
                .em(63, QStringLiteral("12345678"))
                .em(83, QStringLiteral("109"))
                .em(109, QStringLiteral("06"))
                .em(153, QStringLiteral("0000000123456"))
                .em(174, QStringLiteral("01"))
                .em(176, QStringLiteral("0000000000250"))
                .em(267, QStringLiteral("0000000000033"))
                .em(280, QString(13, u' '))
                .em(296, QStringLiteral("020824"))
                .em(325, QStringLiteral("JOSE DA SILVA").leftJustified(30)),
            Registro(400).em(1, QStringLiteral("9"))};
}

// The titles come through the return reader and are not built by hand, so the report is checked on
// texts as a file gives them, column padding included.
class RelatorioTest : public CollectionTest
{
protected:
    // A fatal failure here makes gtest skip the test body, so no report of an unread file is
    // compared. The name is set first because the file is written to that path and read from it.
    void SetUp() override
    {
        cob.NomeArquivo = caminho(QStringLiteral("cobranca.ret"));
        grava(cob.NomeArquivo, umRetornoItau());
        ASSERT_TRUE(cob.LerRetorno());
    }
};

TEST_F(RelatorioTest, TextOfOneReturn)
{
    const QString regua = QString(80, u'=');
    // The credit amount is in no field of the record: it is worked out as 1.234,56 - 2,50 + 0,33 =
    // 1.232,39. "Seu número" and the payer's name keep the blanks of their 25 and 30 columns, so
    // trimming in the reader or in the report would break this match.
    EXPECT_THAT(cob.GerarRelatorio(),
                ElementsAreArray({regua,
                                  QString(),
                                  QStringLiteral("Nome do arquivo  : ") + cob.NomeArquivo,
                                  QStringLiteral("Número do arquivo: 17"),
                                  QStringLiteral("Data do arquivo  : 02/08/2024"),
                                  QStringLiteral("Layout do arquivo: CNAB400"),
                                  QStringLiteral("Tipo de movimento: Retorno"),
                                  QString(),
                                  regua,
                                  QString(),
                                  QStringLiteral("Tipo ocorrência  : O título foi liquidado"),
                                  QStringLiteral("Seu número       : NF1001                   "),
                                  QStringLiteral("Nosso número     : 12345678"),
                                  QStringLiteral("Carteira         : 109"),
                                  QStringLiteral("Data crédito     : 02/08/2024"),
                                  QStringLiteral("Valor documento  : 1.234,56"),
                                  QStringLiteral("Despesa cobrança : 2,50"),
                                  QStringLiteral("Valor mora/juros : 0,33"),
                                  QStringLiteral("Valor do crédito : 1.232,39"),
                                  QStringLiteral("CEDENTE"),
                                  QStringLiteral(" Nome / CNPJ     : ACOUGUE SAO JOAO / 12.345.678/0001-95"),
                                  QStringLiteral(" Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 0057 / 12345-6"),
                                  QStringLiteral(" Código cedente  : 12345-6"),
                                  QStringLiteral("SACADO"),
                                  QStringLiteral(" Nome / Inscrição: JOSE DA SILVA                  / "),
                                  QString(),
                                  QString(80, u'-')}));
}

TEST_F(RelatorioTest, EngineRendersOneLineABand)
{
    // The plain text is the reference: the engine has to show the same lines in the same order,
    // one in each band.
    const QStringList linhas = cob.GerarRelatorio();
    const auto report = RelatorioCobranca(cob);
    const QStringList texto = report->Prepare().toText(true).split(u'\n', Qt::SkipEmptyParts);

    QStringList itens;
    // An item's text stands between apostrophes at the end of its line. The cut starts at the
    // first apostrophe and drops the last character, so an apostrophe inside the text survives.
    for (const QString& l : texto)
        if (const qsizetype a = l.indexOf(u'\''); a >= 0)
            itens << l.mid(a + 1).chopped(1);
    QStringList naoVazias = linhas;
    naoVazias.removeAll(QString());
    EXPECT_EQ(itens, naoVazias);
    EXPECT_TRUE(texto.contains(QStringLiteral("p1 Linha11 y=45.0 x=10.0 'Tipo ocorrência  : O título foi liquidado'")))
        << texto.join(u'\n').toStdString();
}

// The title is built by hand with almost nothing filled, to show which lines disappear when their
// value is empty or zero.
TEST(RelatorioTitulo, OptionalLinesFollowWhatTheTitleHolds)
{
    TkqCobranca cob;
    auto t = std::make_unique<TkqTitulo>();
    t->ValorDocumento = Currency::fromCents(1000);
    t->Cedente.Nome = QStringLiteral("Cedente");
    t->Sacado.Nome = QStringLiteral("Sacado");
    t->Sacado.TipoInscricao = tiOutro;
    cob.Titulos.Insert(0, std::move(t));
    // Skips the nine lines of the file's head, up to and including the second rule. The report is
    // generated again at each call, so later changes to the title show up.
    const auto titulo = [&] { return cob.GerarRelatorio().mid(9); };

    // An empty CPF still goes through its mask, which leaves dots and dash between blanks. The
    // payer is tiOutro, so his number gets no mask and his label reads "Inscrição".
    EXPECT_THAT(titulo(),
                ElementsAre(QString(),
                            QStringLiteral("Tipo ocorrência  : Registrar o título no banco"),
                            QStringLiteral("Valor documento  : 10,00"),
                            QStringLiteral("CEDENTE"),
                            QStringLiteral(" Nome / CPF      : Cedente /    .   .   .   -  "),
                            QStringLiteral("SACADO"),
                            QStringLiteral(" Nome / Inscrição: Sacado / "),
                            QString(),
                            QString(80, u'-')));

    // A discount without a date takes a single line, at index 3 after the blank, the occurrence
    // and the document amount. The occurrence set here has no text of its own and falls to the
    // general one.
    cob.Titulos[0].ValorDesconto = Currency::fromCents(150);
    cob.Titulos[0].TipoOcorrencia = toRetornoAlteracaoDadosBaixa;
    EXPECT_EQ(titulo()[1], QStringLiteral("Tipo ocorrência  : Outra ocorrência não identificada"));
    EXPECT_EQ(titulo()[3], QStringLiteral("Valor desconto   : 1,50"));
    // With a date, the same 1,50 is shown as a discount per day and the single line gives way to
    // two.
    cob.Titulos[0].DataDesconto = dia(2024, 7, 25);
    EXPECT_EQ(titulo().mid(3, 2), (QStringList{QStringLiteral("Desconto até     : 25/07/2024"),
                                               QStringLiteral("Vr. desconto/dia : 1,50")}));
}

} // namespace
