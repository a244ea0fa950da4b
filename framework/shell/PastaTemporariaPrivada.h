// A temporary folder only this user can enter, created on first use and removed at library exit.
// Files taken out of the database for the desktop go here, never into the shared temporary folder.
#pragma once

#include <QString>

/// The folder's path (created with owner-only rights on first call); raises KorvaError when it cannot be made.
QString PastaTemporariaPrivada();
/// Removes the folder and everything in it; the next call to PastaTemporariaPrivada makes a new one.
void LiberaPastaTemporariaPrivada();
