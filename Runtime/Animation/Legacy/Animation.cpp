/*
 * Plays legacy clips on a game object through AnimationState objects. The clip list is the stored
 * form; m_States is built from it on the first lookup and owns its states, including the clones
 * made for queued playback. Play, fade and queue calls work by changing these states and m_Queue.
 * The component is updated through a link in one of the manager's lists, and renderer events lead
 * through SetVisible to AddToManager, which renews or drops that link. Since m_Queue and the
 * active table may also refer to a state, states are deleted through DeleteState or
 * DeleteAllStates.
 */
#include "Runtime/Animation/Legacy/Animation.h"

#include "Runtime/Animation/Legacy/AnimationManager.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Tarne
{
namespace
{
constexpr int kLegacyAnimationType = 1;

std::string Format2(const char* format, const char* a, const char* b)
{
    // The format and both arguments plus a terminator are always enough room, because each %s is
    // replaced by its argument and not kept.
    std::vector<char> text(std::strlen(format) + std::strlen(a) + std::strlen(b) + 1);
    std::snprintf(text.data(), text.size(), format, a, b);
    return text.data();
}

void ReportNotFound(const std::string& name, int instanceID)
{
    ErrorAtLine(Format2("The animation state %s could not be played because it couldn't be found!\nPlease attach an "
                        "animation clip with the name '%s' or call this function only for existing animations.",
                        name.c_str(), name.c_str()),
                __LINE__, instanceID);
}

// Missing clips fail silently; clips of the other animation types with a warning.
bool IsLegacyClip(const AnimationClip* clip, const Animation& animation)
{
    if (clip == nullptr)
        return false;
    if (clip->GetAnimationType() == kLegacyAnimationType)
        return true;
    WarningAtLine(Format2("The AnimationClip '%s' used by the Animation component '%s' must be marked as Legacy.",
                          clip->GetName(), animation.GetName()),
                  __LINE__, clip->GetInstanceID());
    return false;
}
} // namespace

Animation::Animation(MemLabelId memLabel, ObjectCreationMode mode) : Behaviour(memLabel, mode)
{
    // The renderer scene is handed this record, and through it reaches the adapter that answers
    // layer and bounds queries for the component.
    m_BoundsRecord.animation = &m_BoundsCulling;
}

Animation::~Animation()
{
    // The renderers hold this object as callback data, and the manager and scene lists hold its
    // links. All of these must be cut before the object's memory goes.
    ClearCullingRenderers();
    m_Queue.clear();
    DeleteAllStates();
    ClearBinding();
    m_ManagerLink.RemoveFromList();
    m_BoundsRecord.link.RemoveFromList();
}

void Animation::InitializeClass()
{
    CreateAnimationBinder();
    AnimationClip::SetClipChangedCallback(&AnimationState::OnClipChanged);
}

void Animation::CleanupClass()
{
    // Teardown runs in the reverse order of InitializeClass, so the clip callback is gone before
    // the binder is.
    AnimationClip::SetClipChangedCallback(nullptr);
    DestroyAnimationBinder();
}

template <class TransferFunction>
void Animation::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kClassVersion);
    transfer.Transfer(m_Animation, "m_Animation", kMetaFlagPlainSetting);
    transfer.Transfer(m_Animations, "m_Animations", kMetaFlagPlainSetting);
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_PlayAutomatically, "m_PlayAutomatically", kMetaFlagPlainSetting);
    transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
    // Pads after the two flags so that m_CullingType starts aligned. Moving this call or the
    // fields around it changes the stored layout.
    transfer.Align();
    transfer.Transfer(m_CullingType, "m_CullingType");
    transfer.Transfer(m_UserAABB, "m_UserAABB");
}
TARNE_IMPLEMENT_TRANSFERS(Animation)

double Animation::GetManagerTime() const { return GetAnimationManagerTime(); }

int Animation::StateWrapMode(const AnimationClip& clip) const
{
    // A clip mode of 0 defers to the component. With m_WrapMode at 2, a clip at 0 gets 2 while a
    // clip at 1 keeps 1.
    return clip.GetWrapMode() != 0 ? clip.GetWrapMode() : m_WrapMode;
}

AnimationState* Animation::NewStateForClip(AnimationClip& clip, const std::string& name)
{
    auto* state = new AnimationState();
    state->Init(name, &clip, GetManagerTime(), StateWrapMode(clip), false);
    return state;
}

