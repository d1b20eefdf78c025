#pragma once
// Per-renderer shader values that override the material's: records pointing into one array of
// floats. The renderer fills it; devices copy it for the next draw.

#include <cstdint>
#include <vector>

namespace Tarne
{
class CustomPropertyList
{
public:
    enum Kind : uint8_t
    {
        kKindVector = 1, // 1 component: a float; 4: a vector or colour
        kKindMatrix = 4, // 16 floats
    };

    struct Entry
    {
        int32_t nameID = -1; // FastPropertyName index
        uint8_t kind = kKindVector;
        uint8_t components = 4;
        int32_t valueOffset = 0; // first float in the value array
    };

    void AddFloat(int32_t nameID, float value) { Add(nameID, kKindVector, 1, &value, 1); }
    void AddVector(int32_t nameID, const float values[4]) { Add(nameID, kKindVector, 4, values, 4); }
    void AddMatrix(int32_t nameID, const float values[16]) { Add(nameID, kKindMatrix, 4, values, 16); }
    void Clear()
    {
        m_Entries.clear();
        m_Values.clear();
    }

    const std::vector<Entry>& GetEntries() const { return m_Entries; }
    const std::vector<float>& GetValues() const { return m_Values; }

private:
    void Add(int32_t nameID, Kind kind, uint8_t components, const float* values, int count)
    {
        m_Entries.push_back({nameID, kind, components, int32_t(m_Values.size())});
        m_Values.insert(m_Values.end(), values, values + count);
    }

    std::vector<Entry> m_Entries;
    std::vector<float> m_Values;
};
} // namespace Tarne
