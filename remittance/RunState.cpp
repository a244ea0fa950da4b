/*
 * Holds the single run state, created on the first call.
 */
#include "remittance/RunState.h"

RunState& runState()
{
    static RunState state;
    return state;
}
