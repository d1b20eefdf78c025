/*
 * Deforms a mesh by its bones and draws the result from a vertex buffer owned by each renderer.
 * Visibility messages and activation decide which renderers sit in a shared list;
 * UpdateAllSkinnedMeshes walks it, lets PrepareSkin describe the work of each one and hands the
 * requests to the device. Render then draws the buffer, and skins on the spot through SkinNow if
 * the pass has not served it. UpdateTransformInfo supplies matrices and bounds that must use the
 * same scale-free root space as the skinned vertices. BakeMesh runs the same preparation but
 * writes the vertices into another mesh.
 */
#include "Runtime/Filters/Mesh/SkinnedMeshRenderer.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/MeshDrawing.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Mesh/CpuSkinning.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MatrixKernels.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/Quaternionf.h"

#include <cstdio>
#include <limits>

namespace Tarne
{
namespace
{
constexpr int kNonUniformScaleBit = 2;
constexpr int kOddNegativeScaleBit = 4;
// Channels the skinning rewrites: position, normal, tangent.
constexpr uint32_t kSkinnedStreamChannels =
    ChannelBit(kShaderChannelVertex) | ChannelBit(kShaderChannelNormal) | ChannelBit(kShaderChannelTangent);

List<SkinnedMeshRenderer>& VisibleRenderers()
{
    // The list links nodes that live inside the renderers, so a renderer has to take its node out
    // before it is destroyed; the destructor does so.
    static List<SkinnedMeshRenderer> list;
    return list;
}

// The pass's renderers and their requests, kept from frame to frame so that a frame allocates
// nothing once they have grown.
struct FramePass
{
    // Entry i here belongs to entry i of the requests. The request array may be longer, because
    // failed preparations leave unused entries at its end.
    std::vector<SkinnedMeshRenderer*> renderers;
    std::vector<SkinMeshInfo> requests;
    FramePass() { renderers.reserve(8); }
};
FramePass& Pass()
{
    static FramePass pass;
    return pass;
}

// Up to 30 matrices on the stack (below 2000 bytes with alignment slack), more in temporary memory.
class MatrixScratch
{
public:
    explicit MatrixScratch(size_t count)
    {
        // Thirty bones still use the stack and thirty-one go to the heap. A count of zero
        // allocates nothing.
        if (count > kStackMatrices)
            m_Heap = static_cast<Matrix4x4f*>(TARNE_MALLOC_ALIGNED(kMemRendererTemp, count * sizeof(Matrix4x4f), 64));
    }
    ~MatrixScratch()
    {
        if (m_Heap != nullptr)
            TARNE_FREE(kMemRendererTemp, m_Heap);
    }
    // A copy would free the same heap block twice.
    MatrixScratch(const MatrixScratch&) = delete;
    MatrixScratch& operator=(const MatrixScratch&) = delete;
    Matrix4x4f* Data() { return m_Heap != nullptr ? m_Heap : m_Stack; }

private:
    static constexpr size_t kStackMatrices = 30;
    alignas(64) Matrix4x4f m_Stack[kStackMatrices];
    Matrix4x4f* m_Heap = nullptr;
};

int QualityLevelBones()
{
    const QualitySettings* settings = GetQualitySettings();
    // Without quality settings the default of a fresh QualitySetting applies.
    return settings != nullptr ? settings->GetCurrentLevel().blendWeights : QualitySetting().blendWeights;
}

void EmptyBox(Vector3f& min, Vector3f& max)
{
    // An inverted box is the neutral start for Min and Max: the first real box replaces both
    // corners. It must not be turned into an AABB before something was added.
    const float inf = std::numeric_limits<float>::infinity();
    min = Vector3f(inf, inf, inf);
    max = Vector3f(-inf, -inf, -inf);
}

AABB BoxFromMinMax(const Vector3f& min, const Vector3f& max)
{
    return AABB((min + max) * 0.5f, (max - min) * 0.5f);
}

// The type of a full matrix: scale class within 1e-5, the odd-negative bit from the determinant.
int ClassifyTransformType(const Matrix4x4f& m, float& uniformScale)
{
    int type = ClassifyMatrixScale(m, uniformScale, 1e-5f);
    // The determinant of the upper 3x3 part is negative when an odd number of axes is mirrored.
    // Scale (-1, 1, 1) gives -1 and sets the bit; scale (-1, -1, 1) gives 1 and is an ordinary
    // rotation.
    const float det = m.Get(0, 0) * (m.Get(1, 1) * m.Get(2, 2) - m.Get(1, 2) * m.Get(2, 1))
        - m.Get(0, 1) * (m.Get(1, 0) * m.Get(2, 2) - m.Get(1, 2) * m.Get(2, 0))
        + m.Get(0, 2) * (m.Get(1, 0) * m.Get(2, 1) - m.Get(1, 1) * m.Get(2, 0));
    if (det < 0.0f)
        type |= kOddNegativeScaleBit;
    return type;
}

Matrix4x4f IdentityMatrix()
{
    Matrix4x4f m;
    return m.SetIdentity();
}

Matrix4x4f TranslationRotation(const Vector3f& p, const Quaternionf& q)
{
    Matrix4x4f m;
    m.SetTR(p, q);
    return m;
}
} // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer(MemLabelId memLabel, ObjectCreationMode mode)
    : Renderer(kRendererSkinnedMesh, memLabel, mode), m_MeshUserNode(this), m_VisibleListNode(this)
{
}

SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
    // The buffer is a raw pointer that only this renderer deletes.
    DeleteSkinVBO();
    m_MeshUserNode.Clear();
    m_VisibleListNode.RemoveFromList();
}

