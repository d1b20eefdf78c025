/*
 * Draws a particle system, and the descendant systems that have no renderer of their own, as quads
 * or as mesh copies. Render handles one renderer, RenderBatch packs several into shared vertex
 * chunks; both first wait for the particle jobs, count the tree's particles and pass that total to
 * DrawParticles. There the tree is merged if children contribute, colours and sizes are evaluated,
 * particles are sorted and vertices written. Counting, merging and bounds share one tree walk, so
 * particle counts must stay unchanged from count to draw. Bounds arrive separately, through the
 * hooks that InstallRendererHooks registers.
 */
#include "Runtime/ParticleSystem/ParticleSystemRenderer.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Mesh/TriangleStrips.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/Quaternionf.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace Tarne
{
namespace
{
// One particle with every optional array: the working copy of a merged tree.
constexpr size_t kWorkingBytesPerParticle = 84;
constexpr size_t kStackSortBytes = 2000;

// The cast relies on the query returning only components of the class asked for. Callers have to
// expect null, both for a null object and for one without a system.
ParticleSystem* SystemOf(GameObject* go)
{
    return go != nullptr ? static_cast<ParticleSystem*>(go->QueryComponentDerivedFrom(ParticleSystem::kClassID))
                         : nullptr;
}

ParticleSystemRenderer* RendererOf(GameObject* go)
{
    return go != nullptr ? static_cast<ParticleSystemRenderer*>(
                               go->QueryComponentDerivedFrom(ParticleSystemRenderer::kClassID))
                         : nullptr;
}

Transform* TransformOf(ParticleSystem& system)
{
    GameObject* go = system.GetGameObjectPtr();
    return go != nullptr ? go->QueryTransform() : nullptr;
}

// Visits the systems drawn with root's renderer: root, then in child order every descendant
// system whose game object has no renderer of its own. A child without a system ends its branch.
template <class F>
void VisitChildSystems(ParticleSystem& system, F&& visit)
{
    Transform* transform = TransformOf(system);
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        GameObject* go = child != nullptr ? child->GetGameObjectPtr() : nullptr;
        ParticleSystem* childSystem = SystemOf(go);
        // A child with its own renderer is left out with everything below it, because that
        // renderer walks the branch as its own root. With A over B over C, where only A and C have
        // renderers, A draws A and B, and C draws itself.
        if (childSystem == nullptr || RendererOf(go) != nullptr)
            continue;
        visit(*childSystem);
        VisitChildSystems(*childSystem, visit);
    }
}

// Parents come before their children, and a root without a transform is still visited.
// CountTreeParticles and the merge in DrawParticles both use this walk, which is why the merge
// offsets end exactly at the counted total.
template <class F>
void VisitTree(ParticleSystem& root, F&& visit)
{
    visit(root);
    VisitChildSystems(root, visit);
}

// Gives the live and the pending arrays of the whole tree a rotation axis, so that the two sets
// keep the same optional array. Systems that already have it are left as they are.
void EnsureTreeRotationAxes(ParticleSystem& root)
{
    VisitTree(root, [](ParticleSystem& system) {
        if (!system.GetParticles().hasRotationAxis)
            system.GetParticles().EnableRotationAxis();
        if (!system.GetPendingParticles().hasRotationAxis)
            system.GetPendingParticles().EnableRotationAxis();
    });
}

// Scale is left out, as in GetWorldAABB, which also applies only rotation and translation. A
// system without a transform gets the identity.
Matrix4x4f EmitterMatrix(ParticleSystem& system)
{
    Transform* transform = TransformOf(system);
    return transform != nullptr ? transform->GetLocalToWorldMatrixNoScale() : IdentityMatrix4x4();
}

ParticleCameraValues CurrentCameraValues()
{
    ParticleCameraValues values;
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
    {
        // Without a camera nothing limits the size.
        values.orthographic = true;
        values.farPlaneWidth = std::numeric_limits<float>::max();
        return values;
    }
    values.farPlaneWidth = camera->GetFarPlaneWorldWidth();
    values.farClip = camera->GetFar();
    values.orthographic = camera->GetOrthographic();
    values.velocity = camera->GetVelocity();
    return values;
}

// The render data of one draw: colours and sizes of n particles, frames when the sheet needs them.
struct OwnedRenderData
{
    // At least one element is allocated even for n = 0, while capacity keeps the real n.
    std::unique_ptr<ColorRGBA32[]> colors;
    std::unique_ptr<float[]> sizes;
    ParticleRenderData data;

    explicit OwnedRenderData(int n) : colors(new ColorRGBA32[size_t(std::max(n, 1))]), sizes(new float[size_t(std::max(n, 1))])
    {
        data.colors = colors.get();
        data.sizes = sizes.get();
        data.capacity = n;
    }
    // frames is a raw pointer inside data, made by MakeFrames, so it has to be released here with
    // the same memory label.
    ~OwnedRenderData()
    {
        if (data.frames != nullptr)
            TARNE_FREE(kMemParticles, data.frames);
    }
    // A copy would hold the same frames pointer and release it a second time.
    OwnedRenderData(const OwnedRenderData&) = delete;
    OwnedRenderData& operator=(const OwnedRenderData&) = delete;

    // Can be called once per system of a tree: only the first call allocates. The zero fill
    // matters in a merged draw, where systems without a sheet share the array with systems that
    // have one and keep frame 0.
    void MakeFrames()
    {
        if (data.frames == nullptr)
        {
            data.frames = static_cast<float*>(
                TARNE_MALLOC_ALIGNED(kMemParticles, sizeof(float) * size_t(std::max(data.capacity, 1)), 16));
            std::fill(data.frames, data.frames + data.capacity, 0.0f);
        }
    }
};

// key holds the sort key at first and the particle's target rank later; index is the particle's
// place before sorting.
struct SortPair
{
    int32_t key;
    int32_t index;
};

void DrawMeshCopies(ParticleSystemRenderer& renderer, const ParticleArrays& particles,
                    const ParticleRenderData& renderData, int n, const Matrix4x4f& view, const Matrix4x4f& model,
                    const ChannelAssigns& channels)
{
    ParticleMeshSource sources[ParticleSystemRenderer::kMeshSlots];
    int meshCount = 0;
    for (int k = 0; k < ParticleSystemRenderer::kMeshSlots; ++k)
    {
        Mesh* mesh = renderer.GetCachedMesh(k);
        const std::vector<uint16_t>& indices = renderer.GetMeshIndices(k);
        // CacheMeshes packs its slots from the front, so the first slot without indices, mesh or
        // positions ends the list. meshCount is therefore also the number of meshes particles can
        // pick from.
        if (indices.empty() || mesh == nullptr || !mesh->HasChannel(kShaderChannelVertex))
            break;
        const VertexData& vd = mesh->GetVertexData();
        ParticleMeshSource& s = sources[meshCount++];
        s.vertexCount = int(mesh->GetVertexCount());
        // An absent channel leaves pointer and stride untouched; FillParticleMeshDefaults then
        // deals with the gaps, so it has to run after all five calls.
        const auto channel = [&](int c, const uint8_t*& pointer, int& stride) {
            if (vd.HasChannel(c))
            {
                pointer = vd.GetChannelPointer(c);
                stride = int(vd.GetChannelStride(c));
            }
        };
        channel(kShaderChannelVertex, s.position, s.positionStride);
        channel(kShaderChannelNormal, s.normal, s.normalStride);
        channel(kShaderChannelTangent, s.tangent, s.tangentStride);
        channel(kShaderChannelColor, s.color, s.colorStride);
        channel(kShaderChannelTexCoord0, s.texcoord0, s.texcoord0Stride);
        FillParticleMeshDefaults(s);
        // Rounds down to whole triangles: 100 indices become 99.
        s.indexCount = int(indices.size() / 3 * 3);
        s.indices = indices.data();
    }
    if (meshCount == 0)
        return;

    // Bit 0x20 brings bit 2 with it, so mask ends as 0, 2 or 0x22. A source map of 0x21, for
    // example, gives 0x20 and then 0x22.
    uint32_t mask = channels.GetSourceMap() & 0x22u;
    if ((mask & 0x20u) != 0)
        mask |= 2u;
    const uint32_t channelSet = mask | kParticleMeshBaseChannels;
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    const bool hasAxes = particles.hasRotationAxis;

    int i = 0;
    // Each pass measures a group of particles, requests one chunk of exactly that size, fills it
    // and draws it. With a limit of 65536 and a mesh of 30000 vertices, two particles (60000)
    // share a group and the third, which would make 90000, opens the next.
    while (i < n)
    {
        // A particle joins the group only while its whole mesh still fits the 16-bit indices; a
        // mesh beyond 65536 vertices can never be drawn and is skipped.
        uint32_t vertexTotal = 0, indexTotal = 0;
        int end = i;
        while (end < n)
        {
            const ParticleMeshSource& s = sources[PickParticleMesh(particles.seed[end], meshCount)];
            const uint32_t v = uint32_t(s.vertexCount), x = uint32_t(s.indexCount);
            if (v > ParticleSystemRenderer::kMaxGroupVertices)
            {
                // An oversized mesh at the start of a group moves both i and end past it, so the
                // group stays empty and begins at the next particle. In the middle of a group it
                // ends the group, and the next pass skips it here.
                if (end == i)
                {
                    ++i;
                    ++end;
                    continue;
                }
                break;
            }
            // The first particle of a group is taken without this test. Otherwise a mesh with more
            // indices than the group limit would leave end at i, and the outer loop would never
            // advance.
            if (end > i
                && (vertexTotal + v > ParticleSystemRenderer::kMaxGroupVertices
                    || indexTotal + x > ParticleSystemRenderer::kMaxGroupIndices))
                break;
            vertexTotal += v;
            indexTotal += x;
            ++end;
        }
        // Reached when the remaining particles were all skipped; i is then n and the loop ends.
        if (end == i)
            continue;
        void* vertices = nullptr;
        void* indices = nullptr;
        // A failed chunk also gives up the groups that would follow.
        if (!vbo.GetChunk(channelSet, vertexTotal, indexTotal, kDrawIndexedTriangles, &vertices, &indices)
            || vertices == nullptr || indices == nullptr)
            return;
        uint8_t* out = static_cast<uint8_t*>(vertices);
        uint16_t* outIndices = static_cast<uint16_t*>(indices);
        uint32_t written = 0;
        for (int p = i; p < end; ++p)
        {
            // Has to pick the same mesh as the measuring pass, since the chunk was sized from that
            // choice. The pick depends only on seed and meshCount, and neither changes in between.
            const ParticleMeshSource& s = sources[PickParticleMesh(particles.seed[p], meshCount)];
            if (s.vertexCount > int(ParticleSystemRenderer::kMaxGroupVertices))
                continue;
            // Two matrices are needed: sized places the vertices, while rotation carries no
            // particle size for the directions. Without an axis array the particle turns about the
            // y axis.
            Matrix4x4f rotation, sized;
            GetParticleMeshMatrices(particles.position[p], hasAxes ? particles.rotationAxis[p] : Vector3f(0, 1, 0),
                                    particles.rotation[p], renderData.sizes[p], rotation, sized);
            WriteMeshVertices(s, renderData.colors[p], sized, rotation, mask, out);
            // Mesh indices start at 0 for each copy, so they are moved up by the vertices already
            // in the chunk: index 5 of the third copy of a 24-vertex mesh becomes 53. The group
            // limit keeps the result within 16 bits.
            for (int k = 0; k < s.indexCount; ++k)
                *outIndices++ = uint16_t(s.indices[k] + written);
            written += uint32_t(s.vertexCount);
        }
        vbo.ReleaseChunk(written, uint32_t(outIndices - static_cast<uint16_t*>(indices)));
        // Mesh vertices are written in the particles' own frame, so the device has to apply model
        // and view. Quads differ: their vertices already include both.
        device.SetViewMatrix(view);
        device.SetWorldMatrix(model);
        vbo.DrawChunk(channels);
        i = end;
    }
}
} // namespace

