/*
 * Checks when queued draws are grouped, when they are flushed and which objects bypass the queue.
 * Fake renderers and a recording batch routine write into one shared list, so its order shows what
 * was drawn, singly or together. The world matrix reaches the fakes through the global device,
 * which the fixture installs before it builds the queue.
 */
#include "Runtime/GfxDevice/BatchedDrawQueue.h"
#include "Tests/Runtime/GfxDevice/BatchingFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Tarne
{
namespace
{
using TestSupport::BatchingTestDevice;

// Every draw, singly or batched, lands here in order: "<renderer>:<sub-mesh>@<world x>" for a
// single draw, "batch(<renderer>,...)" for a batch routine.
std::vector<std::string> s_Draws;

// Stands in for a drawable object; its type and particle render mode are the properties the queue
// can query to decide on batching.
class FakeRenderer : public BatchedDrawRenderer
{
public:
    FakeRenderer(std::string name, RendererType type, int renderMode = 0)
        : m_Name(std::move(name)), m_Type(type), m_RenderMode(renderMode)
    {
    }
    RendererType GetRendererType() const override { return m_Type; }
    int GetParticleRenderMode() const override { return m_RenderMode; }
    void Render(int subMeshIndex, const ChannelAssigns&) override
    {
        // The cast holds because the fixture's device is the global one. Reading the last matrix
        // shows whether the queue set this object's matrix before calling Render.
        const std::vector<Matrix4x4f>& worlds = static_cast<BatchingTestDevice&>(GetGfxDevice()).worldMatrices;
        // Element 12 is the x translation written by TranslationScale; -1 marks a draw before any
        // matrix was set.
        const float x = worlds.empty() ? -1.0f : worlds.back()[12];
        s_Draws.push_back(m_Name + ":" + std::to_string(subMeshIndex) + "@" + std::to_string(int(x)));
    }
    const std::string& Name() const { return m_Name; }

private:
    std::string m_Name;
    RendererType m_Type;
    int m_RenderMode;
};

// Logs the names in item order, for example "batch(A,B)". The cast relies on tests queueing
// nothing but FakeRenderer objects.
void RecordBatch(const BatchedDrawItem* items, int count, const ChannelAssigns&)
{
    std::string text = "batch(";
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + static_cast<FakeRenderer*>(items[i].renderer)->Name();
    s_Draws.push_back(text + ")");
}

// Batch routines are registered globally per renderer type, so the destructor takes them out
// again. The list of draws is static too and is emptied for each test.
class BatchedDrawQueue : public testing::Test
{
protected:
    BatchedDrawQueue()
    {
        s_Draws.clear();
        SetBatchRoutine(kRendererMesh, &RecordBatch);
        SetBatchRoutine(kRendererParticleSystem, &RecordBatch);
        normalOnly.Bind(kShaderChannelNormal, kVertexCompNormal);
    }
    ~BatchedDrawQueue() override
    {
        SetBatchRoutine(kRendererMesh, nullptr);
        SetBatchRoutine(kRendererParticleSystem, nullptr);
    }
    // Uses sub-mesh 0 and unit scale; the x translation identifies the draw in the log.
    void Add(FakeRenderer& renderer, const ChannelAssigns& channels, float x, int transformType = 0)
    {
        queue.Add(renderer, 0, channels, TestSupport::TranslationScale(x, 0, 0, 1), transformType);
    }

    // Declared before the queue, so the global device is there when the queue is built and still
    // there when it is destroyed.
    BatchingTestDevice device;
    // Qualified, since inside the fixture the plain name means the fixture itself.
    Tarne::BatchedDrawQueue queue;
    ChannelAssigns channels = TestSupport::PositionChannels();
    ChannelAssigns otherChannels = TestSupport::PositionChannels();
    ChannelAssigns normalOnly;
};

TEST_F(BatchedDrawQueue, ARunIsDrawnTogetherWhenThePassChannelsChange)
{
    FakeRenderer a("A", kRendererMesh), b("B", kRendererMesh), c("C", kRendererMesh);
    Add(a, channels, 1);
    Add(b, channels, 2);
    // Matching items wait in the queue until something ends the run.
    EXPECT_TRUE(s_Draws.empty());
    Add(c, otherChannels, 3, 6); // equal contents, another pass: the key is the identity
    EXPECT_EQ(s_Draws, std::vector<std::string>{"batch(A,B)"});
    EXPECT_EQ(queue.GetCount(), 1);

    // C alone is drawn as if it had never been queued: its own matrix and transform type.
    queue.Flush();
    EXPECT_EQ(s_Draws, (std::vector<std::string>{"batch(A,B)", "C:0@3"}));
    // Type 6 reaches the device as scale kind 2 plus the mirrored flag, recorded as 2 | 4.
    EXPECT_EQ(device.normalizationModes.back(), 6);
    EXPECT_EQ(queue.GetCount(), 0);
}

TEST_F(BatchedDrawQueue, ARendererTypeChangeEndsTheRunAndEachTypeUsesItsRoutine)
{
    FakeRenderer m1("M1", kRendererMesh), m2("M2", kRendererMesh);
    FakeRenderer p1("P1", kRendererParticleSystem), p2("P2", kRendererParticleSystem);
    // Replaces the fixture's routine for particles only, which makes the two types distinguishable
    // in the log; the fixture's destructor clears it.
    SetBatchRoutine(kRendererParticleSystem, [](const BatchedDrawItem*, int count, const ChannelAssigns&) {
        s_Draws.push_back("particles x" + std::to_string(count));
    });
    Add(m1, channels, 1);
    Add(m2, channels, 2);
    // The channels object is the same as before, so the renderer type alone ends the run.
    Add(p1, channels, 3);
    Add(p2, channels, 4);
    queue.Flush();
    EXPECT_EQ(s_Draws, (std::vector<std::string>{"batch(M1,M2)", "particles x2"}));
}

// Objects that batching cannot serve are drawn at once, in order, and nothing is queued.
TEST_F(BatchedDrawQueue, UnbatchableObjectsAreDrawnImmediately)
{
    struct Case
    {
        const char* name;
        RendererType type;
        int renderMode;
        bool texGenPosition, texGenNormal, withoutPosition;
    };
    const Case cases[] = {
        {"tex gen from positions", kRendererMesh, 0, true, false, false},
        {"tex gen from normals", kRendererMesh, 0, false, true, false},
        {"pass without positions", kRendererMesh, 0, false, false, true},
        {"particle render mode 4", kRendererParticleSystem, kUnbatchedParticleRenderMode, false, false, false},
        {"skinned mesh", kRendererSkinnedMesh, 0, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The fixture empties the list once per test, not once per case.
        s_Draws.clear();
        device.texGenNeedsPosition = c.texGenPosition;
        device.texGenNeedsNormal = c.texGenNormal;
        FakeRenderer first("X", c.type, c.renderMode), second("Y", c.type, c.renderMode);
        const ChannelAssigns& pass = c.withoutPosition ? normalOnly : channels;
        // Both objects share type and pass, so a queue that did accept them would log a batch or
        // leave them waiting.
        Add(first, pass, 1);
        Add(second, pass, 2);
        EXPECT_EQ(s_Draws, (std::vector<std::string>{"X:0@1", "Y:0@2"}));
        EXPECT_EQ(queue.GetCount(), 0);
        // Flushing must not draw them a second time.
        queue.Flush();
        EXPECT_EQ(s_Draws.size(), 2u);
    }
}

TEST_F(BatchedDrawQueue, TheQueueGrowsAndKeepsItsOrderWithoutARegisteredRoutine)
{
    SetBatchRoutine(kRendererMesh, nullptr); // the default draws the items one by one
    // Queued items point at their renderers, so these are held by pointer: growth of this vector
    // moves the pointers, not the objects.
    std::vector<std::unique_ptr<FakeRenderer>> renderers;
    EXPECT_EQ(queue.GetCapacity(), 128);
    for (int i = 0; i < 200; ++i)
    {
        renderers.push_back(std::make_unique<FakeRenderer>(std::to_string(i), kRendererMesh));
        Add(*renderers.back(), channels, float(i));
    }
    // One doubling from 128 holds all 200 items.
    EXPECT_EQ(queue.GetCapacity(), 256);
    queue.Flush();
    ASSERT_EQ(s_Draws.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(s_Draws[i], std::to_string(i) + ":0@" + std::to_string(i));
}
} // namespace
} // namespace Tarne