void SkinnedMeshRenderer::InitializeClass()
{
    if (TransferNameConversions* conversions = TransferNameConversions::Get())
    {
        conversions->AddRenamedField("SkinnedMeshRenderer", "m_LodMesh", "m_Mesh");
        conversions->AddRenamedField("SkinnedMeshRenderer", "m_Animation", "m_DisableAnimationWhenOffscreen");
    }
    MessageHandler& handler = GetMessageHandler();
    // Each handler casts its receiver without a check, relying on the registration for this class
    // ID.
    handler.RegisterMessageCallback(kClassID, kOnBecameVisible,
        [](Object* receiver, int, MessageData&) { static_cast<SkinnedMeshRenderer*>(receiver)->BecameVisible(); }, 0);
    handler.RegisterMessageCallback(kClassID, kOnBecameInvisible,
        [](Object* receiver, int, MessageData&) { static_cast<SkinnedMeshRenderer*>(receiver)->BecameInvisible(); },
        0);
    handler.RegisterMessageCallback(kClassID, kOnDidModifyMeshDelete,
        [](Object* receiver, int, MessageData&) { static_cast<SkinnedMeshRenderer*>(receiver)->OnMeshDeleted(); }, 0);
    handler.RegisterMessageCallback(kClassID, kOnDidModifyMesh,
        [](Object* receiver, int, MessageData&) { static_cast<SkinnedMeshRenderer*>(receiver)->OnMeshModified(); },
        0);
    handler.RegisterMessageCallback(kClassID, kOnDidModifyMeshBlendShapeCount,
        [](Object* receiver, int, MessageData&) {
            static_cast<SkinnedMeshRenderer*>(receiver)->OnMeshBlendShapeCountChanged();
        },
        0);
}

void SkinnedMeshRenderer::CleanupClass()
{
    // The function-local statics outlive the class, so they are emptied here.
    VisibleRenderers().clear();
    FramePass& pass = Pass();
    pass.renderers.clear();
    pass.requests.clear();
}

void SkinnedMeshRenderer::Reset()
{
    Super::Reset();
    m_Quality = 0;
    m_UpdateWhenOffscreen = false;
    m_AABB = AABB::zero;
}

template <class TransferFunction>
void SkinnedMeshRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The calls below fix the order of the stored fields, and Align pads after the small ones.
    // Moving a call changes the layout of data that is stored without field names.
    transfer.SetVersion(kClassVersion);
    transfer.Transfer(m_Quality, "m_Quality", kMetaFlagPlainSetting);
    transfer.Transfer(m_UpdateWhenOffscreen, "m_UpdateWhenOffscreen", kMetaFlagPlainSetting);
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Bones, "m_Bones", kMetaFlagInternalField);
    transfer.Transfer(m_RootBone, "m_RootBone");
    transfer.Transfer(m_AABB, "m_AABB");
    // Stored so that a box which could not be worked out yet is still tried after loading.
    transfer.Transfer(m_DirtyAABB, "m_DirtyAABB", kMetaFlagInternalField);
    transfer.Align();
}

TARNE_IMPLEMENT_TRANSFERS(SkinnedMeshRenderer)

void SkinnedMeshRenderer::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    UpdateCachedMesh();
    UpdateVisibleListMembership(IsActive());
    MarkTransformDirty();
    // UpdateCachedMesh returns early when the mesh pointer is unchanged, so the weights are
    // matched to the shape count here in any case.
    OnMeshBlendShapeCountChanged();
}

