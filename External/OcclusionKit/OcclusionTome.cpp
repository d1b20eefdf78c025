/*
 * Converts a scene's precomputed visibility between TomeData and its byte form, and wraps checked
 * data in a Tome for queries. EncodeTome and DecodeTome walk the same order: header, cells,
 * objects, gates, object bits, cell bits. EncodedSize ties them together, since the encoder writes
 * its result into the header and the decoder demands that it match both the header and the real
 * length. The bit tables are flat arrays whose row width comes from the current counts, so cells
 * and objects must be in place before ResetVisibility and must not change in number afterwards.
 */
#include "External/OcclusionKit/OcclusionTome.h"

#include <cmath>
#include <cstring>
#include <new>

namespace OcclusionKit
{
namespace
{
// Six words: magic, version, total size, then the cell, object and gate counts.
constexpr size_t kHeaderBytes = 6 * 4;
constexpr size_t kBoxBytes = 6 * 4;
constexpr size_t kObjectBytes = 4 + kBoxBytes;
// A user value and two cell indices.
constexpr size_t kGateBytes = 3 * 4;

void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// Copies the bit pattern, so a float comes back from the decoder exactly as it was stored.
void PutFloat(std::vector<uint8_t>& out, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    PutU32(out, bits);
}

void PutBox(std::vector<uint8_t>& out, const Box& box)
{
    for (float v : box.min)
        PutFloat(out, v);
    for (float v : box.max)
        PutFloat(out, v);
}

// Reads little-endian words from a range whose size the caller has checked.
struct Reader
{
    const uint8_t* at;
    uint32_t U32()
    {
        // Each byte is widened before its shift; otherwise it would promote to a signed int, and a
        // high byte shifted by 24 could overflow it.
        const uint32_t value = uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
        at += 4;
        return value;
    }
    float Float()
    {
        const uint32_t bits = U32();
        float value;
        std::memcpy(&value, &bits, 4);
        return value;
    }
    bool ReadBox(Box& box)
    {
        for (float& v : box.min)
            v = Float();
        for (float& v : box.max)
            v = Float();
        // NaN compares false with everything and would pass the order test, hence the separate
        // finite test. Equal corners are allowed, so a flat box is valid.
        for (int axis = 0; axis < 3; ++axis)
            if (!std::isfinite(box.min[axis]) || !std::isfinite(box.max[axis]) || box.min[axis] > box.max[axis])
                return false;
        return true;
    }
};

// The byte count of a tome with these counts; 64 bits so that no count can wrap it.
uint64_t EncodedSize(uint64_t cells, uint64_t objects, uint64_t gates)
{
    // Two cells, 33 objects and one gate take 24 + 48 + 924 + 12 + 16 + 8 = 1032 bytes; the 33rd
    // object costs each cell a second word. BitWords works in 32 bits, so the counts must be
    // within the limits before this is called.
    return kHeaderBytes + cells * kBoxBytes + objects * kObjectBytes + gates * kGateBytes +
           cells * BitWords(uint32_t(objects)) * 4 + cells * BitWords(uint32_t(cells)) * 4;
}

bool Refuse(std::string& whyRefused, const char* reason)
{
    whyRefused = reason;
    return false;
}
} // namespace

void TomeData::ResetVisibility()
{
    const size_t cellCount = cells.size();
    visibleObjects.assign(cellCount * BitWords(uint32_t(objects.size())), 0);
    visibleCells.assign(cellCount * BitWords(uint32_t(cellCount)), 0);
}

void TomeData::SetObjectVisible(uint32_t fromCell, uint32_t object)
{
    // With 70 objects a row is 3 words, so object 40 seen from cell 2 is bit 8 of word 2 * 3 + 1 =
    // 7. Neither index is checked here or in the other three accessors.
    visibleObjects[fromCell * BitWords(uint32_t(objects.size())) + object / 32] |= 1u << (object % 32);
}

void TomeData::SetCellVisible(uint32_t fromCell, uint32_t cell)
{
    visibleCells[fromCell * BitWords(uint32_t(cells.size())) + cell / 32] |= 1u << (cell % 32);
}

bool TomeData::IsObjectVisible(uint32_t fromCell, uint32_t object) const
{
    return (visibleObjects[fromCell * BitWords(uint32_t(objects.size())) + object / 32] >> (object % 32)) & 1u;
}

bool TomeData::IsCellVisible(uint32_t fromCell, uint32_t cell) const
{
    return (visibleCells[fromCell * BitWords(uint32_t(cells.size())) + cell / 32] >> (cell % 32)) & 1u;
}

std::vector<uint8_t> EncodeTome(const TomeData& data)
{
    std::vector<uint8_t> out;
    const uint64_t size = EncodedSize(data.cells.size(), data.objects.size(), data.gates.size());
    out.reserve(size_t(size));
    PutU32(out, kTomeMagic);
    PutU32(out, kTomeVersion);
    // Within the kit's limits the largest tome is 10428440 bytes, so the narrowing loses nothing.
    PutU32(out, uint32_t(size));
    PutU32(out, uint32_t(data.cells.size()));
    PutU32(out, uint32_t(data.objects.size()));
    PutU32(out, uint32_t(data.gates.size()));
    for (const Box& cell : data.cells)
        PutBox(out, cell);
    for (const TomeData::Object& object : data.objects)
    {
        PutU32(out, object.userId);
        PutBox(out, object.bounds);
    }
    for (const TomeData::Gate& gate : data.gates)
    {
        PutU32(out, gate.userValue);
        PutU32(out, gate.cells[0]);
        PutU32(out, gate.cells[1]);
    }
    for (uint32_t word : data.visibleObjects)
        PutU32(out, word);
    for (uint32_t word : data.visibleCells)
        PutU32(out, word);
    return out;
}

bool DecodeTome(const uint8_t* bytes, size_t size, TomeData& out, std::string& whyRefused)
{
    if (bytes == nullptr || size < kHeaderBytes)
        return Refuse(whyRefused, "shorter than its header");
    Reader reader{bytes};
    if (reader.U32() != kTomeMagic)
        return Refuse(whyRefused, "not a tome");
    if (reader.U32() != kTomeVersion)
        return Refuse(whyRefused, "unsupported tome version");
    const uint32_t claimedSize = reader.U32();
    const uint32_t cellCount = reader.U32();
    const uint32_t objectCount = reader.U32();
    const uint32_t gateCount = reader.U32();
    // This has to come before the size computation and the resizes below, so that a few header
    // bytes cannot ask for a huge allocation.
    if (cellCount > kMaxCells || objectCount > kMaxObjects || gateCount > kMaxGates)
        return Refuse(whyRefused, "counts beyond the kit's limits");
    // Reader does no bounds checks. This exact match is what keeps all later reads inside the
    // input, and it also refuses trailing bytes.
    if (claimedSize != size || EncodedSize(cellCount, objectCount, gateCount) != size)
        return Refuse(whyRefused, "size does not match its counts");

    // Decoding goes into a local, so a refusal at any later point leaves the caller's out as it
    // was.
    TomeData data;
    data.cells.resize(cellCount);
    for (Box& cell : data.cells)
        if (!reader.ReadBox(cell))
            return Refuse(whyRefused, "invalid cell box");
    data.objects.resize(objectCount);
    for (TomeData::Object& object : data.objects)
    {
        object.userId = reader.U32();
        if (!reader.ReadBox(object.bounds))
            return Refuse(whyRefused, "invalid object box");
    }
    data.gates.resize(gateCount);
    for (TomeData::Gate& gate : data.gates)
    {
        gate.userValue = reader.U32();
        gate.cells[0] = reader.U32();
        gate.cells[1] = reader.U32();
        // Queries index their cell marks with these values directly, so a bad one must be stopped
        // here. A tome with no cells cannot have gates.
        if (gate.cells[0] >= cellCount || gate.cells[1] >= cellCount)
            return Refuse(whyRefused, "gate names a cell out of range");
    }
    // Needs the final cell and object counts; it sizes the tables so that the two loops below read
    // exactly the words that EncodedSize counted.
    data.ResetVisibility();
    for (uint32_t& word : data.visibleObjects)
        word = reader.U32();
    for (uint32_t& word : data.visibleCells)
        word = reader.U32();
    // Bits past the last entry of a row are ignored, so that no query can index past the tables.
    const auto maskTail = [](std::vector<uint32_t>& table, uint32_t count) {
        const uint32_t words = BitWords(count);
        // Full last words need no mask, and computing one would give 0 and wipe them. Returning
        // here also avoids dividing by zero words when the count is 0.
        if (count % 32 == 0)
            return;
        // For 33 entries the row has two words and the mask is 1, so only bit 0 of the second word
        // survives.
        const uint32_t mask = (1u << (count % 32)) - 1;
        for (size_t row = 0; row + 1 <= table.size() / words; ++row)
            table[row * words + words - 1] &= mask;
    };
    maskTail(data.visibleObjects, objectCount);
    maskTail(data.visibleCells, cellCount);
    out = std::move(data);
    return true;
}

// Returns an object the caller owns and gives back through Release. The reason is written only
// when decoding refuses the bytes; a failed allocation of the tome returns null and leaves it
// untouched.
Tome* Tome::LoadFromBytes(const void* bytes, size_t size, std::string* whyRefused)
{
    std::string reason;
    Tome* tome = new (std::nothrow) Tome();
    if (tome == nullptr)
        return nullptr;
    if (!DecodeTome(static_cast<const uint8_t*>(bytes), size, tome->m_Data, reason))
    {
        delete tome;
        if (whyRefused != nullptr)
            *whyRefused = reason;
        return nullptr;
    }
    const uint8_t* begin = static_cast<const uint8_t*>(bytes);
    // Copies the input as received, so the caller may free its buffer. Tail bits cleared during
    // decoding are still present in this image.
    tome->m_Bytes.assign(begin, begin + size);
    return tome;
}

// Queries hold a plain pointer to the tome, so one still bound to it must be given another tome,
// or null, before its next use.
void Tome::Release(Tome* tome)
{
    delete tome;
}

uint32_t Tome::GetObjectUserId(int object) const
{
    return object >= 0 && object < GetObjectCount() ? m_Data.objects[size_t(object)].userId : 0;
}

uint32_t Tome::GetObjectSecondValue(int gate) const
{
    return gate >= 0 && gate < GetBitSetElementCount() ? m_Data.gates[size_t(gate)].userValue : 0;
}

// Bounds are inclusive on both sides, so a point on a face shared by cells 3 and 4 belongs to cell
// 3, the lower index. A NaN coordinate fails every comparison and gives -1.
int Tome::FindCell(const float point[3]) const
{
    for (size_t i = 0; i < m_Data.cells.size(); ++i)
    {
        const Box& cell = m_Data.cells[i];
        bool inside = true;
        for (int axis = 0; axis < 3; ++axis)
            inside = inside && point[axis] >= cell.min[axis] && point[axis] <= cell.max[axis];
        if (inside)
            return static_cast<int>(i);
    }
    return -1;
}
} // namespace OcclusionKit
