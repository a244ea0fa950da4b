/*
 * Writes and reads the requests and responses of one operation. The four read and write methods
 * first call lookup, which ties the declared operation to its registration and decides between RPC
 * and document style. Writing goes through envelope, which runs the method's body callback twice,
 * with paramSpec choosing the namespace, flags and item name of an element. Reading goes through
 * bodyElement, which gives the operation's element or throws, and then finds parameters by name,
 * filling absent ones with defaults. The interface must be registered beforehand.
 */
#include "webservices/SoapEnvelope.h"

#include "webservices/SoapValueReader.h"
#include "webservices/SoapValueWriter.h"
#include "webservices/TInvokableClassRegistry.h"
#include "webservices/TRemotable.h"

#include <QXmlStreamWriter>

#include <functional>
#include <stdexcept>

namespace korva::ws {

using namespace soap;

namespace {

struct Call {
    const RegisteredInterface* reg;
    const OperationInfo* op;
    const RegisteredMethod* method;   // may be missing: the runtime's defaults apply
    bool rpc;
};

Call lookup(const InterfaceInfo& iface, const QString& operation)
{
    const RegisteredInterface* reg = InvRegistry().find(iface);
    if (!reg)
        throw std::invalid_argument(std::string("interface not registered: ") + iface.name);
    // Case is ignored here, but the envelope is written with op->name, the declared spelling.
    for (const OperationInfo& op : iface.operations)
        if (operation.compare(QLatin1String(op.name), Qt::CaseInsensitive) == 0)
            return {reg, &op, InvRegistry().method(iface, operation), !(reg->invokeOptions & ioDocument)};
    throw std::invalid_argument("operation not declared: " + operation.toStdString());
}

// An in-out parameter satisfies both this test and returned(), so it travels in the request and in
// the response.
bool sent(const ParamInfo& p) { return p.direction != ParamDirection::Out; }
bool returned(const ParamInfo& p) { return p.direction != ParamDirection::In; }

// The element of a parameter (or of the result, named `name`) as its registration sets it.
ElementSpec paramSpec(const InterfaceInfo& iface, const Call& call, const QString& name, const TypeRef& type)
{
    // RPC parameters carry no namespace; document-style ones start from the interface's.
    ElementSpec spec{.ns = call.rpc ? QString() : call.reg->ns, .name = name, .type = type, .flags = 0, .itemName = {}};
    if (const RegisteredParam* p = InvRegistry().param(iface, QString::fromUtf8(call.op->name), name)) {
        if (!p->ns.isEmpty() && !call.rpc)
            spec.ns = p->ns;
        // Checked after the parameter's own namespace, so Unqualified wins over it.
        if (hasFlag(p->flags, Flag::Unqualified))
            spec.ns.clear();
        // Flag::None is compared as a whole value and turned into 0, so that no bit of it reaches
        // the writer.
        spec.flags = p->flags == Flag::None ? 0 : p->flags;
        spec.itemName = p->itemName;
    }
    return spec;
}

QString returnName(const Call& call)
{
    if (call.method && !call.method->returnName.isEmpty())
        return call.method->returnName;
    return QStringLiteral("return");
}

using BodyWriter = std::function<void(SoapValueWriter&)>;

void writeEnvelope(QXmlStreamWriter& w, const Call& call, const QString& bodyElement, const QStringList& namespaces,
                   SoapValueWriter& values, const BodyWriter& body)
{
    w.writeStartDocument();
    // Declared before any element is open, so QXmlStreamWriter attaches these namespaces to
    // Envelope.
    w.writeNamespace(kEnvelopeNs, QStringLiteral("SOAP-ENV"));
    w.writeNamespace(kXsdNs, QStringLiteral("xsd"));
    w.writeNamespace(kXsiNs, QStringLiteral("xsi"));
    if (call.rpc)
        w.writeNamespace(kEncodingNs, QStringLiteral("SOAP-ENC"));
    // The first entry becomes ns1, the second ns2. On the probing pass the list is empty and the
    // stream writer makes up prefixes where it needs them.
    for (qsizetype i = 0; i < namespaces.size(); ++i)
        w.writeNamespace(namespaces[i], QStringLiteral("ns%1").arg(i + 1));
    w.writeStartElement(kEnvelopeNs, QStringLiteral("Envelope"));
    w.writeStartElement(kEnvelopeNs, QStringLiteral("Body"));
    if (call.rpc)
        w.writeAttribute(kEnvelopeNs, QStringLiteral("encodingStyle"), kEncodingNs);
    w.writeStartElement(call.reg->ns, bodyElement);
    body(values);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
}

// Written twice: the first pass finds the namespaces, so that each is declared once on the envelope.
QByteArray envelope(const Call& call, const QString& bodyElement, const BodyWriter& body)
{
    QByteArray scratch;
    QXmlStreamWriter probe(&scratch);
    SoapValueWriter found(probe, call.rpc);
    writeEnvelope(probe, call, bodyElement, {}, found, body);
    // The service namespace comes first and so gets ns1; the check below keeps a namespace from
    // being declared under two prefixes.
    QStringList namespaces{call.reg->ns};
    for (const QString& ns : found.namespaces())
        if (!namespaces.contains(ns))
            namespaces.append(ns);

    QByteArray out;
    QXmlStreamWriter w(&out);
    SoapValueWriter values(w, call.rpc);
    writeEnvelope(w, call, bodyElement, namespaces, values, body);
    return out;
}

// The operation's element inside the body; a fault becomes an exception with its text.
XmlNode bodyElement(const QByteArray& xml)
{
    XmlNode root = XmlNode::parse(xml);
    if (root.name != QLatin1String("Envelope") || root.ns != kEnvelopeNs)
        throw std::runtime_error("not a SOAP 1.1 envelope");
    const XmlNode* body = root.child(QStringLiteral("Body"));
    if (!body || body->children.empty())
        throw std::runtime_error("envelope without body");
    const XmlNode& first = body->children.front();
    if (first.name == QLatin1String("Fault")) {
        const XmlNode* text = first.child(QStringLiteral("faultstring"));
        throw std::runtime_error(text ? text->text.toStdString() : "SOAP fault");
    }
    // Returned as a copy, because first refers into root, which ends with this function.
    return first;
}

WsValue emptyOf(const TypeRef& type)
{
    // defaultValue works from a field descriptor, so the bare type is wrapped in an unnamed one
    // without flags.
    PropInfo p{.name = "", .kind = type.kind, .flags = 0, .cls = type.cls, .enumeration = type.enumeration,
               .array = type.array};
    return defaultValue(p);
}

} // namespace

QByteArray SoapEnvelope::writeRequest(const InterfaceInfo& iface, const QString& operation, const QList<WsValue>& args)
{
    const Call call = lookup(iface, operation);
    return envelope(call, QString::fromUtf8(call.op->name), [&](SoapValueWriter& values) {
        // Must live inside the lambda: envelope runs it twice, and both passes have to start at
        // the first argument. Counted outside, the second pass would find no arguments left and
        // throw.
        qsizetype next = 0;
        for (const ParamInfo& p : call.op->params) {
            if (!sent(p))
                continue;
            // Too few arguments throw; arguments beyond the last sent parameter are ignored.
            if (next >= args.size())
                throw std::invalid_argument("missing argument " + std::string(p.name));
            values.write(paramSpec(iface, call, QString::fromUtf8(p.name), p.type), args[next++]);
        }
    });
}

QList<WsValue> SoapEnvelope::readRequest(const InterfaceInfo& iface, const QString& operation, const QByteArray& xml)
{
    const Call call = lookup(iface, operation);
    const XmlNode element = bodyElement(xml);
    QList<WsValue> out;
    for (const ParamInfo& p : call.op->params) {
        if (!sent(p))
            continue;
        const XmlNode* node = element.child(QString::fromUtf8(p.name));
        // An absent element still adds an entry, so positions in the list keep matching the
        // declared in and in-out parameters.
        out.append(node ? SoapValueReader::read(*node, p.type) : emptyOf(p.type));
    }
    return out;
}

QByteArray SoapEnvelope::writeResponse(const InterfaceInfo& iface, const QString& operation, const WsValue& result,
                                       const QList<WsValue>& outArgs)
{
    const Call call = lookup(iface, operation);
    return envelope(call, QString::fromUtf8(call.op->name) + QStringLiteral("Response"),
                    [&](SoapValueWriter& values) {
        if (call.op->hasResult)
            values.write(paramSpec(iface, call, returnName(call), call.op->result), result);
        qsizetype next = 0;
        for (const ParamInfo& p : call.op->params)
            if (returned(p) && next < outArgs.size())
                values.write(paramSpec(iface, call, QString::fromUtf8(p.name), p.type), outArgs[next++]);
    });
}

WsValue SoapEnvelope::readResponse(const InterfaceInfo& iface, const QString& operation, const QByteArray& xml,
                                   QList<WsValue>* outArgs)
{
    const Call call = lookup(iface, operation);
    const XmlNode element = bodyElement(xml);
    WsValue result;
    if (call.op->hasResult) {
        // Uses the same name as writeResponse: the registered ReturnName, or "return" when there
        // is none.
        const XmlNode* node = element.child(returnName(call));
        result = node ? SoapValueReader::read(*node, call.op->result) : emptyOf(call.op->result);
    }
    // Without a list the out parameters are not read at all, so malformed values in them go
    // unnoticed.
    if (outArgs) {
        outArgs->clear();
        for (const ParamInfo& p : call.op->params) {
            if (!returned(p))
                continue;
            const XmlNode* node = element.child(QString::fromUtf8(p.name));
            outArgs->append(node ? SoapValueReader::read(*node, p.type) : emptyOf(p.type));
        }
    }
    return result;
}

QString SoapEnvelope::soapAction(const InterfaceInfo& iface, const QString& operation)
{
    return InvRegistry().soapAction(iface, operation);
}

} // namespace korva::ws
