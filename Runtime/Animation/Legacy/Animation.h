#pragma once
// The legacy animation component: named clips played through one AnimationState each, with
// cross-fades, blends, queued plays, layers and additive states, sampled into its own hierarchy
// through the binder's bound curves. The AnimationManager updates it once per frame (or per fixed
// step when it animates physics); it can skip updates while unseen, by its renderers or by a box.
// Main thread only.

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Legacy/AnimationBinder.h"
#include "Runtime/Animation/Legacy/AnimationState.h"
#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Utilities/AABB.h"
#include "Runtime/Utilities/IntrusiveList.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Tarne
{
class Renderer;

class Animation : public Behaviour
{
public:
    static constexpr std::string_view kClassName = "Animation";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Behaviour;
    static constexpr int kClassVersion = 3;

    enum CullingType : int
    {
        kAlwaysAnimate = 0,
        kBasedOnRenderers = 1,
        kBasedOnClipBounds = 2,
        kBasedOnUserBounds = 3,
    };
    enum PlayMode : int
    {
        kStopSameLayer = 0,
        kStopAll = 4,
    };
    enum QueueMode : int
    {
        kCompleteOthers = 0,
        kPlayNow = 2,
    };
    static constexpr int kMaxActiveStates = 32;
    static constexpr int kWholeClipFirstFrame = std::numeric_limits<int>::min();
    static constexpr int kWholeClipLastFrame = std::numeric_limits<int>::max();

    struct QueuedAnimation
    {
        int playMode = 0;
        float fadeLength = 0.0f;
        AnimationState* state = nullptr; // the clone, owned by the state list
    };
    using States = std::vector<AnimationState*>;
    using Clips = std::vector<PPtr<AnimationClip>>;

    Animation(MemLabelId memLabel, ObjectCreationMode mode);
    ~Animation() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static void InitializeClass();
    static void CleanupClass();
    TARNE_DECLARE_TRANSFERS();

    void AwakeFromLoad(int awakeMode) override;
    void Deactivate(int deactivateMode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Clips and states.
    void BuildAnimationStates();
    AnimationState* GetState(const std::string& name);
    AnimationState* GetStateByClip(const AnimationClip* clip);
    AnimationState* GetStateAtIndex(int index);
    int GetStateCount();
    const States& GetStates() const { return m_States; }
    void AddClip(AnimationClip& clip, const std::string& name, int firstFrame = kWholeClipFirstFrame,
                 int lastFrame = kWholeClipLastFrame, bool addLoopFrame = false);
    void RemoveClip(const AnimationClip* clip);
    void RemoveClipByName(const std::string& name);
    int GetClipCount() const { return int(m_Animations.size()); }
    const Clips& GetClips() const { return m_Animations; }
    void SetClips(const Clips& clips) { m_Animations = clips; }
    PPtr<AnimationClip> GetClip() const { return m_Animation; }
    void SetClip(PPtr<AnimationClip> clip) { m_Animation = clip; }

    // Playing.
    bool Play(const std::string& name, int mode);
    bool PlayDefaultAnimation(int mode);
    void CrossFade(const std::string& name, float fadeLength, int mode);
    void CrossFadeState(AnimationState& state, float fadeLength, int playMode, bool clearQueue);
    void Blend(const std::string& name, float targetWeight, float fadeLength);
    AnimationState* QueueCrossFade(const std::string& name, float fadeLength, int queueMode, int playMode);
    void Stop();
    void StopByName(const std::string& name);
    void Rewind();
    void RewindByName(const std::string& name);
    bool IsPlaying(const std::string& name);
    bool IsPlaying() const;
    const std::vector<QueuedAnimation>& GetQueue() const { return m_Queue; }

    // Per frame.
    void UpdateAnimation(double now);
    void Sample();
    void SampleAndApply();
    void SyncLayer(int layer);
    void AddSyncedLayer(int layer) { m_SyncedLayers.insert(layer); }

    // Settings.
    int GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int mode);
    bool GetPlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool play) { m_PlayAutomatically = play; }
    bool GetAnimatePhysics() const { return m_AnimatePhysics; }
    void SetAnimatePhysics(bool animate);
    int GetCullingType() const { return m_CullingType; }
    void SetCullingType(int type);
    bool GetAnimateOnlyIfVisible() const { return m_CullingType == kBasedOnRenderers; }
    void SetAnimateOnlyIfVisible(bool visible) { SetCullingType(visible ? kBasedOnRenderers : kAlwaysAnimate); }
    // The user box for type 3, the clips' box for type 2, else the zero box.
    AABB GetLocalAABB() const;
    void SetLocalAABB(const AABB& bounds);
    AABB GetWorldAABB() const;
    void SetVisible(bool visible);
    bool IsVisible() const { return m_Visible; }

    // For tests and the manager.
    ListNode<Animation>& GetManagerLink() { return m_ManagerLink; }
    const BoundCurves& GetBoundCurves() const { return m_BoundCurves; }
    const MaterialTargets& GetMaterialTargets() const { return m_MaterialTargets; }
    const AffectedTransforms& GetAffectedTransforms() const { return m_AffectedTransforms; }
    int GetTransformChangeMask() const { return m_TransformChangeMask; }
    int GetDirtyMask() const { return m_DirtyMask; }
    int GetActiveStateCount() const { return m_ActiveStateCount; }
    const std::vector<Renderer*>& GetCullingRenderers() const { return m_CullingRenderers; }
    void RebuildBinding();

private:
    // Seen by the scene's culling of animations by their box.
    class BoundsCulling final : public BoundsCulledAnimation
    {
    public:
        explicit BoundsCulling(Animation& owner) : m_Owner(owner) {}
        int GetLayer() const override;
        void GetWorldBounds(AABB& bounds) const override;
        void SetVisibleInCamera(bool visible) override { m_Owner.SetVisible(visible); }

    private:
        Animation& m_Owner;
    };

    AnimationState* NewStateForClip(AnimationClip& clip, const std::string& name);
    int StateWrapMode(const AnimationClip& clip) const;
    void DeleteState(size_t index);
    void RemoveClips(const std::function<bool(const PPtr<AnimationClip>&)>& matches,
                     const std::function<bool(const AnimationState&)>& stateMatches);
    void DeleteAllStates();
    void ClearBinding();
    void RecomputeClipBounds();
    void SetupRendererCulling();
    void ClearCullingRenderers();
    void RegisterBoundsCulling();
    void ReevaluateVisibility();
    static void OnRendererEvent(void* userData, Object* sender, int eventKind);
    void RemoveQueueEntriesWithState(const AnimationState* state);
    void DropQueueEntries(bool (*matches)(const QueuedAnimation&, const std::string&), const std::string& name);
    void ProcessQueue(bool& sampleNeeded);
    void SortStates();
    void ValidateBoundCurves();
    void BlendFast();
    void BlendGeneric();
    void BlendAdditive();
    double GetManagerTime() const;

    int32_t m_WrapMode = 0;
    bool m_PlayAutomatically = true;
    bool m_AnimatePhysics = false;
    bool m_Visible = false;
    int32_t m_CullingType = kAlwaysAnimate;
    AffectedTransforms m_AffectedTransforms;
    int32_t m_TransformChangeMask = 0;
    std::vector<Renderer*> m_CullingRenderers;
    BoundCurves m_BoundCurves;
    // The distinct (instance id, object) targets of m_BoundCurves, so validation looks each up once.
    std::vector<std::pair<int32_t, Object*>> m_BoundTargets;
    // m_BoundTargets were all found live when the id map's removal count was m_CheckedRemovals.
    bool m_TargetsChecked = false;
    uint32_t m_CheckedRemovals = 0;
    MaterialTargets m_MaterialTargets;
    States m_States; // owned; sorted by layer at the next sample after a change
    AnimationState* m_ActiveStates[kMaxActiveStates] = {};
    int m_ActiveStateCount = 0;
    int32_t m_DirtyMask = 0;
    bool m_Updating = false; // inside the state walk of UpdateAnimation: states are deleted there
    ListNode<Animation> m_ManagerLink{this};
    std::set<int> m_SyncedLayers;
    PPtr<AnimationClip> m_Animation;
    Clips m_Animations;
    std::vector<QueuedAnimation> m_Queue;
    AABB m_ClipBounds{Vector3f::zero, Vector3f::zero};
    AABB m_UserAABB{Vector3f::zero, Vector3f::zero};
    BoundsCulling m_BoundsCulling{*this};
    AnimationCullingRecord m_BoundsRecord;
};
} // namespace Tarne
