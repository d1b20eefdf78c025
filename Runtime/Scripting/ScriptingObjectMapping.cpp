/*
 * Ties native engine objects to managed wrappers and serves the script calls that cross between
 * the two, such as type searches, destruction and equality. GetOrCreateManagedObject returns the
 * linked wrapper or allocates one from the vtable table and passes it to BindManagedObject, which
 * links both sides under the object table lock. The way back runs through ToNativeObjectOfClass,
 * which needs InstallObjectMapping for wrappers that carry no cached pointer. The vtable table and
 * the behaviour callbacks are borrowed, so their owner must clear them here before freeing them.
 */
#include "Runtime/Scripting/ScriptingObjectMapping.h"

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/CloneObject.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingThreadAttachment.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/StringUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace Tarne::Scripting
{
namespace
{
constexpr int kMonoBehaviourClassID = 114;
constexpr int kCubemapClassID = 89;
constexpr int kScriptKindScriptableObject = 1;
constexpr uint32_t kHideFlagDontSave = 1u << 2;

MonoVTable* const* s_WrapperVTables = nullptr;
size_t s_WrapperVTableCount = 0;
const BehaviourScripts* s_BehaviourScripts = nullptr;


// Hands out an Object* as void*, the same form BindManagedObject stores in m_CachedPtr, so
// ToNativeObjectOfClass can cast either one back.
void* ResolveInstanceID(int instanceID) { return Object::FindObjectInIDMap(instanceID); }

int ScriptKindOf(Object& behaviour)
{
    return s_BehaviourScripts != nullptr ? s_BehaviourScripts->scriptKind(behaviour) : -1;
}

// Persistent objects are dropped; a game object or an attached component counts only while active
// in the hierarchy. Objects that are neither game object nor component pass.
bool IsKeptInSceneSearch(Object& object)
{
    if (object.IsPersistent())
        return false;
    if (GameObject* gameObject = dynamic_pptr_cast<GameObject>(&object))
        return gameObject->IsActiveInHierarchy();
    if (Component* component = dynamic_pptr_cast<Component>(&object))
    {
        GameObject* gameObject = component->GetGameObjectPtr();
        if (gameObject != nullptr)
            return gameObject->IsActiveInHierarchy();
        // Scriptable objects share the class id of script behaviours but sit on no game object, so
        // only the script kind tells them apart. Without installed callbacks the kind is -1 and
        // the object is left out.
        return object.GetClassID() == kMonoBehaviourClassID && ScriptKindOf(object) == kScriptKindScriptableObject;
    }
    return true;
}
// The class id is tested before the component is fetched, since the static_cast is valid only for
// classes derived from Behaviour.
void DisableBehaviours(GameObject& gameObject)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (gameObject.GetComponentClassIDAtIndex(i) >= 0 &&
            ClassRegistry::IsDerivedFrom(gameObject.GetComponentClassIDAtIndex(i), Behaviour::kClassID))
            if (auto* behaviour = static_cast<Behaviour*>(gameObject.GetComponentAtIndex(i)))
                behaviour->SetEnabled(false);
}
} // namespace

void DestroyObject(int instanceID, float delay)
{
    if (!IsWorldPlaying())
    {
        ErrorAtLine("Destroy may not be called from edit mode! Use DestroyImmediate instead.\nAlso think twice if you "
                    "really want to destroy something in edit mode. Since this will destroy objects permanently.",
                    __LINE__);
        return;
    }
    Object* object = Object::FindObjectInIDMap(instanceID);
    if (object == nullptr)
        return;
    // A NaN delay counts as greater than 0.
    if (delay <= 0.0f)
    {
        if (Behaviour* behaviour = dynamic_pptr_cast<Behaviour>(object))
            behaviour->SetEnabled(false);
        else if (GameObject* gameObject = dynamic_pptr_cast<GameObject>(object))
        {
            DisableBehaviours(*gameObject);
            // One level below only: deeper descendants stay enabled until they go.
            if (auto* transform = static_cast<Transform*>(gameObject->QueryComponentByClassID(Transform::kClassID)))
                for (int i = 0; i < transform->GetChildrenCount(); ++i)
                    if (Transform* child = transform->GetChild(i))
                        if (GameObject* childObject = child->GetGameObjectPtr())
                            DisableBehaviours(*childObject);
        }
    }
    // With a positive delay nothing has been disabled by now, so the object goes on running until
    // its time comes.
    DestroyObjectDelayed(object, delay);
}

void SetWrapperVTables(MonoVTable* const* vtables, size_t count)
{
    s_WrapperVTables = vtables;
    // A null table forces the count to 0, so the range check in InstantiateWrapperForClassID also
    // guards against the null pointer.
    s_WrapperVTableCount = vtables != nullptr ? count : 0;
}

