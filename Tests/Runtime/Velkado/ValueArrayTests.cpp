/*
 * Drives the functions that build, search, copy, blend, lerp and add value arrays, and compares
 * the name table with the CRC of its names. In the rows given to ConstantBuilder the first number
 * is the id, the third the type and the fourth the slot in the pool of that type. CreateValueArray
 * turns such a constant into zeroed pools; the tests then fill slots by hand, run an operation and
 * read the slots back. Entry position and pool slot are separate numbers, and several tests order
 * their rows so that confusing the two changes the result.
 */
#include "Runtime/Utilities/CRC32.h"
#include "Runtime/Velkado/ValueArray.h"
#include "Tests/Support/SampleVelkadoConstants.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace velkado::animation
{
namespace
{
using TestSupport::ConstantBuilder;
using TestSupport::CountingAllocator;

// Owns one value array for the length of a scope and hands it back to the allocator that made it.
// The allocator is held by reference, so it must be declared earlier and outlive this object. A
// copy would destroy the same array twice, so build it in place with braces.
struct ScopedValues
{
    CountingAllocator& allocator;
    ValueArray* values;
    ~ScopedValues() { DestroyValueArray(values, allocator); }
    // The result is indexed by pool slot, not by entry position. With no float entries the pool
    // pointer is null and must not be read.
    float* floats() const { return values->m_FloatValues.Get(); }
};
} // namespace

TEST(ValueArrays, CreationCountsEachTypeAndZeroesThePools)
{
    ConstantBuilder b;
    CountingAllocator allocator;
    // Five of the seven rows own a slot: one bool, one int, two floats and one vector. Types 2 and
    // 9 add to no count and must not disturb the rows around them.
    const ValueArrayConstant* constant = b.Values(
        {{1, 0, kFloatType, 0}, {2, 0, kBoolType, 0}, {3, 0, kIntType, 0}, {4, 0, kVectorType, 0}, {5, 0, 2, 0},
         {6, 0, kFloatType, 1}, {7, 0, 9, 0}});
    {
        ScopedValues scoped{allocator, CreateValueArray(constant, allocator)};
        const ValueArray& v = *scoped.values;
        EXPECT_EQ(1u, v.m_BoolCount);
        EXPECT_EQ(1u, v.m_IntCount);
        EXPECT_EQ(2u, v.m_FloatCount);
        EXPECT_EQ(1u, v.m_VectorCount);
        EXPECT_EQ(0, v.m_BoolValues.Get()[0]);
        EXPECT_EQ(0, v.m_IntValues.Get()[0]);
        // Slot 1 is the last of the two floats, so zeroing has to reach the end of the pool.
        EXPECT_EQ(0.0f, scoped.floats()[1]);
        EXPECT_EQ(math::float4(0, 0, 0, 0), v.m_VectorValues.Get()[0]);
        EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(v.m_VectorValues.Get()) % 16);
    }
    // Types without a slot leave every pool null.
    ScopedValues none{allocator, CreateValueArray(b.Values({{1, 0, 2, 0}, {2, 0, 2, 1}}), allocator)};
    EXPECT_EQ(0u, none.values->m_BoolCount + none.values->m_IntCount + none.values->m_FloatCount +
                      none.values->m_VectorCount);
    EXPECT_TRUE(none.values->m_FloatValues.IsNull() && none.values->m_VectorValues.IsNull());
    DestroyValueArray(nullptr, allocator);
}

TEST(ValueArrays, FindValueIndexTakesTheFirstMatch)
{
    ConstantBuilder b;
    // Id 9 appears as a float and again as an int. The search looks at the id alone and returns
    // the entry position, so 9 gives 1. Both a null constant and an unknown id give -1.
    const ValueArrayConstant* constant = b.Values({{7, 0, kFloatType, 0}, {9, 0, kFloatType, 1}, {9, 0, kIntType, 0}});
    EXPECT_EQ(-1, FindValueIndex(nullptr, 7));
    EXPECT_EQ(-1, FindValueIndex(constant, 8));
    EXPECT_EQ(0, FindValueIndex(constant, 7));
    EXPECT_EQ(1, FindValueIndex(constant, 9));
}

