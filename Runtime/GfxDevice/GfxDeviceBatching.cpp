// The device base's static and dynamic batching and its skinning jobs. Batching runs on the main
// thread, one static and one dynamic batch at a time; skin jobs run on the job scheduler's workers,
// each writing only its own record's output.

#include "Runtime/GfxDevice/GfxDeviceBatching.h"

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/SkinningJobs.h"
#include "Runtime/GfxDevice/TransformVertices.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Utilities/JobScheduler.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Tarne
{
namespace
{
// One process-wide record, shared by the Begin, Mesh and End calls. BeginStaticBatching resets
// everything except the index memory, which stays allocated for later batches. Vertices are never
// copied, so only indices and the vertex range they cover are gathered here.
struct StaticBatch
{
    ChannelAssigns channels;
    GfxPrimitiveType topology = kPrimitiveTriangles;
    uint16_t* indices = nullptr; // kStaticBatchIndexLimit entries, from the first batch on
    uint32_t indexCount = 0;
    uint32_t vertexTotal = 0;
    int meshCount = 0;
    // The range starts inverted so that the first mesh replaces both ends. Meshes at 100 (50
    // vertices) and 300 (20 vertices) leave 100 here, 320 as the end and 70 as the vertex total.
    uint32_t lowestFirstVertex = 0xFFFFFFFFu;
    uint32_t highestEndVertex = 0;
    uint64_t startTicks = 0;
    bool inBatch = false;
};

// The two write pointers are cursors: they stand at the next free vertex and index of the lent
// chunk, not at its start, and move on with each accepted mesh.
struct DynamicBatch
{
    ChannelAssigns channels;
    uint32_t channelMask = 0;
    uint32_t maxVertices = 0; // already capped at kDynamicBatchVertexLimit
    uint32_t maxIndices = 0;
    GfxPrimitiveType topology = kPrimitiveTriangles;
    uint32_t indexCount = 0;
    uint32_t vertexCount = 0;
    int meshCount = 0;
    uint32_t stride = 0;
    uint8_t* vertexWrite = nullptr;
    uint16_t* indexWrite = nullptr;
    uint64_t startTicks = 0;
    bool inBatch = false;
    bool chunkLent = false; // the buffer lent a chunk, which must be released
    bool usable = false;    // the chunk can be written; false makes the batch draw nothing
};

// The state of one open group of skinning jobs. Worker threads read the hooks and the records
// while jobs run, so neither may change before the group has been waited for.
struct SkinJobs
{
    SkinningJobHooks hooks; // as installed when the group began
    int group = -1;         // -1: jobs run as they are submitted
    uint8_t* records = nullptr; // capacity descriptions of recordStride bytes each
    VBO** buffers = nullptr;    // the target buffer of each record, or null
    // Bytes from one record to the next: the hooks' infoSize rounded up to a multiple of 16. It is
    // 0 while no job is installed.
    uint32_t recordStride = 0;
    int count = 0;
    int capacity = 0;
    bool open = false;
};

StaticBatch s_Static;
DynamicBatch s_Dynamic;
SkinJobs s_Skin;
SkinningJobHooks s_InstalledSkinHooks;

// Frees what the batching holds when the process ends without a device destruction.
struct BatchingResourcesRelease
{
    // Declared after the records above, so it is destroyed before them. An earlier release leaves
    // null pointers, which makes this one do nothing.
    ~BatchingResourcesRelease() { ReleaseBatchingResources(); }
} s_ReleaseAtExit;

// Room a mesh of indexCount indices takes in a batch already holding heldIndices: strips are
// joined by repeating the last and the next first index, and an odd strip gets one more copy of
// its last index so that the next strip keeps its winding.
uint32_t BatchedIndexCount(GfxPrimitiveType topology, uint32_t heldIndices, uint32_t indexCount)
{
    if (topology != kPrimitiveTriangleStrip || indexCount == 0)
        return indexCount;
    // A 5-index strip put into an empty batch takes 5 + 0 + 1 = 6 places; a 4-index strip after it
    // takes 4 + 2 + 0 = 6, making 12. The held count therefore stays even, and each strip's own
    // first index lands on an even position. The mesh functions must write exactly this many
    // indices, because their room checks rely on it.
    return indexCount + (heldIndices != 0 ? 2 : 0) + (indexCount & 1);
}

// The mesh's indices must lie inside its index buffer.
bool IndexRangeIsValid(const IndexBufferData& indices, uint32_t firstByte, uint32_t indexCount)
{
    // An empty range passes before the pointer is looked at, so a mesh without indices may come
    // with no index buffer.
    if (indexCount == 0)
        return true;
    // Indices are 16-bit, so an odd byte offset cannot start one. The sum is made in 64 bits so
    // that a huge count cannot wrap round and pass. With firstByte 12 and 6 indices the buffer
    // must hold at least 6 + 6 = 12.
    return indices.indices != nullptr && firstByte % 2 == 0
        && uint64_t(firstByte / 2) + indexCount <= indices.count;
}

const uint16_t* SourceIndices(const IndexBufferData& indices, uint32_t firstByte)
{
    // The offset is in bytes while the pointer steps in 16-bit entries: byte 12 is entry 6. The
    // range must have passed IndexRangeIsValid first.
    return indices.indices + firstByte / 2;
}

// The caller passes its own line number so that the log points at the check that refused the mesh,
// not at this helper.
void ReportRefusedMesh(const char* batch, const std::string& reason, int line)
{
    ErrorAtLine(std::string(batch) + ": mesh not batched: " + reason, line);
}

// The scheduler's entry point for one job; info is the address of a record in s_Skin.records,
// which must not move until the job has finished.
void* RunSkinJob(void* info)
{
    s_Skin.hooks.skinMeshJob(*static_cast<SkinMeshInfo*>(info));
    return nullptr;
}

SkinMeshInfo& SkinRecord(int index)
{
    // The size of a description is known only at run time, from the hooks, so records are found by
    // byte offset and not by ordinary array indexing.
    return *reinterpret_cast<SkinMeshInfo*>(s_Skin.records + size_t(index) * s_Skin.recordStride);
}

// Clearing the capacity with the pointers makes the next ReserveSkinRecords allocate from nothing.
// No job may be running, and no record may still be waiting for its release hook.
void ReleaseSkinRecords()
{
    if (s_Skin.records != nullptr)
        TARNE_FREE(kMemSkinning, s_Skin.records);
    if (s_Skin.buffers != nullptr)
        TARNE_FREE(kMemSkinning, s_Skin.buffers);
    s_Skin.records = nullptr;
    s_Skin.buffers = nullptr;
    s_Skin.capacity = 0;
}

// Grows the record arrays; only while no job of the group can be running, since jobs hold the
// addresses of their records.
void ReserveSkinRecords(int capacity)
{
    // The arrays never shrink here. With a zero stride nothing is allocated, and SkinMesh refuses
    // the mesh before it reaches a record.
    if (capacity <= s_Skin.capacity || s_Skin.recordStride == 0)
        return;
    // Records already filled must survive the growth: EndSkinning still has to unmap their buffers
    // and release their descriptions.
    s_Skin.records = static_cast<uint8_t*>(
        TARNE_REALLOC(kMemSkinning, s_Skin.records, size_t(capacity) * s_Skin.recordStride));
    s_Skin.buffers = static_cast<VBO**>(TARNE_REALLOC(kMemSkinning, s_Skin.buffers, size_t(capacity) * sizeof(VBO*)));
    s_Skin.capacity = capacity;
}
} // namespace

uint32_t GetStaticBatchIndexLimit()
{
    return kStaticBatchIndexLimit;
}

// May be called repeatedly; the next batch or skinning group allocates again. Call it only with no
// static batch or skinning group open, because both use this memory without checking for null.
void ReleaseBatchingResources()
{
    if (s_Static.indices != nullptr)
        TARNE_FREE(kMemGfxDevice, s_Static.indices);
    s_Static.indices = nullptr;
    ReleaseSkinRecords();
}

void SetSkinningJobHooks(const SkinningJobHooks& hooks)
{
    // An open group keeps the copy it took in BeginSkinning, so new hooks take effect from the
    // next group on.
    s_InstalledSkinHooks = hooks;
}

const SkinningJobHooks& GetSkinningJobHooks()
{
    return s_InstalledSkinHooks;
}

// ---------------------------------------------------------------------------------------------
// Static batching

void GfxDevice::BeginStaticBatching(const ChannelAssigns& channels, GfxPrimitiveType topology)
{
    // Allocated once at the full limit, so StaticBatchMesh never has to grow or move the array.
    if (s_Static.indices == nullptr)
        s_Static.indices = static_cast<uint16_t*>(
            TARNE_MALLOC_ALIGNED(kMemGfxDevice, kStaticBatchIndexLimit * sizeof(uint16_t), 32));
    s_Static.startTicks = GetGfxStatsTicks();
    s_Static.channels = channels;
    s_Static.indexCount = 0;
    s_Static.vertexTotal = 0;
    s_Static.meshCount = 0;
    s_Static.lowestFirstVertex = 0xFFFFFFFFu;
    s_Static.highestEndVertex = 0;
    s_Static.topology = topology;
    s_Static.inBatch = true;
}

// All checks come before the first write, so a refused mesh leaves the batch as it was. The caller
// can tell by the returned count, which then has not risen.
int GfxDevice::StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const IndexBufferData& indices,
    uint32_t firstByte, uint32_t indexCount)
{
    StaticBatch& batch = s_Static;
    if (!batch.inBatch)
    {
        ErrorAtLine("StaticBatchMesh called outside BeginStaticBatching and EndStaticBatching", __LINE__);
        return 0;
    }
    if (!IndexRangeIsValid(indices, firstByte, indexCount))
    {
        ReportRefusedMesh("Static batching", "its index range lies outside its index buffer", __LINE__);
        return batch.meshCount;
    }
    const uint32_t needed = BatchedIndexCount(batch.topology, batch.indexCount, indexCount);
    // The held count never exceeds the limit, so this subtraction cannot wrap, whereas adding
    // needed to the held count might.
    if (needed > kStaticBatchIndexLimit - batch.indexCount)
    {
        ReportRefusedMesh("Static batching",
            std::to_string(needed) + " more indices would take the batch past " + std::to_string(kStaticBatchIndexLimit),
            __LINE__);
        return batch.meshCount;
    }

    // A plain sum: vertices shared by two meshes count twice. A mesh without indices also adds to
    // the total, the range and the mesh count.
    batch.vertexTotal += vertexCount;
    batch.lowestFirstVertex = std::min(batch.lowestFirstVertex, firstVertex);
    batch.highestEndVertex = std::max(batch.highestEndVertex, firstVertex + vertexCount);

    if (indexCount != 0)
    {
        const uint16_t* source = SourceIndices(indices, firstByte);
        uint16_t* out = batch.indices + batch.indexCount;
        const bool strip = batch.topology == kPrimitiveTriangleStrip;
        if (strip && batch.indexCount != 0)
        {
            // Repeating indices gives triangles of zero area that join the strips invisibly. Strip
            // 1 2 3 is stored as 1 2 3 3; adding 7 8 9 10 gives 1 2 3 3 3 7 7 8 9 10. Reading
            // out[-1] is valid only because the batch already holds indices.
            out[0] = out[-1];
            out[1] = source[0];
            out += 2;
        }
        // Copied unchanged, since all meshes of the batch index the same vertex buffer.
        std::memcpy(out, source, indexCount * sizeof(uint16_t));
        out += indexCount;
        if (strip && (indexCount & 1) != 0)
        {
            out[0] = out[-1];
            ++out;
        }
        // Taken from the write pointer so that the joining and padding indices are counted too.
        batch.indexCount = static_cast<uint32_t>(out - batch.indices);
    }
    return ++batch.meshCount;
}

