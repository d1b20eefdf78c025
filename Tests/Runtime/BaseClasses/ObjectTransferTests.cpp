/*
 * Checks the stored form of objects: the exact bytes written, what reading them restores, the type
 * trees that describe the fields, and the collection of referenced ids. The helpers are called
 * with Object as the template argument, so the field list has to come from the object's runtime
 * class rather than from the static type. Most tests write an object to a byte vector, read it
 * back and compare. References written here carry instance ids, so they resolve only while the
 * object they name is alive.
 */
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"
#include "Tests/Runtime/BaseClasses/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Tarne
{
using namespace TestSupport;

namespace
{
// Takes ints so that callers can write plain numbers; each is cut to its low 8 bits.
std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

// Copies the four bytes in the machine's own order, so the expected data follows the host's byte
// order.
void AppendInt32(std::vector<uint8_t>& out, int32_t value)
{
    uint8_t raw[4];
    std::memcpy(raw, &value, 4);
    out.insert(out.end(), raw, raw + 4);
}

// Lists direct children in order and does not descend, so a comparison with it also fixes the
// field order.
std::vector<std::string> ChildNames(const TypeTree& node)
{
    std::vector<std::string> names;
    for (const TypeTree& child : node.m_Children)
        names.push_back(child.m_Name);
    return names;
}
} // namespace

TEST(ObjectTransfer, GameObjectWritesItsFieldsInStoredOrder)
{
    GameObject* go = CreateObject<GameObject>();
    go->SetName("Hero");
    go->SetLayer(9);
    go->SetTag(5);
    go->SetSelfActiveInternal(true);
    TestComponent* component = CreateObject<TestComponent>();
    // The component is needed so that the stored list has one entry with a class id and a
    // reference.
    go->AddComponentInternal(component);

    std::vector<uint8_t> data;
    WriteObjectToVector<Object>(*go, data);

    // Without file ids a reference is (instance id, 0).
    std::vector<uint8_t> expected;
    // The expected layout is the component count 1, then the entry's class id and reference pair,
    // the layer 9, the name length 4 and its characters. That makes 24 bytes of integers and 4 of
    // text.
    AppendInt32(expected, 1);
    AppendInt32(expected, TestComponent::kClassID);
    AppendInt32(expected, component->GetInstanceID());
    AppendInt32(expected, 0);
    AppendInt32(expected, 9);
    AppendInt32(expected, 4);
    for (char c : std::string("Hero"))
        expected.push_back(static_cast<uint8_t>(c));
    // The tag takes two bytes, low byte first, so 5 is stored as 5, 0. The active flag is the last
    // byte, for 31 in total.
    const std::vector<uint8_t> tail = Bytes({5, 0, 1});
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(data, expected);

    GameObject* copy = CreateObject<GameObject>();
    ReadObjectFromVector<Object>(*copy, data);
    EXPECT_STREQ(copy->GetName(), "Hero");
    EXPECT_EQ(copy->GetLayer(), 9u);
    EXPECT_EQ(copy->GetTag(), 5);
    EXPECT_TRUE(copy->IsSelfActive());
    ASSERT_EQ(copy->GetComponentCount(), 1);
    // Read entries hold tagged ids until first use.
    EXPECT_TRUE(copy->GetComponentContainerInternal()[0].component.IsTaggedID());
    // The access resolves the tagged id to the live component, which still belongs to go.
    EXPECT_EQ(copy->GetComponentAtIndex(0), component);

    // The copy merely refers to go's component. Its list is emptied before it is destroyed, and
    // DestroyGameObject(go) remains the one place that destroys the component.
    copy->GetComponentContainerInternal().clear();
    Object::DestroyAndUnregister(copy);
    DestroyGameObject(go);
}

TEST(ObjectTransfer, BehaviourStoresEnabledAsOneAlignedByte)
{
    TestScriptBehaviour* behaviour = CreateObject<TestScriptBehaviour>();
    behaviour->SetEnabledFromFile(0);
    std::vector<uint8_t> data;
    WriteObjectToVector<Object>(*behaviour, data);
    // Eight bytes hold the empty game object reference (id and file part, 4 each), the byte at
    // index 8 is the enabled flag, and three padding bytes bring the size to 12.
    EXPECT_EQ(data, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Any non-zero stored byte reads as enabled.
    data[8] = 7;
    ReadObjectFromVector<Object>(*behaviour, data);
    EXPECT_TRUE(behaviour->GetEnabled());
    Object::DestroyAndUnregister(behaviour);
}

TEST(ObjectTransfer, NamedObjectNameReadUnderTheObjectsLabel)
{
    // Both objects use the texture label instead of the default one, so the name is also read into
    // an object with a label of its own.
    TestTexture2D* texture = CreateObject<TestTexture2D>(kMemTexture);
    texture->SetName("a longer texture name");
    std::vector<uint8_t> data;
    WriteObjectToVector<Object>(*texture, data);

    TestTexture2D* read = CreateObject<TestTexture2D>(kMemTexture);
    ReadObjectFromVector<Object>(*read, data);
    EXPECT_STREQ(read->GetName(), "a longer texture name");
    Object::DestroyAndUnregister(texture);
    Object::DestroyAndUnregister(read);
}

TEST(ObjectTransfer, TypeTreesNameTheClassAndItsFields)
{
    GameObject* go = CreateObject<GameObject>();
    TypeTree tree;
    GenerateTypeTree<Object>(*go, tree);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "GameObject");
    EXPECT_EQ(tree.m_Version, 4);
    EXPECT_EQ(ChildNames(tree), (std::vector<std::string>{"m_Component", "m_Layer", "m_Name", "m_Tag", "m_IsActive"}));
    const TypeTree* components = TypeTree::FindChildByPath(tree, "m_Component");
    ASSERT_NE(components, nullptr);
    // Masking first means the listed bits must be set while others may be set too.
    EXPECT_EQ(components->m_MetaFlag & 0x10041u, 0x10041u);
    // The path passes through the array node and its element node before it reaches the second
    // half of the pair, the reference.
    const TypeTree* second = TypeTree::FindChildByPath(tree, "m_Component.Array.data.second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_Type, "PPtr<Component>");

    // Copies leave the component list out.
    GenerateTypeTree<Object>(*go, tree, TransferOptionCopy);
    EXPECT_EQ(TypeTree::FindChildByPath(tree, "m_Component"), nullptr);

    TestScriptBehaviour* behaviour = CreateObject<TestScriptBehaviour>();
    // The same tree is used again. The exact child list below also shows that nothing of the
    // GameObject layout is left in it.
    GenerateTypeTree<Object>(*behaviour, tree);
    // The test class declares no transfer routine of its own, so the tree comes from Behaviour and
    // carries that name, not the registered MonoBehaviour.
    EXPECT_EQ(tree.m_Type, "Behaviour");
    EXPECT_EQ(ChildNames(tree), (std::vector<std::string>{"m_GameObject", "m_Enabled"}));
    const TypeTree* enabled = TypeTree::FindChildByPath(tree, "m_Enabled");
    ASSERT_NE(enabled, nullptr);
    EXPECT_EQ(enabled->m_Type, "UInt8");
    EXPECT_EQ(enabled->m_ByteSize, 1);
    EXPECT_EQ(enabled->m_MetaFlag & 0x4101u, 0x4101u);

    Object::DestroyAndUnregister(behaviour);
    Object::DestroyAndUnregister(go);
}

TEST(ObjectTransfer, TagManagerRoundTripsTheGlobalTables)
{
    TagManager::RegisterDefaultTagsAndLayers();
    TagManager::RegisterTag(kFirstUserTag, "Enemy");
    TagManager::RegisterLayer(9, "Water Plane");
    // The manager is just the way in: writing it stores the global tag and layer tables, and
    // reading it replaces them.
    TagManager* manager = CreateObject<TagManager>();
    std::vector<uint8_t> data;
    WriteObjectToVector<Object>(*manager, data);

    // Registering the defaults again drops the "Enemy" tag. Finding it after the read therefore
    // proves that it came from the data.
    TagManager::RegisterDefaultTagsAndLayers();
    EXPECT_EQ(StringToTag("Enemy"), -1);
    ReadObjectFromVector<Object>(*manager, data);
    EXPECT_EQ(StringToTag("Enemy"), static_cast<int>(kFirstUserTag));
    EXPECT_EQ(LayerToString(9), "Water Plane");

    TypeTree tree;
    GenerateTypeTree<Object>(*manager, tree);
    // One child for the tags and one for each of the 32 layers, numbered 0 to 31.
    ASSERT_EQ(tree.m_Children.size(), 33u);
    EXPECT_EQ(tree.m_Children.front().m_Name, "tags");
    EXPECT_EQ(std::next(tree.m_Children.begin(), 1)->m_Name, "Builtin Layer 0");
    EXPECT_EQ(tree.m_Children.back().m_Name, "User Layer 31");
    Object::DestroyAndUnregister(manager);
    // The tables are global, so they are emptied for the tests that follow.
    ClearTagsAndLayers();
}

TEST(ObjectTransfer, CollectPPtrsFollowsTheComponentCycle)
{
    GameObject* go = CreateObject<GameObject>();
    TestComponent* a = CreateObject<TestComponent>();
    TestComponent* b = CreateObject<TestComponent>();
    go->AddComponentInternal(a);
    go->AddComponentInternal(b);
    std::set<int> ids;
    CollectPPtrs<Object>(*a, ids);
    // The walk goes from a to its game object and from there to both components. It reaches a
    // itself again, so the start is in the set too, and the cycle must not keep the walk going.
    EXPECT_EQ(ids, (std::set<int>{go->GetInstanceID(), a->GetInstanceID(), b->GetInstanceID()}));
    DestroyGameObject(go);
}

TEST(ObjectTransfer, ClassInitialisationRegistersTheRenamedFields)
{
    ASSERT_NE(TransferNameConversions::Get(), nullptr);
    // The test registers nothing itself; it reads what the class callbacks entered during
    // start-up.
    const auto* old = TransferNameConversions::Get()->GetOldFieldNames("Camera", "orthographic");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->count("is ortho graphic"), 1u);
}
} // namespace Tarne
