#pragma once
// What reading serialized files needs of the object model, which sits above this library: the
// class registry's factories, the object table and the after-load queue. The base class is the
// "no object model" implementation: no class is registered, nothing is produced or loaded and
// the queue stays untouched. The class registry installs its own when its tables are built and
// removes it when they are freed.

#include "Runtime/Utilities/MemoryLabels.h"

#include <string>

namespace Tarne
{
class AwakeFromLoadQueue;
class Object;
struct ClassInfo;
enum ObjectCreationMode : int;

class ObjectProducer
{
public:
    virtual ~ObjectProducer() = default;

    // Classes. Null for an id no class has.
    virtual const ClassInfo* GetClassInfo(int /*classID*/) { return nullptr; }
    // For messages; empty for an unknown id.
    virtual const std::string& ClassIDToString(int classID);
    // An object of the class with the given id (0: allocate one), entered as the mode says; null
    // when the class cannot be produced.
    virtual Object* Produce(int /*classID*/, int /*instanceID*/, MemLabelId /*memLabel*/, ObjectCreationMode /*mode*/)
    {
        return nullptr;
    }
    virtual void SetPersistent(Object& /*object*/, bool /*persistent*/) {}

    // The object table. FindLoadedObject expects the lock held, FindLoadedObjectLocked takes it.
    virtual void LockObjectTable() {}
    virtual void UnlockObjectTable() {}
    virtual Object* FindLoadedObject(int /*instanceID*/) { return nullptr; }
    virtual Object* FindLoadedObjectLocked(int /*instanceID*/) { return nullptr; }
    // Enters an object made on a loading thread; takes the lock.
    virtual void RegisterInstanceID(Object& /*object*/) {}
    virtual void ReserveLowInstanceIDs() {}

    // The after-load queue.
    virtual void AddToAwakeQueue(AwakeFromLoadQueue& /*queue*/, Object& /*object*/) {}
    // Enters every queued object (made on a loading thread) into the object table.
    virtual void RegisterQueuedInstanceIDs(AwakeFromLoadQueue& /*queue*/) {}
    // Runs the after-load step of every queued object, each bucket by ascending instance id.
    virtual void AwakeQueuedObjects(AwakeFromLoadQueue& /*queue*/, int /*awakeMode*/) {}
};

// Never null: without an installed object, the base implementation.
ObjectProducer& GetObjectProducer();
// Null restores the base implementation; the object stays the caller's and must outlive it.
void SetObjectProducer(ObjectProducer* producer);
} // namespace Tarne
