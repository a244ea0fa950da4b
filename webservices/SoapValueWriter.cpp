/*
 * Turns values held in a WsValue variant into XML elements on a QXmlStreamWriter, guided by a spec
 * with name, namespace, type and flags. Control starts in write, which picks a path by kind:
 * objects go field by field and arrays item by item, and both return to write for their parts, so
 * nested contracts unfold by recursion. The variant must hold the alternative its kind calls for,
 * since std::get throws on a mismatch. Rpc style turns field and item namespaces off and type
 * attributes on.
 */
#include "webservices/SoapValueWriter.h"

#include "webservices/TRemotable.h"
#include "webservices/TXSDateTime.h"
#include "webservices/TXSDecimal.h"
#include "webservices/XmlNode.h"

#include <QLocale>

#include <stdexcept>

namespace korva::ws {

using namespace soap;

namespace {

QString xsdTypeOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return QStringLiteral("xsd:boolean");
    case QMetaType::Int:
    case QMetaType::UInt: return QStringLiteral("xsd:int");
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return QStringLiteral("xsd:long");
    case QMetaType::Double: return QStringLiteral("xsd:double");
    case QMetaType::QDateTime: return QStringLiteral("xsd:dateTime");
    case QMetaType::QByteArray: return QStringLiteral("xsd:base64Binary");
    default: return QStringLiteral("xsd:string");
    }
}

// Doubles, dates and bytes get their own forms because the reader goes by the type that xsdTypeOf
// names. The three bytes of "abc" become YWJj, and 0.1 stays 0.1, the shortest text that reads
// back as the same double.
QString anyText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDateTime: return TXSDateTime(v.toDateTime()).NativeToXS();
    case QMetaType::QByteArray: return QString::fromLatin1(v.toByteArray().toBase64());
    default: return v.toString();
    }
}

bool isEmptyArray(const WsValue& v)
{
    return std::visit([](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, ObjectList> || std::is_same_v<T, QStringList> ||
                      std::is_same_v<T, QList<qint64>> || std::is_same_v<T, QVariantList> ||
                      std::is_same_v<T, QByteArray>)
            return x.isEmpty();
        else
            return true;
    }, v);
}

} // namespace

// Opens an element that the caller must close with writeEndElement. A namespace is noted once, and
// an empty one selects the overload that leaves the name unqualified.
void SoapValueWriter::start(const QString& ns, const QString& name)
{
    if (!ns.isEmpty() && !m_namespaces.contains(ns))
        m_namespaces.append(ns);
    if (ns.isEmpty())
        m_w.writeStartElement(name);
    else
        m_w.writeStartElement(ns, name);
}

// Writes a complete element, start and end included, so callers return right after it and must not
// have opened one of their own.
void SoapValueWriter::writeNil(const ElementSpec& spec)
{
    start(spec.ns, spec.name);
    m_w.writeAttribute(kXsiNs, QStringLiteral("nil"), QStringLiteral("true"));
    m_w.writeEndElement();
}

void SoapValueWriter::write(const ElementSpec& spec, const WsValue& value)
{
    switch (spec.type.kind) {
    case Kind::Class: {
        const TRemotable* obj = std::get<TRemotable*>(value);
        if (!obj)
            return writeNil(spec);
        return writeObject(spec, *obj);
    }
    case Kind::Array:
        if (spec.type.array->itemKind == Kind::Bytes)
            return writeScalar(spec, value);   // a stream: one element of base64 content
        return writeArray(spec, value);
    default:
        return writeScalar(spec, value);
    }
}

void SoapValueWriter::writeObject(const ElementSpec& spec, const TRemotable& obj)
{
    start(spec.ns, spec.name);
    // An object of an element class is written with the fields of its base type. Qualified fields
    // take that type's namespace, not spec.ns, which belongs to the enclosing element alone.
    const ClassInfo& type = obj.wsTypeInfo();
    const QString ns = QString::fromUtf8(type.ns);
    for (int i = 0; i < obj.wsPropCount(); ++i) {
        if (!obj.wsIsStored(i))
            continue;   // an optional field never set stays off the wire
        const PropInfo& p = type.props[i];
        const bool unqualified = m_rpc || hasFlag(p.flags, Flag::Unqualified);
        write({.ns = unqualified ? QString() : ns, .name = QString::fromUtf8(p.name), .type = typeOf(p),
               .flags = p.flags, .itemName = p.itemName ? QString::fromUtf8(p.itemName) : QString()},
              obj.wsValue(i));
    }
    m_w.writeEndElement();
}

