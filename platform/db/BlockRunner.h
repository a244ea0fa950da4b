// Runs a translated anonymous block on a database, step by step.
#pragma once

#include "platform/db/Param.h"

class Database;
struct BlockProgram;

namespace BlockRunner {

/// Output and input-output parameters of the block receive the values assigned to them.
void run(Database& db, const BlockProgram& block, ParamList& params);

} // namespace BlockRunner
