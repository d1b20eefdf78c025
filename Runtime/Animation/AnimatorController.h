#pragma once
// The animator controller asset: the controller constant (layers, state machines, blend trees,
// parameters) and its clips in binding order. Animators bound to it join its user list and are
// told "OnDidModifyAnimatorController" when it changes.

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/ConstantAsset.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Velkado/ControllerConstant.h"

#include <vector>

namespace Tarne
{
class AnimatorController : public ConstantAsset<velkado::animation::ControllerConstant>
{
public:
    static constexpr std::string_view kClassName = "AnimatorController";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = NamedObject;
    using Clips = std::vector<PPtr<AnimationClip>>;

    AnimatorController(MemLabelId memLabel, ObjectCreationMode mode) : ConstantAsset(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    TARNE_DECLARE_TRANSFERS();

    const velkado::animation::ControllerConstant* GetControllerConstant() const { return GetConstant(); }
    bool SetControllerConstant(const std::vector<uint8_t>& bytes);
    const Clips& GetAnimationClips() const { return m_AnimationClips; }
    void SetAnimationClips(const Clips& clips);

private:
    Clips m_AnimationClips;
};
} // namespace Tarne