void Animation::BuildAnimationStates()
{
    // Existing states are never rebuilt from the list here, so code that changes m_Animations
    // later must also update m_States, as AddClip and RemoveClips do.
    if (!m_States.empty() || m_Animations.empty())
        return;
    for (const PPtr<AnimationClip>& reference : m_Animations)
    {
        AnimationClip* clip = reference.Deref();
        if (IsLegacyClip(clip, *this))
            m_States.push_back(NewStateForClip(*clip, clip->GetName()));
    }
    // AwakeFromLoad and SetCullingType put renderer culling off while there are no states, so it
    // is caught up on here.
    if (m_CullingType == kBasedOnRenderers)
        SetupRendererCulling();
    m_DirtyMask |= AnimationState::kRebindDirty;
    // Has to come after the states are added: in play mode AddToManager turns away a component
    // that has none.
    AddToManager();
}

AnimationState* Animation::GetState(const std::string& name)
{
    // Builds the states on first use, so callers need no setup call. If several states share the
    // name, the first in m_States is returned.
    BuildAnimationStates();
    for (AnimationState* state : m_States)
        if (state->GetName() == name)
            return state;
    return nullptr;
}

AnimationState* Animation::GetStateByClip(const AnimationClip* clip)
{
    BuildAnimationStates();
    for (AnimationState* state : m_States)
        if (state->GetClip() == clip)
            return state;
    return nullptr;
}

AnimationState* Animation::GetStateAtIndex(int index)
{
    BuildAnimationStates();
    return index >= 0 && size_t(index) < m_States.size() ? m_States[size_t(index)] : nullptr;
}

int Animation::GetStateCount()
{
    BuildAnimationStates();
    return int(m_States.size());
}

void Animation::DeleteState(size_t index)
{
    AnimationState* state = m_States[index];
    // Queue entries hold plain pointers, so those naming this state must go before it is freed.
    RemoveQueueEntriesWithState(state);
    m_States.erase(m_States.begin() + std::ptrdiff_t(index));
    delete state;
    // The active table may hold it; a new state may come back at its address.
    m_ActiveStateCount = 0;
}

void Animation::DeleteAllStates()
{
    for (AnimationState* state : m_States)
        delete state;
    m_States.clear();
    // The entries point at states that were just freed, and so may the active table reset below.
    m_Queue.clear();
    m_ActiveStateCount = 0;
}

void Animation::RemoveQueueEntriesWithState(const AnimationState* state)
{
    std::erase_if(m_Queue, [&](const QueuedAnimation& entry) { return entry.state == state; });
}

void Animation::ClearBinding()
{
    // Curves, targets and transforms are dropped together with the active count, while the states
    // themselves stay, along with their times and weights.
    m_BoundCurves.clear();
    m_BoundTargets.clear();
    m_TargetsChecked = false;
    m_MaterialTargets.clear();
    m_AffectedTransforms.clear();
    m_TransformChangeMask = 0;
    m_ActiveStateCount = 0;
}

void Animation::AddClip(AnimationClip& clip, const std::string& name, int firstFrame, int lastFrame, bool addLoopFrame)
{
    if (!IsLegacyClip(&clip, *this))
        return;
    const bool wholeClip = firstFrame == kWholeClipFirstFrame && lastFrame == kWholeClipLastFrame;
    AnimationClip* added = &clip;
    // The caller's own clip is listed only if it is used whole, under its own name and without a
    // loop frame. Otherwise a copy is renamed and cut, so the caller's clip stays unchanged.
    if (!(wholeClip && !addLoopFrame && name == clip.GetName()))
    {
        added = CreateObject<AnimationClip>();
        if (added == nullptr)
            return;
        CopySerialized(clip, *added);
        added->SetName(name.c_str());
        if (!wholeClip)
        {
            // Frames become seconds: at a sample rate of 30, frames 30 to 60 cut the clip from 1
            // to 2 seconds.
            const float rate = clip.GetSampleRate();
            AnimationClip::ClipAnimation(clip, *added, float(firstFrame) / rate, float(lastFrame) / rate, addLoopFrame);
        }
    }
    // A listed clip with the same name is replaced in place and keeps its position in the list.
    // References that resolve to no clip are passed over.
    const auto sameName = std::find_if(m_Animations.begin(), m_Animations.end(), [&](const PPtr<AnimationClip>& entry) {
        const AnimationClip* existing = entry.Deref();
        return existing != nullptr && name == existing->GetName();
    });
    if (sameName != m_Animations.end())
        *sameName = PPtr<AnimationClip>(added);
    else
        m_Animations.push_back(PPtr<AnimationClip>(added));
    // If no states exist yet, the next lookup builds them from the updated list. Otherwise the old
    // state of that name gives way to a fresh one at the end.
    if (!m_States.empty())
    {
        m_DirtyMask |= AnimationState::kRebindDirty;
        for (size_t i = 0; i < m_States.size(); ++i)
            if (m_States[i]->GetName() == name)
            {
                DeleteState(i);
                // DeleteState has shifted the list, so the loop ends here instead of going on with
                // a stale index.
                break;
            }
        m_States.push_back(NewStateForClip(*added, name));
    }
    if (m_CullingType == kBasedOnClipBounds)
        RecomputeClipBounds();
}

