/*
 * Builds project folders from JSON descriptions and loads the results back through a
 * PathNamePersistentManager, addressing objects by file path and path id. Successful builds are
 * checked on the loaded objects, refused ones on the returned error text. Loaded objects are
 * registered globally rather than owned by the test, so each test that loads some destroys and
 * unregisters them before it ends.
 */
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/BaseClasses/TextAsset.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/SampleProjectBuilder/SampleProjectBuilder.h"

#include <gtest/gtest.h>

namespace Tarne
{
using namespace TestSupport;

// Covers the description kept with the builder from end to end: build, load the managers, load a
// game object from the level, then take everything down again.
TEST(SampleProject, BuildsFromItsDescriptionAndLoads)
{
    TemporaryFolder folder;
    std::string error;
    // The path is relative, so the test has to run with the working directory that contains Tools.
    ASSERT_TRUE(BuildSampleProjectFromFile("Tools/SampleProjectBuilder/SampleProject.json", folder.Path(), error))
        << error;
    const std::string data = AppendPathName(folder.Path(), "Data");
    PathNamePersistentManager manager(2);
    LogCapture log;

    // The managers sit at their slots' path ids.
    Object* tags = Object::FindObjectInIDMap(manager.GetInstanceIDFromPathAndFileID(AppendPathName(data, "mainData"), 3));
    ASSERT_NE(dynamic_pptr_cast<TagManager>(tags), nullptr);
    // These lookups take no manager argument. They read shared state that loading the TagManager
    // has filled, so they must come after the load above.
    EXPECT_EQ(StringToTag("Enemy"), static_cast<int>(kFirstUserTag));
    EXPECT_EQ(LayerToString(9), "Characters");

    const std::string level = AppendPathName(data, "level0");
    auto* player = dynamic_pptr_cast<GameObject>(Object::FindObjectInIDMap(manager.GetInstanceIDFromPathAndFileID(level, 1)));
    ASSERT_NE(player, nullptr);
    EXPECT_STREQ(player->GetName(), "Player");
    EXPECT_EQ(TagToString(player->GetTag()), "Player");
    EXPECT_EQ(player->GetLayer(), 9u);
    // Fatal on purpose, because the next step indexes component 0.
    ASSERT_EQ(player->GetComponentCount(), 1);
    Component* component = player->GetComponentAtIndex(0);
    ASSERT_NE(component, nullptr);
    // The link has to hold in both directions: the component found through the player must point
    // back to the same player.
    EXPECT_EQ(component->GetGameObjectPtr(), player);

    EXPECT_NE(manager.GetSerializedFile(AppendPathName(data, "sharedassets0.assets")), nullptr);
    // Only messages containing "corrupted" fail the test; other log output is tolerated and
    // printed on failure.
    EXPECT_EQ(log.Text().find("corrupted"), std::string::npos) << log.Text();

    // Ids are gathered from all three files before anything is destroyed. Keeping ids instead of
    // pointers lets the loops below look each object up again and skip those that are no longer
    // loaded.
    std::set<int> loaded;
    for (const char* name : {"mainData", "level0", "sharedassets0.assets"})
        manager.GetLoadedInstanceIDsAtPath(AppendPathName(data, name), loaded);
    // Empties every component container before the first object is destroyed. The second loop runs
    // in id order, not in ownership order, so a game object could otherwise still hold a pointer
    // to a component that is already gone.
    for (int id : loaded)
        if (auto* go = dynamic_pptr_cast<GameObject>(Object::FindLoadedObject(id)))
            go->GetComponentContainerInternal().clear();
    for (int id : loaded)
        if (Object* object = Object::FindLoadedObject(id))
            Object::DestroyAndUnregister(object);
    // The tag and layer names are shared state, so they are reset here to keep them out of later
    // tests.
    ClearTagsAndLayers();
}

// A file's shared objects join its own, the files they name read beside their description (not
// from the source folder), their images written with the description's.
TEST(SampleProject, SharedObjectsJoinTheFileAndNameTheirFilesFromTheirOwnFolder)
{
    TemporaryFolder source;
    const std::string shared = AppendPathName(source.Path(), "shared");
    ASSERT_TRUE(CreateDirectoryRecursive(shared));
    const std::string note = "from beside the shared objects";
    // The note exists only in the subfolder, so resolving "note.txt" against the source folder
    // itself would find nothing and the build would fail.
    ASSERT_TRUE(WriteBytesToFile(note.data(), note.size(), AppendPathName(shared, "note.txt")));
    // Path id 2 is chosen to sit beside the object with path id 1 in the including file; a
    // repeated id within a file is refused.
    const std::string objects = R"({"images": [{"file": "dot.png", "pattern": "solid", "width": 2, "height": 2, "color": [1, 2, 3]}],
        "objects": [{"pathID": 2, "class": "TextAsset", "name": "note", "textFile": "note.txt"}]})";
    ASSERT_TRUE(WriteBytesToFile(objects.data(), objects.size(), AppendPathName(shared, "Objects.json")));

    TemporaryFolder output;
    std::string error;
    ASSERT_TRUE(BuildSampleProject(R"({"images": [], "files": [{"name": "lib", "objectsFrom": ["shared/Objects.json"],
        "objects": [{"pathID": 1, "class": "GameObject", "name": "own"}]}]})",
                                   output.Path(), error, source.Path()))
        << error;
    const std::string data = AppendPathName(output.Path(), "Data");
    // The including description has an empty image list, so this image can only come from the
    // shared description.
    EXPECT_TRUE(IsFileCreated(AppendPathName(data, "dot.png")));
    const std::string lib = AppendPathName(data, "lib");
    PathNamePersistentManager manager(2);
    auto* own = dynamic_pptr_cast<GameObject>(Object::FindObjectInIDMap(manager.GetInstanceIDFromPathAndFileID(lib, 1)));
    ASSERT_NE(own, nullptr);
    EXPECT_STREQ(own->GetName(), "own");
    auto* text = dynamic_pptr_cast<TextAsset>(Object::FindObjectInIDMap(manager.GetInstanceIDFromPathAndFileID(lib, 2)));
    ASSERT_NE(text, nullptr);
    // The object carries the contents of the text file, not its name.
    EXPECT_EQ(text->GetScript(), note);
    Object::DestroyAndUnregister(own);
    Object::DestroyAndUnregister(text);
}

