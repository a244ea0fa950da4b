// The password of the application's database role: an installation setting, never part of the program.
#pragma once

#include <QString>

#include <optional>

/// From the environment variable KORVA_ROLE_PASSWORD, else from the first line of the file named by
/// KORVA_ROLE_PASSWORD_FILE (refused when other users may read it). nullopt when neither is set.
/// Raises KorvaError when the file is unreadable or too open.
std::optional<QString> applicationRolePassword();