ParticleSystemRenderer::ParticleSystemRenderer(MemLabelId memLabel, ObjectCreationMode mode)
    : Renderer(kRendererParticleSystem, memLabel, mode)
{
    // Not in the renderer scene until a system on the game object asks for it.
    SetVisible(false);
}

ParticleSystemRenderer::~ParticleSystemRenderer() = default;

namespace
{
// Looks only at the system's own game object, not at the ancestor whose renderer may draw it. On
// false, values is left untouched.
bool GetRendererValuesOf(const ParticleSystem& system, ParticleRendererValues& values)
{
    const ParticleSystemRenderer* renderer = RendererOf(system.GetGameObjectPtr());
    if (renderer == nullptr)
        return false;
    values.renderMode = renderer->GetSettings().m_RenderMode;
    values.velocityScale = renderer->GetSettings().m_VelocityScale;
    values.lengthScale = renderer->GetSettings().m_LengthScale;
    return true;
}

// The box passed in is not used: the renderer covers a whole tree, so the bounds are gathered
// again from every system it draws. A child without a renderer returns early, and its box is taken
// in when bounds are applied for the root.
void ApplyBounds(ParticleSystem& system, const MinMaxAABB&)
{
    ParticleSystemRenderer* renderer = RendererOf(system.GetGameObjectPtr());
    if (renderer == nullptr)
        return;
    MinMaxAABB box;
    ParticleSystemRenderer::ComputeTreeBounds(system, box, true);
    renderer->SetLocalBounds(box.ToAABB());
}

// Needs static lifetime, because SetParticleRendererAccess is given its address and not a copy.
const ParticleRendererAccess kRendererAccess{&GetRendererValuesOf, &ApplyBounds};
} // namespace

