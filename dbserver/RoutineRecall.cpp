/*
 * Keeps recent results of stored functions so that a repeated call can be answered without running
 * it. keep files a result under its routine, database stamp and exact arguments, and find returns
 * it while all three still agree. Both work on m_calls, and same is the one test of a match.
 */
#include "dbserver/RoutineRecall.h"

#include <sqlite3.h>

#include <cstring>

bool RoutineRecall::same(const Call& c, const ReadMemo::Stamp& now, int argc, sqlite3_value** argv)
{
    if (!c.used || c.stamp != now || c.args.size() != static_cast<size_t>(argc))
        return false;
    for (int i = 0; i < argc; ++i) {
        const Arg& a = c.args[static_cast<size_t>(i)];
        sqlite3_value* v = argv[i];
        // Storage classes must agree first: integer 1 and real 1.0 are different calls, and the
        // reads below then convert no number or text into another type.
        if (sqlite3_value_type(v) != a.type)
            return false;
        switch (a.type) {
        case SQLITE_INTEGER:
            if (sqlite3_value_int64(v) != a.integer)
                return false;
            break;
        case SQLITE_FLOAT:
            // Bit for bit: two days a hair apart are two days to a routine that reads the time.
            if (const double d = sqlite3_value_double(v); std::memcmp(&d, &a.real, sizeof d) != 0)
                return false;
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            // The pointer is taken before the length, because sqlite3_value_text may convert the
            // text to UTF-8 and the length must be that of the result.
            const void* data = a.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v)) : sqlite3_value_blob(v);
            const int n = sqlite3_value_bytes(v);
            if (n != a.bytes.size() || (n > 0 && std::memcmp(data, a.bytes.constData(), static_cast<size_t>(n)) != 0))
                return false;
            break;
        }
        default:
            break;
        }
    }
    return true;
}

// The pointer leads into a kept slot, so a later keep for the same routine may overwrite what it
// shows.
const QVariant* RoutineRecall::find(const Routine* r, const ReadMemo::Stamp& now, int argc, sqlite3_value** argv) const
{
    const auto it = m_calls.find(r);
    if (it == m_calls.end())
        return nullptr;
    for (const Call& c : it->second.entradas)
        if (same(c, now, argc, argv))
            return &c.result;
    return nullptr;
}

void RoutineRecall::keep(const Routine* r, const ReadMemo::Stamp& now, int argc, sqlite3_value** argv, const QVariant& result)
{
    if (!now.known)
        return; // outside a read nothing would ever match it
    Calls& calls = m_calls[r];
    Call& c = calls.entradas[calls.next];
    // The slots are filled in rotation: with four of them, the fifth call replaces the first.
    calls.next = (calls.next + 1) % calls.entradas.size();
    // The slot stays unusable until it is completely refilled, so an exception halfway leaves no
    // mix of old and new that could match.
    c.used = false;
    c.args.resize(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i) {
        Arg& a = c.args[static_cast<size_t>(i)];
        sqlite3_value* v = argv[i];
        a.type = sqlite3_value_type(v);
        a.bytes.clear();
        switch (a.type) {
        case SQLITE_INTEGER:
            a.integer = sqlite3_value_int64(v);
            break;
        case SQLITE_FLOAT:
            a.real = sqlite3_value_double(v);
            break;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
            a.bytes = QByteArray(text, sqlite3_value_bytes(v));
            break;
        }
        case SQLITE_BLOB:
            a.bytes = QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
            break;
        default:
            break;
        }
    }
    c.stamp = now;
    c.result = result;
    c.used = true;
}
