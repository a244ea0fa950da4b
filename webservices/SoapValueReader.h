// Reads elements of an envelope back into values, contracts and arrays.
#pragma once

#include "webservices/SoapNames.h"
#include "webservices/WsValue.h"
#include "webservices/XmlNode.h"

namespace korva::ws {

class SoapValueReader
{
public:
    /// The value of one element of the given type; created objects are the caller's.
    static WsValue read(const XmlNode& node, const TypeRef& type);

private:
    static TRemotable* readObject(const XmlNode& node, const ClassInfo& cls);
    static WsValue readArray(const std::vector<const XmlNode*>& items, const ArrayInfo& array);
    static WsValue readScalar(const XmlNode& node, Kind kind, const EnumInfo* enumeration);
};

} // namespace korva::ws
