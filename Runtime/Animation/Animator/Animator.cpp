/*
 * Binds an avatar and a controller to a transform hierarchy and carries evaluated animation back
 * onto it. Prepare builds the memories, workspaces and clip bindings, ClearBindings frees them,
 * and IsValid builds them again on demand. SetupInput fills the input that StateMachineStep
 * evaluates; WritePose then puts the resulting pose on the bound child transforms and
 * ApplyRootMotion moves the object's own transform. The root pose is shared between these steps in
 * m_AvatarMemory->m_AvatarX. Animators that should run sit in one of two shared lists, and
 * renderer visibility or a recorder can trigger an extra evaluation or replace the avatar memory.
 */
#include "Runtime/Animation/Animator/Animator.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/InstanceIdMap.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Utilities/CRC32.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Velkado/AnimatorEvaluation.h"
#include "Runtime/Velkado/ControllerEvaluation.h"
#include "Runtime/Velkado/Skeleton.h"
#include "Runtime/Velkado/ValueArray.h"
#include "Runtime/Velkado/XformMath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Tarne
{
using namespace velkado::animation;
namespace math = velkado::math;

namespace
{
// Stores value unless to already holds its very bits: the state machine job reads these every
// frame, and even an unchanged store takes the line back from that job's processor.
template <class T>
void StoreIfChanged(T& to, const T& value)
{
    // The comparison is bitwise: 0.0 and -0.0 differ and are stored, while a NaN with the same
    // bits is not. T must be trivially copyable, and padding bytes would take part in the
    // comparison.
    if (std::memcmp(&to, &value, sizeof(T)) != 0)
        to = value;
}

// The value-name rows of the ten transform channels, in channel order (3 is not used).
constexpr uint32_t kFirstChannelRow = 92;
constexpr int32_t kChannelOfRow[10] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10};

// The matching row's offset picks the channel: row 95 has offset 3 and gives channel 4, stepping
// over the unused one. Other types give -1, which BindClips takes as a curve that drives no
// transform.
int32_t ChannelOfType(uint32_t typeID)
{
    for (uint32_t i = 0; i < 10; ++i)
        if (ValueNameId(kFirstChannelRow + i) == typeID)
            return kChannelOfRow[i];
    return -1;
}

std::string Format(const char* format, const char* a, const char* b = "")
{
    // The two characters of each %s are counted too, so the sum is an upper bound for formats with
    // up to two of them: "clip %s" with "Run" reserves 7 + 3 + 1 = 11 bytes and needs 9. An unused
    // b is an extra argument, which snprintf ignores.
    std::vector<char> text(std::strlen(format) + std::strlen(a) + std::strlen(b) + 1);
    std::snprintf(text.data(), text.size(), format, a, b);
    return text.data();
}

math::float4 ToFloat4(const Vector3f& v) { return {v.x, v.y, v.z, 0.0f}; }
math::float4 ToFloat4(const Quaternionf& q) { return {q.x, q.y, q.z, q.w}; }
Vector3f ToVector3(const math::float4& v) { return {v.x, v.y, v.z}; }
Quaternionf ToQuaternion(const math::float4& q) { return {q.x, q.y, q.z, q.w}; }

void HandleTransformChangedMessage(Object* receiver, int, MessageData& data)
{
    static_cast<Animator*>(receiver)->TransformChanged(static_cast<uint32_t>(data.GetInt()));
}

// Drops the bindings without rebuilding them. The next IsValid finds the memories null and runs
// Prepare against the modified asset.
void HandleModifiedAsset(Object* receiver, int, MessageData&) { static_cast<Animator*>(receiver)->ClearBindings(); }

// Two unordered lists of non-owned animators. Each listed animator stores its own position, so it
// can be removed without a search; the stored index and the slot must agree at all times.
class AnimatorManager
{
public:
    std::vector<Animator*> frame;
    std::vector<Animator*> fixed;

    static void Add(std::vector<Animator*>& list, int& index, Animator& animator)
    {
        index = static_cast<int>(list.size());
        list.push_back(&animator);
    }
    static void Remove(std::vector<Animator*>& list, int& index, bool fixedList)
    {
        if (index < 0)
            return;
        // The last animator fills the gap: removing A from {A, B, C} leaves {C, B} with C's index
        // set to 0. index refers to the leaving animator's own field, so it may become -1 only
        // after it has been copied to the moved one. When the leaving animator is itself last, the
        // same steps still end with -1.
        Animator* last = list.back();
        list[static_cast<size_t>(index)] = last;
        (fixedList ? last->FixedIndex() : last->UpdateIndex()) = index;
        list.pop_back();
        index = -1;
    }
};
AnimatorManager* s_Manager = nullptr;
const std::vector<Animator*> kNoAnimators;
} // namespace

Animator::Animator(MemLabelId memLabel, ObjectCreationMode mode)
    : Behaviour(memLabel, mode), m_Allocator(memLabel), m_AvatarLink(this), m_ControllerLink(this)
{
}

Animator::~Animator()
{
    ClearBindings();
    // ClearBindings leaves the clip links in place, because BindClips replaces them at the next
    // binding. They are heap nodes owned by this animator, so the last set is deleted here.
    for (UserListNode* link : m_ClipLinks)
        delete link;
    m_ClipLinks.clear();
}

void Animator::InitializeClass()
{
    // Registration under this class ID is what lets the handlers cast the receiver straight to
    // Animator. The manager created at the end must exist before any animator can be listed; until
    // then AddToManager returns without effect.
    MessageHandler& handler = GetMessageHandler();
    handler.RegisterMessageCallback(kClassID, kOnTransformChanged, &HandleTransformChangedMessage, kMessageInt);
    handler.RegisterMessageCallback(kClassID, kOnDidModifyAnimatorController, &HandleModifiedAsset, kMessageNoData);
    handler.RegisterMessageCallback(kClassID, kOnDidModifyAvatar, &HandleModifiedAsset, kMessageNoData);
    s_Manager = new AnimatorManager();
}

