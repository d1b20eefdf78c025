#pragma once
// The root of every engine object: instance id, the flag word (memory label, hide flags,
// persistent bit, class id), the event-listener chain and the managed wrapper link. Objects are
// owned by the instance-id map and destroyed only through DestroyAndUnregister and its kin.

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/EngineClassTable.h"
#include "Runtime/BaseClasses/ScriptingBridge.h"
#include "Runtime/Serialize/LocalIdentifiers.h"
#include "Runtime/Utilities/MemoryLabels.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Tarne
{
class BinaryWriteTransfer;
class BinaryReadTransfer;
class PPtrRemapTransfer;
class TypeTreeTransfer;
class InstanceIdMap;
class Mutex;

// Event kinds of listener chains.
enum ObjectEventKind : int
{
    kBecameVisibleEvent = 0,
    kBecameInvisibleEvent = 1,
    kWillDestroyEvent = 2,
};
using EventCallback = void (*)(void* userData, Object* sender, int eventKind);
struct EventEntry;

// A class's four transfer overrides, all running the class's one Transfer routine (a flat list
// of fields in stored order that starts with Super::Transfer). TARNE_IMPLEMENT_TRANSFERS(Class)
// in the class's .cpp defines them (Runtime/BaseClasses/TransferOverrides.h).
#define TARNE_DECLARE_TRANSFERS()                                                                                      \
    void TransferWrite(BinaryWriteTransfer& transfer) override;                                                        \
    void TransferRead(BinaryReadTransfer& transfer) override;                                                          \
    void TransferRemapPPtrs(PPtrRemapTransfer& transfer) override;                                                     \
    void TransferTypeTree(TypeTreeTransfer& transfer) override;                                                        \
    template <class TransferFunction>                                                                                  \
    void Transfer(TransferFunction& transfer)

class Object
{
public:
    static constexpr std::string_view kClassName = "Object";
    static constexpr int kClassID = EngineClassID(kClassName);

    // Flag word layout.
    static constexpr uint32_t kMemLabelBits = 14;
    static constexpr uint32_t kMemLabelMask = (1u << kMemLabelBits) - 1;
    static constexpr uint32_t kHideFlagsShift = 15;
    static constexpr uint32_t kHideFlagsMask = 0xFu << kHideFlagsShift;
    static constexpr uint32_t kPersistentBit = 1u << 19;
    static constexpr uint32_t kClassIDShift = 20;
    static constexpr uint32_t kClassIDMask = 0xFFFu << kClassIDShift;

    Object(MemLabelId memLabel, ObjectCreationMode mode);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Releases what must be released on the main thread; whether anything was.
    virtual bool MainThreadCleanup() { return false; }
    virtual void AwakeFromLoad(int /*awakeMode*/) {}
    virtual void AwakeFromLoadThreaded() {}
    virtual void CheckConsistency() {}
    virtual void Reset() {}
    virtual void ResetFromContext() {}
    virtual const char* GetName() const { return ""; }
    virtual void SetName(const char* /*name*/) {}
    virtual bool ClassFlagQuery() const { return false; }
    virtual void SetHideFlags(uint32_t flags);
    virtual int GetRuntimeMemorySize() const { return 0; }
    virtual int GetClassIDVirtual() const { return kClassID; }
    virtual bool IsScriptBacked() const { return false; }
    // Serialization through the four transfer kinds; the base has no fields. The type-tree form
    // wraps the fields in a "Base" node typed by the most derived class that overrides these.
    virtual void TransferWrite(BinaryWriteTransfer& transfer);
    virtual void TransferRead(BinaryReadTransfer& transfer);
    virtual void TransferRemapPPtrs(PPtrRemapTransfer& transfer);
    virtual void TransferTypeTree(TypeTreeTransfer& transfer);
    template <class TransferFunction>
    void Transfer(TransferFunction&)
    {
    }

    // How references are stored in the file being read or written (through the persistent
    // manager's mapping; (0, 0) and 0 when none is installed or the id is unknown).
    static LocalIdentifier InstanceIDToLocalIdentifier(int instanceID);
    static int LocalIdentifierToInstanceID(LocalIdentifier identifier);

    int GetInstanceID() const { return m_InstanceID; }
    // From the flag word: set when the object gets its id, so it needs no virtual call.
    int GetClassID() const { return static_cast<int>(m_Bits >> kClassIDShift); }
    MemLabelId GetMemoryLabel() const { return static_cast<MemLabelId>(m_Bits & kMemLabelMask); }
    uint32_t GetHideFlags() const { return (m_Bits & kHideFlagsMask) >> kHideFlagsShift; }
    bool IsPersistent() const { return (m_Bits & kPersistentBit) != 0; }
    bool IsDerivedFromClassID(int classID) const { return ClassRegistry::IsDerivedFrom(GetClassID(), classID); }
    const std::string& GetClassName() const { return ClassRegistry::ClassIDToString(GetClassID()); }

    ScriptingObjectPtr GetCachedScriptingObject() const { return m_CachedScriptingObject; }
    uint32_t GetGCHandle() const { return m_GCHandle; }
    static void SetCachedScriptingObject(Object* object, ScriptingObjectPtr wrapper);

    // Listener chain (main thread, or under the object-table lock during destruction). Callbacks
    // may add and remove listeners of the object they are invoked for.
    void AddEvent(EventCallback callback, void* userData);
    void RemoveEvent(EventCallback callback, void* userData);
    void InvokeEvent(int eventKind);
    bool HasEvents() const { return m_EventList != nullptr; }

    // Creation and registration.
    static Object* Produce(int classID, int instanceID, MemLabelId memLabel, ObjectCreationMode mode);
    static void AllocateInstanceID(Object* object);
    static void AllocateInstanceIDNoLock(Object* object);
    // Enter an object whose id is already set. False (reported) when the id maps another object;
    // that object stays mapped.
    static bool RegisterInstanceIDNoLock(Object* object);
    static bool RegisterInstanceIDLocked(Object* object);
    // Refreshes the class-id bits first; for objects made on a loading thread. Takes the lock.
    static bool RegisterInstanceID(Object* object);
    static void SetPersistent(Object* object, bool persistent);
    // Used by the loader to give a produced object its file's id.
    void SetInstanceID(int instanceID) { m_InstanceID = instanceID; }
    void RefreshClassIDBits();

    // Lookups.
    static Object* FindLoadedObject(int instanceID);
    static Object* FindLoadedObjectLocked(int instanceID);
    static Object* GetObjectFromInstanceID(int instanceID);
    static Object* FindObjectInIDMap(int instanceID)
    {
        if (instanceID == 0)
            return nullptr;
        if (Object* found = FindLoadedObject(instanceID))
            return found;
        return GetObjectFromInstanceID(instanceID);
    }
    static Object* FindObjectNoLoadThreaded(int instanceID);
    static bool IsPersistentObjectAvailable(int instanceID);
    static void RemoveLoadedIDs(int* ids, int count);
    static int FindAllDerivedObjectIDs(int classID, std::vector<int>* out, bool sorted);
    static int FindAllDerivedObjects(int classID, std::vector<Object*>* out, bool sorted);

    // Destruction. Objects are freed under the label in their flag word.
    static void DestroyAndUnregister(Object* object);
    static void DeleteObject(Object* object); // object-table lock held
    static void UnregisterObject(Object* object);
    static void UnloadPersistentObject(int instanceID);
    static void DeleteWithoutUnregister(Object* object);

    static void LockObjectTable();
    static void UnlockObjectTable();
    static Mutex& ObjectTableMutex();
    // Lowers the run-time id counter to -10000 once the global managers are loaded.
    static void ReserveLowInstanceIDs();

    // The map's lifetime follows the class registry (created and freed there).
    static void CreateInstanceIDMap(uint32_t expectedEntries);
    static void DestroyInstanceIDMap();
    static InstanceIdMap* GetInstanceIDMap();

private:
    int32_t m_InstanceID = 0;
    uint32_t m_Bits = 0;
    EventEntry* m_EventList = nullptr;
    uint32_t m_GCHandle = 0;
    ScriptingObjectPtr m_CachedScriptingObject = nullptr;
};

class EditorExtension : public Object
{
public:
    static constexpr std::string_view kClassName = "EditorExtension";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Object;

    EditorExtension(MemLabelId memLabel, ObjectCreationMode mode) : Object(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    virtual bool IsPrefab() const { return false; }
    TARNE_DECLARE_TRANSFERS();
};

template <class ObjectT>
struct ObjectModelTraits;

// What the whole-object serialization operations (Runtime/Serialize/ObjectSerialization.h) need
// of the object model beyond Object's own members.
template <class T>
    requires std::is_base_of_v<Object, T>
struct ObjectModelTraits<T>
{
    // The registered size of the object's class (0 for an unregistered class).
    static size_t GetInstanceSize(const Object& object)
    {
        const ClassInfo* info = ClassRegistry::GetClassInfo(object.GetClassID());
        return info != nullptr ? static_cast<size_t>(info->size) : 0;
    }
};

// Casts by the class-id bits; null when the object is not of class T or below it.
template <class T>
T* dynamic_pptr_cast(Object* object)
{
    if (object == nullptr || !object->IsDerivedFromClassID(T::kClassID))
        return nullptr;
    return static_cast<T*>(object);
}

bool IsWorldPlaying();
void SetDisableImmediateDestruction(bool disable);
bool GetDisableImmediateDestruction();
} // namespace Tarne
