#pragma once
// One compact record per registered, enabled LOD group, and per camera the LOD level (or the two
// levels of a cross-fade) each group shows, as a bit mask byte, with a fade value. The renderer
// scene keeps a renderer whose node mask shares a bit with its group's byte. Record 0 is never a
// group's: manager index 0 stands for a group that is registered while disabled, and its mask is
// always 0. Main thread only.

#include "Runtime/Utilities/StlAllocator.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class LODGroup;
struct CullingParameters;

inline constexpr int kMaximumLODLevels = 8;
// The fade value that means "no fade" to the render loop.
inline constexpr float kLODNoFade = 0.999f;

struct LODGroupRecord
{
    Vector3f worldReferencePoint;
    float maxDistanceSqr;
    // World size / screen-relative height of each level; infinite for a height <= 0, which never
    // ends.
    float lodDistances[kMaximumLODLevels];
    int lodCount;
    // Width of the cross-fade band before each level's end, in distance; 0 without a band.
    float fadeDistance;
    LODGroup* group; // may be null for a record made without a component
    // When not 0, taken as the selection as it is.
    int forceMask;
};

// What a record is filled from: the group's levels in world units.
struct LODGroupShape
{
    Vector3f worldReferencePoint;
    float worldSize;
    const float* screenRelativeHeights; // lodCount entries, most detailed first
    int lodCount; // at most kMaximumLODLevels are used
    float screenRelativeTransitionHeight;
};

class LODGroupManager
{
public:
    template <class T>
    using Array = std::vector<T, StlAllocator<T, kMemDynamicArray>>;

    LODGroupManager();

    // Appends a record for the group and returns its index (never 0).
    int AddLODGroup(LODGroup* group, const LODGroupShape& shape);
    void UpdateLODGroup(int index, const LODGroupShape& shape);
    void UpdateReferencePoint(int index, const Vector3f& worldReferencePoint);
    // Moves the last record into index; returns the moved record's group, which must be told its
    // new index (null when the removed record was the last one or the moved one has no group).
    LODGroup* RemoveLODGroup(int index);
    void SetForceMask(int index, int mask);

    // Selects every group's mask and fade value for one camera; returns the mask array, one byte
    // per record index.
    const uint8_t* ComputeSelection(const CullingParameters& parameters);
    // 0..0.999 for a renderer of the group at index with the given LOD mask; 0.999 means no fade.
    float GetFadeValue(int index, uint32_t rendererMask) const;

    // The quality level's "lodBias" and "maximumLODLevel" (clamped to a level that exists).
    void SetLODBias(float bias) { m_LODBias = bias; }
    float GetLODBias() const { return m_LODBias; }
    void SetMaximumLODLevel(int level);
    int GetMaximumLODLevel() const { return m_MaximumLODLevel; }

    int GetRecordCount() const { return int(m_Records.size()); }
    const LODGroupRecord& GetRecord(int index) const { return m_Records[size_t(index)]; }
    uint8_t GetSelectionMask(int index) const { return m_SelectionMasks[size_t(index)]; }
    float GetFadeValueOfGroup(int index) const { return m_FadeValues[size_t(index)]; }

private:
    Array<uint8_t> m_SelectionMasks;
    Array<float> m_FadeValues;
    Array<LODGroupRecord> m_Records;
    float m_LODBias = 1.0f;
    int m_MaximumLODLevel = 0;
};

// Null outside the LODGroup class's initialisation and clean-up.
LODGroupManager* GetLODGroupManagerPtr();
LODGroupManager& GetLODGroupManager();
void CreateLODGroupManager();
void DestroyLODGroupManager();
} // namespace Tarne
