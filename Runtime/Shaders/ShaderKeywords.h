#pragma once
// Keywords that select shader program variants ("SPOT", "LIGHTMAP_ON", a material's own names). Each
// name is registered once in a process-wide registry that hands out dense ids from 0; from then on
// keywords travel as bits of a 64-bit set. Main thread only; nothing is locked.

#include <cstdint>
#include <string>

namespace Tarne
{
using ShaderKeyword = int32_t;
// Registry capacity; the id of a name that found no room. It selects no bit.
constexpr ShaderKeyword kMaxShaderKeywords = 64;

// Id k is bit k of `low` below 32 and bit k - 32 of `high` from 32 to 63. Ids outside 0 to 63 select
// no bit: a shift by the word size or more is undefined, and on x86 it wraps, so that a plain
// 1 << 64 would name id 0 ("SPOT").
struct ShaderKeywordSet
{
    uint32_t low = 0;
    uint32_t high = 0;

    static constexpr uint32_t LowMask(ShaderKeyword k) { return k >= 0 && k < 32 ? 1u << k : 0u; }
    static constexpr uint32_t HighMask(ShaderKeyword k) { return k >= 32 && k < 64 ? 1u << (k - 32) : 0u; }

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

    ShaderKeywordSet& operator|=(ShaderKeywordSet other)
    {
        low |= other.low;
        high |= other.high;
        return *this;
    }
    friend ShaderKeywordSet operator|(ShaderKeywordSet a, ShaderKeywordSet b) { return a |= b; }
    friend bool operator==(ShaderKeywordSet, ShaderKeywordSet) = default;
};

// The keywords enabled for rendering now: light, shadow and lightmap set-up write it before drawing,
// a material adds its own for one pass activation. All clear at start.
extern ShaderKeywordSet g_ShaderKeywords;

namespace ShaderKeywords
{
// The id of `name` (compared byte by byte), registering it when new. The first call creates the
// registry with the 19 built-in keywords at ids 0 to 18 ("SPOT" 0 ... "HDR_LIGHT_PREPASS_ON" 18).
// With 64 names registered a new name is not registered and the answer is 64; the first refusal of
// each name is logged as an error naming it.
ShaderKeyword Create(const std::string& name);
// Destroys the registry; ids handed out before mean nothing afterwards. The next Create starts
// again from the built-ins. Called by the shader library's shutdown.
void Cleanup();
// Names registered (0 while there is no registry).
int Count();
} // namespace ShaderKeywords
} // namespace Tarne
