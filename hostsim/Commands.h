// The commands of korva-host.
#pragma once

#include <QStringList>

QString usage();
/// Runs one command (options anywhere on the line); returns the process exit code.
int runCommand(QStringList args);
