#pragma once
// A pass's program for one program kind: its compiled keyword variants and the choice among them
// for the keywords enabled now. Created by the shader builder with room for every variant it
// compiled; shared by passes through the atomic reference count.

#include "Runtime/Shaders/ShaderKeywords.h"
#include <atomic>
#include <cstdint>
#include <memory>

namespace Tarne
{
class SubProgram;
}

namespace Tarne::Quenbrill
{
class Program
{
public:
    // The reference count starts at 1.
    explicit Program(int capacity);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Retain() { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    // The last release destroys the program.
    void Release();
    int GetRefCount() const { return m_RefCount.load(std::memory_order_relaxed); }

    // Takes the variant. A null one is ignored; one whose device program is missing or unsupported
    // marks the program failed and is destroyed. At most the capacity given at construction.
    void AddVariant(SubProgram* variant, ShaderKeywordSet keywords);
    // A variant was offered and none failed.
    bool IsUsable() const { return m_HasVariants && !m_HasFailedVariant; }
    // The variant for g_ShaderKeywords, null without variants. The last choice is cached.
    SubProgram* SelectVariant();
    // OR of the variants' source channels; refreshes UsesShadowKeywords first.
    uint32_t GetSourceMask();
    // Refreshed: some variant's keywords hold SHADOWS_DEPTH, SHADOWS_CUBE or SHADOWS_SCREEN.
    bool UsesShadowKeywords();

    int GetVariantCount() const { return m_VariantCount; }
    SubProgram* GetVariant(int index) const { return m_Variants[index]; }
    ShaderKeywordSet GetVariantKeywords(int index) const { return m_VariantKeywords[index]; }

private:
    // Variants go back to the device, which destroys them.
    ~Program();

    std::atomic<int> m_RefCount{1};
    int m_Capacity;
    std::unique_ptr<SubProgram*[]> m_Variants;
    std::unique_ptr<ShaderKeywordSet[]> m_VariantKeywords;
    int m_VariantCount = 0;
    ShaderKeywordSet m_CachedKeywords;
    int m_CachedIndex = -1;
    bool m_HasVariants = false;
    bool m_HasFailedVariant = false;
    bool m_UsesShadowKeywords = false;
};
} // namespace Tarne::Quenbrill
