#include "Runtime/ExportGenerated/iPhonePlayer/ParticleSystemBindings.h"

#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"

namespace Tarne
{
void ParticleSystem_CUSTOM_Internal_Simulate(ScriptingObjectPtr self, float t, MonoBoolean restart)
{
    ParticleSystem* system = Scripting::ToNativeObjectOrThrow<ParticleSystem>(self);
    if (system == nullptr)
        return;
    ParticleSystem::SyncJobs();
    system->Simulate(t, restart != 0);
}
} // namespace Tarne
