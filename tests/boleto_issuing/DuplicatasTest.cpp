// The duplicata printers: the Ravensdoro file byte for byte, its send-then-mark order and the
// load-list fallback; the CNPJ and CPF formats.
#include "boleto-issuing/Duplicatas.h"
#include "framework/text/ConversionError.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/windows/NotaSaida.h"
#include "platform/core/Errors.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/DbTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Hands back the whole file, or the text "<ausente>" when it cannot be opened, so a file that was
// never written cannot pass for an empty one in a comparison.
QByteArray lido(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Captures what the printers send in a plain file: the port variable names lp0 inside a temporary
// folder, which is also the current directory while a test runs. Customer 77 and invoices 900 and
// 901 are there from the start, without titles; each test adds the titles it needs, prints, then
// reads back the file and the titles' situation.
class DuplicataTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        anterior = QDir::currentPath();
        // The golden test looks for Dup.txt in this folder, so the current directory has to move
        // here before anything prints; TearDown puts the former one back.
        QDir::setCurrent(pasta.path());
        qputenv("KORVA_PORTA_IMPRESSORA", porta().toLocal8Bit());
        module = std::make_unique<TDataModule_Library>();
        // The module works on the handle the database fixture opened, so the printing code and the
        // rows inserted here meet on it. The handle is only lent: TearDown takes it back before
        // the module is destroyed.
        module->Database1.AdoptHandle(handle);
        setDataModule_Library(module.get());
        janela = std::make_unique<NotaSaida>(&db);
        // The printers take the address of a window pointer, not the window itself, hence this
        // plain pointer beside the owning one.
        hostVariable = janela.get();
        exec(u"insert into korva_fin.cliente (codigo_cliente, razao_social, cgc, endereco, cep, cidade, uf, inscricao_estadual) "
             "values (77, 'Agropecuária Santa Rita Ltda', '11444777000161', 'Rua das Palmeiras 120', '75901-010', "
             "' Rio Verde ', 'GO', '10.123.456-7')"_s);
        // Load list 0 on both invoices; the titles of the ordinary cases hang on the invoice's own
        // key, 900 or 901, not on its printed number, 123 or 124.
        addNota(900, 123, 0);
        addNota(901, 124, 0);
    }

    void TearDown() override
    {
        // Taken down in reverse of SetUp: the window first, then the global pointer, so that it
        // never points at a destroyed module, then the handle, and the module last.
        janela.reset();
        setDataModule_Library(nullptr);
        module->Database1.ReleaseHandle();
        module.reset();
        qunsetenv("KORVA_PORTA_IMPRESSORA");
        QDir::setCurrent(anterior);
        DbTest::TearDown();
    }

    QString porta() const { return pasta.filePath(u"lp0"_s); }

    void addNota(int seq, int numero, int romaneio)
    {
        exec(u"insert into korva_mat.nota_saida (sequencial_nota_saida, nota_saida, codigo_cliente, data_emissao, "
             "sequencial_romaneio) values (:s, :n, 77, to_date('05/03/2025', 'dd/mm/yyyy'), :r)"_s,
             {{u"s"_s, seq}, {u"n"_s, numero}, {u"r"_s, romaneio}});
    }

    // The invoice and the load list are variants so that either can be null: a default QVariant
    // binds as NULL, which leaves the title hanging on the other one. Each title starts in
    // situation 'G' and falls due 30 days after issue, 05/03/2025 to 04/04/2025.
    void addTitle(int seq, QVariant nota, double valor, QVariant romaneio = {})
    {
        exec(u"insert into korva_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_cliente, "
             "data_emissao, data_vencimento, valor, sequencial_nota_saida, sequencial_romaneio, situacao_duplicata) "
             "values (:s, :t, 77, to_date('05/03/2025', 'dd/mm/yyyy'), to_date('04/04/2025', 'dd/mm/yyyy'), :v, :n, :r, 'G')"_s,
             {{u"s"_s, seq}, {u"t"_s, u"DP%1"_s.arg(seq)}, {u"v"_s, valor}, {u"n"_s, nota}, {u"r"_s, romaneio}});
    }

    // Lists the invoices under key 0, puts the window on the first and prints. The list must not
    // be empty, since its first element is read without a check. Rows from an earlier call are not
    // cleared, so a second call in one test would add to them.
    void imprime(std::initializer_list<int> notas)
    {
        for (int nota : notas)
            exec(u"insert into korva.clausula_in (chave, numero) values (0, :n)"_s, {{u"n"_s, nota}});
        janela->posiciona(*notas.begin());
        ImpressaoDuplicataRavensdoro(&hostVariable);
    }

    // The only column is also the sort key, so the result tells how many titles stand in each
    // situation, not which title has which.
    QVariantList situacoes()
    {
        QVariantList r;
        for (const QVariantList& row : rows(u"select situacao_duplicata from korva_fin.titulo_receber order by 1"_s))
            r << row.value(0);
        return r;
    }

    QTemporaryDir pasta;
    QString anterior;
    std::unique_ptr<TDataModule_Library> module;
    std::unique_ptr<NotaSaida> janela;
    // Owns nothing; janela holds the window it points at.
    TF_Nota_Saida* hostVariable = nullptr;
};

} // namespace

