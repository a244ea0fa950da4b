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

QByteArray lido(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

class DuplicataTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        anterior = QDir::currentPath();
        QDir::setCurrent(pasta.path());
        qputenv("KORVA_PORTA_IMPRESSORA", porta().toLocal8Bit());
        module = std::make_unique<TDataModule_Library>();
        module->Database1.AdoptHandle(handle);
        setDataModule_Library(module.get());
        janela = std::make_unique<NotaSaida>(&db);
        hostVariable = janela.get();
        exec(u"insert into korva_fin.cliente (codigo_cliente, razao_social, cgc, endereco, cep, cidade, uf, inscricao_estadual) "
             "values (77, 'Agropecuária Santa Rita Ltda', '11444777000161', 'Rua das Palmeiras 120', '75901-010', "
             "' Rio Verde ', 'GO', '10.123.456-7')"_s);
        addNota(900, 123, 0);
        addNota(901, 124, 0);
    }

    void TearDown() override
    {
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

    void addTitle(int seq, QVariant nota, double valor, QVariant romaneio = {})
    {
        exec(u"insert into korva_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_cliente, "
             "data_emissao, data_vencimento, valor, sequencial_nota_saida, sequencial_romaneio, situacao_duplicata) "
             "values (:s, :t, 77, to_date('05/03/2025', 'dd/mm/yyyy'), to_date('04/04/2025', 'dd/mm/yyyy'), :v, :n, :r, 'G')"_s,
             {{u"s"_s, seq}, {u"t"_s, u"DP%1"_s.arg(seq)}, {u"v"_s, valor}, {u"n"_s, nota}, {u"r"_s, romaneio}});
    }

    void imprime(std::initializer_list<int> notas)
    {
        for (int nota : notas)
            exec(u"insert into korva.clausula_in (chave, numero) values (0, :n)"_s, {{u"n"_s, nota}});
        janela->posiciona(*notas.begin());
        ImpressaoDuplicataRavensdoro(&hostVariable);
    }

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
    TF_Nota_Saida* hostVariable = nullptr;
};

} // namespace

// Two invoices: the file as the printer receives it, sent to the port, then both titles marked.
TEST_F(DuplicataTest, RavensdoroGoldenFileIsSentThenMarked)
{
    addTitle(1, 901, 250.0);
    addTitle(2, 900, 1234.56);
    imprime({900, 901});
    QFile golden(QStringLiteral(BOLETO_ISSUING_TEST_DATA "/Dup.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray esperado = golden.readAll();
    EXPECT_EQ(lido(pasta.filePath(u"Dup.txt"_s)), esperado);
    EXPECT_EQ(lido(porta()), esperado);
    EXPECT_EQ(esperado.count("\r\n"), 2 * 36 + 1);
    EXPECT_EQ(situacoes(), (QVariantList{u"I"_s, u"I"_s}));
}

// Words longer than 90 characters go on to the second line; the third keeps only its margin.
TEST_F(DuplicataTest, RavensdoroWordsSplitAt90)
{
    addTitle(1, 900, 1234567.89);
    imprime({900});
    const QString palavras = janela->ExtensoTotal;
    ASSERT_GT(palavras.size(), 90);
    ASSERT_LE(palavras.size(), 180);
    EXPECT_EQ(janela->ExtensoLinha1, palavras.left(90));
    EXPECT_EQ(janela->ExtensoLinha2, palavras.mid(90));
    EXPECT_TRUE(janela->ExtensoLinha3.isEmpty());
    const QList<QByteArray> linhas = lido(porta()).split('\n');
    const QByteArray margem(47, ' ');
    EXPECT_EQ(linhas.value(24), margem + palavras.left(90).toUpper().toLatin1() + '\r');
    EXPECT_EQ(linhas.value(25), margem + palavras.mid(90).toUpper().toLatin1() + '\r');
    EXPECT_EQ(linhas.value(26), margem + '\r');
}

// An invoice whose titles hang on its load list is printed through the alternate statement,
// which stays the window's statement afterwards.
TEST_F(DuplicataTest, RavensdoroFallsBackToTheLoadList)
{
    addNota(902, 125, 55);
    addTitle(1, QVariant(), 300.0, 55);
    imprime({902});
    EXPECT_EQ(janela->SQL_Duplicata, janela->Q_Duplicata_Romaneio->SQL.Text());
    EXPECT_EQ(lido(porta()).count("\r\n"), 36 + 1);
    EXPECT_EQ(situacoes(), (QVariantList{u"I"_s}));
}

// Nothing to print: only the closing line, still sent.
TEST_F(DuplicataTest, RavensdoroWithoutRowsSendsOnlyTheClosingLine)
{
    addTitle(1, 901, 250.0);
    imprime({900});
    EXPECT_EQ(lido(porta()), QByteArray("\x1b\x12\r\n"));
    EXPECT_EQ(situacoes(), (QVariantList{u"G"_s}));
}

// A port that cannot be written: the error reaches the host and no title is marked.
TEST_F(DuplicataTest, RavensdoroUnwritablePortLeavesEveryTitleGenerated)
{
    qputenv("KORVA_PORTA_IMPRESSORA", pasta.filePath(u"sem/porta/lp0"_s).toLocal8Bit());
    addTitle(1, 900, 100.0);
    addTitle(2, 901, 200.0);
    EXPECT_THROW(imprime({900, 901}), KorvaError);
    EXPECT_EQ(situacoes(), (QVariantList{u"G"_s, u"G"_s}));
    EXPECT_FALSE(db.InTransaction());
}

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
