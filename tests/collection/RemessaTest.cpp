// The remittance files of 341/653 (CNAB 400) and 104 (CNAB 240 and 400): the vectors of each
// layout at their positions, whole files against reviewed golden files, and the refusals.
#include "tests/collection/CollectionTest.h"

#include "platform/core/Errors.h"

namespace {

// A file that can't be opened gives a one-line list, so the caller fails on the line count with
// the file's name. The last CR LF is cut off before the split, or an empty extra line would be
// counted. Latin-1 keeps one character per byte, so string positions are file positions.
QStringList golden(const QString& nome)
{
    QFile f(QStringLiteral(COLLECTION_TEST_DATA "/") + nome);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("(sem arquivo %1)").arg(nome)};
    QString texto = QString::fromLatin1(f.readAll());
    texto.chop(2);
    return texto.split(QStringLiteral("\r\n"));
}

// Names the first differing position of each differing line.
void comparaComGolden(const QStringList& linhas, const QString& nome)
{
    const QStringList esperado = golden(nome);
    // The loop below indexes both lists with the same i, so different sizes must end the
    // comparison here.
    ASSERT_EQ(linhas.size(), esperado.size()) << nome.toStdString();
    for (int i = 0; i < linhas.size(); ++i) {
        if (linhas[i] == esperado[i])
            continue;
        // The scan stops at the end of the shorter line too. If one line is the beginning of the
        // other, the position named is the first one past the shorter.
        int p = 0;
        while (p < linhas[i].size() && p < esperado[i].size() && linhas[i][p] == esperado[i][p])
            ++p;
        // A non-fatal failure, so one run lists each differing line. Twenty characters from the
        // first difference are shown from both sides, ours before the golden ones.
        ADD_FAILURE() << nome.toStdString() << " linha " << i + 1 << " difere na posição " << p + 1 << ": "
                      << linhas[i].mid(p, 20).toStdString() << " / " << esperado[i].mid(p, 20).toStdString();
    }
}

// Lengths are checked apart from the contents because one field of the wrong width shifts
// everything after it, and the position checks alone would not name that cause.
void todasComTamanho(const QStringList& linhas, int tamanho)
{
    for (int i = 0; i < linhas.size(); ++i)
        EXPECT_EQ(linhas[i].size(), tamanho) << "linha " << i + 1;
}

class RemessaTest : public CollectionTest
{
protected:
    // Runs a remittance that is expected to fail and returns the error's text. If nothing is
    // thrown, the text returned matches none of the expected messages, so the caller's comparison
    // fails. The file name differs from the one remessa() uses, so a file left by a good run can't
    // disturb the check.
    QString mensagemDaRemessa(TLayoutArquivo layout)
    {
        cob.LayoutArquivo = layout;
        cob.NomeArquivo = caminho(QStringLiteral("falha.rem"));
        try {
            cob.GerarRemessa();
        } catch (const KorvaError& e) {
            EXPECT_FALSE(QFile::exists(cob.NomeArquivo)) << "a failed run leaves no file";
            return e.message();
        }
        return QStringLiteral("(nada lançado)");
    }

    /// Two titles: the second with every optional amount and date.
    void doisTitulos(const QString& banco)
    {
        // The first title keeps the fixture's defaults, with no charges and no dates for discount,
        // protest or write-off, so each layout shows both its empty and its filled fields. In the
        // second, protest falls 5 days and write-off 60 days after the due date of 2024-08-01. The
        // golden files depend on these values.
        adiciona(tituloCobranca(banco, QStringLiteral("12345678"), QStringLiteral("NF1001"), 123456));
        auto t = tituloCobranca(banco, QStringLiteral("87654321"), QStringLiteral("NF1002/2"), 5000);
        t->Sacado.TipoInscricao = tiPessoaJuridica;
        t->Sacado.NumeroCPFCGC = QStringLiteral("11222333000181");
        t->EspecieDocumento = edNotaPromissoria;
        t->AceiteDocumento = adSim;
        t->TipoOcorrencia = toRemessaBaixar;
        t->ValorMoraJuros = Currency::fromCents(33);
        t->DataMoraJuros = dia(2024, 8, 2);
        t->ValorDesconto = Currency::fromCents(150);
        t->DataDesconto = dia(2024, 7, 25);
        t->ValorAbatimento = Currency::fromCents(200);
        t->ValorIOF = Currency::fromCents(12);
        t->DataProtesto = dia(2024, 8, 6);
        t->DataBaixa = dia(2024, 9, 30);
        t->Instrucoes = {QStringLiteral("Não receber após"), QStringLiteral("o vencimento")};
        adiciona(std::move(t));
    }
};

