#pragma once
// Registers the mesh module's classes with the class registry.

namespace Tarne
{
void RegisterMeshClasses();
} // namespace Tarne
