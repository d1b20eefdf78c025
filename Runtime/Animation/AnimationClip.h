#pragma once
// One animation: keyframed curves of transforms found by path and of float properties of their
// components, script events, and for the Animator a precompiled muscle clip in the runtime's blob
// form. The legacy Animation samples the curves; every edit ends in NotifyClipChanged.

#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/Motion.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Utilities/AABB.h"
#include "Runtime/Utilities/IntrusiveList.h"
#include "Runtime/Velkado/ChainedAllocator.h"
#include "Runtime/Velkado/ClipMuscle.h"
#include "Runtime/Velkado/TarneVelkadoAllocator.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Tarne
{
class AnimationState;

// hash is 0 until the legacy binding computes it; copied with the record, never stored.
struct QuaternionCurve
{
    std::string path;
    AnimationCurveQuat curve;
    uint32_t hash = 0;

    static constexpr std::string_view kTypeName = "QuaternionCurve";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(path, "path");
    }
};

struct Vector3Curve
{
    std::string path;
    AnimationCurveVec3 curve;
    uint32_t hash = 0;

    static constexpr std::string_view kTypeName = "Vector3Curve";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(path, "path");
    }
};

// script narrows the component to one script class when classID is that of script behaviours.
struct FloatCurve
{
    std::string path;
    std::string attribute;
    int32_t classID = 0;
    PPtr<Object> script; // a MonoScript
    AnimationCurve curve;
    uint32_t hash = 0;

    static constexpr std::string_view kTypeName = "FloatCurve";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(attribute, "attribute");
        transfer.Transfer(path, "path");
        transfer.TransferWithTypeString(classID, "classID", "int");
        transfer.TransferWithTypeString(script, "script", "PPtr<MonoScript>");
    }
};

class AnimationClip : public Motion
{
public:
    static constexpr std::string_view kClassName = "AnimationClip";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Motion;

    using QuaternionCurves = std::vector<QuaternionCurve>;
    using Vector3Curves = std::vector<Vector3Curve>;
    using FloatCurves = std::vector<FloatCurve>;
    using Events = std::vector<AnimationEvent>;
    using StateList = List<AnimationState>;
    // Told of every change with the clip and the states playing it; told with a null clip when
    // the clip goes away. One for the process; the legacy animation system installs it.
    using ClipChangedCallback = void (*)(AnimationClip* clip, StateList& states);

    static constexpr int kHumanAnimationType = 3;
    static constexpr uint32_t kMuscleBlockSize = 4096;

    AnimationClip(MemLabelId memLabel, ObjectCreationMode mode);
    ~AnimationClip() override;
    int GetClassIDVirtual() const override { return kClassID; }
    void AwakeFromLoad(int awakeMode) override;
    TARNE_DECLARE_TRANSFERS();

    // Adds, replaces or (curve null) removes one curve; Transform rotations, positions and scales
    // merge into the compound curve of their path one component at a time.
    void SetCurve(const std::string& path, int classID, PPtr<Object> script, const std::string& attribute,
                  const AnimationCurve* curve);
    void ClearCurves();
    void EnsureQuaternionContinuity();
    // Before the first event whose time is not less (so before events of an equal time).
    void AddEvent(const AnimationEvent& event);
    // (start, stop) over every curve and event; (0, 1) for an empty clip.
    std::pair<float, float> GetRange();
    // Copies the curves between a and b of source into destination, times from 0.
    static void ClipAnimation(const AnimationClip& source, AnimationClip& destination, float a, float b,
                              bool addLoopFrame);

    // Null unless the muscle clip holds a curve.
    const velkado::animation::ClipMuscleConstant* GetMuscleClip() const;
    // The muscle clip whatever it holds, made in the clip's arena when missing, for the tools
    // that build clips; its arrays come from GetMuscleAllocator. Null only without memory.
    velkado::animation::ClipMuscleConstant* EditMuscleClip() { return PrepareMuscleClip(); }
    velkado::memory::Allocator& GetMuscleAllocator() { return m_MuscleAllocator; }
    uint32_t GetMuscleClipSize() const { return m_MuscleClipSize; }
    bool IsHumanMotion() const { return m_AnimationType == kHumanAnimationType; }

    void NotifyClipChanged();
    static void SetClipChangedCallback(ClipChangedCallback callback);
    // Class start-up and shutdown: no change callback outlives the animation system that set it.
    static void InitializeClass();
    static void CleanupClass();

    float GetSampleRate() const { return m_SampleRate; }
    void SetSampleRate(float rate) { m_SampleRate = rate; }
    bool GetCompressed() const { return m_Compressed; }
    void SetCompressed(bool compressed) { m_Compressed = compressed; }
    int GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int mode) { m_WrapMode = mode; }
    int GetAnimationType() const { return m_AnimationType; }
    void SetAnimationType(int type) { m_AnimationType = type; }
    const AABB& GetBounds() const { return m_Bounds; }
    void SetBounds(const AABB& bounds) { m_Bounds = bounds; }

    QuaternionCurves& GetRotationCurves() { return m_RotationCurves; }
    Vector3Curves& GetPositionCurves() { return m_PositionCurves; }
    Vector3Curves& GetScaleCurves() { return m_ScaleCurves; }
    FloatCurves& GetFloatCurves() { return m_FloatCurves; }
    const QuaternionCurves& GetRotationCurves() const { return m_RotationCurves; }
    const Vector3Curves& GetPositionCurves() const { return m_PositionCurves; }
    const Vector3Curves& GetScaleCurves() const { return m_ScaleCurves; }
    const FloatCurves& GetFloatCurves() const { return m_FloatCurves; }
    const Events& GetEvents() const { return m_Events; }
    StateList& GetStateList() { return m_StateList; }
    velkado::memory::Allocator& GetRuntimeAllocator() { return m_RuntimeAllocator; }

private:
    // The muscle clip the transfers walk: the clip's own (made in its reserved block when
    // missing) with its clip and binding present.
    velkado::animation::ClipMuscleConstant* PrepareMuscleClip();
    template <class TransferFunction>
    void TransferMuscleClip(TransferFunction& transfer);
    // Reports a muscle clip that fails its checks and forgets it.
    void CheckMuscleClip();
    template <class TransferFunction>
    void TransferRotationCurves(TransferFunction& transfer);

    StateList m_StateList;
    float m_SampleRate = 60.0f;
    bool m_Compressed = false;
    int32_t m_WrapMode = 0;
    QuaternionCurves m_RotationCurves;
    Vector3Curves m_PositionCurves;
    Vector3Curves m_ScaleCurves;
    FloatCurves m_FloatCurves;
    Events m_Events;
    int32_t m_AnimationType = 1;
    velkado::memory::ChainedAllocator m_MuscleAllocator{kMuscleBlockSize};
    velkado::animation::ClipMuscleConstant* m_MuscleClip = nullptr; // in m_MuscleAllocator
    uint32_t m_MuscleClipSize = 0;
    TarneVelkadoAllocator m_RuntimeAllocator;
    // (+infinity, -infinity) until GetRange fills it: a clip edited before its first awake (cut
    // by ClipAnimation, say) must not report an empty range.
    std::pair<float, float> m_CachedRange{std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    AABB m_Bounds;
};
} // namespace Tarne
