// korva-host refuses an input it would otherwise read as something else, and says what is wrong.
#include "tests/hostsim/ExecucaoKorvaHost.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// An Itaú title of 123,45 as the boleto and collection commands read it.
constexpr auto kTitulo = R"({"NossoNumero": "12345678", "Carteira": "109", "DataVencimento": "2024-08-01",
    "ValorDocumento": "123.45", "Cedente": {"Nome": "Frigorífico", "ContaBancaria": {"Banco": "341",
    "CodigoAgencia": "0057", "NumeroConta": "12345", "DigitoConta": "7"}}, "Sacado": {"Nome": "Cliente"}})";

// WriteOnly truncates, so a case never sees the text of the one before, and the QFile closes on
// return, before korva-host reads the file.
void grava(const QString& caminho, const QByteArray& conteudo)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

} // namespace

// Every case runs korva-host on files written anew from kTitulo with at most one field changed, so
// a refusal can be put down to that field or to the arguments.
TEST(RecusasLinhaComando, EachBadInputIsRefusedWithWhatIsWrong)
{
    QTemporaryDir dir;
    const QString json = dir.filePath(u"titulo.json"_s);
    const QString lista = dir.filePath(u"titulos.json"_s);
    // Given to the gera-boletos cases but never created here, so its absence at the end shows they
    // stopped before opening it.
    const QString banco = dir.filePath(u"nao-criado.db"_s);
    struct Caso
    {
        const char* nome;
        QByteArray de; ///< replaced in kTitulo by para, for the title the command reads
        QByteArray para;
        QStringList args;
        // Looked for as a part of the error output, not as the whole of it.
        QString mensagem;
    };
    // Replacing the quotes along with the amount decides the JSON type: "-10.00" stays a string,
    // while a bare -10 becomes a number, and the expected message quotes the value in the same
    // way.
    const Caso casos[] = {
        {"negative amount", R"("123.45")", R"("-10.00")", {u"boleto"_s, json},
         uR"(Valor inválido para ValorDocumento: "-10.00" (o valor deve ser positivo))"_s},
        {"negative amount as a number", R"("123.45")", "-10", {u"boleto"_s, json},
         u"Valor inválido para ValorDocumento: -10 (o valor deve ser positivo)"_s},
        {"a tenth of a cent", R"("123.45")", R"("0.001")", {u"boleto"_s, json},
         uR"(Valor inválido para ValorDocumento: "0.001" (no máximo duas casas decimais))"_s},
        {"three decimals as a number", R"("123.45")", "10.125", {u"boleto"_s, json},
         u"Valor inválido para ValorDocumento: 10.125 (no máximo duas casas decimais)"_s},
        {"four-digit bank", R"("Banco": "341")", R"("Banco": "1341")", {u"boleto"_s, json},
         uR"(Valor inválido para Cedente.ContaBancaria.Banco: "1341" (o código do banco tem de um a três dígitos))"_s},
        {"negative amount in a collection list", R"("123.45")", R"("-5")",
         {u"cobranca"_s, u"remessa"_s, lista, dir.filePath(u"saida.rem"_s)},
         uR"(Titulos[0]: Valor inválido para ValorDocumento: "-5" (o valor deve ser positivo))"_s},
        {"four-digit bank of a return", {}, {}, {u"cobranca"_s, u"retorno"_s, u"1341"_s, json},
         u"Código de banco inválido: 1341 (de um a três dígitos, como 341)"_s},
        {"value option 7", {}, {}, {u"gera-boletos"_s, banco, u"--titulos"_s, u"1"_s, u"--opcao"_s, u"7"_s},
         u"opção de valor inválida: 7 (0 valor do documento, 1 valor em aberto, 2 valor atualizado)"_s},
        {"value option -1", {}, {}, {u"gera-boletos"_s, banco, u"--titulos"_s, u"1"_s, u"--opcao=-1"_s},
         u"opção de valor inválida: -1 (0 valor do documento, 1 valor em aberto, 2 valor atualizado)"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // An empty de leaves the title as it is, for the cases whose fault lies in the arguments.
        const QByteArray titulo = c.de.isEmpty() ? QByteArray(kTitulo) : QByteArray(kTitulo).replace(c.de, c.para);
        grava(json, titulo);
        // Wraps the same title as the only one of a collection list, hence the Titulos[0] prefix
        // in that case's message. It is written for every case, though only the cobranca remessa
        // case passes its path.
        grava(lista, R"({"LayoutArquivo": "laCNAB400", "Titulos": [)" + titulo + "]}");
        const Execucao r = korvaHost(c.args, dir.path(), 60000);
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(c.mensagem)) << r.err.toStdString();
        // The refusal goes to the error output alone; anything on standard output would mean the
        // command had begun to answer.
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    EXPECT_FALSE(QFile::exists(banco)) << "an option refused before the database is opened leaves no file";
    // The refused collection list was given this output path and must not leave even an empty file
    // there.
    EXPECT_FALSE(QFile::exists(dir.filePath(u"saida.rem"_s)));

    // The same title with whole cents is read.
    grava(json, kTitulo);
    // Shows that the base title is accepted by itself; otherwise the boleto cases could be refused
    // for a reason unrelated to the changed field.
    EXPECT_EQ(korvaHost({u"boleto"_s, json}, dir.path(), 60000).exitCode, 0);
}
