/*
 * Keeps a mesh's GPU buffer in step with its CPU vertices and indices. A request for channels
 * enters through GetSharedVBO, which uploads through CreateSharedVBO when a dirty flag is up or a
 * channel is new to the buffer. m_ChannelsInVBO records what the buffer holds and grows until
 * DeleteVBO clears it and raises both dirty flags. Where the CPU vertices may already be freed,
 * only the channel layout is sent.
 */
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Mesh/Mesh.h"

namespace Tarne
{
namespace
{
// Tells freed indices from indices that never were: sub-meshes keep their counts when the index
// array is emptied, so a total above 0 means an existing buffer still has something to draw.
uint32_t TotalIndexCount(const std::vector<SubMesh>& subMeshes)
{
    uint32_t total = 0;
    for (const SubMesh& subMesh : subMeshes)
        total += subMesh.indexCount;
    return total;
}
} // namespace

void Mesh::WaitOnFence()
{
    if (!m_WaitOnFence)
        return;
    // Without a device the wait is skipped, yet the flag still drops and later calls return at
    // once.
    if (IsGfxDevice())
        GetGfxDevice().WaitOnFence(int(m_CurrentFence));
    m_WaitOnFence = false;
}

void Mesh::EnsureColorChannel(uint32_t wantedChannels)
{
    // Widening needs the CPU vertices: once they are freed the data pointer is null and the
    // request is ignored.
    if (m_VertexData.GetDataPtr() == nullptr || (wantedChannels & ChannelBit(kShaderChannelColor)) == 0 ||
        HasChannel(kShaderChannelColor))
        return;
    ResizeVertices(GetVertexCount(), GetAvailableChannels() | ChannelBit(kShaderChannelColor));
    InitChannelsToDefault(0, GetVertexCount(), ChannelBit(kShaderChannelColor));
}

void Mesh::GetVertexBufferData(VertexBufferData& data, uint32_t wantedChannels)
{
    // Must come first: adding the colour channel resizes the vertex data, so channels, streams or
    // a data pointer copied earlier would be out of date.
    EnsureColorChannel(wantedChannels);
    for (int c = 0; c < kShaderChannelCount; ++c)
        data.channels[c] = m_VertexData.GetChannel(c);
    for (int s = 0; s < kMaxVertexStreams; ++s)
        data.streams[s] = m_VertexData.GetStream(s);
    // A missing second UV set reads the first one's data.
    if ((wantedChannels & ChannelBit(kShaderChannelTexCoord1)) != 0 && !HasChannel(kShaderChannelTexCoord1) &&
        HasChannel(kShaderChannelTexCoord0))
    {
        const ChannelInfo& uv0 = data.channels[kShaderChannelTexCoord0];
        // Both channels now describe the same bytes, so the stream holding the first set must list
        // the second in its mask too.
        data.channels[kShaderChannelTexCoord1] = uv0;
        data.streams[uv0.stream].channelMask |= ChannelBit(kShaderChannelTexCoord1);
    }
    data.buffer = m_VertexData.GetDataPtr();
    data.bufferSize = m_VertexData.GetDataSize();
    data.vertexCount = GetVertexCount();
}

void Mesh::GetIndexBufferData(IndexBufferData& data) const
{
    data.indices = m_IndexBuffer.empty() ? nullptr : reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
    // The array is held as bytes, two an index: 12 bytes give 6 indices.
    data.count = uint32_t(m_IndexBuffer.size() / 2);
    data.topologyMask = 0;
    // Topologies 0 and 2 give the mask 1 | 4 = 5. Values outside 0..31 are skipped, as shifting by
    // them is undefined.
    for (const SubMesh& subMesh : m_SubMeshes)
        if (subMesh.topology >= 0 && subMesh.topology < 32)
            data.topologyMask |= 1u << subMesh.topology;
}

void Mesh::DeleteVBO()
{
    if (m_VBO == nullptr)
        return;
    if (IsGfxDevice())
        GetGfxDevice().DeleteVBO(m_VBO);
    m_VBO = nullptr;
    m_ChannelsInVBO = 0;
    // A buffer created later starts without data, so both uploads have to become due again.
    m_VerticesDirty = true;
    m_IndicesDirty = true;
}

void Mesh::CreateSharedVBO(uint32_t wantedChannels)
{
    // A mesh without indices has no buffer. Indices that were handed to the buffer and freed
    // still count (the sub-meshes keep their ranges).
    if (m_IndexBuffer.empty() && (m_VBO == nullptr || TotalIndexCount(m_SubMeshes) == 0))
    {
        DeleteVBO();
        return;
    }
    if (!IsGfxDevice())
        return;
    if (m_VBO == nullptr)
    {
        m_VBO = GetGfxDevice().CreateVBO();
        if (m_VBO == nullptr)
            return;
        m_ChannelsInVBO = 0;
    }
    // Channels already in the buffer are sent again along with the new ones; otherwise requests
    // for different sets would keep replacing each other's data.
    const uint32_t all = wantedChannels | m_ChannelsInVBO;
    if (m_VerticesDirty || (all & ~m_ChannelsInVBO) != 0)
    {
        if (m_IsDynamic)
            m_VBO->SetVertexStreamMode(0, kStreamModeDynamic);
        VertexBufferData data;
        GetVertexBufferData(data, all);
        m_VBO->UpdateVertexData(data);
    }
    // Freed indices stay dirty-proof: with an empty CPU array nothing is sent and the buffer keeps
    // those it has.
    if (m_IndicesDirty && !m_IndexBuffer.empty())
    {
        if (m_IsDynamic)
            m_VBO->SetIndicesDynamic(true);
        IndexBufferData indices;
        GetIndexBufferData(indices);
        m_VBO->UpdateIndexData(indices);
    }
    m_VerticesDirty = false;
    m_IndicesDirty = false;
    m_ChannelsInVBO = all;
}

VBO* Mesh::GetSharedVBO(uint32_t wantedChannels)
{
    if (wantedChannels == 0)
        wantedChannels = ChannelBit(kShaderChannelVertex);
    const uint32_t all = m_ChannelsInVBO | wantedChannels;
    if (m_IsReadable || m_KeepVertices || m_VBO == nullptr)
    {
        if (m_IsDynamic && m_VBO != nullptr && m_VBO->IsVertexBufferLost())
            m_VerticesDirty = true;
        if (all != m_ChannelsInVBO || m_VerticesDirty || m_IndicesDirty)
            CreateSharedVBO(wantedChannels);
    }
    else if (all != m_ChannelsInVBO)
    {
        // The CPU vertices may be gone: only the layout reaches the buffer.
        VertexBufferData data;
        GetVertexBufferData(data, all);
        data.buffer = nullptr;
        m_VBO->UpdateVertexData(data);
        m_ChannelsInVBO = all;
    }
    return m_VBO;
}

// Leaves m_VBO, the dirty flags and m_ChannelsInVBO alone, though asking for colours can still add
// that channel to the mesh. Without CPU indices it writes nothing and returns false.
bool Mesh::CopyToVBO(uint32_t wantedChannels, VBO& vbo)
{
    if (m_IndexBuffer.empty())
        return false;
    VertexBufferData data;
    GetVertexBufferData(data, wantedChannels);
    vbo.UpdateVertexData(data);
    IndexBufferData indices;
    GetIndexBufferData(indices);
    vbo.UpdateIndexData(indices);
    return true;
}

void Mesh::UnloadVBOFromGfxDevice()
{
    WaitOnFence();
    NotifyObjectUsers(kOnDidModifyMeshDelete);
    while (ListNode<MeshIntermediateUser>* node = m_IntermediateUsers.front())
    {
        // The node is unlinked before its owner is called, so front() moves on to the next user
        // and the loop ends when it returns null.
        node->RemoveFromList();
        node->GetOwner()->OnMeshDeleted();
    }
    // The users have dropped their shapes above, so the shared cooked forms have no holder left.
    m_CollisionMesh.Release();
    DeleteVBO();
}
} // namespace Tarne
