// A benchmark's database: the whole schema in memory, adopted by the library's data module for as
// long as the object lives, since the windows under measure reach it only through that module.
#pragma once

#include "dbserver/Server.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"

#include <sqlite3.h>

namespace bench {

class BancoMemoria
{
public:
    BancoMemoria() : db(Server::Open(QStringLiteral(":memory:")))
    {
        modulo.Database1.AdoptHandle(db);
        setDataModule_Library(&modulo);
    }
    ~BancoMemoria()
    {
        setDataModule_Library(nullptr);
        modulo.Database1.ReleaseHandle();
        sqlite3_close_v2(db);
    }
    BancoMemoria(const BancoMemoria&) = delete;
    BancoMemoria& operator=(const BancoMemoria&) = delete;

    sqlite3* const db;
    TDataModule_Library modulo;
};

} // namespace bench
