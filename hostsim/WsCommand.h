// korva-host ws: what the declared SOAP service modules register at load.
#pragma once

#include <QStringList>

/// "ws list" prints the registered interfaces; "ws show NAMESPACE NOME" one class with its fields.
int cmdWs(const QStringList& args);
