// A camera whose target is a render texture, written by the sample project builder and loaded:
// the texture comes back with its stored fields, set up without surfaces, and the camera resolves
// it as its target.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Support/GameObjectTeardown.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/SampleProjectBuilder/SampleProjectBuilder.h"

#include <gtest/gtest.h>


namespace Tarne
{
namespace
{
// Objects refer to each other by file and pathID: 1 is the game object, 2 its transform, 3 the
// camera and 4 the texture. The link between object and component is written on both sides.
// Neither 100 nor 50 is a power of two, which decides the wrap mode checked below.
const char* const kDescription = R"({"files": [{"name": "level0", "objects": [
  {"pathID": 1, "class": "GameObject", "name": "Security Camera",
   "components": [{"file": "level0", "pathID": 2}, {"file": "level0", "pathID": 3}]},
  {"pathID": 2, "class": "Transform", "gameObject": {"file": "level0", "pathID": 1}},
  {"pathID": 3, "class": "Camera", "gameObject": {"file": "level0", "pathID": 1},
   "targetTexture": {"file": "level0", "pathID": 4}},
  {"pathID": 4, "class": "RenderTexture", "name": "Monitor", "width": 100, "height": 50, "colorFormat": 4,
   "depthFormat": 1, "wrapMode": 0}]}]})";

TEST(CameraTargetTexture, BuilderWritesTheRenderTextureAndTheCameraFindsIt)
{
    // Declared before the manager, so the folder outlasts it when the test ends.
    TestSupport::TemporaryFolder folder;
    std::string error;
    ASSERT_TRUE(BuildSampleProject(kDescription, folder.Path(), error)) << error;
    // The builder puts level0 in a Data folder under the output path, and the lookups below need
    // that same path.
    const std::string level = AppendPathName(AppendPathName(folder.Path(), "Data"), "level0");
    PathNamePersistentManager manager(2);

    // The 4 is the pathID from the description. An object of another class would fail the cast and
    // give null, which the ASSERT stops at.
    auto* texture = dynamic_pptr_cast<RenderTexture>(
        Object::FindObjectInIDMap(manager.GetInstanceIDFromPathAndFileID(level, 4)));
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(texture->GetName(), "Monitor");
    EXPECT_EQ(texture->GetWidth(), 100);
    EXPECT_EQ(texture->GetHeight(), 50);
    EXPECT_EQ(texture->GetColorFormat(), 4);
    EXPECT_EQ(texture->GetDepthFormat(), 1);
    EXPECT_EQ(texture->GetWrapMode(), kTexWrapClamp) << "a side that is not a power of two clamps on load";
    EXPECT_FALSE(texture->IsCreated());

    auto* camera = dynamic_pptr_cast<Camera>(
        Object::FindObjectInIDMap(manager.GetInstanceIDFromPathAndFileID(level, 3)));
    ASSERT_NE(camera, nullptr);
    // The same object as the one looked up above, not a second copy.
    EXPECT_EQ(camera->GetTargetTexture(), texture);

    // No fixture owns the loaded objects, so they are destroyed here, while the manager that knows
    // the level is still alive.
    TestSupport::DestroyObjectsLoadedFrom(manager, level);
}
} // namespace
} // namespace Tarne
