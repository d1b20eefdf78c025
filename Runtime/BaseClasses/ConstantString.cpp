#include "Runtime/BaseClasses/ConstantString.h"

#include "Runtime/Utilities/MemoryManager.h"

#include <atomic>
#include <cstring>
#include <new>

namespace Tarne
{
namespace
{
constexpr uint32_t kCountMask = 0xFFFFu;
constexpr size_t kHeaderBytes = 4;
constexpr size_t kAlignment = 16;

// Copied into the table's own storage, so the presets' addresses are those of the table. Aligned:
// the low bit of a preset's address must be clear.
struct PresetTable
{
    static constexpr int kCount = 2;
    alignas(16) char empty[1] = {0};
    alignas(16) char textMesh[9] = {'T', 'e', 'x', 't', 'M', 'e', 's', 'h', 0};
    const char* entries[kCount] = {empty, textMesh};
};
const PresetTable s_Presets;

std::atomic<uint32_t>& Header(uintptr_t word)
{
    return *reinterpret_cast<std::atomic<uint32_t>*>(word & ~uintptr_t(1));
}
} // namespace

int ConstantString::PresetCount() { return PresetTable::kCount; }
const char* ConstantString::Preset(int index) { return s_Presets.entries[index]; }

const char* ConstantString::c_str() const
{
    if (m_Word == 0)
        return s_Presets.entries[0];
    if (IsHeapText())
        return reinterpret_cast<const char*>(m_Word & ~uintptr_t(1)) + kHeaderBytes;
    return reinterpret_cast<const char*>(m_Word);
}

int ConstantString::GetRefCount() const
{
    return IsHeapText() ? static_cast<int>(Header(m_Word).load() & kCountMask) : 0;
}

int ConstantString::GetHeapMemoryLabel() const
{
    return IsHeapText() ? static_cast<int>(Header(m_Word).load() >> 16) : -1;
}

bool ConstantString::operator==(const char* text) const { return std::strcmp(c_str(), text) == 0; }

void ConstantString::Release()
{
    if (IsHeapText())
    {
        // Full barrier: the last owner must see every write made through the other owners.
        const uint32_t before = Header(m_Word).fetch_sub(1, std::memory_order_acq_rel);
        if ((before & kCountMask) == 1)
            TARNE_FREE(static_cast<MemLabelId>(before >> 16), reinterpret_cast<void*>(m_Word & ~uintptr_t(1)));
    }
    m_Word = 0;
}

void ConstantString::Assign(const char* text, MemLabelId memLabel)
{
    if (text == nullptr)
        text = "";
    for (int i = 0; i < PresetTable::kCount; ++i)
    {
        if (std::strcmp(text, s_Presets.entries[i]) == 0)
        {
            Release();
            m_Word = reinterpret_cast<uintptr_t>(s_Presets.entries[i]);
            return;
        }
    }
    // Copy before releasing: text may be this string's own heap text.
    const size_t length = std::strlen(text);
    void* block = TARNE_MALLOC_ALIGNED(memLabel, kHeaderBytes + length + 1, kAlignment);
    new (block) std::atomic<uint32_t>((static_cast<uint32_t>(memLabel) << 16) | 1u);
    std::memcpy(static_cast<char*>(block) + kHeaderBytes, text, length + 1);
    Release();
    m_Word = reinterpret_cast<uintptr_t>(block) | 1u;
}

ConstantString::ConstantString(const ConstantString& other) { *this = other; }

ConstantString& ConstantString::operator=(const ConstantString& other)
{
    if (this == &other)
        return *this;
    if (!other.IsHeapText())
    {
        Release();
        m_Word = other.m_Word;
        return *this;
    }
    // The count has 16 bits: a text shared by that many owners is copied instead of wrapping.
    std::atomic<uint32_t>& header = Header(other.m_Word);
    uint32_t current = header.load();
    while ((current & kCountMask) < kCountMask)
    {
        if (header.compare_exchange_weak(current, current + 1, std::memory_order_acq_rel))
        {
            Release();
            m_Word = other.m_Word;
            return *this;
        }
    }
    Assign(other.c_str(), static_cast<MemLabelId>(current >> 16));
    return *this;
}
} // namespace Tarne
