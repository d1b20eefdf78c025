/*
 * Registers the clip, avatar and controller classes; only the clip passes start-up and clean-up
 * functions, so the other two use the template's defaults.
 */
#include "Runtime/Animation/RegisterAnimationClasses.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/BaseClasses/ClassRegistration.h"

namespace Tarne
{
void RegisterAnimationClasses()
{
    RegisterClassCallbacks<AnimationClip, &AnimationClip::InitializeClass, nullptr, &AnimationClip::CleanupClass>();
    RegisterClassCallbacks<Avatar>();
    RegisterClassCallbacks<AnimatorController>();
}
} // namespace Tarne