TEST(ValueArrays, CopyTakesTheCommonPrefixOfEachPool)
{
    ConstantBuilder b;
    CountingAllocator allocator;
    ScopedValues small{allocator, CreateValueArray(b.Values({{1, 0, kFloatType, 0}, {2, 0, kBoolType, 0}}), allocator)};
    ScopedValues large{allocator, CreateValueArray(b.Values({{1, 0, kFloatType, 0}, {2, 0, kFloatType, 1},
                                                             {3, 0, kBoolType, 0}, {4, 0, kBoolType, 1}}),
                                                   allocator)};
    small.floats()[0] = 4.0f;
    small.values->m_BoolValues.Get()[0] = 0xFF; // only bit 0 is the value
    // This slot lies past the single float of the small array, so the copy has to leave it at 9.
    large.floats()[1] = 9.0f;
    large.values->m_BoolValues.Get()[1] = 1;
    // No constant is passed, so slots pair up by number and ids play no part. With 1 and 2 floats,
    // and 1 and 2 bools, one slot of each pool is copied; the bool 0xFF arrives as 1.
    CopyValueArray(*small.values, *large.values);
    EXPECT_EQ(4.0f, large.floats()[0]);
    EXPECT_EQ(9.0f, large.floats()[1]);
    EXPECT_EQ(1, large.values->m_BoolValues.Get()[0]);
    EXPECT_EQ(1, large.values->m_BoolValues.Get()[1]);
}

TEST(ValueArrays, CopyByIdMatchesIdentifierAndTypeAndMarksWhatArrived)
{
    ConstantBuilder b;
    CountingAllocator allocator;
    const ValueArrayConstant* from = b.Values({{1, 0, kFloatType, 0}, {2, 0, kIntType, 0}, {3, 0, kFloatType, 1}});
    // The ids run in the opposite order to the source, so a copy by position would put 1.5 where
    // 3.5 belongs. Id 3 goes from source slot 1 to destination slot 0.
    const ValueArrayConstant* to = b.Values({{3, 0, kFloatType, 0}, {2, 0, kFloatType, 1}, {1, 0, kFloatType, 2}});
    ScopedValues source{allocator, CreateValueArray(from, allocator)};
    ScopedValues destination{allocator, CreateValueArray(to, allocator)};
    source.floats()[0] = 1.5f;
    source.floats()[1] = 3.5f;
    source.values->m_IntValues.Get()[0] = 7;
    // Starting at 5 shows that the call stores 0 for a skipped entry as well as 1 for a copied
    // one.
    float written[3] = {5, 5, 5};
    CopyValueArrayById(*from, *source.values, nullptr, 3, to, *destination.values, written);
    EXPECT_EQ(3.5f, destination.floats()[0]);
    EXPECT_EQ(0.0f, destination.floats()[1]); // int 2 against float 2: skipped
    EXPECT_EQ(1.5f, destination.floats()[2]);
    EXPECT_EQ(1.0f, written[0]);
    EXPECT_EQ(0.0f, written[1]);
    EXPECT_EQ(1.0f, written[2]);
    // An index list picks the entries.
    destination.floats()[2] = 0.0f;
    // The numbers in the list are positions in the source constant: 2 is the row of id 3. Id 1 is
    // not picked, so its destination slot keeps the 0 stored above. The marks are optional and may
    // be null.
    const int32_t only[] = {2};
    CopyValueArrayById(*from, *source.values, only, 1, to, *destination.values, nullptr);
    EXPECT_EQ(0.0f, destination.floats()[2]);
}

