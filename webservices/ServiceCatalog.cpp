/*
 * Builds plain text about the registered interfaces and classes. describeInterfaces walks the
 * declared modules and asks the invocation registry about each interface; describeClass asks the
 * type registry for the class behind an XML identity and prints its fields through typeWords and
 * flagWords. Both show only what registration has already put there, so the modules must be
 * initialised first.
 */
#include "webservices/ServiceCatalog.h"

#include "webservices/ServiceModules.h"
#include "webservices/TInvokableClassRegistry.h"
#include "webservices/TRemotableTypeRegistry.h"

#include <QStringList>

namespace korva::ws {

namespace {

const char* kindWord(Kind k)
{
    switch (k) {
    case Kind::Text: return "text";
    case Kind::Int32: return "int32";
    case Kind::Int16: return "int16";
    case Kind::Int8: return "int8";
    case Kind::Int64: return "int64";
    case Kind::Boolean: return "boolean";
    case Kind::Double: return "double";
    case Kind::DateTime: return "date-time";
    case Kind::Decimal: return "decimal";
    case Kind::Any: return "any";
    case Kind::Bytes: return "bytes";
    case Kind::XmlDocument: return "XML document";
    // Classes, enumerations and arrays do not get here: typeWords names them from their own
    // descriptors.
    default: return "";
    }
}

QString typeWords(const PropInfo& p)
{
    switch (p.kind) {
    case Kind::Class: return QString::fromUtf8(p.cls->name);
    case Kind::Enumeration: return QString::fromUtf8(p.enumeration->name);
    case Kind::Array: {
        QString t = QString::fromUtf8(p.array->name);
        if (p.itemName)
            t += QStringLiteral(", items \"%1\"").arg(QString::fromUtf8(p.itemName));
        return t;
    }
    default: return QString::fromUtf8(kindWord(p.kind));
    }
}

QString flagWords(int flags)
{
    QStringList words;
    const std::pair<int, const char*> names[] = {{Flag::Optional, "optional"}, {Flag::Unbounded, "unbounded"},
                                                 {Flag::Nillable, "nillable"}, {Flag::Unqualified, "unqualified"},
                                                 {Flag::Ref, "ref"}};
    // Words follow the order of the table, so Nillable | Optional reads "optional, nillable"; when
    // no listed bit is set the field is called required.
    for (const auto& [bit, word] : names)
        if (hasFlag(flags, bit))
            words << QString::fromUtf8(word);
    return words.isEmpty() ? QStringLiteral("required") : words.join(QStringLiteral(", "));
}

} // namespace

QString describeInterfaces()
{
    QString out;
    for (const ModuleInfo* m : serviceModules())
        for (const InterfaceInfo* iface : m->interfaces)
            if (const RegisteredInterface* ri = InvRegistry().find(*iface))
                out += QStringLiteral("%1\t%2\t%3 operações\t%4\n")
                           .arg(QString::fromUtf8(m->name), QString::fromUtf8(iface->name))
                           .arg(iface->operations.size())
                           .arg(ri->ns);
    return out;
}

std::optional<QString> describeClass(const QString& ns, const QString& xmlName)
{
    // A colon marks a full URI; a CLR name such as Loja.Dados has none and gets the data contract
    // prefix.
    const QString uri = ns.contains(QLatin1Char(':')) ? ns : QStringLiteral("http://schemas.datacontract.org/2004/07/") + ns;
    const auto all = RemTypeRegistry().classesFor(uri, xmlName);
    const RegisteredClass* rc = RemTypeRegistry().typeClassFor(uri, xmlName);
    if (!rc)
        return std::nullopt;
    QString out = QStringLiteral("%1.%2 \"%3\" em %4\n").arg(rc->module, rc->name, rc->xmlName, rc->ns);
    int n = 0;
    for (const PropInfo& p : rc->info->props)
        out += QStringLiteral("  %1. %2: %3, %4\n").arg(++n).arg(QString::fromUtf8(p.name), typeWords(p), flagWords(p.flags));
    QStringList others;
    for (const RegisteredClass* c : all)
        if (c != rc)
            others << c->module + QLatin1Char('.') + c->name;
    if (!others.isEmpty())
        out += QStringLiteral("Também registrada como: %1\n").arg(others.join(QStringLiteral(", ")));
    return out;
}

} // namespace korva::ws
