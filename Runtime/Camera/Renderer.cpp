/*
 * Decides when a drawable component has a node in the renderer scene and keeps that node current.
 * State changes either take the node out at once or queue the renderer; UpdatePendingRenderers
 * later runs UpdateRenderer, which adds the node and copies bounds, layer, message support and LOD
 * data into it. In between, transform and material changes only mark the node dirty, and the scene
 * asks for fresh bounds when it culls. m_SceneHandle, -1 while unregistered, ties renderer and
 * node together.
 */
#include "Runtime/Camera/Renderer.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/MaterialReference.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Shaders/Assets/Material.h"

#include <cmath>

namespace Tarne
{
namespace
{
// The game object's supported-message bit of "OnWillRenderObject" handlers.
constexpr uint32_t kSupportsWillRenderObject = 1u << 4;
// Hide flags of the fallback placement transform: not saved, not shown, not editable.
constexpr uint32_t kIdentityTransformHideFlags = 13;
constexpr uint32_t kRendererFieldMetaFlags = 1;

List<Renderer>& PendingRenderers()
{
    static List<Renderer> list;
    return list;
}

Transform* s_IdentityTransform = nullptr;
// Kept beside the pointer so that CleanupClass can look the object up by ID without touching a
// pointer that may be stale.
int s_IdentityTransformID = 0;
Renderer::LODGroupReleaseHook s_LODGroupReleaseHook = nullptr;

void OnTransformChanged(Object* receiver, int, MessageData&)
{
    static_cast<Renderer*>(receiver)->MarkTransformDirty();
}

void OnLayersChanged(Object* receiver, int, MessageData&)
{
    static_cast<Renderer*>(receiver)->UpdateSceneNodeLayer();
}

bool IsFinite(const Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

Renderer::Renderer(RendererType type, MemLabelId memLabel, ObjectCreationMode mode)
    : Component(memLabel, mode), BaseRenderer(type)
{
}

Renderer::~Renderer()
{
    // Components are deactivated before they are destroyed; one destroyed without that must not
    // leave the scene a node that points at it.
    if (m_SceneHandle != -1)
        if (RendererScene* scene = GetRendererScenePtr())
            scene->RemoveRenderer(m_SceneHandle);
    // The group holds this renderer in its list without owning it, so the entry has to go before
    // the object does.
    if (m_LODGroup != nullptr && s_LODGroupReleaseHook != nullptr)
        s_LODGroupReleaseHook(*m_LODGroup, *this);
    // The link is a member of this object; left in the pending list it would point into freed
    // memory.
    m_PendingLink.RemoveFromList();
}

void Renderer::InitializeClass()
{
    // The scene lives while renderers can exist; creating it is idempotent.
    CreateRendererScene();
    GetMessageHandler().RegisterMessageCallback(kClassID, kOnTransformChanged, &OnTransformChanged, kMessageInt);
    GetMessageHandler().RegisterMessageCallback(kClassID, kOnLayersChanged, &OnLayersChanged, 0);
}

void Renderer::PostInitializeClass()
{
    s_IdentityTransform = CreateObject<Transform>();
    if (s_IdentityTransform == nullptr)
        return;
    s_IdentityTransformID = s_IdentityTransform->GetInstanceID();
    s_IdentityTransform->SetHideFlags(kIdentityTransformHideFlags);
    s_IdentityTransform->Reset();
}

void Renderer::CleanupClass()
{
    // The player's teardown may have destroyed every object already; only a live one is ours to free.
    if (s_IdentityTransform != nullptr && Object::FindLoadedObject(s_IdentityTransformID) == s_IdentityTransform)
        Object::DestroyAndUnregister(s_IdentityTransform);
    s_IdentityTransform = nullptr;
    s_IdentityTransformID = 0;
    PendingRenderers().clear();
    DestroyRendererScene();
}

Transform* Renderer::GetIdentityTransform()
{
    return s_IdentityTransform;
}

void Renderer::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    if ((awakeMode & 1) == 0)
        SetVisible(m_Visible);
    // Queued on activity alone, whatever SetVisible decided above: UpdateRenderer tests the
    // enabled and visible switches itself and drops the renderer if either is off.
    SetPendingUpdate(GetGameObjectPtr() != nullptr && IsActive());
}

void Renderer::CheckConsistency()
{
    Super::CheckConsistency();
    // Loaded data can hold a subset list whose length differs from the material list, and
    // GetSubsetIndex reads it without a bounds check.
    FixSubsetIndices();
}

void Renderer::ResetFromContext()
{
    Super::ResetFromContext();
    SetMaterialCount(1);
}

void Renderer::SupportedMessagesChanged(uint32_t mask)
{
    if (m_SceneHandle == -1 || GetRendererScenePtr() == nullptr)
        return;
    // The node caches this bit, so a changed mask is written straight into it instead of waiting
    // for the next UpdateSceneNode.
    GetRendererScene().GetNode(m_SceneHandle).willRenderObject = (mask & kSupportsWillRenderObject) != 0;
}

void Renderer::Deactivate(int /*deactivateMode*/)
{
    // Removal comes first because it can run invisibility handlers; should one of them queue the
    // renderer again, the next line still takes it off the list.
    RemoveFromRendererScene();
    SetPendingUpdate(false);
}

template <class TransferFunction>
void Renderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", kRendererFieldMetaFlags);
    transfer.Transfer(m_CastShadows, "m_CastShadows");
    transfer.Transfer(m_ReceiveShadows, "m_ReceiveShadows");
    transfer.Transfer(m_LightmapIndex, "m_LightmapIndex", kRendererFieldMetaFlags);
    transfer.Transfer(m_LightmapTilingOffset, "m_LightmapTilingOffset", kRendererFieldMetaFlags);
    transfer.Transfer(m_Materials, "m_Materials");
    transfer.Transfer(m_SubsetIndices, "m_SubsetIndices", kRendererFieldMetaFlags);
    transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", kRendererFieldMetaFlags);
    transfer.Transfer(m_UseLightProbes, "m_UseLightProbes");
    // Pads after the bool so that the anchor reference starts on an aligned position. Moving
    // fields around this call changes the serialized layout.
    transfer.Align();
    transfer.Transfer(m_LightProbeAnchor, "m_LightProbeAnchor");
}
TARNE_IMPLEMENT_TRANSFERS(Renderer)

void Renderer::RendererBecameVisible()
{
    BaseRenderer::RendererBecameVisible();
    InvokeEvent(kBecameVisibleEvent);
    MessageData data;
    SendMessageToGameObject(kOnBecameVisible, data);
}

// Mirrors RendererBecameVisible: there the event goes out before the game object's message, here
// the message goes first and the event last.
void Renderer::RendererBecameInvisible()
{
    BaseRenderer::RendererBecameInvisible();
    MessageData data;
    SendMessageToGameObject(kOnBecameInvisible, data);
    InvokeEvent(kBecameInvisibleEvent);
}

int Renderer::GetLayer() const
{
    const GameObject* go = GetGameObjectPtr();
    return go != nullptr ? static_cast<int>(go->GetLayer()) : 0;
}

// Fills m_TransformInfo in an order that matters. World bounds are taken from the unscaled local
// bounds and the full matrix; only then may the split below replace worldMatrix and scale
// localAABB. Without a render transform nothing is changed.
void Renderer::UpdateTransformInfo()
{
    Transform* transform = GetRenderTransform();
    if (transform == nullptr)
        return;
    TransformInfo& info = m_TransformInfo;
    Matrix4x4f fullMatrix;
    if (m_TransformDirty)
    {
        info.invScale = 1.0f;
        info.transformType = transform->GetCachedLocalToWorldMatrix(info.worldMatrix);
        fullMatrix = info.worldMatrix;
    }
    else
    {
        // The stored worldMatrix may already have had its scale split off, so the full matrix is
        // fetched again for the bounds.
        transform->GetCachedLocalToWorldMatrix(fullMatrix);
    }
    if (m_BoundsDirty)
        UpdateLocalAABB();
    AABB::TransformAABB(info.localAABB, fullMatrix, info.worldAABB);

    if (info.transformType != 0)
    {
        Matrix4x4f scaleMatrix;
        float uniformScale = 1.0f;
        const int type = transform->GetLocalToWorldWithScaleSplit(info.worldMatrix, scaleMatrix, uniformScale);
        // A uniform scale of 4, for example, stores 0.25.
        info.invScale = 1.0f / uniformScale;
        if ((type & 2) != 0)
        {
            // The scaling writes localAABB in place, so a subclass first has to refill it.
            // Otherwise a box 2 wide under scale 3 would become 6, then 18 on the next pass.
            UpdateLocalAABB();
            AABB::TransformAABB(info.localAABB, scaleMatrix, info.localAABB);
        }
    }
}

void Renderer::UpdateRenderer()
{
    if (!ShouldBeInScene())
    {
        RemoveFromRendererScene();
        return;
    }
    RendererScene* scene = GetRendererScenePtr();
    if (scene == nullptr)
        return;
    // A locked scene answers -1, in which case UpdateSceneNode returns without doing anything.
    if (m_SceneHandle == -1)
        m_SceneHandle = scene->AddRenderer(*this);
    UpdateSceneNode();
}

void Renderer::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    // Passing the unchanged visibility makes SetVisible work out scene membership again with the
    // new enabled state.
    SetVisible(m_Visible);
}

