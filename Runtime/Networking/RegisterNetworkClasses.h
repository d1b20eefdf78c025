#pragma once
// Registers the networking classes with the class registry (before the registry is built).

namespace Tarne
{
void RegisterNetworkClasses();
} // namespace Tarne