// Every case must fail with a message. They cover text that is not JSON, an unknown class, a path
// id used twice, a component reference to path id 9 which no object has, a missing shared
// description, and a shared description that lacks its object list.
TEST(SampleProject, MalformedDescriptionsAreRefused)
{
    TemporaryFolder folder;
    // Valid JSON with images but no "objects", used by the last case below.
    const std::string notObjects = R"({"images": []})";
    ASSERT_TRUE(WriteBytesToFile(notObjects.data(), notObjects.size(), AppendPathName(folder.Path(), "SharedObjects.json")));
    const char* const cases[] = {
        "not json",
        R"({"files": [{"name": "a", "objects": [{"pathID": 1, "class": "NoSuchClass"}]}]})",
        R"({"files": [{"name": "a", "objects": [{"pathID": 1, "class": "GameObject"}, {"pathID": 1, "class": "GameObject"}]}]})",
        R"({"files": [{"name": "a", "objects": [{"pathID": 1, "class": "GameObject", "components": [{"file": "a", "pathID": 9}]}]}]})",
        R"({"files": [{"name": "a", "objectsFrom": ["no such shared objects.json"], "objects": []}]})",
        // The shared objects' description is itself the malformed part.
        R"({"files": [{"name": "a", "objectsFrom": ["SharedObjects.json"], "objects": []}]})",
    };
    for (const char* description : cases)
    {
        SCOPED_TRACE(description);
        // Declared inside the loop so that a message from an earlier case cannot satisfy the check
        // for a later one.
        std::string error;
        // The same folder serves as output and as source, which is how "SharedObjects.json"
        // written above is found.
        EXPECT_FALSE(BuildSampleProject(description, folder.Path(), error, folder.Path()));
        EXPECT_FALSE(error.empty());
    }
}

