// Shared helpers of the service-module tests: the modules registered once per process, value makers.
#pragma once

#include "webservices/ServiceModules.h"
#include "webservices/TRemotable.h"
#include "webservices/WsValue.h"

#include <QString>

namespace wstest {

using namespace korva::ws;

inline const QString kDc = QStringLiteral("http://schemas.datacontract.org/2004/07/");

/// The library's unit initialisation; idempotent through the modules' counters.
inline void loadModules()
{
    static bool done = [] {
        initializeServiceModules();
        return true;
    }();
    (void)done;
}

inline WsValue text(const QString& t) { return WsValue(std::in_place_type<QString>, t); }
inline WsValue num(qint64 n) { return WsValue(std::in_place_type<qint64>, n); }
inline WsValue obj(TRemotable* o) { return WsValue(std::in_place_type<TRemotable*>, o); }
inline WsValue flag(bool b) { return WsValue(std::in_place_type<bool>, b); }

/// The names of a class's fields, in wire order.
inline QStringList fieldNames(const ClassInfo& info)
{
    QStringList out;
    for (const PropInfo& p : info.props)
        out << QString::fromUtf8(p.name);
    return out;
}

} // namespace wstest
