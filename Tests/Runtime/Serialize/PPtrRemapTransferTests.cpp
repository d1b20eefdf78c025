/*
 * Sends the references of an Owner through a functor and checks which ids arrive, in which order
 * and with which flags. Owner holds references directly, in a vector, a set and a map, and inside
 * a nested struct, so each way of reaching one is covered. The last constructor argument of the
 * transfer decides whether the functor's answers are stored back. The final test looks at the flag
 * stack alone, without fields.
 */
#include "Runtime/Serialize/PPtrRemapTransfer.h"

#include "Tests/Runtime/Serialize/EveryFieldKind.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using TestSupport::TestRef;

// Records each call and answers id + 1000.
class RecordingFunctor : public GenerateIDFunctor
{
public:
    int GenerateInstanceID(int oldInstanceID, uint32_t metaFlags) override
    {
        calls.push_back({oldInstanceID, metaFlags});
        // The ids in Owner run from 2 to 16, so an answer such as 1002 cannot be mistaken for an
        // id that was left alone.
        return oldInstanceID + 1000;
    }
    std::vector<std::pair<int, uint32_t>> calls;
};

// Each reference has its own id, which lets a recorded call be traced to its field.
struct Owner
{
    static constexpr std::string_view kTypeName = "Owner";
    TestRef plain{2};
    TestRef strong{4};
    std::vector<TestRef> children{{6}, {8}};
    std::set<TestRef> set{{10}, {12}};
    std::map<int32_t, TestRef> byKey{{1, {14}}};
    TestSupport::Inner inner{0, 0, 0, {16}};
    std::string text = "not visited";

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(plain, "m_Plain");
        transfer.Transfer(strong, "m_Strong", MetaFlagStrongRef);
        transfer.Transfer(children, "m_Children", MetaFlagStrongRef | 0x1);
        transfer.Transfer(set, "m_Set");
        transfer.Transfer(byKey, "m_ByKey");
        // The flag is given to the struct, yet it has to reach target inside it, whose own
        // Transfer call passes none.
        transfer.Transfer(inner, "m_Inner", 0x10);
        transfer.Transfer(text, "m_Text");
    }
};
} // namespace

TEST(PPtrRemapTransfer, EveryReferenceIsPassedWithTheFlagsInForce)
{
    Owner owner;
    RecordingFunctor functor;
    PPtrRemapTransfer transfer(&functor, 0, false);
    transfer.Transfer(owner, "Base");
    const std::vector<std::pair<int, uint32_t>> expected = {
        {2, 0},                        // flags 0: the enclosing flags
        {4, MetaFlagStrongRef},        // pushed around the field
        {6, MetaFlagStrongRef | 0x1},  // one push around all elements
        {8, MetaFlagStrongRef | 0x1},
        {10, 0},  {12, 0}, {14, 0},
        {16, 0x10}, // nested in a flagged struct
    };
    EXPECT_EQ(functor.calls, expected);
    EXPECT_EQ(transfer.GetFieldFlagDepth(), 1u); // every push was popped
    // Without write-back nothing changes.
    EXPECT_EQ(owner.plain.instanceID, 2);
    EXPECT_EQ(owner.set.begin()->instanceID, 10);
}

TEST(PPtrRemapTransfer, WriteBackStoresTheNewIdsIncludingSetKeys)
{
    Owner owner;
    RecordingFunctor functor;
    PPtrRemapTransfer transfer(&functor, 0, true);
    transfer.Transfer(owner, "Base");
    EXPECT_EQ(owner.plain.instanceID, 1002);
    EXPECT_EQ(owner.children[1].instanceID, 1008);
    // Set elements are const and sorted by id, so new ids require a rebuilt set. The map's integer
    // key stays 1; only its value is remapped.
    EXPECT_EQ(owner.set, (std::set<TestRef>{{1010}, {1012}}));
    EXPECT_EQ(owner.byKey.at(1).instanceID, 1014);
    EXPECT_EQ(owner.inner.target.instanceID, 1016);
}

TEST(TransferBase, NestedPushesCombineAndPopsRestore)
{
    struct FlagsOnly : TransferBase<FlagsOnly>
    {
    };
    FlagsOnly transfer;
    EXPECT_EQ(transfer.GetFieldFlags(), 0u);
    transfer.PushFieldFlags(0x40);
    transfer.PushFieldFlags(0x1);
    // A push adds to the flags already in force: 0x40 | 0x1 = 0x41. The pop then brings back 0x40,
    // not 0.
    EXPECT_EQ(transfer.GetFieldFlags(), 0x41u);
    transfer.PopFieldFlags();
    EXPECT_EQ(transfer.GetFieldFlags(), 0x40u);
    transfer.PopFieldFlags();
    transfer.PopFieldFlags(); // the bottom entry stays
    EXPECT_EQ(transfer.GetFieldFlags(), 0u);
    EXPECT_EQ(transfer.GetFieldFlagDepth(), 1u);
}
} // namespace Tarne
