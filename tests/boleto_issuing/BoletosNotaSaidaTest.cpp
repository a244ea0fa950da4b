// The invoice boletos on pre-printed forms: a golden page per form, the right edges, the running
// bank numbers and how they are committed, the optional lines and the invoice note.
#include "boleto-issuing/BoletosNotaSaida.h"
#include "host/TDataModule_Library.h"
#include "host/LibraryGlobals.h"
#include "hostsim/windows/TitulosNotaSaida.h"
#include "platform/db/Query.h"
#include "platform/textprint/TRDprint.h"
#include "tests/support/DbTest.h"
#include "tests/support/RawSql.h"

#include <QFile>

#include <memory>

using namespace Qt::StringLiterals;
using namespace BoletosNotaSaida;

namespace {

// Fixture for printing over a real dataset: it seeds one company, one customer and one collection
// species, and installs a library module working on the test's own database handle. Tests add
// titles with addTitle, print them with run and read the outcome back with numeros.
class BoletosNotaSaidaTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        module = std::make_unique<TDataModule_Library>();
        // The module shares the handle of the base fixture, so the printing code and the test's
        // own statements see the same rows and the same transaction.
        module->Database1.AdoptHandle(handle);
        setDataModule_Library(module.get());
        exec(u"insert into korva_fis.empresa (codigo_empresa, razao_social, cgc) values (1, 'Cooperativa Vale Verde', '11222333000181')"_s);
        exec(u"insert into korva_fin.cliente (codigo_cliente, razao_social, cgc, endereco, bairro, cep, cidade, uf) "
             "values (77, 'Agropecuaria Santa Rita Ltda', '11444777000161', 'Rua das Palmeiras 120', 'Centro', "
             "'75901-010', 'Rio Verde', 'GO')"_s);
        // The fee test rests on these two numbers: a minimum of 50 and a fee of 2.5, printed as
        // 2,50.
        exec(u"insert into korva_fin.especie_cobranca (id_especie_cobranca, descricao, valor_minimo_boleto, taxa_adicional) "
             "values (3, 'Cobranca simples', 50, 2.5)"_s);
        // This row selects invoice 900, the one addTitle puts on its titles. Without it the title
        // query comes back empty, which the empty dataset test uses.
        exec(u"insert into korva.clausula_in (chave, numero) values (0, 900)"_s);
    }

    void TearDown() override
    {
        // The global pointer goes first, so nothing can reach the module while it is destroyed.
        // The handle came from the base fixture, so the module gives it back before it dies and
        // before the base tears down.
        setDataModule_Library(nullptr);
        module->Database1.ReleaseHandle();
        module.reset();
        DbTest::TearDown();
    }

    // Extra columns and their values are appended to the two lists as they stand, so each string
    // must begin with a comma and both must keep the same order. A new title starts in situation A
    // with no bank number.
    void addTitle(int seq, double valor, const QString& extra = {}, const QString& extraValues = {})
    {
        exec(u"insert into korva_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, numero_titulo, "
             "codigo_cliente, codigo_representante, id_especie_cobranca, data_emissao, data_vencimento, valor, "
             "mora_diaria, desconto, data_desconto, sequencial_nota_saida, situacao%1) values (:seq, 1, :numero, 77, 12, 3, "
             "to_date('05/03/2025', 'dd/mm/yyyy'), to_date('04/04/2025', 'dd/mm/yyyy'), :valor, 1.23, 10, "
             "to_date('25/03/2025', 'dd/mm/yyyy'), 900, 'A'%2)"_s.arg(extra, extraValues),
             {{u"seq"_s, seq}, {u"numero"_s, u"NF900-%1"_s.arg(seq)}, {u"valor"_s, valor}});
    }

    /// Runs a form over the titles of invoice 900, the first number being primeiro.
    TextDocument run(const Formulario& formulario, double primeiro = 1500)
    {
        Query titulos(&db);
        preparaTitulosNotaSaida(titulos);
        titulos.ParamByName(u"numero_primeiro_boleto"_s).setAsFloat(primeiro);
        titulos.Open();
        // The cursor is left on the last row on purpose: Imprime has to go back to the first row
        // by itself, and must end past the last one.
        titulos.Last();
        Imprime(formulario, titulos, impressora);
        EXPECT_TRUE(titulos.Eof());
        return impressora.documento();
    }

    // One row per title: its key, the bank number and the situation. An unnumbered title shows an
    // invalid QVariant in the middle.
    QList<QVariantList> numeros()
    {
        return rows(u"select sequencial_titulo_receber, numero_titulo_banco, situacao from korva_fin.titulo_receber "
                    "order by sequencial_titulo_receber"_s);
    }

    std::unique_ptr<TDataModule_Library> module;
    TRDprint impressora;
};