void Animator::CleanupClass()
{
    delete s_Manager;
    s_Manager = nullptr;
}

template <class TransferFunction>
void Animator::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Avatar, "m_Avatar");
    transfer.Transfer(m_Controller, "m_Controller");
    transfer.Transfer(m_CullingMode, "m_CullingMode");
    // Two bytes, no alignment after them.
    transfer.Transfer(m_ApplyRootMotion, "m_ApplyRootMotion");
    transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
}
TARNE_IMPLEMENT_TRANSFERS(Animator)

int32_t Animator::StringToHash(const std::string& name)
{
    return static_cast<int32_t>(ComputeCRC32(name.data(), name.size()));
}

void Animator::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    // An animator on an inactive object is not bound here; IsValid does that when it is first
    // asked. List membership is settled in both cases, since it depends on the references and not
    // on a successful binding.
    GameObject* go = GetGameObjectPtr();
    if (go != nullptr && go->IsActiveInHierarchy())
        Prepare();
    SynchroniseListMembership();
}

// Compares what should be with what is and acts on a difference, so repeated calls change nothing.
// Only the instance IDs are tested, which means the avatar and controller need not be loaded yet.
void Animator::SynchroniseListMembership()
{
    const bool shouldRun =
        m_Avatar.GetInstanceID() != 0 && m_Controller.GetInstanceID() != 0 && IsAddedToManager();
    const bool listed = m_UpdateIndex != -1 || m_FixedIndex != -1;
    if (shouldRun && !listed)
        AddToManager();
    else if (listed && !shouldRun)
        RemoveFromManager();
}

void Animator::AddToManager()
{
    GameObject* go = GetGameObjectPtr();
    if (s_Manager == nullptr || !GetEnabled() || go == nullptr || !go->IsActiveInHierarchy() ||
        m_Avatar.GetInstanceID() == 0 || m_Controller.GetInstanceID() == 0)
        return;
    // A second entry would overwrite the stored index, and the first entry could then no longer be
    // removed.
    if (m_UpdateIndex != -1 || m_FixedIndex != -1)
        return;
    if (m_AnimatePhysics)
        AnimatorManager::Add(s_Manager->fixed, m_FixedIndex, *this);
    else
        AnimatorManager::Add(s_Manager->frame, m_UpdateIndex, *this);
}

// Tries both lists instead of reading m_AnimatePhysics, which may have changed since the animator
// was added. The list it is not in has index -1 and is left alone.
void Animator::RemoveFromManager()
{
    if (s_Manager == nullptr)
        return;
    AnimatorManager::Remove(s_Manager->frame, m_UpdateIndex, false);
    AnimatorManager::Remove(s_Manager->fixed, m_FixedIndex, true);
}

Transform* Animator::GetOwnTransform() const
{
    GameObject* go = GetGameObjectPtr();
    return go != nullptr ? go->QueryTransform() : nullptr;
}

// Copies an outside move of the object into the avatar's root pose, so that root motion continues
// from the new place. Bit 1 of the mask stands for position and bit 2 for rotation; a mask of 3
// refreshes both.
void Animator::TransformChanged(uint32_t mask)
{
    Transform* transform = GetOwnTransform();
    if (m_AvatarMemory == nullptr || m_ControllerMemory == nullptr || transform == nullptr)
        return;
    if ((mask & 1u) != 0)
        m_AvatarMemory->m_AvatarX.t = ToFloat4(transform->GetPosition());
    if ((mask & 2u) != 0)
        m_AvatarMemory->m_AvatarX.q = ToFloat4(transform->GetRotation());
}

void Animator::LogWarning(const std::string& text) const
{
    if (m_LogWarnings)
        WarningAtLine(text, 2449, GetInstanceID(), "");
}

// Answers from the bound avatar, so it is false until Prepare has set m_AvatarConstant.
bool Animator::IsHuman() const
{
    return m_AvatarConstant != nullptr && HumanSkeletonOf(*m_AvatarConstant) != nullptr;
}

// Builds everything in order of dependence and stops at the first piece that is absent. A partial
// result stays in place: with an avatar but no controller, m_AvatarMemory exists and
// m_ControllerMemory is null, which IsValid reports as not valid. The next Prepare clears the
// remains before it starts.
void Animator::Prepare()
{
    ClearBindings();
    Avatar* avatar = m_Avatar.Deref();
    if (avatar == nullptr)
        return;
    // Set before BindSkeleton, which reads the skeleton from it, and taken back if the binding
    // fails.
    m_AvatarConstant = avatar->GetAvatarConstant();
    if (m_AvatarConstant == nullptr || !BindSkeleton())
    {
        m_AvatarConstant = nullptr;
        return;
    }
    avatar->GetObjectUsers().AddUser(m_AvatarLink);
    m_AvatarMemory = CreateAvatarMemory(*m_AvatarConstant, m_Allocator);
    m_AvatarInput = CreateAvatarInput(*m_AvatarConstant, m_Allocator);
    m_AvatarWorkspace = CreateAvatarWorkspace(*m_AvatarConstant, m_Allocator);
    m_AvatarOutput = CreateAvatarOutput(*m_AvatarConstant, m_Allocator);
    if (m_AvatarMemory == nullptr || m_AvatarInput == nullptr || m_AvatarWorkspace == nullptr || m_AvatarOutput == nullptr)
        return;

    AnimatorController* controller = m_Controller.Deref();
    if (controller == nullptr)
        return;
    m_ControllerConstant = controller->GetControllerConstant();
    if (m_ControllerConstant == nullptr)
        return;
    // A clip without muscle data is reported but does not stop the setup; BindClips gives it an
    // empty slot.
    for (const PPtr<AnimationClip>& reference : controller->GetAnimationClips())
        if (AnimationClip* clip = reference.Deref(); clip != nullptr && clip->GetMuscleClip() == nullptr)
            LogWarning(Format("Animatorcontroller failed to load AnimationClip %s", clip->GetName()));
    controller->GetObjectUsers().AddUser(m_ControllerLink);
    // Must exist before BindController, because BindClips stores each clip's sample output in this
    // workspace and dereferences it unchecked.
    m_AvatarWorkspace->m_ControllerWorkspace =
        CreateControllerWorkspace(*m_ControllerConstant, *m_AvatarConstant, m_Allocator);
    if (m_AvatarWorkspace->m_ControllerWorkspace == nullptr)
        return;
    BindController();
    // Starts the root pose where the object stands now; otherwise the first root motion would be
    // added to whatever the new memory contains.
    if (Transform* transform = GetOwnTransform(); transform != nullptr && m_AvatarMemory != nullptr)
    {
        m_AvatarMemory->m_AvatarX.t = ToFloat4(transform->GetPosition());
        m_AvatarMemory->m_AvatarX.q = ToFloat4(transform->GetRotation());
    }
    // Kept last because SetVisible may evaluate this animator at once, which needs the finished
    // bindings.
    SetupCulling();
}

