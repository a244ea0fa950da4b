/*
 * Runs the boleto engine once on an open database, the way a caller would, and reports what came
 * of it. cmdGeraBoletos refuses a bad command line and hands over to executaGeracaoBoletos, which
 * puts the chosen keys in korva.clausula_in, notes the highest stored boleto id, calls the library
 * and lists the rows above that id. During the call the engine reaches back through
 * ShellDoHost::pedido, whose state lives on the stack of the running function. The options are
 * checked before the first SQL, so a refused run leaves the tables as they were.
 */
#include "hostsim/GeraBoletosCommand.h"

#include "host/library/EntryPointsBoletos.h"
#include "hostsim/ComandoBiblioteca.h"
#include "hostsim/HostOptions.h"
#include "hostsim/KorvaLibrary.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QUrl>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The host's desktop: says what it was asked, keeps a copy of the file in the run's folder and
// opens a viewer only when a person is watching (--janelas).
struct ShellDoHost
{
    QTextStream& out;
    QString pasta;
    bool janelas = false;

    // A static function, since the request carries a plain function pointer; contexto brings the
    // ShellDoHost back in. A verb other than "open" is reported as a print request.
    static void pedido(void* contexto, const char* verbo, const char* arquivo)
    {
        auto& self = *static_cast<ShellDoHost*>(contexto);
        const QString caminho = QString::fromUtf8(arquivo);
        const bool abrir = qstrcmp(verbo, "open") == 0;
        self.out << (abrir ? u"[Abrir] "_s : u"[Imprimir] "_s) << caminho << Qt::endl;
        if (!self.pasta.isEmpty()) {
            const QString copia = QDir(self.pasta).absoluteFilePath(QFileInfo(caminho).fileName());
            // QFile::copy refuses to overwrite, so an earlier copy is removed first. When the file
            // already lies in pasta, both names mean the same file and the removal would destroy
            // it, hence the comparison.
            if (QFileInfo(copia) != QFileInfo(caminho)) {
                QFile::remove(copia);
                if (!QFile::copy(caminho, copia))
                    throw std::runtime_error("não foi possível copiar " + caminho.toStdString());
            }
            self.out << u"  copiado para "_s << copia << Qt::endl;
        }
        if (abrir && self.janelas)
            QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
    }
};

// The value option of GerarBoleto: 0 the document's value, 1 the open one, 2 updated to the base date.
int opcaoValor(const HostOptions& options)
{
    // Starts true because an empty option yields 0 without calling toInt. "x" clears ok and "3"
    // parses but falls outside 0 to 2, so both are refused.
    bool ok = true;
    const int opcao = options.opcao.isEmpty() ? 0 : options.opcao.toInt(&ok);
    if (!ok || opcao < 0 || opcao > 2)
        throw std::runtime_error("opção de valor inválida: " + options.opcao.toStdString()
                                 + " (0 valor do documento, 1 valor em aberto, 2 valor atualizado)");
    return opcao;
}

} // namespace

