/*
 * Reads XML into a tree of nodes that own their strings, and writes such a tree back through a
 * stream writer. Reading and writing both recurse once per element level, and a parse error
 * surfaces as an exception from parse.
 */
#include "webservices/XmlNode.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <stdexcept>

namespace korva::ws {

namespace {

// Expects the reader on a start element and returns with it on the matching end element, so the
// parent's loop carries on with the next sibling.
XmlNode readElement(QXmlStreamReader& r)
{
    XmlNode node{.ns = r.namespaceUri().toString(), .name = r.name().toString(), .attributes = r.attributes(),
                 .text = {}, .children = {}};
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement())
            node.children.push_back(readElement(r));
        else if (r.isCharacters())
            node.text += r.text();
        else if (r.isEndElement())
            break;
    }
    return node;
}

void writeElement(QXmlStreamWriter& w, const XmlNode& node)
{
    w.writeStartElement(node.ns, node.name);
    for (const auto& a : node.attributes)
        if (a.namespaceUri().isEmpty())
            w.writeAttribute(a.name().toString(), a.value().toString());
        else
            w.writeAttribute(a.namespaceUri().toString(), a.name().toString(), a.value().toString());
    // Text is written for leaf elements only; what was gathered between children, such as
    // indentation, is not written back.
    if (node.children.empty())
        w.writeCharacters(node.text);
    for (const XmlNode& c : node.children)
        writeElement(w, c);
    w.writeEndElement();
}

} // namespace

QString XmlNode::attribute(const QString& attrNs, const QString& attrName) const
{
    for (const auto& a : attributes)
        if (a.name() == attrName && a.namespaceUri() == attrNs)
            return a.value().toString();
    return {};
}

// Looks at direct children only and ignores their namespace. The pointer leads into the children
// vector, so changing that vector can invalidate it.
const XmlNode* XmlNode::child(const QString& childName) const
{
    for (const XmlNode& c : children)
        if (c.name == childName)
            return &c;
    return nullptr;
}

QString XmlNode::toXml() const
{
    QString out;
    QXmlStreamWriter w(&out);
    writeElement(w, *this);
    return out;
}

void XmlNode::writeTo(QXmlStreamWriter& w) const { writeElement(w, *this); }

XmlNode XmlNode::parse(const QByteArray& xml)
{
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            XmlNode root = readElement(r);
            // An error also ends the loops in readElement, which then return a partial tree; this
            // check keeps it from reaching the caller.
            if (r.hasError())
                break;
            return root;
        }
    }
    throw std::runtime_error("malformed XML: " + r.errorString().toStdString());
}

} // namespace korva::ws
