/*
 * Checks the manager slots, the class registry queries, the counted strings that hold names, and
 * the tag and layer tables. The string tests compare addresses as well as text, because only the
 * address shows whether two strings share storage. Slots, tags and layers are global: the slot
 * test destroys the manager it stored, and the tag tests register the defaults first and clear the
 * tables afterwards.
 */
#include "Runtime/BaseClasses/ConstantString.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TagManager.h"

#include "Tests/Runtime/BaseClasses/TestEnvironment.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Tarne
{
namespace
{
TEST(ManagerContext, SlotClassIDsAndDestroyedManagersLeaveTheirSlot)
{
    ManagerContext& context = GetManagerContext();
    EXPECT_EQ(context.GetClassID(ManagerContext::kTagManager), 78);
    EXPECT_EQ(context.GetClassID(ManagerContext::kDelayedCallManager), 98);
    // Slots whose classes are not in this program read -1 (PlayerSettings would be 129).
    EXPECT_EQ(context.GetClassID(ManagerContext::kPlayerSettings), -1);
    EXPECT_EQ(context.GetClassID(ManagerContext::kNavMeshSettings), -1);
    EXPECT_STREQ(ManagerContext::kSlotClassNames[0], "PlayerSettings");
    EXPECT_STREQ(ManagerContext::kSlotClassNames[21], "NavMeshSettings");

    TagManager* tags = CreateObject<TagManager>();
    context.SetManager(ManagerContext::kTagManager, tags);
    EXPECT_EQ(context.FindManager(ManagerContext::kTagManager), tags);
    EXPECT_STREQ(tags->GetName(), "TagManager");
    EXPECT_TRUE(tags->ClassFlagQuery());
    // Destroying the manager empties its slot without a call to SetManager, so a later lookup
    // gives null instead of a destroyed object.
    Object::DestroyAndUnregister(tags);
    EXPECT_EQ(context.FindManager(ManagerContext::kTagManager), nullptr);
    // Indexes outside the slots give null too.
    EXPECT_EQ(context.FindManager(22), nullptr);
    EXPECT_EQ(context.FindManager(-1), nullptr);
}

TEST(ManagerContext, AbstractManagersAreNotProduced)
{
    EXPECT_EQ(Object::Produce(9, 0, kMemBaseObject, CreateNormal), nullptr);
    EXPECT_EQ(Object::Produce(6, 0, kMemBaseObject, CreateNormal), nullptr);
    EXPECT_EQ(Object::Produce(3, 0, kMemBaseObject, CreateNormal), nullptr);
    std::list<int> components;
    // With true the list holds only classes that can be produced, so Behaviour is missing; with
    // false it is included. The class the search starts from is part of the result, and the ids
    // come in ascending order.
    ClassRegistry::FindAllDerivedClasses(Component::kClassID, components, true);
    EXPECT_NE(std::find(components.begin(), components.end(), Component::kClassID), components.end());
    EXPECT_EQ(std::find(components.begin(), components.end(), Behaviour::kClassID), components.end());
    EXPECT_TRUE(std::is_sorted(components.begin(), components.end()));
    std::list<int> all;
    ClassRegistry::FindAllDerivedClasses(Component::kClassID, all, false);
    EXPECT_NE(std::find(all.begin(), all.end(), Behaviour::kClassID), all.end());
}

TEST(ConstantString, PresetsCostNothingAndHeapTextsCarryCountAndLabel)
{
    ConstantString name;
    EXPECT_STREQ(name.c_str(), "");
    // This text is preset 1, so the string points at the shared preset and allocates nothing. The
    // address comparison below proves it, where equal text would not.
    name.Assign("TextMesh", kMemString);
    EXPECT_FALSE(name.IsHeapText());
    EXPECT_EQ(name.c_str(), ConstantString::Preset(1));

    // Not a preset, so the text gets its own heap block with a count of 1.
    name.Assign("Cube", kMemBaseObject);
    ASSERT_TRUE(name.IsHeapText());
    EXPECT_EQ(name.GetRefCount(), 1);
    EXPECT_EQ(name.GetHeapMemoryLabel(), 35);
    // The text starts 4 bytes into a block that is aligned to 16.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(name.c_str() - 4) % 16, 0u);

    // A copy shares the block and raises the count to 2. Init gives up that share, which returns
    // the count to 1 and leaves the copy empty.
    ConstantString copy = name;
    EXPECT_EQ(copy.c_str(), name.c_str());
    EXPECT_EQ(name.GetRefCount(), 2);
    copy.Init();
    EXPECT_EQ(name.GetRefCount(), 1);
    EXPECT_STREQ(copy.c_str(), "");
}

TEST(ConstantString, AssigningItsOwnTextIsSafe)
{
    ConstantString name("Sphere", kMemBaseObject);
    // The argument points into the block that is about to be replaced. Releasing the block before
    // copying the text would read freed memory.
    name.Assign(name.c_str(), kMemBaseObject);
    EXPECT_STREQ(name.c_str(), "Sphere");
    ConstantString& alias = name;
    // The only share is both source and target here. The count must stay at 1 and must not reach 0
    // on the way.
    name = alias;
    EXPECT_STREQ(name.c_str(), "Sphere");
    EXPECT_EQ(name.GetRefCount(), 1);
}

TEST(ConstantString, ACountAtItsLimitCopiesInsteadOfWrapping)
{
    ConstantString original("Shared", kMemBaseObject);
    // 65534 copies plus the original bring the count to 65535, the highest it may go. The next
    // copy gets a block of its own, so once the vector is cleared the original is back at 1 while
    // extra still exists.
    std::vector<ConstantString> owners(0xFFFE, original);
    EXPECT_EQ(original.GetRefCount(), 0xFFFF);
    ConstantString extra = original;
    EXPECT_STREQ(extra.c_str(), "Shared");
    EXPECT_NE(extra.c_str(), original.c_str());
    owners.clear();
    EXPECT_EQ(original.GetRefCount(), 1);
}

TEST(NamedObject, SetNameWithTheCurrentNameChangesNothing)
{
    TestSupport::TestTexture2D* texture = CreateObject<TestSupport::TestTexture2D>(kMemTexture);
    texture->SetName("Grass");
    const char* before = texture->GetName();
    texture->SetName("Grass");
    // The address is compared, so replacing the text with an equal copy would fail here.
    EXPECT_EQ(texture->GetName(), before);
    // Null is taken as an empty name.
    texture->SetName(nullptr);
    EXPECT_STREQ(texture->GetName(), "");
    texture->SetName("Rock");
    EXPECT_STREQ(texture->GetName(), "Rock");
    Object::DestroyAndUnregister(texture);
}

class Tags : public ::testing::Test
{
protected:
    void SetUp() override { TagManager::RegisterDefaultTagsAndLayers(); }
    // The tables outlive a test, so without this the tags and layers added by one test would still
    // be there in the next.
    void TearDown() override { ClearTagsAndLayers(); }
};

TEST_F(Tags, BuiltInTagsAndLayers)
{
    const std::pair<const char*, int> tags[] = {{"Untagged", 0},   {"Respawn", 1}, {"Finish", 2},        {"EditorOnly", 3},
                                                {"MainCamera", 5}, {"Player", 6},  {"GameController", 7}};
    for (const auto& [name, number] : tags)
    {
        EXPECT_EQ(StringToTag(name), number) << name;
        EXPECT_EQ(TagToString(static_cast<uint32_t>(number)), name);
    }
    EXPECT_EQ(StringToTag("Enemy"), -1);
    // The built-in tag numbers skip 4, and a number without a name reads as empty text. A name
    // without a number gives -1 instead.
    EXPECT_EQ(TagToString(4), "");
    EXPECT_EQ(LayerToString(0), "Default");
    EXPECT_EQ(LayerToString(1), "TransparentFX");
    EXPECT_EQ(LayerToString(2), "Ignore Raycast");
    EXPECT_EQ(LayerToString(3), "");
    EXPECT_EQ(LayerToString(4), "Water");
    EXPECT_EQ(StringToLayer("Water"), 4);
    EXPECT_EQ(StringToLayer("Lava"), -1);
    EXPECT_EQ(GetDefaultLayer(), 0);

    TestSupport::LogCapture capture;
    // 40 is outside the 32 layers and is logged. Layer 3 above also reads as empty, but it is a
    // valid layer that has no name.
    EXPECT_EQ(LayerToString(40), "");
    EXPECT_TRUE(capture.Contains("Layer index out of bounds"));
}

TEST_F(Tags, DuplicatesAreLoggedAndTheFirstKept)
{
    TestSupport::LogCapture capture;
    // Each direction keeps its own first entry. The name still leads to 6, yet 20000 had no name
    // so far and now reads as Player as well.
    TagManager::RegisterTag(20000, "Player");
    EXPECT_TRUE(capture.Contains("Default GameObject Tag: Player already registered"));
    EXPECT_EQ(StringToTag("Player"), 6);
    EXPECT_EQ(TagToString(20000), "Player");
    // Here the number is the part already taken, so 6 keeps its first name.
    TagManager::RegisterTag(6, "Hero");
    EXPECT_TRUE(capture.Contains("Default GameObject Tag for name: Hero already registered"));
    EXPECT_EQ(TagToString(6), "Player");
    EXPECT_EQ(capture.Entries().back().level, 3); // a plain log line
}

TEST_F(Tags, WriteFormEndsInAnEmptyTagAndReadsBack)
{
    TagManager::RegisterTag(20000, "A");
    TagManager::RegisterTag(20001, "B");
    // Lies beyond the range of tags that are collected, so it is missing from the stored form.
    TagManager::RegisterTag(30001, "OutOfRange");
    TagManager::RegisterLayer(9, "Enemies");
    TagManager::StoredForm stored = TagManager::CollectStoredForm();
    EXPECT_EQ(stored.tags, (std::vector<std::string>{"A", "B", ""}));
    EXPECT_EQ(stored.layers[0], "Default");
    EXPECT_EQ(stored.layers[9], "Enemies");
    // 7 and 8 are the two sides of the border between built-in and user layers.
    EXPECT_EQ(TagManager::LayerFieldName(7), "Builtin Layer 7");
    EXPECT_EQ(TagManager::LayerFieldName(8), "User Layer 8");

    // Empties the tables so that the checks below can only see what the stored form brings back.
    ClearTagsAndLayers();
    TagManager::ApplyStoredForm(stored);
    // A tag's number is 20000 plus its position in the list: A at 0, B at 1, and the closing empty
    // tag at 2, which gives 20002.
    EXPECT_EQ(StringToTag("A"), 20000);
    EXPECT_EQ(StringToTag("B"), 20001);
    EXPECT_EQ(TagToString(20002), "");
    EXPECT_EQ(StringToTag(""), 20002);
    EXPECT_EQ(StringToTag("OutOfRange"), -1);
    EXPECT_EQ(LayerToString(9), "Enemies");
    // The empty tag that was read back must not gain a second one when the tags are collected
    // again.
    EXPECT_EQ(TagManager::CollectStoredForm().tags, (std::vector<std::string>{"A", "B", ""}));
}

TEST_F(Tags, StoredBuiltInLayersAreIgnoredAndUserLayersMayRepeatAName)
{
    TagManager::StoredForm stored;
    // Layer 0 is built in, so this name is dropped. Layer 8 belongs to the user and takes its name
    // even though layer 0 has the same one; the clash is logged, and looking up the name still
    // gives 0.
    stored.layers[0] = "Renamed";
    stored.layers[8] = "Default";
    TestSupport::LogCapture capture;
    TagManager::ApplyStoredForm(stored);
    EXPECT_TRUE(capture.Contains("Default GameObject BitMask: Default already registered"));
    EXPECT_EQ(LayerToString(0), "Default");
    EXPECT_EQ(LayerToString(8), "Default");
    EXPECT_EQ(StringToLayer("Default"), 0);
}
} // namespace
} // namespace Tarne
