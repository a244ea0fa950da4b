/*
 * Keeps what service modules declare about their interfaces for the whole process and answers
 * lookups by descriptor or name. An interface is identified by its descriptor's address and must
 * be registered first: actions, options, method and parameter infos for an unknown one are
 * ignored. Entries are not removed and their containers keep addresses stable, so pointers handed
 * out stay valid as more is registered. The lock is recursive because method calls find while
 * holding it.
 */
#include "webservices/TInvokableClassRegistry.h"

#include "webservices/InfoText.h"

namespace korva::ws {

namespace {
bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
} // namespace

// The static local is built on the first call, in a thread-safe way, so registrations run from
// static initialisers elsewhere find it ready.
TInvokableClassRegistry& InvRegistry()
{
    static TInvokableClassRegistry registry;
    return registry;
}

void TInvokableClassRegistry::RegisterInterface(const InterfaceInfo& iface, const QString& ns, const QString& encoding,
                                                const QString& documentation, const QString& externalName)
{
    std::lock_guard guard(m_lock);
    RegisteredInterface* ri = lookup(iface);
    if (!ri) {
        m_interfaces.push_back(std::make_unique<RegisteredInterface>());
        ri = m_interfaces.back().get();
        // Only the address is kept, so the descriptor must outlive the registry.
        ri->info = &iface;
    }
    // Registering again overwrites these four texts, even with empty ones, but leaves the action,
    // options and methods already recorded.
    ri->ns = ns;
    ri->encoding = encoding;
    ri->documentation = documentation;
    ri->externalName = externalName;
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const InterfaceInfo& iface, const QString& actionTemplate)
{
    std::lock_guard guard(m_lock);
    if (RegisteredInterface* ri = lookup(iface))
        ri->soapActionTemplate = actionTemplate;
}

void TInvokableClassRegistry::RegisterInvokeOptions(const InterfaceInfo& iface, int options)
{
    std::lock_guard guard(m_lock);
    if (RegisteredInterface* ri = lookup(iface))
        ri->invokeOptions = options;
}

void TInvokableClassRegistry::RegisterMethodInfo(const InterfaceInfo& iface, const QString& method,
                                                 const QString& externalName, const QString& info, int flags)
{
    std::lock_guard guard(m_lock);
    RegisteredInterface* ri = lookup(iface);
    if (!ri)
        return;   // information for an interface not registered yet is dropped
    RegisteredMethod* m = lookupMethod(*ri, method, true);
    const auto settings = parseInfoText(info);
    m->externalName = externalName;
    m->returnName = settings.value(QStringLiteral("ReturnName"));
    m->flags = flags;
}

void TInvokableClassRegistry::RegisterParamInfo(const InterfaceInfo& iface, const QString& method,
                                                const QString& param, const QString& externalName,
                                                const QString& info, int flags)
{
    std::lock_guard guard(m_lock);
    RegisteredInterface* ri = lookup(iface);
    if (!ri)
        return;
    RegisteredMethod* m = lookupMethod(*ri, method, true);
    RegisteredParam* p = nullptr;
    // The loop needs no early exit: a parameter is added only when no name matches, so at most one
    // candidate can fit.
    for (auto& candidate : m->params)
        if (sameName(candidate.name, param))
            p = &candidate;
    const bool first = !p;
    if (first) {
        m->params.emplace_back();
        p = &m->params.back();
        p->name = param;
    }
    const auto settings = parseInfoText(info);
    // Unlike a method's settings, a parameter's are merged: a later call that brings no external
    // name, or lacks a key, leaves the earlier value in place.
    if (!externalName.isEmpty())
        p->externalName = externalName;
    if (settings.contains(QStringLiteral("Namespace")))
        p->ns = settings.value(QStringLiteral("Namespace"));
    if (settings.contains(QStringLiteral("ArrayItemName")))
        p->itemName = settings.value(QStringLiteral("ArrayItemName"));
    // Flags add up over calls: 1 followed by 4 gives 5, and a later Flag::None takes nothing away.
    if (first || p->flags == Flag::None)
        p->flags = flags;
    else if (flags != Flag::None)
        p->flags |= flags;
}

const RegisteredInterface* TInvokableClassRegistry::find(const InterfaceInfo& iface) const
{
    std::lock_guard guard(m_lock);
    for (const auto& ri : m_interfaces)
        if (ri->info == &iface)
            return ri.get();
    return nullptr;
}

// If two descriptors share a name, the one registered first wins.
const RegisteredInterface* TInvokableClassRegistry::findByName(const QString& name) const
{
    std::lock_guard guard(m_lock);
    for (const auto& ri : m_interfaces)
        if (sameName(QString::fromUtf8(ri->info->name), name))
            return ri.get();
    return nullptr;
}

const RegisteredMethod* TInvokableClassRegistry::method(const InterfaceInfo& iface, const QString& op) const
{
    std::lock_guard guard(m_lock);
    const RegisteredInterface* ri = find(iface);
    if (!ri)
        return nullptr;
    for (const auto& m : ri->methods)
        if (sameName(m.name, op))
            return &m;
    return nullptr;
}

const RegisteredParam* TInvokableClassRegistry::param(const InterfaceInfo& iface, const QString& op,
                                                       const QString& name) const
{
    const RegisteredMethod* m = method(iface, op);
    if (!m)
        return nullptr;
    for (const auto& p : m->params)
        if (sameName(p.name, name))
            return &p;
    return nullptr;
}

QString TInvokableClassRegistry::soapAction(const InterfaceInfo& iface, const QString& op) const
{
    const RegisteredInterface* ri = find(iface);
    if (!ri)
        return {};
    // A copy, since replace edits in place and the stored template must survive. The template
    // demo/%operationName% with op Save gives demo/Save; op is not looked up among the registered
    // methods.
    QString action = ri->soapActionTemplate;
    return action.replace(QLatin1String("%operationName%"), op);
}

// A snapshot in registration order: the vector is the caller's, the entries stay the registry's.
std::vector<const RegisteredInterface*> TInvokableClassRegistry::interfaces() const
{
    std::lock_guard guard(m_lock);
    std::vector<const RegisteredInterface*> out;
    for (const auto& ri : m_interfaces)
        out.push_back(ri.get());
    return out;
}

RegisteredInterface* TInvokableClassRegistry::lookup(const InterfaceInfo& iface)
{
    for (auto& ri : m_interfaces)
        if (ri->info == &iface)
            return ri.get();
    return nullptr;
}

// The caller must hold m_lock. The returned pointer survives further additions, because appending
// to a deque does not move its elements.
RegisteredMethod* TInvokableClassRegistry::lookupMethod(RegisteredInterface& ri, const QString& op, bool create)
{
    for (auto& m : ri.methods)
        if (sameName(m.name, op))
            return &m;
    if (!create)
        return nullptr;
    ri.methods.emplace_back();
    ri.methods.back().name = op;
    return &ri.methods.back();
}

} // namespace korva::ws