// Checks the 400-column record field by field, so a failure names the field; the golden file
// covers the rest of the line.
TEST_F(RemessaTest, Itau400WritesTheVectorsOfItsLayout)
{
    adiciona(tituloCobranca(QStringLiteral("341"), QStringLiteral("12345678"), QStringLiteral("NF1001"), 123456));
    const QStringList l = remessa(laCNAB400);

    ASSERT_EQ(l.size(), 3);
    todasComTamanho(l, 400);
    EXPECT_EQ(pos(l[0], 1, 26), QStringLiteral("01REMESSA01COBRANCA       "));
    // Agency 0057, two zeros, account 12345 and its digit 6 make the twelve columns.
    EXPECT_EQ(pos(l[0], 27, 38), QStringLiteral("005700123456"));
    EXPECT_EQ(pos(l[0], 47, 76), QStringLiteral("ACOUGUE SAO JOAO              "));
    EXPECT_EQ(pos(l[0], 77, 100), QStringLiteral("341BANCO ITAU S.A.200724"));
    EXPECT_EQ(pos(l[0], 395, 400), QStringLiteral("000001"));
    EXPECT_EQ(pos(l[1], 1, 17), QStringLiteral("102") + QStringLiteral("12345678000195"));
    EXPECT_EQ(pos(l[1], 63, 70), QStringLiteral("12345678"));
    EXPECT_EQ(pos(l[1], 84, 86), QStringLiteral("109"));
    EXPECT_EQ(pos(l[1], 108, 110), QStringLiteral("I01"));
    EXPECT_EQ(pos(l[1], 121, 126), QStringLiteral("010824"));
    // Amounts are written in cents without a separator, filled with zeros on the left: 1.234,56
    // becomes 0000000123456.
    EXPECT_EQ(pos(l[1], 127, 139), QStringLiteral("0000000123456"));
    EXPECT_EQ(pos(l[1], 148, 156), QStringLiteral("01N150724"));
    // A title without a discount date gets zeros here, not blanks.
    EXPECT_EQ(pos(l[1], 174, 179), QStringLiteral("000000"));
    EXPECT_EQ(pos(l[1], 219, 220), QStringLiteral("01"));
    // Street, number and complement are joined by blanks, put in capitals and filled up to 40
    // columns.
    EXPECT_EQ(pos(l[1], 275, 314), QStringLiteral("RUA DAS FLORES 100 SALA 2").leftJustified(40));
    // The fixture's five-digit CEP 80010 comes out in eight columns as 80010000, followed by the
    // city in fifteen and the state in two.
    EXPECT_EQ(pos(l[1], 327, 351), QStringLiteral("80010000CURITIBA       PR"));
    EXPECT_EQ(pos(l[1], 395, 400), QStringLiteral("000002"));
    // The trailer is also numbered: 1 + 393 + 6 columns make 400, and its number equals the count
    // of lines in the file.
    EXPECT_EQ(l[2], u'9' + QString(393, u' ') + QStringLiteral("000003"));
}

