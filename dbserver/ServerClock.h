// The database server's clock (SYSDATE), in whole seconds; tests set it apart from the workstation's clock.
#pragma once

#include "platform/core/Clock.h"

const Clock& serverClock();
/// nullptr restores the system clock. The caller keeps ownership.
void setServerClockForTesting(const Clock* c);
