/*
 * Creates, copies and blends the typed pools of value arrays, with a constant translating each
 * entry into a type and a slot. Two kinds of index run side by side: masks, entry weights, weight
 * sums and slot maps go by entry, pools by the entry's slot within its type. Blending touches
 * floats alone, while copying handles the four pool types. Between different constants, values
 * meet by identifier through a linear search, which a slot map built beforehand saves during
 * blending. Slots are not checked against pool counts, so an array must be laid out for the
 * constant passed with it.
 */
#include "Runtime/Velkado/ValueArray.h"

#include "Runtime/Utilities/CRC32.h"

#include <cstring>

namespace velkado::animation
{
namespace
{
// The order is fixed by the row constants of the header: GravityWeight must stay at row 43,
// PositionX at 92, ScaleZ at 101. A list shorter than kValueNameCount would compile but leave null
// rows, which the strlen below cannot take.
constexpr const char* kValueNames[kValueNameCount] = {
    "T", "Q", "S", "A", "B", "C", "D", "E", "X", "Y", "Z", "W", "Result", "Min", "Max", "Value", "MinMin", "MinMax",
    "MaxMin", "MaxMax", "In", "Out", "RangeA", "RangeB", "RangeC", "RangeD", "RangeE", "WeightA", "WeightB",
    "WeightC", "WeightD", "WeightE", "OutA", "OutB", "OutC", "OutD", "OutE", "Num", "Den", "Rem", "DampTime",
    "DeltaTime", "PreviousValue", "GravityWeight", "SrcRefX", "DstRefX", "SrcPivotX", "DstPivotX", "RefWeight",
    "PivotWeight", "XI", "XO", "Condition", "StateTime", "StateSpeed", "StateExitTime", "DoTransition",
    "NextStateStartTime", "TransitionDuration", "TransitionOffset", "TransitionStartTime", "StateMachineWeight",
    "TransitionTime", "BlendWeight", "StateWeight", "StabilizeFeet", "RootX", "LeftFoot.WeightT",
    "LeftFoot.WeightR", "RightFoot.WeightT", "RightFoot.WeightR", "ComputeSource", "LookAt", "LeftFootX",
    "RightFootX", "LeftFootSpeedT", "LeftFootSpeedQ", "RightFootSpeedT", "RightFootSpeedQ", "LeftFootStableT",
    "LeftFootStableQ", "RightFootStableT", "RightFootStableQ", "RootSpeedT", "RootSpeedQ", "RootStableT",
    "RootStableQ", "LeftFootProjX", "RightFootProjX", "PlantFeet", "LeftFootSafeX", "RightFootSafeX", "PositionX",
    "PositionY", "PositionZ", "QuaternionX", "QuaternionY", "QuaternionZ", "QuaternionW", "ScaleX", "ScaleY",
    "ScaleZ"};

struct ValueNameTable
{
    uint32_t ids[kValueNameCount] = {};
    ValueNameTable()
    {
        // The hash covers the characters without the terminating zero, so an identifier computed
        // elsewhere must leave it out too.
        for (uint32_t i = 0; i < kValueNameCount; ++i)
            ids[i] = Tarne::ComputeCRC32(kValueNames[i], std::strlen(kValueNames[i]));
    }
};

const ValueNameTable& NameTable()
{
    static const ValueNameTable table;
    return table;
}

// The result points into the constant's own array and is good only as long as that array is.
const ValueConstant* FindValue(const ValueArrayConstant* constant, uint32_t id)
{
    const int32_t index = FindValueIndex(constant, id);
    return index < 0 ? nullptr : &constant->m_ValueArray[index];
}

// The pool of type, as a typed pointer, with the slot size in bytes; null for slot-less types.
uint8_t* PoolOf(const ValueArray& values, uint32_t type, size_t& slotSize)
{
    switch (type)
    {
    case kVectorType:
        slotSize = sizeof(math::float4);
        return reinterpret_cast<uint8_t*>(values.m_VectorValues.Get());
    case kFloatType:
        slotSize = sizeof(float);
        return reinterpret_cast<uint8_t*>(values.m_FloatValues.Get());
    case kIntType:
        slotSize = sizeof(int32_t);
        return reinterpret_cast<uint8_t*>(values.m_IntValues.Get());
    case kBoolType:
        // Bools take one byte each, so slot and byte offset are the same.
        slotSize = 1;
        return values.m_BoolValues.Get();
    default:
        slotSize = 0;
        return nullptr;
    }
}

// Gives one pool its count and zeroed storage. Zero entries succeed with the pool left null; a
// failed allocation leaves the count set without storage, so the caller must discard the whole
// array.
template <class T>
bool AllocatePool(memory::Allocator& allocator, uint32_t& count, OffsetPtr<T>& pool, uint32_t wanted, size_t alignment)
{
    count = wanted;
    if (wanted == 0)
        return true;
    T* items = memory::AllocateArray<T>(allocator, wanted, alignment);
    if (items == nullptr)
        return false;
    std::memset(static_cast<void*>(items), 0, sizeof(T) * wanted);
    pool = items;
    return true;
}

// With 3 source and 5 destination values, the first 3 are overwritten and the last 2 keep what
// they held.
template <class T>
void CopyPool(const T* source, uint32_t sourceCount, T* destination, uint32_t destinationCount)
{
    const uint32_t n = sourceCount < destinationCount ? sourceCount : destinationCount;
    for (uint32_t i = 0; i < n; ++i)
        destination[i] = source[i];
}

// Shared loop of lerp and add, which differ only in the blend function passed in. Both arrays must
// follow the same constant, since one slot serves both.
template <class Blend>
void BlendFloats(const ValueArrayConstant& constant, ValueArray& destination, const ValueArray& source,
                 float weight, const float* entryWeights, const uint8_t* mask, Blend blend)
{
    float* to = destination.m_FloatValues.Get();
    const float* from = source.m_FloatValues.Get();
    for (uint32_t i = 0; i < constant.m_ValueArray.count; ++i)
    {
        const ValueConstant& value = constant.m_ValueArray[i];
        // Mask and entry weights are indexed by i, the pools by m_Index: in a constant listing an
        // int and then a float, the float is entry 1 but slot 0.
        if (value.m_Type != kFloatType || (mask != nullptr && (mask[i] & 1) == 0))
            continue;
        const float w = weight * (entryWeights != nullptr ? entryWeights[i] : 1.0f);
        to[value.m_Index] = blend(to[value.m_Index], from[value.m_Index], w);
    }
}
} // namespace

uint32_t ValueNameId(uint32_t row)
{
    return row < kValueNameCount ? NameTable().ids[row] : 0;
}

const char* ValueName(uint32_t row)
{
    return row < kValueNameCount ? kValueNames[row] : nullptr;
}

// The type is not looked at, so callers that need a particular one check it on the entry found.
int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id)
{
    if (constant == nullptr)
        return -1;
    for (uint32_t i = 0; i < constant->m_ValueArray.count; ++i)
        if (constant->m_ValueArray[i].m_ID == id)
            return static_cast<int32_t>(i);
    return -1;
}

