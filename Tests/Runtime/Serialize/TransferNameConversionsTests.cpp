/*
 * Checks the tables that map old field and type names to current ones, and the lifetime of their
 * shared instance. The first two tests fill a local table, so names they add do not reach other
 * tests.
 */
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"

#include <gtest/gtest.h>

#include <string>

namespace Tarne
{
TEST(TransferNameConversions, RenamedFieldsAreKeptPerClassAndCurrentName)
{
    TransferNameConversions conversions;
    conversions.RegisterEngineRenamedFields();
    // Keys are compared by content, not by pointer.
    const std::string className = "SkinnedMeshRenderer";
    const std::string field = "m_Mesh";
    const auto* old = conversions.GetOldFieldNames(className.c_str(), field.c_str());
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->size(), 1u);
    EXPECT_STREQ(*old->begin(), "m_LodMesh");
    EXPECT_EQ(conversions.GetOldFieldNames("MeshFilter", "m_Mesh")->size(), 1u);
    EXPECT_EQ(conversions.GetOldFieldNames("Camera", "m_Mesh"), nullptr);

    conversions.AddRenamedField("Camera", "is ortho graphic", "orthographic");
    conversions.AddRenamedField("Camera", "m_Ortho", "orthographic");
    EXPECT_EQ(conversions.GetOldFieldNames("Camera", "orthographic")->size(), 2u);
    // Both names added above share the key (Camera, orthographic), so together they add at most
    // one key to this count, not two.
    EXPECT_EQ(conversions.GetRenamedFields().size(), 14u); // (class, current field) keys
}

TEST(TransferNameConversions, TypeConversionsKeepDuplicatesInOrder)
{
    TransferNameConversions conversions;
    conversions.RegisterTypeNameConversions();
    EXPECT_EQ(conversions.GetTypeConversions().size(), 28u);
    const std::vector<const char*> fromMono = conversions.GetCurrentTypeNames("Generic Mono");
    ASSERT_EQ(fromMono.size(), 3u);
    EXPECT_STREQ(fromMono[0], "GUIStyle");
    EXPECT_STREQ(fromMono[2], "GUIStyleState");
    // "list" already has one conversion, so this one is appended beside it: 1 + 1 = 2.
    conversions.AddTypeConversion("list", "vector");
    EXPECT_EQ(conversions.GetCurrentTypeNames("list").size(), 2u);
    // Lookup runs from the old name to the current one. "vector" is only a target here, so it
    // finds nothing.
    EXPECT_TRUE(conversions.GetCurrentTypeNames("vector").empty());
}

TEST(TransferNameConversions, TheInstanceLivesBetweenInitialiseAndCleanup)
{
    TransferNameConversions::StaticInitialize();
    ASSERT_NE(TransferNameConversions::Get(), nullptr);
    TransferNameConversions::StaticDestroy();
    // Cleanup must also reset the pointer, or Get would hand out a destroyed instance.
    EXPECT_EQ(TransferNameConversions::Get(), nullptr);
}
} // namespace Tarne