// The input manager's axes go through its own transfer: keys by name come back as codes, every
// field of each record as described; a misspelt key name or a type outside the three is refused,
// naming the axis, where the transfer alone would read it as no key.
TEST(SampleProject, InputAxesRoundTripAndBadBindingsAreRefused)
{
    const std::string axes = R"([
        {"m_Name": "Attack", "descriptiveName": "", "descriptiveNegativeName": "", "positiveButton": "mouse 0",
         "negativeButton": "", "altPositiveButton": "joystick button 16", "altNegativeButton": "", "gravity": 1000,
         "dead": 0.001, "sensitivity": 1000, "snap": false, "invert": false, "type": 0, "axis": 0, "joyNum": 0},
        {"m_Name": "Look Y", "descriptiveName": "", "descriptiveNegativeName": "", "positiveButton": "",
         "negativeButton": "", "altPositiveButton": "", "altNegativeButton": "", "gravity": 0, "dead": 0.1,
         "sensitivity": 0.55, "snap": false, "invert": true, "type": 2, "axis": 3, "joyNum": 2}])";
    // Wraps a JSON array of axes into a whole project with one InputManager at path id 2 of
    // mainData. The argument must include its own square brackets.
    const auto project = [](const std::string& described) {
        return R"({"images": [], "files": [{"name": "mainData", "objects": [{"pathID": 2, "class": "InputManager",
            "fields": {"m_Axes": )" + described + "}}]}]}";
    };
    TemporaryFolder folder;
    std::string error;
    ASSERT_TRUE(BuildSampleProject(project(axes), folder.Path(), error, folder.Path())) << error;
    PathNamePersistentManager manager(2);
    auto* input = dynamic_pptr_cast<InputManager>(Object::FindObjectInIDMap(
        manager.GetInstanceIDFromPathAndFileID(AppendPathName(AppendPathName(folder.Path(), "Data"), "mainData"), 2)));
    ASSERT_NE(input, nullptr);
    // Fatal, since both records are accessed by index below.
    ASSERT_EQ(input->GetAxes().size(), 2u);
    const InputAxis& attack = input->GetAxes()[0];
    EXPECT_EQ(attack.m_Name, "Attack");
    EXPECT_EQ(attack.positiveButton, StringToKey("mouse 0"));
    // The number in the button name is added to the first joystick key code, here 16.
    EXPECT_EQ(attack.altPositiveButton, kFirstJoystickButtonKey + 16);
    EXPECT_EQ(attack.negativeButton, 0);
    EXPECT_FLOAT_EQ(attack.sensitivity, 1000.0f);
    // The second record uses non-zero type, axis and joystick numbers, so values that were dropped
    // and left at zero would show.
    const InputAxis& look = input->GetAxes()[1];
    EXPECT_EQ(look.type, InputAxis::kJoystickAxis);
    EXPECT_EQ(look.axis, 3);
    EXPECT_EQ(look.joyNum, 2);
    EXPECT_TRUE(look.invert);
    EXPECT_FLOAT_EQ(look.dead, 0.1f);
    EXPECT_FLOAT_EQ(look.sensitivity, 0.55f);
    // The references attack and look point into this object's axes, so it is destroyed only after
    // the last check on them.
    Object::DestroyAndUnregister(input);

    // Each message is matched as a substring, so it may stop before the end of the full text, as
    // the one for type 3 does.
    const struct
    {
        const char* axis;
        const char* message;
    } refused[] = {
        {R"({"m_Name": "Fire", "positiveButton": "mouse 9"})", R"(input axis 0 "Fire": unknown key name "mouse 9" in positiveButton)"},
        {R"({"m_Name": "Fire", "altNegativeButton": "Left Ctrl"})", R"(unknown key name "Left Ctrl" in altNegativeButton)"},
        {R"({"m_Name": "Wheel", "type": 3})", R"(input axis 0 "Wheel": type 3 is not 0)"},
    };
    for (const auto& c : refused)
    {
        SCOPED_TRACE(c.axis);
        TemporaryFolder bad;
        // The error string is shared by all cases, but each expected message differs, so text left
        // from an earlier case cannot match.
        EXPECT_FALSE(BuildSampleProject(project(std::string("[") + c.axis + "]"), bad.Path(), error, bad.Path()));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}
} // namespace Tarne
