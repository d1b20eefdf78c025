/*
 * Holds the mesh's basic queries, its lazily built skin data, its change notifications and the
 * choice of its vertex layout. Skin variants, the largest bone index and the bone boxes are
 * computed on first request and kept until ClearSkinCache or, for the boxes, a change of positions
 * or indices drops them. Code that edits the data reports through SetChannelsDirty, which marks
 * the device copy and the collision data and then tells the users. ResizeVertices compares the
 * stored layout with the one GetStreamAssignment and GetFormatSet choose now, and rebuilds only on
 * a difference.
 */
#include "Runtime/Mesh/Mesh.h"

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"

#include <algorithm>
#include <limits>

namespace Tarne
{
Mesh::Mesh(MemLabelId memLabel, ObjectCreationMode mode) : NamedObject(memLabel, mode), m_ObjectUsers(this)
{
    // A new mesh starts with one empty sub-mesh, so index 0 can be used before any indices are
    // set.
    m_SubMeshes.emplace_back();
}

Mesh::~Mesh()
{
    // The unload notifies the users, so it has to run while both lists are still filled; they are
    // emptied afterwards.
    MainThreadCleanup();
    m_IntermediateUsers.clear();
    m_ObjectUsers.Clear();
}

bool Mesh::MainThreadCleanup()
{
    UnloadVBOFromGfxDevice();
    return true;
}

const uint16_t* Mesh::GetSubMeshBuffer16(uint32_t index) const
{
    if (m_IndexBuffer.empty())
        return nullptr;
    // firstByte counts bytes, so it is added before the cast. The sub-mesh index isn't checked
    // here; callers keep it below GetSubMeshCount.
    return reinterpret_cast<const uint16_t*>(m_IndexBuffer.data() + m_SubMeshes[index].firstByte);
}

int Mesh::GetMaxBoneIndex()
{
    if (m_MaxBoneIndex != -1)
        return m_MaxBoneIndex;
    m_MaxBoneIndex = 0;
    for (const BoneInfluence& influence : m_Skin)
        for (int32_t bone : influence.boneIndex)
            m_MaxBoneIndex = std::max(m_MaxBoneIndex, bone);
    return m_MaxBoneIndex;
}

const void* Mesh::GetSkinInfluence(int bonesPerVertex)
{
    if (m_Skin.empty())
        return nullptr;
    switch (bonesPerVertex)
    {
    case 4:
        return m_Skin.data();
    case 2:
        // An empty cache means not built yet. Once filled it is returned as is, so a change to
        // m_Skin must be followed by ClearSkinCache.
        if (m_CachedSkin2.empty())
        {
            m_CachedSkin2.resize(m_Skin.size());
            for (size_t v = 0; v < m_Skin.size(); ++v)
            {
                const BoneInfluence& in = m_Skin[v];
                // Weights 0.5 and 0.3 sum to 0.8 and become 0.625 and 0.375. The first two
                // influences are taken as stored, without sorting by weight.
                const float sum = in.weight[0] + in.weight[1];
                BoneInfluence2& out = m_CachedSkin2[v];
                out.weight[0] = in.weight[0] / sum;
                out.weight[1] = in.weight[1] / sum;
                out.boneIndex[0] = in.boneIndex[0];
                out.boneIndex[1] = in.boneIndex[1];
            }
        }
        return m_CachedSkin2.data();
    case 1:
        if (m_CachedSkin1.empty())
        {
            m_CachedSkin1.resize(m_Skin.size());
            for (size_t v = 0; v < m_Skin.size(); ++v)
                m_CachedSkin1[v] = m_Skin[v].boneIndex[0];
        }
        return m_CachedSkin1.data();
    default:
        return nullptr;
    }
}

const std::vector<MinMaxBox>& Mesh::GetCachedBonesBounds()
{
    // The size comparison is the validity test, which is why invalidating means clearing the
    // vector.
    if (m_CachedBonesAABB.size() == m_BindPose.size())
        return m_CachedBonesAABB;
    constexpr float inf = std::numeric_limits<float>::infinity();
    // The inverted box lets the first point set both min and max without a special case.
    m_CachedBonesAABB.resize(m_BindPose.size(), MinMaxBox{Vector3f(inf, inf, inf), Vector3f(-inf, -inf, -inf)});
    StrideIterator<Vector3f> position = GetChannelIterator<Vector3f>(kShaderChannelVertex);
    if (position.IsNull())
        return m_CachedBonesAABB;
    const size_t count = std::min<size_t>(GetVertexCount(), m_Skin.size());
    for (size_t v = 0; v < count; ++v)
    {
        const BoneInfluence& influence = m_Skin[v];
        for (int k = 0; k < 4; ++k)
        {
            const int32_t bone = influence.boneIndex[k];
            // Written as a negated comparison so that a NaN weight is skipped as well.
            if (!(influence.weight[k] > 0.0f) || bone < 0 || size_t(bone) >= m_BindPose.size())
                continue;
            const Vector3f p = m_BindPose[size_t(bone)].MultiplyPoint3(position[v]);
            MinMaxBox& box = m_CachedBonesAABB[size_t(bone)];
            box.min = Vector3f(std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z));
            box.max = Vector3f(std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z));
        }
    }
    return m_CachedBonesAABB;
}

