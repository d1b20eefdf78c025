#include "Runtime/Animation/RegisterAnimationClasses.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/BaseClasses/ClassRegistration.h"

namespace Tarne
{
void RegisterAnimationClasses()
{
    RegisterClassCallbacks<AnimationClip, &AnimationClip::InitializeClass, nullptr, &AnimationClip::CleanupClass>();
}
} // namespace Tarne
