// Feeds arbitrary bytes to the occlusion kit as a tome. A refused tome must come back null; an
// accepted one must answer every query inside its own tables, write back exactly the bytes it was
// loaded from, re-encode to a tome that loads, and run a portal query (from a cell's centre and from the
// origin, with every gate closed) and box queries on a work buffer of exactly the kit's size.
//
// With TARNE_FUZZ_SEED_DIR set, writes a seed corpus of small valid tomes and exits.

#include "External/OcclusionKit/OcclusionQuery.h"
#include "External/OcclusionKit/OcclusionTome.h"
#include "Tests/Fuzz/FuzzerSetup.h"
#include "Tools/OcclusionBuilder/OcclusionBuilder.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Tarne;
using FuzzSupport::Check;

namespace
{
OcclusionKit::Box MakeBox(float x0, float y0, float z0, float x1, float y1, float z1)
{
    OcclusionKit::Box box;
    box.min[0] = x0, box.min[1] = y0, box.min[2] = z0;
    box.max[0] = x1, box.max[1] = y1, box.max[2] = z1;
    return box;
}

void WriteSeeds(const std::string& folder)
{
    OcclusionBuildInput rooms;
    rooms.cells = {MakeBox(-10, 0, -5, 0, 5, 5), MakeBox(0, 0, -5, 10, 5, 5)};
    rooms.objects = {{0, MakeBox(-6, 0, -1, -4, 2, 1)}, {1, MakeBox(4, 0, -1, 6, 2, 1)}};
    rooms.occluders = {MakeBox(-0.2f, -1, -6, 0.2f, 6, 6)};
    OcclusionKit::TomeData gated = ComputeOcclusionTome(rooms);
    gated.gates.push_back({2, {0, 1}});
    const std::vector<uint8_t> seeds[] = {BuildOcclusionTome(rooms), OcclusionKit::EncodeTome(gated),
                                          OcclusionKit::EncodeTome(OcclusionKit::TomeData())};
    int index = 0;
    for (const std::vector<uint8_t>& seed : seeds)
        FuzzSupport::WriteSeed(folder, index++, std::string(seed.begin(), seed.end()));
}

void Query(const OcclusionKit::Tome& tome, const float position[3])
{
    float matrix[16] = {};
    matrix[0] = matrix[5] = matrix[10] = 0.05f;
    matrix[15] = 1;
    OcclusionKit::Camera camera;
    camera.Set(matrix, position);

    OcclusionKit::Query query;
    query.Init(&tome);
    std::vector<uint32_t> gates(tome.GetBitSetBytes() / 4);
    if (!gates.empty())
        query.SetObjectBits(gates.data());
    auto buffer = std::make_unique<OcclusionKit::Plane[]>(OcclusionKit::WorkBuffer::kWorkBufferBytes /
                                                          sizeof(OcclusionKit::Plane));
    query.SetWorkBuffer(buffer.get());
    const int objects = tome.GetObjectCount();
    std::vector<int> storage(size_t(objects) + 1);
    OcclusionKit::IndexList list(storage.data(), objects);
    const bool result = query.QueryPortalVisibility(OcclusionKit::kQueryCullToView, list, camera);
    Check(result == query.HasResult());
    Check(result || list.GetSize() == objects);
    for (int i = 0; i < list.GetSize(); ++i)
        Check(list[i] >= 0 && list[i] < objects);
    for (const OcclusionKit::TomeData::Object& object : tome.GetData().objects)
        OcclusionKit::WorkBuffer::TestAABB(buffer.get(), object.bounds.min, object.bounds.max);
    const float min[3] = {-1, -1, -1}, max[3] = {1, 1, 1};
    OcclusionKit::WorkBuffer::TestAABB(buffer.get(), min, max);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes = FuzzSupport::CopyInput(data, size);
    std::string why;
    OcclusionKit::Tome* tome = OcclusionKit::Tome::LoadFromBytes(bytes.data(), bytes.size(), &why);
    if (tome == nullptr)
    {
        Check(!why.empty());
        return 0;
    }
    Check(tome->GetSize() == size && std::memcmp(tome->GetBytes(), bytes.data(), size) == 0);
    // What was read encodes to a tome that loads and encodes the same (bits past a row's last
    // entry are dropped on reading, so the first encoding may differ from the input there).
    const std::vector<uint8_t> encoded = OcclusionKit::EncodeTome(tome->GetData());
    OcclusionKit::Tome* again = OcclusionKit::Tome::LoadFromBytes(encoded.data(), encoded.size());
    Check(again != nullptr && OcclusionKit::EncodeTome(again->GetData()) == encoded);
    OcclusionKit::Tome::Release(again);
    for (int i = -1; i <= tome->GetObjectCount(); ++i)
        tome->GetObjectUserId(i);
    for (int i = -1; i <= tome->GetBitSetElementCount(); ++i)
        tome->GetObjectSecondValue(i);
    Check(tome->GetBitSetBytes() * 8 >= size_t(tome->GetBitSetElementCount()));
    const float origin[3] = {0, 0, 0};
    Query(*tome, origin);
    if (!tome->GetData().cells.empty())
    {
        const OcclusionKit::Box& cell = tome->GetData().cells[0];
        float centre[3];
        bool inside = true;
        for (int axis = 0; axis < 3; ++axis)
        {
            centre[axis] = (cell.min[axis] + cell.max[axis]) * 0.5f;
            // Stored boxes may be inverted, not finite or so large that their sum overflows: only
            // a centre that lies in the box must find it.
            inside = inside && cell.min[axis] <= centre[axis] && centre[axis] <= cell.max[axis];
        }
        if (inside)
            Check(tome->FindCell(centre) == 0);
        Query(*tome, centre);
    }
    OcclusionKit::Tome::Release(tome);
    return 0;
}