// Matches the whole text of a segment and returns the first hit, or null when the page has none.
// The pointer leads into doc, so the document must outlive it.
const TextSegment* segmentoCom(const TextDocument& doc, int pagina, const QString& texto)
{
    for (const TextSegment& s : doc.pages.at(static_cast<size_t>(pagina)).segments)
        if (s.texto == texto)
            return &s;
    return nullptr;
}

// One form and what its page must look like. The form is held as a function, called only inside
// the test and not while the static table is built.
struct Caso
{
    const Formulario& (*formulario)();
    const char* golden;
    // Column of the amount's last character. 1.234,50 has eight characters, so an end at 80 means
    // it starts at column 73.
    int fimDoValor;
    TextStyles estilosVencimento;
    /// The page: lines, lines per inch, pitch (the customer's form keeps the host's 40 / 6 / 10 cpi).
    int linhas;
    LinesPerInch lpp;
    Pitch pitch;
};

const TextStyles kNegrito12 = TextStyle::negrito | TextStyle::comp12;
const Caso kFormularios[] = {
    {&BancoDoBrasil, "banco_do_brasil.txt", 80, kNegrito12, 24, LinesPerInch::Seis, Pitch::S12cpp},
    {&Bradesco, "bradesco.txt", 77, kNegrito12, 24, LinesPerInch::Seis, Pitch::S12cpp},
    {&Real, "real.txt", 77, kNegrito12, 24, LinesPerInch::Seis, Pitch::S12cpp},
    {&Fidecamar, "fidecamar.txt", 69, kNegrito12, 32, LinesPerInch::Oito, Pitch::S12cpp},
    {&Mireloa, "mireloa.txt", 71, {}, 40, LinesPerInch::Seis, Pitch::S10cpp},
};

} // namespace

// Each form's page, cell by cell, and where the amount 1234.5 ends.
TEST_F(BoletosNotaSaidaTest, GoldenPageAndRightEdgeOfEachForm)
{
    // A cooperative code other than 0 is needed for the invoice note to appear on the page at all.
    exec(u"update korva.config_korva set codigo_cooperativa = 5"_s);
    exec(u"insert into korva_fin.titulo_receber_observacao (id_titulo_receber_observacao, sequencial_titulo_receber, observacao2) "
         "values (1, 1, '000900')"_s);
    addTitle(1, 1234.5);
    for (const Caso& caso : kFormularios) {
        SCOPED_TRACE(caso.golden);
        exec(u"update korva_fin.titulo_receber set situacao = 'A', numero_titulo_banco = null"_s);
        // A fresh printer keeps the page size and pitch of one form from reaching the next. The 40
        // lines play the host's setting, which four of the forms replace and Mireloa keeps.
        impressora = TRDprint{};
        impressora.TamanhoQteLinhas = 40;
        const TextDocument doc = run(caso.formulario());
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(doc.linhas, caso.linhas);
        EXPECT_EQ(doc.lpp, caso.lpp);
        EXPECT_EQ(doc.pitch, caso.pitch);
        QFile file(QStringLiteral(BOLETO_ISSUING_TEST_DATA "/") + QString::fromLatin1(caso.golden));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QStringList esperado = QString::fromUtf8(file.readAll()).split(u'\n');
        const QStringList linhas = doc.pageLines(0);
        // Running to the longer of the two lists catches missing and surplus lines. value(i) gives
        // an empty string past the end, so trailing blank lines make no difference.
        for (int i = 0; i < std::max(esperado.size(), linhas.size()); ++i)
            EXPECT_EQ(linhas.value(i).toStdString(), esperado.value(i).toStdString()) << "line " << i + 1;
        const TextSegment* valor = segmentoCom(doc, 0, u"1.234,50"_s);
        ASSERT_NE(valor, nullptr);
        EXPECT_EQ(valor->coluna + valor->texto.size() - 1, caso.fimDoValor);
        const TextSegment* vencimento = segmentoCom(doc, 0, u"04/04/2025"_s);
        ASSERT_NE(vencimento, nullptr);
        EXPECT_EQ(vencimento->estilos, caso.estilosVencimento);
        EXPECT_EQ(numeros().value(0), (QVariantList{1, 1500, u"I"_s}));
    }
}