// Two invoices: the file as the printer receives it, sent to the port, then both titles marked.
TEST_F(DuplicataTest, RavensdoroGoldenFileIsSentThenMarked)
{
    // Title 1 goes with the later invoice and title 2 with the earlier, so title order and invoice
    // order differ and the golden file settles which duplicata comes first.
    addTitle(1, 901, 250.0);
    addTitle(2, 900, 1234.56);
    imprime({900, 901});
    QFile golden(QStringLiteral(BOLETO_ISSUING_TEST_DATA "/Dup.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray esperado = golden.readAll();
    EXPECT_EQ(lido(pasta.filePath(u"Dup.txt"_s)), esperado);
    EXPECT_EQ(lido(porta()), esperado);
    // 36 lines for each of the two duplicatas and one closing line: 73 line ends.
    EXPECT_EQ(esperado.count("\r\n"), 2 * 36 + 1);
    EXPECT_EQ(situacoes(), (QVariantList{u"I"_s, u"I"_s}));
}

// Words longer than 90 characters go on to the second line; the third keeps only its margin.
TEST_F(DuplicataTest, RavensdoroWordsSplitAt90)
{
    addTitle(1, 900, 1234567.89);
    imprime({900});
    const QString palavras = janela->ExtensoTotal;
    // The amount is picked for the length of its wording. At 90 characters or fewer the second
    // line would be empty, and above 180 the third would be filled, so outside these bounds the
    // checks below would no longer describe the split.
    ASSERT_GT(palavras.size(), 90);
    ASSERT_LE(palavras.size(), 180);
    EXPECT_EQ(janela->ExtensoLinha1, palavras.left(90));
    EXPECT_EQ(janela->ExtensoLinha2, palavras.mid(90));
    EXPECT_TRUE(janela->ExtensoLinha3.isEmpty());
    // Splitting at the line feed leaves the carriage return at the end of each piece, which is why
    // the expected lines end in one. Index 24 is the 25th line.
    const QList<QByteArray> linhas = lido(porta()).split('\n');
    const QByteArray margem(47, ' ');
    // The window's fields keep the wording's own case; only the printed line is in capitals, with
    // one Latin-1 byte per character.
    EXPECT_EQ(linhas.value(24), margem + palavras.left(90).toUpper().toLatin1() + '\r');
    EXPECT_EQ(linhas.value(25), margem + palavras.mid(90).toUpper().toLatin1() + '\r');
    EXPECT_EQ(linhas.value(26), margem + '\r');
}

// An invoice whose titles hang on its load list is printed through the alternate statement,
// which stays the window's statement afterwards.
TEST_F(DuplicataTest, RavensdoroFallsBackToTheLoadList)
{
    addNota(902, 125, 55);
    // The title has no invoice, only load list 55, the one invoice 902 carries, so a search by
    // invoice finds nothing.
    addTitle(1, QVariant(), 300.0, 55);
    imprime({902});
    EXPECT_EQ(janela->SQL_Duplicata, janela->Q_Duplicata_Romaneio->SQL.Text());
    // 37 line ends show that the title was printed exactly once.
    EXPECT_EQ(lido(porta()).count("\r\n"), 36 + 1);
    EXPECT_EQ(situacoes(), (QVariantList{u"I"_s}));
}

// Nothing to print: only the closing line, still sent.
TEST_F(DuplicataTest, RavensdoroWithoutRowsSendsOnlyTheClosingLine)
{
    // The only title belongs to invoice 901 while 900 is printed. It must stay 'G', which shows
    // that marking does not reach titles outside the printed list.
    addTitle(1, 901, 250.0);
    imprime({900});
    EXPECT_EQ(lido(porta()), QByteArray("\x1b\x12\r\n"));
    EXPECT_EQ(situacoes(), (QVariantList{u"G"_s}));
}

// A port that cannot be written: the error reaches the host and no title is marked.
TEST_F(DuplicataTest, RavensdoroUnwritablePortLeavesEveryTitleGenerated)
{
    // Replaces the port chosen in SetUp with one in a folder that does not exist, so it cannot be
    // opened for writing. This has to come before imprime, which starts the printing.
    qputenv("KORVA_PORTA_IMPRESSORA", pasta.filePath(u"sem/porta/lp0"_s).toLocal8Bit());
    addTitle(1, 900, 100.0);
    addTitle(2, 901, 200.0);
    EXPECT_THROW(imprime({900, 901}), KorvaError);
    EXPECT_EQ(situacoes(), (QVariantList{u"G"_s, u"G"_s}));
    // The failure must not leave a transaction open on the connection either.
    EXPECT_FALSE(db.InTransaction());
}

// Punctuation in the input does not matter, only its digits. A short CNPJ is filled with zeros on
// the left: 1234567000190 has 13 digits and becomes 01.234.567/0001-90. Surplus digits are cut
// from the right: a 15-digit CNPJ loses its final 5 and a 12-digit CPF its final 2. Input without
// a single digit raises ConversionError.
TEST(FormataDocumento, CnpjAndCpfVectors)
{
    const struct
    {
        QString (*formata)(const QString&);
        const char* entrada;
        const char* saida;
    } casos[] = {
        {&FormataCNPJ, "12.345.678/0001-90", "12.345.678/0001-90"},
        {&FormataCNPJ, "1234567000190", "01.234.567/0001-90"},
        {&FormataCNPJ, "123456789012345", "12.345.678/9012-34"},
        {&FormataCPF, "12345678909", "123.456.789-09"},
        {&FormataCPF, "529.982.247-25", "529.982.247-25"},
        {&FormataCPF, "123456789012", "123.456.789-01"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.formata(QString::fromLatin1(c.entrada)).toStdString(), c.saida) << c.entrada;
    EXPECT_THROW(FormataCNPJ(u"sem dígitos"_s), ConversionError);
    EXPECT_THROW(FormataCPF(QString()), ConversionError);
}

namespace {

// Adds to the customer and invoices of the base fixture what the second printer's page needs:
// billing address, representative, kind of collection and departure date. The page is read from
// the print component's document rather than from a port file.
class DorvalenaTest : public DuplicataTest
{
protected:
    void SetUp() override
    {
        // Must run first: the updates below change rows that the base fixture inserts.
        DuplicataTest::SetUp();
        exec(u"update korva_fin.cliente set tipo_pessoa = 'J', numero = '120', bairro = 'Centro', "
             "endereco_cobranca = 'Caixa Postal', numero_cobranca = '45', cep_cobranca = '75900-000', "
             "cidade_cobranca = 'Rio Verde', uf_cobranca = 'GO', endereco = 'Rua das Palmeiras', cidade = 'Rio Verde'"_s);
        exec(u"insert into korva_fin.especie_cobranca (id_especie_cobranca, descricao) values (3, 'DUPLICATA MERCANTIL')"_s);
        exec(u"insert into korva_fin.representante (codigo_representante, nome) values (12, 'Joao Batista Vendas')"_s);
        exec(u"update korva_mat.nota_saida set data_saida = to_date('07/03/2025', 'dd/mm/yyyy')"_s);
        // Lists title 10, the one addDuplicata creates, under key 2; imprime lists invoices, under
        // key 0.
        exec(u"insert into korva.clausula_in (chave, numero) values (2, 10)"_s);
    }

    // Creates title 10 for 1234.5. Its invoice 900 and order 70 are given in the relationship
    // table, not on the title row. The discount date is filled even when the discount is zero. The
    // key is fixed, so this fits one call per test.
    void addDuplicata(const QString& vencimento = u"04/04/2025"_s, double abatimento = 0, double desconto = 0)
    {
        exec(u"insert into korva_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_cliente, "
             "codigo_representante, id_especie_cobranca, data_emissao, data_vencimento, valor, abatimento, desconto, "
             "data_desconto, situacao_duplicata) values (10, '000123/1', 77, 12, 3, to_date('05/03/2025', 'dd/mm/yyyy'), "
             "to_date(:venc, 'dd/mm/yyyy'), 1234.5, :abat, :desc, to_date('20/03/2025', 'dd/mm/yyyy'), 'G')"_s,
             {{u"venc"_s, vencimento}, {u"abat"_s, abatimento}, {u"desc"_s, desconto}});
        exec(u"insert into korva_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, "
             "sequencial_pedido) values (10, 900, 70)"_s);
    }

    QStringList imprimeDorvalena(bool confirma = true)
    {
        // Stands in for the print dialog: true confirms, false cancels. The flag is captured by
        // value because the handler stays on the window after this function returns.
        janela->RDprint.OnSetup = [confirma](TRDprint&) { return confirma; };
        ImpressaoDuplicataDorvalena(&hostVariable);
        return janela->RDprint.documento().pageLines(0);
    }

    // Answers are queued before printing, since the question about special conditions comes up
    // while the printer runs.
    ScriptedDialogs dialogs;
};

} // namespace

// One duplicata, cell by cell, confirmed in the print dialog and so marked printed.
TEST_F(DorvalenaTest, GoldenPage)
{
    addDuplicata();
    exec(u"insert into korva_fin.titulo_receber_observacao (id_titulo_receber_observacao, sequencial_titulo_receber, "
         "observacao1, observacao2, observacao3, observacao4) values (1, 10, '05', '000123', '1', 1234.5)"_s);
    dialogs.queueInput(u"5,00%"_s);
    const QStringList linhas = imprimeDorvalena();
    QFile golden(QStringLiteral(BOLETO_ISSUING_TEST_DATA "/dorvalena.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QStringList esperado = QString::fromUtf8(golden.readAll()).split(u'\n');
    // Runs to the longer of the two lists. Past the end value(i) gives an empty string, so a
    // missing or extra line with text fails under its own number, while a trailing empty line
    // makes no difference.
    for (int i = 0; i < std::max(esperado.size(), linhas.size()); ++i)
        EXPECT_EQ(linhas.value(i).toStdString(), esperado.value(i).toStdString()) << "line " << i + 1;
    EXPECT_EQ(dialogs.inputs().value(0).caption, u"Condições Especiais"_s);
    EXPECT_EQ(dialogs.inputs().value(0).value, u"5,00%"_s);
    EXPECT_EQ(situacoes(), (QVariantList{u"I"_s}));
}

// Due on issue; abatement over discount (with the commercial agreement); the rural property's
// address and registration over the payer's.
TEST_F(DorvalenaTest, LineVariants)
{
    dialogs.queueInput(u"5,00%"_s);
    // Due on the issue date, 05/03/2025, with abatement 5 and discount 10 both filled, so the page
    // has to choose between them.
    addDuplicata(u"05/03/2025"_s, 5, 10);
    exec(u"insert into korva_fin.instrucao_cobranca (codigo_instrucao_cobranca, campo_modificacao) values (1, 'A')"_s);
    exec(u"insert into korva_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca, "
         "sequencial_titulo_receber) values (1, 1, 10)"_s);
    exec(u"insert into korva_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, desconto_contratual) values (1, 70, 2)"_s);
    exec(u"insert into korva_coop.propriedade_rural (id_propriedade_rural, inscricao_produtor, endereco, cidade, cep, uf) "
         "values (4, 'PR-998877', 'Fazenda Boa Vista', 'Jatai', '75800-000', 'MT')"_s);
    // The property is reached in steps: the title's relationship row names sale 8, and sale 8
    // names property 4.
    exec(u"insert into korva_fin.venda_pdv (sequencial_venda_pdv, id_propriedade_rural) values (8, 4)"_s);
    exec(u"update korva_fin.relacionamento_titulo_receber set sequencial_venda_pdv = 8"_s);
    const QStringList linhas = imprimeDorvalena();
    // Lines and columns count from 0 here: index 10 is the 11th printed line.
    EXPECT_EQ(linhas.value(10).mid(61), u"C/Apresen."_s);
    // Nothing of the discount (10 at column 38, its date at 60) shows through.
    EXPECT_EQ(linhas.value(12), QString(35, u' ') + u"R$ 5 REF. ACORDO COMERCIAL"_s);
    EXPECT_EQ(linhas.value(15).mid(38), u"Fazenda Boa Vista"_s);
    // The city fills 27 columns from column 38, so the postal code starts at 65, the same column
    // as the registration below.
    EXPECT_EQ(linhas.value(16).mid(38), u"Jatai"_s.leftJustified(27) + u"75800-000  MT"_s);
    EXPECT_EQ(linhas.value(19).mid(65), u"PR-998877"_s);
}

// A blank answer leaves line 14 empty; the question comes once per window.
TEST_F(DorvalenaTest, BlankAnswerAskedOnce)
{
    addDuplicata();
    // One answer for two printings: the second must find the question already marked as asked on
    // the window.
    dialogs.queueInput(u"   "_s);
    imprimeDorvalena();
    const QStringList linhas = imprimeDorvalena();
    EXPECT_EQ(dialogs.inputs().size(), 1);
    EXPECT_TRUE(janela->CondicoesPerguntadas);
    EXPECT_EQ(linhas.value(13), QString());
}

// A cancelled print dialog leaves the duplicata generated.
TEST_F(DorvalenaTest, CancelledSetupLeavesGenerated)
{
    addDuplicata();
    // No value means the input box was cancelled. The conditions then keep the standard sentence
    // with 5,00%, unlike a blank answer, which empties the line.
    dialogs.queueInput(std::nullopt);
    imprimeDorvalena(false);
    EXPECT_EQ(janela->CondicoesEspeciais, u"APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES"_s);
    EXPECT_EQ(situacoes(), (QVariantList{u"G"_s}));
}