void GfxDevice::EndStaticBatching(VBO& vbo, const Matrix4x4f& matrix, uint32_t transformType)
{
    StaticBatch& batch = s_Static;
    if (!batch.inBatch)
    {
        ErrorAtLine("EndStaticBatching called without BeginStaticBatching", __LINE__);
        return;
    }
    // Set even when the batch turns out empty, so the device's world matrix changes either way.
    SetWorldMatrixAndType(matrix, transformType);
    if (batch.indexCount != 0)
    {
        vbo.DrawCustomIndexed(batch.channels, batch.indices, batch.indexCount, batch.topology,
            batch.lowestFirstVertex, batch.highestEndVertex, batch.vertexTotal);
        m_Stats.AddBatch(GetPrimitiveCount(batch.indexCount, batch.topology), int32_t(batch.vertexTotal),
            batch.meshCount);
    }
    // Covers the whole span since BeginStaticBatching, including the caller's work between meshes.
    m_Stats.frame.batchingTicks += GetGfxStatsTicks() - batch.startTicks;
    batch.inBatch = false;
}

// ---------------------------------------------------------------------------------------------
// Dynamic batching

bool GfxDevice::BeginDynamicBatching(const ChannelAssigns& channels, uint32_t channelMask, uint32_t maxVertices,
    uint32_t maxIndices, GfxPrimitiveType topology)
{
    DynamicBatch& batch = s_Dynamic;
    if (batch.inBatch)
    {
        ErrorAtLine("BeginDynamicBatching called while a dynamic batch is open; the open batch is ended", __LINE__);
        // The forgotten batch is still released and its meshes drawn, with transform type 0,
        // before its state is overwritten below.
        EndDynamicBatching(0);
    }
    batch.startTicks = GetGfxStatsTicks();
    batch.channels = channels;
    batch.channelMask = channelMask;
    batch.maxVertices = std::min(maxVertices, kDynamicBatchVertexLimit);
    batch.maxIndices = maxIndices;
    batch.topology = topology;
    batch.indexCount = 0;
    batch.vertexCount = 0;
    batch.meshCount = 0;
    // Must agree with the layout TransformVerticesStrided writes for the same mask, because the
    // vertex cursor advances by this stride.
    batch.stride = GetDynamicVertexStride(channelMask);
    // Set before the chunk is requested: a refused batch is open as well and still has to be
    // closed with EndDynamicBatching.
    batch.inBatch = true;

    void* vertices = nullptr;
    void* indices = nullptr;
    const DynamicVBODrawMode mode = topology == kPrimitiveTriangleStrip ? kDrawIndexedTriangleStrip
                                                                        : kDrawIndexedTriangles;
    batch.chunkLent = GetDynamicVBO().GetChunk(channelMask, maxVertices, maxIndices, mode, &vertices, &indices);
    batch.vertexWrite = static_cast<uint8_t*>(vertices);
    batch.indexWrite = static_cast<uint16_t*>(indices);
    // Kept apart from chunkLent because a chunk lent with a null pointer cannot be written but
    // must still be released.
    batch.usable = batch.chunkLent && vertices != nullptr && indices != nullptr;
    if (!batch.usable)
        ErrorAtLine("Dynamic batching: the dynamic vertex buffer refused a chunk of " + std::to_string(maxVertices)
                + " vertices and " + std::to_string(maxIndices) + " indices; the batch is not drawn",
            __LINE__);
    return batch.usable;
}

