#pragma once
// What the object model needs of the persistent manager, which owns the objects of serialized
// files. The persistent manager implements this and installs itself; until it does, every id
// that is not in the instance-id map is unknown.

namespace Tarne
{
class Object;

class PersistentObjectServices
{
public:
    virtual ~PersistentObjectServices() = default;

    // The object when it is loaded or being loaded, else read from its file (created normally,
    // marked persistent) and awoken; null when the id is unknown. Called without the object-table
    // lock held.
    virtual Object* LoadObject(int instanceID) = 0;
    // From a thread other than the main thread: the object read with CreateFromLoadingThread and
    // AwakeFromLoadThreaded run on the calling thread; the main thread integrates it later.
    virtual Object* LoadObjectThreaded(int instanceID) = 0;
    // Whether the id can be loaded: its file is open, the object is in it and its class is
    // registered and not abstract.
    virtual bool IsObjectAvailable(int instanceID) = 0;
    // Forgets the id's file identity. destroying: 1 when the object is being destroyed, else 0.
    virtual void MakeObjectUnpersistent(int instanceID, int destroying) = 0;
};

// Null uninstalls.
void SetPersistentObjectServices(PersistentObjectServices* services);
PersistentObjectServices* GetPersistentObjectServices();
} // namespace Tarne
