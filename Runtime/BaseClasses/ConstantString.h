#pragma once
// A shared, immutable name in one word: either a pointer into the preset table (low bit 0) or the
// address of a heap text with the low bit set. A heap text is one 16-byte aligned block: a 4-byte
// header (bits 0-15 reference count, bits 16-31 the memory label it was allocated under), the
// characters and a NUL. Names that equal a preset cost no allocation.

#include "Runtime/Utilities/MemoryLabels.h"

#include <cstdint>
#include <string>

namespace Tarne
{
class ConstantString
{
public:
    ConstantString() = default;
    ConstantString(const char* text, MemLabelId memLabel) { Assign(text, memLabel); }
    ConstantString(const ConstantString& other);
    ConstantString& operator=(const ConstantString& other);
    ~ConstantString() { Release(); }

    // Safe when text is this string's own text.
    void Assign(const char* text, MemLabelId memLabel);
    // Back to the empty preset.
    void Init() { Release(); }
    const char* c_str() const;
    bool IsHeapText() const { return (m_Word & 1u) != 0; }
    // The reference count of a heap text; 0 for a preset.
    int GetRefCount() const;
    int GetHeapMemoryLabel() const;
    bool operator==(const char* text) const;

    // The preset table: index 0 is the empty string, 1 "TextMesh".
    static int PresetCount();
    static const char* Preset(int index);

private:
    void Release();

    uintptr_t m_Word = 0; // 0 reads as the empty preset
};

// Stored as a "string"; a read text is assigned under memLabel.
template <class TransferFunction>
void TransferConstantString(TransferFunction& transfer, ConstantString& value, const char* name, uint32_t metaFlags,
                            MemLabelId memLabel)
{
    std::string text;
    if (!transfer.IsReading())
        text = value.c_str();
    transfer.Transfer(text, name, metaFlags);
    if (transfer.IsReading())
        value.Assign(text.c_str(), memLabel);
}
} // namespace Tarne