uint32_t CountValuesOfType(const ValueArrayConstant& constant, uint32_t type)
{
    uint32_t count = 0;
    for (const ValueConstant& value : constant.m_ValueArray)
        count += value.m_Type == type ? 1 : 0;
    return count;
}

ValueArray* CreateValueArray(const ValueArrayConstant* constant, memory::Allocator& allocator)
{
    // A null constant yields an array with empty pools, not a failure.
    ValueArray* values = memory::AllocateObject<ValueArray>(allocator);
    if (values == nullptr || constant == nullptr)
        return values;
    // The chain stops at the first pool that fails. Pools not reached are still null, which lets
    // the ordinary destroy routine clean up a half-built array.
    const bool complete =
        AllocatePool(allocator, values->m_BoolCount, values->m_BoolValues, CountValuesOfType(*constant, kBoolType), 1) &&
        AllocatePool(allocator, values->m_IntCount, values->m_IntValues, CountValuesOfType(*constant, kIntType), 4) &&
        AllocatePool(allocator, values->m_FloatCount, values->m_FloatValues, CountValuesOfType(*constant, kFloatType),
                     4) &&
        AllocatePool(allocator, values->m_VectorCount, values->m_VectorValues,
                     CountValuesOfType(*constant, kVectorType), 16);
    if (!complete)
    {
        DestroyValueArray(values, allocator);
        return nullptr;
    }
    return values;
}