void SkinnedMeshRenderer::Deactivate(int deactivateMode)
{
    Super::Deactivate(deactivateMode);
    UpdateVisibleListMembership(false);
}

// ---------------------------------------------------------------------------------------------
// Mesh binding

void SkinnedMeshRenderer::SetMesh(Mesh* mesh)
{
    m_Mesh.SetInstanceID(mesh != nullptr ? mesh->GetInstanceID() : 0);
    UpdateCachedMesh();
}

Mesh* SkinnedMeshRenderer::GetMesh() const
{
    return m_Mesh.Deref();
}

void SkinnedMeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_Mesh.Deref();
    if (mesh == m_CachedMesh)
        return;
    // The buffer still holds the old mesh's vertices and indices, and this flag makes the next
    // preparation copy the new ones.
    m_SkinDirty = true;
    m_CachedMesh = mesh;
    MarkTransformDirty();
    m_MeshUserNode.Clear();
    if (mesh != nullptr)
    {
        // Existing weights keep their places. Going from two shapes to three turns 0.3, 0.7 into
        // 0.3, 0.7, 0; going to one leaves 0.3.
        m_BlendShapeWeights.resize(mesh->GetShapes().size(), 0.0f);
        mesh->GetObjectUsers().AddUser(m_MeshUserNode);
    }
    else
    {
        // Swapping with an empty vector releases the memory, which clear alone would not do.
        std::vector<float>().swap(m_BlendShapeWeights);
    }
}

void SkinnedMeshRenderer::OnMeshDeleted()
{
    // Only the raw pointer is dropped. m_Mesh keeps its instance ID, so UpdateCachedMesh can bind
    // again if that ID resolves later.
    m_CachedMesh = nullptr;
    std::vector<float>().swap(m_BlendShapeWeights);
}

void SkinnedMeshRenderer::OnMeshBlendShapeCountChanged()
{
    const Mesh* mesh = m_Mesh.Deref();
    m_BlendShapeWeights.resize(mesh != nullptr ? mesh->GetShapes().size() : 0, 0.0f);
}

void SkinnedMeshRenderer::SetBones(const std::vector<int>& instanceIDs)
{
    m_Bones.resize(instanceIDs.size());
    for (size_t i = 0; i < instanceIDs.size(); ++i)
        m_Bones[i].SetInstanceID(instanceIDs[i]);
}

Transform* SkinnedMeshRenderer::GetActualRootBone() const
{
    // Without an explicit root bone the renderer's own transform is the root. The result is null
    // if neither exists, and callers have to test for that.
    if (Transform* root = m_RootBone.Deref())
        return root;
    GameObject* go = GetGameObjectPtr();
    return go != nullptr ? go->QueryTransform() : nullptr;
}

int SkinnedMeshRenderer::GetBonesPerVertex() const
{
    // A quality of 0 defers to the quality level. Afterwards only 1 and 2 are kept and any other
    // number, such as 3, becomes 4.
    const int bones = m_Quality != 0 ? m_Quality : QualityLevelBones();
    return bones == 1 || bones == 2 ? bones : 4;
}

void SkinnedMeshRenderer::SetUpdateWhenOffscreen(bool update)
{
    m_UpdateWhenOffscreen = update;
    SetPendingUpdate(GetGameObjectPtr() != nullptr && IsActive());
    MarkSceneNodeDirty();
}

AABB SkinnedMeshRenderer::GetLocalAABB()
{
    // UpdateTransformInfo writes both boxes, so the refresh has to come before either is read.
    RefreshTransformInfo();
    return m_UpdateWhenOffscreen ? m_TransformInfo.localAABB : m_AABB;
}