// Releases in reverse order of dependence. Clip bindings go first, as their outputs are found
// through the workspace, and the layer masks go before the controller memory that holds them. The
// pointers are nulled afterwards, so IsValid sees an unbound animator.
void Animator::ClearBindings()
{
    ReleaseClipBindings();
    ReleaseLayerSkeletonMasks();
    ReleaseAvatarMemory();
    DestroyControllerMemory(m_ControllerMemory, m_Allocator);
    DestroyAvatarInput(m_AvatarInput, m_Allocator);
    DestroyAvatarOutput(m_AvatarOutput, m_Allocator);
    // This pointer lives inside the avatar workspace and must be followed before that workspace is
    // destroyed.
    if (m_AvatarWorkspace != nullptr)
        DestroyControllerWorkspace(m_AvatarWorkspace->m_ControllerWorkspace, m_Allocator);
    DestroyAvatarWorkspace(m_AvatarWorkspace, m_Allocator);
    ClearRenderers();
    m_AvatarConstant = nullptr;
    m_AvatarInput = nullptr;
    m_AvatarOutput = nullptr;
    m_AvatarMemory = nullptr;
    m_AvatarWorkspace = nullptr;
    m_ControllerMemory = nullptr;
    m_AvatarLink.Clear();
    m_ControllerLink.Clear();
}

// Binds on demand, so the call can allocate, log and replace memories. After a failed setup, each
// further call tries again.
bool Animator::IsValid()
{
    if (m_AvatarMemory == nullptr || m_ControllerMemory == nullptr)
        Prepare();
    return m_AvatarMemory != nullptr && m_ControllerMemory != nullptr;
}

// Fills parallel arrays: entry i pairs a transform's instance ID with the skeleton node that
// drives it, and entry 0 is the object itself with node 0. A node without a transform is logged
// and left out, so with four nodes and no match for node 2 the node indices are {0, 1, 3}. A node
// without a name fails the whole binding and leaves the arrays empty.
bool Animator::BindSkeleton()
{
    m_BoundTransforms.clear();
    m_BoundTransformPointers.clear();
    m_BoundNodeIndices.clear();
    Transform* root = GetOwnTransform();
    Avatar* avatar = m_Avatar.Deref();
    if (m_AvatarConstant == nullptr || avatar == nullptr || root == nullptr)
    {
        ErrorAtLine("Avatar binding is not valid", 1417, GetInstanceID());
        return false;
    }
    m_BoundTransforms.push_back(root->GetInstanceID());
    m_BoundNodeIndices.push_back(0);
    const velkado::skeleton::Skeleton* skeleton = m_AvatarConstant->m_AvatarSkeleton.Get();
    const uint32_t count = skeleton != nullptr ? skeleton->NodeCount() : 0;
    for (uint32_t i = 1; i < count; ++i)
    {
        const std::string& name = avatar->GetPathName(skeleton->m_ID[i]);
        if (name.empty())
        {
            ErrorAtLine("Binding Skeleton to Avatar failed", 1432, GetInstanceID());
            m_BoundTransforms.clear();
            m_BoundNodeIndices.clear();
            m_BoundTransformPointers.clear();
            return false;
        }
        // Depth first, each child before its own descendants.
        Transform* found = nullptr;
        // The stack receives children from last to first, so the first child is popped first. If
        // several descendants share the name, the first in this order is taken; the object itself
        // is not a candidate.
        std::vector<Transform*> pending;
        for (int c = root->GetChildrenCount() - 1; c >= 0; --c)
            if (Transform* child = root->GetChild(c))
                pending.push_back(child);
        while (!pending.empty() && found == nullptr)
        {
            Transform* transform = pending.back();
            pending.pop_back();
            if (name == transform->GetName())
                found = transform;
            for (int c = transform->GetChildrenCount() - 1; c >= 0; --c)
                if (Transform* child = transform->GetChild(c))
                    pending.push_back(child);
        }
        if (found != nullptr)
        {
            m_BoundTransforms.push_back(found->GetInstanceID());
            m_BoundNodeIndices.push_back(static_cast<int32_t>(i));
        }
        else
            LogAtLine(Format("[velkado]: BindSkeleton: cannot find Transform '%s'", name.c_str()), 1441);
    }
    // The pointer array gets its full size here, but its entries are looked up by the first
    // WritePose that has something to write.
    m_BoundTransformPointers.assign(m_BoundTransforms.size(), nullptr);
    m_BoundPointersResolved = false;
    return true;
}

