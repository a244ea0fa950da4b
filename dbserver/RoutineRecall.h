// The last results of each stored function that reads nothing but its arguments and stored rows: a
// register row names the same amount or rate of its title in several columns, and each call would
// work it out again.
#pragma once

#include "dbserver/ReadMemo.h"

#include <QByteArray>
#include <QVariant>

#include <array>
#include <unordered_map>
#include <vector>

struct Routine;
struct sqlite3_value;

class RoutineRecall
{
public:
    /// The result of an earlier call of r with the same arguments (type and value) while the database
    /// stood where it stands now (ReadMemo::Stamp); null when there is none.
    const QVariant* find(const Routine* r, const ReadMemo::Stamp& now, int argc, sqlite3_value** argv) const;
    /// Keeps a call's result, in place of the oldest of the routine's few kept calls.
    void keep(const Routine* r, const ReadMemo::Stamp& now, int argc, sqlite3_value** argv, const QVariant& result);

private:
    struct Arg
    {
        int type = 0;
        qint64 integer = 0;
        double real = 0;
        QByteArray bytes;
    };
    struct Call
    {
        bool used = false;
        ReadMemo::Stamp stamp;
        std::vector<Arg> args;
        QVariant result;
    };
    // A row asks for a function with a few argument sets at most (a rate at today and at the issue date).
    struct Calls
    {
        std::array<Call, 4> entradas;
        size_t next = 0;
    };
    static bool same(const Call& c, const ReadMemo::Stamp& now, int argc, sqlite3_value** argv);

    std::unordered_map<const Routine*, Calls> m_calls;
};
