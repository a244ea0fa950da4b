/*
 * Prints the listed invoices through the library's laser path. The numbers are stored in
 * korva.clausula_in under key 9, then a request with folder, capture path and callback is passed
 * to the library, which reports each boleto back through that callback.
 */
#include "hostsim/ImprimeLaserCommand.h"

#include "host/library/EntryPointsLaser.h"
#include "hostsim/HostOptions.h"
#include "hostsim/KorvaLibrary.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QTextStream>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

struct Saida
{
    QTextStream& out;
    // Static, so that its address fits a plain function pointer; the object comes back through
    // contexto. An empty arquivo leaves out the arrow and path, but the pointer itself is
    // dereferenced and must not be null.
    static void boleto(void* contexto, const char* verbo, const char* arquivo, const char* nossoNumero)
    {
        auto& self = *static_cast<Saida*>(contexto);
        self.out << u"[Boleto] "_s << QString::fromUtf8(verbo) << u" nosso número "_s << QString::fromUtf8(nossoNumero);
        if (*arquivo)
            self.out << u" -> "_s << QString::fromUtf8(arquivo);
        self.out << Qt::endl;
    }
};

} // namespace

void executaImpressaoLaser(sqlite3* handle, KorvaLibrary& library, const HostOptions& options, const QString& captura,
                           QTextStream& out)
{
    QList<double> notas;
    // Empty parts are skipped, so "10,,11" gives two invoices, while "10,x" throws before any row
    // is changed.
    for (const QString& parte : options.notas.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        notas << parte.trimmed().toDouble(&ok);
        if (!ok)
            throw std::runtime_error("número inválido: " + parte.toStdString());
    }
    if (notas.isEmpty())
        throw std::runtime_error("informe --notas");
    {
        Database db;
        db.AdoptHandle(handle);
        // Declared after db and before the queries, so on leaving the block, even by an exception,
        // the queries go first, then the caller's handle is released, then db is destroyed.
        struct Solta
        {
            Database& db;
            ~Solta() { db.ReleaseHandle(); }
        } solta{db};
        Query limpa(&db);
        limpa.SQL.setText(u"delete from korva.clausula_in where chave = 9"_s);
        limpa.ExecSQL();
        for (const double n : notas) {
            Query q(&db);
            q.SQL.setText(u"insert into korva.clausula_in (chave, numero) values (9, :numero)"_s);
            q.ParamByName(u"numero"_s).setAsFloat(n);
            q.ExecSQL();
        }
    }
    const QString pasta = QDir(options.dir.isEmpty() ? u"."_s : options.dir).absolutePath();
    QDir().mkpath(pasta);
    // The request holds bare pointers into these arrays, so they need names that live until
    // ImprimeLaser returns.
    const QByteArray pastaUtf8 = pasta.toUtf8();
    const QByteArray capturaUtf8 = captura.isEmpty() ? QByteArray() : QDir::current().absoluteFilePath(captura).toUtf8();
    Saida saida{out};
    const KorvaPedidoLaser pedido{.imprimir = options.visualiza ? 0 : 1,
                                  .impressaoPelaTela = false,
                                  .janelas = options.janelas,
                                  .pasta = pastaUtf8.constData(),
                                  .captura = capturaUtf8.constData(),
                                  .boleto = &Saida::boleto,
                                  .contexto = &saida};
    if (!library.ImprimeLaser(pedido))
        out << u"Impressão interrompida."_s << Qt::endl;
    if (!captura.isEmpty() && QFileInfo::exists(QString::fromUtf8(capturaUtf8)))
        out << u"Captura: "_s << QString::fromUtf8(capturaUtf8) << Qt::endl;
}
