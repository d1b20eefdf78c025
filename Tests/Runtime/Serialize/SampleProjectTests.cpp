#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/SampleProjectBuilder/SampleProjectBuilder.h"

#include <gtest/gtest.h>

namespace Tarne
{
using namespace TestSupport;

TEST(SampleProject, BuildsFromItsDescriptionAndLoads)
{
    TemporaryFolder folder;
    std::string error;
    ASSERT_TRUE(BuildSampleProjectFromFile("Tools/SampleProjectBuilder/SampleProject.json", folder.Path(), error))
        << error;
    const std::string data = AppendPathName(folder.Path(), "Data");
    PathNamePersistentManager manager(2);
    LogCapture log;

    // The managers sit at their slots' path ids.
    Object* tags = Object::FindObjectInIDMap(manager.GetInstanceIDFromPathAndFileID(AppendPathName(data, "mainData"), 3));
    ASSERT_NE(dynamic_pptr_cast<TagManager>(tags), nullptr);
    EXPECT_EQ(StringToTag("Enemy"), static_cast<int>(kFirstUserTag));
    EXPECT_EQ(LayerToString(9), "Characters");

    const std::string level = AppendPathName(data, "level0");
    auto* player = dynamic_pptr_cast<GameObject>(Object::FindObjectInIDMap(manager.GetInstanceIDFromPathAndFileID(level, 1)));
    ASSERT_NE(player, nullptr);
    EXPECT_STREQ(player->GetName(), "Player");
    EXPECT_EQ(TagToString(player->GetTag()), "Player");
    EXPECT_EQ(player->GetLayer(), 9u);
    ASSERT_EQ(player->GetComponentCount(), 1);
    Component* component = player->GetComponentAtIndex(0);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->GetGameObjectPtr(), player);

    EXPECT_NE(manager.GetSerializedFile(AppendPathName(data, "sharedassets0.assets")), nullptr);
    EXPECT_EQ(log.Text().find("corrupted"), std::string::npos) << log.Text();

    std::set<int> loaded;
    for (const char* name : {"mainData", "level0", "sharedassets0.assets"})
        manager.GetLoadedInstanceIDsAtPath(AppendPathName(data, name), loaded);
    for (int id : loaded)
        if (auto* go = dynamic_pptr_cast<GameObject>(Object::FindLoadedObject(id)))
            go->GetComponentContainerInternal().clear();
    for (int id : loaded)
        if (Object* object = Object::FindLoadedObject(id))
            Object::DestroyAndUnregister(object);
    ClearTagsAndLayers();
}

TEST(SampleProject, MalformedDescriptionsAreRefused)
{
    TemporaryFolder folder;
    const char* const cases[] = {
        "not json",
        R"({"files": [{"name": "a", "objects": [{"pathID": 1, "class": "NoSuchClass"}]}]})",
        R"({"files": [{"name": "a", "objects": [{"pathID": 1, "class": "GameObject"}, {"pathID": 1, "class": "GameObject"}]}]})",
        R"({"files": [{"name": "a", "objects": [{"pathID": 1, "class": "GameObject", "components": [{"file": "a", "pathID": 9}]}]}]})",
    };
    for (const char* description : cases)
    {
        SCOPED_TRACE(description);
        std::string error;
        EXPECT_FALSE(BuildSampleProject(description, folder.Path(), error));
        EXPECT_FALSE(error.empty());
    }
}
} // namespace Tarne
