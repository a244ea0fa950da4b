/*
 * Prints invoices or titles through one of the library's entry points and reports the outcome. The
 * chosen numbers go into korva.clausula_in, the state of the titles is noted, and the library gets
 * host objects whose callbacks answer the setup question and receive the jobs; the titles are then
 * compared again. Jobs go to text files or to a device, and the last one can also be painted to a
 * PNG. The current directory belongs to the whole process and is changed for the run, then put
 * back on success and on failure.
 */
#include "hostsim/ImprimeCommand.h"

#include "hostsim/ComandoBiblioteca.h"
#include "hostsim/HostOptions.h"
#include "hostsim/ImprimeLaserCommand.h"
#include "hostsim/KorvaLibrary.h"
#include "hostsim/windows/NotaSaida.h"
#include "hostsim/windows/TitulosNotaSaida.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/textprint/EscPWriter.h"
#include "platform/textprint/TextFileWriter.h"
#include "platform/textprint/TextPagePainter.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Key, bank number and states of every title, to tell what the run changed.
QMap<qint64, QString> estadoTitulos(Database& db)
{
    Query q(&db);
    q.SQL.setText(u"select sequencial_titulo_receber, numero_titulo_banco, situacao, situacao_duplicata "
                  "from korva_fin.titulo_receber"_s);
    q.Open();
    QMap<qint64, QString> r;
    for (; !q.Eof(); q.Next())
        r.insert(q.Fields(0).AsInteger(), u"numero_titulo_banco=%1 situacao=%2 situacao_duplicata=%3"_s.arg(
                                              q.Fields(1).AsString(), q.Fields(2).AsString(), q.Fields(3).AsString()));
    return r;
}

// The image is the text grid plus half an inch each way, and painting starts a quarter inch in, so
// the margins are even. With 80 columns at 10 characters per inch the width is 8.5 inches, or 816
// pixels at 96 dpi.
void capturaPagina(const TextDocument& doc, const QString& caminho)
{
    if (doc.pages.empty())
        throw std::runtime_error("nenhuma página para capturar");
    const double dpi = 96.0;
    const double largura = doc.colunas / charactersPerInch(doc.pitch) + 0.5;
    const double altura = doc.linhas / static_cast<double>(static_cast<int>(doc.lpp)) + 0.5;
    QImage imagem(static_cast<int>(largura * dpi), static_cast<int>(altura * dpi), QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    TextPagePainter::paintPage(pintor, doc, 0, QPointF(dpi / 4, dpi / 4), dpi);
    pintor.end();
    if (!imagem.save(caminho))
        throw std::runtime_error("não foi possível gravar " + caminho.toStdString());
}

} // namespace