void Renderer::SetVisible(bool visible)
{
    m_Visible = visible;
    const bool shouldBeInScene = ShouldBeInScene();
    // A renderer switched off while still queued leaves here and stays in the list; UpdateRenderer
    // checks ShouldBeInScene again, so it gets no node.
    if (shouldBeInScene == (m_SceneHandle != -1))
        return;
    if (shouldBeInScene)
    {
        // Entering the scene is deferred to the next UpdatePendingRenderers, whereas leaving it,
        // below, takes effect at once.
        SetPendingUpdate(true);
        return;
    }
    RemoveFromRendererScene();
    SetPendingUpdate(false);
    InvokeEvent(kBecameInvisibleEvent);
}

bool Renderer::ShouldBeInScene() const
{
    return m_Enabled && m_Visible && GetGameObjectPtr() != nullptr && IsActive();
}

void Renderer::SetPendingUpdate(bool pending)
{
    // Makes repeated calls harmless: a link already in the list is not pushed a second time.
    if (pending == m_PendingLink.IsInList())
        return;
    if (pending)
        PendingRenderers().push_back(m_PendingLink);
    else
        m_PendingLink.RemoveFromList();
}

void Renderer::UpdatePendingRenderers()
{
    // The renderers queued when the update starts; one that links itself again during its update
    // (to be refreshed every frame) waits for the next update instead of being run again now.
    List<Renderer> queued;
    queued.swap(PendingRenderers());
    // The front is read afresh on each turn, so an update that destroys or dequeues another
    // waiting renderer leaves no stale link behind here.
    while (ListNode<Renderer>* link = queued.front())
    {
        link->RemoveFromList();
        link->GetOwner()->UpdateRenderer();
    }
}

