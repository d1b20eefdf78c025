#include "Runtime/GfxDevice/SkinningJobs.h"
#include "Runtime/Utilities/JobScheduler.h"
#include "Tests/Runtime/GfxDevice/BatchingFakes.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace Tarne
{
// The meshes module defines the real description; this one writes a marker into its output.
struct SkinMeshInfo
{
    uint8_t* output;
    uint8_t value;
    std::atomic<int>* releases; // counts ReleaseSkinMeshInfo calls
    std::thread::id* ranOn;     // the thread that ran the job
};

namespace
{
using TestSupport::BatchingTestDevice;
using TestSupport::RecordingVBO;

class SkinningJobs : public testing::Test
{
protected:
    void SetUp() override
    {
        SkinningJobHooks hooks;
        // The device knows the description only through the hooks, so it needs the size to store
        // its own copy.
        hooks.infoSize = sizeof(SkinMeshInfo);
        hooks.setOutput = [](SkinMeshInfo& info, void* vertices) { info.output = static_cast<uint8_t*>(vertices); };
        hooks.skinMeshJob = [](SkinMeshInfo& info) {
            info.output[0] = info.value;
            *info.ranOn = std::this_thread::get_id();
        };
        hooks.releaseSkinMeshInfo = [](SkinMeshInfo& info) { info.releases->fetch_add(1); };
        SetSkinningJobHooks(hooks);
        JobScheduler::Create();
    }
    void TearDown() override
    {
        JobScheduler::Destroy();
        // The hooks are global; empty ones keep this fixture's job from reaching later tests.
        SetSkinningJobHooks(SkinningJobHooks());
    }

    SkinMeshInfo Info(uint8_t value, int index)
    {
        // The output stays null until the setOutput hook fills it with the mapped vertices, and
        // index picks the counter and thread slot that this mesh reports to.
        return SkinMeshInfo{nullptr, value, &releases[index], &ranOn[index]};
    }

    BatchingTestDevice device;
    std::atomic<int> releases[16] = {};
    // A default id stands for no thread, so a slot that still holds it shows that its job did not
    // run.
    std::thread::id ranOn[16];
};

TEST_F(SkinningJobs, EachMeshIsSkinnedIntoItsMappedBufferThenUnmappedAndReleased)
{
    constexpr int kCount = 8;
    RecordingVBO buffers[kCount];
    device.BeginSkinning(kCount);
    // Values start at 1, and each mesh has its own, so a swapped buffer would show up as a wrong
    // marker.
    for (int i = 0; i < kCount; ++i)
        ASSERT_TRUE(device.SkinMesh(Info(uint8_t(i + 1), i), &buffers[i]));
    device.EndSkinning();

    for (int i = 0; i < kCount; ++i)
    {
        EXPECT_EQ(buffers[i].mapped[0], i + 1);
        EXPECT_EQ(buffers[i].unmaps, 1);
        EXPECT_FALSE(buffers[i].IsVertexStreamMapped(0));
        EXPECT_EQ(releases[i].load(), 1);
    }
}

TEST_F(SkinningJobs, AnUnmappableBufferIsRefusedAndItsDescriptionReleasedAtOnce)
{
    RecordingVBO good, bad;
    bad.mappable = false;
    device.BeginSkinning(2);
    EXPECT_FALSE(device.SkinMesh(Info(7, 0), &bad));
    // Checked before EndSkinning: the refusal itself releases the description.
    EXPECT_EQ(releases[0].load(), 1);
    EXPECT_TRUE(device.SkinMesh(Info(9, 1), &good));
    device.EndSkinning();

    EXPECT_EQ(releases[0].load(), 1); // not queued, so not released again
    EXPECT_EQ(bad.unmaps, 0);
    EXPECT_EQ(ranOn[0], std::thread::id());
    EXPECT_EQ(good.mapped[0], 9);
}

// With every job group taken, BeginGroup answers -1: the jobs run on the calling thread as they
// are submitted.
TEST_F(SkinningJobs, JobsRunInlineWhenNoJobGroupIsFree)
{
    JobScheduler& scheduler = *JobScheduler::Get();
    TestSupport::LogCapture log;
    int taken[JobScheduler::kGroupCount];
    // Takes the groups one by one until BeginSkinning has none left to get.
    for (int& group : taken)
        group = scheduler.BeginGroup(1);

    RecordingVBO buffer;
    device.BeginSkinning(1);
    ASSERT_TRUE(device.SkinMesh(Info(5, 0), &buffer));
    // Read before EndSkinning, which proves that SkinMesh itself ran the job.
    EXPECT_EQ(buffer.mapped[0], 5); // already skinned
    EXPECT_EQ(ranOn[0], std::this_thread::get_id());
    device.EndSkinning();
    EXPECT_EQ(releases[0].load(), 1);
    EXPECT_EQ(buffer.unmaps, 1);

    // The groups taken above are finished here, before TearDown destroys the scheduler.
    for (int group : taken)
        scheduler.WaitForGroup(group);
}

// More meshes than BeginSkinning declared: none is lost, and records are not moved under jobs
// that still read them.
TEST_F(SkinningJobs, MeshesBeyondTheDeclaredCountAreStillSkinned)
{
    constexpr int kCount = 12;
    RecordingVBO buffers[kCount];
    // Three are declared and twelve submitted, so nine go past the declared count.
    device.BeginSkinning(3);
    for (int i = 0; i < kCount; ++i)
        ASSERT_TRUE(device.SkinMesh(Info(uint8_t(40 + i), i), &buffers[i]));
    device.EndSkinning();
    for (int i = 0; i < kCount; ++i)
    {
        EXPECT_EQ(buffers[i].mapped[0], 40 + i);
        EXPECT_EQ(releases[i].load(), 1);
    }
}

TEST_F(SkinningJobs, SkinMeshRefusesUntilTheMeshesInstallTheJob)
{
    SetSkinningJobHooks(SkinningJobHooks());
    TestSupport::LogCapture log;
    // The description holds null pointers and the buffer is null too, so SkinMesh has to refuse
    // before it uses either.
    const SkinMeshInfo info{};
    device.BeginSkinning(1);
    EXPECT_FALSE(device.SkinMesh(info, nullptr));
    device.EndSkinning();
    EXPECT_TRUE(log.Contains("no skinning job is installed"));
}
} // namespace
} // namespace Tarne
