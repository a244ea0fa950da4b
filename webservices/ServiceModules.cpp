/*
 * Turns the declared tables of the modules into calls on the two registries. initializeModule
 * passes a module's steps to run one by one, and run picks the registry call from the step's kind
 * and then counts it under the module's name. A counter belonging to the module decides whether
 * its steps run at all, and finalising only lowers that counter.
 */
#include "webservices/ServiceModules.h"

#include "webservices/TInvokableClassRegistry.h"
#include "webservices/TRemotableTypeRegistry.h"

#include <QHash>

#include <mutex>

namespace korva::ws {

namespace {

std::mutex g_countsLock;
QHash<QString, RegistrationCounts>& countsTable()
{
    // Built on first use, so registration may also run during static initialisation.
    static QHash<QString, RegistrationCounts> table;
    return table;
}

QString s(const char* text) { return QString::fromUtf8(text); }

void run(const ModuleInfo& module, const RegStep& step)
{
    auto& inv = InvRegistry();
    auto& rem = RemTypeRegistry();
    const QString name = s(module.name);
    switch (step.call) {
    case RegCall::Interface: inv.RegisterInterface(*step.iface, s(step.a), s(step.b)); break;
    case RegCall::DefaultSoapAction: inv.RegisterDefaultSOAPAction(*step.iface, s(step.a)); break;
    case RegCall::InvokeOptions: inv.RegisterInvokeOptions(*step.iface, step.flags); break;
    case RegCall::MethodInfo: inv.RegisterMethodInfo(*step.iface, s(step.a), s(step.c), s(step.info), step.flags); break;
    case RegCall::ParamInfo:
        inv.RegisterParamInfo(*step.iface, s(step.a), s(step.b), s(step.c), s(step.info), step.flags);
        break;
    case RegCall::XSInfoEnum: rem.RegisterXSInfo(name, *step.enumeration, s(step.a), s(step.b), s(step.c)); break;
    case RegCall::XSInfoArray: rem.RegisterXSInfo(name, *step.array, s(step.a), s(step.b), s(step.c)); break;
    case RegCall::XSClass: rem.RegisterXSClass(name, *step.cls, s(step.a), s(step.b), s(step.c)); break;
    case RegCall::ExternalPropName: rem.RegisterExternalPropName(name, s(step.a), s(step.b), s(step.info)); break;
    }
    // Reached only when the registry call did not throw, so a failed registration is not counted.
    std::lock_guard guard(g_countsLock);
    ++countsTable()[name].calls[size_t(step.call)];
}

} // namespace

const ModuleInfo* findServiceModule(const QString& name)
{
    for (const ModuleInfo* m : serviceModules())
        if (name == QLatin1String(m->name))
            return m;
    return nullptr;
}

void initializeModule(const ModuleInfo& module)
{
    // Going from 0 to 1 runs the steps, from 1 to 2 does nothing. After finalising back to 0 they
    // run again, and the counts grow on top of the old ones.
    if (++*module.initCount != 1)
        return;
    // Table order matters: method information is dropped when its interface is not registered yet.
    for (const RegStep& step : module.steps)
        run(module, step);
}

void finalizeModule(const ModuleInfo& module) { --*module.initCount; }

void initializeServiceModules()
{
    for (const ModuleInfo* m : serviceModules())
        initializeModule(*m);
}

void finalizeServiceModules()
{
    const auto modules = serviceModules();
    for (auto it = modules.rbegin(); it != modules.rend(); ++it)
        finalizeModule(**it);
}

RegistrationCounts registrationCounts(const QString& module)
{
    std::lock_guard guard(g_countsLock);
    // An unknown name gives zero counts; value() adds no entry for it.
    return countsTable().value(module);
}

} // namespace korva::ws