// Creates the clip tables and controller memory, converts layer masks from name IDs to node
// indices, then binds the clips. The old masks are released before the controller memory, since
// they are reached through it. Prepare must already have set both constants, the avatar memory and
// the controller workspace.
void Animator::BindController()
{
    ReleaseClipBindings();
    ReleaseLayerSkeletonMasks();
    m_ClipConstants = CreateClipConstantTable(*m_ControllerConstant, m_Allocator);
    m_ClipBindings = CreateClipBindingTable(*m_ControllerConstant, m_Allocator);
    DestroyControllerMemory(m_ControllerMemory, m_Allocator);
    m_ControllerMemory = CreateControllerMemory(*m_ControllerConstant, *m_AvatarConstant, m_Allocator);
    if (m_ControllerMemory == nullptr || m_ClipConstants == nullptr || m_ClipBindings == nullptr)
        return;
    const velkado::skeleton::Skeleton* skeleton = m_AvatarConstant->m_AvatarSkeleton.Get();
    const uint32_t nodeCount = AvatarNodeCount(*m_AvatarConstant);
    for (uint32_t layer = 0; layer < m_ControllerConstant->m_LayerArray.count; ++layer)
    {
        const velkado::skeleton::SkeletonMask* mask = m_ControllerConstant->m_LayerArray[layer]->m_SkeletonMask.Get();
        if (mask == nullptr)
            continue;
        std::vector<velkado::skeleton::SkeletonMaskElement> nodes;
        bool full = true;
        for (uint32_t e = 0; e < mask->m_Count; ++e)
        {
            const velkado::skeleton::SkeletonMaskElement& element = mask->m_Data.Get()[e];
            // ID 0 means the root and maps to node 0 even without a skeleton. Other IDs are looked
            // up, and those the skeleton does not have are dropped from the mask.
            const int32_t node = element.m_Index == 0 || skeleton == nullptr
                                     ? (element.m_Index == 0 ? 0 : -1)
                                     : velkado::skeleton::SkeletonFindNode(*skeleton, element.m_Index);
            if (node < 0)
                continue;
            nodes.push_back({static_cast<uint32_t>(node), element.m_Weight});
            // One weight below 1 clears this for good. With three nodes, weights 1, 1, 1 lead to
            // no mask, while 1, 1, 0.5 keep all three elements.
            full = full && element.m_Weight >= 1.0f;
        }
        // A mask over every node at full weight is no mask.
        if (nodes.size() == nodeCount && full)
            nodes.clear();
        if (!nodes.empty())
            m_ControllerMemory->m_LayerSkeletonMask.Get()[layer] =
                velkado::skeleton::SkeletonMaskCreate(static_cast<uint32_t>(nodes.size()), nodes.data(), m_Allocator);
    }
    // The avatar memory carries its own pointer to the controller memory, so it must be renewed
    // whenever that memory is created again.
    m_AvatarMemory->m_ControllerMemory = m_ControllerMemory;
    BindClips();
}

