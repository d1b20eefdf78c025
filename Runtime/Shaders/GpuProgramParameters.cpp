/*
 * Collects a program's parameters while it is linked and finds value parameters by name id when
 * drawing. The Add methods send per-draw built-ins to m_BuiltinParams and the rest to lists,
 * adding up the bytes their values need. Adding a value parameter marks the index stale, and
 * MakeReady sorts and rebuilds it on the next lookup.
 */
#include "Runtime/Shaders/GpuProgramParameters.h"

#include "Runtime/Utilities/Logging.h"

#include <algorithm>

namespace Tarne
{
namespace
{
uint8_t ClampToByte(int value)
{
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}
} // namespace

void GpuProgramParameters::AppendValueParam(const char* name, int location, int rows, int columns, int32_t size)
{
    // Checked before anything changes, so a refused parameter adds no bytes and leaves the index
    // valid. The highest position stored is 0xFFFE.
    if (m_ValueParams.size() >= kMaxValueParams)
    {
        ErrorAtLine("Too many shader parameters in one GPU program", __LINE__);
        return;
    }
    ValueParameter param;
    param.name.Init(name);
    param.location = location;
    param.rows = ClampToByte(rows);
    param.columns = ClampToByte(columns);
    m_ValueParams.push_back(param);
    m_ValuesSize += size;
    m_Status = kStatusChanged;
}

void GpuProgramParameters::AddValueParam(int location, int components, const char* name)
{
    int builtin = -1;
    if (LookupBuiltinInstanceVectorParam(name, builtin))
        m_BuiltinParams.scale = {location, static_cast<int16_t>(components)};
    else
        AppendValueParam(name, location, 1, components, kVectorValueSize);
}

void GpuProgramParameters::AddMatrixParam(int location, const char* name, int rows, int columns)
{
    int builtin = -1;
    if (LookupBuiltinInstanceMatrixParam(name, builtin))
        m_BuiltinParams.matrices[builtin] = {location, static_cast<int16_t>(rows), static_cast<int16_t>(columns)};
    else
        AppendValueParam(name, location, rows, columns, kMatrixValueSize);
}

// Leaves the status alone, because the name index covers value parameters only.
void GpuProgramParameters::AddTextureParam(int location, int samplerUnit, const char* name, int dimension)
{
    TextureParameter param;
    param.name.Init(name);
    param.location = location;
    param.samplerUnit = samplerUnit;
    param.dimension = dimension;
    m_TextureParams.push_back(param);
    m_ValuesSize += kTextureValueSize;
}

void GpuProgramParameters::AddBufferParam(int index, const char* name)
{
    BufferParameter param;
    param.name.Init(name);
    param.index = index;
    m_BufferParams.push_back(param);
    m_ValuesSize += kBufferValueSize;
}

// Sorts m_ValueParams itself, so ids added as 7, 3, 5 end up as 3, 5, 7 at positions 0, 1, 2.
// Positions and pointers taken before an addition may be wrong afterwards.
void GpuProgramParameters::MakeReady()
{
    if (m_Status != kStatusChanged)
        return;
    // Stable: parameters sharing a name keep the order they were added in.
    std::stable_sort(m_ValueParams.begin(), m_ValueParams.end(),
                     [](const ValueParameter& a, const ValueParameter& b) { return a.name.index < b.name.index; });
    m_NameIndex.clear();
    m_NameIndex.reserve(m_ValueParams.size());
    for (size_t i = 0; i < m_ValueParams.size(); ++i)
        m_NameIndex.push_back({m_ValueParams[i].name.index, 0xFFFF, static_cast<uint16_t>(i)});
    m_Status = kStatusReady;
}

const GpuProgramParameters::ValueParameter* GpuProgramParameters::FindValueParam(FastPropertyName name)
{
    MakeReady();
    // Finds the first entry not below the id. With ids 3, 5, 5, looking for 5 gives position 1,
    // the one added first, while 4 also stops there and is rejected by the check below.
    const auto found = std::lower_bound(m_NameIndex.begin(), m_NameIndex.end(), name.index,
                                        [](const NameIndexEntry& e, int id) { return e.nameID < id; });
    if (found == m_NameIndex.end() || found->nameID != name.index)
        return nullptr;
    return &m_ValueParams[found->position];
}
} // namespace Tarne
