/*
 * Runs the whole-object helpers (collecting references, copying, writing to and reading from a
 * byte vector, building a type tree) on FakeObject. Its constructor enters the object in a static
 * id map and its destructor takes it out, which is how a reference id leads to another object
 * during a walk. The transfer routines share one field list, so the helpers see the same layout.
 * Where a helper reports trouble through the log, the test captures the log and checks it together
 * with the state of the objects.
 */
#include "Runtime/Serialize/ObjectSerialization.h"

#include "Tests/Runtime/Serialize/EveryFieldKind.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>

namespace Tarne
{
namespace
{
using TestSupport::TestRef;

// A small double of the object model: objects with ids in a map, a class id, and the four
// virtual transfer routines dispatching to one Transfer.
class FakeObject
{
public:
    FakeObject(int id, int classID, bool scriptBacked = false)
        : m_InstanceID(id), m_ClassID(classID), m_ScriptBacked(scriptBacked)
    {
        // Ids must be unique among live objects: a second object with the same id would take over
        // the entry, and the destructor erases by id without looking at the pointer.
        Registry()[id] = this;
    }
    virtual ~FakeObject() { Registry().erase(m_InstanceID); }

    static FakeObject* FindObjectInIDMap(int id)
    {
        const auto found = Registry().find(id);
        // Id 0 is the null reference and finds nothing, even if an object were registered under
        // it.
        return id != 0 && found != Registry().end() ? found->second : nullptr;
    }
    int GetInstanceID() const { return m_InstanceID; }
    int GetClassID() const { return m_ClassID; }
    bool IsScriptBacked() const { return m_ScriptBacked; }
    void AwakeFromLoad(int mode) { awakeModes.push_back(mode); }

    void TransferWrite(BinaryWriteTransfer& t) { Transfer(t); }
    void TransferRead(BinaryReadTransfer& t) { Transfer(t); }
    void TransferRemapPPtrs(PPtrRemapTransfer& t) { Transfer(t); }
    // Goes through a root helper instead of Transfer because a tree also needs a node for the
    // object itself, above the nodes of its fields.
    void TransferTypeTree(TypeTreeTransfer& t) { TransferTypeTreeRoot(*this, t); }

    static constexpr std::string_view kClassName = "FakeObject";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // This flag is the one difference between owned and weak that CollectPPtrs can see.
        transfer.Transfer(owned, "m_Owned", MetaFlagStrongRef);
        transfer.Transfer(weak, "m_Weak");
        transfer.Transfer(value, "m_Value");
        // Lets two objects with the same class id have different layouts, as two scripts can.
        // Without script backing extraField has no effect.
        if (m_ScriptBacked && extraField)
            transfer.Transfer(extra, "m_Extra");
    }

    std::vector<TestRef> owned;
    TestRef weak;
    int32_t value = 0;
    bool extraField = false;
    int32_t extra = 0;
    std::vector<int> awakeModes;

private:
    static std::map<int, FakeObject*>& Registry()
    {
        // Created on first use, so it exists before the first object registers.
        static std::map<int, FakeObject*> registry;
        return registry;
    }
    int m_InstanceID;
    int m_ClassID;
    bool m_ScriptBacked;
};
} // namespace

template <>
struct ObjectModelTraits<FakeObject>
{
    static size_t GetInstanceSize(const FakeObject&) { return sizeof(FakeObject); }
};

TEST(CollectPPtrs, FollowsOnlyStrongReferencesAndTerminatesOnCycles)
{
    // The walk goes from 2 to 4 to 6 and meets 2 and 6 again, where it has to stop. 8 is alive but
    // named only by the weak field, so it stays out.
    FakeObject root(2, 1), child(4, 1), grandchild(6, 1), weakOnly(8, 1);
    root.owned = {{4}, {0}, {100}}; // null and unresolvable ids are not collected
    root.weak = {8};
    child.owned = {{6}, {2}};       // back to the root: a cycle
    grandchild.owned = {{6}};       // itself
    std::set<int> ids;
    CollectPPtrs(root, ids);
    EXPECT_EQ(ids, (std::set<int>{2, 4, 6}));
    // References are never changed.
    EXPECT_EQ(root.owned[2].instanceID, 100);
}