void DestroyValueArray(ValueArray* values, memory::Allocator& allocator)
{
    if (values == nullptr)
        return;
    // The pools go first because their pointers live in the header, which is freed last. The
    // allocator must be the one that created the array.
    allocator.Deallocate(values->m_BoolValues.Get());
    allocator.Deallocate(values->m_IntValues.Get());
    allocator.Deallocate(values->m_FloatValues.Get());
    allocator.Deallocate(values->m_VectorValues.Get());
    memory::DeallocateObject(allocator, values);
}

// Matches by slot, not by identifier, so it suits arrays laid out alike; CopyValueArrayById serves
// differing constants.
void CopyValueArray(const ValueArray& source, ValueArray& destination)
{
    const uint32_t bools = source.m_BoolCount < destination.m_BoolCount ? source.m_BoolCount : destination.m_BoolCount;
    // Only bit 0 is carried over: a byte of 3 arrives as 1.
    for (uint32_t i = 0; i < bools; ++i)
        destination.m_BoolValues.Get()[i] = source.m_BoolValues.Get()[i] & 1;
    CopyPool(source.m_IntValues.Get(), source.m_IntCount, destination.m_IntValues.Get(), destination.m_IntCount);
    CopyPool(source.m_FloatValues.Get(), source.m_FloatCount, destination.m_FloatValues.Get(),
             destination.m_FloatCount);
    CopyPool(source.m_VectorValues.Get(), source.m_VectorCount, destination.m_VectorValues.Get(),
             destination.m_VectorCount);
}

void CopyValueArrayById(const ValueArrayConstant& sourceConstant, const ValueArray& source, const int32_t* indices,
                        uint32_t count, const ValueArrayConstant* destinationConstant, ValueArray& destination,
                        float* written)
{
    // Cleared before the null checks of the loop, so entries that are skipped for a missing
    // identifier or another type read 0.
    if (written != nullptr && destinationConstant != nullptr)
        for (uint32_t j = 0; j < destinationConstant->m_ValueArray.count; ++j)
            written[j] = 0.0f;
    if (destinationConstant == nullptr)
        return;
    for (uint32_t i = 0; i < count; ++i)
    {
        // Indices are used unchecked and must lie below the source constant's entry count. If two
        // chosen entries share an identifier, the later one overwrites the earlier.
        const ValueConstant& from = sourceConstant.m_ValueArray[indices != nullptr ? indices[i] : i];
        const int32_t j = FindValueIndex(destinationConstant, from.m_ID);
        if (j < 0)
            continue;
        const ValueConstant& to = destinationConstant->m_ValueArray[j];
        if (to.m_Type != from.m_Type)
            continue;
        size_t slotSize = 0;
        const uint8_t* fromPool = PoolOf(source, from.m_Type, slotSize);
        // The second call sets slotSize again, to the same size, because the types were found
        // equal above.
        uint8_t* toPool = PoolOf(destination, to.m_Type, slotSize);
        if (fromPool == nullptr || toPool == nullptr)
            continue;
        if (from.m_Type == kBoolType)
            toPool[to.m_Index] = fromPool[from.m_Index] & 1;
        else
            std::memcpy(toPool + to.m_Index * slotSize, fromPool + from.m_Index * slotSize, slotSize);
        if (written != nullptr)
            written[j] = 1.0f;
    }
}

