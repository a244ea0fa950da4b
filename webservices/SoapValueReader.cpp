/*
 * Turns parsed XML elements into values, guided by type descriptors; values of the any kind follow
 * their xsi:type attribute instead. read sends classes to readObject, arrays to readArray and the
 * rest to readScalar. readObject calls read for its child elements and readArray does so for class
 * items, so recursion follows the nesting of the document. Malformed integers, booleans, dates,
 * decimals and enumeration values throw with the element's name.
 */
#include "webservices/SoapValueReader.h"

#include "webservices/TRemotable.h"
#include "webservices/TXSDateTime.h"
#include "webservices/TXSDecimal.h"

#include <memory>
#include <stdexcept>

namespace korva::ws {

using namespace soap;

namespace {

bool isNil(const XmlNode& node)
{
    const QString nil = node.attribute(kXsiNs, QStringLiteral("nil"));
    return nil == QLatin1String("true") || nil == QLatin1String("1");
}

// Marked noreturn so that callers such as toBoolean can end with it and need no return value
// afterwards.
[[noreturn]] void bad(const XmlNode& node, const char* what)
{
    throw std::runtime_error(std::string("element ") + node.name.toStdString() + ": " + what);
}

qint64 toInteger(const XmlNode& node)
{
    bool ok = false;
    const qint64 v = node.text.trimmed().toLongLong(&ok);
    if (!ok)
        bad(node, "not an integer");
    return v;
}

bool toBoolean(const XmlNode& node)
{
    const QString t = node.text.trimmed();
    if (t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("0"))
        return false;
    bad(node, "not a boolean");
}

QVariant readAny(const XmlNode& node)
{
    QString type = node.attribute(kXsiNs, QStringLiteral("type"));
    // Drops the prefix: "xsd:int" becomes "int". Without a colon indexOf gives -1, so mid(0) keeps
    // the whole text.
    type = type.mid(type.indexOf(QLatin1Char(':')) + 1);
    if (type == QLatin1String("int") || type == QLatin1String("short") || type == QLatin1String("unsignedByte"))
        return QVariant(int(toInteger(node)));
    if (type == QLatin1String("long"))
        return QVariant(toInteger(node));
    if (type == QLatin1String("boolean"))
        return QVariant(toBoolean(node));
    if (type == QLatin1String("double"))
        return QVariant(node.text.trimmed().toDouble());
    if (type == QLatin1String("dateTime")) {
        if (auto d = TXSDateTime::parse(node.text))
            return QVariant(*d);
        bad(node, "not a date-time");
    }
    if (type == QLatin1String("base64Binary"))
        return QVariant(QByteArray::fromBase64(node.text.trimmed().toLatin1()));
    // A missing or unlisted type keeps the element's text as it stands.
    return QVariant(node.text);
}

} // namespace

WsValue SoapValueReader::read(const XmlNode& node, const TypeRef& type)
{
    if (type.kind == Kind::Class) {
        if (isNil(node))
            return static_cast<TRemotable*>(nullptr);
        return readObject(node, *type.cls);
    }
    // An array of bytes is one element with base64 text, not a list of child elements, so it goes
    // to readScalar as Bytes.
    if (type.kind == Kind::Array && type.array->itemKind != Kind::Bytes) {
        std::vector<const XmlNode*> items;
        if (!isNil(node))
            for (const XmlNode& c : node.children)
                items.push_back(&c);
        return readArray(items, *type.array);
    }
    return readScalar(node, type.kind == Kind::Array ? Kind::Bytes : type.kind, type.enumeration);
}

TRemotable* SoapValueReader::readObject(const XmlNode& node, const ClassInfo& cls)
{
    // Held by unique_ptr until the end, so a child that fails to parse does not leak the
    // half-filled object.
    std::unique_ptr<TRemotable> obj(cls.create());
    // wsPropIndex answers for the object's own class, so the field table is taken from the object
    // too and not from cls.
    const ClassInfo& type = obj->wsTypeInfo();
    // Elements repeated without a wrapper (unbounded fields) are gathered before they are stored.
    std::vector<std::vector<const XmlNode*>> unbounded(type.props.size());
    for (const XmlNode& c : node.children) {
        const int i = obj->wsPropIndex(c.name);
        if (i < 0)
            continue;   // an element this side does not declare is skipped
        const PropInfo& p = type.props[i];
        if (p.kind == Kind::Array && hasFlag(p.flags, Flag::Unbounded)) {
            // Nil repetitions add no item. The others are kept in document order, even when
            // elements of other fields stand between them.
            if (!isNil(c))
                unbounded[i].push_back(&c);
            continue;
        }
        obj->wsSet(i, read(c, typeOf(p)));
    }
    for (size_t i = 0; i < unbounded.size(); ++i)
        if (!unbounded[i].empty())
            obj->wsSet(int(i), readArray(unbounded[i], *type.props[i].array));
    return obj.release();
}

WsValue SoapValueReader::readArray(const std::vector<const XmlNode*>& items, const ArrayInfo& array)
{
    const TypeRef itemType{.kind = array.itemKind, .cls = array.itemClass, .enumeration = array.itemEnum};
    switch (array.itemKind) {
    case Kind::Class: {
        ObjectList list;
        // The list holds raw pointers: if the third item throws, the two objects already read must
        // be deleted here before the exception goes on.
        try {
            for (const XmlNode* n : items)
                list.append(std::get<TRemotable*>(read(*n, itemType)));
        } catch (...) {
            qDeleteAll(list);
            throw;
        }
        return list;
    }
    case Kind::Text: {
        QStringList list;
        for (const XmlNode* n : items)
            list.append(n->text);
        return list;
    }
    case Kind::Any: {
        QVariantList list;
        for (const XmlNode* n : items)
            list.append(isNil(*n) ? QVariant() : readAny(*n));
        return list;
    }
    default: {
        QList<qint64> list;
        // Fits only item kinds that readScalar returns as qint64, the integers and enumerations;
        // with another kind std::get throws.
        for (const XmlNode* n : items)
            list.append(std::get<qint64>(readScalar(*n, array.itemKind, array.itemEnum)));
        return list;
    }
    }
}

WsValue SoapValueReader::readScalar(const XmlNode& node, Kind kind, const EnumInfo* enumeration)
{
    const bool nil = isNil(node);
    switch (kind) {
    case Kind::Text: return node.text;
    case Kind::Int32:
    case Kind::Int16:
    case Kind::Int8:
    // The explicit qint64 makes both branches the type that the value must hold; a nil number
    // reads as 0.
    case Kind::Int64: return nil ? qint64(0) : toInteger(node);
    case Kind::Boolean: return nil ? false : toBoolean(node);
    case Kind::Double: return nil ? 0.0 : node.text.trimmed().toDouble();
    case Kind::DateTime: {
        if (nil)
            return static_cast<TXSDateTime*>(nullptr);
        const auto d = TXSDateTime::parse(node.text);
        if (!d)
            bad(node, "not a date-time");
        return new TXSDateTime(*d);
    }
    case Kind::Decimal: {
        if (nil)
            return static_cast<TXSDecimal*>(nullptr);
        const auto digits = TXSDecimal::parse(node.text);
        if (!digits)
            bad(node, "not a decimal");
        return new TXSDecimal(*digits);
    }
    case Kind::Any: return nil ? QVariant() : readAny(node);
    case Kind::Bytes:
    case Kind::Array: return QByteArray::fromBase64(node.text.trimmed().toLatin1());
    // The element itself, serialised again, becomes the root of a separate document.
    case Kind::XmlDocument: return nil ? IXMLDocument() : IXMLDocument::create(node.toXml());
    case Kind::Enumeration: {
        if (nil)
            return qint64(0);
        const QByteArray name = node.text.trimmed().toUtf8();
        // The position in this table is the number returned, so its order must match the C++
        // enumeration. Names are compared as UTF-8 bytes, accents and case included.
        const auto values = enumeration->values;
        for (size_t i = 0; i < values.size(); ++i)
            if (name == values[i])
                return qint64(i);
        bad(node, "unknown enumeration value");
    }
    case Kind::Class: break;
    }
    // Reached only for Kind::Class, which read handles before calling this method.
    return {};
}

} // namespace korva::ws