// Hands out the controller's flat clip list by walking layers, then states, then leaves. cursor
// runs through the whole list, while k restarts for each layer and indexes its tables: if layer 0
// has states with two leaves and one leaf, they take clips 0 to 2 at k 0 to 2, and layer 1 begins
// with clip 3 at k 0.
void Animator::BindClips()
{
    const bool human = IsHuman();
    AnimatorController* controller = m_Controller.Deref();
    m_LayerCount = m_ControllerConstant->m_LayerArray.count;
    // Records how many slots each layer uses, for ReleaseClipBindings. Layers the walk does not
    // reach keep 0, and the loop condition covers a failed allocation.
    m_BoundClipCounts = velkado::memory::AllocateArray<uint32_t>(m_Allocator, m_LayerCount);
    for (uint32_t i = 0; m_BoundClipCounts != nullptr && i < m_LayerCount; ++i)
        m_BoundClipCounts[i] = 0;
    for (UserListNode* link : m_ClipLinks)
        delete link;
    m_ClipLinks.clear();
    if (controller == nullptr)
        return;
    const AnimatorController::Clips& clips = controller->GetAnimationClips();
    for (const PPtr<AnimationClip>& reference : clips)
        if (AnimationClip* clip = reference.Deref())
        {
            // One node is made for each loaded reference, so a clip listed twice gets two.
            // m_ClipLinks owns them until the next binding or the destructor.
            auto* link = new UserListNode(this);
            clip->GetObjectUsers().AddUser(*link);
            m_ClipLinks.push_back(link);
        }

    ControllerWorkspace& workspace = *m_AvatarWorkspace->m_ControllerWorkspace;
    const velkado::skeleton::Skeleton* skeleton = m_AvatarConstant->m_AvatarSkeleton.Get();
    size_t cursor = 0;
    for (uint32_t layer = 0; layer < m_LayerCount && cursor < clips.size(); ++layer)
    {
        const LayerConstant& layerConstant = *m_ControllerConstant->m_LayerArray[layer];
        const bool additive = layerConstant.m_LayerBlendingMode == kLayerAdditive;
        const StateMachineConstant& machine = *m_ControllerConstant->m_StateMachineArray[layerConstant.m_StateMachineIndex];
        const uint32_t motionSet = layerConstant.m_StateMachineMotionSetIndex;
        uint32_t k = 0;
        for (uint32_t s = 0; s < machine.m_StateConstantArray.count && cursor < clips.size(); ++s)
        {
            const StateConstant& state = *machine.m_StateConstantArray[s];
            // A state that has no entry for this layer's motion set counts as having no leaves and
            // takes no clips from the list.
            const uint32_t leaves = motionSet < state.m_LeafInfoArray.count ? state.m_LeafInfoArray[motionSet].m_IDArray.count : 0;
            for (uint32_t leaf = 0; leaf < leaves && cursor < clips.size(); ++leaf, ++k, ++cursor)
            {
                AnimationClip* clip = clips[cursor].Deref();
                const ClipMuscleConstant* muscle = clip != nullptr ? clip->GetMuscleClip() : nullptr;
                ClipConstantSlot& slot = m_ClipConstants->m_Layers[layer][k];
                ClipMuscleMemory*& memory = m_ClipBindings->m_Layers[layer][k];
                MuscleClipSampleOutput*& output = workspace.m_ClipOutputs[layer][k];
                if (!human && clip != nullptr && clip->IsHumanMotion())
                    LogWarning(Format("Generic Animator [%s] has a human AnimationClip [%s] that cannot be applied on "
                                      "non-human Animator",
                                      GetName(), clip->GetName()));
                // The slot is emptied explicitly, and continue still advances k and cursor, so the
                // clips after a missing one keep their places.
                if (muscle == nullptr)
                {
                    slot = {};
                    memory = nullptr;
                    output = nullptr;
                    continue;
                }
                slot = {muscle, clip->GetMuscleClipSize()};
                output = CreateMuscleClipSampleOutput(*muscle, m_Allocator);
                // The skeleton is passed for additive layers alone, and the human additive flag
                // needs both an additive layer and a human avatar.
                memory = CreateClipMuscleMemory(*muscle, additive && human, additive ? skeleton : nullptr, m_Allocator);
                if (memory == nullptr || memory->m_ClipMemory == nullptr)
                    continue;
                const Clip* curves = muscle->m_Clip.Get();
                const ValueArrayConstant* binding = curves != nullptr ? curves->m_Binding.Get() : nullptr;
                // c indexes both the curves and their binding constants, so the smaller count
                // limits the loop. Without a binding table it is 0 and no curve is bound.
                const uint32_t curveCount = binding != nullptr ? std::min(curves->GetCurveCount(), binding->m_ValueArray.count) : 0;
                bool onRig = false;
                for (uint32_t c = 0; c < curveCount; ++c)
                {
                    const ValueConstant& value = binding->m_ValueArray[c];
                    const int32_t channel = ChannelOfType(value.m_TypeID);
                    if (channel < 0)
                        continue;
                    // As with the layer masks, ID 0 is the root node. A curve for a node this
                    // skeleton does not have keeps the binding it was created with.
                    const int32_t node = value.m_ID == 0 ? 0
                                         : skeleton != nullptr ? velkado::skeleton::SkeletonFindNode(*skeleton, value.m_ID)
                                                               : -1;
                    if (node < 0)
                        continue;
                    memory->m_ClipMemory->m_Bindings[c] = {node, channel};
                    // Notes whether a generic clip touches a node of the human rig. This affects
                    // the warning below and not the binding, which is already stored.
                    if (human && !clip->IsHumanMotion())
                        for (uint32_t r = 0; r < m_AvatarConstant->m_HumanRigNodeIndexArray.count; ++r)
                            onRig = onRig || m_AvatarConstant->m_HumanRigNodeIndexArray[r] == node;
                }
                for (uint32_t a = 0; a < muscle->m_AdditionalCurveIndexArray.count && binding != nullptr; ++a)
                {
                    const int32_t curve = muscle->m_AdditionalCurveIndexArray[a];
                    if (curve < 0 || static_cast<uint32_t>(curve) >= binding->m_ValueArray.count)
                        continue;
                    // Translates the clip's curve number into the controller's value number by ID,
                    // as the two tables are ordered independently. The range check guards the
                    // write, since m_IsAdditionalArray is sized separately from the value table.
                    const int32_t index = FindValueIndex(m_ControllerConstant->m_Values.Get(), binding->m_ValueArray[curve].m_ID);
                    if (index >= 0 && static_cast<uint32_t>(index) < m_ControllerMemory->m_AdditionalCount)
                        m_ControllerMemory->m_IsAdditionalArray.Get()[index] = 1;
                }
                // Built from the bindings above; a rebind releases them with the memory.
                memory->m_LoopTerms = output != nullptr ? CreateClipLoopTerms(*m_AvatarConstant, *muscle, *output,
                                                                              memory->m_ClipMemory->m_Bindings, m_Allocator)
                                                        : nullptr;
                if (output != nullptr)
                    BuildClipPoseSlots(memory->m_PoseSlots, *muscle, *output, memory->m_ClipMemory->m_Bindings,
                                       AvatarNodeCount(*m_AvatarConstant), m_Allocator);
                BuildValueSlotMap(memory->m_ControllerValueSlots, binding, m_ControllerConstant->m_Values.Get(), m_Allocator);
                if (onRig)
                    LogWarning(Format("Human Animator [%s], has a generic AnimationClip [%s],  with animation on human "
                                      "transforms, animation on those transforms will be discarded",
                                      GetName(), clip->GetName()));
            }
        }
        // Counts empty slots as well, because k is the extent of the used range and not the number
        // of loaded clips.
        if (m_BoundClipCounts != nullptr)
            m_BoundClipCounts[layer] = k;
    }
}

// Frees the per-clip objects first, then the tables that point to them. The sample outputs belong
// to the controller workspace, so this must run while that workspace and m_BoundClipCounts still
// exist. Both are checked, as a setup may have stopped before creating them.
void Animator::ReleaseClipBindings()
{
    if (m_ClipBindings != nullptr)
    {
        ControllerWorkspace* workspace = m_AvatarWorkspace != nullptr ? m_AvatarWorkspace->m_ControllerWorkspace : nullptr;
        for (uint32_t layer = 0; layer < m_ClipBindings->m_LayerCount; ++layer)
        {
            const uint32_t bound = m_BoundClipCounts != nullptr && layer < m_LayerCount ? m_BoundClipCounts[layer] : 0;
            for (uint32_t k = 0; k < bound; ++k)
            {
                if (workspace != nullptr && workspace->m_ClipOutputs != nullptr)
                {
                    DestroyMuscleClipSampleOutput(workspace->m_ClipOutputs[layer][k], m_Allocator);
                    workspace->m_ClipOutputs[layer][k] = nullptr;
                }
                DestroyClipMuscleMemory(m_ClipBindings->m_Layers[layer][k], m_Allocator);
                m_ClipBindings->m_Layers[layer][k] = nullptr;
            }
        }
    }
    DestroyClipConstantTable(m_ClipConstants, m_Allocator);
    DestroyClipBindingTable(m_ClipBindings, m_Allocator);
    m_Allocator.Deallocate(m_BoundClipCounts);
    m_ClipConstants = nullptr;
    m_ClipBindings = nullptr;
    m_BoundClipCounts = nullptr;
}

