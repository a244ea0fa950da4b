// Names of this workstation and of the library file loaded in the host.
#pragma once

#include <QString>

/// The workstation name in upper case: the terminal-session client name from the
/// environment variable "ClientName" when it is usable, else the computer name
/// (host name without its domain, at most 15 characters).
QString NomeEstacao();

/// Absolute path of the file this code was loaded from (the shared library in a
/// host; the executable when linked statically, as in the tests). Not cut to a length.
QString CaminhoModulo();
