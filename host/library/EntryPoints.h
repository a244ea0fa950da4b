// The functions libkorvafin.so exports, under the names the host looks them up by.
#pragma once

struct sqlite3;

#define KORVA_EXPORT extern "C" __attribute__((visibility("default")))

/// Binds the library to the host's open connection; must be the first call after loading.
/// The first and third arguments are not used.
KORVA_EXPORT void DBSync(void* application, sqlite3* handle, void* screen);
/// Releases the library's objects; the last call before the host unloads the library.
KORVA_EXPORT void LibExit();
