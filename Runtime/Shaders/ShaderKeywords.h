#pragma once
// Shader keywords: names that select program variants ("SPOT", "LIGHTMAP_ON", a material's own
// keywords), registered once in a process-wide registry that gives each a small id, and sets of
// them as 64 bits. Main thread only; nothing is locked.

#include <cstdint>
#include <string>

namespace Tarne
{
using ShaderKeyword = int;
constexpr int kMaxShaderKeywords = 64;

// Id k is bit k of the low word below 32 and bit k - 32 of the high word from 32 to 63; ids of 64
// or more (and negative ones) select no bit.
struct ShaderKeywordSet
{
    uint32_t low = 0;
    uint32_t high = 0;

    void Enable(ShaderKeyword k)
    {
        low |= LowMask(k);
        high |= HighMask(k);
    }
    void Disable(ShaderKeyword k)
    {
        low &= ~LowMask(k);
        high &= ~HighMask(k);
    }
    bool IsEnabled(ShaderKeyword k) const { return ((low & LowMask(k)) | (high & HighMask(k))) != 0; }
    void Reset() { low = high = 0; }

    friend ShaderKeywordSet operator|(ShaderKeywordSet a, ShaderKeywordSet b) { return {a.low | b.low, a.high | b.high}; }
    friend bool operator==(ShaderKeywordSet, ShaderKeywordSet) = default;

    // A plain shift by 32 or more is undefined (and on x86 wraps), so each word checks its range.
    static constexpr uint32_t LowMask(ShaderKeyword k) { return k >= 0 && k < 32 ? 1u << k : 0u; }
    static constexpr uint32_t HighMask(ShaderKeyword k) { return k >= 32 && k < 64 ? 1u << (k - 32) : 0u; }
};

// The keywords enabled for rendering now; all clear at start.
extern ShaderKeywordSet g_ShaderKeywords;

namespace ShaderKeywords
{
// The id of the name (compared byte-wise), registering it when new. The registry is created on
// first use with the 19 built-in keywords at ids 0 to 18. With 64 names registered a new name is
// not registered: the answer is 64, which selects no bit, and an error naming it is logged once.
ShaderKeyword Create(const std::string& name);
// Destroys the registry; the next Create starts again from the built-ins.
void Cleanup();
// Registered names (0 before the first Create).
int Count();
} // namespace ShaderKeywords
} // namespace Tarne
