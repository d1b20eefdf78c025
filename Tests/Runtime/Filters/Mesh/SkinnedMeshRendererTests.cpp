/*
 * Tests how a renderer deforms a two-bone bar mesh on the CPU, keeps its bounds and draws it, with
 * fake graphics devices that log calls and hold vertex data in ordinary memory. A test poses the
 * bar, marks its renderer visible and runs the per-frame pass or a draw. The device logs the
 * skinning group and its requests, then forwards them to the base device, whose jobs write into
 * the mapped buffer. Assertions read back the log, the stored requests, the bounds and positions
 * from that buffer. A device installs itself globally when constructed, so it must exist before
 * the renderers that use it and outlive them.
 */
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Mesh/CpuSkinning.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Tests/Runtime/Filters/Mesh/MeshRendererTestSupport.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::LogCapture;
using TestSupport::ScopedQualitySettings;
using TestSupport::SkinnedBar;

// In radians. A float cannot hold the exact quarter turn, so its cosine is not quite zero and the
// bent positions are compared with a tolerance.
constexpr float kQuarterTurn = 1.5707964f;

// Keeps a copy of the vertex data it is given; mapping stream 0 hands that copy out.
class SkinTargetVBO : public VBO
{
public:
    explicit SkinTargetVBO(std::vector<std::string>& log) : m_Log(log) {}
    void UpdateVertexData(const VertexBufferData& data) override
    {
        ++fills;
        // The layout is taken over even when no bytes come with the call; a null buffer leaves the
        // earlier contents of memory in place.
        stream0 = data.streams[0];
        if (data.buffer != nullptr)
            memory.assign(data.buffer, data.buffer + data.bufferSize);
    }
    void UpdateIndexData(const IndexBufferData&) override {}
    void DrawVBO(const ChannelAssigns&, uint32_t, uint32_t indexCount, GfxPrimitiveType, uint32_t, uint32_t) override
    {
        m_Log.push_back("draw " + std::to_string(indexCount));
    }
    void DrawCustomIndexed(const ChannelAssigns&, void*, uint32_t, GfxPrimitiveType, uint32_t, uint32_t,
        uint32_t) override
    {
    }
    bool MapVertexStream(VertexStreamData& out, unsigned) override
    {
        // Mapping fails until vertex data has been uploaded. On success just the pointer is set,
        // so the stride and vertex count in out stay as the caller had them.
        if (memory.empty())
            return false;
        out.buffer = memory.data() + stream0.offset;
        return true;
    }
    void UnmapVertexStream(unsigned) override {}
    bool IsVertexBufferLost() const override { return false; }
    int GetRuntimeMemorySize() const override { return 0; }
    void UnloadBuffers() override {}

    Vector3f Position(int vertex) const
    {
        Vector3f p;
        // The position is taken from the start of each vertex, so with offset 0 and a stride of
        // 24, vertex 17 would be read from byte 408. Copying the bytes avoids any alignment demand
        // on the buffer. The buffer must already be filled and the index must lie within it.
        std::memcpy(&p, memory.data() + stream0.offset + size_t(vertex) * stream0.stride, sizeof p);
        return p;
    }

    std::vector<uint8_t> memory;
    StreamInfo stream0;
    int fills = 0;

private:
    std::vector<std::string>& m_Log;
};

// Records the skinning calls and what each request asked for; the jobs run as the base runs them.
class SkinningDevice : public NullGfxDevice
{
public:
    SkinningDevice()
    {
        InstallSkinningJobs();
        // From here the engine's graphics calls reach this object, which is why tests declare the
        // device before any bar.
        SetGfxDevice(this);
    }
    // Clears the global pointer before the object goes away, so that nothing later reaches a
    // destroyed device.
    ~SkinningDevice() override { SetGfxDevice(nullptr); }
    VBO* CreateVBO() override
    {
        last = new SkinTargetVBO(log);
        return last;
    }
    void DeleteVBO(VBO* vbo) override
    {
        // Forgets the buffer only if it is the one being deleted; with several bars alive,
        // deleting an older buffer leaves last on the newest.
        if (vbo == last)
            last = nullptr;
        delete vbo;
    }
    void BeginSkinning(int count) override
    {
        // Logged before forwarding, so the entries stand in the order in which the calls arrived.
        log.push_back("begin " + std::to_string(count));
        NullGfxDevice::BeginSkinning(count);
    }
    bool SkinMesh(const SkinMeshInfo& info, VBO* vbo) override
    {
        log.push_back("skin " + std::to_string(info.bonesPerVertex) + " bones " + std::to_string(info.boneCount));
        // This copies the request, but pointers inside it still refer to the caller's data. Tests
        // compare them with null and do not read through them.
        requests.push_back(info);
        return NullGfxDevice::SkinMesh(info, vbo);
    }
    void EndSkinning() override
    {
        log.push_back("end");
        NullGfxDevice::EndSkinning();
    }

