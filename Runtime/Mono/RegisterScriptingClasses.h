#pragma once
// Records the scripting bridge's engine classes with the class registry. Called next to the core's
// RegisterAllClasses, before the registry is initialised.

namespace Tarne
{
void RegisterScriptingClasses();
} // namespace Tarne
