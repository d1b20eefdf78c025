/*
 * Feeds hand-made stored bytes to the scene settings and checks the occlusion tome they yield, the
 * bytes written back, and the binding between that tome and the renderer scene. A small builder
 * makes a tome of one cell and one object, and a second helper wraps such bytes in the stored
 * layout, so input and output can be compared byte for byte. A bound scene uses the tome owned by
 * the settings, so the settings must unbind it before letting the tome go, both on a new read and
 * on destruction. The occlusion area's defaults, field order and old field name are checked last.
 */
#include "Runtime/Camera/OcclusionArea.h"
#include "Runtime/Camera/OcclusionCulling.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"
#include "Tests/Runtime/Camera/CameraTestEnvironment.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManagerTransfers.h"
#include "Tools/OcclusionBuilder/OcclusionBuilder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Tarne
{
namespace
{
using namespace TestSupport;

std::vector<uint8_t> OneRoomTome()
{
    OcclusionBuildInput input;
    OcclusionKit::Box cell;
    cell.max[0] = cell.max[1] = cell.max[2] = 10;
    input.cells = {cell};
    // The object's box is the cell itself, so the one object fills the one room.
    input.objects = {{0, cell}};
    return BuildOcclusionTome(input);
}

// The stored form of a SceneSettings: PVS bytes, query mode, empty renderer and portal arrays.
std::vector<uint8_t> StoredSettings(const std::vector<uint8_t>& pvs, uint32_t queryMode)
{
    ByteBuilder builder;
    builder.Int(int32_t(pvs.size()));
    builder.bytes.insert(builder.bytes.end(), pvs.begin(), pvs.end());
    // The byte count can be odd, as with the 3 bytes used below, so padding comes before the query
    // mode. The two zeros are the element counts of the empty arrays.
    builder.Align().Value(queryMode).Int(0).Int(0);
    return builder.bytes;
}

TEST(SceneSettings, ReadsTheTomeAndWritesItsBytesBack)
{
    const std::vector<uint8_t> pvs = OneRoomTome();
    SceneSettings settings(kMemBaseObject, CreateNormal);
    ASSERT_TRUE(ReadObjectBytes(settings, StoredSettings(pvs, 3)));
    ASSERT_NE(settings.GetTome(), nullptr);
    EXPECT_EQ(settings.GetTome()->GetObjectCount(), 1);
    EXPECT_EQ(settings.m_QueryMode, 3u);
    EXPECT_EQ(WriteObjectBytes(settings), StoredSettings(pvs, 3));
    // The field order here has to agree with the order StoredSettings writes, since the stored
    // bytes carry no names.
    EXPECT_EQ(ChildNames(BuildTypeTree(settings)),
              (std::vector<std::string>{"m_PVSData", "m_QueryMode", "m_PVSObjectsArray", "m_PVSPortalsArray"}));
}

TEST(SceneSettings, EmptyOrRefusedDataLeavesNoTome)
{
    std::vector<uint8_t> damaged = OneRoomTome();
    // Flipping all the bits guarantees a changed first byte, whatever its value was.
    damaged[0] ^= 0xff;
    const struct
    {
        std::vector<uint8_t> pvs;
        size_t errors;
    } cases[] = {{{}, 0}, {damaged, 1}, {std::vector<uint8_t>(3, 7), 1}};
    for (const auto& c : cases)
    {
        SceneSettings settings(kMemBaseObject, CreateNormal);
        // A good tome is read first, so the null pointer below shows that the old one was dropped
        // and not merely that none was made.
        ASSERT_TRUE(ReadObjectBytes(settings, StoredSettings(OneRoomTome(), 1)));
        // Created after the good read, so the count covers the second read alone.
        LogCapture log;
        // Refused occlusion data does not fail the object's read; it costs the tome and logs one
        // error. Empty data is a normal state and logs nothing.
        ASSERT_TRUE(ReadObjectBytes(settings, StoredSettings(c.pvs, 1)));
        EXPECT_EQ(settings.GetTome(), nullptr);
        EXPECT_EQ(log.Entries().size(), c.errors);
        if (c.errors != 0)
        {
            EXPECT_NE(log.Text().find("SceneSettings"), std::string::npos) << log.Text();
            EXPECT_EQ(log.Entries()[0].level, kLogTypeError);
        }
        // Refused bytes are not kept: the object writes an empty array, while the query mode
        // survives.
        EXPECT_EQ(WriteObjectBytes(settings), StoredSettings({}, 1));
    }
}

TEST(SceneSettings, TheSceneLetsGoOfATomeBeforeItIsReleased)
{
    // The class initialisation made the scene.
    ASSERT_NE(GetRendererScenePtr(), nullptr);
    RendererScene& scene = GetRendererScene();
    // The scene is shared with the rest of the program, so counts are compared with this starting
    // value and not with 0.
    const int nodesBefore = scene.GetNodeCount();
    // An ASSERT inside the lambda returns from the lambda alone, and the test carries on after it.
    const auto bindTo = [&](const SceneSettings& settings) {
        OcclusionBindingInput input = settings.GetBindingInput();
        ASSERT_TRUE(BindOcclusion(scene, input));
        ASSERT_NE(GetOcclusionBinding(scene), nullptr);
        EXPECT_EQ(scene.GetNodeCount(), nodesBefore + 1); // the placeholder of the tome's one object
    };
    {
        SceneSettings settings(kMemBaseObject, CreateNormal);
        ASSERT_TRUE(ReadObjectBytes(settings, StoredSettings(OneRoomTome(), 1)));
        bindTo(settings);
        // Reading new data releases the bound tome: the scene is unbound first.
        ASSERT_TRUE(ReadObjectBytes(settings, StoredSettings(OneRoomTome(), 1)));
        EXPECT_EQ(GetOcclusionBinding(scene), nullptr);
        EXPECT_TRUE(scene.IsOcclusionRebuildRequested());
        bindTo(settings);
        // The new read above had raised the request. Clearing it means that the one seen after the
        // block comes from the destructor of settings.
        scene.ClearOcclusionRebuildRequest();
    }
    EXPECT_EQ(GetOcclusionBinding(scene), nullptr);
    EXPECT_TRUE(scene.IsOcclusionRebuildRequested());
    // Unbinding also takes the placeholder node out of the scene again.
    EXPECT_EQ(scene.GetNodeCount(), nodesBefore);
    // No settings loaded: the rebuild leaves the scene unbound.
    RebuildOcclusionIfRequested(scene);
    EXPECT_FALSE(scene.IsOcclusionRebuildRequested());
    EXPECT_EQ(GetOcclusionBinding(scene), nullptr);
}

TEST(SceneSettings, BindingInputNamesTheSceneHandlesOfLoadedRenderers)
{
    RendererObject first, second;
    for (Renderer* renderer : {static_cast<Renderer*>(first.renderer), static_cast<Renderer*>(second.renderer)})
        if (renderer->GetSceneHandle() < 0)
            renderer->UpdateRenderer();
    ASSERT_GE(first.renderer->GetSceneHandle(), 0);
    ASSERT_GE(second.renderer->GetSceneHandle(), 0);
    SceneSettings settings(kMemBaseObject, CreateNormal);
    settings.m_QueryMode = 0;
    // The second renderer comes first so that a result in scene order would be noticed. The null
    // entry and the ID of a Transform, which is no renderer, must each give -1 and keep their
    // places, because the position in the array identifies the object.
    settings.m_PVSObjectsArray = {PPtr<Renderer>(second.renderer), PPtr<Renderer>(),
                                  PPtr<Renderer>::FromInstanceID(first.transform->GetInstanceID()),
                                  PPtr<Renderer>(first.renderer)};
    const OcclusionBindingInput input = settings.GetBindingInput();
    EXPECT_EQ(input.tome, nullptr);
    EXPECT_EQ(input.queryMode, 0u);
    EXPECT_EQ(input.rendererHandles,
              (std::vector<int>{second.renderer->GetSceneHandle(), -1, -1, first.renderer->GetSceneHandle()}));
}

TEST(OcclusionArea, DefaultsLayoutAndTheOldResolutionName)
{
    OcclusionArea area(kMemBaseObject, CreateNormal);
    // The constructor leaves the size at 0; Reset brings the default of 1.
    EXPECT_EQ(area.m_Size.x, 0.0f);
    area.Reset();
    EXPECT_EQ(area.m_Size.x, 1.0f);
    EXPECT_EQ(area.m_Size.z, 1.0f);
    EXPECT_TRUE(area.m_IsViewVolume && area.m_IsTargetVolume);
    const std::vector<std::string> fields = ChildNames(BuildTypeTree(area));
    // The area's own fields come after those of its base classes, so just the last five names are
    // compared.
    const std::vector<std::string> tail(fields.end() - 5, fields.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"m_Size", "m_Center", "m_IsViewVolume", "m_IsTargetVolume",
                                              "m_TargetResolution"}));

    const bool created = TransferNameConversions::Get() == nullptr;
    TransferNameConversions::StaticInitialize();
    OcclusionArea::InitializeClass();
    const TransferNameConversions::OldFieldNames* names =
        TransferNameConversions::Get()->GetOldFieldNames("OcclusionArea", "m_TargetResolution");
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->count("m_Resolution"), 1u);
    // The table is global, so it is destroyed only if it did not exist before this test.
    if (created)
        TransferNameConversions::StaticDestroy();
}
} // namespace
} // namespace Tarne