TEST(ValueArrays, BlendAddsDefaultsForMissingValuesWithTheirFullWeight)
{
    ConstantBuilder b;
    CountingAllocator allocator;
    const ValueArrayConstant* destinationConstant = b.Values({{5, 0, kFloatType, 0}, {6, 0, kIntType, 0}});
    const ValueArrayConstant* first = b.Values({{5, 0, kFloatType, 0}});
    // This source lacks id 5, yet its slot 0 holds 100. Matching by slot would give 0.25 * 4 + 0.5
    // * 100 = 51 instead of the expected 2.
    const ValueArrayConstant* second = b.Values({{8, 0, kFloatType, 0}});
    ScopedValues a{allocator, CreateValueArray(first, allocator)};
    ScopedValues c{allocator, CreateValueArray(second, allocator)};
    ScopedValues defaults{allocator, CreateValueArray(destinationConstant, allocator)};
    ScopedValues destination{allocator, CreateValueArray(destinationConstant, allocator)};
    a.floats()[0] = 4.0f;
    c.floats()[0] = 100.0f;
    defaults.floats()[0] = 2.0f;
    const ValueArrayConstant* constants[] = {first, second};
    const ValueArray* sources[] = {a.values, c.values};
    const float weights[] = {0.25f, 0.5f};
    float sums[2] = {9, 9};
    BlendValueArrays(constants, sources, weights, 2, *destinationConstant, *defaults.values, *destination.values, sums);
    // The default 2 stands in for the second source at weight 0.5, so the result is 1 + 1 = 2. It
    // is not divided by the weight sum of 0.75.
    EXPECT_FLOAT_EQ(0.25f * 4.0f + 0.5f * 2.0f, destination.floats()[0]);
    EXPECT_FLOAT_EQ(0.75f, sums[0]);
    // The int entry takes no part in the float blend, but its sum is still reset from 9 to 0.
    EXPECT_EQ(0.0f, sums[1]);
}

// The maps stand for the per-frame search: the same sums, defaults where a source holds no float
// of an id, and the search again for a map built for other constants.
TEST(ValueArrays, BlendThroughSlotMapsMatchesTheSearch)
{
    ConstantBuilder b;
    CountingAllocator allocator;
    const ValueArrayConstant* destinationConstant = b.Values({{5, 0, kFloatType, 0}, {7, 0, kFloatType, 1}});
    const ValueArrayConstant* first = b.Values({{9, 0, kFloatType, 0}, {5, 0, kFloatType, 1}, {7, 0, kIntType, 0}});
    const ValueArrayConstant* second = b.Values({{7, 0, kFloatType, 0}});
    ScopedValues a{allocator, CreateValueArray(first, allocator)};
    ScopedValues c{allocator, CreateValueArray(second, allocator)};
    ScopedValues defaults{allocator, CreateValueArray(destinationConstant, allocator)};
    a.floats()[0] = 50.0f, a.floats()[1] = 4.0f;
    c.floats()[0] = 8.0f;
    defaults.floats()[0] = 2.0f, defaults.floats()[1] = 3.0f;
    const ValueArrayConstant* constants[] = {first, second};
    const ValueArray* sources[] = {a.values, c.values};
    const float weights[] = {0.25f, 0.75f};
    // A fresh, zeroed destination for each run keeps one result from leaking into the next. The
    // two floats are copied into the pair before the destination is destroyed.
    auto blend = [&](const ValueSlotMap* const* maps) {
        ScopedValues destination{allocator, CreateValueArray(destinationConstant, allocator)};
        float sums[2] = {};
        BlendValueArrays(constants, sources, weights, 2, *destinationConstant, *defaults.values, *destination.values,
                         sums, maps);
        return std::make_pair(destination.floats()[0], destination.floats()[1]);
    };
    const auto searched = blend(nullptr);
    EXPECT_FLOAT_EQ(0.25f * 4.0f + 0.75f * 2.0f, searched.first);
    // The first source holds id 7 only as an int, so the default 3 counts with weight 0.25, giving
    // 0.75 + 6 = 6.75.
    EXPECT_FLOAT_EQ(0.25f * 3.0f + 0.75f * 8.0f, searched.second);

    ValueSlotMap mapA, mapC, stale;
    // A map belongs to one source and one destination constant, in that order. For each
    // destination entry it keeps the source's float slot, or -1 for none: id 5 sits in slot 1 of
    // the first source, so this map reads 1, -1.
    ASSERT_TRUE(BuildValueSlotMap(mapA, first, destinationConstant, allocator));
    ASSERT_TRUE(BuildValueSlotMap(mapC, second, destinationConstant, allocator));
    ASSERT_TRUE(BuildValueSlotMap(stale, second, second, allocator));
    EXPECT_EQ(1, mapA.m_Slots[0]);
    EXPECT_EQ(-1, mapA.m_Slots[1]); // an int of the id is no float
    const ValueSlotMap* maps[] = {&mapA, &mapC};
    // The pairs are compared exactly, not within a tolerance, so the path through the maps must
    // round just as the search does.
    EXPECT_EQ(searched, blend(maps));
    // The stale map was built for another source and destination, and the second map is null; both
    // have to fall back to the search. Trusting the stale slot 0 would read the 50 of id 9.
    const ValueSlotMap* staleMaps[] = {&stale, nullptr};
    EXPECT_EQ(searched, blend(staleMaps));
    // The maps have no scoped owner, so they are released by hand through the allocator that built
    // them. Releasing also clears the slot pointer.
    ReleaseValueSlotMap(mapA, allocator);
    ReleaseValueSlotMap(mapC, allocator);
    ReleaseValueSlotMap(stale, allocator);
    EXPECT_EQ(nullptr, mapA.m_Slots);
}

