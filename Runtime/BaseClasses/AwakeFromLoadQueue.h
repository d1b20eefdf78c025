#pragma once
// Objects loaded or created together run their after-load step in a fixed order of kinds: game
// managers, then assets, rigid bodies, game objects and components, class 156, and script
// behaviours last. Each step looks the object up again by id, so an object destroyed by an
// earlier step is skipped.

#include <vector>

namespace Tarne
{
class Object;

class AwakeFromLoadQueue
{
public:
    enum Bucket : int
    {
        kManagersBucket = 0,
        kAssetsBucket = 1,
        kRigidbodyBucket = 2,
        kGameObjectAndComponentBucket = 3,
        kClass156Bucket = 4,
        kScriptBehaviourBucket = 5,
        kBucketCount = 6
    };

    struct Item
    {
        Object* object;
        int instanceID;
        int classID;
    };

    static int BucketForClassID(int classID);

    void Reserve(int count); // buckets 1 to 5
    void Add(Object& object);
    // Enters every queued object into the instance-id map (objects made on a loading thread).
    void RegisterObjectInstanceIDs();
    // Each bucket sorted by ascending instance id.
    void PersistentManagerAwakeFromLoad(int awakeMode);
    void PersistentManagerAwakeFromLoad(int bucket, int awakeMode);
    // Order of addition, except that script behaviours run by ascending execution order and,
    // within one order, descending instance id.
    void AwakeFromLoad(int awakeMode);
    void ClearQueue(int bucket);
    void Clear();

    const std::vector<Item>& Items(int bucket) const { return m_Buckets[bucket]; }

private:
    void AwakeBucket(int bucket, int awakeMode);
    std::vector<Item> m_Buckets[kBucketCount];
};

void InvokeAwakeFromLoad(Object& object, int awakeMode);
} // namespace Tarne
