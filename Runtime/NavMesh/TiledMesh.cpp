/*
 * Stores navigation tiles in a fixed array of slots and answers handle, link-state and height
 * queries on them. Init sizes the slot array, the lookup buckets and the bit split of handles, so
 * it has to succeed before AddTile can file anything; LoadTileSet does both from one blob. AddTile
 * validates a block, takes a slot from the free chain, points the slot's arrays into the block,
 * and then links the tile with its own column and the eight around it. A handle packs salt, slot
 * index and polygon index, and the queries go through ResolveHandle to turn it back into pointers.
 */
#include "Runtime/NavMesh/TiledMesh.h"

#include "Runtime/NavMesh/NavGeometry.h"
#include "Runtime/NavMesh/NavMeshMemory.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <new>

namespace Tarne
{
namespace
{
// Bounds the stack array AddTile collects a column into. Tiles of a column beyond this count are
// not collected, so they get no links to the new tile.
constexpr int kMaxTilesPerColumn = 32;

// Shifting a 32-bit value by 32 or more is undefined in C++, and the poly and tile bit counts can
// add up to that much after Init refuses a parameter set. These helpers give 0 instead.
uint32_t ShiftLeft(uint32_t value, int bits) { return bits >= 32 ? 0u : value << bits; }
uint32_t ShiftRight(uint32_t value, int bits) { return bits >= 32 ? 0u : value >> bits; }
// 0 for no bits (or a negative count, which a refused parameter set can give).
uint32_t BitMask(int bits) { return bits <= 0 ? 0u : bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u; }

// The next power of two of v, as 64 bits so that 2^31 < v does not overflow; 0 for 0.
uint64_t NextPowerOfTwo(uint64_t v)
{
    // Without this case the loop below would return 1 for 0, and Init could not tell an empty
    // quarter from a quarter of one.
    if (v == 0)
        return 0;
    uint64_t p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

// Rounds down, and is exact for the powers of two Init passes in: 1 gives 0, 128 gives 7.
int Log2(uint64_t v)
{
    int bits = 0;
    while (v > 1)
    {
        v >>= 1;
        ++bits;
    }
    return bits;
}

bool Finite3(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

// Converting an out-of-range float to int is undefined, so the limits are compared in double,
// which holds both int limits exactly. Flooring instead of truncating matters left of the origin:
// -0.5 gives column -1, not 0. Infinities give the int limits and NaN gives 0.
int SaturatingFloor(float value)
{
    if (!std::isfinite(value))
        return value > 0.0f ? INT_MAX : value < 0.0f ? INT_MIN : 0;
    const double floored = std::floor(static_cast<double>(value));
    if (floored >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (floored <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(floored);
}

// Returns the array that starts at offset and moves offset past it, so the order of the calls is
// the layout of the block. The count has to be validated beforehand, since nothing is checked
// here.
template <class T>
T* SectionAt(uint8_t* data, size_t& offset, int32_t count)
{
    T* section = reinterpret_cast<T*>(data + offset);
    offset += sizeof(T) * static_cast<size_t>(count);
    return section;
}

// Copies the bytes out because a value inside a blob need not be aligned for its type.
template <class T>
T ReadRaw(const uint8_t* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}
} // namespace

dtTiledMesh* CreateTiledMesh()
{
    void* memory = NavAlloc(sizeof(dtTiledMesh));
    if (memory == nullptr)
        return nullptr;
    // No constructor runs on this memory, so the zero bytes are the starting state. The null
    // lookup is what makes TileAt, CollectTilesAt and AddTile give up early before Init.
    std::memset(memory, 0, sizeof(dtTiledMesh));
    dtTiledMesh* mesh = static_cast<dtTiledMesh*>(memory);
    mesh->meshStamp = 1;
    // An inverted range, so that the first tile added becomes both minimum and maximum. While the
    // mesh is empty, minimum stays above maximum.
    mesh->minTileX = mesh->minTileY = INT_MAX;
    mesh->maxTileX = mesh->maxTileY = INT_MIN;
    return mesh;
}

void DestroyTiledMesh(dtTiledMesh* mesh)
{
    if (mesh == nullptr)
        return;
    for (int i = 0; i < mesh->tileCapacity && mesh->slots != nullptr; ++i)
    {
        dtTileSlot& slot = mesh->slots[i];
        // Blocks added without the flag still belong to whoever passed them to AddTile and are
        // left alone. Owned blocks have to go before the slot array, which holds the only pointers
        // to them here.
        if ((slot.slotFlags & kTileOwnsData) != 0)
        {
            NavFree(slot.data);
            slot.data = nullptr;
            slot.dataSize = 0;
        }
    }
    NavFree(mesh->lookup);
    NavFree(mesh->slots);
    NavFree(mesh);
}

dtResult dtTiledMesh::Init(const dtTiledMeshParams& params, int capacity)
{
    // Checked before any member changes, so a call refused here leaves the mesh as it was. The
    // tile sizes are divisors in TileCoordsOf and must therefore be above zero.
    if (capacity < 0 || !Finite3(params.origin) || !std::isfinite(params.tileSizeX) || !std::isfinite(params.tileSizeZ) ||
        !(params.tileSizeX > 0.0f) || !(params.tileSizeZ > 0.0f))
        return kResultFailed | kResultBadArgument;
    origin = Vector3f(params.origin[0], params.origin[1], params.origin[2]);
    tileSizeX = params.tileSizeX;
    tileSizeZ = params.tileSizeZ;
    tileCapacity = capacity;

    // About four slots share a bucket. A capacity of 100 gives 25, rounded up to 32 buckets with
    // mask 31; a capacity of 3 gives 0, which becomes a single bucket with mask 0. BucketOf relies
    // on the size being a power of two.
    const uint64_t quarter = NextPowerOfTwo(static_cast<uint64_t>(capacity / 4));
    lookupSize = quarter == 0 ? 1 : static_cast<int32_t>(quarter);
    lookupMask = lookupSize - 1;

    NavFree(slots);
    NavFree(lookup);
    slots = static_cast<dtTileSlot*>(NavAlloc(sizeof(dtTileSlot) * static_cast<size_t>(capacity)));
    lookup = static_cast<dtTileSlot**>(NavAlloc(sizeof(dtTileSlot*) * static_cast<size_t>(lookupSize)));
    // With a capacity of 0 a null slot array is not a failure, but a lookup is needed in every
    // case.
    if ((capacity > 0 && slots == nullptr) || lookup == nullptr)
    {
        NavFree(slots);
        NavFree(lookup);
        slots = nullptr;
        lookup = nullptr;
        tileCapacity = 0;
        return kResultFailed | kResultNoMemory;
    }
    if (capacity > 0)
        std::memset(slots, 0, sizeof(dtTileSlot) * static_cast<size_t>(capacity));
    std::memset(lookup, 0, sizeof(dtTileSlot*) * static_cast<size_t>(lookupSize));
    freeSlots = nullptr;
    // Built from the last slot backwards so that the chain hands out slot 0 first, then 1, and so
    // on. Salt starts at 1 so that polygon 0 of slot 0 does not get handle 0, which means no
    // polygon.
    for (int i = capacity - 1; i >= 0; --i)
    {
        slots[i].salt = 1;
        slots[i].freeLink = kNoLink;
        slots[i].next = freeSlots;
        freeSlots = &slots[i];
    }

    // The bits needed to number count items from 0. With 100 tiles and 1000 polygons per tile this
    // gives 7 and 10 bits, which leaves 32 - 7 - 10 = 15 for the salt. A count of 1 needs no bits
    // at all.
    const auto bitsFor = [](int32_t count) { return count <= 0 ? 0 : Log2(NextPowerOfTwo(static_cast<uint64_t>(count))); };
    tileBitCount = bitsFor(params.maxTileCount);
    polyBitCount = bitsFor(params.maxPolygonsPerTile);
    const int salt = 32 - tileBitCount - polyBitCount;
    saltBitCount = salt > 31 ? 31 : salt;
    saltMask = BitMask(saltBitCount);
    tileMask = BitMask(tileBitCount);
    polyMask = BitMask(polyBitCount);
    // The more bits tiles and polygons take, the fewer remain to tell a stale handle from a
    // current one; below 10 the parameters are refused. A negative remainder ends up here too.
    if (saltBitCount < 10)
        return kResultFailed | kResultBadArgument;
    // Slot indices that do not fit the tile bits would alias another slot's handles.
    if (static_cast<uint64_t>(capacity) > (uint64_t{1} << tileBitCount))
        return kResultFailed | kResultBadArgument;
    return kResultSucceeded;
}

dtResult dtTiledMesh::LoadTileSet(const uint8_t* blob, size_t blobSize, dtLoadFailure* failure)
{
    // Gives the lambda somewhere to write when the caller passes no failure record.
    dtLoadFailure ignored;
    dtLoadFailure& report = failure != nullptr ? *failure : ignored;
    const auto fail = [&](dtResult result, int index, const char* reason) {
        report.tileIndex = index;
        report.reason = reason;
        return result;
    };
    if (blob == nullptr || blobSize < sizeof(dtTileSetHeader))
        return fail(kResultFailed | kResultBadArgument, -1, "the tile set is shorter than its header");
    const dtTileSetHeader header = ReadRaw<dtTileSetHeader>(blob);
    if (header.magic != kTileSetMagic)
        return fail(kResultFailed | kResultBadMagic, -1, "bad tile set magic");
    if (header.version != kTileSetVersion)
        return fail(kResultFailed | kResultBadVersion, -1, "bad tile set version");
    const size_t available = blobSize - sizeof(dtTileSetHeader);
    // Dividing the available bytes avoids an overflowing product. It also keeps a damaged count
    // from asking Init for far more slots than the blob could fill.
    if (header.tileCount < 0 || static_cast<size_t>(header.tileCount) > available / kTileSetEntryHeaderSize)
        return fail(kResultFailed | kResultBadArgument, -1, "more tiles than the tile set has bytes for");
    if (header.tileCount == 0)
    {
        tileCount = 0;
        return kResultSucceeded;
    }
    // Every entry counts towards the capacity, including those the loop skips, because saved
    // handles name slots by index.
    const dtResult init = Init(header.params, header.tileCount);
    if (ResultFailed(init))
        return fail(init, -1, "the mesh parameters are refused");

    size_t offset = sizeof(dtTileSetHeader);
    for (int32_t i = 0; i < header.tileCount; ++i)
    {
        // Offset never passes blobSize, since each step is checked before it is taken, so this
        // subtraction cannot wrap around.
        if (blobSize - offset < kTileSetEntryHeaderSize)
            return fail(kResultFailed | kResultBadArgument, i, "the entry runs past the tile set");
        const dtPolyHandle savedHandle = ReadRaw<uint32_t>(blob + offset);
        const int32_t dataSize = ReadRaw<int32_t>(blob + offset + 4);
        offset += kTileSetEntryHeaderSize;
        if (dataSize < 0 || static_cast<size_t>(dataSize) > blobSize - offset)
            return fail(kResultFailed | kResultBadArgument, i, "the tile's size runs past the tile set");
        // An entry without a handle or without data is an empty place: it adds no tile, but its
        // size still moves the offset on.
        if (savedHandle != 0 && dataSize != 0)
        {
            // The tile gets its own copy because AddTile keeps pointers into the block and writes
            // the link chain into it. The blob can be released once loading ends.
            uint8_t* block = static_cast<uint8_t*>(NavAlloc(static_cast<size_t>(dataSize)));
            if (block == nullptr)
                return fail(kResultFailed | kResultNoMemory, i, "out of memory");
            std::memcpy(block, blob + offset, static_cast<size_t>(dataSize));
            const char* reason = "";
            const dtResult added = AddTile(block, dataSize, kTileOwnsData, savedHandle, nullptr, &reason);
            if (ResultFailed(added))
            {
                // A refused block was not taken over by a slot, so it has to be freed here even
                // though the ownership flag was passed.
                NavFree(block);
                return fail(added, i, reason);
            }
        }
        offset += static_cast<size_t>(dataSize);
    }
    return kResultSucceeded;
}

int dtTiledMesh::BucketOf(int x, int y) const
{
    // The coordinates are cast to unsigned so that negative columns and large products wrap
    // instead of overflowing. Different columns can share a bucket, which is why the chain walks
    // compare coordinates again.
    const uint32_t hash = static_cast<uint32_t>(x) * 0x8DA6B343u + static_cast<uint32_t>(y) * 0xD8163841u;
    return static_cast<int>(hash & static_cast<uint32_t>(lookupMask));
}

dtResult dtTiledMesh::AddTile(uint8_t* data, int dataSize, int flags, dtPolyHandle savedHandle, dtPolyHandle* outHandle,
                              const char** reason)
{
    const char* ignored = "";
    const char*& why = reason != nullptr ? *reason : ignored;
    if (data == nullptr || dataSize < 0)
    {
        why = "no tile data";
        return kResultFailed | kResultBadArgument;
    }
    // Has to come before the header is read, as the counts in it drive all the pointer arithmetic
    // below. Each failure in this method returns before the free chain or a slot is changed.
    const dtResult valid = ValidateTileBlock(data, static_cast<size_t>(dataSize), polyBitCount, &why);
    if (ResultFailed(valid))
        return valid;
    const dtTileHeader* header = reinterpret_cast<const dtTileHeader*>(data);
    if (lookup == nullptr)
    {
        why = "the mesh has no slots";
        return kResultFailed | kResultNoMemory;
    }
    if (TileAt(header->tileX, header->tileY, header->layer) != nullptr)
    {
        why = "a tile already holds that place";
        return kResultFailed;
    }

    dtTileSlot* slot = nullptr;
    // Set ahead of time because the three returns for a missing slot share it. The salt case
    // replaces it, and success clears it.
    why = "no free slot for the tile";
    if (savedHandle == 0)
    {
        if (freeSlots == nullptr)
            return kResultFailed | kResultNoMemory;
        slot = freeSlots;
        freeSlots = slot->next;
    }
    else
    {
        // Links and stored handles refer to tiles by slot and salt, so a saved tile has to return
        // to exactly the slot its handle names.
        const uint32_t index = SlotIndexOf(savedHandle);
        const uint32_t salt = SaltOf(savedHandle);
        if (index >= static_cast<uint32_t>(tileCapacity))
            return kResultFailed | kResultNoMemory;
        // Salt 0 would make the handle of polygon 0 of slot 0 the "no polygon" handle.
        if (salt == 0)
        {
            why = "a saved handle with salt 0";
            return kResultFailed | kResultBadArgument;
        }
        dtTileSlot* target = &slots[index];
        dtTileSlot* previous = nullptr;
        dtTileSlot* walk = freeSlots;
        // The free chain is singly linked, so the target is searched from the head to find its
        // predecessor. Not finding it means the slot is already taken, for example by an earlier
        // entry with the same index.
        while (walk != nullptr && walk != target)
        {
            previous = walk;
            walk = walk->next;
        }
        if (walk == nullptr)
            return kResultFailed | kResultNoMemory;
        (previous != nullptr ? previous->next : freeSlots) = target->next;
        slot = target;
        slot->salt = salt;
    }

    why = "";
    const int bucket = BucketOf(header->tileX, header->tileY);
    // The next field served the free chain until now. The slot must be off that chain before it is
    // reused for the bucket, or the remaining free slots would be lost.
    slot->next = lookup[bucket];
    lookup[bucket] = slot;

    size_t offset = sizeof(dtTileHeader);
    slot->vertices = SectionAt<Vector3f>(data, offset, header->vertexCount);
    slot->polygons = SectionAt<dtPolygon>(data, offset, header->polygonCount);
    slot->links = SectionAt<dtPolyLink>(data, offset, header->linkCapacity);
    slot->detailRanges = SectionAt<dtDetailRange>(data, offset, header->detailRangeCount);
    slot->detailVertices = SectionAt<Vector3f>(data, offset, header->detailVertexCount);
    slot->detailTriangles = SectionAt<dtDetailTriangle>(data, offset, header->detailTriangleCount);
    slot->boundsTree = SectionAt<dtBoundsNode>(data, offset, header->boundsNodeCount);
    if (header->boundsNodeCount == 0)
        slot->boundsTree = nullptr;
    slot->offMeshLinks = SectionAt<dtOffMeshLink>(data, offset, header->offMeshLinkCount);

    // Chains all link records into a free list, overwriting the nextLink values that came with the
    // block. With a capacity of 3 the chain runs 0, 1, 2, kNoLink; with 0 it is empty from the
    // start.
    slot->freeLink = header->linkCapacity > 0 ? 0 : kNoLink;
    for (int i = 0; i < header->linkCapacity; ++i)
        slot->links[i].nextLink = i + 1 < header->linkCapacity ? static_cast<uint32_t>(i + 1) : kNoLink;

    // The lookups skip slots with a null header, so from here on the tile can be found. Header,
    // arrays and salt are all in place before the linking steps run.
    slot->header = header;
    slot->data = data;
    slot->dataSize = dataSize;
    slot->slotFlags = flags;

    ConnectInternalEdges(slot);
    AnchorOffMeshLinks(slot);

    dtTileSlot* neighbours[kMaxTilesPerColumn];
    int count = CollectTilesAt(header->tileX, header->tileY, neighbours, kMaxTilesPerColumn);
    for (int i = 0; i < count; ++i)
    {
        // The slot is already in its bucket, so the search of its own column returns it as well.
        if (neighbours[i] == slot)
            continue;
        // Links are stored in the tile they start from, so each pair is connected once in each
        // direction. Side -1 stands for two tiles of the same column on different layers.
        ConnectPortals(slot, neighbours[i], -1);
        ConnectPortals(neighbours[i], slot, -1);
        ConnectOffMeshLinksAcross(slot, neighbours[i], -1);
        ConnectOffMeshLinksAcross(neighbours[i], slot, -1);
    }
    for (int side = 0; side < kSideCount; ++side)
    {
        count = CollectNeighbourTiles(header->tileX, header->tileY, side, neighbours, kMaxTilesPerColumn);
        for (int i = 0; i < count; ++i)
        {
            ConnectPortals(slot, neighbours[i], side);
            // Seen from the neighbour, the border lies the other way: for side 0 (x+1) it is side
            // 4 (x-1), and for side 7 it is (7 + 4) & 7 = 3.
            ConnectPortals(neighbours[i], slot, OppositeSide(side));
            ConnectOffMeshLinksAcross(slot, neighbours[i], side);
            ConnectOffMeshLinksAcross(neighbours[i], slot, OppositeSide(side));
        }
    }

    if (outHandle != nullptr)
        *outHandle = HandleBaseOf(slot);
    ++tileCount;
    polygonTotal += header->polygonCount;
    minTileX = header->tileX < minTileX ? header->tileX : minTileX;
    minTileY = header->tileY < minTileY ? header->tileY : minTileY;
    maxTileX = header->tileX > maxTileX ? header->tileX : maxTileX;
    maxTileY = header->tileY > maxTileY ? header->tileY : maxTileY;
    return kResultSucceeded;
}

dtTileSlot* dtTiledMesh::TileAt(int x, int y, int layer) const
{
    if (lookup == nullptr)
        return nullptr;
    for (dtTileSlot* slot = lookup[BucketOf(x, y)]; slot != nullptr; slot = slot->next)
    {
        if (slot->header != nullptr && slot->header->tileX == x && slot->header->tileY == y && slot->header->layer == layer)
            return slot;
    }
    return nullptr;
}

// Returns every layer of one column, the latest added first, because AddTile inserts at the head
// of the chain. The result is cut off at max without a sign to the caller.
int dtTiledMesh::CollectTilesAt(int x, int y, dtTileSlot** out, int max) const
{
    if (lookup == nullptr)
        return 0;
    int count = 0;
    for (dtTileSlot* slot = lookup[BucketOf(x, y)]; slot != nullptr && count < max; slot = slot->next)
    {
        if (slot->header != nullptr && slot->header->tileX == x && slot->header->tileY == y)
            out[count++] = slot;
    }
    return count;
}

int dtTiledMesh::CollectNeighbourTiles(int x, int y, int side, dtTileSlot** out, int max) const
{
    // Wrapping arithmetic: a column at the int range's edge has no neighbour beyond it anyway.
    const auto step = [](int v, int d) { return static_cast<int>(static_cast<uint32_t>(v) + static_cast<uint32_t>(d)); };
    static constexpr int kDx[kSideCount] = {1, 1, 0, -1, -1, -1, 0, 1};
    static constexpr int kDy[kSideCount] = {0, 1, 1, 1, 0, -1, -1, -1};
    if (side < 0 || side >= kSideCount)
        return 0;
    return CollectTilesAt(step(x, kDx[side]), step(y, kDy[side]), out, max);
}

// Columns lie in the x-z plane, so the second tile coordinate comes from z and height plays no
// part.
void dtTiledMesh::TileCoordsOf(const Vector3f& position, int& outX, int& outY) const
{
    outX = SaturatingFloor((position.x - origin.x) / tileSizeX);
    outY = SaturatingFloor((position.z - origin.z) / tileSizeZ);
}

// With 10 polygon bits and 7 tile bits, salt 1, slot 3 and polygon 5 give 131072 + 3072 + 5 =
// 134149. The parts are not masked here, so a value too wide for its field would spill into the
// next one.
dtPolyHandle dtTiledMesh::EncodeHandle(uint32_t salt, uint32_t slotIndex, uint32_t polygonIndex) const
{
    return ShiftLeft(salt, polyBitCount + tileBitCount) | ShiftLeft(slotIndex, polyBitCount) | polygonIndex;
}
uint32_t dtTiledMesh::SaltOf(dtPolyHandle handle) const
{
    return ShiftRight(handle, polyBitCount + tileBitCount) & saltMask;
}
uint32_t dtTiledMesh::SlotIndexOf(dtPolyHandle handle) const
{
    return ShiftRight(handle, polyBitCount) & tileMask;
}
uint32_t dtTiledMesh::PolygonIndexOf(dtPolyHandle handle) const { return handle & polyMask; }

// The handle of the tile's polygon 0. The others differ only in the low polygon bits.
dtPolyHandle dtTiledMesh::HandleBaseOf(const dtTileSlot* slot) const
{
    if (slot == nullptr)
        return 0;
    return EncodeHandle(slot->salt, static_cast<uint32_t>(SlotIndex(slot)), 0);
}

dtResult dtTiledMesh::ResolveHandle(dtPolyHandle handle, const dtTileSlot** outSlot, const dtPolygon** outPolygon) const
{
    if (handle == 0)
        return kResultFailed;
    const uint32_t index = SlotIndexOf(handle);
    // The tile bits can express more indices than there are slots: a capacity of 100 uses 7 bits,
    // which reach 127. This also refuses every handle while the capacity is 0, before slots is
    // touched.
    if (index >= static_cast<uint32_t>(tileCapacity))
        return kResultFailed | kResultBadArgument;
    const dtTileSlot* slot = &slots[index];
    const uint32_t polygon = PolygonIndexOf(handle);
    // The salt rejects handles made for another occupant of the slot, the null header rejects free
    // slots, and the polygon bits can likewise reach beyond the tile's real count. The outputs are
    // written only on success.
    if (slot->salt != SaltOf(handle) || slot->header == nullptr ||
        polygon >= static_cast<uint32_t>(slot->header->polygonCount))
        return kResultFailed | kResultBadArgument;
    *outSlot = slot;
    *outPolygon = &slot->polygons[polygon];
    return kResultSucceeded;
}

// For handles already known to be valid, such as those just resolved. A stale or zero handle is
// not noticed and yields a wrong or out-of-range pointer.
void dtTiledMesh::ResolveHandleUnchecked(dtPolyHandle handle, const dtTileSlot** outSlot,
                                         const dtPolygon** outPolygon) const
{
    const dtTileSlot* slot = &slots[SlotIndexOf(handle)];
    *outSlot = slot;
    *outPolygon = &slot->polygons[PolygonIndexOf(handle)];
}

bool dtTiledMesh::IsHandleValid(dtPolyHandle handle) const
{
    const dtTileSlot* slot;
    const dtPolygon* polygon;
    return ResolveHandle(handle, &slot, &polygon) == kResultSucceeded;
}

// Orders the two ends by direction of travel. If the link on edge 0 leads back to previousHandle,
// the traveller enters at vertex 0 and leaves at 1; if it leads elsewhere, the order is reversed.
// Without any link on edge 0, vertex 0 stays the start.
dtResult dtTiledMesh::OffMeshLinkEnds(dtPolyHandle previousHandle, dtPolyHandle handle, Vector3f& outStart,
                                      Vector3f& outEnd) const
{
    const dtTileSlot* slot;
    const dtPolygon* polygon;
    if (ResultFailed(ResolveHandle(handle, &slot, &polygon)) || !polygon->IsOffMesh())
        return kResultFailed;
    int startVertex = 0;
    for (uint32_t k = polygon->firstLinkIndex; k != kNoLink; k = slot->links[k].nextLink)
    {
        if (slot->links[k].edgeIndex == 0)
        {
            if (slot->links[k].target != previousHandle)
                startVertex = 1;
            break;
        }
    }
    outStart = VertexOf(slot, polygon, startVertex);
    outEnd = VertexOf(slot, polygon, 1 - startVertex);
    return kResultSucceeded;
}

dtResult dtTiledMesh::GetOffMeshLinkState(dtPolyHandle handle, uint16_t& out) const
{
    const dtTileSlot* slot;
    const dtPolygon* polygon;
    if (ResultFailed(ResolveHandle(handle, &slot, &polygon)) || !polygon->IsOffMesh())
        return kResultFailed;
    out = polygon->LinkState();
    return kResultSucceeded;
}

dtResult dtTiledMesh::SetOffMeshLinkOccupied(dtPolyHandle handle, bool occupied)
{
    const dtTileSlot* slot;
    const dtPolygon* polygon;
    if (ResultFailed(ResolveHandle(handle, &slot, &polygon)) || !polygon->IsOffMesh())
        return kResultFailed;
    // The blocks are private copies owned by their slots.
    uint16_t& state = const_cast<dtPolygon*>(polygon)->LinkState();
    // Only the occupied bit changes. The casts are needed because the bit operators widen the
    // 16-bit state to int.
    state = occupied ? static_cast<uint16_t>(state | kOffMeshLinkOccupied)
                     : static_cast<uint16_t>(state & ~kOffMeshLinkOccupied);
    return kResultSucceeded;
}

dtResult dtTiledMesh::PolyHeightAt(dtPolyHandle handle, const Vector3f& position, float* outHeight) const
{
    const dtTileSlot* slot;
    const dtPolygon* polygon;
    if (ResultFailed(ResolveHandle(handle, &slot, &polygon)) || polygon->IsOffMesh())
        return kResultFailed | kResultBadArgument;
    // Without a height mesh the first detail triangle that covers the position decides. With one,
    // triangles may overlap in height, so all are tried and the highest wins.
    const bool heightMesh = (slot->header->tileFlags & kTileHasHeightMesh) != 0;
    // Detail ranges run parallel to the polygons, so the polygon index from the handle selects the
    // range as well.
    const dtDetailRange& range = slot->detailRanges[PolygonIndexOf(handle)];
    bool found = false;
    float best = -__builtin_huge_valf();
    for (int i = 0; i < range.triangleCount; ++i)
    {
        const dtDetailTriangle& triangle = slot->detailTriangles[range.triangleBase + i];
        Vector3f corners[3];
        DetailTriangleCorners(slot, polygon, range, triangle, corners);
        float height;
        if (!TriangleHeightAt(position, corners[0], corners[1], corners[2], height))
            continue;
        if (!heightMesh)
        {
            if (outHeight != nullptr)
                *outHeight = height;
            return kResultSucceeded;
        }
        if (!found || height > best)
            best = height;
        found = true;
    }
    // The position lies over none of the polygon's detail triangles; outHeight is left as it was.
    if (!found)
        return kResultFailed | kResultBadArgument;
    if (outHeight != nullptr)
        *outHeight = best;
    return kResultSucceeded;
}
} // namespace Tarne
