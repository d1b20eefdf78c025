#pragma once
// Animation events reach scripts here: the dispatch FireEvent (Runtime/Animation/AnimationEvent.h)
// forwards to once the player or a test installs it.

#include "Runtime/Animation/AnimationEvent.h"

namespace Tarne::Scripting
{
bool DispatchAnimationEvent(AnimationEvent& event, AnimationState* state, Component& animation);
} // namespace Tarne::Scripting