// Appends a transformed copy of the mesh. Index range, vertex layout and room are all checked
// before anything is written, so a refused mesh moves neither cursor nor count.
int GfxDevice::DynamicBatchMesh(const Matrix4x4f& matrix, const VertexBufferData& vertices, uint32_t firstVertex,
    uint32_t vertexCount, const IndexBufferData& indices, uint32_t firstByte, uint32_t indexCount)
{
    DynamicBatch& batch = s_Dynamic;
    if (!batch.inBatch)
    {
        ErrorAtLine("DynamicBatchMesh called outside BeginDynamicBatching and EndDynamicBatching", __LINE__);
        return 0;
    }
    if (!batch.usable)
        return batch.meshCount; // reported once, when the chunk was refused

    const char* layoutError = nullptr;
    if (!IndexRangeIsValid(indices, firstByte, indexCount))
    {
        ReportRefusedMesh("Dynamic batching", "its index range lies outside its index buffer", __LINE__);
        return batch.meshCount;
    }
    if (!CanTransformVertices(vertices, batch.channelMask, firstVertex, vertexCount, layoutError))
    {
        ReportRefusedMesh("Dynamic batching", layoutError, __LINE__);
        return batch.meshCount;
    }
    const uint32_t neededIndices = BatchedIndexCount(batch.topology, batch.indexCount, indexCount);
    // Neither count ever exceeds its maximum, so the unsigned subtractions cannot wrap. With room
    // for 300 vertices and 280 held, a mesh of 24 is refused because only 20 are left.
    if (vertexCount > batch.maxVertices - batch.vertexCount || neededIndices > batch.maxIndices - batch.indexCount)
    {
        ReportRefusedMesh("Dynamic batching",
            std::to_string(vertexCount) + " vertices and " + std::to_string(neededIndices)
                + " indices would take the batch past its chunk of " + std::to_string(batch.maxVertices)
                + " vertices and " + std::to_string(batch.maxIndices) + " indices",
            __LINE__);
        return batch.meshCount;
    }

    if (indexCount != 0)
    {
        // 16-bit wrap-around makes one addition serve both signs of the offset.
        const uint16_t offset = static_cast<uint16_t>(batch.vertexCount - firstVertex);
        const uint16_t* source = SourceIndices(indices, firstByte);
        uint16_t* out = batch.indexWrite;
        const bool strip = batch.topology == kPrimitiveTriangleStrip;
        if (strip && batch.indexCount != 0)
        {
            // The index before the cursor already counts from the chunk's start and is copied as
            // it is; the mesh's own first index still needs the offset.
            out[0] = out[-1];
            out[1] = static_cast<uint16_t>(source[0] + offset);
            out += 2;
        }
        // Moves each index from the mesh's buffer to the chunk. With firstVertex 100 and 24
        // vertices held, the offset is 24 - 100 = 65460 in 16 bits, and index 103 becomes 65563 -
        // 65536 = 27, the fourth vertex of this mesh in the chunk.
        for (uint32_t i = 0; i < indexCount; ++i)
            out[i] = static_cast<uint16_t>(source[i] + offset);
        out += indexCount;
        if (strip && (indexCount & 1) != 0)
        {
            out[0] = out[-1];
            ++out;
        }
        // The count must be taken before the cursor moves, since it is the distance between the
        // two pointers.
        batch.indexCount += static_cast<uint32_t>(out - batch.indexWrite);
        batch.indexWrite = out;
    }

    // The mesh's matrix is applied to the vertices here, which lets meshes with different
    // transforms share one draw.
    TransformVerticesStrided(matrix, vertices, batch.channelMask, firstVertex, vertexCount, batch.vertexWrite);
    batch.vertexWrite += size_t(vertexCount) * batch.stride;
    // Raised only after the indices are written, because their offset uses the count held before
    // this mesh.
    batch.vertexCount += vertexCount;
    return ++batch.meshCount;
}

