#pragma once
// Process-wide state of the shader system, made at graphics start and released at engine shutdown
// (EngineStartup's ShaderServices calls).

namespace Tarne
{
// Creates the global property sheet and the environments of the built-in texture names (once; a
// second call does nothing) and installs the shader property resolver in the device base.
void CreateBuiltinPropertySheets();
// Destroys the global property sheet and the built-in environments, forgets the default texture
// names and restores the device's literal resolver.
void CleanupShaderSystem();
} // namespace Tarne
