// Where the build put korva-host, for the tests that run it as a person would.
#pragma once

#include <QString>

QString caminhoKorvaHost();