void ParticleSystemRenderer::InstallRendererHooks()
{
    SetParticleRendererAccess(&kRendererAccess);
    SetBatchRoutine(kRendererParticleSystem, &ParticleSystemRenderer::RenderBatch);
}

// Clears both hooks that InstallRendererHooks sets; the two functions have to be kept in step.
void ParticleSystemRenderer::RemoveRendererHooks()
{
    SetParticleRendererAccess(nullptr);
    SetBatchRoutine(kRendererParticleSystem, nullptr);
}

void ParticleSystemRenderer::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    // Runs after the base class has awoken, and turns the mesh references that were read in into
    // the pointers and index lists used for drawing.
    CacheMeshes();
}

void ParticleSystemRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    // Written as a negated comparison so that NaN, which fails every comparison, becomes 0 just as
    // negative values do.
    if (!(m_Settings.m_MaxParticleSize > 0.0f))
        m_Settings.m_MaxParticleSize = 0.0f;
    // Clamps to 0..1, with NaN ending at 0: 1.7 becomes 1 and -0.2 becomes 0.
    m_Settings.m_NormalDirection = m_Settings.m_NormalDirection > 0.0f ? std::min(m_Settings.m_NormalDirection, 1.0f)
                                                                       : 0.0f;
}

void ParticleSystemRenderer::Reset()
{
    Super::Reset();
    m_Settings = ParticleRendererSettings();
    m_LocalBounds = AABB::zero;
}

