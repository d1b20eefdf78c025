/*
 * Sends meshes and bare vertex blocks through the binary transfer and checks what comes back. One
 * group of tests round-trips a mesh that has every optional part, plain and compressed. Another
 * damages members through MeshTestAccess, or patches stored bytes at known offsets, and expects
 * the reader to reject the data and leave an empty object. The rest cover conversions made while
 * loading and a project built from a JSON description. Reading and awakening are separate steps,
 * so a test that needs AwakeFromLoad calls it itself.
 */
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Mesh/VertexData.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Runtime/Mesh/MeshTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/SampleProjectBuilder/SampleProjectBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// Builds a quad with colours, skin, two bind poses and one blend shape, using values that differ
// so that a swapped or shifted field shows up. The shape is pushed straight into the members and
// covers one vertex entry, which moves mesh vertex 2.
ScopedMesh MakeRichMesh()
{
    ScopedMesh mesh = MakeMesh("Rich");
    FillQuad(*mesh);
    const ColorRGBA32 colors[4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    mesh->SetColors(colors, 4);
    BoneInfluence skin[4] = {};
    for (int v = 0; v < 4; ++v)
    {
        skin[v].weight[0] = 1.0f;
        // The bones alternate 0, 1, 0, 1, so vertex 3 belongs to bone 1.
        skin[v].boneIndex[0] = v % 2;
    }
    EXPECT_TRUE(mesh->SetBoneWeights(skin, 4));
    Matrix4x4f poses[2];
    poses[0].SetIdentity();
    poses[1].SetIdentity();
    // Row 1, column 3 is the y translation. The value 2.5 is exact in binary, so it can be
    // compared without a tolerance.
    poses[1].Get(1, 3) = 2.5f;
    mesh->SetBindposes(poses, 2);
    MeshTestAccess::Shapes(*mesh).push_back({"smile", 0, 1, {0, 0, 0}, {1, 1, 1}, true, false});
    MeshTestAccess::ShapeVertices(*mesh).push_back({{0, 1, 0}, {0, 0, 0}, {0, 0, 0}, 2});
    return mesh;
}

TEST(MeshSerialization, PlainFormRoundTripsEveryField)
{
    ScopedMesh mesh = MakeRichMesh();
    const std::vector<uint8_t> bytes = WriteMesh(*mesh);
    // The capture starts after writing, so an empty log speaks for the reading alone.
    LogCapture log;
    ScopedMesh back = ReadMesh(bytes);
    EXPECT_EQ(log.Text(), "");
    EXPECT_STREQ(back->GetName(), "Rich");
    EXPECT_EQ(back->GetVertexCount(), 4u);
    EXPECT_EQ(back->GetAvailableChannels(), mesh->GetAvailableChannels());
    EXPECT_EQ(back->GetIndexBuffer(), mesh->GetIndexBuffer());
    EXPECT_EQ(back->GetSkin()[3].boneIndex[0], 1);
    EXPECT_EQ(back->GetBindposes()[1].Get(1, 3), 2.5f);
    ASSERT_EQ(back->GetShapes().size(), 1u);
    EXPECT_EQ(back->GetShapes()[0].name, "smile");
    EXPECT_EQ(back->GetShapeVertices()[0].index, 2);
    EXPECT_EQ(back->GetLocalAABB().m_Extent, mesh->GetLocalAABB().m_Extent);
    ColorRGBA32 colors[4];
    back->GetColors32(colors);
    EXPECT_EQ(colors[2].g, 10);
    // Writing the copy again must give identical bytes, which also covers stored fields that no
    // line above looks at.
    EXPECT_EQ(WriteMesh(*back), bytes);
}

TEST(MeshSerialization, CompressedFormKeepsBindPosesAndDecompressesTheRest)
{
    ScopedMesh mesh = MakeRichMesh();
    // The plain size has to be measured before compression is switched on for the same mesh.
    const size_t plainSize = WriteMesh(*mesh).size();
    mesh->SetMeshCompression(kMeshCompressionMed);
    const std::vector<uint8_t> bytes = WriteMesh(*mesh);
    EXPECT_LT(bytes.size(), plainSize);
    ScopedMesh back = ReadMesh(bytes);
    EXPECT_EQ(back->GetMeshCompression(), kMeshCompressionMed);
    EXPECT_EQ(back->GetVertexCount(), 4u);
    EXPECT_EQ(back->GetIndexBuffer(), mesh->GetIndexBuffer());
    EXPECT_EQ(back->GetBindposes().size(), 2u);
    EXPECT_EQ(back->GetSkin().size(), 4u);
    Vector3f positions[4];
    back->GetVertices(positions);
    // Vertex 2 is the quad's corner (1, 1, 0). Compressed positions are compared with a tolerance,
    // while indices and the colour byte must come back exactly.
    EXPECT_NEAR(positions[2].x, 1.0f, 1e-4f);
    EXPECT_NEAR(positions[2].y, 1.0f, 1e-4f);
    ColorRGBA32 colors[4];
    back->GetColors32(colors);
    EXPECT_EQ(colors[3].a, 16);
}

// Each case spoils one member of a good mesh, writes it and reads it back. The writer stores the
// damage as it is, so the rejection happens on reading. One bad member empties the whole mesh, not
// just the part it belongs to.
TEST(MeshSerialization, BadStoredDataEmptiesTheMeshWithAnErrorNamingIt)
{
    struct Case
    {
        const char* name;
        std::function<void(Mesh&)> damage;
    };
    const Case cases[] = {
        {"odd first byte", [](Mesh& m) { MeshTestAccess::SubMeshes(m)[0].firstByte = 1; }},
        {"range past the indices", [](Mesh& m) { MeshTestAccess::SubMeshes(m)[0].indexCount = 4000; }},
        {"range wrapping 32 bits", [](Mesh& m) {
             // Sixteen indices of two bytes take 0x20 bytes, and 0xFFFFFFF0 + 0x20 is 0x100000010.
             // Cut to 32 bits the end would be 0x10, which lies before the start, so the range has
             // to be checked without wrapping.
             MeshTestAccess::SubMeshes(m)[0].firstByte = 0xFFFFFFF0u;
             MeshTestAccess::SubMeshes(m)[0].indexCount = 0x10u;
         }},
        {"unknown topology", [](Mesh& m) { MeshTestAccess::SubMeshes(m)[0].topology = 6; }},
        {"index past the vertices", [](Mesh& m) { MeshTestAccess::Indices(m)[4] = 9; }},
        {"index past the vertices, among eight", [](Mesh& m) {
             // The buffer holds bytes, two per index, so 24 bytes make 12 indices, enough for a
             // full group of eight.
             MeshTestAccess::Indices(m).resize(24, 0);
             // Byte 7 is the high byte of index 3. Read as a signed 16-bit number the result is
             // -32768, which a signed comparison would take for less than the vertex count.
             MeshTestAccess::Indices(m)[7] = 0x80; // index 3 becomes 32768
             // The sub-mesh has to grow as well, so that its range covers all 12 indices.
             MeshTestAccess::SubMeshes(m)[0].indexCount = 12;
         }},
        {"skin of another size", [](Mesh& m) { MeshTestAccess::Skin(m).pop_back(); }},
        {"negative bone index", [](Mesh& m) { MeshTestAccess::Skin(m)[1].boneIndex[2] = -1; }},
        {"shape past its vertices", [](Mesh& m) { MeshTestAccess::Shapes(m)[0].vertexCount = 2; }},
        {"shape vertex past the mesh", [](Mesh& m) { MeshTestAccess::ShapeVertices(m)[0].index = 4; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedMesh mesh = MakeRichMesh();
        c.damage(*mesh);
        const std::vector<uint8_t> bytes = WriteMesh(*mesh);
        LogCapture log;
        ScopedMesh back = ReadMesh(bytes);
        EXPECT_NE(log.Text().find("Mesh 'Rich' was stored with bad data"), std::string::npos) << log.Text();
        EXPECT_EQ(back->GetVertexCount(), 0u);
        EXPECT_EQ(back->GetAvailableChannels(), 0u);
        EXPECT_TRUE(back->GetIndexBuffer().empty());
        // An emptied mesh keeps one sub-mesh instead of none.
        EXPECT_EQ(back->GetSubMeshCount(), 1u);
        EXPECT_TRUE(back->GetSkin().empty());
        EXPECT_TRUE(back->GetShapeVertices().empty());
        // Nothing is expected of these two calls except that they run to the end on a mesh without
        // data.
        back->AwakeFromLoad(0);
        back->RecalculateBounds();
    }
}

// Stored VertexData: mask, count, 6 channels of 4 bytes at 12, 4 streams of 12 bytes at 40
// (channelMask, offset, stride, dividerOp, frequency), the byte count at 88.
std::vector<uint8_t> WriteVertexData(VertexData& data)
{
    // The offsets add up as follows: the channels end at 12 + 6 * 4 = 36, four more bytes lead to
    // the streams at 40, these end at 40 + 4 * 12 = 88, and the data starts after the four-byte
    // count, at 92.
    std::vector<uint8_t> bytes;
    WriteWithTransfer(bytes, 0, [&](BinaryWriteTransfer& transfer) { data.Transfer(transfer); });
    return bytes;
}

// Each case overwrites a few bytes of a valid block and expects an error, no vertices, no channels
// and no allocated data.
TEST(MeshSerialization, StoredVertexLayoutsAreCheckedBeforeTheyAreTrusted)
{
    VertexData source;
    source.Resize(3, ChannelBit(kShaderChannelVertex) | ChannelBit(kShaderChannelNormal), kVertexStreamsSingle,
                  kVertexFormatSetFloat);
    // The block is cleared so that the stored bytes do not depend on what the memory held before.
    std::memset(source.GetDataPtr(), 0, source.GetDataSize());
    const std::vector<uint8_t> good = WriteVertexData(source);
    // Position and normal take 12 bytes each, so 3 vertices of 24 bytes make 72. The offsets in
    // the table rely on this layout, hence the assertion.
    ASSERT_EQ(good.size(), 92u + 72u);
    struct Case
    {
        const char* name;
        size_t offset;
        std::vector<uint8_t> bytes;
    };
    // A channel's four bytes are stream, offset, format and dimension, and 12 + 4 is where the
    // normal's begin. An offset of 20 puts the normal's end at 32, past the stride of 24. Mask
    // 0x43 sets bit 6, though the six channels use bits 0 to 5. In the two-streams case stream 1
    // claims the normal that stream 0 already has. The count 65536 is one more than 16 bits can
    // hold.
    const Case cases[] = {
        {"65536 vertices", 4, {0x00, 0x00, 0x01, 0x00}},
        {"unknown format", 12 + 2, {4}},
        {"dimension 5", 12 + 4 + 3, {5}},
        {"channel in another stream", 12 + 4, {1}},
        {"channel past its stride", 12 + 4 + 1, {20}},
        {"channel in two streams", 40 + 12, {2}},
        {"unknown channel bits", 0, {0x43}},
        {"stored size not the layout's", 88, {71}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        std::memcpy(bytes.data() + c.offset, c.bytes.data(), c.bytes.size());
        VertexData read;
        ReadWithTransfer(bytes, 0, [&](BinaryReadTransfer& transfer) { read.Transfer(transfer); });
        EXPECT_NE(read.GetReadError(), nullptr);
        EXPECT_EQ(read.GetVertexCount(), 0u);
        EXPECT_EQ(read.GetChannelMask(), 0u);
        EXPECT_EQ(read.GetDataPtr(), nullptr);
    }
    // The untouched bytes must still load, which shows that the errors above come from the
    // patches.
    VertexData read;
    ReadWithTransfer(good, 0, [&](BinaryReadTransfer& transfer) { read.Transfer(transfer); });
    EXPECT_EQ(read.GetReadError(), nullptr);
    EXPECT_EQ(read.GetDataSize(), 72u);
}

TEST(MeshSerialization, DataWrittenWithoutStreamsIsLaidOutInStreamZeroWithSetA)
{
    VertexData source;
    source.Resize(2, ChannelBit(kShaderChannelVertex) | ChannelBit(kShaderChannelTexCoord0), kVertexStreamsSkinned,
                  kVertexFormatSetFloat);
    std::vector<uint8_t> bytes = WriteVertexData(source);
    // Four streams of 12 bytes are the 48 bytes cleared. The channel mask and vertex count before
    // them stay, and the layout must be worked out from those.
    std::memset(bytes.data() + 40, 0, 48); // no streams
    // 2 vertices of 20 bytes in one stream, where the skinned layout had 16-byte rounding.
    const uint32_t dataSize = 2 * 20;
    // The block is put together anew because the old byte count and data fit the skinned layout:
    // 88 header bytes are copied, then come the new count and 40 zero bytes of data.
    std::vector<uint8_t> patched(88 + 4 + dataSize, 0);
    std::memcpy(patched.data(), bytes.data(), 88);
    std::memcpy(patched.data() + 88, &dataSize, 4);
    VertexData read;
    ReadWithTransfer(patched, 0, [&](BinaryReadTransfer& transfer) { read.Transfer(transfer); });
    ASSERT_EQ(read.GetReadError(), nullptr);
    EXPECT_EQ(read.GetStream(0).channelMask, source.GetChannelMask());
    EXPECT_EQ(read.GetStream(0).stride, 20);
    // The uv follows directly after the 12 bytes of position, and 12 + 8 gives the stride of 20.
    EXPECT_EQ(read.GetChannel(kShaderChannelTexCoord0).offset, 12);
}

TEST(MeshSerialization, HalfNormalsStoredForAnotherDeviceBecomeFloats)
{
    ScopedMesh mesh = MakeMesh();
    VertexData half;
    half.Resize(1, ChannelBit(kShaderChannelVertex) | ChannelBit(kShaderChannelNormal), kVertexStreamsSingle,
                kVertexFormatSetHalf);
    // As a half float 0x3C00 is 1 and 0xBC00 is -1. The fourth value only fills the normal up to 8
    // bytes; it is gone once the channel has three floats.
    const uint16_t normal[4] = {0x0000, 0x3C00, 0xBC00, 0x0000}; // (0, 1, -1)
    std::memcpy(half.GetChannelPointer(kShaderChannelNormal), normal, sizeof(normal));
    std::memset(half.GetChannelPointer(kShaderChannelVertex), 0, 12);
    // The swap gives the prepared block to the mesh, in place of setters that would choose the
    // format themselves.
    mesh->GetVertexDataForWriting().Swap(half);
    mesh->SetStreamCompression(1);
    ScopedMesh back = ReadMesh(WriteMesh(*mesh));
    // The capability changes between reading and awakening, so the conversion to floats is
    // expected from AwakeFromLoad.
    GetDeviceCaps().hasHalfFloatVertices = false;
    back->AwakeFromLoad(0);
    EXPECT_EQ(back->GetVertexData().GetChannel(kShaderChannelNormal).format, kChannelFormatFloat);
    EXPECT_EQ(back->GetVertexData().GetChannel(kShaderChannelNormal).dimension, 3);
    const Vector3f n = back->GetChannelIterator<Vector3f>(kShaderChannelNormal)[0];
    // These values are exact both as halves and as floats, so the comparison needs no tolerance.
    EXPECT_EQ(n, Vector3f(0, 1, -1));
}

TEST(MeshSerialization, SampleProjectBuilderWritesGeneratedAndExplicitMeshes)
{
    const char* const description = R"({"files": [{"name": "meshes", "objects": [
      {"pathID": 1, "class": "Mesh", "name": "Pedestal", "shape": {"kind": "cylinder", "segments": 12},
       "meshCompression": 2, "isReadable": false},
      {"pathID": 2, "class": "Mesh", "name": "Wedge", "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1]],
       "subMeshes": [[0, 1, 2], [0, 2, 3, 0, 3, 1]]}]}]})";
    TemporaryFolder folder;
    std::string error;
    ASSERT_TRUE(BuildSampleProject(description, folder.Path(), error)) << error;
    const std::string path = AppendPathName(AppendPathName(folder.Path(), "Data"), "meshes");
    PathNamePersistentManager manager(2);
    LogCapture log;
    // The file IDs 1 and 2 are the pathID values in the description.
    auto* pedestal = dynamic_pptr_cast<Mesh>(Object::FindObjectInIDMap(manager.GetInstanceIDFromPathAndFileID(path, 1)));
    auto* wedge = dynamic_pptr_cast<Mesh>(Object::FindObjectInIDMap(manager.GetInstanceIDFromPathAndFileID(path, 2)));
    ASSERT_NE(pedestal, nullptr);
    ASSERT_NE(wedge, nullptr);
    EXPECT_EQ(log.Text().find("bad data"), std::string::npos) << log.Text();
    EXPECT_FALSE(pedestal->IsReadable());
    EXPECT_EQ(pedestal->GetMeshCompression(), 2);
    // Twelve segments give 2 * 13 + 2 * 14 = 54 vertices, the same rule that gives 2 * 25 + 2 * 26
    // in the generator's test.
    EXPECT_EQ(pedestal->GetVertexCount(), 2u * 13 + 2 * 14);
    EXPECT_TRUE(pedestal->HasChannel(kShaderChannelTangent));
    // The tolerance is wider here because the pedestal was stored compressed.
    EXPECT_NEAR(pedestal->GetLocalAABB().m_Extent.y, 1.0f, 1e-3f);
    EXPECT_EQ(wedge->GetSubMeshCount(), 2u);
    EXPECT_EQ(wedge->GetSubMesh(1).indexCount, 6u);
    // One triangle in the first sub-mesh and two in the second.
    EXPECT_EQ(wedge->GetPrimitiveCount(), 3);
    // These are plain pointers with no ScopedMesh around them, so they have to be destroyed by
    // hand before the test ends.
    Object::DestroyAndUnregister(pedestal);
    Object::DestroyAndUnregister(wedge);
}
} // namespace
} // namespace Tarne