void Renderer::RemoveFromRendererScene()
{
    if (m_SceneHandle == -1)
        return;
    // Visibility has to be read while the node still exists. The handle is then cleared before the
    // callback, so a handler that calls back into this method returns at once instead of removing
    // the node twice.
    const bool wasVisible = IsVisibleInScene();
    if (RendererScene* scene = GetRendererScenePtr())
        scene->RemoveRenderer(m_SceneHandle);
    m_SceneHandle = -1;
    if (wasVisible)
        RendererBecameInvisible();
}

void Renderer::MarkTransformDirty()
{
    m_TransformDirty = true;
    MarkSceneNodeDirty();
}

void Renderer::MarkSceneNodeDirty()
{
    // Set even without a node, so that the next UpdateTransformInfo recomputes the local bounds in
    // any case.
    m_BoundsDirty = true;
    if (m_SceneHandle != -1)
        if (RendererScene* scene = GetRendererScenePtr())
            scene->MarkNodeDirty(m_SceneHandle);
}

void Renderer::UpdateSceneNode()
{
    RendererScene* scene = GetRendererScenePtr();
    if (m_SceneHandle == -1 || scene == nullptr)
        return;
    scene->GetBounds(m_SceneHandle) = GetWorldAABB();
    SceneNode& node = scene->GetNode(m_SceneHandle);
    // The bounds were just written, so the flag goes off. An index still waiting in the scene's
    // dirty list does no harm, because ProcessDirtyNodes skips nodes whose flag is clear.
    node.dirty = false;
    const GameObject* go = GetGameObjectPtr();
    node.willRenderObject = go != nullptr && (go->GetSupportedMessages() & kSupportsWillRenderObject) != 0;
    node.layer = GetLayer();
    UpdateSceneNodeLOD();
}

void Renderer::UpdateSceneNodeLayer()
{
    if (m_SceneHandle != -1)
        if (RendererScene* scene = GetRendererScenePtr())
            scene->GetNode(m_SceneHandle).layer = GetLayer();
}