// The contents are reproducible because remessa() fixes the file number, date and time. A change
// to doisTitulos, to tituloCobranca or to those values changes all four golden files.
TEST_F(RemessaTest, EachLayoutMatchesItsGoldenFile)
{
    struct Caso
    {
        const char* banco;
        TLayoutArquivo layout;
        int tamanho;
        const char* arquivo;
    };
    const Caso casos[] = {
        {"341", laCNAB400, 400, "itau400.rem"},
        {"653", laCNAB400, 400, "voiter400.rem"},
        {"104", laCNAB240, 240, "caixa240.rem"},
        {"104", laCNAB400, 400, "caixa400.rem"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        // The titles carry their bank, so they are rebuilt for each case; without the clearing,
        // the second case would mix titles of 341 into a file of 653.
        cob.Titulos.Clear();
        doisTitulos(QString::fromLatin1(c.banco));
        const QStringList l = remessa(c.layout);
        todasComTamanho(l, c.tamanho);
        comparaComGolden(l, QString::fromLatin1(c.arquivo));
    }
}

TEST_F(RemessaTest, Caixa240CountsItsLinesAndWritesInterestProtestAndTestMark)
{
    doisTitulos(QStringLiteral("104"));
    adiciona(tituloCobranca(QStringLiteral("104"), QStringLiteral("555"), QStringLiteral("NF3"), 100));
    cob.Titulos[2].ValorMoraJuros = Currency::fromCents(33); // interest without a date
    cob.TipoMovimento = tmRemessaTeste;
    const QStringList l = remessa(laCNAB240);

    // Two segments for each of the three titles, plus the headers and trailers of file and batch:
    // ten lines.
    ASSERT_EQ(l.size(), 2 * 3 + 4);
    todasComTamanho(l, 240);
    EXPECT_EQ(pos(l[0], 192, 211), QStringLiteral("REMESSA-TESTE       "));
    // Read as 1, the date 20072024, the time 093015 and the file number 000017. The leading 1
    // marks a remittance; the return built in RetornoTest puts 2 in that column.
    EXPECT_EQ(pos(l[0], 143, 163), QStringLiteral("120072024093015000017"));
    EXPECT_EQ(pos(l[1], 184, 199), QStringLiteral("0000001720072024"));
    // Segment P and Q of each title, numbered 1 to 6 in the batch.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pos(l[2 + 2 * i], 9, 14), QStringLiteral("%1P").arg(2 * i + 1, 5, 10, QLatin1Char('0')));
        EXPECT_EQ(pos(l[3 + 2 * i], 9, 14), QStringLiteral("%1Q").arg(2 * i + 2, 5, 10, QLatin1Char('0')));
    }
    const QString semJuros = l[2], comData = l[4], semData = l[6];
    EXPECT_EQ(pos(semJuros, 118, 141), u'4' + QString(23, u'0'));
    EXPECT_EQ(pos(semData, 118, 141), QStringLiteral("100000000000000000000033"));
    EXPECT_EQ(pos(comData, 118, 141), QStringLiteral("102082024000000000000033"));
    EXPECT_EQ(pos(comData, 142, 165), QStringLiteral("125072024000000000000150"));
    EXPECT_EQ(pos(semJuros, 142, 150), QStringLiteral("000000000"));
    // Protest five days after the due date; without protest date "3" and "00".
    EXPECT_EQ(pos(comData, 221, 227), QStringLiteral("1051060"));
    EXPECT_EQ(pos(semJuros, 221, 227), QStringLiteral("3002000"));
    // The second title asks for a write-off, so its movement is 02; its promissory note and
    // acceptance give 12 and A.
    EXPECT_EQ(pos(comData, 16, 17), QStringLiteral("02"));
    EXPECT_EQ(pos(comData, 107, 109), QStringLiteral("12A"));
    // One digit for the kind of registration, then the CNPJ filled to fifteen digits.
    EXPECT_EQ(pos(l[5], 18, 33), QStringLiteral("2011222333000181"));
    // The batch trailer counts itself and the batch header: 6 segments + 2 = 8. The file trailer
    // gives one batch and all ten lines.
    EXPECT_EQ(pos(l[8], 18, 23), QStringLiteral("000008"));
    EXPECT_EQ(pos(l[9], 18, 29), QStringLiteral("000001000010"));
}

