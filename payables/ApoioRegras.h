// Small pieces the record rules of payable and receivable titles (and their installments) share.
#pragma once

#include "platform/ui/Dialogs.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

class Field;

namespace apoio_regras {

using Parametros = std::initializer_list<std::pair<const char*, QVariant>>;

/// The first column of the first row of a statement on "Data_Base"; null without rows.
QVariant valorDe(const QString& sql, Parametros parametros = {});

/// Null or only blanks.
bool vazio(const Field& campo);

/// The error, warning or information dialog of a failing check, then the silent abort.
[[noreturn]] void recusa(const QString& texto, DialogKind tipo);

} // namespace apoio_regras
