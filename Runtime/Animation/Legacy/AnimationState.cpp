/*
 * Advances the playback of one clip: its time and wrapped time, its fades, and the firing of clip
 * events as the time passes them. UpdateAnimationState is the per-frame path: it moves m_Time,
 * derives the wrapped time, lets FireEventsTo run the handlers, and then starts or steps fades,
 * which may end in Stop. Handlers can call back into the setters, so SetTime and SetSpeed record a
 * jump or a turn in the cursor state, and the scan reads it after each event. Init has to come
 * first, since wrapping and the stop time derive from the range it copies.
 */
#include "Runtime/Animation/Legacy/AnimationState.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Scripting/ScriptingHandle.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarne
{
namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Zero is a sign of its own, so going from 1 to 0 or from 0 to 1 counts as a change in SetSpeed,
// just as 1 to -1 does.
int SpeedSign(float speed) { return speed > 0.0f ? 1 : speed < 0.0f ? -1 : 0; }
} // namespace

AnimationState::~AnimationState()
{
    // Leaves the clip's state list, so that OnClipChanged can no longer reach this state through
    // it.
    DetachFromClip();
    m_MixingTransforms.clear();
    if (m_ScriptHandle != 0)
    {
        // The wrapper outlives the state: it must no longer reach it.
        if (ScriptingObjectPtr wrapper = Scripting::GetGCHandleTarget(m_ScriptHandle))
            Scripting::SetHandlePointer(wrapper, nullptr);
        // Freed after the lookup above, because the handle is the way to the wrapper.
        Scripting::FreeGCHandle(m_ScriptHandle);
        m_ScriptHandle = 0;
    }
}

void AnimationState::DetachFromClip()
{
    m_ClipLink.RemoveFromList();
    m_Clip = nullptr;
}

void AnimationState::Init(const std::string& name, AnimationClip* clip, double currentTime, int wrapMode, bool isClone)
{
    m_Flags = isClone ? (m_Flags | kQueuedClone) : (m_Flags & ~uint32_t(kQueuedClone));
    m_Flags &= ~uint32_t(kHasEvents);
    // A state can be initialised again with another clip, so the old list is left before the new
    // one is joined.
    DetachFromClip();
    m_Clip = clip;
    if (clip != nullptr)
    {
        const auto [start, stop] = clip->GetRange();
        m_RangeStart = start;
        m_RangeStop = stop;
        clip->GetStateList().push_back(m_ClipLink);
        // Name and range are taken only along with a clip; without one the state keeps those it
        // had.
        m_Name = name;
        if (!clip->GetEvents().empty())
            m_Flags |= kHasEvents;
    }
    m_BlendMode = 0;
    m_Weight = 0.0f;
    m_FadeOutLength = 0.0f;
    m_WrappedTime = 0.0f;
    m_EventCursor = -1;
    m_Time = 0.0;
    m_LastUpdateTime = currentTime;
    m_Layer = 0;
    m_Speed = 1.0f;
    m_EffectiveSpeed = 1.0f;
    m_Flags &= ~uint32_t(kFading | kEnabled | kStopWhenFaded | kDestroyWhenStopped | kAutoFadeOutStarted |
                         kDeleteAtNextUpdate);
    SetCursorState(kCursorLost);
    // Comes after range, time and speed are set: it derives both the wrapped time and the stop
    // time from them.
    SetWrapMode(wrapMode);
    m_Time = 0.0;
    m_WrappedTime = WrapTime(0.0f, m_RangeStart, m_RangeStop, m_WrapMode);
    // Assigned, not or-ed: whatever was pending is covered by a full rebind and resort of the
    // owner.
    m_DirtyMask = kRebindDirty | kResortDirty;
}