TEST_F(RemessaTest, Caixa400FixesMovementSpeciesAndAcceptance)
{
    doisTitulos(QStringLiteral("104"));
    const QStringList l = remessa(laCNAB400);

    ASSERT_EQ(l.size(), 4);
    todasComTamanho(l, 400);
    EXPECT_EQ(pos(l[0], 80, 94), QStringLiteral("C ECON FEDERAL "));
    // In the header the five columns before the line number hold the file number, 17; in a title's
    // record the same columns hold 00001.
    EXPECT_EQ(pos(l[0], 390, 400), QStringLiteral("00017000001"));
    const QString& d = l[2]; // baixar, promissory note, accepted: still 01, 09, N
    EXPECT_EQ(pos(d, 109, 110), QStringLiteral("01"));
    EXPECT_EQ(pos(d, 148, 150), QStringLiteral("09N"));
    // Ten digits of our-number, filled with zeros on the left, then its check digit, which is
    // taken from the title itself and not written out here.
    EXPECT_EQ(pos(d, 63, 73), QStringLiteral("0087654321") + cob.Titulos[1].CalcularDigitoNossoNumero());
    // The two instructions are joined by a blank, put in capitals without accents and filled to 30
    // columns.
    EXPECT_EQ(pos(d, 77, 106), QStringLiteral("NAO RECEBER APOS O VENCIMENTO "));
    // The title has interest, a discount, IOF and a rebate, yet these 58 columns are expected to
    // stay zero in this layout.
    EXPECT_EQ(pos(d, 161, 218), QString(58, u'0'));
    EXPECT_EQ(pos(d, 390, 400), QStringLiteral("00001000003"));
    EXPECT_EQ(pos(l[3], 395, 400), QStringLiteral("000004"));
}

// Each case spoils one thing in a pair of titles that would otherwise be written, so the message
// can come from that change alone. Several spoil the second title, which shows that a refusal
// after a valid first title leaves no file either.
TEST_F(RemessaTest, RefusesWhatTheLayoutsCannotWrite)
{
    struct Caso
    {
        const char* nome;
        const char* banco;
        TLayoutArquivo layout;
        void (*prepara)(TkqCobranca&);
        QString mensagem;
    };
    const Caso casos[] = {
        {"title of another bank in a 341 file", "341", laCNAB400,
         [](TkqCobranca& c) { c.Titulos[1].Cedente.ContaBancaria().Banco.SetCodigo(QStringLiteral("237")); },
         QStringLiteral("Titulo não pertence ao banco 341 - Banco Itaú S.A.")},
        {"title of another bank in a 104 CNAB 240 file", "104", laCNAB240,
         [](TkqCobranca& c) { c.Titulos[1].Cedente.ContaBancaria().Banco.SetCodigo(QStringLiteral("341")); },
         QStringLiteral("O título (Nosso Número: 87654321) não pertence ao banco 104 (Caixa Econ. Federal)")},
        {"movement 341 has no code for", "341", laCNAB400,
         [](TkqCobranca& c) { c.Titulos[1].TipoOcorrencia = toRemessaConcederDesconto; },
         QStringLiteral("Ocorrência inválida em remessa - Nosso número: 87654321 / Seu número: NF1002/2")},
        {"movement 104 has no code for", "104", laCNAB240,
         [](TkqCobranca& c) { c.Titulos[0].TipoOcorrencia = toRemessaAlterarNumeroControle; },
         QStringLiteral("Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: NF1001")},
        {"bank without rule class", "999", laCNAB400, [](TkqCobranca&) {},
         QStringLiteral("Processamento de arquivos remessa / retorno para o banco 999 não está disponível")},
        {"bank whose class has no files", "001", laCNAB400, [](TkqCobranca&) {},
         QStringLiteral("Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA")},
        {"empty list", "341", laCNAB400, [](TkqCobranca& c) { c.Titulos.Clear(); },
         QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia")},
        // A number wider than a field would be written as its last digits, the same as another
        // title's: the bank's field (341 takes eight) and the record's (104: ten in CNAB 400,
        // eleven in CNAB 240, though its boletos take seventeen).
        {"our-number wider than the bank's field", "341", laCNAB400,
         [](TkqCobranca& c) { c.Titulos[1].NossoNumero = QStringLiteral("123456789012"); },
         QStringLiteral("O nosso número 123456789012 tem 12 dígitos, mais do que os 8 que o banco 341 aceita.")},
        {"our-number wider than the CNAB 400 record's field", "104", laCNAB400,
         [](TkqCobranca& c) { c.Titulos[1].NossoNumero = QStringLiteral("12345678901"); },
         QStringLiteral("O nosso número 12345678901 tem 11 dígitos, mais do que os 10 que o banco 104 aceita.")},
        {"our-number wider than the CNAB 240 record's field", "104", laCNAB240,
         [](TkqCobranca& c) { c.Titulos[0].NossoNumero = QStringLiteral("000123456789012"); },
         QStringLiteral("O nosso número 000123456789012 tem 12 dígitos, mais do que os 11 que o banco 104 aceita.")},
    };
    // The pair is rebuilt before each case because prepara changes or clears the list. Digits are
    // counted without leading zeros: 000123456789012 has fifteen characters but is reported as
    // twelve digits.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cob.Titulos.Clear();
        doisTitulos(QString::fromLatin1(c.banco));
        c.prepara(cob);
        EXPECT_EQ(mensagemDaRemessa(c.layout), c.mensagem);
    }
}

