#pragma once
// A volume authored for the offline occlusion computation. The running program only loads and
// saves it.

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
class OcclusionArea : public Component
{
public:
    static constexpr std::string_view kClassName = "OcclusionArea";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Component;

    OcclusionArea(MemLabelId memLabel, ObjectCreationMode mode) : Component(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    // Size (1, 1, 1), centre 0, target resolution 0, both volume flags set.
    void Reset() override;
    TARNE_DECLARE_TRANSFERS();

    // Older data stores the target resolution as "m_Resolution".
    static void InitializeClass();
    static void CleanupClass() {}

    Vector3f m_Size = Vector3f(0, 0, 0); // zero until reset
    Vector3f m_Center = Vector3f(0, 0, 0);
    int m_TargetResolution = 0;
    bool m_IsViewVolume = true;
    bool m_IsTargetVolume = true;
};
} // namespace Tarne
