/*
 * Keeps probe chains intact through inserts, erases and resizes. Erase leaves a marker instead of
 * moving entries, Insert reuses markers, and Rebuild drops them. Resizing happens just before an
 * insert and keeps at least half the buckets empty, so the probe loops end.
 */
#include "Runtime/BaseClasses/InstanceIdMap.h"

namespace Tarne
{
InstanceIdMap::InstanceIdMap(uint32_t expectedEntries)
    : m_Buckets(BucketsFor(expectedEntries), Bucket{kEmptyKey, nullptr})
{
}

uint32_t InstanceIdMap::BucketsFor(uint32_t count)
{
    uint64_t size = kMinBuckets;
    // Half must exceed count: 15 entries give 32 buckets, 16 give 64.
    while (size / 2 <= count)
        size *= 2;
    return static_cast<uint32_t>(size);
}

void InstanceIdMap::Rebuild(uint32_t buckets)
{
    std::vector<Bucket> old(buckets, Bucket{kEmptyKey, nullptr});
    old.swap(m_Buckets);
    const uint32_t mask = buckets - 1;
    for (const Bucket& entry : old)
    {
        if (entry.key == kEmptyKey || entry.key == kDeletedKey)
            continue;
        // Keys are already unique, so the first empty bucket will do. With 32 buckets, ids 2, 66
        // and 130 share home bucket 1 and, placed in that order, land in 1, 2 and 4.
        uint32_t index = HomeBucket(entry.key, mask);
        for (uint32_t probe = 1; m_Buckets[index].key != kEmptyKey; ++probe)
            index = (index + probe) & mask;
        m_Buckets[index] = entry;
    }
    m_Deleted = 0;
}

void InstanceIdMap::ResizeBeforeInsert(uint32_t n)
{
    uint32_t size = BucketCount();
    if (m_ErasedSinceCheck)
    {
        m_ErasedSinceCheck = false;
        if (size > kMinBuckets && m_Live < size / 5)
        {
            uint32_t shrunk = size / 2;
            while (shrunk > kMinBuckets && m_Live < shrunk / 5)
                shrunk /= 2;
            Rebuild(shrunk);
            size = shrunk;
        }
    }
    // Erased markers count because they lengthen probes too: 4 live, 12 erased and 1 new make 17 >
    // 16, which rebuilds at 32 buckets without growing.
    const uint64_t stored = static_cast<uint64_t>(m_Live) + m_Deleted + n;
    if (stored > size / 2 && BucketsFor(static_cast<uint32_t>(stored)) > size)
        Rebuild(BucketsFor(m_Live + n));
}

bool InstanceIdMap::Insert(int32_t id, Object* object)
{
    if (id == kEmptyKey || id == kDeletedKey)
        return false;
    ResizeBeforeInsert(1);
    const uint32_t mask = BucketCount() - 1;
    uint32_t index = HomeBucket(id, mask);
    uint32_t reuse = UINT32_MAX;
    for (uint32_t probe = 1;; ++probe)
    {
        const int32_t key = m_Buckets[index].key;
        if (key == id)
            return false;
        // The probe goes on past an erased bucket, since the id may be stored further along the
        // chain.
        if (key == kDeletedKey && reuse == UINT32_MAX)
            reuse = index;
        if (key == kEmptyKey)
            break;
        index = (index + probe) & mask;
    }
    if (reuse != UINT32_MAX)
    {
        index = reuse;
        --m_Deleted;
    }
    m_Buckets[index] = Bucket{id, object};
    ++m_Live;
    return true;
}

bool InstanceIdMap::Erase(int32_t id)
{
    if (id == kEmptyKey || id == kDeletedKey)
        return false;
    const uint32_t mask = BucketCount() - 1;
    uint32_t index = HomeBucket(id, mask);
    for (uint32_t probe = 1;; ++probe)
    {
        const int32_t key = m_Buckets[index].key;
        if (key == id)
        {
            // Marking the bucket empty would end the chain here and hide ids stored beyond it.
            m_Buckets[index] = Bucket{kDeletedKey, nullptr};
            --m_Live;
            ++m_Deleted;
            m_ErasedSinceCheck = true;
            return true;
        }
        if (key == kEmptyKey)
            return false;
        index = (index + probe) & mask;
    }
}
} // namespace Tarne