void Animation::RemoveClips(const std::function<bool(const PPtr<AnimationClip>&)>& matches,
                            const std::function<bool(const AnimationState&)>& stateMatches)
{
    bool removed = false;
    // Walking from the back keeps the indices still to be visited valid while entries are erased.
    for (size_t i = m_Animations.size(); i-- > 0;)
        if (matches(m_Animations[i]))
        {
            m_Animations.erase(m_Animations.begin() + std::ptrdiff_t(i));
            removed = true;
        }
    // States are deleted only if a listed reference matched, so a clip that is not in the list
    // leaves playback, bounds and binding as they were.
    if (!removed)
        return;
    for (size_t i = 0; i < m_States.size();)
    {
        // The next state moves into slot i after a deletion, so the index advances only when the
        // state is kept.
        if (stateMatches(*m_States[i]))
            DeleteState(i);
        else
            ++i;
    }
    if (m_CullingType == kBasedOnClipBounds)
        RecomputeClipBounds();
    m_DirtyMask |= AnimationState::kRebindDirty;
}

void Animation::RemoveClip(const AnimationClip* clip)
{
    // References are compared by instance ID, without resolving them. A null clip becomes ID 0 and
    // so matches references whose ID is 0.
    const int id = clip != nullptr ? clip->GetInstanceID() : 0;
    RemoveClips([id](const PPtr<AnimationClip>& c) { return c.GetInstanceID() == id; },
                [clip](const AnimationState& state) { return state.GetClip() == clip; });
}

void Animation::RemoveClipByName(const std::string& name)
{
    RemoveClips(
        [&name](const PPtr<AnimationClip>& c) {
            const AnimationClip* clip = c.Deref();
            return clip != nullptr && name == clip->GetName();
        },
                [&name](const AnimationState& state) { return state.GetName() == name; });
}

bool Animation::Play(const std::string& name, int mode)
{
    // Mode 1 queues the animation behind the others; any other value is handed on as play flags
    // for an immediate start. Both use a fade length of 0.
    if (mode == 1)
        QueueCrossFade(name, 0.0f, kCompleteOthers, kStopSameLayer);
    else
        CrossFade(name, 0.0f, mode);
    return true;
}

bool Animation::PlayDefaultAnimation(int mode)
{
    AnimationClip* clip = m_Animation.Deref();
    if (clip == nullptr)
        return false;
    // Looked up by clip and not by name, so the default clip must itself be in the attached list.
    // A copy made by AddClip does not count.
    AnimationState* state = GetStateByClip(clip);
    if (state == nullptr)
    {
        LogAtLine("Default clip could not be found in attached animations list.", __LINE__, GetInstanceID());
        return false;
    }
    if (mode == 1)
        QueueCrossFade(state->GetName(), 0.0f, kCompleteOthers, kStopSameLayer);
    else
        CrossFadeState(*state, 0.0f, mode, true);
    return true;
}

void Animation::CrossFade(const std::string& name, float fadeLength, int mode)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        ReportNotFound(name, GetInstanceID());
        return;
    }
    CrossFadeState(*state, fadeLength, mode, true);
}

