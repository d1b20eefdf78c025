/*
 * Connects a game object's LOD levels to the LODGroupManager and to the renderers that draw them.
 * Register first obtains a manager index and then claims the renderers, because each claim hands
 * over that index; Unregister releases the claims first and then gives up the record. The manager
 * fills freed slots with its last record, so one group's removal can change another group's index.
 * Changes to the levels or the enabled flag go through a full unregister and register, while
 * transform messages update the record in place.
 */
#include "Runtime/Camera/LODGroup.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Utilities/Logging.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Tarne
{
namespace
{
const uint8_t* SelectLODMasks(const CullingParameters& parameters)
{
    LODGroupManager* manager = GetLODGroupManagerPtr();
    return manager != nullptr ? manager->ComputeSelection(parameters) : nullptr;
}
} // namespace

// The manager is created before the mask query that reads it is installed, and CleanupClass goes
// the opposite way, so the scene has no query left when the manager is destroyed. The release hook
// lets a renderer leave its group without the renderer code calling LODGroup directly.
void LODGroup::InitializeClass()
{
    CreateLODGroupManager();
    RendererScene::SetLODMaskQuery(&SelectLODMasks);
    Renderer::SetLODGroupReleaseHook([](LODGroup& group, Renderer& renderer) { group.RemoveRenderer(renderer); });
    GetMessageHandler().RegisterMessageCallback(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData& data) { static_cast<LODGroup*>(receiver)->OnTransformChanged(data.GetInt()); },
        kMessageInt);
}

void LODGroup::CleanupClass()
{
    Renderer::SetLODGroupReleaseHook(nullptr);
    RendererScene::SetLODMaskQuery(nullptr);
    DestroyLODGroupManager();
}

LODGroup::LODGroup(MemLabelId memLabel, ObjectCreationMode mode) : Component(memLabel, mode) {}

LODGroup::~LODGroup()
{
    Unregister();
}

template <class TransferFunction>
void LODGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalReferencePoint, "m_LocalReferencePoint");
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_ScreenRelativeTransitionHeight, "m_ScreenRelativeTransitionHeight");
    transfer.Transfer(m_LODs, "m_LODs");
    transfer.Transfer(m_Enabled, "m_Enabled", kMetaFlagInternalField);
    transfer.Align();
}

TARNE_IMPLEMENT_TRANSFERS(LODGroup)

void LODGroup::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    // Loading may have replaced m_LODs while the group was registered. The old claims can still be
    // undone because Unregister walks m_RegisteredRenderers and not the levels.
    Unregister();
    if (GetGameObjectPtr() != nullptr && IsActive())
        Register();
}

void LODGroup::CheckConsistency()
{
    Super::CheckConsistency();
    // Levels past the limit are dropped from the end, the least detailed ones when heights
    // decrease. Register sizes its height array by the same constant.
    if (m_LODs.size() > size_t(kMaximumLODLevels))
        m_LODs.resize(size_t(kMaximumLODLevels));
}

void LODGroup::Reset()
{
    Super::Reset();
    m_ScreenRelativeTransitionHeight = 0.0f;
    m_LocalReferencePoint = Vector3f::zero;
    m_Size = 1.0f;
    m_LODs.clear();
}

void LODGroup::ResetFromContext()
{
    Super::ResetFromContext();
    for (float height : {0.6f, 0.3f, 0.1f})
        m_LODs.push_back(LOD{height, {}});
}

void LODGroup::Deactivate(int deactivateMode)
{
    Super::Deactivate(deactivateMode);
    Unregister();
}

// The returned shape refers to the caller's array, which must outlive its use. Only the first
// count entries are written, so a reader must not go past lodCount. Without a game object or
// transform the local point is used as the world point.
LODGroupShape LODGroup::ComputeShape(float (&heights)[kMaximumLODLevels]) const
{
    const int count = std::min(int(m_LODs.size()), kMaximumLODLevels);
    for (int i = 0; i < count; ++i)
        heights[i] = m_LODs[size_t(i)].screenRelativeHeight;
    Vector3f point = m_LocalReferencePoint;
    if (GameObject* go = GetGameObjectPtr(); go != nullptr)
        if (Transform* transform = go->QueryTransform(); transform != nullptr)
            point = transform->TransformPoint(m_LocalReferencePoint);
    return LODGroupShape{point, GetWorldSpaceSize() * m_Size, heights, count, m_ScreenRelativeTransitionHeight};
}

float LODGroup::GetWorldSpaceSize() const
{
    GameObject* go = GetGameObjectPtr();
    Transform* transform = go != nullptr ? go->QueryTransform() : nullptr;
    if (transform == nullptr)
        return 1.0f;
    // Mirrored axes count by their size: a scale of (-2, 1, 3) gives 3, and (-4, 1, 3) gives 4.
    const Vector3f scale = Abs(transform->GetWorldScaleLossy());
    return std::max(scale.x, std::max(scale.y, scale.z));
}

// Expects an unregistered group, since a second call would add a second record and lose the first
// index. Without a manager nothing is claimed and the index stays -1.
void LODGroup::Register()
{
    LODGroupManager* manager = GetLODGroupManagerPtr();
    if (manager == nullptr)
        return;
    if (m_Enabled)
    {
        float heights[kMaximumLODLevels];
        m_ManagerIndex = manager->AddLODGroup(this, ComputeShape(heights));
    }
    else
    {
        // A disabled group has no record of its own but still claims its renderers, under index 0.
        m_ManagerIndex = 0;
    }
    RegisterRenderers();
}

