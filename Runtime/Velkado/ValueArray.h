#pragma once
// Named scalars passed between the runtime's stages: a constant says, for each named value, its
// identifier, type and slot; a value array holds the four typed pools of one instance.

#include "Runtime/Velkado/BlobTransfer.h"
#include "Runtime/Velkado/MathTypes.h"
#include "Runtime/Velkado/Memory.h"
#include "Runtime/Velkado/OffsetPtr.h"

#include <cstdint>

namespace velkado::animation
{
// Type codes of a value; every other code takes no slot in any pool.
constexpr uint32_t kVectorType = 0;
constexpr uint32_t kFloatType = 1;
constexpr uint32_t kIntType = 3;
constexpr uint32_t kBoolType = 4;
// What a newly read element carries before its fields arrive: a value without a slot.
constexpr uint32_t kNoSlotType = 6;

struct ValueConstant
{
    uint32_t m_ID = 0;
    uint32_t m_TypeID = 0; // kind of target (a curve's "PositionX" and so on); not read here
    uint32_t m_Type = kNoSlotType;
    uint32_t m_Index = 0; // slot in the pool of m_Type

    static constexpr const char* kTypeName = "ValueConstant";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_TypeID, "m_TypeID");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_Index, "m_Index");
    }
};

// Searched linearly; the first entry of an identifier wins.
struct ValueArrayConstant
{
    BlobArray<ValueConstant> m_ValueArray;

    static constexpr const char* kTypeName = "ValueArrayConstant";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_ValueArray, "m_ValueArray");
    }
};

// Each count equals the number of entries of its type in the describing constant; an empty pool
// is null. Owns its pools.
struct ValueArray
{
    uint32_t m_BoolCount = 0;
    OffsetPtr<uint8_t> m_BoolValues; // bit 0 is the value
    uint32_t m_IntCount = 0;
    OffsetPtr<int32_t> m_IntValues;
    uint32_t m_FloatCount = 0;
    OffsetPtr<float> m_FloatValues;
    uint32_t m_VectorCount = 0;
    OffsetPtr<math::float4> m_VectorValues;

    static constexpr const char* kTypeName = "ValueArray";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferCountedArray(transfer, m_BoolCount, m_BoolValues, "m_BoolValues");
        TransferCountedArray(transfer, m_IntCount, m_IntValues, "m_IntValues");
        TransferCountedArray(transfer, m_FloatCount, m_FloatValues, "m_FloatValues");
        TransferCountedArray(transfer, m_VectorCount, m_VectorValues, "m_VectorValues");
    }
};

// Rows of the well-known name table.
constexpr uint32_t kValueNameCount = 102;
constexpr uint32_t kGravityWeightName = 43;
constexpr uint32_t kPositionXName = 92;
constexpr uint32_t kQuaternionXName = 95;
constexpr uint32_t kScaleZName = 101;

// CRC-32 of the name of row (0 .. kValueNameCount - 1); 0 for a row past the table. The table is
// built once, on first use, thread-safely.
uint32_t ValueNameId(uint32_t row);
const char* ValueName(uint32_t row);

// -1 when the constant is null or holds no entry of the identifier.
int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id);
// The count of entries of one type code.
uint32_t CountValuesOfType(const ValueArrayConstant& constant, uint32_t type);

// Every value zero; null when the header cannot be had.
ValueArray* CreateValueArray(const ValueArrayConstant* constant, memory::Allocator& allocator);
void DestroyValueArray(ValueArray* values, memory::Allocator& allocator);

// Pool by pool, the common prefix of the two arrays.
void CopyValueArray(const ValueArray& source, ValueArray& destination);
// Values of equal identifier and type from one constant's array into another's. indices (count
// entries of the source constant, or null for 0 .. count - 1) choose what is copied; written, when
// given, holds one float per destination entry: 1 where a value arrived, else 0.
void CopyValueArrayById(const ValueArrayConstant& sourceConstant, const ValueArray& source, const int32_t* indices,
                        uint32_t count, const ValueArrayConstant* destinationConstant, ValueArray& destination,
                        float* written);
// Per entry of a destination constant, the float slot of the value of the same identifier in a
// source constant, or -1 where the source holds no float value of it: the lookups a blend would
// repeat every frame for a pair of constants that stay. Unbuilt while m_Slots is null.
struct ValueSlotMap
{
    const ValueArrayConstant* m_Source = nullptr;
    const ValueArrayConstant* m_Destination = nullptr;
    int32_t* m_Slots = nullptr; // m_Count entries
    uint32_t m_Count = 0;
};
bool BuildValueSlotMap(ValueSlotMap& map, const ValueArrayConstant* source, const ValueArrayConstant* destination,
                       memory::Allocator& allocator);
void ReleaseValueSlotMap(ValueSlotMap& map, memory::Allocator& allocator);

// Weighted sum of the float values of count sources into the destination's floats; a source that
// lacks a value (or has a null constant) adds the default value at the destination's slot.
// weightSums receives one float per destination entry (0 for non-float entries). slotMaps may be
// null, and so may each of its entries; a map is used only for the very constants it was built for.
void BlendValueArrays(const ValueArrayConstant* const* sourceConstants, const ValueArray* const* sources,
                      const float* weights, uint32_t count, const ValueArrayConstant& destinationConstant,
                      const ValueArray& defaults, ValueArray& destination, float* weightSums,
                      const ValueSlotMap* const* slotMaps = nullptr);
// Per float entry i selected by mask (null: all; else bit 0 of mask[i]): with w = weight times
// entryWeights[i] (1 when null), destination = lerp(destination, source, w) or destination + w × source.
void LerpValueArray(const ValueArrayConstant& constant, ValueArray& destination, const ValueArray& source,
                    float weight, const float* entryWeights, const uint8_t* mask);
void AddValueArray(const ValueArrayConstant& constant, ValueArray& destination, const ValueArray& source,
                   float weight, const float* entryWeights, const uint8_t* mask);
} // namespace velkado::animation