void Animation::CrossFadeState(AnimationState& state, float fadeLength, int playMode, bool clearQueue)
{
    // The state is compared by address with the component's own list, so a state of another
    // component is refused even if its name exists here.
    if (std::find(m_States.begin(), m_States.end(), &state) == m_States.end())
    {
        ErrorAtLine("The animation state " + state.GetName() +
                        " could not be played because it is not attached to the animation component!\nYou have to "
                        "provide an animation state that is attached to the same animation component.",
                    __LINE__, GetInstanceID());
        return;
    }
    // Without the kStopAll bit, states on other layers are left alone: starting a wave on layer 1
    // does not disturb a walk on layer 0.
    const bool allLayers = (playMode & kStopAll) != 0;
    const double now = GetManagerTime();
    for (AnimationState* other : m_States)
    {
        if (!allLayers && other->GetLayer() != state.GetLayer())
            continue;
        if (other == &state)
        {
            other->SetEnabled(true, now);
            // A length up to 0.001 counts as no fade: the target jumps to weight 1, and the others
            // stop with weight 0. With 0.3, the target fades towards 1 and the others towards 0
            // over that time.
            if (fadeLength > 0.001f)
                other->Fade(1.0f, fadeLength, false);
            else
            {
                other->SetWeight(1.0f);
                other->ClearFade();
            }
            other->SetFadeOutLength(fadeLength);
        }
        else if (fadeLength > 0.001f)
            other->Fade(0.0f, fadeLength, true);
        else
        {
            other->Stop();
            other->SetWeight(0.0f);
        }
    }
    if (!clearQueue)
        return;
    // Waiting entries on the affected layers are cancelled too. Their clones are only marked, so
    // m_States keeps its length and order here. An entry for the started state itself would be
    // cancelled as well, so code starting a queued entry must pass clearQueue as false or remove
    // the entry first.
    for (size_t i = 0; i < m_Queue.size();)
    {
        AnimationState* queued = m_Queue[i].state;
        if (allLayers || queued->GetLayer() == state.GetLayer())
        {
            m_Queue.erase(m_Queue.begin() + std::ptrdiff_t(i));
            queued->Stop();
            queued->MarkForDeletion();
        }
        else
            ++i;
    }
}

void Animation::Blend(const std::string& name, float targetWeight, float fadeLength)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        ReportNotFound(name, GetInstanceID());
        return;
    }
    // Unlike CrossFadeState, this touches just the named state: other states keep their weights
    // and the queue stays as it is, so several animations can be mixed.
    state->SetEnabled(true, GetManagerTime());
    state->Fade(targetWeight, fadeLength, false);
    state->SetFadeOutLength(fadeLength);
}

AnimationState* Animation::QueueCrossFade(const std::string& name, float fadeLength, int queueMode, int playMode)
{
    AnimationState* original = GetState(name);
    if (original == nullptr)
    {
        ReportNotFound(name, GetInstanceID());
        return nullptr;
    }
    // Playback uses a clone, so an animation can be queued while its original is still running.
    // The clone takes over the original's layer, wrap mode and curves, and the parent name lets
    // StopByName and IsPlaying find it. It belongs to m_States and is set to be destroyed when
    // stopped, so callers should not hold the returned pointer beyond that.
    auto* clone = new AnimationState();
    clone->Init(original->GetName() + AnimationState::kQueuedCloneSuffix, original->GetClip(), GetManagerTime(),
                original->GetWrapMode(), true);
    clone->SetParentName(original->GetName());
    clone->SetLayer(original->GetLayer());
    clone->ShareCurves(*original);
    clone->SetDestroyWhenStopped();
    m_States.push_back(clone);
    m_DirtyMask |= AnimationState::kResortDirty;
    // The clone must already be in m_States, since CrossFadeState refuses states it does not find
    // there. An immediate start also cancels waiting entries; with kCompleteOthers the clone just
    // joins the queue.
    if (queueMode != kCompleteOthers)
        CrossFadeState(*clone, fadeLength, playMode, true);
    else
        m_Queue.push_back(QueuedAnimation{playMode, fadeLength, clone});
    return clone;
}