void GfxDevice::EndDynamicBatching(uint32_t transformType)
{
    DynamicBatch& batch = s_Dynamic;
    if (!batch.inBatch)
    {
        ErrorAtLine("EndDynamicBatching called without BeginDynamicBatching", __LINE__);
        return;
    }
    batch.inBatch = false;
    // With no chunk there is nothing to release or draw, and the batch's time is not added to the
    // statistics.
    if (!batch.chunkLent)
        return;
    DynamicVBO& buffer = GetDynamicVBO();
    const bool draw = batch.usable && batch.indexCount != 0;
    // The chunk goes back with the counts really written, before DrawChunk is called. Zero counts
    // return a chunk that will not be drawn.
    buffer.ReleaseChunk(draw ? batch.vertexCount : 0, draw ? batch.indexCount : 0);
    if (draw)
    {
        Matrix4x4f identity;
        identity.SetIdentity();
        // The vertices already carry their transforms, so a world matrix other than identity would
        // apply a second one. The transform type is still passed on because it sets the normal
        // scaling and the winding.
        SetWorldMatrixAndType(identity, transformType);
        buffer.DrawChunk(batch.channels);
        m_Stats.AddBatch(GetPrimitiveCount(batch.indexCount, batch.topology), int32_t(batch.vertexCount),
            batch.meshCount);
    }
    m_Stats.frame.batchingTicks += GetGfxStatsTicks() - batch.startTicks;
}

