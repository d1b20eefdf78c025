#pragma once
// The occlusion kit's tome: precomputed visibility of one scene, split into axis-aligned cells.
// Each cell lists the objects and the cells that can be seen from somewhere inside it. Objects
// carry the caller's user id and a box; gates (doors between two cells) carry a user value and
// are opened or closed per query through a bit set. The byte form is versioned little-endian and
// untrusted: every count, size and index is checked before anything is kept.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace OcclusionKit
{
struct Box
{
    float min[3] = {0, 0, 0};
    float max[3] = {0, 0, 0};
};

// Limits of the byte form. The cell limit keeps every cell's box within one work buffer
// (OcclusionQuery.h); the others bound what a tome may make the loader allocate.
inline constexpr uint32_t kMaxCells = 1024;
inline constexpr uint32_t kMaxObjects = 65536;
inline constexpr uint32_t kMaxGates = 4096;
inline constexpr uint32_t kTomeMagic = 0x454d4f54; // "TOME"
inline constexpr uint32_t kTomeVersion = 1;

// Word counts of one cell's bit rows: 32 bits a word, bit i of word i / 32 for entry i.
constexpr uint32_t BitWords(uint32_t count)
{
    return (count + 31) / 32;
}

// A tome in memory, as the builder fills it and the loader checks it.
struct TomeData
{
    struct Object
    {
        uint32_t userId = 0;
        Box bounds;
    };
    struct Gate
    {
        uint32_t userValue = 0;
        uint32_t cells[2] = {0, 0};
    };
    std::vector<Box> cells;
    std::vector<Object> objects;
    std::vector<Gate> gates;
    // cells.size() rows of BitWords(objects.size()) words: the objects seen from each cell.
    std::vector<uint32_t> visibleObjects;
    // cells.size() rows of BitWords(cells.size()) words: the cells seen from each cell.
    std::vector<uint32_t> visibleCells;

    // Sizes both bit tables to the current counts, all clear.
    void ResetVisibility();
    void SetObjectVisible(uint32_t fromCell, uint32_t object);
    void SetCellVisible(uint32_t fromCell, uint32_t cell);
    bool IsObjectVisible(uint32_t fromCell, uint32_t object) const;
    bool IsCellVisible(uint32_t fromCell, uint32_t cell) const;
};

// The byte form of a tome. The data must keep the limits above and the bit tables' sizes.
std::vector<uint8_t> EncodeTome(const TomeData& data);
// Checks and reads the byte form; false with the reason when the bytes are refused.
bool DecodeTome(const uint8_t* bytes, size_t size, TomeData& out, std::string& whyRefused);

// A loaded tome. It keeps its byte image, which it writes back unchanged.
class Tome
{
public:
    // Null for bytes that are refused (the reason, when asked for, says why).
    static Tome* LoadFromBytes(const void* bytes, size_t size, std::string* whyRefused = nullptr);
    // Accepts null.
    static void Release(Tome* tome);

    int GetObjectCount() const { return static_cast<int>(m_Data.objects.size()); }
    // 0 for an index out of range.
    uint32_t GetObjectUserId(int object) const;
    // The gate count: one bit of the gate-state bit set per gate.
    int GetBitSetElementCount() const { return static_cast<int>(m_Data.gates.size()); }
    // Bytes of a gate-state bit set (whole 32-bit words).
    size_t GetBitSetBytes() const { return BitWords(static_cast<uint32_t>(m_Data.gates.size())) * 4; }
    // The gate's user value; 0 for an index out of range.
    uint32_t GetObjectSecondValue(int gate) const;
    size_t GetSize() const { return m_Bytes.size(); }
    const uint8_t* GetBytes() const { return m_Bytes.data(); }
    const TomeData& GetData() const { return m_Data; }
    // The first cell that contains the point, or -1.
    int FindCell(const float point[3]) const;

private:
    Tome() = default;
    std::vector<uint8_t> m_Bytes;
    TomeData m_Data;
};
} // namespace OcclusionKit
