// Secrets of an installation (passwords, access tokens) come from the environment, never from the database
// or the program: the variable itself, or a file named by a second variable that only its owner may read.
#pragma once

#include <QString>

#include <optional>

/// The value of the variable, else the first line of the file named by fileVariable; nullopt when neither is
/// set. Raises KorvaError when the file is unreadable or other users may read or write it.
std::optional<QString> secretSetting(const char* variable, const char* fileVariable);