TEST(ValueArrays, LerpAndAddFollowWeightsAndMask)
{
    ConstantBuilder b;
    CountingAllocator allocator;
    const ValueArrayConstant* constant = b.Values({{1, 0, kFloatType, 0}, {2, 0, kFloatType, 1}});
    ScopedValues to{allocator, CreateValueArray(constant, allocator)};
    ScopedValues from{allocator, CreateValueArray(constant, allocator)};
    // Both operations write into the first array, so its start values must be restored before the
    // next case.
    auto reset = [&] {
        to.floats()[0] = 1.0f, to.floats()[1] = 1.0f;
        from.floats()[0] = 3.0f, from.floats()[1] = 5.0f;
    };
    reset();
    LerpValueArray(*constant, *to.values, *from.values, 0.0f, nullptr, nullptr);
    EXPECT_EQ(1.0f, to.floats()[0]);
    LerpValueArray(*constant, *to.values, *from.values, 1.0f, nullptr, nullptr);
    EXPECT_EQ(3.0f, to.floats()[0]);
    EXPECT_EQ(5.0f, to.floats()[1]);
    reset();
    const float entryWeights[] = {0.5f, 1.0f};
    const uint8_t mask[] = {1, 0};
    // The overall weight is multiplied by the entry's own: 1 + (3 - 1) * 1 * 0.5 = 2. A mask of 0
    // wins over an entry weight of 1 and leaves the second float alone.
    LerpValueArray(*constant, *to.values, *from.values, 1.0f, entryWeights, mask);
    EXPECT_EQ(2.0f, to.floats()[0]);
    EXPECT_EQ(1.0f, to.floats()[1]);
    reset();
    // Adding scales the source without pulling the target towards it: 1 + 2 * 3 * 0.5 = 4 and 1 +
    // 2 * 5 * 1 = 11. The null mask lets both entries through.
    AddValueArray(*constant, *to.values, *from.values, 2.0f, entryWeights, nullptr);
    EXPECT_EQ(1.0f + 2.0f * 3.0f * 0.5f, to.floats()[0]);
    EXPECT_EQ(1.0f + 2.0f * 5.0f, to.floats()[1]);
}

TEST(ValueArrays, NameTableRowsAreTheCrcOfTheirNames)
{
    // The length leaves out the terminating zero, which would change the CRC.
    auto crc = [](const char* name) { return Tarne::ComputeCRC32(name, std::strlen(name)); };
    EXPECT_EQ(crc("GravityWeight"), ValueNameId(kGravityWeightName));
    EXPECT_EQ(crc("T"), ValueNameId(0));
    EXPECT_EQ(crc("PositionX"), ValueNameId(kPositionXName));
    EXPECT_EQ(crc("QuaternionX"), ValueNameId(kQuaternionXName));
    EXPECT_EQ(crc("ScaleZ"), ValueNameId(kScaleZName));
    // The count is one past the last row; such an index yields 0 rather than a read beyond the
    // table.
    EXPECT_EQ(0u, ValueNameId(kValueNameCount));
}
} // namespace velkado::animation
