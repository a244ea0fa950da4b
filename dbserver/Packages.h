// The routine tables of the database side, one per package (or per schema for stand-alone routines).
#pragma once

#include "dbserver/Routine.h"

extern const RoutineTable kSysRoutines;   // SYS: SET_ROLE
extern const RoutineTable kKorvaRoutines; // KORVA: stand-alone routines (SET_NLS_PARAMETERS)
extern const RoutineTable kPkgKorva;      // KORVA.PKG_KORVA: current company, user rights
