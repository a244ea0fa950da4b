// Load-time registration of the declared service modules, each once.
#pragma once

#include "webservices/WsTypes.h"

#include <QString>

#include <array>
#include <span>

namespace korva::ws {

/// The calls of each kind a module's registration made (the counter of a module run twice stays).
struct RegistrationCounts {
    std::array<int, 9> calls{};   // indexed by RegCall
    int operator[](RegCall c) const { return calls[size_t(c)]; }
};

/// The modules in the order the library initialises them (generated from the declaration tables).
std::span<const ModuleInfo* const> serviceModules();
const ModuleInfo* findServiceModule(const QString& name);

/// Runs a module's registration when its counter goes from 0 to 1; later calls only count up.
void initializeModule(const ModuleInfo& module);
/// Steps the counter back; nothing is unregistered.
void finalizeModule(const ModuleInfo& module);
/// The library's unit initialisation: every module, in order.
void initializeServiceModules();
void finalizeServiceModules();

RegistrationCounts registrationCounts(const QString& module);

} // namespace korva::ws
