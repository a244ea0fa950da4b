#include "platform/db/BlockRunner.h"

#include "platform/db/DbError.h"

namespace BlockRunner {

void run(Database&, const BlockProgram&, ParamList&)
{
    throw DbError(QStringLiteral("Blocos anônimos ainda não suportados"));
}

} // namespace BlockRunner
