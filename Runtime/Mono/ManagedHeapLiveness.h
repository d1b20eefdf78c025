#pragma once
// The managed side of the unused-asset collection: the engine objects that managed code still
// references from the statics of loaded classes, from script instances and from running
// coroutines' enumerators.
//
// The collector moves objects, so the walk keeps no raw managed pointer it has not pinned: every
// object it reaches is held by a pinned collector handle until the walk ends, and only pinned
// objects stand in its visited set and work stack. Other managed threads keep running; a field
// they change during the walk is seen either before or after the change.
//
// Static fields are found through the blocks of static data the runtime registers with its
// collector (one per class and domain, keyed by the class's vtable): only classes whose statics
// exist are read, none is created, and no static constructor runs.

namespace Tarne
{
class ManagedHeapWalk;

// Before the runtime starts (its own classes register their statics while it starts); once per
// process, later calls do nothing.
void StartTrackingStaticData();

// The walk over the runtime's heap; installed with the scripting bridge.
ManagedHeapWalk& GetMonoHeapWalk();
} // namespace Tarne