void executaImpressao(sqlite3* handle, KorvaLibrary& library, const HostOptions& options, const QString& captura,
                      QTextStream& out)
{
    const QByteArray rotina = options.rotina.toLatin1();
    // The name's prefix alone picks the route: ex_impressao_duplicata_ravensdoro goes to
    // ImprimeDuplicata, a name without the prefix to ImprimeBoletos.
    const bool duplicata = rotina.startsWith("ex_impressao_duplicata_");
    const QList<double> notas = HostOptions::numeros(options.notas);
    const QList<double> titulos = HostOptions::numeros(options.titulos);
    if (notas.isEmpty() && titulos.isEmpty())
        throw std::runtime_error("informe --notas ou --titulos");
    // Made absolute before the directory changes; a relative folder would afterwards resolve
    // against itself.
    const QString pasta = QDir(options.dir.isEmpty() ? u"."_s : options.dir).absolutePath();
    QDir().mkpath(pasta);
    const QString anterior = QDir::currentPath();
    QDir::setCurrent(pasta);
    // The workstation's printer port: the device asked for, else a file in the run's folder.
    const QString porta = options.dispositivo.isEmpty() ? QDir(pasta).absoluteFilePath(u"impressora.prn"_s)
                                                        : options.dispositivo;
    qputenv("KORVA_PORTA_IMPRESSORA", porta.toLocal8Bit());

    Database db;
    // The connection is the caller's, so both ways out release it before db is destroyed.
    db.AdoptHandle(handle);
    QStringList arquivos;
    TextDocument ultimo;
    int trabalhos = 0;
    // Called once per job. It captures locals by reference, so it must not be kept beyond this
    // function.
    const auto destino = [&](const TextDocument& doc) {
        ultimo = doc;
        ++trabalhos;
        if (!options.dispositivo.isEmpty()) {
            EscPWriter::write(doc, options.dispositivo, {});
            arquivos << options.dispositivo;
            return;
        }
        QString nome = options.saida.isEmpty() ? QString::fromLatin1(rotina) + u".txt"_s : options.saida;
        // Later jobs get their number before the suffix, so they don't overwrite the first:
        // boleto.txt is followed by boleto-2.txt and boleto-3.txt.
        if (trabalhos > 1)
            nome = QFileInfo(nome).completeBaseName() + u"-%1."_s.arg(trabalhos) + QFileInfo(nome).suffix();
        const QString caminho = QDir(pasta).absoluteFilePath(nome);
        TextFileWriter::write(doc, caminho, {});
        arquivos << caminho;
    };
    const auto confirma = [&options](TRDprint&) { return options.resposta != u"cancelar"; };
    try {
        Query limpa(&db);
        // Clears both keys, even the one this run leaves empty, so that numbers of an earlier run
        // are not selected again.
        limpa.SQL.setText(u"delete from korva.clausula_in where chave in (0, 2)"_s);
        limpa.ExecSQL();
        // Key 0 holds invoices and key 2 titles: --notas 10,11 gives the rows (0, 10) and (0, 11).
        for (const auto& [chave, lista] : {std::pair{0, notas}, std::pair{2, titulos}}) {
            for (const double n : lista) {
                Query q(&db);
                q.SQL.setText(u"insert into korva.clausula_in (chave, numero) values (:chave, :numero)"_s);
                q.ParamByName(u"chave"_s).setAsInteger(chave);
                q.ParamByName(u"numero"_s).setAsFloat(n);
                q.ExecSQL();
            }
        }
        // Must be read before the entry point runs, or its changes would not show in the
        // comparison.
        const QMap<qint64, QString> antes = estadoTitulos(db);
        if (duplicata) {
            NotaSaida janela(&db);
            janela.RDprint.OnSetup = confirma;
            janela.RDprint.Destino = destino;
            // The window is placed on the first invoice only; the whole list reaches the library
            // through the rows under key 0.
            if (!notas.isEmpty())
                janela.posiciona(notas.first());
            TF_Nota_Saida* variavel = &janela;
            library.ImprimeDuplicata(rotina, &variavel);
            if (rotina.endsWith("ravensdoro"))
                arquivos << QDir(pasta).absoluteFilePath(u"Dup.txt"_s) << porta;
        } else {
            Query dataset(&db);
            preparaTitulosNotaSaida(dataset);
            // Without --primeiro the numbering parameter is 1. The dataset is handed over with its
            // parameter set but not opened here.
            dataset.ParamByName(u"numero_primeiro_boleto"_s).setAsFloat(options.primeiro.isEmpty() ? 1 : options.primeiro.toDouble());
            TRDprint impressora;
            impressora.OnSetup = confirma;
            impressora.Destino = destino;
            DataSet* variavelTitulos = &dataset;
            TRDprint* variavelImpressora = &impressora;
            library.ImprimeBoletos(rotina, &variavelTitulos, &variavelImpressora);
        }
        const QMap<qint64, QString> depois = estadoTitulos(db);
        // A title created by the run has no earlier entry, compares with an empty string and is
        // printed too. One that was deleted is not listed.
        for (auto it = depois.cbegin(); it != depois.cend(); ++it)
            if (antes.value(it.key()) != it.value())
                out << "Título " << it.key() << ": " << it.value() << Qt::endl;
        for (const QString& arquivo : arquivos)
            out << "Arquivo: " << arquivo << Qt::endl;
        if (!captura.isEmpty()) {
            // The current directory is now the output folder, so the capture is resolved against
            // the one the command started in: p.png started from /a with --dir /b is written to
            // /a/p.png.
            capturaPagina(ultimo, QDir(anterior).absoluteFilePath(captura));
            out << "Captura: " << QDir(anterior).absoluteFilePath(captura) << Qt::endl;
        }
    } catch (...) {
        db.ReleaseHandle();
        QDir::setCurrent(anterior);
        throw;
    }
    db.ReleaseHandle();
    QDir::setCurrent(anterior);
}

int cmdImprime(const QStringList& args, const HostOptions& options, const QString& captura)
{
    // Tested first because the laser path needs no --rotina, which the check further down demands.
    if (options.laser) {
        if (args.size() < 2)
            throw std::runtime_error("uso: korva-host imprime BANCO --laser --notas N,... [--visualiza] [--dir PASTA] "
                                     "[--captura PAGINA.png]");
        return executaComBiblioteca(args[1], options, [&](sqlite3* db, KorvaLibrary& library, QTextStream& out) {
            executaImpressaoLaser(db, library, options, captura, out);
            return 0;
        });
    }
    if (args.size() < 2 || options.rotina.isEmpty())
        throw std::runtime_error("uso: korva-host imprime BANCO --rotina NOME (--notas N,... | --titulos K,...) "
                                 "[--primeiro N] [--saida ARQ | --dispositivo CAMINHO] [--dir PASTA] "
                                 "[--entrada=TEXTO] [--captura PAGINA.png]");
    return executaComBiblioteca(args[1], options, [&](sqlite3* db, KorvaLibrary& library, QTextStream& out) {
        executaImpressao(db, library, options, captura, out);
        return 0;
    });
}
