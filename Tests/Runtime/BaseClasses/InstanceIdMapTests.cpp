/*
 * Checks the hash map from instance ids to object pointers by running it beside a
 * std::unordered_map and by pinning when its table grows and shrinks. The stored pointers are
 * invented addresses that are compared but never dereferenced, so no objects are needed. Two key
 * values are reserved to mark empty and erased buckets, and the map must refuse them as ids.
 */
#include "Runtime/BaseClasses/InstanceIdMap.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

namespace Tarne
{
namespace
{
// Gives each n its own address, for example 16 for n = 1. Callers pass at least 1, because 0 would
// give null, which is also what Find returns for a miss.
Object* Fake(intptr_t n) { return reinterpret_cast<Object*>(n * 16); }

TEST(InstanceIdMap, AgreesWithAModelUnderRandomOperations)
{
    InstanceIdMap map;
    std::unordered_map<int32_t, Object*> model;
    // A fixed seed repeats the same sequence on each run, so a reported step can be reached again.
    std::mt19937 random(1234);
    // A small id range so that inserts, finds and erases keep hitting the same keys and the
    // table grows, fills with erased markers and shrinks many times.
    std::uniform_int_distribution<int> idPick(-600, 600);
    std::uniform_int_distribution<int> opPick(0, 9);
    for (int step = 0; step < 60000; ++step)
    {
        // Gives even ids from -1200 to 1200. The substitute 2000 below lies outside that range, so
        // it cannot clash with a picked id.
        int32_t id = idPick(random) * 2;
        if (id == InstanceIdMap::kDeletedKey) // a marker, never an instance id
            id = 2000;
        // 0 to 4 insert, 5 to 7 erase, and 8 and 9 only look up.
        const int op = opPick(random);
        if (op < 5)
        {
            // The value depends on the step, so an insert that wrongly replaced an existing entry
            // would show up in the Find below.
            const bool inserted = map.Insert(id, Fake(step + 1));
            const bool modelInserted = model.emplace(id, Fake(step + 1)).second;
            ASSERT_EQ(inserted, modelInserted) << "step " << step;
        }
        else if (op < 8)
        {
            ASSERT_EQ(map.Erase(id), model.erase(id) == 1) << "step " << step;
        }
        auto it = model.find(id);
        ASSERT_EQ(map.Find(id), it != model.end() ? it->second : nullptr) << "step " << step;
        ASSERT_EQ(map.Size(), model.size());
        ASSERT_LE(map.Size(), map.BucketCount() / 2);
        if (step % 5000 == 0)
        {
            // The model's at throws on a key it does not have, and the count exposes entries that
            // were skipped or visited twice.
            size_t visited = 0;
            map.ForEach([&](int32_t key, Object* value) {
                ++visited;
                ASSERT_EQ(model.at(key), value);
            });
            ASSERT_EQ(visited, model.size());
        }
    }
}

TEST(InstanceIdMap, GrowsByDoublingPastHalfFull)
{
    InstanceIdMap map;
    EXPECT_EQ(map.BucketCount(), 32u);
    // Keys -12 to -42 fill 16 of 32 buckets, which is still allowed. The 17th entry doubles the
    // table to 64, and the old keys must be found again after the move.
    for (int i = 1; i <= 16; ++i) // exactly half full
        ASSERT_TRUE(map.Insert(-2 * i - 10, Fake(i)));
    EXPECT_EQ(map.BucketCount(), 32u);
    ASSERT_TRUE(map.Insert(-100, Fake(99)));
    EXPECT_EQ(map.BucketCount(), 64u);
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(map.Find(-2 * i - 10), Fake(i));
}

TEST(InstanceIdMap, ShrinksAfterErasesAndKeepsTheRest)
{
    InstanceIdMap map;
    for (int i = 0; i < 1000; ++i)
        map.Insert(2 * i + 2, Fake(i + 1));
    const uint32_t grown = map.BucketCount();
    for (int i = 10; i < 1000; ++i)
        map.Erase(2 * i + 2);
    // The size is checked after one more insert. Ten kept entries plus this one make 11.
    map.Insert(5000, Fake(5000));
    EXPECT_LT(map.BucketCount(), grown);
    EXPECT_GE(map.BucketCount(), InstanceIdMap::kMinBuckets);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(map.Find(2 * i + 2), Fake(i + 1));
    EXPECT_EQ(map.Size(), 11u);
}

TEST(InstanceIdMap, ErasedThenReinsertedIsFound)
{
    InstanceIdMap map;
    map.Insert(-12, Fake(1));
    EXPECT_TRUE(map.Erase(-12));
    EXPECT_EQ(map.Find(-12), nullptr);
    EXPECT_FALSE(map.Erase(-12));
    // The marker left by the erase must not make the key count as present.
    EXPECT_TRUE(map.Insert(-12, Fake(2)));
    EXPECT_EQ(map.Find(-12), Fake(2));
}

TEST(InstanceIdMap, DuplicateAndMarkerKeysAreRefused)
{
    InstanceIdMap map;
    EXPECT_TRUE(map.Insert(4, Fake(1)));
    EXPECT_FALSE(map.Insert(4, Fake(2)));
    EXPECT_EQ(map.Find(4), Fake(1));
    EXPECT_FALSE(map.Insert(InstanceIdMap::kEmptyKey, Fake(3)));
    EXPECT_FALSE(map.Insert(InstanceIdMap::kDeletedKey, Fake(3)));
    EXPECT_EQ(map.Find(InstanceIdMap::kEmptyKey), nullptr);
    EXPECT_EQ(map.Find(InstanceIdMap::kDeletedKey), nullptr);
    EXPECT_EQ(map.Size(), 1u);
}

TEST(InstanceIdMap, ReservedSizeHoldsItsEntriesWithoutGrowing)
{
    InstanceIdMap map(0x20000);
    const uint32_t buckets = map.BucketCount();
    // The limit is half the buckets, so half must exceed the 131072 entries for the loop to finish
    // without a resize.
    EXPECT_GT(buckets / 2, 0x20000u);
    for (int i = 0; i < 0x20000; ++i)
        map.Insert(-2 * i - 12, Fake(i + 1));
    EXPECT_EQ(map.BucketCount(), buckets);
}
} // namespace
} // namespace Tarne
