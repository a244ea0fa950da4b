// The "--pdf ARQUIVO" option of "korva-host boleto".
#pragma once

#include <QStringList>

/// Removes "--pdf ARQUIVO" (or "--pdf=ARQUIVO") from args and returns the file; empty when
/// the option is absent. Throws std::runtime_error when the file name is missing.
QString takePdfOption(QStringList& args);
