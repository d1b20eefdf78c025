#pragma once
// The Animator's class registration and the player loop's animation seam with the animator phases.

namespace Tarne
{
class AnimationServices;

void RegisterAnimatorClasses();
// The animator manager's four phases; the legacy animation manager's update goes to legacy.
AnimationServices& GetAnimatorAnimationServices(AnimationServices& legacy);
} // namespace Tarne