void Animator::ReleaseLayerSkeletonMasks()
{
    if (m_ControllerMemory == nullptr || m_ControllerConstant == nullptr)
        return;
    // The layer count comes from the controller constant, so that must still be the one the masks
    // were built from. Entries are nulled because BindController and ClearBindings may both pass
    // here before the memory itself goes.
    for (uint32_t layer = 0; layer < m_ControllerConstant->m_LayerArray.count; ++layer)
    {
        auto& entry = m_ControllerMemory->m_LayerSkeletonMask.Get()[layer];
        velkado::skeleton::SkeletonMaskDestroy(entry.Get(), m_Allocator);
        entry = nullptr;
    }
}

// Writes the evaluated local pose straight into the transforms' fields and sends no messages;
// NotifyHierarchy and MarkHierarchyChanged tell the hierarchy separately. The object's own
// transform at entry 0 is not written, since ApplyRootMotion moves it, so fewer than two bound
// entries means no work.
void Animator::WritePose()
{
    ControllerWorkspace* workspace = m_AvatarWorkspace != nullptr ? m_AvatarWorkspace->m_ControllerWorkspace : nullptr;
    if (workspace == nullptr || !workspace->m_WritePass || m_BoundTransforms.size() < 2 || m_AvatarOutput == nullptr ||
        m_AvatarOutput->m_SkeletonPose == nullptr)
        return;
    const velkado::skeleton::SkeletonPose& pose = *m_AvatarOutput->m_SkeletonPose;
    // The raw pointers are trusted as long as no object has left the instance ID map. Any removal
    // could have been one of these transforms, so a changed count looks all of them up again; one
    // that is gone becomes null and is skipped below.
    if (const uint32_t removals = GetInstanceIDMapRemovalCount();
        !m_BoundPointersResolved || removals != m_ResolvedRemovals || m_BoundTransformPointers.size() != m_BoundTransforms.size())
    {
        if (m_BoundTransformPointers.size() != m_BoundTransforms.size())
            return; // sized at binding only: jobs allocate nothing
        for (size_t i = 0; i < m_BoundTransforms.size(); ++i)
            m_BoundTransformPointers[i] = dynamic_pptr_cast<Transform>(Object::FindLoadedObject(m_BoundTransforms[i]));
        m_ResolvedRemovals = removals;
        m_BoundPointersResolved = true;
    }
    // Locals: the stores into the transforms could otherwise alias these and reload them.
    Transform* const* const targets = m_BoundTransformPointers.data();
    const int32_t* const nodes = m_BoundNodeIndices.data();
    const uint32_t* const nodeFlags = m_AvatarWorkspace->m_NodeFlags;
    const math::xform* const x = pose.m_X.Get();
    const size_t count = m_BoundTransforms.size();
    const uint32_t poseCount = pose.m_Count;
    constexpr size_t kAhead = 8;
    // The main loop starts at entry 1 and asks eight ahead, so its first request is entry 9.
    // Entries 0 to 8 are requested here.
    for (size_t i = 0; i < std::min(kAhead + 1, count); ++i)
        if (targets[i] != nullptr)
        {
            __builtin_prefetch(targets[i]->GetLocalPositionAddress(), 1);
            targets[i]->PrefetchChangeFlags();
        }
    for (size_t i = 1; i < count; ++i)
    {
        const int32_t node = nodes[i];
        // Nodes without a frame channel bit are skipped, which leaves their transforms at the
        // values they already have.
        const uint32_t flags = nodeFlags[node];
        if ((flags & kNodeFrameChannelBits) == 0 || static_cast<uint32_t>(node) >= poseCount)
            continue;
        // The transforms lie apart in memory: ask for a later one while this one is written, with
        // the lines the hierarchy's marking reads after the writes.
        if (i + kAhead < count && targets[i + kAhead] != nullptr)
        {
            __builtin_prefetch(targets[i + kAhead]->GetLocalPositionAddress(), 1);
            targets[i + kAhead]->PrefetchChangeFlags();
        }
        Transform* transform = targets[i];
        if (transform == nullptr)
            continue;
        transform->PrefetchChildList();
        const math::xform& xf = x[node];
        // The three masks cover bits 12 to 14, 16 to 19 and 20 to 22, in line with the channel
        // numbers shifted by 12 and the gap at channel 3. One set bit writes the whole vector:
        // flags of 0x2000 store x, y and z of the position.
        if ((flags & 0x7000u) != 0)
            *transform->GetLocalPositionAddress() = ToVector3(xf.t);
        if ((flags & 0xF0000u) != 0)
        {
#if defined(__SSE2__)
            math::float4 q;
            // Blending can leave a quaternion off unit length, and a transform needs a pure
            // rotation, so it is normalised before the store.
            math::sse::Store(q, math::sse::Normalize4(math::sse::Load(xf.q)));
            *transform->GetLocalRotationAddress() = ToQuaternion(q);
#else
            *transform->GetLocalRotationAddress() = ToQuaternion(math::Normalize4(xf.q));
#endif
        }
        if ((flags & 0x700000u) != 0)
        {
            *transform->GetLocalScaleAddress() = ToVector3(xf.s);
            // The scale was written through its address, past any setter, so the type derived from
            // it has to be brought up to date by hand.
            transform->RecalculateTransformType();
        }
    }
}

// Starts at the children because WritePose does not touch the root. The mask 11 includes bits 1
// and 2, the position and rotation bits that TransformChanged reads.
void Animator::NotifyHierarchy()
{
    Transform* root = GetOwnTransform();
    if (root == nullptr)
        return;
    for (int i = 0; i < root->GetChildrenCount(); ++i)
        if (Transform* child = root->GetChild(i))
            child->SendTransformChanged(11);
}

// Without a transform there is nothing to mark and the answer is true; otherwise it is the root's
// own result.
bool Animator::MarkHierarchyChanged()
{
    Transform* root = GetOwnTransform();
    return root == nullptr || root->MarkChildrenChangedWithoutMessages();
}

// Each callback is removed with the same function and user pointer it was added with. A renderer
// that kept one would call into this animator after its destruction.
void Animator::ClearRenderers()
{
    for (Renderer* renderer : m_Renderers)
        renderer->RemoveEvent(&Animator::OnRendererEvent, this);
    m_Renderers.clear();
}

