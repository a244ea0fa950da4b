// A remittance whose file name is taken: the warning and the file dialog come once, and the path the
// user confirms is written even when that file exists too, in the banks' own layouts.
#include "remittance/GeraPagamentoEletronicoBradesco.h"
#include "remittance/GeraPagamentoEletronicoCitiBank.h"
#include "remittance/GeraPagamentoEletronicoUnibanco.h"
#include "tests/remittance/LeiautesPropriosTest.h"
#include "tests/support/RawSql.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One generator together with the bank data its favoured party needs; nome also becomes the suffix
// of the test's name.
struct Case
{
    const char* nome;
    Gerador gerador;
    int banco;
    const char* leiaute;
    int agencia;          // the favoured party's branch, registered at its bank
    const char* digito;   // and its check digit
};

const Case kCases[] = {
    {"pagfor", &GeraPagamentoEletronicoBradesco, 237, "CNAB 500", 1234, "5"},
    {"citibank", &GeraPagamentoEletronicoCitiBank, 745, "CNAB 600", 1, ""},
    {"unibanco", &GeraPagamentoEletronicoUnibanco, 409, "CNAB 320", 1, "9"},
};

class ExistingFileTest : public LeiautesPropriosTest, public testing::WithParamInterface<Case>
{
};

// The function returns void because ASSERT_TRUE needs it. A failed assertion leaves only this
// helper, and the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_P(ExistingFileTest, AnExistingFileAnsweredWithAnotherExistingFileIsAskedOnceAndReplaced)
{
    const Case& c = GetParam();
    seedBank(c.banco, QString::fromLatin1(c.leiaute));
    // This branch and digit match the favoured party that kCases gives for bank 409.
    if (c.banco == 409)
        insert("KORVA_FIN.AGENCIA", {{u"CODIGO_BANCO"_s, 409}, {u"CODIGO_AGENCIA"_s, 1}, {u"DIGITO_AGENCIA"_s, u"9"_s}});
    addPayment(1);
    addTitleItem(1, 1,
                 {{u"MODALIDADE_PAGAMENTO"_s, u"01"_s}, {u"FINALIDADE_DOC"_s, 1}, {u"VALOR"_s, 100.0},
                  {u"CODIGO_BANCO_FORNECEDOR"_s, c.banco}, {u"CODIGO_AGENCIA_FORNECEDOR"_s, c.agencia},
                  {u"DIGITO_AGENCIA_FORNECEDOR"_s, QString::fromLatin1(c.digito)},
                  {u"CONTA_CORRENTE_FORNECEDOR"_s, u"5555"_s}, {u"DIGITO_CONTA_FORNECEDOR"_s, u"1"_s},
                  {u"TIPO_DOCUMENTO"_s, u"05"_s}, {u"TIPO_CONTA"_s, u"CC"_s}, {u"CODIGO_COMPENSACAO"_s, u"5"_s},
                  {u"RAZAO_SOCIAL_FAVORECIDO"_s, u"Favorecido Ltda"_s}, {u"TIPO_PESSOA_FAVORECIDO"_s, u"J"_s},
                  {u"CNPJ_CPF_FAVORECIDO"_s, u"11.444.777/0001-61"_s}});
    const QString proposto = folder.filePath(u"PG050300.REM"_s);
    const QString escolhido = folder.filePath(u"OUTRO.REM"_s);
    // Both files start with the same old content, so a write to either one can be told from its
    // bytes.
    writeFile(proposto, "anterior\r\n");
    writeFile(escolhido, "anterior\r\n");
    // The answers are queued in the order the run asks for them: the warning about the taken name,
    // the file dialog, and the final message. They must be in place before the run starts.
    dialogs->queue(DialogButton::Ok);
    dialogs->queueFileName(escolhido);
    dialogs->queue(DialogButton::Ok);

    run(c.gerador, 1);

    // The whole list is compared, so a second warning about the chosen file, which exists as well,
    // would fail here.
    EXPECT_EQ(dialogs->shownTexts(),
              QStringList({u"O arquivo "_s + proposto + u" já existe no diretório! Por favor, digite outro nome!"_s,
                           u"Arquivo "_s + escolhido + u" gerado !"_s}));
    // The proposed file was refused by the user and must keep its old bytes.
    EXPECT_EQ(readFile(proposto), "anterior\r\n");
    const QByteArray escrito = readFile(escolhido);
    EXPECT_NE(escrito, "anterior\r\n");
    EXPECT_EQ(escrito, writtenFile());
    // Nothing else is left in the folder: no temporary file.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({u"OUTRO.REM"_s, u"PG050300.REM"_s}));
    EXPECT_EQ(situacao(1), u"E"_s);
    // The payment keeps the name the user chose, without folder or extension, not the proposed
    // one.
    EXPECT_EQ(scalarOf(handle, u"SELECT NOME_ARQUIVO FROM \"KORVA_FIN.PAGAMENTO_ELETRONICO\""_s).toString(), u"OUTRO"_s);
}

// The generated names must be unique and use only letters, digits and underscores, which a new
// nome has to respect.
INSTANTIATE_TEST_SUITE_P(Leiautes, ExistingFileTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.nome); });

} // namespace
