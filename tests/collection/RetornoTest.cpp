// Return files: each layout's round trip (our remittance answered by a bank that settles every
// title, read back by our reader), the frame's checks and the refusal of malformed lines.
#include "tests/collection/CollectionTest.h"

#include "boleto/BankRuleRegistry.h"
#include "boleto/kqCobranca.h"
#include "collection/ArquivosCobranca.h"
#include "platform/core/Errors.h"

namespace {

// Two collections take part: cob holds the titles we send, lido receives what is read back.
// Keeping them apart lets each test compare the titles read with the ones sent.
class RetornoTest : public CollectionTest
{
protected:
    // The second title differs in payer, due date and charges, so titles swapped or mixed by the
    // reader would be noticed. The charges are four different amounts, which also shows up two
    // fields read in each other's place.
    void SetUp() override
    {
        auto a = tituloCobranca(banco, QStringLiteral("12345678"), QStringLiteral("NF1001"), 123456);
        auto b = tituloCobranca(banco, QStringLiteral("87654321"), QStringLiteral("NF1002"), 5000);
        b->Sacado.Nome = QStringLiteral("Maria Souza");
        b->DataVencimento = dia(2024, 9, 10);
        b->ValorMoraJuros = Currency::fromCents(33);
        b->ValorDesconto = Currency::fromCents(150);
        b->ValorAbatimento = Currency::fromCents(200);
        b->ValorIOF = Currency::fromCents(12);
        adiciona(std::move(a));
        adiciona(std::move(b));
    }

    /// Reads the lines as a return file; the message of the error, or empty.
    QString le(const QStringList& linhas)
    {
        // Each call overwrites the same file and reads it into the same lido, so a test can call
        // this in a loop. The reader starts a new list each time, but after an error the titles
        // read before the bad line remain for the test to count.
        lido.NomeArquivo = caminho(QStringLiteral("cobranca.ret"));
        grava(lido.NomeArquivo, linhas);
        try {
            EXPECT_TRUE(lido.LerRetorno());
        } catch (const KorvaError& e) {
            return e.message();
        }
        return {};
    }