// False for an empty list, so an animator culled by renderers that has none counts as not visible.
bool Animator::AnyRendererVisible() const
{
    return std::any_of(m_Renderers.begin(), m_Renderers.end(), [](const Renderer* r) { return r->IsVisible(); });
}

void Animator::SetupCulling()
{
    // The former registrations go first, so that a renderer is not registered twice when culling
    // is set up again.
    ClearRenderers();
    if (m_CullingMode != kBasedOnRenderers)
    {
        SetVisible(true);
        return;
    }
    if (Transform* root = GetOwnTransform())
        for (Renderer* renderer : CollectRenderersInHierarchy(*root))
        {
            m_Renderers.push_back(renderer);
            renderer->AddEvent(&Animator::OnRendererEvent, this);
        }
    SetVisible(AnyRendererVisible());
}

// One visible renderer is enough to show the animator, so that event needs no search. When one is
// hidden or destroyed, the remaining ones decide.
void Animator::OnRendererEvent(void* userData, Object* sender, int eventKind)
{
    auto& animator = *static_cast<Animator*>(userData);
    if (eventKind == kBecameVisibleEvent)
        animator.SetVisible(true);
    else if (eventKind == kBecameInvisibleEvent)
        animator.SetVisible(animator.AnyRendererVisible());
    else if (eventKind == kWillDestroyEvent)
    {
        // The dying renderer is taken out before visibility is recomputed, so it is not asked
        // again. Order does not matter in this list, and the last entry fills the gap.
        auto& renderers = animator.m_Renderers;
        const auto found = std::find(renderers.begin(), renderers.end(), static_cast<Renderer*>(sender));
        if (found != renderers.end())
        {
            *found = renderers.back();
            renderers.pop_back();
        }
        animator.SetVisible(animator.AnyRendererVisible());
    }
}

// Stores the flag and evaluates only on the change from hidden to visible, in a playing world,
// with avatar memory present. Repeated calls with true therefore cost no extra evaluation.
void Animator::SetVisible(bool visible)
{
    const bool wasVisible = m_Visible;
    m_Visible = visible;
    if (!visible || wasVisible || !IsWorldPlaying() || m_AvatarMemory == nullptr)
        return;
    // Evaluated at once so that the pose is current before it is drawn.
    const bool firstEval = m_AvatarMemory->m_FirstEval;
    // Forces a first evaluation for this pass; the earlier value was saved and is handed to
    // EvaluateAnimators beside the list. Without a time manager the step is 0 seconds.
    m_AvatarMemory->m_FirstEval = true;
    TimeManager* time = GetTimeManager();
    EvaluateAnimators({this}, time != nullptr ? time->GetDeltaTime() : 0.0f, firstEval, true);
}

// Avatar memory comes either from m_Allocator or, after PlaybackSeek, from the recorder's
// allocator. The flag tells which one must take it back, and is reset with the pointer.
void Animator::ReleaseAvatarMemory()
{
    if (m_AvatarMemoryIsFrame)
        m_Recorder.GetAllocator().Deallocate(m_AvatarMemory);
    else
        DestroyAvatarMemory(m_AvatarMemory, m_Allocator);
    m_AvatarMemory = nullptr;
    m_AvatarMemoryIsFrame = false;
}

// Replaces the live avatar memory with a recorded frame, which this animator then owns. If no
// frame is found, the present memory stays and the playback time and delta become 0.
bool Animator::PlaybackSeek(float time)
{
    float frameTime = 0.0f;
    AvatarMemory* frame = m_Recorder.GetFrame(time, &frameTime);
    if (frame == nullptr)
    {
        LogWarning("Can't playback from recorder, no recorded data found");
        m_PlaybackDelta = 0.0f;
        m_PlaybackTime = 0.0f;
        return false;
    }
    // The memory it replaces goes back to the allocator that made it.
    ReleaseAvatarMemory();
    m_AvatarMemory = frame;
    m_AvatarMemoryIsFrame = true;
    m_PlaybackTime = time;
    // The part of the requested time the frame does not cover, left for SetupInput to evaluate:
    // seeking 1.25 with a frame at 1.20 leaves 0.05.
    m_PlaybackDelta = time - frameTime;
    return true;
}

// Stores time as the animation saw it: 0.02 seconds at speed 0.5 advance the recording by 0.01.
// Negative speeds are left out because SetupInput reads the recording backwards for them.
void Animator::RecordStep(float deltaTime)
{
    if (m_RecorderMode == kRecorderRecording && m_Speed >= 0.0f && m_AvatarMemory != nullptr)
        m_Recorder.Record(deltaTime * m_Speed, *m_AvatarMemory);
}

// Going backwards while recording is done by seeking: from a frame at 2.0 with a 0.02 step and
// speed -1 it seeks 1.98. Otherwise the scaled step goes straight into the input.
void Animator::SetupInput(float deltaTime)
{
    if (m_RecorderMode == kRecorderRecording && m_Speed < 0.0f)
        PlaybackSeek(m_Recorder.CurrentFrameTime() + deltaTime * m_Speed);
    else
        StoreIfChanged(m_AvatarInput->m_DeltaTime, deltaTime * m_Speed);
    if (m_RecorderMode == kRecorderPlayback || (m_RecorderMode == kRecorderRecording && m_Speed < 0.0f))
    {
        // The step becomes what the last seek left over. It is cleared after use, so playback
        // without a new seek evaluates with 0 and stands still.
        m_AvatarInput->m_DeltaTime = m_PlaybackDelta;
        m_PlaybackDelta = 0.0f;
    }
    StoreIfChanged(m_AvatarInput->m_RequestedState, m_StateRequest);
    // The request flag lasts for one evaluation; clearing it before the copy above would lose the
    // request.
    m_StateRequest = false;
    StoreIfChanged(m_AvatarInput->m_RequestedStateValue, m_StateRequestValue);
}

