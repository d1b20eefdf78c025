#include "Runtime/ExportGenerated/iPhonePlayer/LightBindings.h"

#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Textures/Texture.h"

namespace Tarne
{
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
        light->SetFlare(PPtr<Flare>::FromInstanceID(flare != nullptr ? flare->GetInstanceID() : 0));
    }
}
} // namespace Tarne