void LODGroup::Unregister()
{
    // Makes repeated calls harmless: Deactivate followed by the destructor releases everything
    // once.
    if (m_ManagerIndex == -1)
        return;
    UnregisterRenderers();
    LODGroupManager* manager = GetLODGroupManagerPtr();
    // The last record may have moved into the freed slot, so its group must learn the new index.
    // With groups at 1, 2 and 3, removing 1 moves the third group's record to 1 and that group is
    // told so here. If the manager is already destroyed, only the renderers are released.
    if (m_ManagerIndex != 0 && manager != nullptr)
        if (LODGroup* moved = manager->RemoveLODGroup(m_ManagerIndex); moved != nullptr)
            moved->SetManagerIndex(m_ManagerIndex);
    m_ManagerIndex = -1;
}

void LODGroup::ReRegister()
{
    // An unregistered group stays so; its new settings take effect at the next Register.
    if (m_ManagerIndex == -1)
        return;
    Unregister();
    Register();
}

void LODGroup::SetLODs(std::vector<LOD> lods)
{
    m_LODs = std::move(lods);
    // The limit must be applied before registering, so that the level bits given to renderers
    // match the levels in the record.
    CheckConsistency();
    ReRegister();
}

void LODGroup::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    ReRegister();
}

// A renderer listed in several levels takes all its level bits when it is first claimed.
void LODGroup::RegisterRenderers()
{
    for (const LOD& lod : m_LODs)
    {
        for (const LODRenderer& entry : lod.renderers)
        {
            Renderer* renderer = entry.renderer;
            if (renderer == nullptr)
                continue;
            LODGroup* owner = renderer->GetLODGroup();
            if (owner == nullptr)
            {
                // The mask is gathered over all levels at once: a renderer in levels 0 and 2 gets
                // 1 | 4 = 5. Meeting it again in level 2, the loop finds this group as owner and
                // does nothing.
                renderer->SetLODGroup(this, m_ManagerIndex, GetLODGroupIndexAndMask(*renderer).second);
                m_RegisteredRenderers.push_back(renderer);
            }
            else if (owner != this)
            {
                // The first group to claim a renderer keeps it; this one only warns and does not
                // list it as registered.
                const std::string message = std::string("Renderer '") + renderer->GetName() +
                                            "' is registered with more than one LODGroup ('" + GetName() + "' and '" +
                                            owner->GetName() + "').";
                WarningAtLine(message, __LINE__, renderer->GetInstanceID());
            }
        }
    }
}

void LODGroup::UnregisterRenderers()
{
    for (Renderer* renderer : m_RegisteredRenderers)
        renderer->SetLODGroup(nullptr, 0, 0);
    m_RegisteredRenderers.clear();
}

void LODGroup::RemoveRenderer(Renderer& renderer)
{
    // Order in the list carries no meaning, so the last entry fills the gap. The renderer itself
    // is not touched, as it is being destroyed.
    auto it = std::find(m_RegisteredRenderers.begin(), m_RegisteredRenderers.end(), &renderer);
    if (it == m_RegisteredRenderers.end())
        return;
    *it = m_RegisteredRenderers.back();
    m_RegisteredRenderers.pop_back();
}

std::pair<int, uint32_t> LODGroup::GetLODGroupIndexAndMask(const Renderer& renderer) const
{
    uint32_t mask = 0;
    const int id = renderer.GetInstanceID();
    // The bound of 32 keeps the shift within the mask's width. Comparing instance IDs avoids
    // resolving each reference to an object.
    for (size_t level = 0; level < m_LODs.size() && level < 32; ++level)
        for (const LODRenderer& entry : m_LODs[level].renderers)
            if (entry.renderer.GetInstanceID() == id)
                mask |= 1u << level;
    return {m_ManagerIndex, mask};
}

void LODGroup::SetManagerIndex(int index)
{
    m_ManagerIndex = index;
    // The renderers hold copies of the index; left unchanged, they would go on referring to the
    // slot the record has moved out of.
    for (Renderer* renderer : m_RegisteredRenderers)
        renderer->SetLODGroup(this, index, GetLODGroupIndexAndMask(*renderer).second);
}

void LODGroup::OnTransformChanged(int changeMask)
{
    LODGroupManager* manager = GetLODGroupManagerPtr();
    // Skips both unregistered (-1) and disabled (0) groups. Nothing is lost, because enabling the
    // group registers it again with a freshly computed shape.
    if (m_ManagerIndex <= 0 || manager == nullptr)
        return;
    float heights[kMaximumLODLevels];
    const LODGroupShape shape = ComputeShape(heights);
    // Scale changes the world size and with it all switching distances; moving or rotating affects
    // only the reference point.
    if ((changeMask & kScaleChanged) != 0)
        manager->UpdateLODGroup(m_ManagerIndex, shape);
    else
        manager->UpdateReferencePoint(m_ManagerIndex, shape.worldReferencePoint);
}
} // namespace Tarne
