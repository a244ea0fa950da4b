// Namespaces and defaults shared by the envelope writer and reader.
#pragma once

#include "webservices/WsTypes.h"

#include <QString>

namespace korva::ws::soap {

inline const QString kEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
inline const QString kEncodingNs = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
inline const QString kXsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
inline const QString kXsdNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");

/// How one element goes on the wire: its name and namespace, its type and flags, its items' name.
struct ElementSpec {
    QString ns;
    QString name;
    TypeRef type;
    int flags = 0;
    QString itemName;
};

/// The item element name of an array when none is registered.
inline QString defaultItemName(const ArrayInfo& array, bool rpc)
{
    if (rpc)
        return QStringLiteral("item");
    switch (array.itemKind) {
    case Kind::Class: return QString::fromUtf8(array.itemClass->xmlName);
    case Kind::Enumeration: return QString::fromUtf8(array.itemEnum->xmlName);
    case Kind::Text: return QStringLiteral("string");
    case Kind::Int32: return QStringLiteral("int");
    default: return QStringLiteral("anyType");
    }
}

inline TypeRef typeOf(const PropInfo& p) { return {p.kind, p.cls, p.enumeration, p.array}; }

} // namespace korva::ws::soap