    // Shared by reference with the buffers made in CreateVBO, so draws and skinning calls form one
    // sequence. Tests clear it in place to look at the calls of a single step.
    std::vector<std::string> log;
    std::vector<SkinMeshInfo> requests;
    SkinTargetVBO* last = nullptr;
};

// The CPU copy the GL ES devices map for skinning, sized as they size it, so that a request
// writing past its stream shows under the sanitizers.
class BufferedSkinTarget final : public BufferedVBO
{
public:
    void UpdateVertexData(const VertexBufferData& data) override { BufferAllVertexData(data); }
    void UpdateIndexData(const IndexBufferData& data) override { BufferIndexData(data); }
    void DrawVBO(const ChannelAssigns&, uint32_t, uint32_t, GfxPrimitiveType, uint32_t, uint32_t) override {}
    void DrawCustomIndexed(const ChannelAssigns&, void*, uint32_t, GfxPrimitiveType, uint32_t, uint32_t,
        uint32_t) override
    {
    }
    // Counts as lost until the first upload has created the CPU copy.
    bool IsVertexBufferLost() const override { return GetBuffer() == nullptr; }
    void UnloadBuffers() override {}

    Vector3f Position(int vertex) const
    {
        const StreamInfo& stream = GetBufferedStream(0);
        Vector3f p;
        std::memcpy(&p, GetBuffer() + stream.offset + size_t(vertex) * stream.stride, sizeof p);
        return p;
    }
};

// Skins into BufferedSkinTarget and records, for every request, whether it writes within the
// stream the device maps for it.
class BufferedSkinningDevice : public SkinningDevice
{
public:
    // Replaces the logging buffer, so last stays null on this device and draws leave no log entry.
    // Tests read buffered instead.
    VBO* CreateVBO() override
    {
        buffered = new BufferedSkinTarget;
        return buffered;
    }
    void DeleteVBO(VBO* vbo) override
    {
        if (vbo == buffered)
            buffered = nullptr;
        delete vbo;
    }
    bool SkinMesh(const SkinMeshInfo& info, VBO* vbo) override
    {
        VertexStreamData mapped;
        // Maps the stream before forwarding, to compare the request with the layout the jobs will
        // write to. A null or unmappable buffer adds no entry, so the length of withinStream also
        // tells how many requests had a target. The unsigned casts turn a negative stride or count
        // into a huge value, which fails the comparison.
        if (vbo != nullptr && vbo->MapVertexStream(mapped, 0))
            withinStream.push_back(uint32_t(info.outStride) == mapped.stride
                && uint32_t(info.vertexCount) <= mapped.vertexCount);
        return SkinningDevice::SkinMesh(info, vbo);
    }

    BufferedSkinTarget* buffered = nullptr;
    std::vector<bool> withinStream;
};

ChannelAssigns PositionNormalChannels()
{
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelNormal, kVertexCompNormal);
    return channels;
}

// Compares each component separately, so the tolerance is per axis and not a distance. A NaN in
// either vector makes the result false.
bool Near(const Vector3f& a, const Vector3f& b, float tolerance = 1e-4f)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

// The tip's top vertex (x = 2, y = 0.25) is vertex 17.
constexpr int kTipTop = 17;

} // namespace