// ---------------------------------------------------------------------------------------------
// Skinning jobs

void GfxDevice::BeginSkinning(int jobCount)
{
    if (s_Skin.open)
    {
        ErrorAtLine("BeginSkinning called while skinning jobs are open; they are finished first", __LINE__);
        EndSkinning();
    }
    // A negative count is taken as zero: no group is started and jobs run on the calling thread.
    jobCount = std::max(jobCount, 0);
    // Copied so that every mesh of this group is run and released with the same hooks, even if
    // others are installed meanwhile.
    s_Skin.hooks = s_InstalledSkinHooks;
    // Rounds up to a multiple of 16: 100 becomes 115 and then 112, while 96 stays 96.
    const uint32_t stride = (s_Skin.hooks.infoSize + 15u) & ~15u;
    if (stride != s_Skin.recordStride)
    {
        ReleaseSkinRecords(); // records of another size
        s_Skin.recordStride = stride;
    }
    // Reserved before any job starts, so the records do not move as long as the caller keeps to
    // the declared count.
    ReserveSkinRecords(jobCount);
    s_Skin.count = 0;
    JobScheduler* scheduler = JobScheduler::Get();
    // Without a group (no scheduler, or every group in use) the jobs run as they are submitted.
    s_Skin.group = scheduler != nullptr && jobCount > 0 ? scheduler->BeginGroup(jobCount) : -1;
    s_Skin.open = true;
}