void SkinnedMeshRenderer::SetLocalAABB(const AABB& box)
{
    m_AABB = box;
    // Otherwise the next update would replace the given box with a calculated one.
    m_DirtyAABB = false;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight)
{
    // The sign is tested first, because a negative index would become a huge number in the cast.
    if (index < 0 || size_t(index) >= m_BlendShapeWeights.size())
    {
        char message[96];
        std::snprintf(message, sizeof message, "Array index (%d) is out of bounds (size=%zu)", index,
            m_BlendShapeWeights.size());
        ErrorAtLine(message, __LINE__, GetInstanceID());
        return;
    }
    m_BlendShapeWeights[size_t(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const
{
    return index >= 0 && size_t(index) < m_BlendShapeWeights.size() ? m_BlendShapeWeights[size_t(index)] : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Visibility

void SkinnedMeshRenderer::UpdateVisibleListMembership(bool active)
{
    // Membership needs all three conditions. Comparing with the node's present state makes
    // repeated calls harmless and keeps the node from being added twice.
    const bool belongs = m_Visible && GetEnabled() && active;
    if (belongs == m_VisibleListNode.IsInList())
        return;
    if (belongs)
        VisibleRenderers().push_back(m_VisibleListNode);
    else
        m_VisibleListNode.RemoveFromList();
}

int SkinnedMeshRenderer::GetVisibleRendererCount()
{
    return int(VisibleRenderers().size());
}

bool SkinnedMeshRenderer::NeedsPerFrameTransformUpdate() const
{
    // In these cases the bounds depend on more than this renderer's own transform: on the bones,
    // on a separate root, or on shape weights that can change without any movement.
    return m_UpdateWhenOffscreen || m_RootBone.GetInstanceID() != 0 || !m_BlendShapeWeights.empty();
}

void SkinnedMeshRenderer::BecameVisible()
{
    m_Visible = true;
    if (NeedsPerFrameTransformUpdate())
        MarkTransformDirty();
    UpdateVisibleListMembership(GetGameObjectPtr() != nullptr && IsActive());
    // The frame's skinning pass may already have run without this renderer, so its first Render
    // has to skin by itself. PrepareSkin clears the flag, also when the pass gets there first.
    m_SkinOnNextRender = true;
}

void SkinnedMeshRenderer::BecameInvisible()
{
    m_Visible = false;
    UpdateVisibleListMembership(GetGameObjectPtr() != nullptr && IsActive());
}

void SkinnedMeshRenderer::UpdateRenderer()
{
    const bool active = GetGameObjectPtr() != nullptr && IsActive();
    if (GetEnabled() && active && NeedsPerFrameTransformUpdate())
    {
        // Asks for an update again on each run, so the bounds keep following the bones while the
        // renderer is enabled and active.
        SetPendingUpdate(true);
        MarkTransformDirty();
    }
    UpdateVisibleListMembership(active);
    Super::UpdateRenderer();
}

// ---------------------------------------------------------------------------------------------
// Transform information and bounds

bool SkinnedMeshRenderer::GatherBoneMatrices(Matrix4x4f* out, const Matrix4x4f* base) const
{
    // The caller provides room for one matrix per bone. A missing bone counts as identity, so one
    // lost reference does not stop the skinning; false means that no bone resolved at all, which
    // includes an empty bone list.
    bool any = false;
    for (size_t i = 0; i < m_Bones.size(); ++i)
    {
        Matrix4x4f world;
        if (Transform* bone = m_Bones[i].Deref())
        {
            bone->GetCachedLocalToWorldMatrix(world);
            any = true;
        }
        else
        {
            world.SetIdentity();
        }
        // With a base the result is base * world, which moves the bones into the space of that
        // base, here the root's.
        if (base != nullptr)
            MultiplyMatrices4x4(*base, world, out[i]);
        else
            out[i] = world;
    }
    return any;
}

bool SkinnedMeshRenderer::CalculateBoneBounds(const Matrix4x4f* boneMatrices, int boneCount, Vector3f& min,
    Vector3f& max)
{
    if (m_CachedMesh == nullptr)
        return false;
    const std::vector<MinMaxBox>& boxes = m_CachedMesh->GetCachedBonesBounds();
    // Box i is paired with matrix i, so the counts must agree. The highest bone index must also be
    // covered: a maximum index of 4 needs at least 5 bones.
    if (int(boxes.size()) != boneCount || boneCount <= m_CachedMesh->GetMaxBoneIndex())
        return false;
    for (int i = 0; i < boneCount; ++i)
    {
        const MinMaxBox& box = boxes[size_t(i)];
        if (box.min.x > box.max.x || box.min.y > box.max.y || box.min.z > box.max.z)
            continue; // no vertex uses the bone
        AABB transformed;
        AABB::TransformAABB(BoxFromMinMax(box.min, box.max), boneMatrices[i], transformed);
        // The corners are widened and not reset, so the caller has to start them with EmptyBox.
        min = Min(min, transformed.GetMin());
        max = Max(max, transformed.GetMax());
    }
    return true;
}

void SkinnedMeshRenderer::UpdateTransformInfo()
{
    Transform* root = GetActualRootBone();
    if (root == nullptr)
        return;
    TransformInfo& info = m_TransformInfo;
    Vector3f p;
    Quaternionf q;
    int type = root->GetPositionAndRotationWithTransformType(p, q);

    // A renderer without a mesh is treated like one with bones and takes the branch without scale.
    const bool usesBones = m_CachedMesh == nullptr || !m_CachedMesh->GetSkin().empty();
    if (!usesBones && type != 0)
    {
        // Blend shapes only under a scaled root: the vertices are the mesh's, placed by the full matrix.
        root->GetCachedLocalToWorldMatrix(info.worldMatrix);
        float scale = 1.0f;
        type = ClassifyTransformType(info.worldMatrix, scale);
        info.invScale = 1.0f / scale;
        info.transformType = type;
    }
    else
    {
        // PrepareSkin multiplies by the root's inverse without scale, so the skinned vertices
        // already contain the scale. Only rotation and translation may be applied here, or the
        // scale would count twice.
        info.worldMatrix = TranslationRotation(p, q);
        // The scale bits are dropped with the scale, but mirroring still matters: type 6 is
        // reduced to 4. With more than one bone per vertex the next step turns it back into 6.
        info.transformType = type & kOddNegativeScaleBit;
        info.invScale = 1.0f;
    }
    if (GetBonesPerVertex() != 1)
        info.transformType |= kNonUniformScaleBit; // blended matrices do not keep normals unit length

    const int boneCount = int(m_Bones.size());
    if (m_UpdateWhenOffscreen && usesBones)
    {
        // The world box is taken from the bones as they stand now and then moved into root space.
        // If the bones do not fit the mesh, control goes on to the stored box below.
        MatrixScratch world{size_t(boneCount)};
        GatherBoneMatrices(world.Data(), nullptr);
        Vector3f min, max;
        EmptyBox(min, max);
        if (boneCount != 0 && CalculateBoneBounds(world.Data(), boneCount, min, max))
        {
            info.worldAABB = BoxFromMinMax(min, max);
            AABB::InverseTransformByRotationTranslation(info.worldAABB, p, q, info.localAABB);
            return;
        }
    }

    if (m_DirtyAABB)
    {
        if (!usesBones && m_CachedMesh != nullptr)
        {
            m_AABB = m_CachedMesh->GetLocalAABB();
            m_DirtyAABB = false;
        }
        else
        {
            // This inverse includes the root's scale, so m_AABB is kept in the root's own units.
            // The full matrix at the end puts the scale back.
            const Matrix4x4f rootInverse = root->GetWorldToLocalMatrix();
            MatrixScratch local{size_t(boneCount)};
            const bool resolved = GatherBoneMatrices(local.Data(), &rootInverse);
            Vector3f min, max;
            EmptyBox(min, max);
            if (boneCount != 0 && resolved && CalculateBoneBounds(local.Data(), boneCount, min, max))
            {
                m_AABB = BoxFromMinMax(min, max);
                m_DirtyAABB = false;
            }
            else
            {
                // The dirty flag stays set, so a later update tries again once the bones resolve.
                m_AABB = AABB::zero;
            }
        }
    }

    Vector3f min = m_AABB.GetMin(), max = m_AABB.GetMax();
    if (!m_BlendShapeWeights.empty() && m_CachedMesh != nullptr)
    {
        const std::vector<MeshBlendShape>& shapes = m_CachedMesh->GetShapes();
        // The weights and the shapes can differ in number, so the shorter of the two limits the
        // loop.
        const size_t count = std::min(m_BlendShapeWeights.size(), shapes.size());
        for (size_t i = 0; i < count; ++i)
        {
            // Each shape shifts the corners in proportion to its weight: a minimum of -1 with a
            // delta of -0.4 at weight 0.5 becomes -1.2. m_AABB itself stays unchanged, so the
            // shifts do not add up over the frames.
            min = min + shapes[i].aabbMinDelta * m_BlendShapeWeights[i];
            max = max + shapes[i].aabbMaxDelta * m_BlendShapeWeights[i];
        }
    }
    const AABB box = BoxFromMinMax(min, max);
    // With no scale and no mirroring, rotation and translation place the box completely.
    if (type == 0)
    {
        info.localAABB = box;
        AABB::TransformByRotationTranslation(box, p, q, info.worldAABB);
        return;
    }
    Matrix4x4f full;
    root->GetCachedLocalToWorldMatrix(full);
    AABB::TransformAABB(box, full, info.worldAABB);
    // The world box uses the full matrix. For the local box the root's rotation and translation
    // are taken out again, which leaves its scale: under a root scaled by 2, a box of extent 1
    // gets a local extent of 2.
    Matrix4x4f inverseTR, toLocal;
    Matrix4x4f::InvertAffine(TranslationRotation(p, q), inverseTR);
    MultiplyMatrices4x4(inverseTR, full, toLocal);
    AABB::TransformAABB(box, toLocal, info.localAABB);
}

// ---------------------------------------------------------------------------------------------
// Skinning

void SkinnedMeshRenderer::DeleteSkinVBO()
{
    if (m_SkinVBO == nullptr)
        return;
    // The renderer can outlive the graphics device. In that case the pointer is simply forgotten.
    if (IsGfxDevice())
        GetGfxDevice().DeleteVBO(m_SkinVBO);
    m_SkinVBO = nullptr;
}

bool SkinnedMeshRenderer::PrepareSkin(SkinMeshInfo& info, uint32_t requiredChannels, bool manageBuffer)
{
    // Cleared before any test, so a failed preparation also uses up the request.
    m_SkinOnNextRender = false;
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr || mesh->GetVertexData().GetDataPtr() == nullptr)
        return false;

    const int boneCount = int(m_Bones.size());
    // No bones at all is valid, as for a mesh with blend shapes only. Otherwise there must be one
    // bind pose per bone, and a maximum bone index of 4 needs at least 5 bones, or vertices would
    // read matrices past the end.
    if (boneCount != 0
        && (size_t(boneCount) != mesh->GetBindposes().size() || boneCount <= mesh->GetMaxBoneIndex()))
    {
        ErrorAtLine("Number of bind poses doesn't match number of bones in skinned mesh.", __LINE__, GetInstanceID());
        return false;
    }

    info.bonesPerVertex = GetBonesPerVertex();
    info.boneCount = boneCount;
    info.vertexCount = int32_t(mesh->GetVertexCount());
    if (boneCount != 0)
    {
        info.influences = mesh->GetSkinInfluence(info.bonesPerVertex);
        if (info.influences == nullptr)
        {
            // Bind poses without skin data: nothing to blend, the stream is copied.
            info.boneCount = 0;
        }
        else
        {
            Transform* root = GetActualRootBone();
            // The final matrix of a bone is rootInverse * boneWorld * bindPose: from the mesh to
            // the bone, out to the world and back into root space. Leaving the root's scale out of
            // the inverse matches the world matrix set by UpdateTransformInfo.
            const Matrix4x4f rootInverse = root != nullptr ? root->GetWorldToLocalMatrixNoScale() : IdentityMatrix();
            MatrixScratch world{size_t(boneCount)};
            // Some missing bones are tolerated, but with none resolved there is no pose to show.
            if (!GatherBoneMatrices(world.Data(), nullptr))
                return false;
            info.AllocateBoneMatrices(boneCount);
            MultiplyMatrixArrayWithBase4x4(rootInverse, world.Data(), mesh->GetBindposes().data(), info.boneMatrices,
                boneCount);
        }
    }

    // A buffer that was never given the dynamic mode is replaced, also when not managing it.
    bool created = false;
    const bool replace = m_SkinVBO != nullptr && m_SkinVBO->GetVertexStreamMode(0) == kStreamModeNoAccess;
    if (replace)
        DeleteSkinVBO();
    // A caller that does not manage the buffer gets a new one only as a replacement, never as the
    // first.
    if ((replace || (manageBuffer && m_SkinVBO == nullptr)) && IsGfxDevice())
    {
        m_SkinVBO = GetGfxDevice().CreateVBO();
        if (m_SkinVBO != nullptr)
        {
            m_SkinVBO->SetVertexStreamMode(0, kStreamModeDynamic);
            m_SkinVBO->SetIndicesDynamic(false);
            created = true;
        }
    }

    // The mask is read after this call so that a colour channel it may add is included. The vertex
    // pointers below are taken afterwards for the same reason.
    mesh->EnsureColorChannel(requiredChannels);
    m_ChannelMask = mesh->GetAvailableChannels();

    const VertexData& vertices = mesh->GetVertexData();
    const StreamInfo& stream = vertices.GetStream(0);
    info.inVertices = vertices.GetDataPtr() + stream.offset;
    // The output keeps the layout of stream 0, so both strides are equal.
    info.inStride = info.outStride = stream.stride;
    // Only float channels of stream 0 can be skinned in place.
    const auto skinnable = [&](int channel) {
        const ChannelInfo& c = vertices.GetChannel(channel);
        return c.IsValid() && c.stream == 0 && c.format == kChannelFormatFloat;
    };
    // A normal or tangent stored in another format or stream is left out of the skinning.
    info.hasNormals = skinnable(kShaderChannelNormal);
    info.hasTangents = skinnable(kShaderChannelTangent);
    info.normalOffset = vertices.GetChannel(kShaderChannelNormal).offset;
    info.tangentOffset = vertices.GetChannel(kShaderChannelTangent).offset;
    // Extra channels are reported, but the preparation goes on.
    if ((stream.channelMask & ~kSkinnedStreamChannels) != 0)
    {
        char message[128];
        std::snprintf(message, sizeof message,
            "Skinned mesh stream should contain only positions, normals and tangents. channelMask was %lx",
            static_cast<unsigned long>(stream.channelMask));
        ErrorAtLine(message, __LINE__);
    }

    // Copying the whole mesh is needed only when its data changed or the buffer lost its contents.
    // In other frames the skinning rewrites the vertices alone.
    if (m_SkinVBO != nullptr && (manageBuffer || created) && (m_SkinDirty || m_SkinVBO->IsVertexBufferLost()))
    {
        mesh->CopyToVBO(m_ChannelMask, *m_SkinVBO);
        m_SkinDirty = false;
    }
    // May be null without a device. The preparation still succeeds, because BakeMesh needs no
    // buffer.
    info.vertexBuffer = m_SkinVBO;
    return true;
}

bool SkinnedMeshRenderer::SkinNow(uint32_t requiredChannels)
{
    GfxDevice& device = GetGfxDevice();
    const uint32_t fence = uint32_t(device.GetNextFence());
    // BeginSkinning is called before it is known whether the preparation succeeds, so EndSkinning
    // has to follow on both paths.
    device.BeginSkinning(1);
    SkinMeshInfo info;
    info.Clear();
    const bool prepared = PrepareSkin(info, requiredChannels, true);
    if (prepared)
    {
        // The mesh remembers the fence because the device reads its vertices as the source of the
        // skinning.
        m_CachedMesh->SetCurrentFence(fence);
        device.SkinMesh(info, m_SkinVBO);
    }
    else
    {
        info.ReleaseBoneMatrices();
    }
    device.EndSkinning();
    return prepared;
}

void SkinnedMeshRenderer::UpdateAllSkinnedMeshes()
{
    FramePass& pass = Pass();
    pass.renderers.clear();
    List<SkinnedMeshRenderer>& list = VisibleRenderers();
    // Sized for the whole list before the loop, so the array does not move while a reference into
    // it is held.
    pass.requests.resize(list.size());
    size_t ready = 0;
    for (const ListNode<SkinnedMeshRenderer>* node = list.front(); node != nullptr && node != list.end();
         node = node->GetNext())
    {
        SkinnedMeshRenderer& renderer = *node->GetOwner();
        SkinMeshInfo& info = pass.requests[ready];
        info.Clear();
        if (renderer.PrepareSkin(info, renderer.m_ChannelMask, true))
        {
            pass.renderers.push_back(&renderer);
            ++ready;
        }
        else
        {
            // The slot is not counted, so the next renderer clears and reuses it. With three
            // renderers and the second failing, the requests end up in slots 0 and 1.
            info.ReleaseBoneMatrices();
        }
    }
    // The device's skinning block is opened only when there is work, and by now the exact number
    // of requests is known.
    if (ready == 0)
        return;
    GfxDevice& device = GetGfxDevice();
    const uint32_t fence = uint32_t(device.GetNextFence());
    device.BeginSkinning(int(ready));
    for (size_t i = 0; i < ready; ++i)
    {
        SkinnedMeshRenderer& renderer = *pass.renderers[i];
        renderer.m_CachedMesh->SetCurrentFence(fence);
        device.SkinMesh(pass.requests[i], renderer.m_SkinVBO);
    }
    device.EndSkinning();
}

void SkinnedMeshRenderer::Render(int subMeshIndex, const ChannelAssigns& channels)
{
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr)
        return;
    if (mesh->GetSkin().empty() && mesh->GetShapes().empty())
    {
        ErrorAtLine("SkinnedMeshRenderer requires a mesh with skinning or blendshape information.", __LINE__,
            GetInstanceID());
        return;
    }
    // Normally the pass has filled the buffer already. Skinning here covers a renderer that has
    // just become visible, a changed mesh, and a buffer that is missing or lost.
    if (m_SkinOnNextRender || m_SkinDirty || m_SkinVBO == nullptr || m_SkinVBO->IsVertexBufferLost())
        if (!SkinNow(channels.GetSourceMap()))
            return;
    // The preparation can succeed without a buffer, so it is tested again before drawing.
    if (m_SkinVBO != nullptr)
        DrawVBOSubset(*m_SkinVBO, *mesh, channels, subMeshIndex);
}

void SkinnedMeshRenderer::BakeMesh(Mesh& target)
{
    Mesh* source = m_CachedMesh;
    if (source == nullptr)
        return;
    const PPtr<Transform> savedRoot = m_RootBone;
    // With the root bone cleared, GetActualRootBone falls back to the game object's own transform,
    // so the baked vertices are relative to the object. The saved bone must be restored on each
    // way out.
    m_RootBone = PPtr<Transform>();
    SkinMeshInfo info;
    info.Clear();
    if (PrepareSkin(info, source->GetAvailableChannels(), false))
    {
        // Earlier work on the target has to finish before its vertices are overwritten.
        target.WaitOnFence();
        // The baked vertices are final, so the target must not carry weights that could deform
        // them again.
        target.SetBoneWeights(nullptr, 0);
        const uint32_t vertexCount = source->GetVertexCount();
        // The source's streams, so that the skinned stream 0 is written straight into the target.
        VertexData& out = target.GetVertexDataForWriting();
        out.Resize(vertexCount, m_ChannelMask, source->GetStreamAssignment(), source->GetFormatSet());
        const VertexData& in = source->GetVertexData();
        // The skinning writes with the source's stride and offsets. If the target's stream 0 came
        // out with another layout, writing into it would scramble the vertices, so the deformation
        // is skipped.
        const bool sameStream0 = out.GetStream(0).stride == in.GetStream(0).stride
            && out.GetStream(0).channelMask == in.GetStream(0).channelMask;
        if (sameStream0 && out.GetDataPtr() != nullptr)
        {
            info.outVertices = out.GetDataPtr() + out.GetStream(0).offset;
            DeformSkinnedMesh(info);
            // Colours and texture coordinates live outside the skinned stream.
            const uint32_t copied = m_ChannelMask & ~in.GetStream(0).channelMask;
            if (copied != 0)
                VertexData::CopyChannels(vertexCount, copied, in.GetChannels(), in.GetStreams(), in.GetDataPtr(),
                    out.GetChannels(), out.GetStreams(), out.GetDataPtr());
        }
        info.ReleaseBoneMatrices();

        std::vector<SubMesh> subMeshes = source->GetSubMeshes();
        target.SetSubMeshCount(uint32_t(subMeshes.size()));
        // One index buffer is reused for all sub-meshes.
        Mesh::TemporaryIndices indices;
        for (uint32_t s = 0; s < subMeshes.size(); ++s)
        {
            source->GetIndices(indices, s);
            target.SetIndices(indices.data(), uint32_t(indices.size()), s,
                static_cast<GfxPrimitiveType>(subMeshes[s].topology), 0);
        }
        target.SetChannelsDirty(m_ChannelMask, true);

        const int boneCount = int(m_Bones.size());
        Transform* root = GetActualRootBone();
        if (boneCount != 0 && root != nullptr)
        {
            // The bounds use the same inverse without scale as the baked vertices, here still with
            // the object's own transform as root. Without bones no bounds are set at this point.
            const Matrix4x4f rootInverse = root->GetWorldToLocalMatrixNoScale();
            MatrixScratch local{size_t(boneCount)};
            GatherBoneMatrices(local.Data(), &rootInverse);
            Vector3f min, max;
            EmptyBox(min, max);
            if (CalculateBoneBounds(local.Data(), boneCount, min, max))
                target.SetBounds(BoxFromMinMax(min, max));
        }
    }
    else
    {
        info.ReleaseBoneMatrices();
    }
    // Both branches lead here, and nothing after the swap returns early.
    m_RootBone = savedRoot;
}

MeshServices& GetSkinnedMeshServices()
{
    class SkinningPass final : public MeshServices
    {
    public:
        void UpdateSkinnedMeshes() override { SkinnedMeshRenderer::UpdateAllSkinnedMeshes(); }
    };
    // One shared instance without state; the returned reference stays valid until the program
    // ends.
    static SkinningPass pass;
    return pass;
}
} // namespace Tarne