int executaGeracaoBoletos(sqlite3* handle, KorvaLibrary& library, const HostOptions& options, QTextStream& out)
{
    const QList<double> notas = HostOptions::numeros(options.notas);
    const QList<double> titulos = HostOptions::numeros(options.titulos);
    // True when both lists are empty or both are filled: a run takes exactly one kind of key.
    if (notas.isEmpty() == titulos.isEmpty())
        throw std::runtime_error("informe --titulos ou --notas");
    const QDate dataBase = options.dataBase.isEmpty() ? QDate::currentDate()
                                                      : QDate::fromString(options.dataBase, Qt::ISODate);
    if (!dataBase.isValid())
        throw std::runtime_error("data base inválida (AAAA-MM-DD): " + options.dataBase.toStdString());
    const int opcao = opcaoValor(options);

    Database db;
    db.AdoptHandle(handle);
    // Gives the borrowed connection back on each way out, exceptions included. Declared after db
    // and before the queries, it runs once the queries are gone and while db still exists.
    struct Solta
    {
        Database& db;
        ~Solta() { db.ReleaseHandle(); }
    } solta{db};
    const bool porNotas = !notas.isEmpty();
    {
        // Rows left under the same key by an earlier run would otherwise join this selection; rows
        // under other keys stay.
        Query limpa(&db);
        limpa.SQL.setText(u"delete from korva.clausula_in where chave = :chave"_s);
        limpa.ParamByName(u"chave"_s).setAsInteger(porNotas ? 9 : 10);
        limpa.ExecSQL();
        for (const double n : porNotas ? notas : titulos) {
            Query q(&db);
            q.SQL.setText(u"insert into korva.clausula_in (chave, numero) values (:chave, :numero)"_s);
            q.ParamByName(u"chave"_s).setAsInteger(porNotas ? 9 : 10);
            q.ParamByName(u"numero"_s).setAsFloat(n);
            q.ExecSQL();
        }
    }
    // nvl turns the null of an empty table into 0. With 41 as the highest id, the listing after
    // the run shows ids from 42 up.
    Query ultimo(&db);
    ultimo.SQL.setText(u"select nvl(max(id_titulo_receber_boleto), 0) from korva_fin.titulo_receber_boleto"_s);
    ultimo.Open();
    const double antes = ultimo.Fields(0).AsFloat();
    ultimo.Close();

    // An empty option stays empty, which turns copying off; QDir of an empty path would mean the
    // current folder.
    const QString pasta = options.dir.isEmpty() ? QString() : QDir(options.dir).absolutePath();
    if (!pasta.isEmpty())
        QDir().mkpath(pasta);
    ShellDoHost shell{out, pasta, options.janelas};
    // The request holds bare pointers into these byte arrays and to shell, so they are named
    // locals that outlive the call, not temporaries.
    const QByteArray origem = porNotas ? "A" : "M";
    const QByteArray operacao = options.reenviar ? "N" : "V";
    const QByteArray base = dataBase.toString(Qt::ISODate).toLatin1();
    const QByteArray justificativa = options.justificativa.toUtf8();
    const KorvaPedidoBoletos pedido{.origem = origem.constData(),
                                    .operacao = operacao.constData(),
                                    .opcaoValor = opcao,
                                    .dataBase = base.constData(),
                                    .justificativa = justificativa.constData(),
                                    .regerar = options.regerar,
                                    .enviar = true,
                                    .somenteLinhaDigitavel = false,
                                    .imprimir = 1,
                                    .impressaoPelaTela = false,
                                    .shell = &ShellDoHost::pedido,
                                    .contexto = &shell};
    const std::optional<bool> resultado = library.GeraBoletos(pedido);

    // Listed before the result is looked at, so a cancelled or failed run still shows the rows it
    // stored.
    Query novos(&db);
    novos.SQL.setText(u"select b.id_titulo_receber_boleto, b.sequencial_titulo_receber, b.nome_arquivo, b.valor_boleto, "
                      "b.origem, to_char(t.numero_titulo_banco) numero_titulo_banco, t.linha_digitavel_boleto "
                      "from korva_fin.titulo_receber_boleto b join korva_fin.titulo_receber t "
                      "on t.sequencial_titulo_receber = b.sequencial_titulo_receber "
                      "where b.id_titulo_receber_boleto > :antes order by b.id_titulo_receber_boleto"_s);
    novos.ParamByName(u"antes"_s).setAsFloat(antes);
    novos.Open();
    out << u"Boletos gravados: "_s << novos.RecordCount() << Qt::endl;
    for (; !novos.Eof(); novos.Next()) {
        QStringList linha;
        for (int i = 0; i < novos.FieldCount(); ++i)
            linha << novos.Fields(i).AsString();
        out << linha.join(u'\t') << Qt::endl;
    }
    if (!resultado) {
        out << u"Geração interrompida."_s << Qt::endl;
        return 2;
    }
    out << u"Resultado: "_s << (*resultado ? u"Sim"_s : u"Não"_s) << Qt::endl;
    return *resultado ? 0 : 1;
}

int cmdGeraBoletos(const QStringList& args, const HostOptions& options)
{
    if (args.size() < 2)
        throw std::runtime_error("uso: korva-host gera-boletos BANCO (--titulos K,... | --notas N,...) [--opcao N] "
                                 "[--data-base AAAA-MM-DD] [--justificativa T] [--regerar] [--reenviar] [--dir PASTA]");
    opcaoValor(options); // refused before the database is opened

    return executaComBiblioteca(args[1], options, [&](sqlite3* db, KorvaLibrary& library, QTextStream& out) {
        return executaGeracaoBoletos(db, library, options, out);
    });
}
