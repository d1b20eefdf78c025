// The procedural queue: what happens to input changes with and without rebuild requests, the
// per-update upload budget, flushing, load-generation waits and their progress, and generation by
// the worker end to end on the recording device.

#include "Runtime/Textures/Procedural/ProceduralQueue.h"

#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Textures/Procedural/SubstanceLinking.h"
#include "Runtime/Textures/TextureObjectServices.h"
#include "Tests/Runtime/Textures/Procedural/ProceduralFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Tarne
{
namespace
{
class ProceduralQueueTest : public TestSupport::ProceduralDeviceTest
{
protected:
    // A linked material whose worker is held, so that the lists stay as the test leaves them.
    ProceduralMaterial* LinkedMaterial()
    {
        m_Queue->PauseWorker(true);
        ProceduralMaterial* material = NewMaterial(NewArchive(), {NewOutput(100)});
        PackSubstances({material});
        EXPECT_TRUE(material->HasKitHandle());
        return material;
    }
    SubstanceValue Value(float x)
    {
        SubstanceValue value;
        value.scalar[0] = x;
        return value;
    }
};

TEST_F(ProceduralQueueTest, InputsWithoutARebuildRequestAreDroppedAtTheNextUpdate)
{
    ProceduralMaterial* material = LinkedMaterial();
    m_Queue->SetInput(*material, "scale", Value(5));
    EXPECT_EQ(m_Queue->GetPendingInputCount(), 1u);
    m_Queue->Update(false);
    EXPECT_EQ(m_Queue->GetPendingInputCount(), 0u);
    m_Queue->RequestRebuild(*material);
    ASSERT_EQ(m_Queue->GetRequestCount(), 1u);
    EXPECT_TRUE(m_Queue->FindRequest(*material)->inputs.empty());
    EXPECT_EQ(material->FindInput("scale")->value.scalar[0], 2.0f);
}

TEST_F(ProceduralQueueTest, RequestTakesTheLastValueOfEachNameAndIsMadeOnce)
{
    ProceduralMaterial* material = LinkedMaterial();
    m_Queue->SetInput(*material, "scale", Value(5));
    m_Queue->SetInput(*material, "scale", Value(6));
    m_Queue->RequestRebuild(*material);
    m_Queue->RequestRebuild(*material);
    EXPECT_EQ(m_Queue->GetRequestCount(), 1u);
    EXPECT_EQ(m_Queue->GetPendingInputCount(), 0u);
    const ProceduralChangeRecord* request = m_Queue->FindRequest(*material);
    ASSERT_EQ(request->inputs.size(), 1u);
    EXPECT_EQ(request->inputs.at("scale").scalar[0], 6.0f);
    // Later values join the request itself.
    m_Queue->SetInput(*material, "colorA", Value(0));
    EXPECT_EQ(m_Queue->FindRequest(*material)->inputs.size(), 2u);
}

TEST_F(ProceduralQueueTest, UnlinkedAndBrokenMaterials)
{
    m_Queue->PauseWorker(true);
    ProceduralMaterial* unlinked = NewMaterial(NewArchive(), {NewOutput(100)});
    m_Queue->SetInput(*unlinked, "scale", Value(4));
    EXPECT_EQ(unlinked->FindInput("scale")->value.scalar[0], 4.0f); // set at once
    m_Queue->RequestRebuild(*unlinked);
    EXPECT_EQ(m_Queue->GetLinkQueueCount(), 1u);
    m_Queue->RequestRebuild(*unlinked);
    EXPECT_EQ(m_Queue->GetLinkQueueCount(), 1u);
    ProceduralMaterial* broken = NewMaterial(nullptr, {NewOutput(100)});
    ASSERT_TRUE(broken->IsBroken());
    m_Queue->RequestRebuild(*broken);
    m_Queue->SetInput(*broken, "scale", Value(4));
    EXPECT_EQ(m_Queue->GetLinkQueueCount(), 1u);
    EXPECT_EQ(broken->FindInput("scale")->value.scalar[0], 2.0f);
}

TEST_F(ProceduralQueueTest, UploadsAtMostFortyResultsAnUpdate)
{
    ProceduralMaterial* material = LinkedMaterial();
    ProceduralTexture* texture = material->GetTextures()[0];
    for (int i = 0; i < 100; ++i)
    {
        auto* record = new ProceduralChangeRecord;
        record->material = material;
        ProceduralGeneratedImage image;
        image.byteSize = 4;
        image.data = static_cast<uint8_t*>(TARNE_MALLOC(kMemSubstance, 4));
        image.width = image.height = 1;
        image.mipCount = 1;
        record->outputs[texture] = image;
        m_Queue->AddResult(record);
    }
    std::vector<size_t> left;
    for (int frame = 0; frame < 3; ++frame)
    {
        m_Queue->Update(false);
        left.push_back(m_Queue->GetResultCount());
    }
    EXPECT_EQ(left, (std::vector<size_t>{60, 20, 0}));
}

TEST_F(ProceduralQueueTest, FlushEmptiesRequestsAndDoesNotAnimate)
{
    ProceduralMaterial* material = LinkedMaterial();
    // Awaking entered it without the animated flag; entered again with it, it is animated.
    m_Queue->RemoveMaterial(*material);
    material->SetProceduralFlags(material->GetProceduralFlags() | ProceduralMaterial::kFlagAnimated);
    m_Queue->AddMaterial(*material);
    EXPECT_EQ(m_Queue->GetAnimatedMaterials().size(), 1u);
    material->SetLastAnimationTime(100.0f); // any clock time animates
    m_Queue->RequestRebuild(*material);
    m_Queue->Update(true);
    EXPECT_EQ(m_Queue->GetRequestCount(), 0u);
    EXPECT_EQ(material->GetLastAnimationTime(), 100.0f);
    m_Queue->Update(false);
    EXPECT_NE(material->GetLastAnimationTime(), 100.0f);
}

TEST_F(ProceduralQueueTest, LoadProgressAndWaits)
{
    float reported = -1;
    LoadProgress none;
    none.progress = &reported;
    none.ItemProcessed(1);
    EXPECT_EQ(reported, 1.0f);
    LoadProgress some;
    some.progress = &reported;
    some.largestProgress = 0.9f;
    some.totalItems = 10;
    some.ItemProcessed(12);
    EXPECT_FLOAT_EQ(reported, 0.9f);

    // Nothing of the current generation: no wait at all; a queued material is waited for until
    // the worker linked and rendered it.
    RebuildAllProceduralMaterials();
    EXPECT_TRUE(m_Queue->IsLoadGenerationDone());
    ProceduralMaterial* material = NewMaterial(NewArchive(), {NewOutput(100)});
    m_Queue->QueueForLinking(*material);
    EXPECT_FALSE(m_Queue->IsLoadGenerationDone());
    LoadProgress progress;
    progress.progress = &reported;
    m_Queue->WaitForLoadGeneration(&progress);
    EXPECT_TRUE(m_Queue->IsLoadGenerationDone());
    EXPECT_EQ(progress.totalItems, 1.0f);
    EXPECT_EQ(progress.processedItems, 1.0f);
    EXPECT_EQ(material->GetTextures()[0]->GetUploadState(), ProceduralTexture::kStateGenerated);
}

using ProceduralLoadGeneration = ProceduralQueueTest;

// The loader reaches the queue through the texture services: a load's new generation, then its
// wait on the loading thread, which ends once the main thread's updates uploaded the textures of
// the materials made during the load; older materials still queued do not hold it up.
TEST_F(ProceduralLoadGeneration, TextureServicesRaiseTheGenerationAndWaitForItsTextures)
{
    TextureObjectServices services;
    m_Queue->PauseWorker(true);
    ProceduralMaterial* older = NewMaterial(NewArchive(), {NewOutput(100)});
    m_Queue->QueueForLinking(*older);
    const int generation = m_Queue->GetLoadGeneration();
    services.IncrementProceduralLoadGeneration();
    EXPECT_EQ(m_Queue->GetLoadGeneration(), generation + 1);
    EXPECT_TRUE(m_Queue->IsLoadGenerationDone());

    ProceduralTexture* texture = NewOutput(100);
    ProceduralMaterial* loaded = NewMaterial(NewArchive(), {texture});
    m_Queue->QueueForLinking(*loaded);
    LoadProgress progress;
    std::atomic<bool> done{false};
    std::thread loader([&] {
        services.WaitForProceduralLoadGeneration(&progress);
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(done.load()) << "nothing is generated while the worker is held";
    m_Queue->PauseWorker(false);
    for (int i = 0; i < 2000 && !done.load(); ++i)
    {
        services.UpdateProceduralTextures();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    loader.join();
    EXPECT_EQ(texture->GetUploadState(), ProceduralTexture::kStateGenerated);
    // Both queued materials counted in; the items linked are counted while the wait polls.
    EXPECT_EQ(progress.totalItems, 2.0f);
    EXPECT_LE(progress.processedItems, progress.totalItems);
}

TEST_F(ProceduralQueueTest, WorkerLinksRendersAndTheUpdateUploads)
{
    ProceduralTexture* texture = NewOutput(100);
    ProceduralMaterial* material = NewMaterial(NewArchive(), {texture});
    m_Device.uploads.clear();
    material->RebuildTextures();
    ASSERT_TRUE(UpdateUntil([&] { return texture->GetUploadState() == ProceduralTexture::kStateGenerated; }));
    const TestSupport::RecordedUpload& upload = m_Device.uploads.back();
    EXPECT_EQ(upload.width, 8); // "$outputsize" 3
    EXPECT_EQ(upload.mipCount, 4);
    // Top-left cell red (A R G B), the next cell along x blue.
    EXPECT_EQ(std::vector<uint8_t>(upload.data.begin(), upload.data.begin() + 4),
              (std::vector<uint8_t>{255, 255, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(upload.data.begin() + 4 * 4, upload.data.begin() + 5 * 4),
              (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_TRUE(m_Queue->IsIdle());
    // Destroying the output while its material stays takes the material out of the queue.
    m_Outputs.erase(std::find(m_Outputs.begin(), m_Outputs.end(), texture));
    Object::DestroyAndUnregister(texture);
    EXPECT_EQ(material->GetTextures()[0], nullptr);
    material->RebuildTextures();
    ASSERT_TRUE(UpdateUntil([&] { return m_Queue->IsIdle(); }));
}
TEST_F(ProceduralQueueTest, TexturesReloadedByTheTextureSideGenerateAgain)
{
    ProceduralTexture* texture = NewOutput(100);
    ProceduralMaterial* material = NewMaterial(NewArchive(), {texture});
    material->RebuildTextures();
    ASSERT_TRUE(UpdateUntil([&] { return texture->GetUploadState() == ProceduralTexture::kStateGenerated; }));
    m_Device.uploads.clear();
    // The reload waits for the regeneration; the next update uploads it as a new device texture.
    Texture::ReloadAll();
    ASSERT_TRUE(UpdateUntil([&] { return !m_Device.uploads.empty(); }));
    EXPECT_EQ(m_Device.uploads.back().flags, kTextureUploadFull);
    EXPECT_EQ(m_Device.uploads.back().width, 8);

    // The frame reaches the queue through the texture services while a queue exists.
    TextureObjectServices services;
    EXPECT_TRUE(services.HasProceduralTextureManager());
    DestroyAll();
    EXPECT_EQ(GetProceduralQueue(), nullptr);
    EXPECT_FALSE(services.HasProceduralTextureManager());
}
TEST_F(ProceduralQueueTest, MaterialDestroyedWhileTheWorkerRendersLeavesNothingBehind)
{
    // 512 x 512 outputs take the worker a while.
    ProceduralKit::Package package = TestSupport::CheckerPackage();
    package.inputs[3].value[0] = package.inputs[3].value[1] = 9;
    ProceduralTexture* texture = NewOutput(100);
    ProceduralMaterial* material = NewMaterial(NewArchive(package), {texture}, package);
    PackSubstances({material});
    ASSERT_TRUE(material->HasKitHandle());
    for (int round = 0; round < 3; ++round)
    {
        material->RebuildTextures();
        m_Queue->Update(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(round));
    }
    m_Device.uploads.clear();
    m_Materials.clear();
    Object::DestroyAndUnregister(material);
    EXPECT_EQ(texture->GetSubstanceMaterial(), nullptr);
    ASSERT_TRUE(UpdateUntil([&] { return m_Queue->IsIdle(); }));
    EXPECT_TRUE(m_Device.uploads.empty());
}
} // namespace
} // namespace Tarne
