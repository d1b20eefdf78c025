#pragma once
// The Animator drives its transform hierarchy from an avatar and a controller. Prepare builds the
// runtime objects from the two assets and binds them to the transforms and clips below it; Clear
// bindings releases them (also when either asset tells its users it changed). The animator
// manager evaluates every listed Animator in job groups, pass 1 (state machines, root motion) and
// pass 2 (the pose written into the bound transforms). Main thread only, except for the jobs.

#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/UserList.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/Vector3f.h"
#include "Runtime/Velkado/AnimatorMemory.h"
#include "Runtime/Velkado/AnimatorRecorder.h"
#include "Runtime/Velkado/AnimatorWorkspace.h"
#include "Runtime/Velkado/TarneVelkadoAllocator.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Tarne
{
class Renderer;
class Transform;

class Animator : public Behaviour
{
public:
    static constexpr std::string_view kClassName = "Animator";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Behaviour;

    enum CullingMode : int
    {
        kAlwaysAnimate = 0,
        kBasedOnRenderers = 1,
    };

    Animator(MemLabelId memLabel, ObjectCreationMode mode);
    ~Animator() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static void InitializeClass();
    static void CleanupClass();
    TARNE_DECLARE_TRANSFERS();

    void AwakeFromLoad(int awakeMode) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    virtual void TransformChanged(uint32_t mask);

    // CRC-32 of the name's UTF-8 bytes.
    static int32_t StringToHash(const std::string& name);

    void Prepare();
    void ClearBindings();
    // Prepares first when a memory is missing; valid when both memories exist afterwards.
    bool IsValid();

    // Binding.
    bool BindSkeleton();
    void BindController();
    void WritePose();
    void NotifyHierarchy();
    // Notify hierarchy as a worker may do it, for a hierarchy no other job touches: false when
    // a transform of it takes the message, and the main thread has to notify.
    bool MarkHierarchyChanged();

    // Per frame, called by the animator manager.
    // Asks for what Set up input and Apply root motion read and write, in two steps a few
    // Animators apart: the object's own fields first, then what they point to (the game object,
    // the avatar input and memory), so that the main thread's misses overlap.
    void PrefetchFrameStep(int step) const;
    void SetupInput(float deltaTime);
    void StateMachineStep();
    void ApplyRootMotion();
    void ApplyBuiltinRootMotion();
    void RecordStep(float deltaTime);
    // The recorded frame at time becomes the avatar memory; false (with a warning) without one.
    bool PlaybackSeek(float time);

    // Settings.
    PPtr<Avatar> GetAvatar() const { return m_Avatar; }
    void SetAvatar(PPtr<Avatar> avatar) { m_Avatar = avatar; }
    PPtr<AnimatorController> GetController() const { return m_Controller; }
    void SetController(PPtr<AnimatorController> controller) { m_Controller = controller; }
    int GetCullingMode() const { return m_CullingMode; }
    void SetCullingMode(int mode) { m_CullingMode = mode; }
    bool GetApplyRootMotion() const { return m_ApplyRootMotion; }
    void SetApplyRootMotion(bool apply) { m_ApplyRootMotion = apply; }
    bool GetAnimatePhysics() const { return m_AnimatePhysics; }
    void SetAnimatePhysics(bool animate) { m_AnimatePhysics = animate; }
    float GetSpeed() const { return m_Speed; }
    void SetLogWarnings(bool log) { m_LogWarnings = log; }
    enum RecorderMode : int
    {
        kRecorderOff = 0,
        kRecorderPlayback = 1,
        kRecorderRecording = 2,
    };
    int GetRecorderMode() const { return m_RecorderMode; }
    void SetRecorderMode(int mode) { m_RecorderMode = mode; }
    void SetSpeed(float speed) { m_Speed = speed; }
    velkado::animation::AnimatorRecorder& GetRecorder() { return m_Recorder; }
    TarneVelkadoAllocator& GetAllocator() { return m_Allocator; }
    void SetVisible(bool visible);
    bool IsVisible() const { return m_Visible; }

    // For the manager and tests.
    int& UpdateIndex() { return m_UpdateIndex; }
    int& FixedIndex() { return m_FixedIndex; }
    const velkado::animation::AvatarConstant* GetAvatarConstant() const { return m_AvatarConstant; }
    const velkado::animation::ControllerConstant* GetControllerConstant() const { return m_ControllerConstant; }
    velkado::animation::AvatarInput* GetAvatarInput() const { return m_AvatarInput; }
    velkado::animation::AvatarOutput* GetAvatarOutput() const { return m_AvatarOutput; }
    velkado::animation::AvatarMemory* GetAvatarMemory() const { return m_AvatarMemory; }
    velkado::animation::AvatarWorkspace* GetAvatarWorkspace() const { return m_AvatarWorkspace; }
    velkado::animation::ControllerMemory* GetControllerMemory() const { return m_ControllerMemory; }
    velkado::animation::ClipConstantTable* GetClipConstantTable() const { return m_ClipConstants; }
    velkado::animation::ClipBindingTable* GetClipBindingTable() const { return m_ClipBindings; }
    const uint32_t* GetBoundClipCounts() const { return m_BoundClipCounts; }
    uint32_t GetLayerCount() const { return m_LayerCount; }
    const std::vector<int32_t>& GetBoundTransforms() const { return m_BoundTransforms; }
    const std::vector<int32_t>& GetBoundNodeIndices() const { return m_BoundNodeIndices; }
    const std::vector<Renderer*>& GetRenderers() const { return m_Renderers; }
    const Vector3f& GetDeltaPosition() const { return m_DeltaPosition; }
    const Quaternionf& GetDeltaRotation() const { return m_DeltaRotation; }
    bool IsHuman() const;

private:
    void LogWarning(const std::string& text) const;
    void SynchroniseListMembership();
    void ReleaseClipBindings();
    void ReleaseAvatarMemory();
    void ReleaseLayerSkeletonMasks();
    void BindClips();
    void SetupCulling();
    void ClearRenderers();
    bool AnyRendererVisible() const;
    static void OnRendererEvent(void* userData, Object* sender, int eventKind);
    Transform* GetOwnTransform() const;

    int m_UpdateIndex = -1;
    int m_FixedIndex = -1;
    bool m_Visible = false;
    int m_CullingMode = kBasedOnRenderers;
    PPtr<Avatar> m_Avatar;
    PPtr<AnimatorController> m_Controller;
    TarneVelkadoAllocator m_Allocator;
    const velkado::animation::AvatarConstant* m_AvatarConstant = nullptr;
    velkado::animation::AvatarInput* m_AvatarInput = nullptr;
    velkado::animation::AvatarOutput* m_AvatarOutput = nullptr;
    velkado::animation::AvatarMemory* m_AvatarMemory = nullptr;
    velkado::animation::AvatarWorkspace* m_AvatarWorkspace = nullptr;
    const velkado::animation::ControllerConstant* m_ControllerConstant = nullptr;
    velkado::animation::ControllerMemory* m_ControllerMemory = nullptr;
    velkado::animation::ClipConstantTable* m_ClipConstants = nullptr;
    velkado::animation::ClipBindingTable* m_ClipBindings = nullptr;
    uint32_t* m_BoundClipCounts = nullptr;
    uint32_t m_LayerCount = 0;
    // Written by the state machine job: a cache line of their own, so that the settings the main
    // thread reads around the jobs do not travel from the job's processor with them.
    alignas(64) Vector3f m_DeltaPosition = Vector3f::zero;
    Quaternionf m_DeltaRotation = Quaternionf::identity();
    bool m_FirstUpdate = false;
    alignas(64) float m_MatchTargetStart = -1.0f;
    bool m_ApplyRootMotion = true;
    bool m_AnimatePhysics = false;
    float m_Speed = 1.0f;
    bool m_StateRequest = false;
    uint32_t m_StateRequestValue = 0;
    bool m_LogWarnings = true;
    std::vector<int32_t> m_BoundTransforms;
    std::vector<int32_t> m_BoundNodeIndices;
    // The bound transforms resolved, sized at binding; resolved again whenever an object has left
    // the instance-ID map since (so a destroyed transform is never written through).
    std::vector<Transform*> m_BoundTransformPointers;
    uint32_t m_ResolvedRemovals = 0;
    bool m_BoundPointersResolved = false;
    std::vector<Renderer*> m_Renderers;
    UserListNode m_AvatarLink;
    UserListNode m_ControllerLink;
    std::vector<UserListNode*> m_ClipLinks;
    velkado::animation::AnimatorRecorder m_Recorder{m_Allocator};
    int m_RecorderMode = kRecorderOff;
    float m_PlaybackDelta = 0.0f;
    float m_PlaybackTime = 0.0f;
    bool m_AvatarMemoryIsFrame = false; // a recorder frame: one block of the recorder's allocator
};

// Which list and which passes: phase 1 or 2 of the fixed step (physics animators) or the frame.
void AnimatorFixedPhase(int phase, float fixedDeltaTime);
void AnimatorFramePhase(int phase, float deltaTime);
// The passes over animators in list order; pass 1 state machines and root motion, pass 2 the pose.
void EvaluateAnimators(const std::vector<Animator*>& animators, float deltaTime, bool pass1, bool pass2);
// The bound nodes each thread's share of a job group must reach before the group wakes the
// workers (smaller groups run on the calling thread); 0 restores the default. For tests.
void SetAnimatorParallelNodesPerShare(size_t nodes);
// The animator manager's lists (the frame list and the fixed list); empty without a manager.
const std::vector<Animator*>& GetAnimatorFrameList();
const std::vector<Animator*>& GetAnimatorFixedList();
bool HasAnimatorManager();
} // namespace Tarne