TEST(ObjectSerialization, CopySerializedCopiesSameClassAndAwakesWithMode4)
{
    FakeObject source(10, 21), destination(12, 21);
    source.value = 77;
    // No object with id 2 is alive in this test, so the copy has to carry the number over without
    // resolving it.
    source.owned = {{2}};
    TestSupport::LogCapture log;
    CopySerialized(source, destination);
    EXPECT_EQ(destination.value, 77);
    EXPECT_EQ(destination.owned, source.owned);
    EXPECT_EQ(destination.awakeModes, std::vector<int>{4});
    EXPECT_EQ(log.Text(), "");
}

TEST(ObjectSerialization, CopySerializedRefusesDifferentClassesOrScriptLayouts)
{
    struct Case
    {
        const char* what;
        int destinationClass;
        bool scriptBacked;
        bool destinationExtraField;
        bool copies;
    };
    // The first row fails on the class id, 28 against 43. The second has 114 on both sides, but
    // only the destination transfers m_Extra, so the layouts differ. The third shows that script
    // backing alone is no reason to refuse.
    const Case cases[] = {
        {"texture into mesh", 43, false, false, false},
        {"scripts with different fields", 114, true, true, false},
        {"scripts with the same fields", 114, true, false, true},
    };
    for (const Case& c : cases)
    {
        FakeObject source(20, c.scriptBacked ? 114 : 28, c.scriptBacked);
        FakeObject destination(22, c.destinationClass, c.scriptBacked);
        destination.extraField = c.destinationExtraField;
        source.value = 5;
        TestSupport::LogCapture log;
        CopySerialized(source, destination);
        EXPECT_EQ(destination.value, c.copies ? 5 : 0) << c.what;
        // The message has to appear exactly when nothing was copied, and a refused destination
        // must not be awakened either.
        EXPECT_EQ(log.Contains("Source and Destination Types do not match"), !c.copies) << c.what;
        EXPECT_EQ(destination.awakeModes.size(), c.copies ? 1u : 0u) << c.what;
    }
}

TEST(ObjectSerialization, WritingAnObjectWithNoFieldsLeavesAnEmptyArray)
{
    struct Empty
    {
        void TransferWrite(BinaryWriteTransfer&) {}
    } empty;
    // Starts with old bytes to show that writing replaces the contents instead of appending.
    std::vector<uint8_t> data{1, 2, 3};
    TestSupport::LogCapture log;
    WriteObjectToVector(empty, data);
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(log.Text(), "");
}

TEST(ObjectSerialization, ReadingPastTheArrayIsReported)
{
    FakeObject object(30, 1);
    object.value = 3;
    std::vector<uint8_t> data;
    WriteObjectToVector(object, data);
    // value is the last field written, so two of its four bytes are gone. The target has to keep
    // its initial 0 and not take a half-read number.
    data.resize(data.size() - 2);
    FakeObject target(32, 1);
    TestSupport::LogCapture log;
    ReadObjectFromVector(target, data);
    EXPECT_TRUE(log.Contains("is corrupted!"));
    EXPECT_EQ(target.value, 0);
}

TEST(ObjectSerialization, GenerateTypeTreeResetsTheRootAndGivesOffsets)
{
    FakeObject object(40, 1);
    TypeTree root;
    // If this child survived, the count below would be 4 instead of 3. m_Extra adds no node
    // because the object is not script-backed.
    root.AddChild().m_Name = "stale";
    GenerateTypeTree(object, root);
    EXPECT_EQ(root.m_Name, "Base");
    EXPECT_EQ(root.m_Type, "FakeObject");
    ASSERT_EQ(root.m_Children.size(), 3u);
    EXPECT_EQ(root.m_Children.front().m_Name, "m_Owned");
    const TypeTree* value = TypeTree::FindChildByPath(root, "m_Value");
    ASSERT_NE(value, nullptr);
    // Offsets count from the start of the object, so they include whatever the compiler puts
    // before the first field, such as the virtual table pointer.
    EXPECT_EQ(value->m_ByteOffset,
              static_cast<int>(reinterpret_cast<char*>(&object.value) - reinterpret_cast<char*>(&object)));
    EXPECT_NE(TypeTree::FindChildByPath(root, "m_Owned")->m_MetaFlag & MetaFlagStrongRef, 0u);
}
} // namespace Tarne
