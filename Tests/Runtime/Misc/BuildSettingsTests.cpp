/*
 * Checks BuildSettings in three ways: level lookups, default values with the class hash table, and
 * the serialized form. The lookup tests fill levels directly and call AwakeFromLoad before asking
 * for names. The stream test compares written bytes with a hand-built stream, reads an altered
 * copy of that stream into a second object, and then checks the type tree against the same layout.
 */
#include "Runtime/Misc/BuildSettings.h"

#include "Runtime/Utilities/StringUtility.h"
#include "Tests/Support/ManagerTransfers.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using namespace TestSupport;

TEST(BuildSettings, LevelFileNamesAndLookupsByName)
{
    BuildSettings settings(kMemBaseObject, CreateNormal);
    // A level's name is its file name without folder or extension, and lookups ignore case. The
    // whole name must match, so "Castle" does not find "Castle Gate".
    settings.levels = {"Assets/Scenes/Intro.level", "Assets/Scenes/Castle Gate.level"};
    settings.AwakeFromLoad(0);
    // The first level is stored in mainData and numbering starts with the second, so index 1 maps
    // to level0.
    EXPECT_EQ(settings.GetLevelFileNames(), (std::vector<std::string>{"mainData", "level0"}));
    EXPECT_EQ(settings.GetLevelPathName(1), "level0");
    EXPECT_EQ(settings.GetLevelIndexFromName("castle gate"), 1);
    EXPECT_EQ(settings.GetLevelIndexByName("INTRO"), 0);
    EXPECT_EQ(settings.GetLevelIndexFromName("Castle"), -1);
    EXPECT_EQ(settings.GetLevelName(1), "Castle Gate");
    // Index 2 is one past the two levels; it, a negative index and a huge one give empty strings.
    for (int index : {-1, 2, 1 << 30})
    {
        EXPECT_EQ(settings.GetLevelPathName(index), "") << index;
        EXPECT_EQ(settings.GetLevelName(index), "") << index;
    }
}

TEST(BuildSettings, NoLevelsMeansOneUnnamedLevelInMainData)
{
    BuildSettings settings(kMemBaseObject, CreateNormal);
    settings.AwakeFromLoad(0);
    EXPECT_EQ(settings.GetLevelFileNames(), std::vector<std::string>{"mainData"});
    EXPECT_EQ(settings.GetLevels(), std::vector<std::string>{""});
    EXPECT_EQ(settings.GetLevelCount(), 1);
}

TEST(BuildSettings, DefaultsAndClassHashes)
{
    BuildSettings settings(kMemBaseObject, CreateNormal);
    EXPECT_EQ(settings.GetVersion(), "1.6.0");
    EXPECT_EQ(settings.GetNumericVersion(), VersionStringToNumber("1.6.0"));
    EXPECT_TRUE(settings.enableDynamicBatching);
    EXPECT_TRUE(settings.usesOnMouseEvents);
    EXPECT_FALSE(settings.flag4);
    settings.SetClassHash(114, 7);
    settings.SetClassHash(4, 9);
    // Setting id 114 again replaces its hash, so 7 becomes 8. An id that was not set reads as 0.
    settings.SetClassHash(114, 8);
    EXPECT_EQ(settings.GetClassHash(114), 8u);
    EXPECT_EQ(settings.GetClassHash(4), 9u);
    EXPECT_EQ(settings.GetClassHash(5), 0u);
}

TEST(BuildSettings, StreamOrderDiffersFromMemoryOrder)
{
    BuildSettings settings(kMemBaseObject, CreateNormal);
    settings.levels = {"A"};
    settings.flag3 = false; // stored ninth
    settings.flag4 = true;  // stored third
    settings.SetVersion("3.5.2");
    settings.buildTag = "xy";
    settings.SetClassHash(20, 0xDEADBEEFu);
    settings.SetClassHash(1, 5u);

    ByteBuilder golden;
    golden.Int(1).String("A");
    // Twelve flags, one byte each, in stream order: the third byte is flag4, set above, and the
    // ninth is flag3, cleared above.
    for (uint8_t flag : {1, 1, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1})
        golden.Byte(flag);
    golden.Align();
    golden.String("3.5.2").String("xy");
    // Pairs are written in ascending id order, so id 1 comes before id 20 although 20 was set
    // first.
    golden.Int(2).Int(1).Value<uint32_t>(5u).Int(20).Value<uint32_t>(0xDEADBEEFu);
    EXPECT_EQ(WriteObjectBytes(settings), golden.bytes);

    // A stored map out of order, with a repeated id, is searchable after reading.
    ByteBuilder stored = golden;
    // Cuts off the hash map: a 4-byte count plus two pairs of 8 bytes makes 20.
    stored.bytes.resize(stored.bytes.size() - 20);
    // Id 20 occurs twice, with hashes 1 and 3. The first one is kept, so three stored pairs leave
    // two entries.
    stored.Int(3).Int(20).Value<uint32_t>(1u).Int(2).Value<uint32_t>(2u).Int(20).Value<uint32_t>(3u);
    BuildSettings loaded(kMemBaseObject, CreateNormal);
    ASSERT_TRUE(ReadObjectBytes(loaded, stored.bytes));
    loaded.AwakeFromLoad(0);
    EXPECT_FALSE(loaded.flag3);
    EXPECT_TRUE(loaded.flag4);
    EXPECT_EQ(loaded.GetVersion(), "3.5.2");
    EXPECT_EQ(loaded.GetNumericVersion(), VersionStringToNumber("3.5.2"));
    EXPECT_EQ(loaded.GetClassHash(2), 2u);
    EXPECT_EQ(loaded.GetClassHash(20), 1u);
    EXPECT_EQ(loaded.GetClassHashes().size(), 2u);

    const TypeTree base = BuildTypeTree(settings);
    EXPECT_EQ(base.m_Type, "BuildSettings");
    EXPECT_EQ(base.m_Version, 2);
    const std::vector<std::string> names = ChildNames(base);
    // One level list, twelve flags, the version, the build tag and the hash map make 16 children;
    // names[9] is therefore the ninth flag.
    ASSERT_EQ(names.size(), 16u);
    EXPECT_EQ(names[0], "levels");
    EXPECT_EQ(names[9], "flag3");
    EXPECT_EQ(names[10], "enableDynamicBatching");
    EXPECT_EQ(names[13], "m_Version");
    EXPECT_EQ(names[15], "runtimeClassHashes");
    EXPECT_NE(Child(base, "usesOnMouseEvents").m_MetaFlag & MetaFlagAlignAfter, 0u);
    const TypeTree& map = Child(base, "runtimeClassHashes");
    EXPECT_EQ(map.m_Type, "map");
    const TypeTree& pair = Child(Child(map, "Array"), "data");
    EXPECT_EQ(pair.m_Type, "pair");
    EXPECT_EQ(Child(pair, "first").m_Type, "int");
    EXPECT_EQ(Child(pair, "second").m_Type, "UInt32");
    EXPECT_EQ(Child(Child(Child(base, "levels"), "Array"), "data").m_Type, "string");
}
} // namespace
} // namespace Tarne