// The strings are the stored names and are independent of the member names: the four elements of
// m_Meshes are stored as separate entries, the first of them without a number.
template <class TransferFunction>
void ParticleSystemRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Settings.m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_Settings.m_MaxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_Settings.m_CameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_Settings.m_VelocityScale, "m_VelocityScale");
    transfer.Transfer(m_Settings.m_LengthScale, "m_LengthScale");
    transfer.Transfer(m_Settings.m_SortingFudge, "m_SortingFudge");
    transfer.Transfer(m_Settings.m_NormalDirection, "m_NormalDirection");
    transfer.Transfer(m_Settings.m_SortMode, "m_SortMode");
    transfer.Transfer(m_Meshes[0], "m_Mesh");
    transfer.Transfer(m_Meshes[1], "m_Mesh1");
    transfer.Transfer(m_Meshes[2], "m_Mesh2");
    transfer.Transfer(m_Meshes[3], "m_Mesh3");
}

TARNE_IMPLEMENT_TRANSFERS(ParticleSystemRenderer)

void ParticleSystemRenderer::RendererBecameVisible()
{
    Super::RendererBecameVisible();
    if (ParticleSystem* system = SystemOf(GetGameObjectPtr()))
        system->ResumeAfterCull();
}

// Counterpart of RendererBecameVisible: the system may stop simulating while unseen and is resumed
// there. Only the system on this game object is told, not the children drawn with it.
void ParticleSystemRenderer::RendererBecameInvisible()
{
    Super::RendererBecameInvisible();
    if (ParticleSystem* system = SystemOf(GetGameObjectPtr()))
        system->CullIfInvisible();
}

void ParticleSystemRenderer::UpdateLocalAABB()
{
    m_TransformInfo.localAABB = GetLocalAABB();
}

// m_LocalBounds is relative to the root's position and rotation, as ComputeTreeBounds leaves it,
// so those two are all that is applied. Without a transform the local box is returned unchanged.
AABB ParticleSystemRenderer::GetWorldAABB() const
{
    Transform* transform = GetRenderTransform();
    if (transform == nullptr)
        return m_LocalBounds;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    AABB world;
    AABB::TransformByRotationTranslation(m_LocalBounds, position, rotation, world);
    return world;
}

