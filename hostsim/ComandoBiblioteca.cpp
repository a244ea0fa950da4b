/*
 * Runs a command's body between the binding and the release of the library, writing the session
 * hand-off rows before DBSync because DBSync reads them, and passes the body's result back.
 */
#include "hostsim/ComandoBiblioteca.h"

#include "hostsim/HostOptions.h"
#include "hostsim/HostSession.h"
#include "hostsim/KorvaLibrary.h"

int executaComBiblioteca(const QString& banco, const HostOptions& options,
                         const std::function<int(sqlite3* db, KorvaLibrary& library, QTextStream& out)>& corpo)
{
    HostSession::Connection db(HostSession::open(banco));
    QTextStream out(stdout);
    KorvaLibrary library;
    HostSession::writeHandOff(db.get(), HostSession::parameters(options, banco));
    library.DBSync(db.get());
    const int rc = corpo(db.get(), library, out);
    library.LibExit();
    return rc;
}
