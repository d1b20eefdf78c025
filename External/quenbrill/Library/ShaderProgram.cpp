/*
 * Keeps the compiled variants of one program, each with the keywords it was built for, and picks
 * the one that best fits the keywords enabled now. AddVariant takes ownership of what it is given,
 * kept or not, and the destructor destroys the kept ones. The last choice is cached with its
 * keyword set, so repeated selection under unchanged keywords costs one comparison.
 */
#include "External/quenbrill/Library/ShaderProgram.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/SubProgram.h"

#include <bit>
#include <climits>

namespace Tarne::Quenbrill
{
namespace
{
int CountKeywords(ShaderKeywordSet set)
{
    return std::popcount(set.low) + std::popcount(set.high);
}

ShaderKeywordSet Intersect(ShaderKeywordSet a, ShaderKeywordSet b)
{
    return {a.low & b.low, a.high & b.high};
}

// Goes through the device while there is one; a plain delete serves only when it is gone.
void DestroyVariant(SubProgram* variant)
{
    if (IsGfxDevice())
        GetGfxDevice().DestroySubProgram(variant);
    else
        delete variant;
}
} // namespace

// A negative capacity counts as 0. The arrays are sized from m_Capacity, so the class must declare
// it before them.
Program::Program(int capacity)
    : m_Capacity(capacity < 0 ? 0 : capacity), m_Variants(new SubProgram*[m_Capacity]()),
      m_VariantKeywords(new ShaderKeywordSet[m_Capacity])
{
}

Program::~Program()
{
    for (int i = 0; i < m_VariantCount; ++i)
        DestroyVariant(m_Variants[i]);
}

void Program::Release()
{
    // fetch_sub returns the count before the decrease, so 1 marks the last owner; acquire-release
    // ordering makes other threads' earlier writes visible before the delete.
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

void Program::AddVariant(SubProgram* variant, ShaderKeywordSet keywords)
{
    if (variant == nullptr)
        return;
    // Set even when the variant is then rejected, as happens for an unsupported program or a full
    // array.
    m_HasVariants = true;
    const GpuProgram* gpu = variant->GetGpuProgram();
    const bool acceptsAll = IsGfxDevice() && GetGfxDevice().GetRenderer() == kGfxRendererAcceptsAllPrograms;
    if (((gpu != nullptr && gpu->IsSupported()) || acceptsAll) && m_VariantCount < m_Capacity)
    {
        m_Variants[m_VariantCount] = variant;
        m_VariantKeywords[m_VariantCount] = keywords;
        ++m_VariantCount;
        // The new variant may fit the cached keywords better, so the next selection must search
        // again.
        m_CachedIndex = -1;
        return;
    }
    m_HasFailedVariant = true;
    DestroyVariant(variant);
}

SubProgram* Program::SelectVariant()
{
    const ShaderKeywordSet enabled = g_ShaderKeywords;
    if (m_CachedIndex >= 0 && m_CachedKeywords == enabled)
        return m_Variants[m_CachedIndex];
    m_CachedKeywords = enabled;
    if (m_VariantCount == 0)
    {
        m_CachedIndex = -1;
        return nullptr;
    }
    // Starting this low lets the first variant win even with a negative score; on a tie the
    // earlier one stays.
    int best = INT_MIN;
    int bestIndex = 0;
    for (int i = 0; i < m_VariantCount; ++i)
    {
        const int total = CountKeywords(m_VariantKeywords[i]);
        const int matched = CountKeywords(Intersect(m_VariantKeywords[i], enabled));
        // A keyword the variant needs but is off costs far more than an enabled one gains.
        const int score = matched - 16 * (total - matched);
        if (score > best)
        {
            best = score;
            bestIndex = i;
        }
    }
    m_CachedIndex = bestIndex;
    return m_Variants[bestIndex];
}

bool Program::UsesShadowKeywords()
{
    // Built-in keywords: their ids survive the registry's clean-up.
    static const ShaderKeywordSet shadowKeywords = [] {
        ShaderKeywordSet set;
        set.Enable(ShaderKeywords::Create("SHADOWS_DEPTH"));
        set.Enable(ShaderKeywords::Create("SHADOWS_CUBE"));
        set.Enable(ShaderKeywords::Create("SHADOWS_SCREEN"));
        return set;
    }();
    m_UsesShadowKeywords = false;
    for (int i = 0; i < m_VariantCount; ++i)
        if (CountKeywords(Intersect(m_VariantKeywords[i], shadowKeywords)) != 0)
            m_UsesShadowKeywords = true;
    return m_UsesShadowKeywords;
}

uint32_t Program::GetSourceMask()
{
    // Called for its side effect of refreshing m_UsesShadowKeywords.
    UsesShadowKeywords();
    uint32_t mask = 0;
    // Joins the channels of all variants, since any of them may be selected later.
    for (int i = 0; i < m_VariantCount; ++i)
        mask |= m_Variants[i]->GetChannels().GetSourceMap();
    return mask;
}
} // namespace Tarne::Quenbrill
