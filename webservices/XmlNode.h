// A read XML element with its children: the envelope reader works on this small tree.
#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>
#include <QXmlStreamWriter>

#include <vector>

namespace korva::ws {

struct XmlNode {
    QString ns;
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
    std::vector<XmlNode> children;

    QString attribute(const QString& ns, const QString& name) const;
    const XmlNode* child(const QString& name) const;
    /// The element written back as text, with its namespaces declared on it.
    QString toXml() const;
    void writeTo(QXmlStreamWriter& w) const;

    /// Parses a document; throws std::runtime_error on malformed XML.
    static XmlNode parse(const QByteArray& xml);
};

} // namespace korva::ws
