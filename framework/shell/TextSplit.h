// Splitting a text into parts at delimiter characters.
#pragma once

#include <QString>
#include <QStringList>

/// Removes every CR and LF from texto, then splits it at each character of delimitador.
/// Empty parts between delimiters are kept ("a;;b" gives three parts); a text that is
/// empty once the line breaks are gone gives an empty list.
QStringList QuebraTexto(const QString& texto, const QString& delimitador);
