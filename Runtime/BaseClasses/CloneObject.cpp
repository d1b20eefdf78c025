/*
 * Clones an object, or the whole game object hierarchy below it, in separate passes. First an
 * empty copy of each object is produced and its id paired with the source's; then each source is
 * written to memory, read into its copy, and the copy's references are remapped through the
 * finished table. After that the requested copy is named and placed, and the copies are woken
 * together, unless the caller asked for their ids to do that itself. Between the passes objects
 * are held by id, because reading, remapping or waking can destroy them.
 */
#include "Runtime/BaseClasses/CloneObject.h"

#include "Runtime/BaseClasses/AwakeFromLoadQueue.h"
#include "Runtime/BaseClasses/ComponentRulesHooks.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Tarne
{
namespace
{
constexpr int kMonoBehaviourClassID = EngineClassID("MonoBehaviour");
constexpr int kCloneAwakeMode = 4;
constexpr int kDelayedDestroyMode = 3;

// Source id -> copy id, sorted by source id once collection ends; looked up by bisection.
class TempRemapTable
{
public:
    using Pair = std::pair<int, int>;
    TempRemapTable() { m_Pairs.reserve(64); }

    // Leaves the table unsorted, so Find must wait for Sort.
    void Add(int source, int copy) { m_Pairs.emplace_back(source, copy); }
    void Sort()
    {
        std::sort(m_Pairs.begin(), m_Pairs.end());
        // Pairs sort by source, then by copy, so a source entered twice keeps its lowest copy id:
        // (7, 20) and (7, 31) leave (7, 20).
        m_Pairs.erase(std::unique(m_Pairs.begin(), m_Pairs.end(),
                                  [](const Pair& a, const Pair& b) { return a.first == b.first; }),
                      m_Pairs.end());
    }
    // The copy's id, or 0 when the id is not a source.
    int Find(int source) const
    {
        // The smallest int as second member makes the search land on the first pair of that
        // source, whatever the copy's id. If 11 is missing between 10 and 12, it lands on 12 and
        // the comparison yields 0.
        const auto it = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), Pair(source, INT32_MIN));
        return it != m_Pairs.end() && it->first == source ? it->second : 0;
    }
    const auto& Pairs() const { return m_Pairs; }

private:
    std::vector<Pair, StlAllocator<Pair, kMemSerializationTemp>> m_Pairs;
};

// Maps a reference to a source onto its copy and leaves any other id as it is. It holds the table
// by reference, so the table must outlive it and be sorted before the first remap.
class RemapFunctorTempRemapTable : public GenerateIDFunctor
{
public:
    explicit RemapFunctorTempRemapTable(const TempRemapTable& table) : m_Table(table) {}
    int GenerateInstanceID(int instanceID, uint32_t) override
    {
        const int copy = m_Table.Find(instanceID);
        return copy != 0 ? copy : instanceID;
    }

private:
    const TempRemapTable& m_Table;
};

// An empty object of the source's class; a script behaviour gets the source's script first, so
// that reading finds its fields. Null (reported) when the class cannot be produced.
Object* ProduceClone(Object& source)
{
    // CreateNormal enters the copy into the instance-id map, which the later lookups by id depend
    // on.
    Object* copy = Object::Produce(source.GetClassID(), 0, kMemBaseObject, CreateNormal);
    if (copy == nullptr)
    {
        ErrorAtLine(Format("Could not make a copy of '%s' (%s).", source.GetName(), source.GetClassName().c_str()),
                    __LINE__, source.GetInstanceID());
        return nullptr;
    }
    if (copy->IsDerivedFromClassID(kMonoBehaviourClassID))
        if (ScriptingBridge* bridge = GetScriptingBridge())
        {
            // The id is taken first because the copy may not survive SetScript; the lookup then
            // gives its current object or null.
            const int id = copy->GetInstanceID();
            bridge->SetScript(*copy, bridge->GetScript(source));
            return Object::FindLoadedObject(id);
        }
    return copy;
}

