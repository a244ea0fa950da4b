// The refusals of the credit identification windows: an error message, then the action ends silently.
#pragma once

#include <QString>

/// Shows texto as an error and aborts the running action (SilentAbort).
[[noreturn]] void Recusa(const QString& texto);
/// The same for a text of the sources (UTF-8).
[[noreturn]] void Recusa(const char* texto);
