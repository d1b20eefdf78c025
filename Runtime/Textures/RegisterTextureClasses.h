#pragma once
// Registers the classes of this folder with the class registry (before the registry is built).

namespace Tarne
{
void RegisterTextureClasses();
} // namespace Tarne
