/*
 * Follows occlusion data from the builder to the query on a scene of two rooms. The builder turns
 * boxes into tome bytes, Load turns those into a Tome, and a Query combines the tome with a Camera
 * to write visible object indices into an array owned by the caller. The query also fills a work
 * buffer, against which loose boxes are tested afterwards. The last test damages good bytes one
 * way at a time and expects no tome and a matching reason.
 */
#include "External/OcclusionKit/OcclusionQuery.h"
#include "External/OcclusionKit/OcclusionTome.h"
#include "Tools/OcclusionBuilder/OcclusionBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

using namespace OcclusionKit;

namespace
{
Box MakeBox(float x0, float y0, float z0, float x1, float y1, float z1)
{
    Box box;
    box.min[0] = x0, box.min[1] = y0, box.min[2] = z0;
    box.max[0] = x1, box.max[1] = y1, box.max[2] = z1;
    return box;
}

// Two rooms along x split by a solid wall at x = 0: cell 0 is x < 0, cell 1 is x > 0. Object 0
// (user id 10) stands in cell 0, object 1 (user id 11) in cell 1.
Tarne::OcclusionBuildInput TwoRooms()
{
    Tarne::OcclusionBuildInput input;
    input.cells = {MakeBox(-10, 0, -5, 0, 5, 5), MakeBox(0, 0, -5, 10, 5, 5)};
    input.objects = {{10, MakeBox(-6, 0, -1, -4, 2, 1)}, {11, MakeBox(4, 0, -1, 6, 2, 1)}};
    // The wall is 0.4 thick and reaches past the cells in y (-1..6 against 0..5) and z (-6..6
    // against -5..5), so no line of sight passes around its edges.
    input.occluders = {MakeBox(-0.2f, -1, -6, 0.2f, 6, 6)};
    return input;
}

// A wide orthographic view along +x that sees the whole scene: clip = scaled world.
void WideView(float worldToClip[16])
{
    // Only the diagonal is set, so the matrix reads the same by rows or by columns. The rooms' far
    // ends at x = 10 map to 0.5 and are in view, while x = 30 maps to 1.5 and is not.
    std::memset(worldToClip, 0, 16 * sizeof(float));
    worldToClip[0] = 1.0f / 20, worldToClip[5] = 1.0f / 20, worldToClip[10] = 1.0f / 20, worldToClip[15] = 1;
}

// Makes unique_ptr give the tome back through Tome::Release instead of delete. The pointer skips
// its deleter when null, so a refused load releases nothing.
struct TomeDeleter
{
    void operator()(Tome* tome) const { Tome::Release(tome); }
};
using TomePtr = std::unique_ptr<Tome, TomeDeleter>;

TomePtr Load(const std::vector<uint8_t>& bytes, std::string* why = nullptr)
{
    return TomePtr(Tome::LoadFromBytes(bytes.data(), bytes.size(), why));
}

// Copies the indices into a vector, which can be compared with a braced list and printed on
// failure.
std::vector<int> Listed(const IndexList& list)
{
    return std::vector<int>(list.GetData(), list.GetData() + list.GetSize());
}
} // namespace

TEST(OcclusionKit, BuiltTomeLoadsAndWritesBackItsBytes)
{
    const std::vector<uint8_t> bytes = Tarne::BuildOcclusionTome(TwoRooms());
    TomePtr tome = Load(bytes);
    ASSERT_NE(tome, nullptr);
    EXPECT_EQ(tome->GetObjectCount(), 2);
    EXPECT_EQ(tome->GetObjectUserId(1), 11u);
    // Index 2 is one past the last object; it yields 0 instead of failing.
    EXPECT_EQ(tome->GetObjectUserId(2), 0u);
    // The scene has no gates, so there are no gate bits to supply.
    EXPECT_EQ(tome->GetBitSetElementCount(), 0);
    ASSERT_EQ(tome->GetSize(), bytes.size());
    EXPECT_EQ(std::memcmp(tome->GetBytes(), bytes.data(), bytes.size()), 0);
    const TomeData& data = tome->GetData();
    EXPECT_TRUE(data.IsObjectVisible(0, 0));
    EXPECT_FALSE(data.IsObjectVisible(0, 1));
    EXPECT_FALSE(data.IsCellVisible(0, 1));
    EXPECT_TRUE(data.IsCellVisible(1, 1));
}

TEST(OcclusionKit, QueryListsWhatTheCameraCellSeesAndBoxesBehindTheWallFail)
{
    TomePtr tome = Load(Tarne::BuildOcclusionTome(TwoRooms()));
    ASSERT_NE(tome, nullptr);
    Query query;
    query.Init(tome.get());
    // One buffer serves all the cases below, so each query has to replace what the previous one
    // left in it.
    alignas(16) static unsigned char buffer[WorkBuffer::kWorkBufferBytes];
    query.SetWorkBuffer(buffer);
    float matrix[16];
    WideView(matrix);
    int storage[4];

    struct Case
    {
        float position[3];
        bool result;
        std::vector<int> listed;
        bool westBoxPasses; // the box at x -3..-2
        bool eastBoxPasses; // the box at x 6..8
    };
    const Case cases[] = {
        {{-5, 1, 0}, true, {0}, true, false},
        {{5, 1, 0}, true, {1}, false, true},
        {{50, 1, 0}, false, {0, 1}, true, true}, // outside every cell: no result, the planes decide
    };
    for (const Case& c : cases)
    {
        Camera camera;
        camera.Set(matrix, c.position);
        IndexList list(storage, 4);
        EXPECT_EQ(query.QueryPortalVisibility(kQueryCullToView, list, camera), c.result);
        EXPECT_EQ(query.HasResult(), c.result);
        EXPECT_EQ(Listed(list), c.listed);
        const float westMin[3] = {-3, 0, -1}, westMax[3] = {-2, 1, 1};
        const float eastMin[3] = {6, 0, -1}, eastMax[3] = {8, 1, 1};
        const float aboveMin[3] = {6, 4, -1}, aboveMax[3] = {8, 7, 1}; // reaches out of the cells
        const float outsideMin[3] = {30, 0, -1}, outsideMax[3] = {31, 1, 1}; // beyond the view
        EXPECT_EQ(WorkBuffer::TestAABB(buffer, westMin, westMax), c.westBoxPasses);
        EXPECT_EQ(WorkBuffer::TestAABB(buffer, eastMin, eastMax), c.eastBoxPasses);
        // This box rises to y = 7, above the cells' top at 5. The part outside the cells cannot be
        // ruled out by cell visibility, so it passes even when the wall hides the room below it.
        EXPECT_TRUE(WorkBuffer::TestAABB(buffer, aboveMin, aboveMax));
        // Fails in the third case too, where no cell result exists and the view planes alone
        // decide.
        EXPECT_FALSE(WorkBuffer::TestAABB(buffer, outsideMin, outsideMax));
    }
}