// Times inside [start, stop) come back unchanged in every mode. Once and clamp-forever pin to the
// nearer end, loop and ping-pong fold the time back into the range, and the default mode lets it
// run past either end.
float AnimationState::WrapTime(float t, float start, float stop, int wrapMode)
{
    if (t >= stop)
    {
        if (wrapMode == kWrapOnce || wrapMode == kWrapClampForever)
            return stop;
    }
    else if (t < start)
    {
        if (wrapMode == kWrapOnce || wrapMode == kWrapClampForever)
            return start;
    }
    else
        return t;
    const float a = t - start;
    const float length = stop - start;
    if (wrapMode == kWrapLoop || wrapMode == kWrapPingPong)
    {
        // Also keeps the divisions below away from a zero length.
        if (!(length > 0.0f))
            return start;
        // floor, not truncation, so negative times wrap too: with range 0 to 2, t = -0.5 gives
        // -0.5 - 2 * -1 = 1.5. t = stop gives start.
        if (wrapMode == kWrapLoop)
            return start + (a - length * std::floor(a / length));
        // A triangle wave of period twice the length. With range 0 to 2, t = 3 gives 2 - |3 - 0 -
        // 2| = 1, on the way back; t = 2 gives 2, the turning point.
        return start + (length - std::fabs(a - 2.0f * length * std::floor(a / (2.0f * length)) - length));
    }
    return t;
}

void AnimationState::SetTime(double t)
{
    m_Time = t;
    m_WrappedTime = WrapTime(float(t), m_RangeStart, m_RangeStop, m_WrapMode);
    // The cursor index belongs to the old time; the next scan searches again from the new wrapped
    // time.
    SetCursorState(kCursorLost);
}

// True in the odd cycles of a ping-pong, where the wrapped time falls while m_Time rises. With
// range 0 to 2, m_Time = 3 is in cycle 1, so true; m_Time = -0.5 is in cycle -1, also true. The
// absolute value is needed because fmod keeps the sign of its first argument.
bool AnimationState::IsBackwardHalfCycle() const
{
    const double length = double(m_RangeStop) - double(m_RangeStart);
    if (m_WrapMode != kWrapPingPong || !(length > 0.0))
        return false;
    const double cycle = std::floor((m_Time - double(m_RangeStart)) / length);
    return std::fmod(std::fabs(cycle), 2.0) == 1.0;
}

void AnimationState::SetSpeed(float speed)
{
    if (GetCursorState() != kCursorStoppedOnEvent)
    {
        // A lost cursor also tells a running FireEventsTo that its handler changed direction. A
        // change of pace alone, such as 1 to 2, keeps the cursor.
        if (SpeedSign(speed) != SpeedSign(m_Speed))
            SetCursorState(kCursorLost);
    }
    else if (speed != 0.0f)
    {
        // The cursor still points at the event that stopped playback. It is moved one past it in
        // the direction the wrapped time will now take, so that the event does not fire a second
        // time.
        int direction = speed > 0.0f ? 1 : -1;
        if (IsBackwardHalfCycle())
            direction = -direction;
        SetCursorState(kCursorValid);
        m_EventCursor += direction;
    }
    m_Speed = speed;
    m_EffectiveSpeed = speed;
    // The stop time depends on the sign of m_Speed, so it must follow the assignment.
    RecomputeStopTime();
}

void AnimationState::RecomputeStopTime()
{
    // Only the default mode (0) and once (1) come to an end. The unsigned comparison puts every
    // other value, negative ones included, on the endless side; the infinity is signed so that the
    // end is never reached in the playing direction.
    if (unsigned(m_WrapMode) > 1u)
        m_StopTime = m_Speed >= 0.0f ? kInfinity : -kInfinity;
    else
        m_StopTime = m_Speed >= 0.0f ? m_RangeStop : m_RangeStart;
}

void AnimationState::SetWrapMode(int mode)
{
    m_WrapMode = mode;
    m_WrappedTime = WrapTime(float(m_Time), m_RangeStart, m_RangeStop, mode);
    RecomputeStopTime();
}

void AnimationState::SetEnabled(bool enabled, double managerTime)
{
    // Without this the first update after enabling would advance by all the time spent disabled.
    // Enabling a state that already runs must not touch it, or the time since its last update
    // would be lost.
    if (enabled && !IsEnabled())
        m_LastUpdateTime = managerTime;
    m_Flags = enabled ? (m_Flags | kEnabled) : (m_Flags & ~uint32_t(kEnabled));
}

