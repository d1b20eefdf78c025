#pragma once
// Registers the legacy animation component and its manager with the class registry; their
// start-up makes the binder and installs the clips' change callback, their shutdown undoes both.

namespace Tarne
{
class AnimationServices;

void RegisterLegacyAnimationClasses();
// The player loop's legacy animation step: the manager's update.
AnimationServices& GetLegacyAnimationServices();
} // namespace Tarne
