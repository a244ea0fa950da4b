// What the cheque printers' stand-ins write for a call of a printer library: one line with the call's
// name and its arguments.
#pragma once

#include <QString>

#include <initializer_list>

/// Appends "chamada<TAB>arg1<TAB>..." and CR LF (a null argument as nothing) to the port's device or
/// file through RawPort; 1 when written, 0 when not, as the printers' libraries answer.
int EscreveLinhaDeChamada(const QString& caminho, const char* chamada, std::initializer_list<const char*> argumentos);
