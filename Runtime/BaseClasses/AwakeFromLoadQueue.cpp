/*
 * Sorts queued objects into buckets by class id, then walks the buckets in index order and calls
 * AwakeFromLoad on each object still found in the instance-id map. Add keeps the pointer, but the
 * wake-up passes go by id alone, so objects not yet in the map must pass through
 * RegisterObjectInstanceIDs first. Waking leaves the queue filled; Clear or ClearQueue empties it.
 */
#include "Runtime/BaseClasses/AwakeFromLoadQueue.h"

#include "Runtime/BaseClasses/EngineClassTable.h"
#include "Runtime/BaseClasses/Object.h"

#include "Runtime/Utilities/Mutex.h"

#include <algorithm>

namespace Tarne
{
namespace
{
constexpr int kRigidbodyClassID = EngineClassID("Rigidbody");
constexpr int kMonoBehaviourClassID = EngineClassID("MonoBehaviour");
constexpr int kComponentClassID = EngineClassID("Component");
constexpr int kGameManagerClassID = EngineClassID("GameManager");
constexpr int kGameObjectClassID = EngineClassID("GameObject");
constexpr int kClass156 = 156;

// Gives 0, the same as a default order, when the object is gone, is not a script behaviour, or no
// scripting bridge exists.
int ExecutionOrder(int instanceID)
{
    Object* object = Object::FindObjectInIDMap(instanceID);
    if (object == nullptr || !object->IsDerivedFromClassID(kMonoBehaviourClassID))
        return 0;
    ScriptingBridge* bridge = GetScriptingBridge();
    return bridge != nullptr ? bridge->GetScriptExecutionOrder(*object) : 0;
}
} // namespace

void InvokeAwakeFromLoad(Object& object, int awakeMode) { object.AwakeFromLoad(awakeMode); }

int AwakeFromLoadQueue::BucketForClassID(int classID)
{
    // The exact ids come before the ancestry tests, so a class with its own bucket keeps it even
    // if it also derives from Component.
    if (classID == kRigidbodyClassID)
        return kRigidbodyBucket;
    if (classID == kMonoBehaviourClassID)
        return kScriptBehaviourBucket;
    if (classID == kClass156)
        return kClass156Bucket;
    if (classID == kGameObjectClassID)
        return kGameObjectAndComponentBucket;
    if (ClassRegistry::IsDerivedFrom(classID, kComponentClassID))
        return kGameObjectAndComponentBucket;
    if (ClassRegistry::IsDerivedFrom(classID, kGameManagerClassID))
        return kManagersBucket;
    return kAssetsBucket;
}

void AwakeFromLoadQueue::Reserve(int count)
{
    // Each bucket gets room for the full count, since the split between kinds is not known yet.
    for (int b = kAssetsBucket; b < kBucketCount; ++b)
        m_Buckets[b].reserve(static_cast<size_t>(count));
}

void AwakeFromLoadQueue::Add(Object& object)
{
    // The ids are copied so that sorting and waking need not touch an object that may have been
    // destroyed since. Duplicates are not filtered.
    const int classID = object.GetClassID();
    m_Buckets[BucketForClassID(classID)].push_back(Item{&object, object.GetInstanceID(), classID});
}

void AwakeFromLoadQueue::RegisterObjectInstanceIDs()
{
    // One lock covers the whole pass. The stored pointers are used here, so every queued object
    // must still be alive.
    MutexLock lock(Object::ObjectTableMutex());
    for (std::vector<Item>& bucket : m_Buckets)
        for (Item& item : bucket)
            Object::RegisterInstanceID(item.object);
}

void AwakeFromLoadQueue::AwakeBucket(int bucket, int awakeMode)
{
    // By index: a step may destroy later items' objects (then skipped) but never touches the queue.
    const std::vector<Item>& items = m_Buckets[bucket];
    for (size_t i = 0; i < items.size(); ++i)
        if (Object* object = Object::FindObjectInIDMap(items[i].instanceID))
            InvokeAwakeFromLoad(*object, awakeMode);
}

void AwakeFromLoadQueue::PersistentManagerAwakeFromLoad(int bucket, int awakeMode)
{
    std::vector<Item>& items = m_Buckets[bucket];
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.instanceID < b.instanceID; });
    AwakeBucket(bucket, awakeMode);
}

void AwakeFromLoadQueue::PersistentManagerAwakeFromLoad(int awakeMode)
{
    for (int b = 0; b < kBucketCount; ++b)
        PersistentManagerAwakeFromLoad(b, awakeMode);
}

void AwakeFromLoadQueue::AwakeFromLoad(int awakeMode)
{
    for (int b = 0; b < kBucketCount; ++b)
    {
        if (b == kScriptBehaviourBucket)
        {
            // Orders are read once per item, after the earlier buckets have run, so the comparator
            // does no lookups.
            std::vector<Item>& items = m_Buckets[b];
            std::vector<std::pair<int, Item>> keyed;
            keyed.reserve(items.size());
            for (const Item& item : items)
                keyed.emplace_back(ExecutionOrder(item.instanceID), item);
            // For example, (order 0, id 5), (order 0, id 9), (order -10, id 7) run as ids 7, 9, 5.
            std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
                if (a.first != b.first)
                    return a.first < b.first;
                return a.second.instanceID > b.second.instanceID;
            });
            for (size_t i = 0; i < items.size(); ++i)
                items[i] = keyed[i].second;
        }
        AwakeBucket(b, awakeMode);
    }
}

// Swapping with a temporary also releases the capacity, which clear() would keep.
void AwakeFromLoadQueue::ClearQueue(int bucket) { std::vector<Item>().swap(m_Buckets[bucket]); }

void AwakeFromLoadQueue::Clear()
{
    for (int b = 0; b < kBucketCount; ++b)
        ClearQueue(b);
}
} // namespace Tarne
