/*
 * Builds a small project from a JSON description in a temporary folder, finds its renderer through
 * a persistent manager and compares the fields with the description. It covers the whole path from
 * the builder's writing to the renderer's reading, so a field that either side handles differently
 * shows up as a wrong value or as a logged complaint.
 */
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Runtime/Camera/CameraTestEnvironment.h"
#include "Tests/Support/GameObjectTeardown.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/SampleProjectBuilder/SampleProjectBuilder.h"

#include <gtest/gtest.h>


namespace Tarne
{
namespace
{
using namespace TestSupport;

// The material, the static batch root and the light probe anchor all refer to path ID 2, the
// Transform, so one instance ID is enough to check the three references. The material slot can
// hold a Transform because the test compares its instance ID and never uses it as a material.
const char* const kDescription = R"({"files": [{"name": "level0", "objects": [
  {"pathID": 1, "class": "GameObject", "name": "Lamp",
   "components": [{"file": "level0", "pathID": 2}, {"file": "level0", "pathID": 3}]},
  {"pathID": 2, "class": "Transform", "gameObject": {"file": "level0", "pathID": 1}},
  {"pathID": 3, "class": "TestRenderer", "gameObject": {"file": "level0", "pathID": 1},
   "enabled": false, "castShadows": false, "lightmapIndex": 3, "lightmapTilingOffset": [2, 2, 0.5, 0.25],
   "materials": [{"file": "level0", "pathID": 2}], "subsetIndices": [6],
   "staticBatchRoot": {"file": "level0", "pathID": 2}, "useLightProbes": true,
   "lightProbeAnchor": {"file": "level0", "pathID": 2}}]}]})";

TEST(RendererComponent, SampleProjectBuilderWritesTheRendererFields)
{
    TemporaryFolder folder;
    std::string error;
    ASSERT_TRUE(BuildSampleProject(kDescription, folder.Path(), error)) << error;
    const std::string level = AppendPathName(AppendPathName(folder.Path(), "Data"), "level0");
    PathNamePersistentManager manager(2);
    // Must exist before the objects are looked up, so that messages logged on the way are caught
    // for the check at the end.
    LogCapture log;

    auto* renderer = dynamic_pptr_cast<TestRenderer>(
        Object::FindObjectInIDMap(manager.GetInstanceIDFromPathAndFileID(level, 3)));
    ASSERT_NE(renderer, nullptr);
    const int transformID = manager.GetInstanceIDFromPathAndFileID(level, 2);
    EXPECT_FALSE(renderer->GetEnabled());
    EXPECT_FALSE(renderer->GetCastShadows());
    // Receive shadows is left out of the description, so this checks the value a renderer gets
    // when nothing is given.
    EXPECT_TRUE(renderer->GetReceiveShadows());
    EXPECT_EQ(renderer->GetLightmapIndex(), 3);
    // w is the last of the four numbers in lightmapTilingOffset, so a shifted or shortened read
    // would show here.
    EXPECT_EQ(renderer->GetLightmapTilingOffset().w, 0.25f);
    ASSERT_EQ(renderer->GetMaterialCount(), 1);
    EXPECT_EQ(renderer->GetMaterial(0).GetInstanceID(), transformID);
    EXPECT_EQ(renderer->GetSubsetIndices(), (Renderer::IndexArray{6}));
    EXPECT_EQ(renderer->GetStaticBatchRoot().GetInstanceID(), transformID);
    EXPECT_TRUE(renderer->GetUseLightProbes());
    EXPECT_EQ(renderer->GetLightProbeAnchor().GetInstanceID(), transformID);
    // A mismatch between written and read layout can leave plausible values behind, so the log is
    // searched too.
    EXPECT_EQ(log.Text().find("corrupted"), std::string::npos) << log.Text();

    // The loaded objects are destroyed while the manager that maps their IDs still exists.
    TestSupport::DestroyObjectsLoadedFrom(manager, level);
}
} // namespace
} // namespace Tarne