// The test is a plain function pointer, so the lambdas passed in cannot capture anything; name is
// handed through to them instead.
void Animation::DropQueueEntries(bool (*matches)(const QueuedAnimation&, const std::string&), const std::string& name)
{
    for (size_t i = 0; i < m_Queue.size();)
    {
        if (!matches(m_Queue[i], name))
        {
            ++i;
            continue;
        }
        // The entry's clone never started: it goes with its entry instead of lingering in the list.
        AnimationState* clone = m_Queue[i].state;
        m_Queue.erase(m_Queue.begin() + std::ptrdiff_t(i));
        clone->MarkForDeletion();
        // While m_Updating is set, the clone is only marked and m_States does not change under the
        // running update. Otherwise it is deleted at once.
        if (!m_Updating)
        {
            const auto found = std::find(m_States.begin(), m_States.end(), clone);
            if (found != m_States.end())
                DeleteState(size_t(found - m_States.begin()));
        }
    }
}

void Animation::Stop()
{
    for (AnimationState* state : m_States)
        state->Stop();
    // Clones that are already playing are no longer in the queue and are covered by the loop
    // above; this removes those still waiting.
    DropQueueEntries([](const QueuedAnimation&, const std::string&) { return true; }, std::string());
}

void Animation::StopByName(const std::string& name)
{
    // A clone answers to its parent's name here, so stopping an animation also stops its queued
    // repeats. States are not built for this, as none could be playing yet.
    for (AnimationState* state : m_States)
        if ((state->IsQueuedClone() ? state->GetParentName() : state->GetName()) == name)
            state->Stop();
    DropQueueEntries([](const QueuedAnimation& entry, const std::string& parent) {
        return entry.state->GetParentName() == parent;
    },
                     name);
}

void Animation::Rewind()
{
    // Only the time is reset: enabled states go on playing from the start, and weights and the
    // queue are untouched.
    for (AnimationState* state : m_States)
        state->SetTime(0.0);
}

void Animation::RewindByName(const std::string& name)
{
    // An unknown name is ignored without a message, unlike in CrossFade and Blend.
    if (AnimationState* state = GetState(name))
        state->SetTime(0.0);
}

bool Animation::IsPlaying(const std::string& name)
{
    BuildAnimationStates();
    for (const AnimationState* state : m_States)
    {
        if (!state->IsEnabled())
            continue;
        // A queued clone counts under its own name and its parent's, so the original's name
        // reports true while just the clone is playing.
        if (state->GetName() == name || (state->IsQueuedClone() && state->GetParentName() == name))
            return true;
    }
    return false;
}

bool Animation::IsPlaying() const
{
    // Needs no build step: before the states exist, nothing can be enabled and the answer is
    // false.
    return std::any_of(m_States.begin(), m_States.end(), [](const AnimationState* state) { return state->IsEnabled(); });
}

void Animation::SetWrapMode(int mode)
{
    // Existing states take the mode directly, even if their clip has its own. States made later go
    // through StateWrapMode, where a nonzero clip mode wins.
    m_WrapMode = mode;
    for (AnimationState* state : m_States)
        state->SetWrapMode(mode);
}

void Animation::SetAnimatePhysics(bool animate)
{
    m_AnimatePhysics = animate;
    // An unlinked component has no list to change; AddToManager reads the flag when it links the
    // component.
    if (!m_ManagerLink.IsInList())
        return;
    if (AnimationManager* manager = GetAnimationManagerPtr())
        (animate ? manager->GetFixedList() : manager->GetFrameList()).push_back(m_ManagerLink);
}

void Animation::AddToManager()
{
    // Unlinking first makes this a full re-evaluation: a component that no longer qualifies below
    // ends up in no list, which is how SetVisible(false) takes it out.
    m_ManagerLink.RemoveFromList();
    AnimationManager* manager = GetAnimationManagerPtr();
    GameObject* go = GetGameObjectPtr();
    if (manager == nullptr || go == nullptr || !go->IsActiveInHierarchy())
        return;
    // In play mode the component must be enabled, have states, and be visible or of type
    // kAlwaysAnimate. Outside play mode those tests are skipped and the frame list is used even
    // with m_AnimatePhysics set.
    if (IsWorldPlaying())
    {
        if (!GetEnabled() || !(m_Visible || m_CullingType == kAlwaysAnimate) || m_States.empty())
            return;
        (m_AnimatePhysics ? manager->GetFixedList() : manager->GetFrameList()).push_back(m_ManagerLink);
    }
    else
        manager->GetFrameList().push_back(m_ManagerLink);
}