void Mesh::NotifyObjectUsers(const MessageIdentifier& message)
{
    const MessageHandler& handler = GetMessageHandler();
    m_ObjectUsers.SendMessage([&](Object* user) {
        MessageData data;
        handler.DeliverToObject(user, message, data);
    });
}

void Mesh::NotifyBoundsChanged()
{
    NotifyObjectUsers(kOnDidModifyMeshBounds);
    ListNode<MeshIntermediateUser>* node = m_IntermediateUsers.front();
    while (node != nullptr && node != m_IntermediateUsers.end())
    {
        // Fetched before the callback, because the user may take its node out of the list while
        // handling it.
        ListNode<MeshIntermediateUser>* next = node->GetNext();
        node->GetOwner()->OnMeshBoundsChanged();
        node = next;
    }
}

void Mesh::ClearSkinCache()
{
    m_CachedBonesAABB.clear();
    m_CachedSkin2.clear();
    m_CachedSkin1.clear();
    m_MaxBoneIndex = -1;
}

void Mesh::SetChannelsDirty(uint32_t changedChannels, bool indicesChanged)
{
    if ((changedChannels & kAllShaderChannels) != 0)
        m_VerticesDirty = true;
    if (indicesChanged)
        m_IndicesDirty = true;
    if ((changedChannels & ChannelBit(kShaderChannelVertex)) != 0 || indicesChanged)
    {
        m_CachedBonesAABB.clear();
        m_CollisionMesh.MarkDirty();
    }
    NotifyObjectUsers(kOnDidModifyMesh);
}

VertexStreamAssignment Mesh::GetStreamAssignment() const
{
    return m_Skin.empty() && m_Shapes.empty() ? kVertexStreamsSingle : kVertexStreamsSkinned;
}

VertexFormatSet Mesh::GetFormatSet() const
{
    // Without half-float support the compression setting is ignored and the float formats are
    // used.
    if (GetDeviceCaps().hasHalfFloatVertices)
    {
        if (m_StreamCompression == 1)
            return kVertexFormatSetHalf;
        if (m_StreamCompression == 2)
            return kVertexFormatSetHalfByte;
    }
    return kVertexFormatSetFloat;
}

uint32_t Mesh::ResizeVertices(uint32_t vertexCount, uint32_t channels)
{
    const VertexStreamAssignment streams = GetStreamAssignment();
    const VertexFormatSet formats = GetFormatSet();
    const uint32_t oldChannels = m_VertexData.GetChannelMask();
    bool differs = vertexCount != m_VertexData.GetVertexCount() || channels != oldChannels;
    // Equal masks are known by now, so checking the channels already stored covers the requested
    // ones too.
    for (int c = 0; c < kShaderChannelCount && !differs; ++c)
    {
        if ((oldChannels & ChannelBit(c)) == 0)
            continue;
        const ChannelInfo& info = m_VertexData.GetChannel(c);
        differs = (streams[info.stream] & ChannelBit(c)) == 0 || formats[c].format != info.format ||
                  formats[c].dimension != info.dimension;
    }
    if (!differs)
        return 0;
    // The device may still be reading the old block, which the resize replaces.
    WaitOnFence();
    m_VertexData.Resize(vertexCount, channels, streams, formats);
    if (!m_Skin.empty())
        m_Skin.resize(vertexCount);
    // With old channels 0011 and requested 0110 the result is 0100. Zero doesn't prove the layout
    // stayed: a change of count or format alone also returns it.
    return channels & ~oldChannels;
}
} // namespace Tarne