// Storing the box is not enough: the dirty flag and the pending update are what bring the new
// bounds to the scene later.
void ParticleSystemRenderer::SetLocalBounds(const AABB& box)
{
    m_LocalBounds = box;
    m_BoundsDirty = true;
    SetPendingUpdate(true);
}

// This is where a renderer, hidden since its constructor, becomes visible, once a system is found
// beside it. Without a system the pending request is dropped instead.
void ParticleSystemRenderer::UpdateRenderer()
{
    if (SystemOf(GetGameObjectPtr()) != nullptr)
    {
        SetVisible(true);
        MarkSceneNodeDirty();
    }
    else
    {
        SetPendingUpdate(false);
    }
    Super::UpdateRenderer();
}

// Packs the usable meshes to the front and keeps m_CachedMeshes and m_MeshIndices in step. If slot
// 0 is empty, slot 2 has two submeshes, and slots 1 and 3 are usable, the result is slot 1's mesh
// at 0 and slot 3's at 1. The cached pointers are not owned, so this has to run again when
// m_Meshes changes.
void ParticleSystemRenderer::CacheMeshes()
{
    for (int k = 0; k < kMeshSlots; ++k)
    {
        m_CachedMeshes[k] = nullptr;
        m_MeshIndices[k].clear();
    }
    int next = 0;
    for (int k = 0; k < kMeshSlots; ++k)
    {
        Mesh* mesh = m_Meshes[k].Deref();
        if (mesh == nullptr || mesh->GetSubMeshCount() != 1)
            continue;
        std::vector<uint16_t>& out = m_MeshIndices[next];
        m_CachedMeshes[next++] = mesh;
        Mesh::TemporaryIndices indices;
        mesh->GetIndices(indices, 0);
        const int topology = mesh->GetSubMesh(0).topology;
        if (topology == kPrimitiveTriangles)
        {
            out.assign(indices.begin(), indices.end());
        }
        else if (topology == kPrimitiveTriangleStrip)
        {
            std::vector<uint16_t> strip(indices.begin(), indices.end());
            // The output has to be sized before the conversion, which writes through a bare
            // pointer. Other topologies leave the list empty, and DrawMeshCopies stops at such a
            // slot.
            out.resize(size_t(CountStripTriangles(strip.data(), uint32_t(strip.size()))) * 3);
            ConvertStripToTriangles(strip.data(), uint32_t(strip.size()), out.data());
        }
    }
}

