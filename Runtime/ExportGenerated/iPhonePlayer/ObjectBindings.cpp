#include "Runtime/BaseClasses/CloneObject.h"
#include "Runtime/BaseClasses/GameObjectQueries.h"
#include "Runtime/BaseClasses/TextAsset.h"
#include "Runtime/Misc/ApplicationState.h"
#include "Runtime/Misc/ComponentRules.h"
#include "Runtime/ExportGenerated/iPhonePlayer/ObjectBindings.h"
#include "Runtime/Scripting/ScriptingByteArray.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/StringUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <cstring>

namespace Tarne
{
MonoBoolean Object_CUSTOM_CompareBaseObjectsInternal(ScriptingObjectPtr lhs, ScriptingObjectPtr rhs)
{
    return Scripting::CompareBaseObjects(lhs, rhs) ? 1 : 0;
}

ScriptingArrayPtr Object_CUSTOM_FindObjectsOfType(ScriptingObjectPtr type)
{
    return Scripting::FindObjectsOfType(type, Scripting::kFindSceneObjects);
}

ScriptingStringPtr Object_CUSTOM_get_name(ScriptingObjectPtr self)
{
    Object* object = Scripting::ToNativeObjectOrThrow<Object>(self);
    return object != nullptr ? MonoStringNew(object->GetName()) : nullptr;
}

void Object_CUSTOM_set_name(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    if (Object* object = Scripting::ToNativeObjectOrThrow<Object>(self))
        object->SetName(ManagedStringArg{name}.ToUtf8().c_str());
}

void Object_CUSTOM_set_hideFlags(ScriptingObjectPtr self, int flags)
{
    if (Object* object = Scripting::ToNativeObjectOrThrow<Object>(self))
        object->SetHideFlags(static_cast<uint32_t>(flags));
}

ScriptingStringPtr Object_CUSTOM_ToString(ScriptingObjectPtr self)
{
    return MonoStringNew(ObjectToString(Scripting::ToNativeObject<Object>(self)));
}

ScriptingObjectPtr Object_CUSTOM_Internal_CloneSingle(ScriptingObjectPtr data)
{
    Object* source = Scripting::ToNativeObjectOrThrow<Object>(data);
    return source != nullptr ? Scripting::GetOrCreateManagedObject(CloneObject(*source)) : nullptr;
}

ScriptingObjectPtr Object_CUSTOM_INTERNAL_CALL_Internal_InstantiateSingle(ScriptingObjectPtr data,
                                                                         const Vector3f* position,
                                                                         const Quaternionf* rotation)
{
    Object* source = Scripting::ToNativeObjectOrThrow<Object>(data);
    return source != nullptr ? Scripting::GetOrCreateManagedObject(InstantiateObject(*source, *position, *rotation))
                             : nullptr;
}

// The native object is not touched: a wrapper whose object is gone still passes its id on.
void Object_CUSTOM_Destroy(ScriptingObjectPtr object, float delay)
{
    Scripting::DestroyObject(Scripting::GetInstanceIdOfManaged(object), delay);
}

void Object_CUSTOM_DestroyImmediate(ScriptingObjectPtr object, MonoBoolean /*allowDestroyingAssets*/)
{
    if (Object* native = Scripting::ToNativeObject<Object>(object))
        DestroyObjectChecked(native, false);
}

// A null or destroyed target is nothing to keep: the kept list holds live objects only.
void Object_CUSTOM_DontDestroyOnLoad(ScriptingObjectPtr target)
{
    if (Object* native = Scripting::ToNativeObject<Object>(target))
        DontDestroyOnLoad(native);
}

ScriptingStringPtr TextAsset_CUSTOM_get_text(ScriptingObjectPtr self)
{
    TextAsset* asset = Scripting::ToNativeObjectOrThrow<TextAsset>(self);
    return asset != nullptr ? MonoStringNewLength(asset->GetScript().data(), asset->GetScript().size()) : nullptr;
}

ScriptingArrayPtr TextAsset_CUSTOM_get_bytes(ScriptingObjectPtr self)
{
    TextAsset* asset = Scripting::ToNativeObjectOrThrow<TextAsset>(self);
    if (asset == nullptr)
        return nullptr;
    const std::string& bytes = asset->GetScript();
    return NewScriptingByteArray(bytes.data(), bytes.size());
}
} // namespace Tarne
