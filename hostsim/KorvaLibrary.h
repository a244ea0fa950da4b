// libkorvafin.so loaded at run time, as the host loads it: dlopen, then its entry points by name.
#pragma once

#include <QString>

struct sqlite3;

class KorvaLibrary
{
public:
    /// Loads the library (running its start-up); raises when it or an entry point is missing.
    explicit KorvaLibrary(const QString& path = locate());
    /// Unloads it, calling LibExit first when the host has not (an error cut its run short).
    ~KorvaLibrary();
    KorvaLibrary(const KorvaLibrary&) = delete;
    KorvaLibrary& operator=(const KorvaLibrary&) = delete;

    const QString& path() const { return m_path; }
    void DBSync(sqlite3* handle);
    void LibExit();

    /// KORVAFIN_LIBRARY when set, else libkorvafin.so beside the executable, else the build tree's copy.
    static QString locate();

private:
    void* symbol(const char* name);

    QString m_path;
    void* m_handle = nullptr;
    void (*m_dbSync)(void*, sqlite3*, void*) = nullptr;
    void (*m_libExit)() = nullptr;
    bool m_exited = false;
};