void Animation::RemoveFromManager() { m_ManagerLink.RemoveFromList(); }

void Animation::SetVisible(bool visible)
{
    // Recorded outside play mode too, so that a later AddToManager sees the current visibility.
    m_Visible = visible;
    if (!IsWorldPlaying())
        return;
    const bool wasLinked = m_ManagerLink.IsInList();
    AddToManager();
    // Becoming visible shows the current pose in the same frame.
    if (!wasLinked && m_ManagerLink.IsInList())
        UpdateAnimation(GetManagerTime());
}

void Animation::SetCullingType(int type)
{
    if (type == m_CullingType)
        return;
    // The old type's registrations are taken down while m_CullingType still names it, and the new
    // type's are set up after the change.
    if (m_CullingType == kBasedOnRenderers)
        ClearCullingRenderers();
    if (m_CullingType == kBasedOnClipBounds || m_CullingType == kBasedOnUserBounds)
        m_BoundsRecord.link.RemoveFromList();
    if (m_CullingType == kAlwaysAnimate)
        RemoveFromManager();
    // Must be set before the calls below, because AddToManager reads it and so does GetLocalAABB
    // when the scene asks for bounds.
    m_CullingType = type;
    if (type == kAlwaysAnimate)
    {
        if (!m_ManagerLink.IsInList())
            AddToManager();
    }
    else if (type == kBasedOnRenderers)
    {
        // Without states there is nothing to animate yet; BuildAnimationStates does this setup
        // once they exist.
        if (!m_States.empty())
            SetupRendererCulling();
    }
    else if (type == kBasedOnClipBounds || type == kBasedOnUserBounds)
    {
        if (type == kBasedOnClipBounds)
            RecomputeClipBounds();
        RegisterBoundsCulling();
    }
}

AABB Animation::GetLocalAABB() const
{
    if (m_CullingType == kBasedOnUserBounds)
        return m_UserAABB;
    if (m_CullingType == kBasedOnClipBounds)
        return m_ClipBounds;
    // The other culling types keep no box, so callers get an empty one at the origin.
    return AABB::zero;
}

void Animation::SetLocalAABB(const AABB& bounds)
{
    // If this type is already set, the call returns early, and the new box still takes effect
    // because GetWorldAABB reads it afresh on each request.
    m_UserAABB = bounds;
    SetCullingType(kBasedOnUserBounds);
}

AABB Animation::GetWorldAABB() const
{
    // The local box is also the result when there is no game object or transform to move it with.
    AABB world = GetLocalAABB();
    GameObject* go = GetGameObjectPtr();
    if (Transform* transform = go != nullptr ? go->QueryTransform() : nullptr)
        AABB::TransformAABB(GetLocalAABB(), transform->GetCachedLocalToWorldMatrixCopy(), world);
    return world;
}

int Animation::BoundsCulling::GetLayer() const
{
    GameObject* go = m_Owner.GetGameObjectPtr();
    return go != nullptr ? int(go->GetLayer()) : 0;
}

void Animation::BoundsCulling::GetWorldBounds(AABB& bounds) const { bounds = m_Owner.GetWorldAABB(); }

void Animation::RegisterBoundsCulling()
{
    // The record has a single link, so a second registration is skipped. Without a renderer scene
    // nothing is registered.
    if (m_BoundsRecord.link.IsInList())
        return;
    if (RendererScene* scene = GetRendererScenePtr())
        scene->AddBoundsCulledAnimation(m_BoundsRecord);
}

void Animation::RecomputeClipBounds()
{
    // Starting from inverted infinite limits lets the first box set both ends. Boxes on x from -1
    // to 1 and from 2 to 4 merge into -1 to 4, which is centre 1.5 and extent 2.5.
    const float inf = std::numeric_limits<float>::infinity();
    Vector3f lo(inf, inf, inf), hi(-inf, -inf, -inf);
    for (const PPtr<AnimationClip>& reference : m_Animations)
    {
        const AnimationClip* clip = reference.Deref();
        if (clip == nullptr)
            continue;
        const AABB& box = clip->GetBounds();
        for (int i = 0; i < 3; ++i)
        {
            lo[i] = std::min(lo[i], box.m_Center[i] - box.m_Extent[i]);
            hi[i] = std::max(hi[i], box.m_Center[i] + box.m_Extent[i]);
        }
    }
    // Untouched limits mean that no clip was found. Adding the opposite infinities would give NaN,
    // so the zero box is used instead.
    const bool none = (lo.x == inf && lo.y == inf && lo.z == inf) || (hi.x == -inf && hi.y == -inf && hi.z == -inf);
    m_ClipBounds = none ? AABB::zero : AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f);
}

