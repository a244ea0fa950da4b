// Writes values, contracts and arrays as elements of an envelope.
#pragma once

#include "webservices/SoapNames.h"
#include "webservices/WsValue.h"

#include <QXmlStreamWriter>

namespace korva::ws {

class SoapValueWriter
{
public:
    SoapValueWriter(QXmlStreamWriter& w, bool rpc) : m_w(w), m_rpc(rpc) {}
    void write(const soap::ElementSpec& spec, const WsValue& value);
    /// The element namespaces written so far, in order of first use.
    const QStringList& namespaces() const { return m_namespaces; }

private:
    void writeObject(const soap::ElementSpec& spec, const TRemotable& obj);
    void writeArray(const soap::ElementSpec& spec, const WsValue& value);
    void writeItem(const ArrayInfo& array, const QString& ns, const QString& name, const WsValue& item);
    void writeScalar(const soap::ElementSpec& spec, const WsValue& value);
    void writeNil(const soap::ElementSpec& spec);
    void start(const QString& ns, const QString& name);

    QXmlStreamWriter& m_w;
    bool m_rpc;
    QStringList m_namespaces;
};

} // namespace korva::ws
