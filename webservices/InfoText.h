// The bracketed settings of a registration: [ReturnName="x", Namespace="y", ArrayItemName="z"].
#pragma once

#include <QMap>
#include <QString>

namespace korva::ws {

/// Reads the settings of an info text; an empty text has none. Throws on a malformed text.
QMap<QString, QString> parseInfoText(const QString& text);

} // namespace korva::ws
