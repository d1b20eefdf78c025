// Every concrete class the player registers, through its own transfer routines: a default object
// written, read into a fresh object and written again gives the same bytes, and the type tree
// the same routine builds describes exactly those bytes.

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Filters/Mesh/RegisterMeshFilterClasses.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/Physics/RegisterPhysicsClasses.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Misc/EngineStartup.h"
#include "Runtime/Mono/RegisterScriptingClasses.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Utilities/RuntimeInitialize.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManagerTransfers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
// The stored size of one field described by node, starting at offset in bytes: fixed sizes from
// the leaves, element counts from the stream, alignment where the tree marks it. Empty when the
// tree asks for bytes that are not there.
std::optional<size_t> StoredSize(const TypeTree& node, const std::vector<uint8_t>& bytes, size_t offset)
{
    size_t end = offset;
    if (node.m_IsArray != 0)
    {
        // Children: "size" (SInt32), then the element "data".
        if (node.m_Children.size() != 2 || end + 4 > bytes.size())
            return std::nullopt;
        int32_t count;
        std::memcpy(&count, bytes.data() + end, 4);
        end += 4;
        if (count < 0 || static_cast<size_t>(count) > bytes.size())
            return std::nullopt;
        const TypeTree& element = node.m_Children.back();
        for (int32_t i = 0; i < count; ++i)
        {
            const std::optional<size_t> next = StoredSize(element, bytes, end);
            if (!next)
                return std::nullopt;
            end = *next;
        }
    }
    else if (node.m_Children.empty())
    {
        if (node.m_ByteSize < 0)
            return std::nullopt;
        end += static_cast<size_t>(node.m_ByteSize);
    }
    else
    {
        for (const TypeTree& child : node.m_Children)
        {
            const std::optional<size_t> next = StoredSize(child, bytes, end);
            if (!next)
                return std::nullopt;
            end = *next;
        }
    }
    if ((node.m_MetaFlag & MetaFlagAlignAfter) != 0)
        end = (end + 3) & ~size_t{3};
    if (end > bytes.size())
        return std::nullopt;
    return end;
}

class ClassTransferRoundTrip : public ::testing::Test
{
protected:
    // The player's own class registration: the runtime's classes and the script runtime's.
    static void SetUpTestSuite()
    {
        ExecuteRuntimeInitializeCallbacks();
        SetAdditionalClassRegistration([] {
            RegisterMeshClasses();
            RegisterCameraClasses();
            RegisterMeshFilterClasses();
            RegisterPhysicsClasses();
            RegisterScriptingClasses();
        });
        ASSERT_TRUE(InitializeEngine());
        // The tag and layer tables are global, not the manager's: start from the state that
        // every read of the global settings leaves them in.
        TagManager::RegisterDefaultTagsAndLayers();
    }
    static void TearDownTestSuite()
    {
        ClearTagsAndLayers();
        CleanupEngine();
        SetAdditionalClassRegistration(nullptr);
        ExecuteRuntimeCleanupCallbacks();
        ResetEngineServices();
    }

    static Object* ProduceDefault(int classID)
    {
        Object* object = Object::Produce(classID, 0, kMemBaseObject, CreateNormal);
        if (object != nullptr)
            object->Reset();
        return object;
    }
};

TEST_F(ClassTransferRoundTrip, EveryConcreteClassWritesReadsAndWritesTheSameBytesThatItsTypeTreeDescribes)
{
    std::vector<int> concrete;
    for (const auto& [classID, info] : ClassRegistry::Tables().Classes())
        if (!info.isAbstract && info.factory != nullptr)
            concrete.push_back(classID);
    // The core, settings, loading and script classes of the player, not a handful of them.
    ASSERT_GE(concrete.size(), 15u);

    for (int classID : concrete)
    {
        const std::string name = ClassRegistry::ClassIDToString(classID);
        SCOPED_TRACE(name);
        TestSupport::LogCapture log;
        Object* original = ProduceDefault(classID);
        Object* copy = ProduceDefault(classID);
        ASSERT_NE(nullptr, original);
        ASSERT_NE(nullptr, copy);

        const std::vector<uint8_t> written = TestSupport::WriteObjectBytes(*original);
        EXPECT_TRUE(TestSupport::ReadObjectBytes(*copy, written));
        const std::vector<uint8_t> rewritten = TestSupport::WriteObjectBytes(*copy);
        EXPECT_EQ(written, rewritten);

        TypeTree tree;
        GenerateTypeTree(*original, tree);
        EXPECT_EQ("Base", tree.m_Name);
        EXPECT_EQ(name, tree.m_Type);
        const std::optional<size_t> described = StoredSize(tree, written, 0);
        ASSERT_TRUE(described.has_value()) << "the type tree reads past the " << written.size() << " written bytes";
        EXPECT_EQ(written.size(), *described);
        EXPECT_TRUE(log.Entries().empty()) << log.Text();

        Object::DestroyAndUnregister(copy);
        Object::DestroyAndUnregister(original);
    }
}

// The walk above is only as good as its reading of the tree: a tree that leaves out an alignment
// or a field must not describe the bytes.
TEST(TypeTreeStoredSize, MissingAlignmentOrFieldDoesNotDescribeTheBytes)
{
    TypeTree root;
    root.m_Name = "Base";
    TypeTree& flag = root.AddChild();
    flag.m_Type = "bool";
    flag.m_ByteSize = 1;
    flag.m_MetaFlag = MetaFlagAlignAfter;
    TypeTree value;
    value.m_Type = "int";
    value.m_ByteSize = 4;
    root.AddChild() = value;
    const std::vector<uint8_t> bytes = TestSupport::ByteBuilder().Byte(1).Align().Int(7).bytes;
    EXPECT_EQ(std::optional<size_t>(8), StoredSize(root, bytes, 0));

    flag.m_MetaFlag = 0;
    EXPECT_EQ(std::optional<size_t>(5), StoredSize(root, bytes, 0));
    root.m_Children.pop_back();
    EXPECT_EQ(std::optional<size_t>(1), StoredSize(root, bytes, 0));
    flag.m_MetaFlag = MetaFlagAlignAfter;
    root.AddChild() = value;
    root.AddChild() = value;
    EXPECT_EQ(std::nullopt, StoredSize(root, bytes, 0));
}
} // namespace
} // namespace Tarne
