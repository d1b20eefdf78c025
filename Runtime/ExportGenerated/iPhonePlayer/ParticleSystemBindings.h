#pragma once
// Internal calls of the particle system and of the legacy emitter (bound through the property
// binders to its setters).

#include "Runtime/ParticleSystem/ParticleEmitter.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/Scripting/ScriptingTypes.h"

#include <mono/utils/mono-publib.h>

namespace Tarne
{
// Waits for the particle jobs, then advances the system by t seconds (restarting it first).
void ParticleSystem_CUSTOM_Internal_Simulate(ScriptingObjectPtr self, float t, MonoBoolean restart);
} // namespace Tarne
