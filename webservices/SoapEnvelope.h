// SOAP 1.1 envelopes of the declared services: document/literal and RPC, written and read from the
// registrations (namespaces, item names, return names) and the contract descriptors.
#pragma once

#include "webservices/WsTypes.h"
#include "webservices/WsValue.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace korva::ws {

class SoapEnvelope
{
public:
    /// The request of one operation; `args` holds the in and in-out arguments in declaration order.
    /// Objects stay the caller's. Throws when the interface or the operation is not registered.
    static QByteArray writeRequest(const InterfaceInfo& iface, const QString& operation, const QList<WsValue>& args);
    /// Reads a request back: the in and in-out arguments in declaration order; objects are the caller's.
    static QList<WsValue> readRequest(const InterfaceInfo& iface, const QString& operation, const QByteArray& xml);
    /// The response: the result, then the in-out and out arguments in declaration order.
    static QByteArray writeResponse(const InterfaceInfo& iface, const QString& operation, const WsValue& result,
                                    const QList<WsValue>& outArgs = {});
    /// Reads a response; the result (and `outArgs`) objects are the caller's. A fault throws its text.
    static WsValue readResponse(const InterfaceInfo& iface, const QString& operation, const QByteArray& xml,
                                QList<WsValue>* outArgs = nullptr);
    /// The HTTP SOAPAction of one operation.
    static QString soapAction(const InterfaceInfo& iface, const QString& operation);
};

} // namespace korva::ws
