// The font of every window of the library, the search dialogs included.
#pragma once

#include <QFont>

QFont BaseFont();
