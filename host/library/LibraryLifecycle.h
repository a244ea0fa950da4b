// The library's life: start-up at load, binding to the host's session, release, unload.
#pragma once

struct sqlite3;

namespace Library {

/// Creates the shared objects (the data module, later the search dialogs and the error window), owned
/// by the application object, and sets the short date format. Connects nothing.
void Startup();
/// Installs the exception handler, closes every dataset, adopts the host's handle, takes over the
/// session hand-off rows as the database parameters and activates their LANGUAGE (default 1).
/// A failure reading the rows leaves the handle adopted and the previous parameters and language.
void DBSync(sqlite3* handle);
/// Frees the shared objects, releasing the host's handle without closing it.
void Exit();
/// Destroys what the application object still owns (windows left open); at unload.
void Unload();

} // namespace Library