// Runs the state machines first, then the controller evaluation if its tables are bound, and
// derives the root deltas from the output. The deltas are reset at the start so that nothing from
// the previous step remains.
void Animator::StateMachineStep()
{
    m_DeltaPosition = Vector3f::zero;
    m_DeltaRotation = Quaternionf::identity();
    UpdateStateMachines(*m_AvatarConstant, *m_AvatarInput, *m_AvatarOutput, *m_AvatarMemory, *m_AvatarWorkspace,
                        m_ControllerConstant);
    if (m_ControllerConstant != nullptr && m_ClipConstants != nullptr && m_ClipBindings != nullptr)
        EvaluateController(*m_AvatarConstant, *m_AvatarInput, *m_AvatarOutput, *m_AvatarMemory, *m_AvatarWorkspace,
                           *m_ControllerConstant, *m_ClipConstants, *m_ClipBindings);
    float scale = 1.0f;
    if (IsHuman())
    {
        m_AvatarOutput->m_TargetX.t = m_AvatarOutput->m_TargetX.t * m_AvatarConstant->m_Human->m_Scale;
        m_FirstUpdate = false; // target matching is inactive while its start time is negative
        scale = m_AvatarConstant->m_Human->m_Scale;
    }
    // Taken before IntegrateRootMotion receives the avatar memory, so the local delta is turned by
    // the rotation at the start of the step. For a human it is also scaled: a local move of 1.0
    // with a human scale of 0.9 gives 0.9.
    const math::float4 r = math::Normalize4(m_AvatarMemory->m_AvatarX.q);
    m_DeltaPosition = ToVector3(math::QuatRotate(r, m_AvatarOutput->m_DX.t * scale));
    m_DeltaRotation = ToQuaternion(math::Normalize4(m_AvatarOutput->m_DX.q));
    IntegrateRootMotion(*m_AvatarConstant, *m_AvatarInput, *m_AvatarOutput, *m_AvatarMemory, *m_AvatarWorkspace);
}

// Step 0 requests this object's own lines; any other step reads pointers from them to request what
// they point to. Calling them in that order, with other work between, avoids waiting on the first
// load. A null pointer does no harm, as a prefetch does not fault.
void Animator::PrefetchFrameStep(int step) const
{
    if (step == 0)
    {
        __builtin_prefetch(this);
        __builtin_prefetch(&m_ApplyRootMotion);
        __builtin_prefetch(&m_RecorderMode);
        return;
    }
    __builtin_prefetch(m_AvatarInput, 1);
    __builtin_prefetch(m_AvatarMemory, 1);
    __builtin_prefetch(&m_DeltaPosition);
    if (GameObject* go = GetGameObjectPtr())
        __builtin_prefetch(go);
}

// Uses one of three sources: recorded playback sets the pose directly, a handler for the move
// message decides for itself, and the built-in path applies the integrated pose. Playback returns
// early because its pose must not be altered by handlers.
void Animator::ApplyRootMotion()
{
    Transform* transform = GetOwnTransform();
    GameObject* go = GetGameObjectPtr();
    if (transform == nullptr || go == nullptr)
        return;
    if (m_RecorderMode == kRecorderPlayback || (m_RecorderMode == kRecorderRecording && m_Speed < 0.0f))
    {
        transform->SetPositionAndRotation(
            m_AvatarMemory != nullptr ? ToVector3(m_AvatarMemory->m_AvatarX.t) : Vector3f::zero,
            m_AvatarMemory != nullptr ? ToQuaternion(math::Normalize4(m_AvatarMemory->m_AvatarX.q)) : Quaternionf::identity());
        return;
    }
    // A handler takes precedence over m_ApplyRootMotion, whatever that flag says.
    if (go->WillHandleMessage(kOnAnimatorMove))
    {
        MessageData data;
        go->SendMessage(kOnAnimatorMove, data);
    }
    else if (m_ApplyRootMotion)
        ApplyBuiltinRootMotion();
    // Reads back where the object really ended up, since a handler may have moved it elsewhere. If
    // nothing applied the motion, this also discards the integrated pose, so unused motion does
    // not build up.
    if (m_AvatarMemory != nullptr)
    {
        StoreIfChanged(m_AvatarMemory->m_AvatarX.t, ToFloat4(transform->GetPosition()));
        StoreIfChanged(m_AvatarMemory->m_AvatarX.q, ToFloat4(transform->GetRotation()));
    }
}

// Offers the motion to the object's components before moving the transform. The caller has checked
// that the transform and game object exist. The record lives on this stack frame, so a receiver
// must finish with the pointer before SendMessage returns.
void Animator::ApplyBuiltinRootMotion()
{
    Transform* transform = GetOwnTransform();
    GameObject* go = GetGameObjectPtr();
    RootMotionRecord record;
    record.deltaPosition = m_DeltaPosition;
    record.rotation = m_AvatarMemory != nullptr ? ToQuaternion(math::Normalize4(m_AvatarMemory->m_AvatarX.q))
                                                : Quaternionf::identity();
    record.gravityWeight = m_AvatarMemory != nullptr && m_ControllerMemory != nullptr ? m_AvatarOutput->m_GravityWeight : 0.0f;
    record.consumed = false;
    MessageData data;
    data.type = kMessageAnimatorMoveBuiltin;
    data.data = reinterpret_cast<intptr_t>(&record);
    go->SendMessage(kOnAnimatorMoveBuiltin, data);
    // A receiver that sets consumed has taken over the movement, and a second move here would
    // apply it twice.
    if (!record.consumed)
        transform->SetPositionAndRotation(
            m_AvatarMemory != nullptr ? ToVector3(m_AvatarMemory->m_AvatarX.t) : Vector3f::zero, record.rotation);
}

bool HasAnimatorManager() { return s_Manager != nullptr; }
// Returns the live list, or a shared empty one without a manager. Listing or removing an animator
// during a walk can invalidate iterators and move the last entry into an earlier slot.
const std::vector<Animator*>& GetAnimatorFrameList() { return s_Manager != nullptr ? s_Manager->frame : kNoAnimators; }
const std::vector<Animator*>& GetAnimatorFixedList() { return s_Manager != nullptr ? s_Manager->fixed : kNoAnimators; }
} // namespace Tarne
