// Reads one member of a zip file (an .xlsx) through its central directory, for checking written files.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// The member's bytes, inflated; nullopt when the file or the member is missing or unreadable.
std::optional<QByteArray> zipEntry(const QString& zipPath, const QString& member);
