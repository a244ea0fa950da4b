// Sample data of the demonstration database.
#pragma once

#include <QStringList>

struct sqlite3;

namespace DemoDatabase {

/// Writes the sample rows into a freshly created database; returns one line per thing written.
QStringList seed(sqlite3* db);

} // namespace DemoDatabase
