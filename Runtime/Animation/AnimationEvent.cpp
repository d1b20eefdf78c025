/*
 * Holds one replaceable dispatch function and forwards each event to it, answering false while
 * none is installed.
 */
#include "Runtime/Animation/AnimationEvent.h"

namespace Tarne
{
namespace
{
FireEventFunction gFireEvent = nullptr;
}

void SetFireEventFunction(FireEventFunction function) { gFireEvent = function; }

bool FireEvent(AnimationEvent& event, AnimationState* state, Component& animation)
{
    return gFireEvent != nullptr && gFireEvent(event, state, animation);
}
} // namespace Tarne