// Copies the description into a record, points it at the mapped buffer and starts the job. From
// the copy on, the group releases the description's buffers: here if mapping fails, otherwise in
// EndSkinning.
bool GfxDevice::SkinMesh(const SkinMeshInfo& skin, VBO* vbo)
{
    const SkinningJobHooks& hooks = s_Skin.hooks;
    if (!s_Skin.open)
    {
        ErrorAtLine("SkinMesh called outside BeginSkinning and EndSkinning", __LINE__);
        return false;
    }
    // Checked before anything is copied; with an infoSize of 0 there would be no record memory to
    // copy into.
    if (hooks.infoSize == 0 || hooks.skinMeshJob == nullptr || hooks.releaseSkinMeshInfo == nullptr
        || hooks.setOutput == nullptr)
    {
        ErrorAtLine("SkinMesh: no skinning job is installed", __LINE__);
        return false;
    }
    if (s_Skin.count == s_Skin.capacity)
    {
        // More meshes than BeginSkinning declared: the group cannot take more jobs, and the
        // records may only move once no job reads them.
        if (s_Skin.group >= 0)
            JobScheduler::Get()->WaitForGroup(s_Skin.group);
        // The remaining meshes of this group now run on the calling thread, so later growth has no
        // job to wait for. Capacity 4 grows to 8, and 0 grows to 1.
        s_Skin.group = -1;
        ReserveSkinRecords(std::max(1, s_Skin.capacity * 2));
    }

    SkinMeshInfo& record = SkinRecord(s_Skin.count);
    // The job reads this copy, so the caller's own structure need not outlive the call. The hooks'
    // size decides how many bytes are taken.
    std::memcpy(&record, &skin, hooks.infoSize);
    // Without a buffer the output setting stays as the caller's description has it, and nothing is
    // unmapped later.
    if (vbo != nullptr)
    {
        VertexStreamData mapped;
        if (!vbo->MapVertexStream(mapped, 0) || mapped.buffer == nullptr)
        {
            // The count has not been raised yet, so the next mesh reuses this slot and EndSkinning
            // does not release it a second time.
            hooks.releaseSkinMeshInfo(record);
            return false;
        }
        hooks.setOutput(record, mapped.buffer);
    }
    s_Skin.buffers[s_Skin.count++] = vbo;

    JobScheduler* scheduler = JobScheduler::Get();
    // If the job cannot be handed to the scheduler it runs here, before the function returns, so
    // an accepted mesh is skinned either way.
    if (s_Skin.group < 0 || scheduler == nullptr || !scheduler->SubmitJob(s_Skin.group, &RunSkinJob, &record, nullptr))
        hooks.skinMeshJob(record);
    return true;
}

void GfxDevice::EndSkinning()
{
    // Unlike the batching calls, ending with nothing open is silently accepted.
    if (!s_Skin.open)
        return;
    // Has to come before the loop: running jobs still write to the mapped streams and read their
    // records.
    if (s_Skin.group >= 0)
        JobScheduler::Get()->WaitForGroup(s_Skin.group);
    s_Skin.group = -1;
    for (int i = 0; i < s_Skin.count; ++i)
    {
        if (s_Skin.buffers[i] != nullptr)
            s_Skin.buffers[i]->UnmapVertexStream(0);
        s_Skin.hooks.releaseSkinMeshInfo(SkinRecord(i));
    }
    // The record memory is kept for the next group; only the count is reset.
    s_Skin.count = 0;
    s_Skin.open = false;
}
} // namespace Tarne