TEST_F(RemessaTest, MovementKindFollowsTheRemittanceAndAnEmptyBankWritesNoFile)
{
    // A kind that belongs to a return is replaced by tmRemessa, while tmRemessaTeste is kept, as
    // the test mark in the CNAB 240 header shows.
    doisTitulos(QStringLiteral("104"));
    cob.TipoMovimento = tmRetornoTeste;
    remessa(laCNAB400);
    EXPECT_EQ(cob.TipoMovimento, tmRemessa);

    // 104 with no layout of its own, and a bank whose routines are empty: false, no file.
    for (const char* banco : {"104", "237"}) {
        SCOPED_TRACE(banco);
        cob.Titulos.Clear();
        doisTitulos(QString::fromLatin1(banco));
        cob.LayoutArquivo = laOutro;
        cob.NomeArquivo = caminho(QStringLiteral("vazio.rem"));
        // This outcome is a plain false and not an exception, so a caller has to check the result
        // as well as catch KorvaError.
        EXPECT_FALSE(cob.GerarRemessa());
        EXPECT_FALSE(QFile::exists(cob.NomeArquivo));
    }
}

// The list owns copies: changing the original after Add leaves the stored title as it was.
TEST(TkqTituloList, AddStoresACopyAndRemoveFrees)
{
    TkqTituloList lista;
    auto t = tituloCobranca(QStringLiteral("341"), QStringLiteral("1"), QStringLiteral("A"), 100);
    EXPECT_EQ(lista.Add(*t), 0);
    t->NossoNumero = QStringLiteral("2");
    EXPECT_EQ(lista[0].NossoNumero, u"1");
    // The search goes by address, not by content, so the original is not found although a copy of
    // it is stored.
    EXPECT_EQ(lista.IndexOf(t.get()), -1);
    TkqTitulo* guardado = &lista[0];
    EXPECT_EQ(lista.FindInstanceOf<TkqTitulo>(true), 0);
    // Remove gives the index the title had and destroys it, so guardado must not be used
    // afterwards. A pointer the list doesn't hold gives -1 and stays with its owner, here the
    // unique_ptr.
    EXPECT_EQ(lista.Remove(guardado), 0);
    EXPECT_EQ(lista.Count(), 0);
    EXPECT_EQ(lista.Remove(t.get()), -1);
}

} // namespace