ScriptingObjectPtr InstantiateWrapperForClassID(int classID)
{
    // The cast turns a negative id into a huge value (-1 becomes the largest size_t), so one
    // comparison rejects negative ids and ids past the end.
    if (static_cast<size_t>(classID) >= s_WrapperVTableCount)
        return nullptr;
    MonoVTable* vtable = s_WrapperVTables[static_cast<size_t>(classID)];
    if (vtable == nullptr)
        return nullptr;
    // An attached thread counts as stopped while in native code; it must count as running while it
    // allocates on the managed heap.
    RuntimeCallScope running;
    return mono_object_new_specific(vtable);
}

// Only the pointer is kept, and both callbacks are called without a null test, so a table must
// have both entries filled.
void SetBehaviourScripts(const BehaviourScripts* scripts) { s_BehaviourScripts = scripts; }

ScriptingObjectPtr GetOrCreateManagedObject(Object* native)
{
    if (native == nullptr)
        return nullptr;
    // Read without the lock; if two threads both find nothing here, BindManagedObject decides
    // which wrapper stays.
    if (ScriptingObjectPtr existing = native->GetCachedScriptingObject())
        return existing;
    // A script behaviour's wrapper is its script instance, made with the behaviour.
    if (native->GetClassID() == kMonoBehaviourClassID)
        return nullptr;
    ScriptingObjectPtr wrapper = InstantiateWrapperForClassID(native->GetClassID());
    return wrapper != nullptr ? BindManagedObject(wrapper, native) : nullptr;
}

// Callers must use the returned wrapper, not the one they passed: another thread may have bound
// its own first. Neither argument may be null.
ScriptingObjectPtr BindManagedObject(ScriptingObjectPtr wrapper, Object* native)
{
    Object::LockObjectTable();
    ScriptingObjectPtr bound = native->GetCachedScriptingObject();
    if (bound == nullptr)
    {
        SetCachedPtrOfManaged(wrapper, native);
        SetInstanceIdOfManaged(wrapper, native->GetInstanceID());
        Object::SetCachedScriptingObject(native, wrapper);
        bound = wrapper;
    }
    Object::UnlockObjectTable();
    return bound;
}

ScriptingObjectPtr InstanceIDToManagedObject(int instanceID, bool threadedLoad)
{
    if (instanceID == 0)
        return nullptr;
    if (!threadedLoad)
        return GetOrCreateManagedObject(Object::FindObjectInIDMap(instanceID));
    // Held from the lookup until the wrapper is bound. BindManagedObject takes the lock again on
    // the same thread, so it has to be recursive.
    Object::LockObjectTable();
    if (Object* loaded = Object::FindLoadedObjectLocked(instanceID))
    {
        ScriptingObjectPtr wrapper = GetOrCreateManagedObject(loaded);
        Object::UnlockObjectTable();
        return wrapper;
    }
    Object::UnlockObjectTable();
    return GetOrCreateManagedObject(Object::FindObjectNoLoadThreaded(instanceID));
}

// The class test is what makes the static_cast in ToNativeObject valid.
Object* ToNativeObjectOfClass(ScriptingObjectPtr managed, int classID)
{
    Object* native = static_cast<Object*>(ToNativeObjectPointer(managed));
    return native != nullptr && native->IsDerivedFromClassID(classID) ? native : nullptr;
}

// A live object of the wrong class raises as well, so the exception does not prove that the
// reference was null.
Object* ToNativeObjectOfClassOrThrow(ScriptingObjectPtr managed, int classID)
{
    Object* native = ToNativeObjectOfClass(managed, classID);
    if (native == nullptr)
        RaiseNullReferenceException();
    return native;
}

// Example: for a script class Player derived from TarneEngine.MonoBehaviour, Player is skipped for
// its namespace and its base supplies the id. A TarneEngine class the registry does not know is
// passed over in the same way.
int ClassIDForManagedClass(ScriptingClassPtr klass)
{
    for (ScriptingClassPtr current = klass; current != nullptr; current = GetParentClass(current))
    {
        if (std::strcmp(GetClassNamespace(current), "TarneEngine") != 0)
            continue;
        const char* name = GetClassName(current);
        // Scriptable objects are MonoBehaviour on the native side, so both managed classes give
        // one id and FindObjectsOfType has to compare managed classes as well.
        if (std::strcmp(name, "ScriptableObject") == 0)
            name = "MonoBehaviour";
        const int id = ClassRegistry::StringToClassID(name);
        if (id != -1)
            return id;
    }
    return -1;
}

