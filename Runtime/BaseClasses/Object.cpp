/*
 * Gives objects their instance ids, finds them by id and destroys them. Produce builds an object
 * with its class's factory and enters it in the id map; the lookups read that map, and some ask
 * the persistent object services to load what is absent. Destruction first notifies listeners,
 * then removes the map entry, then frees the memory. The map and the id counter are shared under
 * one recursive mutex, so the NoLock variants expect the caller to hold it. CreateInstanceIDMap
 * has to run before objects can be registered.
 */
#include "Runtime/BaseClasses/Object.h"

#include "Runtime/BaseClasses/EventManager.h"
#include "Runtime/BaseClasses/InstanceIdMap.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Serialize/PersistentObjectServices.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MainThread.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>
#include <atomic>

namespace Tarne
{
namespace
{
// Guards the map and the id counter. Recursive: listeners of a destroyed object run with it held
// and may destroy further objects.
Mutex s_ObjectTableMutex;
InstanceIdMap* s_IDToPointer = nullptr;
// Grows when an entry is erased and when the map is created or destroyed. A changed count tells a
// reader that a pointer it looked up earlier may be stale.
std::atomic<uint32_t> s_IDMapRemovals{0};
// Run-time ids descend in steps of 2 from here; never reused.
int32_t s_LowestInstanceID = -10;

ScriptingBridge* s_Scripting = nullptr;

bool s_WorldPlaying = true;
std::atomic<bool> s_DisableImmediateDestruction{false};

bool InsertIntoMap(Object* object)
{
    // Without a map nothing is registered and no error is reported. The object still exists but
    // cannot be found by id.
    if (s_IDToPointer == nullptr)
        return false;
    if (s_IDToPointer->Insert(object->GetInstanceID(), object))
        return true;
    // Keep the mapped object reachable: overwriting would orphan it, and destroying either one
    // later would erase the other's entry.
    ErrorAtLine(Format("Instance id %d is already in use by another object; the %s is not registered.",
                       object->GetInstanceID(), object->GetClassName().c_str()),
                __LINE__, object->GetInstanceID());
    return false;
}
} // namespace

// The bridge is not owned here. Handles are released through whichever bridge is set at that
// moment, so it should stay in place while wrappers are cached.
void SetScriptingBridge(ScriptingBridge* bridge) { s_Scripting = bridge; }
ScriptingBridge* GetScriptingBridge() { return s_Scripting; }

bool ScriptingBridge::AcceptsAsManagedString(const std::string& text) const
{
    return IsValidUtf8(text.c_str());
}

Object::Object(MemLabelId memLabel, ObjectCreationMode /*mode*/)
{
    m_Bits = static_cast<uint32_t>(memLabel) & kMemLabelMask;
}

Object::~Object()
{
    // Releases the pin on the wrapper, which would otherwise outlast the native object.
    if (m_CachedScriptingObject != nullptr)
        SetCachedScriptingObject(this, nullptr);
}

void Object::SetHideFlags(uint32_t flags)
{
    // Only the low four bits are kept, so 0x13 is stored as 3. The other fields packed into m_Bits
    // stay as they were.
    m_Bits = (m_Bits & ~kHideFlagsMask) | ((flags & 0xFu) << kHideFlagsShift);
}

void Object::RefreshClassIDBits()
{
    // Caches the class id in m_Bits. This cannot happen in the constructor of Object, where a
    // virtual call does not yet reach the derived class, so it is done when the id is assigned or
    // registered.
    m_Bits = (m_Bits & ~kClassIDMask) | ((static_cast<uint32_t>(GetClassIDVirtual()) << kClassIDShift) & kClassIDMask);
}

void Object::SetCachedScriptingObject(Object* object, ScriptingObjectPtr wrapper)
{
    if (wrapper != nullptr)
    {
        if (object->m_CachedScriptingObject != nullptr)
            SetCachedScriptingObject(object, nullptr); // never leak the previous pin
        // Without a bridge the wrapper is cached with handle 0, that is, unpinned.
        object->m_GCHandle = s_Scripting != nullptr ? s_Scripting->NewPinnedGCHandle(wrapper) : 0;
        object->m_CachedScriptingObject = wrapper;
        return;
    }
    if (object->m_CachedScriptingObject == nullptr)
        return;
    if (s_Scripting != nullptr)
    {
        // The wrapper is detached while its handle still pins it. Freeing the handle first would
        // let the collector move or reclaim it before this call.
        s_Scripting->ClearCachedPtr(object->m_CachedScriptingObject);
        s_Scripting->FreeGCHandle(object->m_GCHandle);
    }
    object->m_GCHandle = 0;
    object->m_CachedScriptingObject = nullptr;
}

void Object::SetPersistent(Object* object, bool persistent)
{
    if (persistent)
        object->m_Bits |= kPersistentBit;
    else
        object->m_Bits &= ~kPersistentBit;
}

// Creation and registration

Object* Object::Produce(int classID, int instanceID, MemLabelId memLabel, ObjectCreationMode mode)
{
    const ClassInfo* info = ClassRegistry::GetClassInfo(classID);
    if (info == nullptr || info->factory == nullptr)
        return nullptr;
    Object* object = info->factory(memLabel, mode);
    if (object == nullptr)
        return nullptr;
    // Id 0 asks for a fresh run-time id, and the object is then registered in every mode, with
    // CreateNoLock relying on the caller's lock.
    if (instanceID == 0)
    {
        if (mode == CreateNoLock)
            AllocateInstanceIDNoLock(object);
        else
            AllocateInstanceID(object);
        return object;
    }
    object->m_InstanceID = instanceID;
    object->RefreshClassIDBits();
    // With a given id, a mode other than these two leaves the object out of the map until
    // RegisterInstanceID is called. If the id is already taken, the object is still returned but
    // lookups keep finding the earlier one.
    if (mode == CreateNormal)
        RegisterInstanceIDLocked(object);
    else if (mode == CreateNoLock)
        RegisterInstanceIDNoLock(object);
    return object;
}

void Object::AllocateInstanceIDNoLock(Object* object)
{
    // The step comes before the use, so the first id is -12, then -14. Run-time ids are therefore
    // negative and even.
    s_LowestInstanceID -= 2;
    object->m_InstanceID = s_LowestInstanceID;
    object->RefreshClassIDBits();
    InsertIntoMap(object);
}

void Object::AllocateInstanceID(Object* object)
{
    MutexLock lock(s_ObjectTableMutex);
    AllocateInstanceIDNoLock(object);
}

bool Object::RegisterInstanceIDNoLock(Object* object) { return InsertIntoMap(object); }

bool Object::RegisterInstanceIDLocked(Object* object)
{
    MutexLock lock(s_ObjectTableMutex);
    return InsertIntoMap(object);
}

bool Object::RegisterInstanceID(Object* object)
{
    // The class bits are refreshed before the lock is taken, so the object is complete when other
    // threads can find it.
    object->RefreshClassIDBits();
    return RegisterInstanceIDLocked(object);
}

void Object::ReserveLowInstanceIDs()
{
    MutexLock lock(s_ObjectTableMutex);
    // Moves the counter down only, so ids already given out are not repeated. The next run-time id
    // is then -10002.
    if (s_LowestInstanceID > -10000)
        s_LowestInstanceID = -10000;
}

// Lookups

Object* Object::FindLoadedObject(int instanceID)
{
    // Takes no lock. Code that may run beside changes to the map should use FindLoadedObjectLocked
    // or hold the mutex.
    return s_IDToPointer != nullptr ? s_IDToPointer->Find(instanceID) : nullptr;
}

Object* Object::FindLoadedObjectLocked(int instanceID)
{
    MutexLock lock(s_ObjectTableMutex);
    return FindLoadedObject(instanceID);
}

Object* Object::GetObjectFromInstanceID(int instanceID)
{
    PersistentObjectServices* persistent = GetPersistentObjectServices();
    // Only positive ids can be loaded; 0 and the negative run-time ids have nothing stored behind
    // them. The id map is not consulted here.
    if (instanceID <= 0 || persistent == nullptr)
        return nullptr;
    return persistent->LoadObject(instanceID);
}

Object* Object::FindObjectNoLoadThreaded(int instanceID)
{
    if (CurrentThreadIsMainThread())
        return FindObjectInIDMap(instanceID);
    // Other threads look in the map under the lock, which is released before the threaded load
    // begins.
    if (Object* found = FindLoadedObjectLocked(instanceID))
        return found;
    PersistentObjectServices* persistent = GetPersistentObjectServices();
    if (instanceID <= 0 || persistent == nullptr)
        return nullptr;
    return persistent->LoadObjectThreaded(instanceID);
}

bool Object::IsPersistentObjectAvailable(int instanceID)
{
    // A loaded object counts as available whatever its id; otherwise the services are asked,
    // without loading anything here.
    if (FindLoadedObject(instanceID) != nullptr)
        return true;
    PersistentObjectServices* persistent = GetPersistentObjectServices();
    return instanceID > 0 && persistent != nullptr && persistent->IsObjectAvailable(instanceID);
}

void Object::RemoveLoadedIDs(int* ids, int count)
{
    for (int i = 0; i < count; ++i)
        if (FindLoadedObject(ids[i]) != nullptr)
            ids[i] = 0;
}

namespace
{
template <class Out, class Make>
int CollectDerived(int classID, std::vector<Out>* out, bool sorted, Make make)
{
    int found = 0;
    if (s_IDToPointer == nullptr)
        return 0;
    // Remembers where the new results start. Entries the caller already had in the vector are
    // neither sorted nor counted.
    const size_t first = out != nullptr ? out->size() : 0;
    s_IDToPointer->ForEach([&](int32_t, Object* object) {
        if (object == nullptr || !object->IsDerivedFromClassID(classID))
            return;
        ++found;
        if (out != nullptr)
            out->push_back(make(object));
    });
    if (out != nullptr && sorted)
        std::sort(out->begin() + static_cast<std::ptrdiff_t>(first), out->end(),
                  [](const Out& a, const Out& b) {
                      // Pointers are ordered by instance id, not by address, which keeps the order
                      // repeatable. Since run-time ids descend, -14 comes before -12 and newer
                      // objects come first.
                      if constexpr (std::is_pointer_v<Out>)
                          return a->GetInstanceID() < b->GetInstanceID();
                      else
                          return a < b;
                  });
    return found;
}
} // namespace

int Object::FindAllDerivedObjectIDs(int classID, std::vector<int>* out, bool sorted)
{
    return CollectDerived(classID, out, sorted, [](Object* o) { return o->GetInstanceID(); });
}

int Object::FindAllDerivedObjects(int classID, std::vector<Object*>* out, bool sorted)
{
    return CollectDerived(classID, out, sorted, [](Object* o) { return o; });
}

// Destruction

void Object::UnregisterObject(Object* object)
{
    if (object->m_EventList != nullptr)
    {
        // Listeners run while the object is still mapped and has its id, so they can look it up.
        // The list is removed only afterwards.
        object->InvokeEvent(kWillDestroyEvent);
        GetEventManager().RemoveAllEvents(object->m_EventList);
        object->m_EventList = nullptr;
    }
    // Only the object's own entry: an id that maps another object (a refused duplicate) stays.
    if (s_IDToPointer != nullptr && s_IDToPointer->Find(object->m_InstanceID) == object)
    {
        s_IDToPointer->Erase(object->m_InstanceID);
        s_IDMapRemovals.fetch_add(1, std::memory_order_relaxed);
    }
    // From here on the object has no identity, so anything that needs its id must come earlier.
    object->m_InstanceID = 0;
}

void Object::DeleteWithoutUnregister(Object* object) { TARNE_DELETE(object, object->GetMemoryLabel()); }

void Object::DeleteObject(Object* object)
{
    // Unregistering first means no lookup can return the object while its memory is being freed.
    UnregisterObject(object);
    DeleteWithoutUnregister(object);
}

void Object::DestroyAndUnregister(Object* object)
{
    if (object == nullptr)
        return;
    if (object->IsPersistent())
    {
        // Must precede DeleteObject, which resets the id this call needs. It also runs before the
        // table mutex is taken here.
        if (PersistentObjectServices* persistent = GetPersistentObjectServices())
            persistent->MakeObjectUnpersistent(object->m_InstanceID, 1);
        SetPersistent(object, false);
    }
    MutexLock lock(s_ObjectTableMutex);
    DeleteObject(object);
}

void Object::UnloadPersistentObject(int instanceID)
{
    if (PersistentObjectServices* persistent = GetPersistentObjectServices())
        persistent->MakeObjectUnpersistent(instanceID, 0);
    MutexLock lock(s_ObjectTableMutex);
    // Lookup and deletion share one lock, so no other thread can remove the object in between. An
    // id that is not loaded deletes nothing.
    if (Object* object = FindLoadedObject(instanceID))
        DeleteObject(object);
}

void Object::LockObjectTable() { s_ObjectTableMutex.Lock(); }
void Object::UnlockObjectTable() { s_ObjectTableMutex.Unlock(); }
Mutex& Object::ObjectTableMutex() { return s_ObjectTableMutex; }

void Object::CreateInstanceIDMap(uint32_t expectedEntries)
{
    MutexLock lock(s_ObjectTableMutex);
    // A second call keeps the existing map and ignores the new size.
    if (s_IDToPointer == nullptr)
        s_IDToPointer = TARNE_NEW(InstanceIdMap, kMemBaseObject)(expectedEntries);
    s_IDMapRemovals.fetch_add(1, std::memory_order_relaxed);
}

void Object::DestroyInstanceIDMap()
{
    MutexLock lock(s_ObjectTableMutex);
    TARNE_DELETE(s_IDToPointer, kMemBaseObject);
    // With the pointer null, lookups return null and registration is refused until the map is
    // created again.
    s_IDToPointer = nullptr;
    s_IDMapRemovals.fetch_add(1, std::memory_order_relaxed);
}

InstanceIdMap* Object::GetInstanceIDMap() { return s_IDToPointer; }

uint32_t GetInstanceIDMapRemovalCount() { return s_IDMapRemovals.load(std::memory_order_relaxed); }

bool IsWorldPlaying() { return s_WorldPlaying; }
void SetDisableImmediateDestruction(bool disable) { s_DisableImmediateDestruction = disable; }
bool GetDisableImmediateDestruction() { return s_DisableImmediateDestruction; }
TARNE_IMPLEMENT_TRANSFERS(Object)

template <class TransferFunction>
void EditorExtension::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
TARNE_IMPLEMENT_TRANSFERS(EditorExtension)

LocalIdentifier Object::InstanceIDToLocalIdentifier(int instanceID)
{
    // The qualified name picks the namespace function. Unqualified, it would find this member and
    // call itself without end.
    return ::Tarne::InstanceIDToLocalIdentifier(instanceID);
}

int Object::LocalIdentifierToInstanceID(LocalIdentifier identifier)
{
    return ::Tarne::LocalIdentifierToInstanceID(identifier);
}
} // namespace Tarne