// The copy of t, or null. Hierarchy links are made here: the copy transfer skips them.
Transform* CollectAndProduceGameObjectHierarchy(GameObject& go, Transform* t, TempRemapTable& table)
{
    GameObject* goCopy = dynamic_pptr_cast<GameObject>(ProduceClone(go));
    if (goCopy == nullptr)
        return nullptr;
    table.Add(go.GetInstanceID(), goCopy->GetInstanceID());

    // The component list is filled directly, in the source's order. Each link needs both sides,
    // the entry here and the component's own reference, since Component::Transfer leaves that
    // reference out of copies.
    GameObject::Container& entries = goCopy->GetComponentContainerInternal();
    entries.reserve(static_cast<size_t>(go.GetComponentCount()));
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        Component* c = go.GetComponentAtIndex(i);
        if (c == nullptr)
            continue;
        Component* cCopy = dynamic_pptr_cast<Component>(ProduceClone(*c));
        // A component that cannot be produced is left out and the rest goes on. It gets no table
        // entry, so references to it from the copies keep naming the source's component.
        if (cCopy == nullptr)
            continue;
        entries.push_back(GameObject::ComponentPair{go.GetComponentClassIDAtIndex(i), ImmediatePtr<Component>(cCopy)});
        cCopy->SetGameObjectInternal(goCopy);
        table.Add(c->GetInstanceID(), cCopy->GetInstanceID());
    }

    // Null here does not mean that nothing was copied: the game object and its components are
    // already in the table.
    if (t == nullptr)
        return nullptr;
    // Finds the transform among the components just added. Without it there is nothing to attach
    // children to, so the descendants are not copied.
    Transform* tCopy = goCopy->QueryTransform();
    if (tCopy == nullptr)
        return nullptr;
    tCopy->GetChildrenInternal().reserve(static_cast<size_t>(t->GetChildrenCount()));
    for (int i = 0; i < t->GetChildrenCount(); ++i)
    {
        Transform* child = t->GetChild(i);
        GameObject* childGO = child != nullptr ? child->GetGameObjectPtr() : nullptr;
        if (childGO == nullptr)
            continue;
        if (Transform* childCopy = CollectAndProduceGameObjectHierarchy(*childGO, child, table))
        {
            // The parent's call makes both directions of the link, so the topmost copy gets no
            // father here.
            childCopy->GetFatherInternal() = tCopy;
            tCopy->GetChildrenInternal().push_back(childCopy);
        }
    }
    return tCopy;
}

void CollectAndProduceClonedIsland(Object& source, TempRemapTable& table)
{
    GameObject* go = dynamic_pptr_cast<GameObject>(&source);
    // A component stands for its game object, so cloning one copies all its siblings too. Only an
    // object without a game object is copied alone.
    if (go == nullptr)
        if (Component* c = dynamic_pptr_cast<Component>(&source))
            go = c->GetGameObjectPtr();
    if (go != nullptr)
        CollectAndProduceGameObjectHierarchy(*go, go->QueryTransform(), table);
    else if (Object* copy = ProduceClone(source))
        table.Add(source.GetInstanceID(), copy->GetInstanceID());
    table.Sort();
}

Object* CloneObjectImpl(Object& source, TempRemapTable& table)
{
    CollectAndProduceClonedIsland(source, table);

    BlockMemoryCacheWriter stream(kMemSerializationTemp);
    stream.ReserveBlockPointers(256);
    RemapFunctorTempRemapTable functor(table);
    PPtrRemapTransfer remap(&functor, TransferOptionCopy, true);
    // Runs after all copies exist, because a reference may point to any object of the set,
    // including one handled later.
    for (const auto& [sourceID, copyID] : table.Pairs())
    {
        // By id each time: reading or remapping one object may destroy another.
        Object* original = Object::FindObjectInIDMap(sourceID);
        Object* copy = Object::FindLoadedObject(copyID);
        if (original == nullptr || copy == nullptr)
            continue;

        // Writer and reader must use the same options: the copy option decides which fields are
        // transferred, and a mismatch would shift all that follow.
        BinaryWriteTransfer write(TransferOptionCopy);
        write.GetCachedWriter().InitWrite(stream);
        original->TransferWrite(write);
        write.GetCachedWriter().CompleteWriting();

        // Taken after writing is completed, so that the reader is given the full range of this
        // object.
        const size_t length = stream.GetFileLength();
        MemoryCacherReadBlocks blocks(stream.GetBlocks(), length, BlockMemoryCacheWriter::kBlockSize);
        BinaryReadTransfer read(TransferOptionCopy);
        read.GetCachedReader().InitRead(blocks, 0, length);
        copy->TransferRead(read);
        read.GetCachedReader().End();

        // Reading has brought in the source's references. If 10 and 12 were copied to 30 and 32, a
        // reference to 12 inside 30 becomes 32, while one to an outside 99 stays.
        copy->TransferRemapPPtrs(remap);
    }
    // Gives the copy of the object that was asked for, so cloning a component returns the
    // component's copy and not its game object.
    return Object::FindLoadedObject(table.Find(source.GetInstanceID()));
}

