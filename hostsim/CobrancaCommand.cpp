/*
 * Writes a collection remittance from a JSON list of titles, or reads a bank's return file and
 * prints its titles. The action word and the argument count choose the path, and each path works
 * through its own TkqCobranca. A KorvaError from either one ends as a message on stderr and exit
 * code 1.
 */
#include "hostsim/CobrancaCommand.h"

#include "boleto/BankRuleCalls.h"
#include "collection/CobrancaJson.h"
#include "collection/TitulosTabulados.h"
#include "collection/TkqCobranca.h"
#include "platform/core/Errors.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {

QByteArray leArquivo(const QString& caminho)
{
    QFile f(caminho);
    // A dash reads standard input instead of a file of that name.
    if (caminho == u"-" ? !f.open(stdin, QIODevice::ReadOnly) : !f.open(QIODevice::ReadOnly))
        throw KorvaError(QStringLiteral("O arquivo %1 não foi localizado").arg(caminho));
    return f.readAll();
}

// The bank a return names: positions 1-3 of a CNAB 240 header, 77-79 of a CNAB 400 one.
QString bancoDoRetorno(const QString& caminho)
{
    // An unreadable file gives an empty code, as does a first line of any other length; the caller
    // then skips its bank comparison and leaves the file to LerRetorno.
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString primeira = QString::fromLatin1(f.readLine());
    // The length tells the two layouts apart, so line ends must go first: 242 characters with CR
    // and LF become 240.
    while (primeira.endsWith(u'\n') || primeira.endsWith(u'\r'))
        primeira.chop(1);
    return primeira.size() == 240 ? primeira.left(3) : primeira.size() == 400 ? primeira.mid(76, 3) : QString();
}

int remessa(const QString& json, const QString& saida, QTextStream& out)
{
    TkqCobranca cob;
    LeCobrancaJson(leArquivo(json), cob);
    cob.NomeArquivo = saida;
    if (!cob.GerarRemessa()) {
        out << "O banco não gerou o arquivo remessa\n";
        return 1;
    }
    out << "Arquivo " << saida << " gerado com " << cob.Titulos.Count() << " título(s)\n";
    return 0;
}

int retorno(const QString& banco, const QString& arquivo, QTextStream& out)
{
    // Read as a bank's code would be cut to its last three digits: 1341 is not 341.
    static const QRegularExpression kCodigo(QStringLiteral("^[0-9]{1,3}$"));
    if (!kCodigo.match(banco).hasMatch())
        throw KorvaError(QStringLiteral("Código de banco inválido: %1 (de um a três dígitos, como 341)").arg(banco));
    const QString esperado = CodigoClasseBanco(banco);
    // A return of another bank is refused before its lines are read with the wrong bank's layout.
    if (const QString doArquivo = bancoDoRetorno(arquivo); !doArquivo.isEmpty() && doArquivo != esperado)
        throw KorvaError(QStringLiteral("O arquivo %1 é um retorno do banco %2, não do banco %3")
                             .arg(arquivo, doArquivo, esperado));
    TkqCobranca cob;
    cob.NomeArquivo = arquivo;
    // A return without titles is an answer, not a failure, so the exit code stays 0.
    if (!cob.LerRetorno()) {
        out << "O arquivo " << arquivo << " não tem títulos\n";
        return 0;
    }
    out << TitulosTabulados(cob);
    return 0;
}

} // namespace

int cmdCobranca(const QStringList& args)
{
    QTextStream out(stdout);
    const QString acao = args.value(1);
    try {
        // The count includes the command word: cobranca, remessa, the JSON file and the output
        // file make four.
        if (acao == u"remessa" && args.size() == 4)
            return remessa(args[2], args[3], out);
        if (acao == u"retorno" && args.size() == 4)
            return retorno(args[2], args[3], out);
    } catch (const KorvaError& e) {
        QTextStream(stderr) << e.message() << '\n';
        return 1;
    }
    QTextStream(stderr) << "uso: korva-host cobranca remessa ARQUIVO.json SAIDA | cobranca retorno CODIGO_BANCO ARQUIVO\n";
    return 2;
}