// The running number starts from the first row, whatever row the host stood on, and is printed
// with a thousands separator; every title is committed at once when the host has no transaction.
TEST_F(BoletosNotaSaidaTest, ThreeRowsGetConsecutiveNumbersFromTheFirstRow)
{
    for (int seq : {1, 2, 3})
        addTitle(seq, 100.0 * seq);
    Query titulos(&db);
    // The first number is computed per row here, 1500, 1501 and 1502. Starting from the last row,
    // where the cursor stands, would begin at 1502 and give 1502 to 1504.
    preparaTitulosNotaSaida(titulos, u"1499 + t.sequencial_titulo_receber"_s);
    titulos.Open();
    titulos.Last();
    Imprime(Bradesco(), titulos, impressora);
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(numeros(), (QList<QVariantList>{{1, 1500, u"I"_s}, {2, 1501, u"I"_s}, {3, 1502, u"I"_s}}));
    const TextDocument doc = impressora.documento();
    ASSERT_EQ(doc.pageCount(), 3);
    // The tenth line of each page carries its number: page 0 shows 1.500, page 1 shows 1.501 and
    // page 2 shows 1.502.
    for (int pagina = 0; pagina < 3; ++pagina)
        EXPECT_EQ(doc.pageLines(pagina).value(9), u"1.50%1"_s.arg(pagina)) << pagina;
}

// Inside the host's transaction the updates join it: the library commits nothing, so the host's
// rollback undoes them.
TEST_F(BoletosNotaSaidaTest, HostTransactionIsJoinedNotCommitted)
{
    addTitle(1, 100);
    addTitle(2, 200);
    // The titles are inserted before the transaction begins, so the rollback takes back only the
    // numbering and leaves both rows to be checked.
    db.StartTransaction();
    run(BancoDoBrasil());
    EXPECT_TRUE(db.InTransaction());
    db.Rollback();
    EXPECT_EQ(numeros(), (QList<QVariantList>{{1, QVariant(), u"A"_s}, {2, QVariant(), u"A"_s}}));
}

// No title: the document still opens, asks and closes; nothing changes.
TEST_F(BoletosNotaSaidaTest, EmptyDatasetChangesNothing)
{
    exec(u"delete from korva.clausula_in"_s);
    addTitle(1, 100);
    int setups = 0;
    // The comma operator counts the call and then returns true, which accepts the setup.
    impressora.OnSetup = [&](TRDprint&) { return ++setups, true; };
    const TextDocument doc = run(BancoDoBrasil());
    EXPECT_EQ(setups, 1);
    EXPECT_FALSE(impressora.Aberto());
    EXPECT_TRUE(doc.pageLines(0).isEmpty());
    EXPECT_EQ(numeros(), (QList<QVariantList>{{1, QVariant(), u"A"_s}}));
}

// A cancelled print dialog keeps the numbers already written.
TEST_F(BoletosNotaSaidaTest, CancelledSetupKeepsTheNumbers)
{
    addTitle(1, 100);
    impressora.OnSetup = [](TRDprint&) { return false; };
    run(Real(), 42);
    EXPECT_EQ(numeros(), (QList<QVariantList>{{1, 42, u"I"_s}}));
}

// The extra-fee line only when the minimum is strictly above the amount.
TEST_F(BoletosNotaSaidaTest, FeeLineOnlyBelowTheMinimum)
{
    // One cent below, exactly at and one cent above the species' minimum of 50.
    const struct
    {
        double valor;
        bool taxa;
    } casos[] = {{49.99, true}, {50.0, false}, {50.01, false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.valor);
        // Each case inserts title 1 again, so the previous one has to go.
        exec(u"delete from korva_fin.titulo_receber"_s);
        addTitle(1, caso.valor);
        const QString linha = run(Bradesco()).pageLines(0).value(12);
        EXPECT_EQ(linha, caso.taxa ? u"Taxa Adicional: 2,50"_s : QString());
    }
}

// The invoice note: joined observation rows, cut 55 / 111; none without a cooperative code.
TEST_F(BoletosNotaSaidaTest, InvoiceNoteSplitsAfter55Characters)
{
    addTitle(1, 100);
    // "Nota Fiscal: " (13) + 47 = 60 characters.
    const QString resto = u"1234567890/1234567890/1234567890/12345678901234"_s;
    // The text is cut around the slash at position 21, which neither row contains. It must come
    // back from the joining of the rows, or the expected first line would not match.
    exec(u"insert into korva_fin.titulo_receber_observacao (id_titulo_receber_observacao, sequencial_titulo_receber, observacao2) "
         "values (1, 1, :a), (2, 1, :b)"_s,
         {{u"a"_s, resto.left(21)}, {u"b"_s, resto.mid(22)}});
    // The first line holds 55 characters, the 13 of the label and 42 of the text, which leaves
    // 01234 for the second. With code 0 both lines stay empty.
    for (const auto& [cooperativa, linha1, linha2] :
         {std::tuple{0, QString(), QString()},
          std::tuple{7, u"Nota Fiscal: 1234567890/1234567890/1234567890/123456789"_s, u"01234"_s}}) {
        SCOPED_TRACE(cooperativa);
        exec(u"update korva.config_korva set codigo_cooperativa = :c"_s, {{u"c"_s, cooperativa}});
        const QStringList linhas = run(Fidecamar()).pageLines(0);
        EXPECT_EQ(linhas.value(14), linha1);
        EXPECT_EQ(linhas.value(15), linha2);
    }
}