void Renderer::UpdateSceneNodeLOD()
{
    if (m_SceneHandle == -1)
        return;
    if (RendererScene* scene = GetRendererScenePtr())
    {
        SceneNode& node = scene->GetNode(m_SceneHandle);
        node.lodGroupIndex = m_LODGroup != nullptr ? m_LODGroupIndex : 0;
        // A mask of 0 means no LOD group, and culling then lets the node pass at every level.
        node.lodMask = m_LODGroup != nullptr ? m_LODMask : 0;
    }
}

void Renderer::SetLODGroupReleaseHook(LODGroupReleaseHook hook)
{
    s_LODGroupReleaseHook = hook;
}

void Renderer::SetLODGroup(LODGroup* group, int groupIndex, uint32_t lodMask)
{
    m_LODGroup = group;
    m_LODGroupIndex = groupIndex;
    m_LODMask = lodMask;
    // Without a node this does nothing; the stored values reach the scene through UpdateSceneNode
    // once the renderer is registered.
    UpdateSceneNodeLOD();
}

Transform* Renderer::GetRenderTransform() const
{
    // An empty subset list is what marks a renderer as not statically batched.
    if (m_SubsetIndices.empty())
    {
        GameObject* go = GetGameObjectPtr();
        return go != nullptr ? go->QueryTransform() : nullptr;
    }
    if (Transform* root = m_StaticBatchRoot.Deref())
        return root;
    return s_IdentityTransform;
}

Material* Renderer::GetMaterialInstance(int index)
{
    if (index < 0)
        index = 0;
    Material* shared = index < GetMaterialCount() ? m_Materials[size_t(index)].Deref() : nullptr;
    Material* instance = Material::GetInstantiatedMaterial(shared, this, false);
    // A different pointer means a new copy was made. The list is grown before the store because
    // SetMaterial has no bounds check: index 3 on a list of one makes four slots, with 1 and 2
    // left empty.
    if (instance != shared)
    {
        if (GetMaterialCount() < index + 1)
            SetMaterialCount(index + 1);
        SetMaterial(index, instance);
    }
    return instance;
}

void Renderer::SetMaterialCount(int count)
{
    if (count < 0 || static_cast<size_t>(count) == m_Materials.size())
        return;
    m_Materials.resize(static_cast<size_t>(count));
    FixSubsetIndices();
    MarkSceneNodeDirty();
}

void Renderer::ClearSubsetIndices()
{
    m_SubsetIndices.clear();
    MarkSceneNodeDirty();
}

// Keeps one subset index per material slot for batched renderers. New slots map to their own
// number: {5, 6} with four materials becomes {5, 6, 2, 3}. A shorter material list cuts the tail,
// and with no materials the list ends up empty, which GetRenderTransform reads as not batched.
void Renderer::FixSubsetIndices()
{
    if (m_SubsetIndices.empty() || m_SubsetIndices.size() == m_Materials.size())
        return;
    const size_t old = m_SubsetIndices.size();
    m_SubsetIndices.resize(m_Materials.size());
    for (size_t i = old; i < m_SubsetIndices.size(); ++i)
        m_SubsetIndices[i] = static_cast<uint32_t>(i);
    MarkSceneNodeDirty();
}

Vector3f Renderer::GetLightProbeInterpolationPosition(const TransformInfo* info)
{
    if (const Transform* anchor = m_LightProbeAnchor.Deref())
        return anchor->GetPosition();
    if (info != nullptr)
        return info->worldAABB.m_Center;
    const AABB& bounds = GetWorldAABB();
    if (!IsFinite(bounds.m_Center) || !IsFinite(bounds.m_Extent))
        return Vector3f(0.0f, 0.0f, 0.0f);
    return bounds.m_Center;
}
// Walks the hierarchy depth first with an explicit stack, so deep trees cost no call depth. For a
// root with children A and B, and C below A, the order is root, A, C, B.
std::vector<Renderer*> CollectRenderersInHierarchy(Transform& root)
{
    std::vector<Renderer*> renderers;
    std::vector<Transform*> pending{&root};
    while (!pending.empty())
    {
        Transform* transform = pending.back();
        pending.pop_back();
        GameObject* owner = transform->GetGameObjectPtr();
        if (Component* component = owner != nullptr ? owner->QueryComponentDerivedFrom(Renderer::kClassID) : nullptr)
            renderers.push_back(static_cast<Renderer*>(component));
        // Pushed last to first, so that the first child is on top and its whole subtree is visited
        // before its next sibling.
        for (int i = transform->GetChildrenCount() - 1; i >= 0; --i)
            if (Transform* child = transform->GetChild(i))
                pending.push_back(child);
    }
    return renderers;
}
} // namespace Tarne
