#pragma once
// Registers the animation module's classes with the class registry.

namespace Tarne
{
void RegisterAnimationClasses();
} // namespace Tarne