void SoapValueWriter::writeArray(const ElementSpec& spec, const WsValue& value)
{
    const ArrayInfo& array = *spec.type.array;
    if (isEmptyArray(value))
        return writeNil(spec);   // an array without entries is no array
    const QString itemName = spec.itemName.isEmpty() ? defaultItemName(array, m_rpc) : spec.itemName;
    // An unbounded array has no wrapper element: three texts give three sibling elements inside
    // the parent, in spec.ns. Otherwise the three sit inside one element named spec.name.
    const bool unbounded = hasFlag(spec.flags, Flag::Unbounded);
    // Items are qualified by the array's namespace, unless the owner writes them unqualified.
    const QString itemNs = (m_rpc || hasFlag(spec.flags, Flag::Unqualified)) ? QString() : QString::fromUtf8(array.ns);
    if (!unbounded)
        start(spec.ns, spec.name);
    // Each item passes through write again, wrapped as the alternative its kind needs.
    // in_place_type names that alternative outright, so no implicit conversion can pick another.
    auto each = [&](const WsValue& item) { writeItem(array, unbounded ? spec.ns : itemNs, itemName, item); };
    if (auto* objs = std::get_if<ObjectList>(&value))
        for (TRemotable* o : *objs)
            each(WsValue(std::in_place_type<TRemotable*>, o));
    else if (auto* texts = std::get_if<QStringList>(&value))
        for (const QString& t : *texts)
            each(WsValue(std::in_place_type<QString>, t));
    else if (auto* nums = std::get_if<QList<qint64>>(&value))
        for (qint64 n : *nums)
            each(WsValue(std::in_place_type<qint64>, n));
    else if (auto* anys = std::get_if<QVariantList>(&value))
        for (const QVariant& a : *anys)
            each(WsValue(std::in_place_type<QVariant>, a));
    if (!unbounded)
        m_w.writeEndElement();
}

void SoapValueWriter::writeItem(const ArrayInfo& array, const QString& ns, const QString& name, const WsValue& item)
{
    const TypeRef type{.kind = array.itemKind, .cls = array.itemClass, .enumeration = array.itemEnum};
    write({.ns = ns, .name = name, .type = type, .flags = Flag::Nillable, .itemName = {}}, item);
}

// Works out the text first and opens the element last, because the nil cases and the ordinal check
// leave early and would otherwise leave an open element behind.
void SoapValueWriter::writeScalar(const ElementSpec& spec, const WsValue& value)
{
    QString text;
    QString xsiType;
    switch (spec.type.kind) {
    case Kind::Text: text = std::get<QString>(value); xsiType = QStringLiteral("xsd:string"); break;
    case Kind::Int32: text = QString::number(std::get<qint64>(value)); xsiType = QStringLiteral("xsd:int"); break;
    case Kind::Int16: text = QString::number(std::get<qint64>(value)); xsiType = QStringLiteral("xsd:short"); break;
    case Kind::Int8: text = QString::number(std::get<qint64>(value)); xsiType = QStringLiteral("xsd:unsignedByte"); break;
    case Kind::Int64: text = QString::number(std::get<qint64>(value)); xsiType = QStringLiteral("xsd:long"); break;
    case Kind::Boolean:
        text = std::get<bool>(value) ? QStringLiteral("true") : QStringLiteral("false");
        xsiType = QStringLiteral("xsd:boolean");
        break;
    case Kind::Double:
        text = QString::number(std::get<double>(value), 'g', QLocale::FloatingPointShortest);
        xsiType = QStringLiteral("xsd:double");
        break;
    case Kind::DateTime: {
        const TXSDateTime* d = std::get<TXSDateTime*>(value);
        if (!d)
            return writeNil(spec);
        text = d->NativeToXS();
        xsiType = QStringLiteral("xsd:dateTime");
        break;
    }
    case Kind::Decimal: {
        const TXSDecimal* d = std::get<TXSDecimal*>(value);
        if (!d)
            return writeNil(spec);
        text = d->XSToNative();
        xsiType = QStringLiteral("xsd:decimal");
        break;
    }
    // This case writes its whole element, with the type attribute in either style, and returns so
    // that the shared ending does not write it a second time.
    case Kind::Any: {
        const QVariant& v = std::get<QVariant>(value);
        if (!v.isValid())
            return writeNil(spec);
        text = anyText(v);
        xsiType = xsdTypeOf(v);   // a variant always says what it holds
        start(spec.ns, spec.name);
        m_w.writeAttribute(kXsiNs, QStringLiteral("type"), xsiType);
        m_w.writeCharacters(text);
        m_w.writeEndElement();
        return;
    }
    // An array comes here only when its items are bytes, so both kinds hold a QByteArray. Empty
    // content gives an empty element, not a nil one.
    case Kind::Bytes:
    case Kind::Array:
        text = QString::fromLatin1(std::get<QByteArray>(value).toBase64());
        xsiType = QStringLiteral("xsd:base64Binary");
        break;
    case Kind::Enumeration: {
        const qint64 ordinal = std::get<qint64>(value);
        // The ordinal indexes the name table: with three names, 0 to 2 pass, while 3 or -1 throws
        // before the element is opened. xsiType stays empty, so rpc style adds no type attribute.
        const auto values = spec.type.enumeration->values;
        if (ordinal < 0 || ordinal >= qint64(values.size()))
            throw std::out_of_range("enumeration ordinal out of range");
        text = QString::fromUtf8(values[ordinal]);
        break;
    }
    // Apart from the nil case, spec.name and spec.ns play no part here, and namespaces inside the
    // embedded document are not added to m_namespaces.
    case Kind::XmlDocument: {
        const IXMLDocument& doc = std::get<IXMLDocument>(value);
        if (!doc)
            return writeNil(spec);
        // A reference field is the embedded document's own element.
        XmlNode::parse(doc->xml().toUtf8()).writeTo(m_w);
        return;
    }
    case Kind::Class:
        break;
    }
    start(spec.ns, spec.name);
    if (m_rpc && !xsiType.isEmpty())
        m_w.writeAttribute(kXsiNs, QStringLiteral("type"), xsiType);
    m_w.writeCharacters(text);
    m_w.writeEndElement();
}

} // namespace korva::ws
