#pragma once
// Engine objects and their managed wrappers. A native object has at most one wrapper; while they
// are linked the wrapper's m_InstanceID is the object's id, its m_CachedPtr the object's address,
// and the object holds a pinned handle on the wrapper. Unlinking clears m_CachedPtr and keeps the
// id, so a script still holding the wrapper sees an object that no longer exists. Main thread,
// except the threaded form of InstanceIDToManagedObject.
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Scripting/ScriptingObjectLayout.h"
#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstddef>

namespace Tarne
{
class GameObject;

namespace Scripting
{
// The wrapper vtables by class id (the script runtime manager's table); null clears them.
void SetWrapperVTables(MonoVTable* const* vtables, size_t count);
// A new object of the wrapper class of a class id, allocated from its cached vtable; null when the
// class id has none.
ScriptingObjectPtr InstantiateWrapperForClassID(int classID);

ScriptingObjectPtr GetOrCreateManagedObject(Object* native);
inline ScriptingObjectPtr ObjectToScriptingObject(Object* native) { return GetOrCreateManagedObject(native); }
// The first wrapper bound wins: a second one for the same object is left untouched.
ScriptingObjectPtr BindManagedObject(ScriptingObjectPtr wrapper, Object* native);
ScriptingObjectPtr InstanceIDToManagedObject(int instanceID, bool threadedLoad);

// The native object a reference stands for (its cached pointer, else its id looked up or loaded),
// accepted only when its class derives from the class id; null for null.
Object* ToNativeObjectOfClass(ScriptingObjectPtr managed, int classID);
template <class T>
T* ToNativeObject(ScriptingObjectPtr managed)
{
    return static_cast<T*>(ToNativeObjectOfClass(managed, T::kClassID));
}
// Raises NullReferenceException (and answers null) when there is no such object.
Object* ToNativeObjectOfClassOrThrow(ScriptingObjectPtr managed, int classID);
template <class T>
T* ToNativeObjectOrThrow(ScriptingObjectPtr managed)
{
    return static_cast<T*>(ToNativeObjectOfClassOrThrow(managed, T::kClassID));
}

// The engine class id of a managed class or its nearest TarneEngine base; -1 when none.
int ClassIDForManagedClass(ScriptingClassPtr klass);
// Engine-object equality: a destroyed object equals null.
bool CompareBaseObjects(ScriptingObjectPtr a, ScriptingObjectPtr b);

// Mode 1: scene objects (the managed FindObjectsOfType); mode 2: everything loaded.
enum FindObjectsMode
{
    kFindSceneObjects = 1,
    kFindAllObjects = 2,
};
ScriptingArrayPtr FindObjectsOfType(ScriptingObjectPtr systemType, int mode);

// Destroy from scripts: refused (reported) in edit mode; nothing for an id that resolves to no
// object. With a delay of 0 or less the behaviours that would run meanwhile are disabled at once
// (a behaviour itself; a game object's own and its direct children's); the destruction is queued.
void DestroyObject(int instanceID, float delay);

// Raises TarneException for a name the tag manager does not know.
int TagFromName(ScriptingStringPtr name);

// Handle records (native records that are not engine objects) keep a collector handle of their
// managed object in their first word; the managed object's first field holds the record.
ScriptingObjectPtr GetOrCreateHandleWrapper(void* record, ScriptingClassPtr klass);

// The managed class of a script behaviour: the class of its script instance; null without one.
ScriptingClassPtr GetScriptClassOfBehaviour(Object& behaviour);

// What the mapping asks of the scripts of behaviours; the script runtime manager answers. Without
// it every behaviour has no script (kind -1, order 0).
struct BehaviourScripts
{
    int (*scriptKind)(Object& behaviour);
    int (*executionOrder)(Object& behaviour);
};
void SetBehaviourScripts(const BehaviourScripts* scripts);
int ScriptExecutionOrderOf(Object& behaviour);

// Lets managed references resolve by instance id. Started with the script runtime.
void InstallObjectMapping();
void UninstallObjectMapping();
} // namespace Scripting
} // namespace Tarne
