// An XML document field (an embedded schema): shared by reference, never owned as an object.
#pragma once

#include <QSharedPointer>
#include <QString>

namespace korva::ws {

class XmlDocument
{
public:
    explicit XmlDocument(QString xml) : m_xml(std::move(xml)) {}
    /// The document's element as written on the wire.
    const QString& xml() const { return m_xml; }

private:
    QString m_xml;
};

/// The reference-counted handle a contract holds.
using IXMLDocument = QSharedPointer<XmlDocument>;

} // namespace korva::ws
