#include "Runtime/ExportGenerated/iPhonePlayer/ResourcesBindings.h"
#include "Runtime/Mono/ScriptHandles.h"

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Scripting/ScriptingComponentQueries.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Utilities/StringUtility.h"

namespace Tarne
{
ScriptingArrayPtr Resources_CUSTOM_FindObjectsOfTypeAll(ScriptingObjectPtr type)
{
    return Scripting::FindObjectsOfType(type, Scripting::kFindAllObjects);
}

// The entries under the lower-cased path in the resource manager's order: the first of the type
// wins, or the first game object carrying a component of the type gives that component. What the
// taken entry depends on is loaded with it.
ScriptingObjectPtr Resources_CUSTOM_Load(ScriptingStringPtr path, ScriptingObjectPtr type)
{
    if (type == nullptr)
    {
        Scripting::RaiseNullReferenceExceptionWithMessage("(null)");
        return nullptr;
    }
    ScriptingManager* scripting = GetScriptingManagerPtr();
    ResourceManager* resources = GetResourceManager();
    if (scripting == nullptr || resources == nullptr)
        return nullptr;
    ScriptingClassPtr klass = Scripting::ClassFromSystemType(scripting->GetTypeRegistry(), type);
    if (klass == nullptr)
        return nullptr;
    const ResourceManager::Range range = resources->GetPathRange(ToLowerString(ManagedStringArg{path}.ToUtf8()));
    for (auto entry = range.first; entry != range.second; ++entry)
    {
        Object* object = entry->second.Deref();
        ScriptingObjectPtr wrapper = Scripting::GetOrCreateManagedObject(object);
        if (wrapper == nullptr)
            continue;
        ScriptingObjectPtr taken = nullptr;
        if (Scripting::IsSubclassOf(Scripting::GetClassOfObject(wrapper), klass))
            taken = wrapper;
        else if (auto* gameObject = dynamic_pptr_cast<GameObject>(object))
            taken = Scripting::GetComponentOfType(*gameObject, type);
        if (taken != nullptr)
        {
            resources->PreloadDependencies(entry->second.GetInstanceID());
            return taken;
        }
    }
    return nullptr;
}

// Only an asset of a serialized file can be unloaded: it loads again on its next use. Scene
// objects and objects made at run time have no file to come back from and are left alone.
void Resources_CUSTOM_UnloadAsset(ScriptingObjectPtr assetToUnload)
{
    Object* object = Scripting::ToNativeObject<Object>(assetToUnload);
    if (object == nullptr || !object->IsPersistent() || dynamic_pptr_cast<GameObject>(object) != nullptr ||
        dynamic_pptr_cast<Component>(object) != nullptr)
        return;
    Object::LockObjectTable();
    Object::UnregisterObject(object);
    Object::DeleteWithoutUnregister(object);
    Object::UnlockObjectTable();
}

ScriptingObjectPtr Resources_CUSTOM_UnloadUnusedAssets()
{
    return Scripting::CreateManagedAsyncOperation(UnloadUnusedAssetsOperation::Create());
}
} // namespace Tarne
