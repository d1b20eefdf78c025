#pragma once
// The table of live objects, instance id -> Object*. Open addressing over a power-of-two bucket
// array (never fewer than 32) with triangular probing from each id's home bucket; -1 marks an
// empty bucket and -2 an erased one, which is why neither can be a key (real instance ids are
// even and never -2: run-time ids start at -12). It grows to stay at
// most half full and shrinks below 20% after erases.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tarne
{
class Object;

// Counts every entry that left the live objects' table (and every new table): while it stands
// still, an object found under an id earlier is still the one mapped there.
uint32_t GetInstanceIDMapRemovalCount();

class InstanceIdMap
{
public:
    static constexpr int32_t kEmptyKey = -1;
    static constexpr int32_t kDeletedKey = -2;
    static constexpr uint32_t kMinBuckets = 32;

    // Sized so that expectedEntries fit without growing.
    explicit InstanceIdMap(uint32_t expectedEntries = 0);

    // False, keeping the mapped object, when the id is present already or is a marker key.
    bool Insert(int32_t id, Object* object);
    Object* Find(int32_t id) const
    {
        if (id == kEmptyKey || id == kDeletedKey)
            return nullptr;
        const Bucket* buckets = m_Buckets.data();
        const uint32_t mask = static_cast<uint32_t>(m_Buckets.size()) - 1;
        uint32_t index = HomeBucket(id, mask);
        for (uint32_t probe = 1;; ++probe)
        {
            const Bucket& bucket = buckets[index];
            if (bucket.key == id)
                return bucket.value;
            if (bucket.key == kEmptyKey)
                return nullptr;
            index = (index + probe) & mask;
        }
    }
    bool Erase(int32_t id);

    uint32_t Size() const { return m_Live; }
    uint32_t BucketCount() const { return static_cast<uint32_t>(m_Buckets.size()); }

    template <class Visitor> // void(int32_t id, Object* object)
    void ForEach(Visitor&& visit) const
    {
        for (const Bucket& bucket : m_Buckets)
            if (bucket.key != kEmptyKey && bucket.key != kDeletedKey)
                visit(bucket.key, bucket.value);
    }

private:
    // Ids are even and handed out in runs (loaded objects counting up from 2, run-time objects
    // down from -12), so id / 2 puts a run into consecutive buckets: a run never collides with
    // itself and a lookup stays on few pages. Folding the high half in spreads survivors of a
    // long run spaced by a power of two (one kept object per 1024 made), which id / 2 alone
    // would pile onto a few buckets.
    static uint32_t HomeBucket(int32_t id, uint32_t mask)
    {
        const uint32_t k = static_cast<uint32_t>(id) >> 1;
        return (k ^ (k >> 16)) & mask;
    }
    // The smallest power of two, at least kMinBuckets, whose half exceeds count.
    static uint32_t BucketsFor(uint32_t count);
    void ResizeBeforeInsert(uint32_t n);
    void Rebuild(uint32_t buckets);

    // Key and value side by side, 16 bytes aligned to 16: a lookup that hits touches one cache
    // line, where separate key and value arrays cost two misses on a table larger than the cache.
    struct alignas(16) Bucket
    {
        int32_t key;
        Object* value;
    };
    std::vector<Bucket> m_Buckets;
    uint32_t m_Live = 0;
    uint32_t m_Deleted = 0;
    bool m_ErasedSinceCheck = false;
};
} // namespace Tarne
