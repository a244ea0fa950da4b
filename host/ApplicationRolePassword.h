// Passwords of an installation: settings of the environment, never part of the program or the database.
#pragma once

#include <QString>

#include <optional>

/// From the environment variable `variable`, else from the first line of the file named by
/// `fileVariable` (refused when other users may read it). nullopt when neither is set.
/// Raises KorvaError when the file is unreadable or too open.
std::optional<QString> secretFromEnvironment(const char* variable, const char* fileVariable);

/// The password of the application's database role: KORVA_ROLE_PASSWORD or KORVA_ROLE_PASSWORD_FILE.
std::optional<QString> applicationRolePassword();