    // The bank SetUp gives to the titles. Tests for other banks change it afterwards on the titles
    // of cob.
    QString banco = QStringLiteral("341");
    TkqCobranca lido;
};

// --- what a bank answers: every title of the remittance paid in full on 2024-08-01, credited on 2024-08-02 -

QStringList retornoItau(const QStringList& r, const QString& codigo)
{
    // Builds the answer by copying columns of the remittance to where the return holds them. The
    // header takes the bank code as a parameter because 341 and 653 share this layout.
    QStringList out{Registro(400)
                        .em(1, QStringLiteral("02RETORNO01COBRANCA"))
                        .em(47, pos(r[0], 47, 76))
                        .em(77, codigo)
                        .em(95, pos(r[0], 95, 100))
                        .em(109, QStringLiteral("00017"))};
    // Header and trailer of the remittance are left out; each line between them is one title.
    for (int i = 1; i < r.size() - 1; ++i) {
        const QString& d = r[i];
        // Several fields change place: the portfolio goes from 84 to 83, the amount from 127 to
        // 153, the species from 148 to 174 and the payer's name from 235 to 325. The amount is
        // repeated at 254 as the amount paid, which makes the title paid in full. Position 109
        // takes occurrence 06 followed by its date, 010824.
        out << Registro(400, u'0')
                   .em(1, pos(d, 1, 29))
                   .em(38, pos(d, 38, 70))
                   .em(83, pos(d, 84, 86))
                   .em(109, QStringLiteral("06010824"))
                   .em(153, pos(d, 127, 139))
                   .em(174, pos(d, 148, 149))
                   .em(176, QStringLiteral("0000000000250"))
                   .em(254, pos(d, 127, 139))
                   .em(280, QString(13, u' '))
                   .em(296, QStringLiteral("020824"))
                   .em(325, pos(d, 235, 264));
    }
    out << Registro(400).em(1, QStringLiteral("9"));
    return out;
}

QStringList retornoCaixa240(const QStringList& r)
{
    // The 2 at position 143 is what marks the file as a return; with 1 there, the frame refuses it
    // as a remittance. File number and date come from the batch header of our remittance, at 184
    // to 199.
    QStringList out{Registro(240)
                        .em(1, QStringLiteral("10400000"))
                        .em(18, pos(r[0], 18, 48))
                        .em(53, pos(r[0], 53, 71))
                        .em(73, pos(r[0], 73, 102))
                        .em(143, QStringLiteral("2")),
                    Registro(240)
                        .em(1, QStringLiteral("10400011T01"))
                        .em(184, pos(r[1], 184, 199))};
    // Titles come as P and Q pairs after the two headers and before the two trailers, hence the
    // step of two and the bounds. Each pair is answered by a T and a U segment.
    for (int i = 2; i < r.size() - 2; i += 2) {
        const QString& p = r[i];
        const QString& q = r[i + 1];
        // T takes the title's numbers, due date and amount from P and the payer from Q. The
        // fifteen digits at 199 are the collection charge of 2,50. The sequence numbers repeat
        // from title to title, so the round trip doesn't rest on them.
        out << Registro(240)
                   .em(1, QStringLiteral("1040001300001T 06"))
                   .em(47, pos(p, 48, 57))
                   .em(59, pos(p, 63, 73))
                   .em(74, pos(p, 78, 100))
                   .em(133, pos(q, 18, 73))
                   .em(199, QStringLiteral("000000000000250"));
        // U holds the amounts. Rebate and IOF stand in the opposite order from P: IOF is at 166
        // and the rebate at 181 there, while here the rebate comes first at 48 and IOF at 63. The
        // sixteen digits at 138 are the date of the payment and the date of the credit.
        out << Registro(240, u'0')
                   .em(1, QStringLiteral("1040001300002U 06"))
                   .em(18, pos(p, 127, 141))
                   .em(33, pos(p, 151, 165))
                   .em(48, pos(p, 181, 195))
                   .em(63, pos(p, 166, 180))
                   .em(78, pos(p, 86, 100))
                   .em(138, QStringLiteral("0108202402082024"));
    }
    out << Registro(240).em(1, QStringLiteral("10400015")) << Registro(240).em(1, QStringLiteral("10499999"));
    return out;
}

// Similar to the 341 answer, with places of its own: the credit date stands at 294 instead of 296,
// and our-number is copied up to 72, without the check digit at 73. The file number comes from 390
// of our header. No collection charge is placed, so it stays zero.
QStringList retornoCaixa400(const QStringList& r)
{
    QStringList out{Registro(400)
                        .em(1, QStringLiteral("02RETORNO01COBRANCA"))
                        .em(47, pos(r[0], 47, 79))
                        .em(95, pos(r[0], 95, 100))
                        .em(390, pos(r[0], 390, 394))};
    for (int i = 1; i < r.size() - 1; ++i) {
        const QString& d = r[i];
        out << Registro(400, u'0')
                   .em(1, pos(d, 1, 33))
                   .em(38, pos(d, 38, 72))
                   .em(80, QStringLiteral("021"))
                   .em(107, pos(d, 107, 108))
                   .em(111, QStringLiteral("010824"))
                   .em(153, pos(d, 127, 139))
                   .em(254, pos(d, 127, 139))
                   .em(280, QString(13, u' '))
                   .em(294, QStringLiteral("020824"))
                   .em(325, pos(d, 235, 264));
    }
    out << Registro(400).em(1, QStringLiteral("9"));
    return out;
}

// Sends the titles of cob through the whole path: remittance written, turned into the bank's
// answer, written as a file and read by lido. An error on either side shows as a field that
// doesn't come back.
TEST_F(RetornoTest, EachLayoutReadsBackTheTitlesOfOurRemittance)
{
    // The answer is a plain function pointer. The lambdas capture nothing, so they convert to it,
    // and they serve to fix the code argument of retornoItau.
    struct Caso
    {
        const char* banco;
        TLayoutArquivo layout;
        QStringList (*responde)(const QStringList&);
        bool temVencimentoEEncargos; // only CNAB 240 returns the due date and the amounts of segment U
    };
    const Caso casos[] = {
        {"341", laCNAB400, [](const QStringList& r) { return retornoItau(r, QStringLiteral("341")); }, false},
        {"653", laCNAB400, [](const QStringList& r) { return retornoItau(r, QStringLiteral("653")); }, false},
        {"104", laCNAB240, &retornoCaixa240, true},
        {"104", laCNAB400, &retornoCaixa400, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + (c.layout == laCNAB240 ? " 240" : " 400"));
        // The same two titles serve all cases; the bank is the one thing that has to change
        // between them.
        for (int i = 0; i < cob.Titulos.Count(); ++i)
            cob.Titulos[i].Cedente.ContaBancaria().Banco.SetCodigo(QString::fromLatin1(c.banco));
        // An empty message means the file was read without error. The assertion is fatal because
        // the checks below index the titles read.
        ASSERT_EQ(le(c.responde(remessa(c.layout))), QString());

        // The layout is found from the file itself: lido still holds the value of the case before.
        EXPECT_EQ(lido.LayoutArquivo, c.layout);
        EXPECT_EQ(lido.TipoMovimento, tmRetorno);
        EXPECT_EQ(lido.NumeroArquivo, 17);
        EXPECT_EQ(lido.DataArquivo.date(), QDate(2024, 7, 20));
        ASSERT_EQ(lido.Titulos.Count(), cob.Titulos.Count());
        // A text repeated from line to line is held once, not once per title (a large return's memory).
        EXPECT_EQ(lido.Titulos[0].Cedente.ContaBancaria().CodigoAgencia.view().data(),
                  lido.Titulos[1].Cedente.ContaBancaria().CodigoAgencia.view().data());
        EXPECT_EQ(lido.Titulos[0].Cedente.NumeroCPFCGC.view().data(), lido.Titulos[1].Cedente.NumeroCPFCGC.view().data());
        for (int i = 0; i < cob.Titulos.Count(); ++i) {
            SCOPED_TRACE(i);
            const TkqTitulo& esperado = cob.Titulos[i];
            const TkqTitulo& t = lido.Titulos[i];
            EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
            // Compared as numbers, since each layout fills our-number with zeros to a width of its
            // own.
            EXPECT_EQ(t.NossoNumero.text().toLongLong(), esperado.NossoNumero.text().toLongLong());
            // The number may come back with padding in front, so its end is compared.
            EXPECT_TRUE(t.SeuNumero.text().trimmed().endsWith(esperado.SeuNumero.text())) << t.SeuNumero.text().toStdString();
            EXPECT_EQ(t.ValorDocumento, esperado.ValorDocumento);
            EXPECT_EQ(t.DataCredito.date(), QDate(2024, 8, 2));
            EXPECT_EQ(t.DataOcorrencia.date(), QDate(2024, 8, 1));
            EXPECT_EQ(t.ValorCobrado, esperado.ValorDocumento) << "paid in full";
            // The file holds the name in capitals, without accents and cut to 30 columns, so the
            // expected name goes through the same formatting.
            EXPECT_EQ(t.Sacado.Nome.text().trimmed(), FormataCampoFixo(esperado.Sacado.Nome, 30, true, u' ').trimmed());
            EXPECT_EQ(t.Cedente.ContaBancaria().Banco.Codigo(), QString::fromLatin1(c.banco));
            // For the 400-column layouts these fields are not compared, because their answers
            // above don't carry the title's due date and charges.
            if (c.temVencimentoEEncargos) {
                EXPECT_EQ(t.DataVencimento, esperado.DataVencimento);
                EXPECT_EQ(t.ValorMoraJuros, esperado.ValorMoraJuros);
                EXPECT_EQ(t.ValorDesconto, esperado.ValorDesconto);
                EXPECT_EQ(t.ValorAbatimento, esperado.ValorAbatimento);
                EXPECT_EQ(t.ValorIOF, esperado.ValorIOF);
                EXPECT_EQ(t.ValorDespesaCobranca, Currency::fromCents(250));
                EXPECT_EQ(t.Cedente.Nome, u"ACOUGUE SAO JOAO");
            }
        }
    }
}

TEST_F(RetornoTest, MalformedLinesAreRefusedByNumberKeepingTheTitlesBefore)
{
    const QStringList bom = retornoItau(remessa(laCNAB400), QStringLiteral("341"));
    struct Caso
    {
        const char* nome;
        int linha; // index of the line spoilt
        QString (*estraga)(QString);
        QString mensagem;
        int titulos;
    };
    // The first message can be traced: the second title's amount is 0000000005000 at 153, and
    // putting 1A2 from index 155 gives 0001A20005000, quoted whole. Indexes count from 0, so 295
    // is the credit date at position 296 and 108 is the occurrence at 109.
    const Caso casos[] = {
        {"letters in an amount", 2, [](QString l) { return l.replace(155, 3, QStringLiteral("1A2")); },
         QStringLiteral("Linha 3 do arquivo retorno inválida: '0001A20005000' não é um valor inteiro válido"), 1},
        {"a line cut short", 1, [](QString l) { return l.left(399); },
         QStringLiteral("Linha 2 do arquivo retorno inválida: tamanho 399, esperado 400"), 0},
        {"a day 32", 1, [](QString l) { return l.replace(295, 6, QStringLiteral("320824")); },
         QStringLiteral("Linha 2 do arquivo retorno inválida: '320824' não é uma data válida"), 0},
        {"an occurrence that is no number", 2, [](QString l) { return l.replace(108, 2, QStringLiteral("X1")); },
         QStringLiteral("Linha 3 do arquivo retorno inválida: 'X1' não é um valor inteiro válido"), 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh copy of the good lines keeps each case to a single flaw.
        QStringList linhas = bom;
        linhas[c.linha] = c.estraga(linhas[c.linha]);
        EXPECT_EQ(le(linhas), c.mensagem);
        // An error on the first title leaves an empty list even though the case before left one
        // title, so old titles are not carried over.
        EXPECT_EQ(lido.Titulos.Count(), c.titulos);
    }
}

// The line length decides the layout, then the header has to be that of a return, and the bank is
// looked up after that. Each case fails at a later one of these steps or on another layout.
TEST_F(RetornoTest, FrameChecksTheFileBeforeTheBank)
{
    // Of the right length and with a bank code that has a class, but with the 1 of a remittance at
    // 143.
    const QString linha240 = Registro(240).em(1, QStringLiteral("10400000")).em(143, QStringLiteral("1"));
    const QString cabecalho400 =
        Registro(400).em(1, QStringLiteral("02RETORNO01COBRANCA")).em(77, QStringLiteral("999"));
    const QString nome = caminho(QStringLiteral("cobranca.ret"));
    struct Caso
    {
        const char* nome;
        QStringList linhas;
        QString mensagem;
        TLayoutArquivo layout;
    };
    const Caso casos[] = {
        {"a CNAB 240 remittance", {linha240, linha240, linha240},
         nome + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"), laCNAB240},
        {"a CNAB 400 remittance", {QString(400, u'1'), QString(400, u'1'), QString(400, u'9')},
         nome + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"), laCNAB400},
        {"lines of 300", {QString(300, u'0'), QString(300, u'0'), QString(300, u'0')},
         nome + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"), laOutro},
        {"a bank without class", {cabecalho400, QString(400, u'1'), QString(400, u'9')},
         QStringLiteral("Processamento de arquivos remessa / retorno para o banco 999 não está disponível"), laCNAB400},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Set before each case to show that the reader replaces it. The layout found stays set
        // even when the file is then refused, and an unknown length leaves laOutro.
        lido.LayoutArquivo = laCNAB240;
        EXPECT_EQ(le(c.linhas), c.mensagem);
        EXPECT_EQ(lido.LayoutArquivo, c.layout);
    }

    // Two lines or fewer: nothing read, the layout unchanged.
    lido.Titulos.Add(cob.Titulos[0]);
    lido.LayoutArquivo = laCNAB240;
    grava(nome, {cabecalho400, QString(400, u'9')});
    // A short file gives false and no exception. NomeArquivo still points to the path just
    // written, as left there by the last le().
    EXPECT_FALSE(lido.LerRetorno());
    EXPECT_EQ(lido.Titulos.Count(), 0);
    EXPECT_EQ(lido.LayoutArquivo, laCNAB240);

    lido.NomeArquivo = caminho(QStringLiteral("nao-existe.ret"));
    // The inner catch checks the text and throws again, so the outer macro can still check the
    // type. Without the second throw the macro would report that nothing was thrown.
    EXPECT_THROW(
        {
            try {
                lido.LerRetorno();
            } catch (const KorvaError& e) {
                EXPECT_EQ(e.message(), QStringLiteral("O arquivo %1 não foi localizado").arg(lido.NomeArquivo));
                throw;
            }
        },
        KorvaError);
}

TEST_F(RetornoTest, ItauReadsCenturiesCodesAndRefusesAnotherBank)
{
    // Each edit reaches one rule. Years are two digits: 70 is read as 1970 and 69 as 2069, so the
    // century changes between them. Occurrence 99 falls to the general kind, 45 has one of its
    // own, and a blank species becomes edOutros.
    QStringList linhas = retornoItau(remessa(laCNAB400), QStringLiteral("341"));
    linhas[0].replace(94, 6, QStringLiteral("010170"));
    linhas[1].replace(108, 2, QStringLiteral("99"));
    linhas[1].replace(295, 6, QStringLiteral("311269"));
    linhas[2].replace(108, 2, QStringLiteral("45"));
    linhas[2].replace(173, 2, QStringLiteral("  "));
    ASSERT_EQ(le(linhas), QString());
    EXPECT_EQ(lido.DataArquivo.date(), QDate(1970, 1, 1));
    EXPECT_EQ(lido.Titulos[0].DataCredito.date(), QDate(2069, 12, 31));
    EXPECT_EQ(lido.Titulos[0].TipoOcorrencia, toRetornoOutrasOcorrencias);
    EXPECT_EQ(lido.Titulos[0].EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(lido.Titulos[1].TipoOcorrencia, toRetornoDespesasProtesto);
    EXPECT_EQ(lido.Titulos[1].EspecieDocumento, edOutros);
    // The code comes from the account number in the record, 12345, not from the 123456 the sent
    // title had.
    EXPECT_EQ(lido.Titulos[1].Cedente.CodigoCedente, u"12345");
    // Our title had a CPF, but the kind of registration doesn't come back from this layout.
    EXPECT_EQ(lido.Titulos[1].Sacado.TipoInscricao, tiOutro);

    // A return of 653 read as one of 341: the class checks the header's bank.
    const BankRule& itau = *findBankRuleForCode(u"341");
    // The bank's class is called directly, with a separate collection. Through lido.LerRetorno the
    // class would follow the code in the header, and a file of 653 would not reach the class of
    // 341.
    TkqCobranca outro;
    EXPECT_THROW(
        {
            try {
                ArquivosDoBanco(u"341")->LerRetorno(itau, &outro,
                                                    retornoItau(remessa(laCNAB400), QStringLiteral("653")));
            } catch (const KorvaError& e) {
                EXPECT_EQ(e.message(),
                          QStringLiteral("Este não é um retorno de cobrança do banco 341 - Banco Itaú S.A."));
                throw;
            }
        },
        KorvaError);
}

TEST_F(RetornoTest, CaixaRefusesOtherLengthsAndPassesOverOtherSegments)
{
    const BankRule& caixa = *findBankRuleForCode(u"104");
    TkqCobranca c;
    try {
        // Also called directly, because the frame would refuse a line of 399 before the class saw
        // it. ADD_FAILURE covers the case where nothing is thrown.
        ArquivosDoBanco(u"104")->LerRetorno(caixa, &c, {QString(399, u'0')});
        ADD_FAILURE() << "nada lançado";
    } catch (const KorvaError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Tamanho de registro inválido: 399"));
    }
    // The refusal comes before the layout is set, so it keeps its initial value.
    EXPECT_EQ(c.LayoutArquivo, laOutro);

    for (int i = 0; i < cob.Titulos.Count(); ++i)
        cob.Titulos[i].Cedente.ContaBancaria().Banco.SetCodigo(QStringLiteral("104"));
    QStringList linhas = retornoCaixa240(remessa(laCNAB240));
    // A Y segment between the pairs and a T segment without its U: three titles, nothing stuck.
    linhas.insert(4, Registro(240).em(1, QStringLiteral("1040001300003Y")));
    // After both insertions the lines run T, U, Y, T, T, U between the headers and trailers. The
    // copied T is followed by another T, so it has to be closed as a title without amounts from a
    // U. That gives three titles, the second with our-number of the first, and the last pair is
    // still read as 87654321.
    linhas.insert(5, linhas[2]);
    ASSERT_EQ(le(linhas), QString());
    ASSERT_EQ(lido.Titulos.Count(), 3);
    EXPECT_EQ(lido.Titulos[1].NossoNumero, lido.Titulos[0].NossoNumero);
    EXPECT_EQ(lido.Titulos[2].NossoNumero.text().toLongLong(), 87654321);
}

} // namespace