// Turns a depth or age into an integer in steps of 1/40000, so 1.5 gives 60000. NaN gives 0, which
// keeps the order consistent for std::sort; out-of-range values are caught before the cast, where
// they would be undefined.
int32_t ParticleSystemRenderer::SortKey(float value)
{
    // Keys of depths beyond 53,687 units would pass the 32-bit range: they saturate.
    const double key = double(value) * 40000.0;
    if (!(key == key))
        return 0;
    if (key >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (key <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(key);
}

// Reorders the particle arrays in place, lowest key first, and carries renderData along if it is
// given. Pass null when the render values are evaluated afterwards. Particles with equal keys come
// out in no fixed order.
void ParticleSystemRenderer::SortParticles(const Matrix4x4f& matrix, ParticleArrays& particles, int mode,
                                           ParticleRenderData* renderData)
{
    if (mode != kSortByDistance && mode != kSortYoungestFirst && mode != kSortOldestFirst)
        return;
    const int n = particles.GetCount();
    if (n < 2)
        return;
    alignas(16) uint8_t stack[kStackSortBytes];
    std::unique_ptr<SortPair[]> heap;
    SortPair* pairs = reinterpret_cast<SortPair*>(stack);
    // A pair takes 8 bytes, so 248 particles (1984 + 15 = 1999) still use the stack buffer and 249
    // (2007) go to the heap.
    if (size_t(n) * sizeof(SortPair) + 15 >= kStackSortBytes)
    {
        heap.reset(new SortPair[size_t(n)]);
        pairs = heap.get();
    }
    // The third row of the matrix yields view-space z. The translation is left out because it
    // would add the same amount to every particle.
    const float m2 = matrix[2], m6 = matrix[6], m10 = matrix[10];
    for (int i = 0; i < n; ++i)
    {
        float value;
        if (mode == kSortByDistance)
        {
            const Vector3f& p = particles.position[i];
            value = m2 * p.x + m6 * p.y + m10 * p.z;
        }
        else
        {
            const float age = particles.startLifetime[i] - particles.lifetime[i];
            // Keys sort upwards, so age itself puts the youngest first and negated age the oldest.
            value = mode == kSortYoungestFirst ? age : -age;
        }
        pairs[i] = {SortKey(value), i};
    }
    std::sort(pairs, pairs + n, [](const SortPair& a, const SortPair& b) { return a.key < b.key; });
    // pairs[i].key becomes the rank of particle i, then the cycles of the permutation are followed.
    for (int rank = 0; rank < n; ++rank)
        pairs[pairs[rank].index].key = rank;
    // Each swap brings particle i to its final place j, so fewer than n swaps are needed. Keys 30,
    // 10, 20 give ranks 2, 0, 1; swapping 0 with 2 leaves ranks 1, 0, 2, and swapping 0 with 1
    // leaves 0, 1, 2, with the particles now in the order 10, 20, 30.
    for (int i = 0; i < n; ++i)
    {
        while (pairs[i].key != i)
        {
            const int j = pairs[i].key;
            particles.Swap(i, j);
            if (renderData != nullptr)
            {
                std::swap(renderData->colors[i], renderData->colors[j]);
                std::swap(renderData->sizes[i], renderData->sizes[j]);
                if (renderData->frames != nullptr)
                    std::swap(renderData->frames[i], renderData->frames[j]);
            }
            // Ranks travel with their particles; without this the loop would never see key i
            // arrive.
            std::swap(pairs[i].key, pairs[j].key);
        }
    }
}

int ParticleSystemRenderer::CountTreeParticles(ParticleSystem& system)
{
    int total = 0;
    VisitTree(system, [&](ParticleSystem& s) { total += s.GetParticleCount(); });
    return total;
}

// Gathers the tree's boxes in the root's frame. With isRoot the first box replaces whatever box
// held; otherwise every system widens the box passed in, which must then already be valid.
void ParticleSystemRenderer::ComputeTreeBounds(ParticleSystem& root, MinMaxAABB& box, bool isRoot)
{
    Transform* rootTransform = TransformOf(root);
    Vector3f rootPosition(0, 0, 0);
    Quaternionf rootRotation = Quaternionf::identity();
    if (rootTransform != nullptr)
        rootTransform->GetPositionAndRotation(rootPosition, rootRotation);
    bool first = isRoot;
    VisitTree(root, [&](ParticleSystem& system) {
        const ParticleSystemRunState& state = system.GetState();
        AABB local = MinMaxAABB(state.boundsMin, state.boundsMax).ToAABB();
        // Such a system simulates in world space, so its box is first brought into the root's
        // frame.
        if (!system.GetSettings().moveWithTransform)
        {
            AABB carried;
            AABB::InverseTransformByRotationTranslation(local, rootPosition, rootRotation, carried);
            local = carried;
        }
        const MinMaxAABB mm = MinMaxAABB::FromAABB(local);
        if (first)
        {
            box = mm;
            first = false;
            return;
        }
        for (int k = 0; k < 3; ++k)
        {
            box.m_Min[k] = std::min(box.m_Min[k], mm.m_Min[k]);
            box.m_Max[k] = std::max(box.m_Max[k], mm.m_Max[k]);
        }
    });
}

void ParticleSystemRenderer::Render(int /*subsetIndex*/, const ChannelAssigns& channels)
{
    // Has to come before the count: running jobs could still change the particle arrays.
    ParticleSystem::SyncJobs();
    ParticleSystem* system = SystemOf(GetGameObjectPtr());
    if (system == nullptr)
        return;
    const int total = CountTreeParticles(*system);
    if (total == 0)
        return;
    DrawParticles(*system, *this, channels, nullptr, total);
}

// total has to be the tree's count from CountTreeParticles. With outVertices, quad modes only
// write 4 * total vertices there and leave drawing to the caller; with null the function requests
// chunks and draws by itself.
void ParticleSystemRenderer::DrawParticles(ParticleSystem& system, ParticleSystemRenderer& renderer,
                                           const ChannelAssigns& channels, ParticleVertex* outVertices, int total)
{
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f view = device.GetViewMatrix();
    const ParticleRendererSettings& settings = renderer.GetSettings();
    const bool meshMode = settings.m_RenderMode == kMeshCopy;
    ParticleArrays* particles = &system.GetParticles();
    int n = particles->GetCount();

    ParticleArrays working;
    std::unique_ptr<uint8_t[]> block;
    // True when any child contributes particles, even if the root has none: a root with 0 and a
    // child with 50 gives 0 < 50. A lone system is drawn from its own arrays without a copy.
    const bool merged = n < total;
    if (merged)
    {
        // The axis is enabled before binding, so that it is already known when the block is
        // divided among the arrays.
        if (meshMode)
            working.EnableRotationAxis();
        block.reset(new uint8_t[kWorkingBytesPerParticle * size_t(total)]);
        working.BindToBlock(block.get(), total);
        particles = &working;
        n = total;
    }
    if (n == 0)
        return;
    // Comes before the merge, whose copy asks for the axis in mesh mode, and before drawing, which
    // reads it.
    if (meshMode)
        EnsureTreeRotationAxes(system);

    // Stays the identity for a merged tree, whose particles are moved into world space one system
    // at a time below.
    Matrix4x4f model = IdentityMatrix4x4();
    if (!merged && system.GetSettings().moveWithTransform)
        model = EmitterMatrix(system);

    OwnedRenderData renderData(n);
    if (merged)
    {
        int offset = 0;
        VisitTree(system, [&](ParticleSystem& s) {
            const ParticleArrays& source = s.GetParticles();
            const int count = source.GetCount();
            if (count == 0)
                return;
            working.CopyFrom(source, offset, meshMode, false);
            // Systems simulated in world space are already in the common frame; the others are
            // carried there by their own emitter. Only positions take the translation.
            if (s.GetSettings().moveWithTransform)
            {
                const Matrix4x4f m = EmitterMatrix(s);
                for (int i = offset; i < offset + count; ++i)
                {
                    working.position[i] = m.MultiplyPoint3(working.position[i]);
                    working.velocity[i] = m.MultiplyVector3(working.velocity[i]);
                    working.extraVelocity[i] = m.MultiplyVector3(working.extraVelocity[i]);
                    if (meshMode && working.hasRotationAxis)
                        working.rotationAxis[i] = m.MultiplyVector3(working.rotationAxis[i]);
                }
            }
            if (s.uvModule->enabled)
                renderData.MakeFrames();
            // Evaluated per system and before sorting, since each system has its own modules and
            // sorting mixes the ranges. That is also why the sort below has to carry the render
            // data along.
            s.EvaluateRenderValues(working, renderData.data, offset, offset + count);
            offset += count;
        });
        if (settings.m_SortMode != kSortNone)
            SortParticles(view, working, settings.m_SortMode, &renderData.data);
    }
    else
    {
        if (system.uvModule->enabled)
            renderData.MakeFrames();
        if (settings.m_SortMode != kSortNone)
        {
            Matrix4x4f viewModel;
            MultiplyMatricesAffine(view, model, viewModel);
            // Sorts the system's own arrays. The render values are evaluated only afterwards, in
            // the new order, so there is nothing to carry along.
            SortParticles(viewModel, *particles, settings.m_SortMode, nullptr);
        }
        system.EvaluateRenderValues(*particles, renderData.data, 0, n);
    }

    int tilesX = 1, tilesY = 1;
    // The root's tile counts apply to the whole tree, children included.
    system.GetSheetTiles(tilesX, tilesY);
    ParticleDrawParams params;
    BuildParticleDrawParams(params, settings, view, CurrentCameraValues(), tilesX, tilesY,
                            renderData.data.frames != nullptr);
    Matrix4x4f mv, inverseView;
    MultiplyMatricesAffine(view, model, mv);
    Matrix4x4f::InvertAffine(view, inverseView);

    // A range test: quad modes have to stay between these two values in the enum. A mode outside
    // the range that is not kMeshCopy draws nothing.
    if (settings.m_RenderMode >= kFacingQuad && settings.m_RenderMode <= kUprightQuad)
    {
        if (outVertices != nullptr)
        {
            GenerateParticleVertices(params, settings, mv, inverseView, *particles, renderData.data, outVertices, 0, n);
            return;
        }
        DynamicVBO& vbo = device.GetDynamicVBO();
        // Large systems are split into chunks of four vertices per particle, without indices. If a
        // chunk fails, the rest is left undrawn; the view matrix has not been touched at that
        // point.
        for (int first = 0; first < n; first += kMaxBillboardParticles)
        {
            const int chunk = std::min(kMaxBillboardParticles, n - first);
            void* vertices = nullptr;
            void* indices = nullptr;
            if (!vbo.GetChunk(kParticleBillboardChannels, uint32_t(4 * chunk), 0, kDrawQuads, &vertices, &indices)
                || vertices == nullptr)
                break;
            GenerateParticleVertices(params, settings, mv, inverseView, *particles, renderData.data,
                                     static_cast<ParticleVertex*>(vertices), first, chunk);
            vbo.ReleaseChunk(uint32_t(4 * chunk), 0);
            // The vertices were generated with mv and are already in view space, so the view must
            // not be applied again. It is put back after each draw for whatever follows.
            device.SetViewMatrix(IdentityMatrix4x4());
            vbo.DrawChunk(channels);
            device.SetViewMatrix(view);
        }
    }
    else if (meshMode)
    {
        uint32_t mask = channels.GetSourceMap() & 0x22u;
        if ((mask & 0x20u) != 0)
            mask |= 2u;
        if (mask != 0 && mask != 2 && mask != 0x22)
        {
            ErrorAtLine("Invalid normalTangentMask", __LINE__, renderer.GetInstanceID());
            return;
        }
        DrawMeshCopies(renderer, *particles, renderData.data, n, view, model, channels);
    }
}

// Collects the count of every renderer first, then joins neighbours in item order, so the drawing
// order is kept. All of them are drawn with the same channels.
void ParticleSystemRenderer::RenderBatch(const BatchedDrawItem* items, int count, const ChannelAssigns& channels)
{
    ParticleSystem::SyncJobs();
    struct Entry
    {
        ParticleSystemRenderer* renderer;
        ParticleSystem* system;
        int particles;
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
    {
        auto* renderer = static_cast<ParticleSystemRenderer*>(static_cast<BaseRenderer*>(items[i].renderer));
        ParticleSystem* system = SystemOf(renderer->GetGameObjectPtr());
        // A missing system is stored with 0 particles, and drawGroup passes over such entries
        // before using the pointer.
        entries.push_back({renderer, system, system != nullptr ? CountTreeParticles(*system) : 0});
    }

    GfxDevice& device = GetGfxDevice();
    const auto drawGroup = [&](size_t from, size_t to, int sum) {
        if (sum == 0)
            return;
        // One chunk cannot hold this entry, so it goes through Render, which splits it.
        if (to - from == 1 && sum > kMaxBillboardParticles)
        {
            entries[from].renderer->Render(0, channels);
            return;
        }
        const Matrix4x4f view = device.GetViewMatrix();
        DynamicVBO& vbo = device.GetDynamicVBO();
        void* vertices = nullptr;
        void* indices = nullptr;
        if (!vbo.GetChunk(kParticleBillboardChannels, uint32_t(4 * sum), 0, kDrawQuads, &vertices, &indices)
            || vertices == nullptr)
            return;
        ParticleVertex* out = static_cast<ParticleVertex*>(vertices);
        for (size_t e = from; e < to; ++e)
        {
            if (entries[e].particles == 0)
                continue;
            DrawParticles(*entries[e].system, *entries[e].renderer, channels, out, entries[e].particles);
            // Moves on by exactly what DrawParticles wrote for this entry; a different count would
            // leave a gap or overlap the next one.
            out += 4 * entries[e].particles;
        }
        vbo.ReleaseChunk(uint32_t(4 * sum), 0);
        device.SetViewMatrix(IdentityMatrix4x4());
        vbo.DrawChunk(channels);
        // Counts two triangles and four vertices per particle: 10 particles add 20 and 40.
        if (to - from > 1)
            device.GetFrameStats().AddBatch(2 * sum, 4 * sum, int32_t(to - from));
        device.SetViewMatrix(view);
    };

    size_t start = 0;
    int sum = 0;
    for (size_t e = 0; e < entries.size(); ++e)
    {
        const int p = entries[e].particles;
        // Closes the group before it would pass the limit. If the limit were 100, counts of 60, 30
        // and 20 would give one group of 90 and one of 20. An entry above the limit always stands
        // alone, since even a following count of 0 leaves the sum too high.
        if (e > start && sum + p > kMaxBillboardParticles)
        {
            drawGroup(start, e, sum);
            start = e;
            sum = 0;
        }
        sum += p;
    }
    // The loop draws a group only when the next one starts, so the last is still open here.
    if (start < entries.size())
        drawGroup(start, entries.size(), sum);
}
} // namespace Tarne
