// The remotable-type registry: classes, enumerations and arrays by namespace and XML name.
#pragma once

#include "webservices/WsTypes.h"

#include <QMap>
#include <QString>

#include <deque>
#include <mutex>
#include <vector>

namespace korva::ws {

enum MultiRefOption { ocDefault, ocMultiRef, ocNoMultiRef };

struct RegisteredClass {
    QString module;
    QString name;          // the module's class name
    QString ns;
    QString xmlName;       // the external name where one was given, else the class name
    const ClassInfo* info = nullptr;
    bool scalar = false;
    MultiRefOption multiRef = ocDefault;
    QMap<QString, QString> externalPropNames;   // property -> info text, in registration order of keys
    std::vector<QString> externalPropOrder;

    bool isTypeClass() const { return info && !info->base; }
};

struct RegisteredType {
    QString module;
    QString name;
    QString ns;
    QString xmlName;
    const EnumInfo* enumeration = nullptr;
    const ArrayInfo* array = nullptr;
};

class TRemotableTypeRegistry
{
public:
    void RegisterXSClass(const QString& module, const ClassInfo& cls, const QString& ns, const QString& name,
                         const QString& externalName, bool scalar = false, MultiRefOption multiRef = ocDefault);
    void RegisterXSInfo(const QString& module, const EnumInfo& enumeration, const QString& ns, const QString& name,
                        const QString& externalName);
    void RegisterXSInfo(const QString& module, const ArrayInfo& array, const QString& ns, const QString& name,
                        const QString& externalName);
    /// Ignored when the module has not registered that class.
    void RegisterExternalPropName(const QString& module, const QString& className, const QString& property,
                                  const QString& info);

    /// Every class registered under one XML identity, in registration order (each module's type class
    /// before its element class).
    std::vector<const RegisteredClass*> classesFor(const QString& ns, const QString& xmlName) const;
    /// The class that reads an element: the first type class registered under the identity.
    const RegisteredClass* typeClassFor(const QString& ns, const QString& xmlName) const;
    const RegisteredClass* findClass(const QString& module, const QString& name) const;
    const RegisteredType* findType(const QString& ns, const QString& xmlName) const;
    std::vector<const RegisteredClass*> classes() const;
    std::vector<const RegisteredType*> types() const;

private:
    RegisteredClass* lookupClass(const QString& module, const QString& name);

    mutable std::recursive_mutex m_lock;
    std::deque<RegisteredClass> m_classes;
    std::deque<RegisteredType> m_types;
};

TRemotableTypeRegistry& RemTypeRegistry();

} // namespace korva::ws
