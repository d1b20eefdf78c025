/*
 * Connects script calls on lights to the native component, and hands native lights to the scripts
 * before their shadow casters are culled. The setters resolve the managed wrapper first and change
 * nothing when that yields no light. The hook runs the other way: it wraps the native light and
 * invokes a static script method with it.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/LightBindings.h"

#include "Runtime/Camera/ShadowMaps.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Textures/Texture.h"

namespace Tarne
{
namespace
{
void CullTerrainShadowCasters(Light& light)
{
    // Fetched on every call rather than kept, so the hook can be installed before the scripts
    // provide the method.
    ScriptingMethod* method = Scripting::GetCommonMethod(kCommonCullAllTerrainsShadowCaster);
    if (method == nullptr)
        return;
    ScriptingObjectPtr managed = Scripting::GetOrCreateManagedObject(&light);
    if (managed == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.Arguments().AddObject(managed);
    invocation.logContextInstanceID = light.GetInstanceID();
    invocation.Invoke();
}
} // namespace

void InstallTerrainShadowCasterCallback()
{
    SetShadowCasterScriptHook(&CullTerrainShadowCasters);
}

void Light_CUSTOM_set_cookie(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    if (Light* light = Scripting::ToNativeObjectOrThrow<Light>(self))
        light->SetCookie(PPtr<Texture>(Scripting::ToNativeObject<Texture>(value)));
}

void Light_CUSTOM_set_flare(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    if (Light* light = Scripting::ToNativeObjectOrThrow<Light>(self))
    {
        const Object* flare = Scripting::ToNativeObjectOfClass(value, Flare::kClassID);
        // The reference is built from an instance ID alone; 0 makes it refer to nothing.
        light->SetFlare(PPtr<Flare>::FromInstanceID(flare != nullptr ? flare->GetInstanceID() : 0));
    }
}
} // namespace Tarne