// Two destroyed objects are equal to each other whatever their ids, because the ids are compared
// only when both sides resolve to a native object.
bool CompareBaseObjects(ScriptingObjectPtr a, ScriptingObjectPtr b)
{
    const bool aNull = ToNativeObjectOfClass(a, Object::kClassID) == nullptr;
    const bool bNull = ToNativeObjectOfClass(b, Object::kClassID) == nullptr;
    if (aNull || bNull)
        return aNull == bNull;
    return GetInstanceIdOfManaged(a) == GetInstanceIdOfManaged(b);
}

ScriptingArrayPtr FindObjectsOfType(ScriptingObjectPtr systemType, int mode)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    ScriptingClassPtr klass = manager != nullptr ? ClassFromSystemType(manager->GetTypeRegistry(), systemType) : nullptr;
    if (klass == nullptr)
    {
        ErrorAtLine("FindAllObjectsOfType: Invalid Type", __LINE__);
        return nullptr;
    }
    const int classID = ClassIDForManagedClass(klass);
    if (classID == -1)
    {
        ErrorAtLine(std::string("FindAllObjectsOfType: The type has to be derived from TarneEngine.Object. Type is ") +
                        GetClassName(klass) + ".",
                    __LINE__);
        return nullptr;
    }
    std::vector<int> ids;
    Object::FindAllDerivedObjectIDs(classID, &ids, false);
    // Sorting makes the result order ascending by instance id, whatever order the search
    // delivered.
    std::sort(ids.begin(), ids.end());

    std::vector<ScriptingObjectPtr> found;
    found.reserve(ids.size());
    for (int id : ids)
    {
        Object* object = Object::FindLoadedObject(id);
        if (object == nullptr)
            continue;
        // Example: hide flags of 5 contain bit 4, so the object is skipped in mode 1 and kept in
        // mode 2.
        if ((object->GetHideFlags() & kHideFlagDontSave) && mode != kFindAllObjects)
            continue;
        if (mode == kFindSceneObjects && !IsKeptInSceneSearch(*object))
            continue;
        ScriptingObjectPtr wrapper = GetOrCreateManagedObject(object);
        if (wrapper == nullptr)
            continue;
        // These native classes may stand for a managed class outside the requested one.
        if ((object->IsDerivedFromClassID(kMonoBehaviourClassID) || object->IsDerivedFromClassID(kCubemapClassID)) &&
            !IsSubclassOf(GetClassOfObject(wrapper), klass))
            continue;
        // The collector does not look into this vector; the wrappers survive through the handles
        // their native objects hold.
        found.push_back(wrapper);
    }
    // A valid type without matches yields an empty array, while an invalid type yields null.
    MonoArray* array = mono_array_new(mono_domain_get(), klass, found.size());
    for (size_t i = 0; i < found.size(); ++i)
        mono_array_setref(array, i, found[i]);
    return array;
}

int TagFromName(ScriptingStringPtr name)
{
    const std::string text = ManagedStringArg{name}.ToUtf8();
    const int tag = StringToTag(text);
    if (tag == -1)
        RaiseTarneException("Tag: %s is not defined!", text.c_str());
    return tag;
}

// The record's first word is 0 before the first wrapper, else a handle whose target may have been
// collected. A dead handle is freed before a new one replaces it, or it would leak.
ScriptingObjectPtr GetOrCreateHandleWrapper(void* record, ScriptingClassPtr klass)
{
    if (record == nullptr)
        return nullptr;
    uint32_t& handle = *static_cast<uint32_t*>(record);
    if (handle != 0)
    {
        if (ScriptingObjectPtr alive = GetGCHandleTarget(handle))
            return alive;
        Scripting::FreeGCHandle(handle);
        handle = 0;
    }
    ScriptingObjectPtr managed = NewObject(klass);
    if (managed == nullptr)
        return nullptr;
    handle = NewGCHandle(managed);
    // The first field begins right after the object header, so klass must declare a pointer-sized
    // plain value there.
    void** firstField = reinterpret_cast<void**>(reinterpret_cast<char*>(managed) + sizeof(MonoObject));
    *firstField = record;
    return managed;
}

ScriptingClassPtr GetScriptClassOfBehaviour(Object& behaviour)
{
    ScriptingObjectPtr instance = behaviour.GetCachedScriptingObject();
    return instance != nullptr ? GetClassOfObject(instance) : nullptr;
}

int ScriptExecutionOrderOf(Object& behaviour)
{
    return s_BehaviourScripts != nullptr ? s_BehaviourScripts->executionOrder(behaviour) : 0;
}

void InstallObjectMapping() { SetInstanceIdResolver(&ResolveInstanceID); }

// Wrappers with a cached pointer still resolve afterwards; only the fallback by id stops.
void UninstallObjectMapping() { SetInstanceIdResolver(nullptr); }
} // namespace Tarne::Scripting
