// One stored field value, parameter or result of the declared services.
#pragma once

#include "webservices/XmlDocument.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <variant>

namespace korva::ws {

class TRemotable;
class TXSDateTime;
class TXSDecimal;

using ObjectList = QList<TRemotable*>;

/// Numbers of every width and enumeration ordinals are held as qint64; arrays of int32 and of
/// enumeration values as QList<qint64>.
using WsValue = std::variant<std::monostate, QString, qint64, double, bool, TRemotable*, TXSDateTime*, TXSDecimal*,
                             QVariant, QByteArray, IXMLDocument, ObjectList, QStringList, QList<qint64>, QVariantList>;

} // namespace korva::ws
