#pragma once
// Registers the navigation module's classes with the class registry.

namespace Tarne
{
void RegisterNavMeshClasses();
} // namespace Tarne
