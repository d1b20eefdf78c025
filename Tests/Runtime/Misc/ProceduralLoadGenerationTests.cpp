// What a level load asks of procedural textures: a generation of its own when it starts, and a
// wait, with its progress record, until that generation's textures exist, which the main thread's
// loader steps upload while the loading thread waits.

#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Serialize/PersistentManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace Tarne
{
namespace
{
// Stands in for the procedural queue: its wait ends only after the main thread has updated the
// textures a few times, as generated textures are uploaded by those updates.
class ProceduralTextureRecorder : public TextureServices
{
public:
    bool HasProceduralTextureManager() override { return true; }
    void UpdateProceduralTextures() override
    {
        if (std::this_thread::get_id() == mainThread && waiting.load())
            ++updatesWhileWaiting;
    }
    void IncrementProceduralLoadGeneration() override { events += "increment "; }
    void WaitForProceduralLoadGeneration(LoadProgress* progress) override
    {
        events += "wait ";
        weight = progress != nullptr ? progress->largestProgress : -1.0f;
        waiting.store(true);
        while (updatesWhileWaiting.load() < 3)
            std::this_thread::yield();
        waiting.store(false);
    }

    std::thread::id mainThread = std::this_thread::get_id();
    std::string events; // written by the loading thread, read after the operation is done
    float weight = 0;
    std::atomic<bool> waiting{false};
    std::atomic<int> updatesWhileWaiting{0};
};

class ProceduralLoadGeneration : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EngineServices services = GetEngineServices();
        m_PreviousTextures = services.textures;
        services.textures = &m_Recorder;
        SetEngineServices(services);
    }
    void TearDown() override
    {
        StopPreloadManager();
        DeletePreloadManager();
        EngineServices services = GetEngineServices();
        services.textures = m_PreviousTextures;
        SetEngineServices(services);
    }

    PathNamePersistentManager m_Manager{2};
    ProceduralTextureRecorder m_Recorder;
    TextureServices* m_PreviousTextures = nullptr;
};

TEST_F(ProceduralLoadGeneration, LevelLoadRaisesAGenerationAndReportsDoneOnlyAfterItsWait)
{
    PreloadLevelOperation* operation = PreloadLevelOperation::Create("", "", -1, kLoadLevelSingle, true);
    // Waiting for the whole queue keeps stepping the main thread while the loader waits.
    GetPreloadManager().WaitForAllOperations();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(m_Recorder.events, "increment wait ");
    EXPECT_FLOAT_EQ(m_Recorder.weight, 0.9f);
    EXPECT_GE(m_Recorder.updatesWhileWaiting.load(), 3);
    operation->Release();
}
} // namespace
} // namespace Tarne
