// The commands of korva-host.
#pragma once

#include <QStringList>

QString usage();
/// Runs one command; returns the process exit code.
int runCommand(const QStringList& args);
