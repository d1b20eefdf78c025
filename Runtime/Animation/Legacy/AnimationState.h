#pragma once
// The playback of one clip inside one Animation component: time, speed, weight, layer, wrap and
// blend modes, fades, the cursor over the clip's events, the clip's curve for each of the
// component's bound curves, and the transforms it may drive. Owned by its Animation, which creates
// it disabled with weight 0. Main thread only.

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Utilities/IntrusiveList.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tarne
{
class Component;
class Transform;

class AnimationState
{
public:
    enum Flags : uint32_t
    {
        kFading = 1,
        kEnabled = 2,
        kStopWhenFaded = 4,
        kDestroyWhenStopped = 8,
        kOwnsCurves = 0x10,
        kAutoFadeOutStarted = 0x20,
        kDeleteAtNextUpdate = 0x40,
        kHasEvents = 0x80,
        kQueuedClone = 0x100,
        kCursorStateShift = 9,
        kCursorStateMask = 0x600,
    };
    // Where the event cursor stands (flag bits 9-10).
    enum CursorState : uint32_t
    {
        kCursorValid = 0,
        kCursorLost = 1,     // the time was set: the cursor is found again before the next scan
        kCursorNoneAhead = 2,
        kCursorStoppedOnEvent = 3, // a handler set the speed to 0 on an event
    };
    enum DirtyBits : int
    {
        kRebindDirty = 1,
        kResortDirty = 2,
    };
    enum WrapModes : int
    {
        kWrapDefault = 0,
        kWrapOnce = 1,
        kWrapLoop = 2,
        kWrapPingPong = 4,
        kWrapClampForever = 8,
    };
    static constexpr const char* kQueuedCloneSuffix = " - Queued Clone";

    AnimationState() = default;
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Clears the event flag first; with a clip, copies its range and joins its state list.
    void Init(const std::string& name, AnimationClip* clip, double currentTime, int wrapMode, bool isClone);

    // t mapped into [start, stop]. A range of no length under loop or ping-pong maps every time
    // to its start.
    static float WrapTime(float t, float start, float stop, int wrapMode);

    void SetTime(double t);
    void SetNormalizedTime(float n) { SetTime(double(n) * double(m_RangeStop)); }
    void SetSpeed(float speed);
    void SetWrapMode(int mode);
    void SetEnabled(bool enabled, double managerTime);
    void SetWeight(float weight) { m_Weight = weight; }
    void SetLayer(int layer)
    {
        m_Layer = layer;
        m_DirtyMask |= kResortDirty;
    }
    void SetBlendMode(int mode) { m_BlendMode = mode; }
    void SetFadeOutLength(float length) { m_FadeOutLength = length; }
    // The weight is kept. A clone marked destroy-when-stopped that was playing is marked for
    // deletion.
    void Stop();
    void Fade(float target, float length, bool stopWhenFaded);
    // An immediate play: no fade runs and none is pending.
    void ClearFade() { m_Flags &= ~uint32_t(kFading | kStopWhenFaded | kAutoFadeOutStarted); }
    // Key 0 stands for no transform; an existing entry keeps its recursive flag.
    void AddMixingTransform(int instanceID, bool recursive);
    bool ShouldMixTransform(Transform& transform) const;

    // Advances time, fires events and runs fades; true when a fade stopped the state in this call.
    bool UpdateAnimationState(double now, Component& owner);

    // Installed as the clips' change callback: a clip (changed) or none (going away).
    static void OnClipChanged(AnimationClip* clip, AnimationClip::StateList& states);

    bool IsEnabled() const { return (m_Flags & kEnabled) != 0; }
    bool IsFading() const { return (m_Flags & kFading) != 0; }
    bool IsQueuedClone() const { return (m_Flags & kQueuedClone) != 0; }
    bool ShouldDelete() const { return (m_Flags & kDeleteAtNextUpdate) != 0; }
    void MarkForDeletion() { m_Flags |= kDestroyWhenStopped | kDeleteAtNextUpdate; }
    void SetDestroyWhenStopped() { m_Flags |= kDestroyWhenStopped; }
    uint32_t GetFlags() const { return m_Flags; }
    CursorState GetCursorState() const { return CursorState((m_Flags & kCursorStateMask) >> kCursorStateShift); }
    int GetEventCursor() const { return m_EventCursor; }

    float GetWeight() const { return m_Weight; }
    float GetWrappedTime() const { return m_WrappedTime; }
    void SetWrappedTime(float t) { m_WrappedTime = t; }
    double GetTime() const { return m_Time; }
    int GetLayer() const { return m_Layer; }
    float GetSpeed() const { return m_Speed; }
    float GetEffectiveSpeed() const { return m_EffectiveSpeed; }
    void SetEffectiveSpeed(float speed) { m_EffectiveSpeed = speed; }
    float GetStopTime() const { return m_StopTime; }
    float GetFadeOutLength() const { return m_FadeOutLength; }
    float GetFadeSpeed() const { return m_FadeSpeed; }
    float GetFadeTarget() const { return m_FadeTarget; }
    int GetWrapMode() const { return m_WrapMode; }
    int GetBlendMode() const { return m_BlendMode; }
    float GetRangeStart() const { return m_RangeStart; }
    float GetRangeStop() const { return m_RangeStop; }
    float GetLength() const { return m_RangeStop; }
    AnimationClip* GetClip() const { return m_Clip; }
    const std::string& GetName() const { return m_Name; }
    const std::string& GetParentName() const { return m_ParentName; }
    void SetParentName(const std::string& name) { m_ParentName = name; }
    double GetLastUpdateTime() const { return m_LastUpdateTime; }

    // Read and cleared by the owner.
    int TakeDirtyMask()
    {
        const int mask = m_DirtyMask;
        m_DirtyMask = 0;
        return mask;
    }
    int GetDirtyMask() const { return m_DirtyMask; }
    void SetDirty(int bits) { m_DirtyMask |= bits; }

    // The final sample of a state a fade stopped: wrapped time, stop wrapped time and weight swap.
    void BeginFinalSample();
    void EndFinalSample();

    // One entry per bound curve of the owner: this clip's curve for it, or null.
    const void* GetCurve(size_t index) const { return m_Curves != nullptr ? m_Curves[index] : nullptr; }
    bool HasCurves() const { return m_Curves != nullptr; }
    // The whole table, null before binding.
    const void* const* GetCurves() const { return m_Curves; }
    // A fresh owned table of `count` null entries.
    void ResetCurves(size_t count);
    void SetCurve(size_t index, const void* curve) { m_OwnedCurves[index] = curve; }
    // A queued clone reads its original's table until the next rebind gives it its own.
    void ShareCurves(const AnimationState& original);

    // Script wrapper handle: the first word, as handle records keep it.
    uint32_t& GetScriptHandle() { return m_ScriptHandle; }

    using MixingTransforms = std::map<int, bool>;
    const MixingTransforms& GetMixingTransforms() const { return m_MixingTransforms; }

private:
    void SetCursorState(CursorState state)
    {
        m_Flags = (m_Flags & ~uint32_t(kCursorStateMask)) | (uint32_t(state) << kCursorStateShift);
    }
    void RecomputeStopTime();
    // weight += dt x fade speed; true when the completed fade stopped the state.
    bool FadeStep(float dt, bool finishNow);
    // Fires the events up to x in one direction; false when a handler moved the time or turned
    // the speed and the scan ended early.
    bool FireEventsTo(float x, bool forward, Component& owner);
    bool IsBackwardHalfCycle() const;
    void DetachFromClip();

    uint32_t m_ScriptHandle = 0; // first: the scripting layer finds it there
    const void* const* m_Curves = nullptr;
    std::vector<const void*> m_OwnedCurves;
    float m_Weight = 0.0f;
    float m_WrappedTime = 0.0f;
    double m_Time = 0.0;
    double m_LastUpdateTime = 0.0;
    int32_t m_Layer = 0;
    float m_Speed = 1.0f;
    float m_EffectiveSpeed = 1.0f;
    float m_StopTime = 0.0f;
    float m_FadeOutLength = 0.0f;
    float m_FadeTarget = 0.0f;
    uint32_t m_Flags = 0;
    int32_t m_EventCursor = -1;
    int32_t m_DirtyMask = 0;
    int32_t m_WrapMode = 0;
    int32_t m_BlendMode = 0;
    float m_FadeSpeed = 0.0f;
    float m_StopWrappedTime = 0.0f;
    float m_SavedWeight = 0.0f;
    float m_RangeStart = 0.0f;
    float m_RangeStop = 0.0f;
    AnimationClip* m_Clip = nullptr; // null after the clip went away
    ListNode<AnimationState> m_ClipLink{this};
    std::string m_Name;
    std::string m_ParentName;
    MixingTransforms m_MixingTransforms;
};
} // namespace Tarne
