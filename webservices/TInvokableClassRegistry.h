// The invocation registry: interfaces, their SOAP actions and invoke options, method and parameter infos.
#pragma once

#include "webservices/WsTypes.h"

#include <QString>

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace korva::ws {

/// Invoke options; document style is the only one the services register.
enum InvokeOption { ioDefault = 0, ioDocument = 1, ioLiteral = 2, ioSOAP12 = 4 };

struct RegisteredParam {
    QString name;
    QString externalName;
    QString ns;          // empty: the service namespace
    QString itemName;    // array item element name
    int flags = 0;
};

struct RegisteredMethod {
    QString name;
    QString externalName;
    QString returnName;
    int flags = 0;
    std::deque<RegisteredParam> params;
};

struct RegisteredInterface {
    const InterfaceInfo* info = nullptr;
    QString ns;
    QString encoding;
    QString documentation;
    QString externalName;
    QString soapActionTemplate;
    int invokeOptions = ioDefault;
    std::deque<RegisteredMethod> methods;
};

class TInvokableClassRegistry
{
public:
    void RegisterInterface(const InterfaceInfo& iface, const QString& ns, const QString& encoding,
                           const QString& documentation = {}, const QString& externalName = {});
    void RegisterDefaultSOAPAction(const InterfaceInfo& iface, const QString& actionTemplate);
    void RegisterInvokeOptions(const InterfaceInfo& iface, int options);
    /// Creates the operation on its first mention; a later registration replaces its settings and flags.
    void RegisterMethodInfo(const InterfaceInfo& iface, const QString& method, const QString& externalName,
                            const QString& info, int flags);
    /// Creates the parameter on its first mention; later flags are added to the earlier ones.
    void RegisterParamInfo(const InterfaceInfo& iface, const QString& method, const QString& param,
                           const QString& externalName, const QString& info, int flags);

    /// Nothing when the interface is not registered; operations and parameters match without regard to case.
    const RegisteredInterface* find(const InterfaceInfo& iface) const;
    const RegisteredInterface* findByName(const QString& name) const;
    const RegisteredMethod* method(const InterfaceInfo& iface, const QString& op) const;
    const RegisteredParam* param(const InterfaceInfo& iface, const QString& op, const QString& param) const;
    /// The action of one operation: the template with the operation's name in place of "%operationName%".
    QString soapAction(const InterfaceInfo& iface, const QString& op) const;
    std::vector<const RegisteredInterface*> interfaces() const;

private:
    RegisteredInterface* lookup(const InterfaceInfo& iface);
    RegisteredMethod* lookupMethod(RegisteredInterface& ri, const QString& op, bool create);

    mutable std::recursive_mutex m_lock;
    std::vector<std::unique_ptr<RegisteredInterface>> m_interfaces;
};

/// The process-wide registry the service modules register with.
TInvokableClassRegistry& InvRegistry();

} // namespace korva::ws
