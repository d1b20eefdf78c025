#pragma once
// Registers the physics classes with the class registry (before the registry is built).

namespace Tarne
{
void RegisterPhysicsClasses();
} // namespace Tarne
