/*
 * Checks the table of NavMesh layers: its defaults, its bounds check, its stored bytes and the
 * type tree that describes it. ResetLayers supplies the tests with a table filled with defaults,
 * held by a pointer that unregisters the object on release. The stored form matters most, since
 * both the byte layout and the tree's names are compared literally.
 */
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Tarne
{
namespace
{
using TestSupport::LogCapture;

struct LayersDeleter
{
    void operator()(NavMeshLayers* layers) const { Object::DestroyAndUnregister(layers); }
};
using ScopedLayers = std::unique_ptr<NavMeshLayers, LayersDeleter>;

// Reset has to follow creation, because it is what fills in the default names, costs and edit
// types.
ScopedLayers ResetLayers()
{
    ScopedLayers layers(CreateObject<NavMeshLayers>());
    layers->Reset();
    return layers;
}

TEST(NavMeshLayers, DefaultsNameThreeBuiltInLayersAndCostJumpTwice)
{
    ScopedLayers layers = ResetLayers();
    struct Row
    {
        int index;
        const char* name;
        float cost;
        int editType;
    };
    // Covers the three named layers plus the first and last of the unnamed ones, 3 and 31.
    for (const Row& row : {Row{0, "Default", 1, 2}, Row{1, "Not Walkable", 1, 0}, Row{2, "Jump", 2, 2},
                           Row{3, "", 1, 3}, Row{31, "", 1, 3}})
    {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(layers->GetLayer(row.index).name, row.name);
        EXPECT_EQ(layers->GetLayerCost(row.index), row.cost);
        EXPECT_EQ(layers->GetLayer(row.index).editType, row.editType);
    }
}

TEST(NavMeshLayers, CostOutsideTheTableIsZeroAndLogged)
{
    ScopedLayers layers = ResetLayers();
    // The valid indices run from 0 to 31, so 32 and -1 are the nearest wrong ones on either side.
    for (int index : {32, -1})
    {
        SCOPED_TRACE(index);
        LogCapture log;
        EXPECT_EQ(layers->GetLayerCost(index), 0.0f);
        EXPECT_TRUE(log.Contains("Index out of bounds")) << log.Text();
    }
}

TEST(NavMeshLayers, StoredTableRoundTripsWithAlignedNames)
{
    ScopedLayers stored = ResetLayers();
    // Gives one user layer its own name and cost, so the round trip is not passed by defaults
    // alone. "Mud" also needs padding, being 3 bytes long.
    stored->GetLayer(5).name = "Mud";
    stored->GetLayer(5).cost = 4.5f;
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*stored, bytes);
    // "Default": length 7, its bytes, one pad byte, then the cost 1.0 on a 4-byte boundary.
    ASSERT_GE(bytes.size(), 16u);
    int32_t length = 0;
    std::memcpy(&length, bytes.data(), 4);
    EXPECT_EQ(length, 7);
    EXPECT_EQ(std::memcmp(bytes.data() + 4, "Default", 7), 0);
    float cost = 0;
    // The cost starts at 4 bytes of length + 7 of text + 1 of padding = 12.
    std::memcpy(&cost, bytes.data() + 12, 4);
    EXPECT_EQ(cost, 1.0f);

    // Not reset on purpose of the comparison: what it holds after reading has to come from the
    // bytes.
    ScopedLayers read(CreateObject<NavMeshLayers>());
    ReadObjectFromVector(*read, bytes);
    for (int i = 0; i < NavMeshLayers::kLayerCount; ++i)
    {
        EXPECT_EQ(read->GetLayer(i).name, stored->GetLayer(i).name);
        EXPECT_EQ(read->GetLayer(i).cost, stored->GetLayer(i).cost);
        EXPECT_EQ(read->GetLayer(i).editType, stored->GetLayer(i).editType);
    }
}

TEST(NavMeshLayers, TypeTreeNamesTheLayersAndLocksWhatMayNotBeEdited)
{
    ScopedLayers layers = ResetLayers();
    TypeTree root;
    GenerateTypeTree(*layers, root);
    EXPECT_EQ(root.m_Type, "NavMeshLayers");
    const TypeTree* first = TypeTree::FindChildByPath(root, "Built-in Layer 0");
    // Three built-in layers leave 29 of the 32 for users, numbered 0 to 28, so 28 is the last and
    // 29 must not be found.
    const TypeTree* last = TypeTree::FindChildByPath(root, "User Layer 28");
    // Both pointers are dereferenced below, so a missing child ends the test here.
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(first->m_Type, "NavMeshLayerData");
    EXPECT_EQ(TypeTree::FindChildByPath(root, "User Layer 29"), nullptr);
    // "Default" may change its cost but not its name; a user layer may change both.
    EXPECT_EQ(TypeTree::FindChildByPath(*first, "name")->m_MetaFlag & 0x10u, 0x10u);
    EXPECT_EQ(TypeTree::FindChildByPath(*first, "cost")->m_MetaFlag & 0x10u, 0u);
    EXPECT_EQ(TypeTree::FindChildByPath(*last, "name")->m_MetaFlag & 0x10u, 0u);
    // The mask 0x11 tests two bits at once, and comparing with 0x11 requires both to be set.
    EXPECT_EQ(TypeTree::FindChildByPath(*last, "editType")->m_MetaFlag & 0x11u, 0x11u);
    EXPECT_EQ(TypeTree::FindChildByPath(*first, "name.Array")->m_MetaFlag & 0x1u, 0x1u);
}
} // namespace
} // namespace Tarne
