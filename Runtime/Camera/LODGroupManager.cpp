/*
 * Decides for each camera which levels of every LOD group are drawn and how far they are faded.
 * Records, selection masks and fade values are parallel arrays sharing one index, so each add or
 * remove must touch all three. Screen heights are turned into distances when a record is filled,
 * which leaves ComputeSelection a plain comparison per level. GetFadeValue reads what the latest
 * ComputeSelection stored, so it must be asked before another camera's selection overwrites it.
 */
#include "Runtime/Camera/LODGroupManager.h"

#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Utilities/Assertion.h"
#include "Runtime/Utilities/MathConstants.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarne
{
namespace
{
constexpr float kMinimumTransitionHeight = 0.00001f;

// Plain pointer: a static destructor would free the arrays after the memory manager has gone.
LODGroupManager* s_Manager = nullptr;

// The first level from start on that the camera is within, and the level after it too while the
// camera is inside that level's fade band; mask 0 and fade 0 when there is none.
template <class WithinLevel>
void SelectFirstLevel(const LODGroupRecord& record, int start, float measure, WithinLevel within, uint8_t& mask,
                      float& fade)
{
    // With distances 2 and 4, a fade distance of 0.5 and a measure of 1.8, level 0 matches with
    // 0.2 remaining: the mask becomes 0b11 and the fade 0.2 / 0.5 = 0.4. When nothing matches, the
    // outputs are not written, so the caller must preset them to zero.
    uint32_t bit = 1u << start;
    for (int i = start; i < record.lodCount; ++i, bit <<= 1)
    {
        const float distance = record.lodDistances[i];
        if (!within(distance))
            continue;
        const float remaining = distance - measure;
        if (record.fadeDistance != 0.0f && remaining < record.fadeDistance)
        {
            mask = uint8_t(bit | (bit << 1));
            fade = remaining / record.fadeDistance;
        }
        else
        {
            mask = uint8_t(bit);
            fade = 1.0f;
        }
        return;
    }
}

void FillRecord(LODGroupRecord& record, LODGroup* group, const LODGroupShape& shape)
{
    const int count = std::clamp(shape.lodCount, 0, kMaximumLODLevels);
    const float size = shape.worldSize;
    record.worldReferencePoint = shape.worldReferencePoint;
    record.group = group;
    record.lodCount = count;
    float maxDistance = 0.0f;
    for (int i = 0; i < kMaximumLODLevels; ++i)
    {
        float distance = 0.0f;
        if (i < count)
        {
            const float height = shape.screenRelativeHeights[i];
            // An object of size s at distance d covers s / (f * d) of the view height, f being the
            // factor from ComputeSelection. It is above the threshold while f * d < s / height, so
            // size 2 and height 0.5 store 4. A height of zero or less is never reached, hence
            // infinity: that level has no far limit.
            distance = height > 0.0f ? size / height : std::numeric_limits<float>::infinity();
            maxDistance = std::max(maxDistance, distance);
        }
        record.lodDistances[i] = distance;
    }
    record.maxDistanceSqr = maxDistance * maxDistance;

    // A band exists only below the first level's height: at or above it the band's outer edge
    // would lie at or beyond infinity.
    const float transition = shape.screenRelativeTransitionHeight;
    record.fadeDistance = 0.0f;
    if (count > 0 && transition > kMinimumTransitionHeight && shape.screenRelativeHeights[0] > transition)
    {
        const float h0 = shape.screenRelativeHeights[0];
        // The band is the extra distance gained by lowering the first height by the transition.
        // Size 1, height 0.6 and transition 0.1 give 1 / 0.5 - 1 / 0.6, about 0.33. The same width
        // then serves every level of the record.
        record.fadeDistance = size / (h0 - transition) - size / h0;
    }
}
} // namespace

// Slot 0 is a placeholder for disabled groups: its mask stays 0, and real groups start at 1.
LODGroupManager::LODGroupManager()
{
    m_SelectionMasks.push_back(0);
    m_FadeValues.push_back(0.0f);
    m_Records.push_back(LODGroupRecord{});
}

int LODGroupManager::AddLODGroup(LODGroup* group, const LODGroupShape& shape)
{
    const int index = GetRecordCount();
    m_SelectionMasks.push_back(0);
    m_FadeValues.push_back(0.0f);
    m_Records.push_back(LODGroupRecord{});
    FillRecord(m_Records.back(), group, shape);
    return index;
}

void LODGroupManager::UpdateLODGroup(int index, const LODGroupShape& shape)
{
    TARNE_ASSERT(index > 0 && index < GetRecordCount());
    LODGroupRecord& record = m_Records[size_t(index)];
    const int forceMask = record.forceMask;
    FillRecord(record, record.group, shape);
    record.forceMask = forceMask;
}

void LODGroupManager::UpdateReferencePoint(int index, const Vector3f& worldReferencePoint)
{
    TARNE_ASSERT(index > 0 && index < GetRecordCount());
    m_Records[size_t(index)].worldReferencePoint = worldReferencePoint;
}

// Fills the gap with the last entry instead of shifting, so at most one other group changes index.
// The caller must pass the freed index on to the returned group; null means the removed entry was
// the last one.
LODGroup* LODGroupManager::RemoveLODGroup(int index)
{
    TARNE_ASSERT(index > 0 && index < GetRecordCount());
    const size_t last = m_Records.size() - 1;
    LODGroup* moved = nullptr;
    if (size_t(index) != last)
    {
        // The mask and fade move along with the record, so the latest selection still holds for
        // the moved group.
        m_SelectionMasks[size_t(index)] = m_SelectionMasks[last];
        m_FadeValues[size_t(index)] = m_FadeValues[last];
        m_Records[size_t(index)] = m_Records[last];
        moved = m_Records[size_t(index)].group;
    }
    m_SelectionMasks.pop_back();
    m_FadeValues.pop_back();
    m_Records.pop_back();
    return moved;
}

void LODGroupManager::SetForceMask(int index, int mask)
{
    TARNE_ASSERT(index > 0 && index < GetRecordCount());
    m_Records[size_t(index)].forceMask = mask;
}

void LODGroupManager::SetMaximumLODLevel(int level)
{
    // The clamp keeps the starting level a valid index into lodDistances.
    m_MaximumLODLevel = std::clamp(level, 0, kMaximumLODLevels - 1);
}

const uint8_t* LODGroupManager::ComputeSelection(const CullingParameters& parameters)
{
    const bool orthographic = parameters.isOrthographic;
    // This is the view's height: the whole of it in orthographic mode, the height at distance 1 in
    // perspective. A 60 degree field of view gives 2 * tan(30°), about 1.155.
    float f = orthographic ? 2.0f * parameters.orthoSize
                           : 2.0f * std::tan(parameters.fieldOfView * kPI / 360.0f);
    // A larger bias shrinks the measured distance, so detailed levels last longer; a bias of 2
    // doubles their range.
    f /= m_LODBias;
    const int start = m_MaximumLODLevel;

    for (size_t index = 1; index < m_Records.size(); ++index)
    {
        const LODGroupRecord& record = m_Records[index];
        uint8_t mask = 0;
        float fade = 0.0f;
        // A forced mask bypasses distance, fading and the maximum level.
        if (record.forceMask != 0)
        {
            mask = uint8_t(record.forceMask);
            fade = 1.0f;
        }
        else if (orthographic)
        {
            // Orthographic size does not depend on distance, so the view height alone is compared
            // and the camera position plays no part.
            SelectFirstLevel(record, start, f, [f](float distance) { return f < distance; }, mask, fade);
        }
        else
        {
            const float scaled = f * Magnitude(parameters.lodPosition - record.worldReferencePoint);
            const float q = scaled * scaled;
            // Beyond the farthest level the group is skipped with mask 0. For size 1 and heights
            // 0.6, 0.3 and 0.1 the distances are about 1.67, 3.33 and 10; at 60 degrees and bias
            // 1, a camera 5 units away measures 5.77 and selects level 2, while 10 units measures
            // 11.5 and selects nothing.
            if (!(q > record.maxDistanceSqr))
                SelectFirstLevel(record, start, std::sqrt(q), [q](float distance) { return q < distance * distance; },
                                 mask, fade);
        }
        m_SelectionMasks[index] = mask;
        m_FadeValues[index] = fade;
    }
    // The pointer refers to the manager's own array: the next call overwrites it, and adding a
    // group may reallocate it.
    return m_SelectionMasks.data();
}

float LODGroupManager::GetFadeValue(int index, uint32_t rendererMask) const
{
    if (index < 0 || index >= GetRecordCount())
        return kLODNoFade;
    const uint32_t selection = m_SelectionMasks[size_t(index)];
    // A renderer that belongs to every selected level does not fade, since it is drawn on both
    // sides of the transition. The test also holds when nothing is selected.
    if (rendererMask == 0 || (selection & ~rendererMask) == 0)
        return kLODNoFade;
    // With two levels selected, the more detailed (lower) one decides.
    const uint32_t levelBit = selection & (~selection + 1u);
    const float fade = m_FadeValues[size_t(index)];
    // The two levels get complementary values. With selection 0b11 and fade 0.4, a renderer of
    // level 0 gets 0.4 and one of level 1 gets 0.6.
    const float value = (rendererMask & levelBit) != 0 ? fade : 1.0f - fade;
    return std::clamp(value, 0.0f, kLODNoFade);
}

LODGroupManager* GetLODGroupManagerPtr()
{
    return s_Manager;
}

// Valid only between CreateLODGroupManager and DestroyLODGroupManager; use the pointer version
// where the manager may be absent.
LODGroupManager& GetLODGroupManager()
{
    return *s_Manager;
}

void CreateLODGroupManager()
{
    if (s_Manager == nullptr)
        s_Manager = TARNE_NEW(LODGroupManager, kMemRenderer)();
}

void DestroyLODGroupManager()
{
    TARNE_DELETE(s_Manager, kMemRenderer);
    s_Manager = nullptr;
}
} // namespace Tarne
