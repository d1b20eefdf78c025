#pragma once
// Frees every loaded object that nothing live refers to: a mark-and-sweep over the object graph
// from the scene, the managers, DontSave objects and, with the managed walk, the objects that
// managed code still holds; then closes the serialized files no longer needed. Main thread only.

namespace Tarne
{
class Object;

// The walk over the managed heap that finds the engine objects managed code references. The
// scripting bridge implements it; without one the collection sees native references only.
class ManagedHeapWalk
{
public:
    using Report = void (*)(int instanceID, void* userData);

    virtual ~ManagedHeapWalk() = default;
    // Stops the managed world; every engine object reached from now on is reported.
    virtual void Begin(int objectCount, Report report, void* userData) = 0;
    virtual void WalkStatics() = 0;
    // The script behaviour's managed instance and its running coroutines.
    virtual void WalkFromBehaviour(Object& behaviour) = 0;
    // Restarts the managed world.
    virtual void End() = 0;
};

// Null uninstalls.
void SetManagedHeapWalk(ManagedHeapWalk* walk);

void UnloadUnusedAssets(bool includeManagedHeap);
} // namespace Tarne
