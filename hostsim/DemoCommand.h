// korva-host demo: runs, end to end, everything the library offers so far.
#pragma once

#include <QStringList>

struct HostOptions;

int cmdDemo(const QStringList& args, const HostOptions& options);
