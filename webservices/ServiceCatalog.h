// Text descriptions of what the service modules registered: the host's "ws" command prints them.
#pragma once

#include <QString>

#include <optional>

namespace korva::ws {

/// One line per registered interface: module, interface and its number of operations.
QString describeInterfaces();
/// The class that reads an XML identity, with its fields in wire order; nothing when none is
/// registered. `ns` is the namespace URI or, for a data contract, its CLR namespace name.
std::optional<QString> describeClass(const QString& ns, const QString& xmlName);

} // namespace korva::ws