// For a component, Component::SetName passes the name on to the game object. Cloning a clone adds
// the suffix again.
void AppendCloneSuffix(Object& copy) { copy.SetName((std::string(copy.GetName()) + "(Clone)").c_str()); }

Transform* TransformOf(Object& object)
{
    if (GameObject* go = dynamic_pptr_cast<GameObject>(&object))
        return go->QueryTransform();
    if (Component* c = dynamic_pptr_cast<Component>(&object))
        if (GameObject* go = c->GetGameObjectPtr())
            return go->QueryTransform();
    return nullptr;
}

// Makes the copies: names and places the copy; lists the copies' ids for waking.
template <class Place>
Object* CloneAndPlace(Object& source, Place&& place, std::vector<int>& cloned)
{
    TempRemapTable table;
    Object* copy = CloneObjectImpl(source, table);
    if (copy != nullptr)
    {
        AppendCloneSuffix(*copy);
        place(*copy);
    }
    // Filled even when copy is null, so copies that were made can still be woken. The ids come in
    // ascending order of their sources, not in hierarchy order.
    cloned.clear();
    cloned.reserve(table.Pairs().size());
    for (const auto& pair : table.Pairs())
        cloned.push_back(pair.second);
    return copy;
}

// The copy is looked up again at the end because waking may destroy it.
template <class Place>
Object* FinishClone(Object& source, Place&& place)
{
    std::vector<int> cloned;
    Object* copy = CloneAndPlace(source, place, cloned);
    const int copyID = copy != nullptr ? copy->GetInstanceID() : 0;
    ActivateClonedObjects(cloned);
    return Object::FindLoadedObject(copyID);
}

auto PlaceAt(const Vector3f& position, const Quaternionf& rotation)
{
    // Captures by reference, so the functor must not outlive the caller's position and rotation.
    // An object without a transform is left unplaced.
    return [&position, &rotation](Object& copy) {
        if (Transform* t = TransformOf(copy))
        {
            t->SetPosition(position);
            t->SetRotation(rotation);
        }
    };
}
} // namespace

void ActivateClonedObjects(const std::vector<int>& cloned)
{
    AwakeFromLoadQueue queue;
    queue.Reserve(static_cast<int>(cloned.size()));
    // Copies destroyed since cloning are skipped. The rest are all queued before the first one
    // wakes.
    for (int id : cloned)
        if (Object* copy = Object::FindLoadedObject(id))
        {
            // A copy starts without hide flags, whatever its source had.
            copy->SetHideFlags(0);
            queue.Add(*copy);
        }
    queue.AwakeFromLoad(kCloneAwakeMode);
    queue.Clear();
}

Object* CloneObject(Object& source)
{
    return FinishClone(source, [](Object&) {});
}

Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation)
{
    return FinishClone(source, PlaceAt(position, rotation));
}

Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation,
                          std::vector<int>& cloned)
{
    // Nothing is woken here; the caller must pass cloned to ActivateClonedObjects.
    return CloneAndPlace(source, PlaceAt(position, rotation), cloned);
}

void DestroyObjectDelayed(Object* object, float delaySeconds)
{
    // Without a manager the request is dropped silently.
    if (DelayedCallManager* manager = GetDelayedCallManager())
        manager->CallDelayed(&DestroyDelayedCallback, object, delaySeconds, nullptr, 0.0f, nullptr, kDelayedDestroyMode);
}

void DestroyDelayedCallback(Object* object, void*)
{
    // The hooks are fetched when the call fires, not when it was queued, so rules uninstalled in
    // between make it do nothing.
    if (const ComponentRulesHooks* rules = GetComponentRulesHooks(); rules != nullptr && rules->destroyObjectChecked != nullptr)
        rules->destroyObjectChecked(object, false);
}
} // namespace Tarne