// Suite names as the engine class: the fixture lives in its own namespace so that it can take the name.
namespace SkinnedTests
{
using Skinned = Tarne::SkinnedMeshRenderer;

// Member order matters: the device is built before the bar and destroyed after it, so the bar's
// renderer has a device for its whole life.
class SkinnedMeshRenderer : public ::testing::Test
{
protected:
    SkinningDevice device;
    SkinnedBar bar;
};

TEST_F(SkinnedMeshRenderer, ABentBarIsSkinnedIntoItsBufferAndDrawn)
{
    bar.Bend(kQuarterTurn);
    bar.renderer->SetQuality(2);
    bar.renderer->BecameVisible();
    // The count is static and shared by all tests, so a renderer left visible by an earlier test
    // would make this fail.
    EXPECT_EQ(Skinned::GetVisibleRendererCount(), 1);
    Skinned::UpdateAllSkinnedMeshes();
    ASSERT_NE(device.last, nullptr);
    // Bone 1 turned a quarter about z at x = 1: the tip (2, 0.25) lands at (0.75, 1).
    EXPECT_TRUE(Near(device.last->Position(kTipTop), Vector3f(0.75f, 1.0f, 0.0f)));
    // Vertex 0 sits at the fixed end and must not move when bone 1 turns.
    EXPECT_TRUE(Near(device.last->Position(0), Vector3f(0.0f, -0.25f, 0.0f)));
    // Drops the entries of the pass, so what follows shows whether the draw skins again.
    device.log.clear();
    bar.renderer->Render(0, PositionNormalChannels());
    EXPECT_EQ(device.log, (std::vector<std::string>{"draw 48"})) << "skinned by the pass: drawn as it is";
}

TEST_F(SkinnedMeshRenderer, ARendererThatBecomesVisibleAfterThePassIsSkinnedWhenDrawn)
{
    Skinned::UpdateAllSkinnedMeshes();
    // With no visible renderer the pass does not even open a group.
    EXPECT_TRUE(device.log.empty());
    bar.renderer->BecameVisible();
    bar.renderer->Render(0, PositionNormalChannels());
    // The draw makes up for the missed pass by opening its own group of one. No quality was set on
    // the bar, so the single bone per vertex comes from the quality settings.
    EXPECT_EQ(device.log, (std::vector<std::string>{"begin 1", "skin 1 bones 2", "end", "draw 48"}));
}

TEST_F(SkinnedMeshRenderer, ABindPoseMismatchKeepsDrawingTheLastSkinnedVertices)
{
    std::vector<int> ids = {bar.bones[0]->GetInstanceID(), bar.bones[1]->GetInstanceID()};
    bar.renderer->BecameVisible();
    Skinned::UpdateAllSkinnedMeshes();
    // Held by value, because the comparison further down reads the same buffer again.
    const Vector3f skinnedTip = device.last->Position(kTipTop);

    // Two bind poses but one bone: every preparation refuses and logs.
    bar.renderer->SetBones({ids[0]});
    bar.Bend(kQuarterTurn);
    LogCapture log;
    device.log.clear();
    Skinned::UpdateAllSkinnedMeshes();
    // A second pass shows that a refused renderer stays in the list and is tried, and reported,
    // again.
    Skinned::UpdateAllSkinnedMeshes();
    EXPECT_EQ(device.log, std::vector<std::string>{}) << "no request goes out";
    bar.renderer->Render(0, PositionNormalChannels());
    EXPECT_EQ(device.log, (std::vector<std::string>{"draw 48"}));
    EXPECT_TRUE(Near(device.last->Position(kTipTop), skinnedTip));
    size_t errors = 0;
    for (const LogCapture::Entry& entry : log.Entries())
        errors += entry.text.find("Number of bind poses doesn't match number of bones in skinned mesh.") != std::string::npos;
    // One error for each of the two passes. The count is taken after the draw, so it also shows
    // that drawing the old vertices did not retry the preparation.
    EXPECT_EQ(errors, 2u);

    // A renderer never skinned draws nothing.
    SkinnedBar fresh;
    fresh.renderer->SetBones({ids[0]});
    device.log.clear();
    fresh.renderer->Render(0, PositionNormalChannels());
    // The draw opens a group for one renderer, the preparation is refused so no request follows,
    // and with no skinned vertices to fall back on the draw is left out.
    EXPECT_EQ(device.log, (std::vector<std::string>{"begin 1", "end"}));
}

TEST_F(SkinnedMeshRenderer, QualityZeroTakesTheQualityLevelsBoneCount)
{
    ScopedQualitySettings quality(2);
    bar.renderer->UpdateTransformInfo();
    // This bit follows the resolved bone count: set with two bones per vertex here, clear with one
    // below.
    EXPECT_EQ(bar.renderer->GetTransformInfo().transformType & 2, 2);
    bar.renderer->BecameVisible();
    Skinned::UpdateAllSkinnedMeshes();
    ASSERT_EQ(device.requests.size(), 1u);
    EXPECT_EQ(device.requests[0].bonesPerVertex, 2);

    // Stacked on the first scope and destroyed before it, so the settings unwind in reverse order.
    // The transform info has to be updated again before it reflects the new level.
    ScopedQualitySettings single(1);
    bar.renderer->UpdateTransformInfo();
    EXPECT_EQ(bar.renderer->GetTransformInfo().transformType & 2, 0);
}

TEST_F(SkinnedMeshRenderer, AnyBoneCountOtherThanOneTwoOrFourSkinsWithFour)
{
    for (int quality : {3, 5, -1})
    {
        SCOPED_TRACE(quality);
        bar.renderer->SetQuality(quality);
        EXPECT_EQ(bar.renderer->GetBonesPerVertex(), 4);
        device.requests.clear();
        // Skins at once, without the renderer having been made visible or the pass having run.
        ASSERT_TRUE(bar.renderer->SkinNow(0));
        ASSERT_EQ(device.requests.size(), 1u);
        EXPECT_EQ(device.requests[0].bonesPerVertex, 4);
        EXPECT_NE(device.requests[0].influences, nullptr);
    }
    // The quality is still -1 from the last turn of the loop, so this pose also goes through the
    // four-bone path.
    bar.Bend(kQuarterTurn);
    bar.renderer->SkinNow(0);
    EXPECT_TRUE(Near(device.last->Position(kTipTop), Vector3f(0.75f, 1.0f, 0.0f))) << "the bent pose reaches the buffer";
}

TEST_F(SkinnedMeshRenderer, ARootBoneKeepsTheRendererQueuedForAnUpdateEveryFrame)
{
    bar.renderer->SetRootBone(bar.bones[0]);
    bar.renderer->SetPendingUpdate(true);
    // Each update queues the renderer again for the next one, not for the one running.
    for (int frame = 0; frame < 3; ++frame)
    {
        Renderer::UpdatePendingRenderers();
        EXPECT_TRUE(bar.renderer->IsPendingUpdate());
    }
    // The last update in the loop left the renderer queued, so one more update is needed to drain
    // it; without a root bone it is not queued again.
    bar.renderer->SetRootBone(PPtr<Transform>());
    Renderer::UpdatePendingRenderers();
    EXPECT_FALSE(bar.renderer->IsPendingUpdate());
}

TEST_F(SkinnedMeshRenderer, ABlendShapeIndexOutOfRangeIsReportedAndIgnored)
{
    LogCapture log;
    bar.renderer->SetBlendShapeWeight(0, 1.0f);
    // The bar's mesh has no blend shapes, so even index 0 lies outside the range.
    EXPECT_TRUE(log.Contains("Array index (0) is out of bounds (size=0)"));
    EXPECT_EQ(bar.renderer->GetBlendShapeCount(), 0);
}

TEST_F(SkinnedMeshRenderer, DestroyedBonesLeaveAnEmptyBoxAtTheRootAndTheBoundsDirty)
{
    bar.transform->SetLocalPosition(Vector3f(5, 0, 0));
    for (int b = 0; b < 2; ++b)
    {
        TestSupport::DestroyGameObjectAndComponents(bar.boneObjects[b]);
        // The object is gone, so the bar must not keep a pointer to it.
        bar.boneObjects[b] = nullptr;
    }
    bar.renderer->UpdateTransformInfo();
    // With no bone left to measure, the flag stays set. The stored box is relative to the root,
    // hence centred on zero, while the world box takes the transform's x = 5.
    EXPECT_TRUE(bar.renderer->IsAABBDirty());
    const AABB& stored = bar.renderer->GetStoredAABB();
    EXPECT_TRUE(Near(stored.m_Center, Vector3f(0, 0, 0)));
    EXPECT_TRUE(Near(stored.m_Extent, Vector3f(0, 0, 0)));
    EXPECT_TRUE(Near(bar.renderer->GetTransformInfo().worldAABB.m_Center, Vector3f(5, 0, 0)));
}

TEST_F(SkinnedMeshRenderer, BoundsFollowTheBonesOnceAndThenStayUntilDirty)
{
    bar.renderer->UpdateTransformInfo();
    EXPECT_FALSE(bar.renderer->IsAABBDirty());
    // A copy, taken while the bar is straight: it runs to x = 2 and is 0.25 high on either side of
    // the axis.
    const AABB straight = bar.renderer->GetStoredAABB();
    EXPECT_NEAR(straight.GetMax().x, 2.0f, 1e-4f);
    EXPECT_NEAR(straight.GetMin().y, -0.25f, 1e-4f);

    // The first update cleared the dirty flag. With this switched on, the next update follows the
    // bent bones.
    bar.renderer->SetUpdateWhenOffscreen(true);
    bar.Bend(kQuarterTurn);
    bar.renderer->UpdateTransformInfo();
    // Bone 1's box turned up: the bounds reach y = 1 (tip at (0.75, 1) and (1.25, 1)).
    EXPECT_NEAR(bar.renderer->GetTransformInfo().worldAABB.GetMax().y, 1.0f, 1e-4f);
}

TEST_F(SkinnedMeshRenderer, BlendShapeBoundsWidenUnderTheRootsFullMatrix)
{
    // A mesh of blend shapes only: its shape widens +y by 1 at weight 1.
    Mesh* mesh = CreateObject<Mesh>();
    mesh->Reset();
    const Vector3f positions[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const uint32_t triangle[3] = {0, 1, 2};
    mesh->SetVertices(positions, 3);
    mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles, 0);
    MeshBlendShape shape;
    shape.name = "Up";
    shape.vertexCount = 1;
    shape.aabbMaxDelta = Vector3f(0, 1, 0);
    ASSERT_TRUE(mesh->SetBlendShapes({shape}, {MeshBlendShapeVertex{Vector3f(0, 1, 0), {}, {}, 2}}));
    // The bones go first, because the new mesh has no bind poses and the two counts have to match.
    bar.renderer->SetBones({});
    bar.renderer->SetMesh(mesh);
    ASSERT_EQ(bar.renderer->GetBlendShapeCount(), 1);
    // Half the weight gives half the widening: the top of the local box goes from y = 1 to 1.5,
    // which the scale of 2 turns into 3.
    bar.renderer->SetBlendShapeWeight(0, 0.5f);
    bar.transform->SetLocalScale(Vector3f(2, 2, 2));
    bar.transform->SetLocalPosition(Vector3f(1, 0, 0));
    bar.renderer->UpdateTransformInfo();
    const AABB world = bar.renderer->GetTransformInfo().worldAABB;
    // Local box (0..1, 0..1.5) under scale 2 then moved by 1 in x.
    EXPECT_TRUE(Near(world.GetMin(), Vector3f(1, 0, 0)));
    EXPECT_TRUE(Near(world.GetMax(), Vector3f(3, 3, 0)));
    EXPECT_EQ(bar.renderer->GetTransformInfo().transformType & 1, 1) << "the uniform scale is the renderer's";

    // Without bones its stream is copied as it is.
    bar.renderer->BecameVisible();
    Skinned::UpdateAllSkinnedMeshes();
    ASSERT_EQ(device.requests.size(), 1u);
    EXPECT_EQ(device.requests[0].boneCount, 0);
    EXPECT_EQ(device.requests[0].influences, nullptr);
    // Vertex 1 keeps its mesh position; the scale and offset of the transform are not written into
    // the stream.
    EXPECT_TRUE(Near(device.last->Position(1), Vector3f(1, 0, 0)));
    // Detaches the mesh before it is destroyed, since the bar and its renderer live on until the
    // fixture is torn down.
    bar.renderer->SetMesh(nullptr);
    Object::DestroyAndUnregister(mesh);
}

TEST_F(SkinnedMeshRenderer, BakeMeshWritesTheSkinnedPoseWithoutSkinIntoTheTarget)
{
    bar.Bend(kQuarterTurn);
    bar.transform->SetLocalPosition(Vector3f(3, 0, 0));
    bar.renderer->SetQuality(2);
    Mesh* target = CreateObject<Mesh>();
    target->Reset();
    target->SetCurrentFence(7);
    bar.renderer->BakeMesh(*target);
    ASSERT_EQ(target->GetVertexCount(), bar.mesh->GetVertexCount());
    EXPECT_TRUE(target->GetSkin().empty());
    EXPECT_EQ(target->GetIndexBuffer(), bar.mesh->GetIndexBuffer());
    // GetVertices writes into the caller's array, so it must be sized to the vertex count first.
    std::vector<Vector3f> baked(target->GetVertexCount());
    target->GetVertices(baked.data());
    // In the renderer's own space: the transform's position is not applied.
    EXPECT_TRUE(Near(baked[kTipTop], Vector3f(0.75f, 1.0f, 0.0f)));
    EXPECT_NEAR(target->GetLocalAABB().GetMax().y, 1.0f, 1e-4f);
    // Baking leaves the renderer without a root bone, as it was before.
    EXPECT_EQ(bar.renderer->GetRootBone().GetInstanceID(), 0);
    Object::DestroyAndUnregister(target);
}

// ---- the per-frame pass

TEST(SkinningPass, ColoursInTheSkinnedStreamAreReportedAndTheRequestStillGoesOut)
{
    SkinningDevice device;
    SkinnedBar bar;
    // Lay the mesh out with every channel in stream 0, colours among them.
    VertexData& data = bar.mesh->GetVertexDataForWriting();
    data.Resize(data.GetVertexCount(), data.GetChannelMask() | ChannelBit(kShaderChannelColor), kVertexStreamsSingle,
        kVertexFormatSetFloat);
    bar.renderer->BecameVisible();
    LogCapture log;
    Skinned::UpdateAllSkinnedMeshes();
    EXPECT_TRUE(log.Contains("Skinned mesh stream should contain only positions, normals and tangents. channelMask was 7"));
    EXPECT_EQ(device.requests.size(), 1u);
    // The bar was not bent, so the tip at its rest position shows that the positions survived both
    // the new layout and the skinning.
    EXPECT_TRUE(Near(device.last->Position(kTipTop), Vector3f(2.0f, 0.25f, 0.0f)));
}

// A lit pass asks for more channels than the shadow caster's pass, which asks for positions
// alone: the first adds a colour channel to the mesh, and every skinning after it, in either pass
// or in the per-frame pass, still writes the stride and the vertices of the stream it maps.
TEST(SkinningPass, ALitPassThenAShadowPassSkinWithinTheMappedStream)
{
    BufferedSkinningDevice device;
    SkinnedBar bar;
    bar.Bend(kQuarterTurn);
    bar.renderer->SetQuality(2);
    ChannelAssigns lit = PositionNormalChannels();
    lit.Bind(kShaderChannelColor, kVertexCompColor);
    ChannelAssigns shadow;
    shadow.Bind(kShaderChannelVertex, kVertexCompVertex);

    bar.renderer->BecameVisible();
    bar.renderer->Render(0, lit);
    EXPECT_NE(bar.mesh->GetAvailableChannels() & ChannelBit(kShaderChannelColor), 0u) << "the lit pass's colours";
    // Marked visible again so that the shadow draw skins anew instead of reusing what the lit draw
    // wrote.
    bar.renderer->BecameVisible();
    bar.renderer->Render(0, shadow);
    Skinned::UpdateAllSkinnedMeshes();
    bar.renderer->Render(0, lit);

    ASSERT_NE(device.buffered, nullptr);
    // Three requests for three draws and one pass: the lit draw, the shadow draw and the pass each
    // skin once, and the last draw uses what the pass wrote.
    EXPECT_EQ(device.withinStream, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(Near(device.buffered->Position(kTipTop), Vector3f(0.75f, 1.0f, 0.0f)));
}

TEST(SkinningPass, EveryVisibleRendererIsSkinnedOnceInOneGroupInListOrder)
{
    SkinningDevice device;
    SkinnedBar a, b, hidden;
    a.renderer->SetQuality(4);
    a.renderer->BecameVisible();
    b.renderer->BecameVisible();
    hidden.renderer->BecameVisible();
    // Leaving view takes the renderer out of the list again, so the group opens with 2 and not 3.
    hidden.renderer->BecameInvisible();
    Skinned::UpdateAllSkinnedMeshes();
    // The differing bone counts tell the two requests apart: a, set to 4, became visible first and
    // is skinned first.
    EXPECT_EQ(device.log, (std::vector<std::string>{"begin 2", "skin 4 bones 2", "skin 1 bones 2", "end"}));
    // Deactivation takes a renderer out of the pass.
    a.renderer->Deactivate(0);
    EXPECT_EQ(Skinned::GetVisibleRendererCount(), 1);
}
} // namespace SkinnedTests
} // namespace Tarne
