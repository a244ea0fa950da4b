/*
 * Collects the classes, enumerations and arrays that modules register, and finds them again by XML
 * namespace and name or by module and class name. Registration appends to two deques, one for
 * classes and one for enumerations and arrays, and single-result lookups scan from the front, so
 * the earliest match wins. A mutex guards both deques. A class has to be registered before its
 * external property names, which are otherwise dropped.
 */
#include "webservices/TRemotableTypeRegistry.h"

#include "webservices/InfoText.h"

namespace korva::ws {

TRemotableTypeRegistry& RemTypeRegistry()
{
    // Built on the first call, so registration code that runs during static initialisation of
    // another source file still finds a constructed registry.
    static TRemotableTypeRegistry registry;
    return registry;
}

void TRemotableTypeRegistry::RegisterXSClass(const QString& module, const ClassInfo& cls, const QString& ns,
                                             const QString& name, const QString& externalName, bool scalar,
                                             MultiRefOption multiRef)
{
    std::lock_guard guard(m_lock);
    // Only the address of cls is kept, so the descriptor must outlive the registry. A repeated
    // registration adds a second record rather than replacing the first. With name "Order" and an
    // empty externalName, xmlName becomes "Order".
    m_classes.push_back({.module = module, .name = name, .ns = ns,
                         .xmlName = externalName.isEmpty() ? name : externalName, .info = &cls, .scalar = scalar,
                         .multiRef = multiRef, .externalPropNames = {}, .externalPropOrder = {}});
}

void TRemotableTypeRegistry::RegisterXSInfo(const QString& module, const EnumInfo& enumeration, const QString& ns,
                                            const QString& name, const QString& externalName)
{
    std::lock_guard guard(m_lock);
    // Only the enumeration pointer is set here and array stays null; the other overload does the
    // reverse, which is how the two kinds in m_types can be told apart.
    m_types.push_back({.module = module, .name = name, .ns = ns,
                       .xmlName = externalName.isEmpty() ? name : externalName, .enumeration = &enumeration});
}

void TRemotableTypeRegistry::RegisterXSInfo(const QString& module, const ArrayInfo& array, const QString& ns,
                                            const QString& name, const QString& externalName)
{
    std::lock_guard guard(m_lock);
    m_types.push_back({.module = module, .name = name, .ns = ns,
                       .xmlName = externalName.isEmpty() ? name : externalName, .array = &array});
}

void TRemotableTypeRegistry::RegisterExternalPropName(const QString& module, const QString& className,
                                                      const QString& property, const QString& info)
{
    std::lock_guard guard(m_lock);
    parseInfoText(info);   // rejects a malformed text at registration
    if (RegisteredClass* rc = lookupClass(module, className)) {
        // The map sorts by key, so the order of first registration is kept separately. Registering
        // B, A and then B again leaves the order B, A, with the later text stored for B.
        if (!rc->externalPropNames.contains(property))
            rc->externalPropOrder.push_back(property);
        rc->externalPropNames.insert(property, info);
    }
}

std::vector<const RegisteredClass*> TRemotableTypeRegistry::classesFor(const QString& ns, const QString& xmlName) const
{
    std::lock_guard guard(m_lock);
    // The pointers lead into the deque itself. They stay valid while further classes are
    // registered, because push_back on a deque does not move existing elements; a vector would
    // break this.
    std::vector<const RegisteredClass*> out;
    for (const auto& rc : m_classes)
        if (rc.ns == ns && rc.xmlName == xmlName)
            out.push_back(&rc);
    return out;
}

const RegisteredClass* TRemotableTypeRegistry::typeClassFor(const QString& ns, const QString& xmlName) const
{
    // Walks the list that classesFor built under the lock. Classes with a base are passed over, so
    // the result is null when the identity has only those.
    for (const RegisteredClass* rc : classesFor(ns, xmlName))
        if (rc->isTypeClass())
            return rc;
    return nullptr;
}

const RegisteredClass* TRemotableTypeRegistry::findClass(const QString& module, const QString& name) const
{
    std::lock_guard guard(m_lock);
    for (const auto& rc : m_classes)
        if (rc.module == module && rc.name == name)
            return &rc;
    return nullptr;
}

const RegisteredType* TRemotableTypeRegistry::findType(const QString& ns, const QString& xmlName) const
{
    std::lock_guard guard(m_lock);
    for (const auto& t : m_types)
        if (t.ns == ns && t.xmlName == xmlName)
            return &t;
    return nullptr;
}

std::vector<const RegisteredClass*> TRemotableTypeRegistry::classes() const
{
    std::lock_guard guard(m_lock);
    std::vector<const RegisteredClass*> out;
    for (const auto& rc : m_classes)
        out.push_back(&rc);
    return out;
}

std::vector<const RegisteredType*> TRemotableTypeRegistry::types() const
{
    std::lock_guard guard(m_lock);
    std::vector<const RegisteredType*> out;
    for (const auto& t : m_types)
        out.push_back(&t);
    return out;
}

// Takes no lock itself: the caller must hold m_lock, as RegisterExternalPropName does, and keep it
// while changing the record.
RegisteredClass* TRemotableTypeRegistry::lookupClass(const QString& module, const QString& name)
{
    for (auto& rc : m_classes)
        if (rc.module == module && rc.name == name)
            return &rc;
    return nullptr;
}

} // namespace korva::ws