// With the wall gone, cell 0 sees both objects, so a closed gate or the extra plane is what takes
// object 1 off the list.
TEST(OcclusionKit, ViewPlanesAndClosedGatesNarrowTheList)
{
    Tarne::OcclusionBuildInput input = TwoRooms();
    input.occluders.clear(); // both rooms see everything
    OcclusionKit::TomeData data = Tarne::ComputeOcclusionTome(input);
    data.gates.push_back({7, {0, 1}});
    TomePtr tome = Load(EncodeTome(data));
    ASSERT_NE(tome, nullptr);
    // One gate needs one bit, but the bits are held in whole 32-bit words, hence 4 bytes.
    EXPECT_EQ(tome->GetBitSetElementCount(), 1);
    EXPECT_EQ(tome->GetBitSetBytes(), 4u);
    EXPECT_EQ(tome->GetObjectSecondValue(0), 7u);

    Query query;
    query.Init(tome.get());
    float matrix[16];
    WideView(matrix);
    const float position[3] = {-5, 1, 0};
    // An extra plane keeps x <= 0.
    Plane extra;
    // With its other members at their defaults the plane keeps object 0 at x -6..-4 and drops
    // object 1 at x 4..6.
    extra.normal[0] = -1;
    int storage[2];
    // Bit 0 of gateBits is the state of the only gate: 1 is open, 0 is closed.
    const struct
    {
        uint32_t gateBits;
        bool useExtraPlane;
        uint32_t flags;
        std::vector<int> listed;
    } cases[] = {
        {1, false, kQueryCullToView, {0, 1}},
        {0, false, kQueryCullToView, {0}},
        {1, true, kQueryCullToView, {0}},
        {1, true, 0, {0, 1}}, // without the flag, the view does not cull the list
    };
    for (const auto& c : cases)
    {
        Camera camera;
        camera.Set(matrix, position, c.useExtraPlane ? &extra : nullptr, c.useExtraPlane ? 1 : 0);
        query.SetObjectBits(&c.gateBits);
        IndexList list(storage, 2);
        EXPECT_TRUE(query.QueryPortalVisibility(c.flags, list, camera));
        EXPECT_EQ(Listed(list), c.listed);
    }
}

TEST(OcclusionKit, RefusesBytesThatDoNotHoldTogether)
{
    const std::vector<uint8_t> good = Tarne::BuildOcclusionTome(TwoRooms());
    // Returns a copy of the good bytes with one 32-bit word replaced, so a case breaks a single
    // field. memcpy works at any offset, whatever its alignment.
    const auto withWord = [&](size_t offset, uint32_t value) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(&bytes[offset], &value, 4);
        return bytes;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    uint32_t nanBits;
    // withWord writes integers, so the NaN has to be passed as its bit pattern.
    std::memcpy(&nanBits, &nan, 4);
    OcclusionKit::TomeData badGate = Tarne::ComputeOcclusionTome(TwoRooms());
    // The cells are 0 and 1, so cell 2 is the first index out of range. EncodeTome writes such a
    // gate all the same; it is the load that refuses it.
    badGate.gates.push_back({0, {0, 2}});
    std::vector<uint8_t> truncated = good;
    truncated.pop_back();

    // As the reasons show, offset 4 holds the version, 12 and 16 hold counts, and 24 is the first
    // float of the first cell box. A count of 0xffffffff has to be caught by the limit before it
    // enters a size calculation, where it could wrap. 0x7f000000 is a finite float of about
    // 1.7e38, far above that box's maximum x of 0.
    const struct
    {
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {{}, "shorter than its header"},
        {std::vector<uint8_t>(good.begin(), good.begin() + 12), "shorter than its header"},
        {withWord(0, 0), "not a tome"},
        {withWord(4, 2), "unsupported tome version"},
        {withWord(12, kMaxCells + 1), "counts beyond the kit's limits"},
        {withWord(16, 0xffffffffu), "counts beyond the kit's limits"},
        {withWord(16, 3), "size does not match its counts"},
        {truncated, "size does not match its counts"},
        {withWord(24, nanBits), "invalid cell box"},
        {withWord(24, 0x7f000000u), "invalid cell box"}, // minimum above maximum
        {EncodeTome(badGate), "gate names a cell out of range"},
    };
    for (const auto& c : cases)
    {
        std::string why;
        // The text is compared word for word, which also proves which check refused the bytes, as
        // a null result alone would not.
        EXPECT_EQ(Load(c.bytes, &why), nullptr) << c.reason;
        EXPECT_EQ(why, c.reason);
    }
}
