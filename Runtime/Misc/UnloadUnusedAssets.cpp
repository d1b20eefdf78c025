/*
 * Sweeps loaded objects in four phases: list them and mark the roots, index the unmarked ones by
 * instance id, spread marks along references, then delete what is left unmarked. Collector carries
 * the state between phases: Mark turns an id into an entry, MarkIndex flags it and queues it, and
 * Follow reports the references of a queued entry back to Mark. The id index leaves out the roots,
 * which are flagged before it is built, so an id that finds no entry needs no work. Sweeping goes
 * by id and looks each object up again, because script callbacks run between the marking and the
 * deletion.
 */
#include "Runtime/Misc/UnloadUnusedAssets.h"

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/InstanceIdMap.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/ScriptingBridge.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Serialize/GenerateIDFunctor.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PlatformServices.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Tarne
{
namespace
{
// Null until SetManagedHeapWalk installs a walk. While it is null, includeManagedHeap has no
// effect and marking follows native references alone.
ManagedHeapWalk* s_ManagedHeapWalk = nullptr;

constexpr int kMonoBehaviourClassID = 114;
constexpr int kAssetBundleClassID = 142;
constexpr int kDontSaveHideFlag = 4;
// Below this the positive ids of unmarked objects index a direct table.
constexpr int kDirectTableLimit = 64000;
// Reference remap over every field, strong references and all.
constexpr uint32_t kCollectorTransferOptions = 0x2002000;

// Classes whose objects are kept when reached but whose references are never followed.
bool IsLeafClass(int classID)
{
    // A leaf keeps itself alive but nothing it refers to. An asset bundle, for one, is a root
    // below, yet the assets it refers to must be reached some other way to survive.
    switch (classID)
    {
    case 27: // Texture
    case 28: // Texture2D
    case 43: // Mesh
    case 78: // TagManager
    case 84: // RenderTexture
    case 89: // Cubemap
    case 94: // ScriptMapper
    case 115: // MonoScript
    case 142: // AssetBundle
    case 147: // ResourceManager
    case 149: // NetworkManager
    case 150: // PreloadData
        return true;
    default:
        return false;
    }
}

// One candidate for unloading. Its position in the entries vector is its identity during marking,
// so entries must not be reordered or removed once indices have been handed out.
struct Entry
{
    Object* object;
    int classID;
    bool marked;
    bool persistent;
};

// Plugs into the PPtr remap transfer as its id generator, which turns a pass meant for rewriting
// references into a visit of each one.
class Collector : public GenerateIDFunctor
{
public:
    std::vector<Entry> entries;
    std::vector<int> markStack;
    std::unordered_map<int, int> idToIndex; // ids outside the direct table
    std::vector<int> direct;                // positive id -> entry index, -1 for none

    int GenerateInstanceID(int oldInstanceID, uint32_t) override
    {
        Mark(oldInstanceID);
        // Returning the same id leaves the visited reference unchanged; marking must not alter the
        // objects it walks.
        return oldInstanceID;
    }

    void MarkIndex(int index)
    {
        // The flag is set before the push, so an entry enters the stack at most once. This is what
        // ends the walk on cycles, such as two assets that refer to each other.
        Entry& entry = entries[static_cast<size_t>(index)];
        if (entry.marked)
            return;
        entry.marked = true;
        if (!IsLeafClass(entry.classID))
            markStack.push_back(index);
    }

    void Mark(int id)
    {
        // Id 0 is a null reference. Ids of scene game objects, transforms and already marked roots
        // have no entry and fall through with index -1.
        if (id == 0)
            return;
        int index = -1;
        // This range test must match the one that fills the tables in phase 2, or an id would be
        // stored in one table and sought in the other.
        if (id > 0 && static_cast<size_t>(id) < direct.size())
            index = direct[static_cast<size_t>(id)];
        else if (const auto found = idToIndex.find(id); found != idToIndex.end())
            index = found->second;
        if (index >= 0)
            MarkIndex(index);
    }

    // Reports the outgoing references of one marked entry. The entry reference stays valid during
    // the call because marking grows markStack, not entries.
    void Follow(const Entry& entry, bool includeManagedHeap)
    {
        Object& object = *entry.object;
        if (auto* go = dynamic_pptr_cast<GameObject>(&object))
        {
            // A game object passes its mark on to its components alone. Their own references are
            // followed when they come off the stack, so the transfer below is skipped.
            for (int i = 0; i < go->GetComponentCount(); ++i)
                if (Component* component = go->GetComponentAtIndex(i))
                    Mark(component->GetInstanceID());
            return;
        }
        // A script behaviour is walked twice: through its managed instance here, then through its
        // serialized native references like other objects.
        if (entry.classID == kMonoBehaviourClassID && includeManagedHeap && s_ManagedHeapWalk != nullptr)
        {
            s_ManagedHeapWalk->WalkFromBehaviour(object);
        }
        PPtrRemapTransfer transfer(this, kCollectorTransferOptions, false);
        object.TransferRemapPPtrs(transfer);
    }
};

double Milliseconds(double seconds)
{
    // The product is computed in single precision, then widened for the %f in the log: 0.25
    // seconds gives 250.
    return static_cast<double>(static_cast<float>(seconds) * 1000.0f);
}
} // namespace

void SetManagedHeapWalk(ManagedHeapWalk* walk)
{
    s_ManagedHeapWalk = walk;
}

void UnloadUnusedAssets(bool includeManagedHeap)
{
    const double t0 = GetTimeSinceStartup();
    InstanceIdMap* map = Object::GetInstanceIDMap();
    if (map == nullptr)
        return;
    const int loadedBefore = static_cast<int>(map->Size());
    Collector collector;

    // Phase 1: every loaded object, and the roots among them.
    const double t1 = GetTimeSinceStartup();
    // The map size is an upper bound, since null objects, scene game objects and transforms are
    // not added.
    collector.entries.reserve(static_cast<size_t>(loadedBefore));
    map->ForEach([&](int32_t, Object* object) {
        if (object == nullptr)
            return;
        const int classID = object->GetClassID();
        const bool persistent = object->IsPersistent();
        // Scene game objects and transforms are never unloaded.
        if (!persistent && (classID == GameObject::kClassID || classID == 4))
            return;
        collector.entries.push_back({object, classID, false, persistent});
    });
    for (size_t i = 0; i < collector.entries.size(); ++i)
    {
        const Entry& entry = collector.entries[i];
        bool root = entry.classID == kAssetBundleClassID ||
                    (entry.object->GetHideFlags() & kDontSaveHideFlag) != 0;
        // A component in the scene is a root by itself, so its game object needs no entry. The
        // exception is a script behaviour with no game object: it survives if it is a root for
        // another reason or something refers to it.
        if (!entry.persistent && entry.object->IsDerivedFromClassID(Component::kClassID))
            root = root || entry.classID != kMonoBehaviourClassID ||
                   static_cast<Component*>(entry.object)->GetGameObjectPtr() != nullptr;
        if (root)
            collector.MarkIndex(static_cast<int>(i));
    }

    // Phase 2: id -> entry for the objects still unmarked.
    const double t2 = GetTimeSinceStartup();
    int largest = 0;
    // The largest id sizes the table. If it is 1200, the table gets 1201 slots, 0 to 1200. If it
    // is 64000 or more, the table stays empty and every id goes to the hash map.
    for (const Entry& entry : collector.entries)
        if (!entry.marked)
            largest = std::max(largest, entry.object->GetInstanceID());
    if (largest < kDirectTableLimit)
        collector.direct.assign(static_cast<size_t>(largest) + 1, -1);
    for (size_t i = 0; i < collector.entries.size(); ++i)
    {
        const Entry& entry = collector.entries[i];
        if (entry.marked)
            continue;
        const int id = entry.object->GetInstanceID();
        // Negative ids go to the hash map even when the direct table exists.
        if (id > 0 && static_cast<size_t>(id) < collector.direct.size())
            collector.direct[static_cast<size_t>(id)] = static_cast<int>(i);
        else
            collector.idToIndex.emplace(id, static_cast<int>(i));
    }

    // Phase 3: marks from the managers, the managed heap and every reference of what is marked.
    const double t3 = GetTimeSinceStartup();
    // Managers are marked by id through the index, so this has to come after phase 2. Empty slots
    // are skipped.
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        if (Object* manager = GetManagerContext().GetManager(slot))
            collector.Mark(manager->GetInstanceID());
    const bool managed = includeManagedHeap && s_ManagedHeapWalk != nullptr;
    if (managed)
    {
        // The callback captures nothing so that it converts to a plain function pointer; the
        // collector travels as user data and must outlive the walk, which ends at End below.
        s_ManagedHeapWalk->Begin(
            static_cast<int>(collector.entries.size()),
            [](int instanceID, void* self) { static_cast<Collector*>(self)->Mark(instanceID); }, &collector);
        s_ManagedHeapWalk->WalkStatics();
    }
    // Depth-first marking with an explicit stack, so a long chain of references does not deepen
    // the call stack. Follow may push more entries, and the loop ends when no reached entry is
    // left to expand.
    while (!collector.markStack.empty())
    {
        const int index = collector.markStack.back();
        collector.markStack.pop_back();
        collector.Follow(collector.entries[static_cast<size_t>(index)], includeManagedHeap);
    }
    if (managed)
        s_ManagedHeapWalk->End();

    // Phase 4: everything unmarked goes; script behaviours hear of it first.
    const double t4 = GetTimeSinceStartup();
    // Ids are collected instead of pointers, since a pointer could dangle once the script
    // callbacks below have run.
    std::vector<int> unused;
    std::vector<int> unusedBehaviours;
    for (const Entry& entry : collector.entries)
        if (!entry.marked)
        {
            unused.push_back(entry.object->GetInstanceID());
            if (entry.classID == kMonoBehaviourClassID)
                unusedBehaviours.push_back(entry.object->GetInstanceID());
        }
    // A script call here may destroy objects: each is looked up again.
    if (ScriptingBridge* bridge = GetScriptingBridge())
        for (int id : unusedBehaviours)
            if (Object* behaviour = Object::FindLoadedObject(id))
                bridge->WillUnloadScriptBehaviour(*behaviour);
    // The table stays locked over the whole sweep. Each object is unregistered before it is
    // deleted, so the table does not keep an entry for freed memory.
    Object::LockObjectTable();
    for (int id : unused)
        if (Object* object = Object::FindLoadedObject(id))
        {
            Object::UnregisterObject(object);
            Object::DeleteWithoutUnregister(object);
        }
    Object::UnlockObjectTable();
    const double t5 = GetTimeSinceStartup();

    // This comes after the sweep, when the deleted objects no longer count as users of their
    // files. It falls outside the logged total, as t5 is already taken.
    if (PersistentManager* persistent = GetPersistentManagerPtr())
        persistent->UnloadUnusedSerializedFiles();
    // The logged count is the net change of the map, not the size of the unused list. Going from
    // 5000 to 4200 logs 800, including objects that script callbacks destroyed themselves.
    const int loadedAfter = static_cast<int>(map->Size());
    ConsolePrintf("\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.\n",
                  loadedBefore - loadedAfter, loadedAfter);
    ConsolePrintf("Total: %f ms (FindLiveObjects: %f ms CreateObjectMapping: %f ms MarkObjects: %f ms  DeleteObjects: "
                  "%f ms)\n\n",
                  Milliseconds(t5 - t0), Milliseconds(t2 - t1), Milliseconds(t3 - t2), Milliseconds(t4 - t3),
                  Milliseconds(t5 - t4));
}
} // namespace Tarne