void AnimationState::Stop()
{
    // Only a state that was playing is marked, so the test must precede the clearing of kEnabled
    // below. The state is not freed here; Animation::UpdateAnimation deletes marked states.
    if (IsEnabled() && (m_Flags & kDestroyWhenStopped))
        m_Flags |= kDeleteAtNextUpdate;
    m_Flags &= ~uint32_t(kEnabled | kFading | kStopWhenFaded);
    m_Time = 0.0;
    m_WrappedTime = WrapTime(0.0f, m_RangeStart, m_RangeStop, m_WrapMode);
    SetCursorState(kCursorLost);
}

// Turns a target and a duration into a speed in weight per second: from 0.25 to 1 over 0.5 seconds
// gives 1.5. Lengths up to 0.001 use a huge factor instead of dividing, which finishes the fade in
// practically one step.
void AnimationState::Fade(float target, float length, bool stopWhenFaded)
{
    const float candidate = length > 0.001f ? (target - m_Weight) / length : (target - m_Weight) * 100000.0f;
    // A second fade to the same target keeps the faster one that runs.
    if (!(IsFading() && std::fabs(m_FadeTarget - target) < 0.0001f && std::fabs(m_FadeSpeed) > std::fabs(candidate)))
        m_FadeSpeed = candidate;
    // When the weight is already at the target the speed is about 0. A large positive speed makes
    // the next FadeStep see the target as reached, so the fade completes and its stop still
    // happens.
    if (std::fabs(m_FadeSpeed) < 0.0001f)
        m_FadeSpeed = 100000.0f;
    m_FadeTarget = target;
    // This also clears kAutoFadeOutStarted, so a caller that wants that flag has to set it after
    // the call.
    m_Flags &= ~uint32_t(kFading | kStopWhenFaded | kAutoFadeOutStarted);
    m_Flags |= kFading;
    if (stopWhenFaded)
        m_Flags |= kStopWhenFaded;
}

bool AnimationState::FadeStep(float dt, bool finishNow)
{
    m_Weight += dt * m_FadeSpeed;
    // The test follows the direction of the fade, because a step may overshoot; the weight is then
    // set to the exact target.
    const bool done = finishNow || (m_FadeSpeed > 0.0f && m_Weight >= m_FadeTarget) ||
                      (m_FadeSpeed <= 0.0f && m_Weight <= m_FadeTarget);
    if (!done)
        return false;
    m_Weight = m_FadeTarget;
    m_Flags &= ~uint32_t(kFading | kAutoFadeOutStarted);
    if ((m_Flags & kStopWhenFaded) == 0)
        return false;
    // Stop resets the wrapped time, so the pose the fade ended on is saved first, for
    // BeginFinalSample.
    m_StopWrappedTime = m_WrappedTime;
    Stop();
    return true;
}

void AnimationState::AddMixingTransform(int instanceID, bool recursive)
{
    m_MixingTransforms.emplace(instanceID, recursive);
    // The mixing set is consulted only while curves are bound, so a change takes effect through a
    // rebind.
    m_DirtyMask |= kRebindDirty;
}

// An empty set admits every transform. Otherwise a transform's own entry admits it whatever its
// flag, while an ancestor's entry counts only if recursive: an entry for a shoulder with false
// drives the shoulder but not the hand below it.
bool AnimationState::ShouldMixTransform(Transform& transform) const
{
    if (m_MixingTransforms.empty())
        return true;
    const auto own = m_MixingTransforms.find(transform.GetInstanceID());
    if (own != m_MixingTransforms.end())
        return true;
    for (Transform* ancestor = transform.GetParent(); ancestor != nullptr; ancestor = ancestor->GetParent())
    {
        const auto found = m_MixingTransforms.find(ancestor->GetInstanceID());
        if (found != m_MixingTransforms.end() && found->second)
            return true;
    }
    return false;
}

