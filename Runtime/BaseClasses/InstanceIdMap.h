#pragma once
// The table of live objects, instance id -> Object*. Open addressing over a power-of-two bucket
// array (never fewer than 32) with triangular probing; -1 marks an empty bucket and -2 an erased
// one, which is why neither can be a key (real instance ids are even and never -2: run-time ids
// start at -12). It grows to stay at most half full and shrinks below 20% after erases.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tarne
{
class Object;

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
        const uint32_t mask = static_cast<uint32_t>(m_Keys.size()) - 1;
        const int32_t* keys = m_Keys.data();
        uint32_t index = Hash(id) & mask;
        for (uint32_t probe = 1;; ++probe)
        {
            const int32_t key = keys[index];
            if (key == id)
                return m_Values[index];
            if (key == kEmptyKey)
                return nullptr;
            index = (index + probe) & mask;
        }
    }
    bool Erase(int32_t id);

    uint32_t Size() const { return m_Live; }
    uint32_t BucketCount() const { return static_cast<uint32_t>(m_Keys.size()); }

    template <class Visitor> // void(int32_t id, Object* object)
    void ForEach(Visitor&& visit) const
    {
        for (size_t i = 0; i < m_Keys.size(); ++i)
            if (m_Keys[i] != kEmptyKey && m_Keys[i] != kDeletedKey)
                visit(m_Keys[i], m_Values[i]);
    }

    // The published six-step 32-bit integer mix.
    static uint32_t Hash(int32_t id)
    {
        uint32_t a = static_cast<uint32_t>(id);
        a = (a + 0x7ed55d16u) + (a << 12);
        a = (a ^ 0xc761c23cu) ^ (a >> 19);
        a = (a + 0x165667b1u) + (a << 5);
        a = (a + 0xd3a2646cu) ^ (a << 9);
        a = (a + 0xfd7046c5u) + (a << 3);
        a = (a ^ 0xb55a4f09u) ^ (a >> 16);
        return a;
    }

private:
    // The smallest power of two, at least kMinBuckets, whose half exceeds count.
    static uint32_t BucketsFor(uint32_t count);
    void ResizeBeforeInsert(uint32_t n);
    void Rebuild(uint32_t buckets);

    // Keys and values apart: probing reads only the dense key array.
    std::vector<int32_t> m_Keys;
    std::vector<Object*> m_Values;
    uint32_t m_Live = 0;
    uint32_t m_Deleted = 0;
    bool m_ErasedSinceCheck = false;
};
} // namespace Tarne