bool BuildValueSlotMap(ValueSlotMap& map, const ValueArrayConstant* source, const ValueArrayConstant* destination,
                       memory::Allocator& allocator)
{
    // Whatever the map held is released first, so it must be default-initialised or built with
    // this allocator. On a false return the map is empty, and blending falls back to searching.
    ReleaseValueSlotMap(map, allocator);
    if (source == nullptr || destination == nullptr || destination->m_ValueArray.count == 0)
        return false;
    const uint32_t count = destination->m_ValueArray.count;
    int32_t* slots = memory::AllocateArray<int32_t>(allocator, count);
    if (slots == nullptr)
        return false;
    for (uint32_t j = 0; j < count; ++j)
    {
        const ValueConstant* found = FindValue(source, destination->m_ValueArray[j].m_ID);
        // An identifier found under another type counts as absent; -1 makes the blend take the
        // default.
        slots[j] = found != nullptr && found->m_Type == kFloatType ? static_cast<int32_t>(found->m_Index) : -1;
    }
    // The constants are remembered by address only. Changing their entries in place would go
    // unnoticed, so the map must then be rebuilt.
    map = {source, destination, slots, count};
    return true;
}

void ReleaseValueSlotMap(ValueSlotMap& map, memory::Allocator& allocator)
{
    memory::DeallocateArray(allocator, map.m_Slots, map.m_Count);
    map = ValueSlotMap();
}

// Weights are used as given, without normalising. With weights 0.75 and 0.25, a first source
// holding 4 and a second lacking the value whose default is 8, the result is 3 + 2 = 5 and the
// weight sum 1. With no sources the result is 0, not the default.
void BlendValueArrays(const ValueArrayConstant* const* sourceConstants, const ValueArray* const* sources,
                      const float* weights, uint32_t count, const ValueArrayConstant& destinationConstant,
                      const ValueArray& defaults, ValueArray& destination, float* weightSums,
                      const ValueSlotMap* const* slotMaps)
{
    const uint32_t entries = destinationConstant.m_ValueArray.count;
    float* to = destination.m_FloatValues.Get();
    // Destination floats are cleared before any source is read, so the destination must not share
    // its float pool with a source or with the defaults.
    for (uint32_t j = 0; j < entries; ++j)
    {
        weightSums[j] = 0.0f;
        const ValueConstant& value = destinationConstant.m_ValueArray[j];
        if (value.m_Type == kFloatType)
            to[value.m_Index] = 0.0f;
    }
    for (uint32_t j = 0; j < entries; ++j)
    {
        const ValueConstant& value = destinationConstant.m_ValueArray[j];
        if (value.m_Type != kFloatType)
            continue;
        float e = to[value.m_Index];
        for (uint32_t k = 0; k < count; ++k)
        {
            float g = defaults.m_FloatValues.Get()[value.m_Index];
            const ValueSlotMap* map = slotMaps != nullptr ? slotMaps[k] : nullptr;
            // A map that does not fit this exact pair is ignored in favour of the search, which
            // gives the default for a null source constant without touching its array.
            if (map != nullptr && map->m_Slots != nullptr && map->m_Source == sourceConstants[k] &&
                map->m_Destination == &destinationConstant && map->m_Count == entries)
            {
                if (map->m_Slots[j] >= 0)
                    g = sources[k]->m_FloatValues.Get()[map->m_Slots[j]];
            }
            else if (const ValueConstant* found = FindValue(sourceConstants[k], value.m_ID);
                     found != nullptr && found->m_Type == kFloatType)
                g = sources[k]->m_FloatValues.Get()[found->m_Index];
            // Added even when the default stood in, so the sum does not tell which sources really
            // held the value.
            weightSums[j] += weights[k];
            e += g * weights[k];
        }
        to[value.m_Index] = e;
    }
}

// The weight is not clamped: at 0.25, a destination of 2 and a source of 6 give 3, while weights
// above 1 overshoot the source.
void LerpValueArray(const ValueArrayConstant& constant, ValueArray& destination, const ValueArray& source,
                    float weight, const float* entryWeights, const uint8_t* mask)
{
    BlendFloats(constant, destination, source, weight, entryWeights, mask,
                [](float to, float from, float w) { return w * from + (1.0f - w) * to; });
}

// The destination keeps its full value: 2 plus 0.25 times 6 gives 3.5.
void AddValueArray(const ValueArrayConstant& constant, ValueArray& destination, const ValueArray& source,
                   float weight, const float* entryWeights, const uint8_t* mask)
{
    BlendFloats(constant, destination, source, weight, entryWeights, mask,
                [](float to, float from, float w) { return to + w * from; });
}
} // namespace velkado::animation