void AnimationState::ResetCurves(size_t count)
{
    m_OwnedCurves.assign(count, nullptr);
    // Taken after assign, which may move the vector's storage.
    m_Curves = m_OwnedCurves.data();
    m_Flags |= kOwnsCurves;
}

// The table is borrowed, so it is valid only as long as the original keeps its own. SetCurve must
// not be called in this condition: the owned vector is empty.
void AnimationState::ShareCurves(const AnimationState& original)
{
    m_OwnedCurves.clear();
    m_Curves = original.m_Curves;
    m_Flags &= ~uint32_t(kOwnsCurves);
}

// Makes a state that a fade just stopped count for one more sample, at the pose saved in FadeStep.
// Must be paired with EndFinalSample.
void AnimationState::BeginFinalSample()
{
    std::swap(m_WrappedTime, m_StopWrappedTime);
    m_SavedWeight = m_Weight;
    // Just above the 0.0001 threshold of the sampling code. Alone on a target the state is
    // normalised to full weight and its pose holds; beside a state of weight 1 its share is only
    // about 0.0001.
    m_Weight = 0.0001001f;
    m_Flags |= kEnabled;
}

void AnimationState::EndFinalSample()
{
    std::swap(m_WrappedTime, m_StopWrappedTime);
    m_Weight = m_SavedWeight;
    m_Flags &= ~uint32_t(kEnabled);
}

bool AnimationState::FireEventsTo(float x, bool forward, Component& owner)
{
    if (m_Clip == nullptr)
        return true;
    const int step = forward ? 1 : -1;
    if (GetCursorState() == kCursorLost)
    {
        const AnimationClip::Events& events = m_Clip->GetEvents();
        const int count = int(events.size());
        int found = -1;
        if (forward)
        {
            // Events are taken to be in time order, so the first match is the next one due. An
            // event exactly at the current wrapped time is included.
            for (int i = 0; i < count && found < 0; ++i)
                found = events[size_t(i)].time >= m_WrappedTime ? i : -1;
        }
        else
        {
            for (int i = count - 1; i >= 0 && found < 0; --i)
                found = events[size_t(i)].time <= m_WrappedTime ? i : -1;
        }
        if (found >= 0)
        {
            m_EventCursor = found;
            SetCursorState(kCursorValid);
        }
        else
            SetCursorState(kCursorNoneAhead);
    }
    // The clip is read again after each handler: one may edit it.
    while (m_Clip != nullptr && m_EventCursor >= 0 && m_EventCursor < int(m_Clip->GetEvents().size()))
    {
        // A copy, since the handler may edit the clip's event list while the event is still needed
        // below.
        AnimationEvent event = m_Clip->GetEvents()[size_t(m_EventCursor)];
        // The bound is inclusive: an event exactly at x fires now, and the cursor then moves past
        // it.
        if (forward ? x < event.time : event.time < x)
            break;
        const int signBefore = SpeedSign(m_EffectiveSpeed);
        const float wrappedBefore = m_WrappedTime;
        FireEvent(event, this, owner);
        if (GetCursorState() == kCursorLost)
        {
            // Same direction, or a moved wrapped time, means the handler set the time. That new
            // position stands, and the rest of this scan no longer applies.
            if (SpeedSign(m_EffectiveSpeed) == signBefore || m_WrappedTime != wrappedBefore)
                return false;
            // Turned on the event without moving: play on from the event in the new direction.
            const double start = double(m_RangeStart);
            const double length = double(m_RangeStop) - start;
            const double offset = double(event.time) - start;
            if ((m_WrapMode == kWrapLoop || m_WrapMode == kWrapPingPong) && length > 0.0)
            {
                // Puts m_Time back on the event within its current cycle. Ping-pong with range 0
                // to 2, event at 0.5, m_Time = 3.6: cycle 1 starts at 2 and runs backward, so
                // m_Time becomes 2 + 2 - 0.5 = 3.5.
                const double cycle = std::floor((m_Time - start) / length);
                const double cycleStart = start + cycle * length;
                m_Time = IsBackwardHalfCycle() ? cycleStart + length - offset : cycleStart + offset;
            }
            else
                m_Time = event.time;
            m_WrappedTime = event.time;
            if (m_EffectiveSpeed != 0.0f)
            {
                int direction = m_EffectiveSpeed > 0.0f ? 1 : -1;
                if (IsBackwardHalfCycle())
                    direction = -direction;
                // Steps off the event that just fired, so that playing on does not fire it again.
                m_EventCursor += direction;
                SetCursorState(kCursorValid);
            }
            else
                SetCursorState(kCursorStoppedOnEvent);
            return false;
        }
        m_EventCursor += step;
    }
    return true;
}