void Animation::ClearCullingRenderers()
{
    // The callbacks are removed before the pointers are dropped, since the list is the record of
    // where this object is registered.
    for (Renderer* renderer : m_CullingRenderers)
        renderer->RemoveEvent(&Animation::OnRendererEvent, this);
    m_CullingRenderers.clear();
}

void Animation::SetupRendererCulling()
{
    // Removes earlier registrations first, so that a repeated setup does not register the callback
    // twice on one renderer.
    ClearCullingRenderers();
    GameObject* go = GetGameObjectPtr();
    if (Transform* root = go != nullptr ? go->QueryTransform() : nullptr)
        for (Renderer* renderer : CollectRenderersInHierarchy(*root))
        {
            m_CullingRenderers.push_back(renderer);
            renderer->AddEvent(&Animation::OnRendererEvent, this);
        }
    ReevaluateVisibility();
}

void Animation::ReevaluateVisibility()
{
    // One visible renderer is enough. With no renderers the result is false, so in play mode such
    // a component stays out of the manager's lists.
    SetVisible(std::any_of(m_CullingRenderers.begin(), m_CullingRenderers.end(),
                           [](const Renderer* renderer) { return renderer->IsVisible(); }));
}

void Animation::OnRendererEvent(void* userData, Object* sender, int eventKind)
{
    auto& animation = *static_cast<Animation*>(userData);
    // One renderer coming into view settles the matter, but one going out of view does not, as
    // others may still be visible; that case scans them all.
    if (eventKind == kBecameVisibleEvent)
        animation.SetVisible(true);
    else if (eventKind == kBecameInvisibleEvent)
        animation.ReevaluateVisibility();
    else if (eventKind == kWillDestroyEvent)
    {
        // The dying renderer must leave the list before the scan below, which calls into each
        // listed renderer. Order does not matter there, so the last entry fills the gap.
        auto& renderers = animation.m_CullingRenderers;
        const auto found = std::find(renderers.begin(), renderers.end(), static_cast<Renderer*>(sender));
        if (found != renderers.end())
        {
            *found = renderers.back();
            renderers.pop_back();
        }
        animation.ReevaluateVisibility();
    }
}

void Animation::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    // Loading may have changed the culling type or the bounds, so earlier registrations are
    // dropped and made anew from the loaded values.
    ClearCullingRenderers();
    m_BoundsRecord.link.RemoveFromList();
    if (m_CullingType == kBasedOnClipBounds || m_CullingType == kBasedOnUserBounds)
    {
        if (m_CullingType == kBasedOnClipBounds)
            RecomputeClipBounds();
        RegisterBoundsCulling();
    }
    if (m_CullingType == kBasedOnRenderers && !m_States.empty())
        SetupRendererCulling();
    GameObject* go = GetGameObjectPtr();
    // Automatic play needs one of these mode bits: 0x2 alone gives 0 against the mask 0xD and
    // starts nothing. The lookup inside PlayDefaultAnimation is also what first builds the states
    // and links the component to the manager.
    if (m_PlayAutomatically && (awakeMode & (0x1 | 0x4 | 0x8)) != 0 && go != nullptr && go->IsActiveInHierarchy() &&
        IsWorldPlaying())
        PlayDefaultAnimation(kStopAll);
}

void Animation::Deactivate(int deactivateMode)
{
    Super::Deactivate(deactivateMode);
    // Mode 1 ends after the base class has done its part, leaving states, queue and binding
    // intact.
    if (deactivateMode == 1)
        return;
    for (AnimationState* state : m_States)
        state->Stop();
    m_Queue.clear();
    m_BoundCurves.clear();
    m_BoundTargets.clear();
    m_MaterialTargets.clear();
    m_ActiveStateCount = 0;
    // The states survive, but the curves and targets they were bound to are gone, so the binding
    // has to be made again before the next use.
    m_DirtyMask |= AnimationState::kRebindDirty;
}
} // namespace Tarne