bool AnimationState::UpdateAnimationState(double now, Component& owner)
{
    const float dt = float(now - m_LastUpdateTime);
    m_LastUpdateTime = now;
    // Uses the effective speed, which SyncLayer may have set apart from the state's own speed.
    const float advance = dt * m_EffectiveSpeed;
    if (advance != 0.0f)
    {
        const double previousTime = m_Time;
        m_Time += double(advance);
        const float w0 = m_WrappedTime;
        const double start = double(m_RangeStart);
        const double length = double(m_RangeStop) - start;
        float wrapped = w0;
        bool known = true;
        switch (m_WrapMode)
        {
        case kWrapDefault:
            // Not limited to the range; the automatic fade-out below is what ends this mode.
            wrapped = w0 + advance;
            break;
        case kWrapOnce:
        case kWrapClampForever:
            wrapped = float(std::clamp(m_Time, start, double(m_RangeStop)));
            break;
        case kWrapLoop:
            // Computed in double, so the position in the cycle stays fine-grained when m_Time has
            // grown large.
            wrapped = length > 0.0 ? float(start + (m_Time - start) - length * std::floor((m_Time - start) / length))
                                   : m_RangeStart;
            break;
        case kWrapPingPong:
            wrapped = WrapTime(float(m_Time), m_RangeStart, m_RangeStop, kWrapPingPong);
            break;
        default:
            ErrorAtLine("Unknown wrapMode", __LINE__);
            known = false;
            break;
        }
        if (known)
        {
            if ((m_Flags & kHasEvents) != 0)
            {
                const bool forward = m_EffectiveSpeed >= 0.0f;
                const int eventCount = m_Clip != nullptr ? int(m_Clip->GetEvents().size()) : 0;
                // m_WrappedTime still holds the old value while events fire, because a search for
                // a lost cursor starts from it.
                if (m_WrapMode == kWrapOnce || m_WrapMode == kWrapClampForever)
                    FireEventsTo(float(m_Time), forward, owner);
                else if (m_WrapMode == kWrapLoop && length > 0.0 && w0 + advance >= m_RangeStop)
                {
                    // The step crosses the end, so it is scanned in two parts. With range 0 to 2,
                    // from 1.9 by 0.2: events up to 2 fire, then the cursor restarts at 0 and
                    // events up to 0.1 fire. A false result means a handler redirected playback,
                    // and the second part is dropped.
                    if (FireEventsTo(m_RangeStop, true, owner))
                    {
                        m_EventCursor = 0;
                        SetCursorState(kCursorValid);
                        FireEventsTo(wrapped, true, owner);
                    }
                }
                else if (m_WrapMode == kWrapLoop && length > 0.0 && w0 + advance < m_RangeStart)
                {
                    if (FireEventsTo(m_RangeStart, false, owner))
                    {
                        m_EventCursor = eventCount - 1;
                        SetCursorState(kCursorValid);
                        FireEventsTo(wrapped, false, owner);
                    }
                }
                else if (m_WrapMode == kWrapPingPong && length > 0.0)
                {
                    const double oldCycle = std::floor((previousTime - start) / length);
                    const double newCycle = std::floor((m_Time - start) / length);
                    const bool speedForward = m_EffectiveSpeed >= 0.0f;
                    const auto cycleForward = [&](double cycle) {
                        // Even cycles play the clip forward at positive speed and odd ones
                        // backward; a negative speed swaps the two.
                        return (std::fmod(std::fabs(cycle), 2.0) == 0.0) == speedForward;
                    };
                    if (oldCycle == newCycle)
                        FireEventsTo(wrapped, cycleForward(newCycle), owner);
                    else if (cycleForward(oldCycle))
                    {
                        // The step turns at the end. With range 0 to 2, from 1.8 to 2.3: events
                        // fire forward up to 2, then backward down to 1.7. The clip is checked
                        // again because a handler may have taken it away.
                        if (FireEventsTo(m_RangeStop, true, owner) && m_Clip != nullptr)
                        {
                            // The event at the end itself was fired on the way there.
                            const AnimationClip::Events& events = m_Clip->GetEvents();
                            int cursor = int(events.size()) - 1;
                            while (cursor >= 0 && !(events[size_t(cursor)].time < m_RangeStop))
                                --cursor;
                            m_EventCursor = cursor;
                            SetCursorState(kCursorValid);
                            FireEventsTo(wrapped, false, owner);
                        }
                    }
                    else if (FireEventsTo(m_RangeStart, false, owner) && m_Clip != nullptr)
                    {
                        // The mirror case at the start: the scan resumes with the first event
                        // strictly after it, so one at the start itself does not fire twice.
                        const AnimationClip::Events& events = m_Clip->GetEvents();
                        int cursor = 0;
                        while (cursor < int(events.size()) && !(events[size_t(cursor)].time > m_RangeStart))
                            ++cursor;
                        m_EventCursor = cursor;
                        SetCursorState(kCursorValid);
                        FireEventsTo(wrapped, true, owner);
                    }
                }
                else
                    FireEventsTo(wrapped, forward, owner);
            }
            // A handler that moved the time has written m_WrappedTime itself; its value wins over
            // the one computed before the events ran.
            if (m_WrappedTime == w0)
                m_WrappedTime = wrapped;
        }
    }

    bool stopped = false;
    if ((m_Flags & kAutoFadeOutStarted) == 0 && (m_WrapMode == kWrapDefault || m_WrapMode == kWrapOnce))
    {
        const float time = float(m_Time);
        // How far playback is past the point where the fade-out must begin, for either direction.
        // With stop time 2, fade-out length 0.5 and time 1.6, d = 1.6 - 1.5 = 0.1.
        const float d = m_Speed >= 0.0f ? time - (m_StopTime - m_FadeOutLength) : m_StopTime + m_FadeOutLength - time;
        if (d > 0.0f)
        {
            Fade(0.0f, m_FadeOutLength, true);
            // Set after Fade, which clears it; otherwise the fade-out would be started again in
            // every update.
            m_Flags |= kAutoFadeOutStarted;
            // Catches up on the part already due. With no fade-out length the state stops right
            // here.
            stopped = FadeStep(d, m_FadeOutLength == 0.0f);
        }
    }
    if (!stopped && IsFading())
        stopped = FadeStep(dt, false);
    return stopped;
}

void AnimationState::OnClipChanged(AnimationClip* clip, AnimationClip::StateList& states)
{
    for (ListNode<AnimationState>* link = states.front(); link != nullptr && link != states.end();
         link = link->GetNext())
    {
        // The clip holds links, not states, so each owner is reached through its link.
        AnimationState& state = *link->GetOwner();
        if (clip != nullptr)
        {
            if (state.m_Clip != nullptr)
            {
                const auto [start, stop] = state.m_Clip->GetRange();
                state.m_RangeStart = start;
                state.m_RangeStop = stop;
                state.m_Flags = state.m_Clip->GetEvents().empty() ? (state.m_Flags & ~uint32_t(kHasEvents))
                                                                  : (state.m_Flags | kHasEvents);
            }
        }
        else
        {
            state.m_Clip = nullptr;
            state.m_Flags &= ~uint32_t(kHasEvents);
        }
        // The curve tables hold pointers into the clip, so they must be rebuilt before they are
        // read for this clip again.
        state.m_DirtyMask |= kRebindDirty;
    }
    if (clip == nullptr)
        states.clear();
}
} // namespace Tarne
