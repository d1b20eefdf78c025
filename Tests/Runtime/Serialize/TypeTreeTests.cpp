/*
 * Builds type trees from live objects and checks the names, sizes, flags, indices and offsets of
 * their nodes, then the operations on finished trees: comparing, finding by path, assigning and
 * moving. Most tests go through BuildTree, which runs an object's own Transfer method against a
 * TypeTreeTransfer. Tests that need an unusual start, such as no object or a foreign field, drive
 * the transfer by hand. Nodes hold raw pointers to their father and to the field they describe, so
 * both the tree and the object must stay alive while those are used.
 */
#include "Runtime/Serialize/TypeTreeTransfer.h"

#include "Tests/Runtime/Serialize/EveryFieldKind.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
// One byte followed by an alignment and a four-byte value: a small case in which the align flag,
// the sizes and the offsets can all be told apart.
struct BoolThenInt
{
    static constexpr std::string_view kClassName = "BoolThenInt";
    bool flag = false;
    int32_t value = 0;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(flag, "m_Flag");
        // Align acts on the node transferred just before it, so it must stay between the two
        // fields. After m_Value it would mark the int instead of the bool.
        transfer.Align();
        transfer.Transfer(value, "m_Value");
    }
};

struct Marked
{
    static constexpr std::string_view kTypeName = "Marked";
    int32_t a = 0, b = 0, c = 0;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(a, "a");
        // The unindexed field sits in the middle so that the index of c shows whether b used up a
        // number.
        transfer.Transfer(b, "b", MetaFlagUnindexed);
        transfer.Transfer(c, "c");
    }
};

// The object's address and size give the range within which a field gets a byte offset. Options
// are passed on unchanged; 0 means none.
template <class T>
TypeTree BuildTree(T& object, uint32_t options = 0)
{
    TypeTree root;
    TypeTreeTransfer transfer(root, options, &object, sizeof(T));
    TransferTypeTreeRoot(object, transfer);
    return root;
}

// Walks the child list from its start. The index is not checked, so the caller must know that the
// node has more than index children.
const TypeTree& Child(const TypeTree& node, size_t index)
{
    auto it = node.m_Children.begin();
    std::advance(it, index);
    return *it;
}
} // namespace

TEST(TypeTreeTransfer, BoolThenAlignThenIntMarksTheBoolAndItsParent)
{
    BoolThenInt object;
    const TypeTree root = BuildTree(object);
    EXPECT_EQ(root.m_Name, "Base");
    EXPECT_EQ(root.m_Type, "BoolThenInt");
    EXPECT_EQ(root.m_MetaFlag, uint32_t(MetaFlagChildAligns));
    // 1 byte for the bool plus 4 for the int.
    EXPECT_EQ(root.m_ByteSize, 5); // alignment adds nothing to sizes
    ASSERT_EQ(root.m_Children.size(), 2u);
    const TypeTree& flag = Child(root, 0);
    EXPECT_EQ(flag.m_Type, "bool");
    EXPECT_EQ(flag.m_ByteSize, 1);
    EXPECT_EQ(flag.m_MetaFlag, uint32_t(MetaFlagAlignAfter));
    EXPECT_EQ(flag.m_ByteOffset, static_cast<int>(offsetof(BoolThenInt, flag)));
    // Holds only if the children's father pointers are still right after the tree has been
    // returned by value from BuildTree.
    EXPECT_EQ(flag.m_Father, &root);
    const TypeTree& value = Child(root, 1);
    EXPECT_EQ(value.m_Type, "SInt32");
    EXPECT_EQ(value.m_ByteSize, 4);
    EXPECT_EQ(value.m_MetaFlag, 0u);
    // Indices count nodes from the root in transfer order: root 0, m_Flag 1, m_Value 2.
    EXPECT_EQ(value.m_Index, 2);
    EXPECT_EQ(value.m_ByteOffset, static_cast<int>(offsetof(BoolThenInt, value)));
}

TEST(TypeTreeTransfer, CompositeFormsHaveTheirFixedShapes)
{
    TestSupport::EveryFieldKind object;
    const TypeTree root = BuildTree(object);
    EXPECT_EQ(root.m_ByteSize, -1); // a vector makes all its ancestors variable

    // string: "Array" (flag 0x1, aligns after) of "size" and "data" char; the string node 0x8000.
    const TypeTree* name = TypeTree::FindChildByPath(root, "m_Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->m_Type, "string");
    EXPECT_EQ(name->m_ByteSize, -1);
    // The string node itself is not aligned; it only notes that something below it is. The
    // align-after flag sits on its "Array" child.
    EXPECT_EQ(name->m_MetaFlag, uint32_t(MetaFlagChildAligns));
    const TypeTree* array = TypeTree::FindChildByPath(root, "m_Name.Array");
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->m_Type, "Array");
    EXPECT_EQ(array->m_IsArray, 1);
    EXPECT_EQ(array->m_MetaFlag, uint32_t(kMetaFlagInternalField | MetaFlagAlignAfter));
    ASSERT_EQ(array->m_Children.size(), 2u);
    EXPECT_EQ(Child(*array, 0).m_Name, "size");
    EXPECT_EQ(Child(*array, 0).m_Type, "SInt32");
    EXPECT_EQ(Child(*array, 0).m_ByteSize, 4);
    EXPECT_EQ(Child(*array, 1).m_Type, "char");
    // The child takes over 0x1 from the array but not align-after; the exact comparison would fail
    // if that bit were passed down too.
    EXPECT_EQ(Child(*array, 1).m_MetaFlag, uint32_t(kMetaFlagInternalField)); // inherited

    // Byte arrays align after themselves; int arrays do not.
    EXPECT_NE(TypeTree::FindChildByPath(root, "m_Bytes.Array")->m_MetaFlag & MetaFlagAlignAfter, 0u);
    EXPECT_EQ(TypeTree::FindChildByPath(root, "m_Ints.Array")->m_MetaFlag & MetaFlagAlignAfter, 0u);
    EXPECT_EQ(TypeTree::FindChildByPath(root, "m_Ints")->m_Type, "vector");
    EXPECT_EQ(TypeTree::FindChildByPath(root, "m_Ints.Array.data")->m_Type, "SInt32");

    // map: "data" is a "pair" of "first" and "second".
    const TypeTree* pair = TypeTree::FindChildByPath(root, "m_Table.Array.data");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->m_Type, "pair");
    EXPECT_EQ(TypeTree::FindChildByPath(*pair, "first")->m_Type, "string");
    EXPECT_EQ(TypeTree::FindChildByPath(*pair, "second")->m_Type, "SInt32");
    EXPECT_EQ(TypeTree::FindChildByPath(root, "m_Table")->m_Type, "map");
    EXPECT_EQ(TypeTree::FindChildByPath(root, "m_Ids")->m_Type, "set");

    // reference: "PPtr<Class>" of two SInt32 with flag 0x1.
    const TypeTree* reference = TypeTree::FindChildByPath(root, "m_Reference");
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->m_Type, "PPtr<TestObject>");
    // Two SInt32 of 4 bytes each, m_FileID and m_PathID.
    EXPECT_EQ(reference->m_ByteSize, 8);
    EXPECT_EQ(TypeTree::FindChildByPath(*reference, "m_FileID")->m_MetaFlag, uint32_t(kMetaFlagInternalField));
    EXPECT_EQ(TypeTree::FindChildByPath(*reference, "m_PathID")->m_Type, "SInt32");

    // raw block: "TypelessData" array of UInt8, aligned after.
    const TypeTree* raw = TypeTree::FindChildByPath(root, "m_Raw");
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->m_Type, "TypelessData");
    // Unlike a string or vector, the block has no separate "Array" node: the field node is the
    // array, and "data" lies directly below it.
    EXPECT_EQ(raw->m_IsArray, 1);
    EXPECT_NE(raw->m_MetaFlag & MetaFlagAlignAfter, 0u);
    EXPECT_EQ(TypeTree::FindChildByPath(*raw, "data")->m_Type, "UInt8");

    // Math types: vector flag and versions.
    const TypeTree* position = TypeTree::FindChildByPath(root, "m_Position");
    EXPECT_EQ(position->m_Type, "Vector3f");
    EXPECT_EQ(position->m_ByteSize, 12);
    EXPECT_NE(position->m_MetaFlag & kMetaFlagVectorValue, 0u);
    const TypeTree* color = TypeTree::FindChildByPath(root, "m_Color");
    EXPECT_EQ(color->m_Type, "ColorRGBA");
    EXPECT_EQ(color->m_Version, 2);
    EXPECT_EQ(TypeTree::FindChildByPath(*color, "rgba")->m_Type, "UInt32");
    // 16 floats of 4 bytes each.
    EXPECT_EQ(TypeTree::FindChildByPath(root, "m_Matrix")->m_ByteSize, 64);
    EXPECT_EQ(Child(*TypeTree::FindChildByPath(root, "m_Matrix"), 3).m_Name, "e03");
}

TEST(TypeTreeTransfer, InheritedFlagsDropTheChildAlignsMark)
{
    TestSupport::Inner inner;
    TypeTree root;
    TypeTreeTransfer transfer(root, 0, nullptr, 0);
    // No node has been opened, so this transfer fills the root itself, and 0x10 lands on the root
    // before its children inherit it.
    transfer.Transfer(inner, "m_Inner", 0x10);
    EXPECT_EQ(root.m_MetaFlag, 0x10u | MetaFlagChildAligns);
    for (const TypeTree& child : root.m_Children)
        EXPECT_EQ(child.m_MetaFlag & 0x10u, 0x10u) << child.m_Name;
    // The inherited 0x10 joined with the child's own align-after. Equality also proves that the
    // root's child-aligns mark was not handed down.
    EXPECT_EQ(Child(root, 1).m_MetaFlag, 0x10u | MetaFlagAlignAfter);
    // No object given: nothing has an offset.
    EXPECT_EQ(Child(root, 0).m_ByteOffset, -1);
}

TEST(TypeTreeTransfer, UnindexedNodesAreSkippedOnlyWithTheOption)
{
    Marked marked;
    const TypeTree plain = BuildTree(marked);
    EXPECT_EQ(Child(plain, 1).m_Index, 2);
    // Without the option every node counts: root 0, a 1, b 2, c 3.
    EXPECT_EQ(Child(plain, 2).m_Index, 3);
    const TypeTree skipping = BuildTree(marked, TransferOptionSkipUnindexed);
    EXPECT_EQ(skipping.m_Index, 0);
    EXPECT_EQ(Child(skipping, 1).m_Index, -1);
    // With the option b gets -1 and uses no number, so c moves up from 3 to 2.
    EXPECT_EQ(Child(skipping, 2).m_Index, 2);
}

TEST(TypeTreeTransfer, AFieldOutsideTheObjectHasNoOffset)
{
    BoolThenInt object;
    int32_t elsewhere = 0;
    TypeTree root;
    TypeTreeTransfer transfer(root, 0, &object, sizeof(object));
    // The root is opened by hand so that a field living outside the object can be transferred
    // below it. EndNode must close it again.
    transfer.BeginNode("Base", "BoolThenInt", &object, 0);
    transfer.Transfer(elsewhere, "m_Elsewhere");
    transfer.EndNode();
    EXPECT_EQ(root.m_ByteOffset, 0);
    EXPECT_EQ(Child(root, 0).m_ByteOffset, -1);
    // Only the offset is withheld; the node still points at the variable, wherever that lives.
    EXPECT_EQ(Child(root, 0).m_DirectPtr, &elsewhere);
}

// Each case makes one change to a copy of the same tree and states whether the two still count as
// equal. A difference that alters how stored bytes are laid out or named must be noticed, while
// bookkeeping such as index and offset must not.
TEST(TypeTree, CompareIgnoresIsArrayIndexOffsetsAndFlagsOtherThanAlignAfter)
{
    BoolThenInt object;
    const TypeTree a = BuildTree(object);
    struct Case
    {
        const char* what;
        void (*change)(TypeTree&);
        bool equal;
    };
    // The lambdas capture nothing, so they convert to the plain function pointers that Case holds.
    // The "child-aligns" case clears only the root's mark and leaves the child's align-after flag,
    // which does count.
    const Case cases[] = {
        {"is-array", [](TypeTree& t) { t.m_Children.front().m_IsArray = 1; }, true},
        {"other flags", [](TypeTree& t) { t.m_Children.front().m_MetaFlag |= 0x41; }, true},
        {"child-aligns", [](TypeTree& t) { t.m_MetaFlag &= ~uint32_t(MetaFlagChildAligns); }, true},
        {"index", [](TypeTree& t) { t.m_Children.back().m_Index = 77; }, true},
        {"offset", [](TypeTree& t) { t.m_Children.back().m_ByteOffset = 3; }, true},
        {"align-after", [](TypeTree& t) { t.m_Children.front().m_MetaFlag &= ~uint32_t(MetaFlagAlignAfter); }, false},
        {"byte size", [](TypeTree& t) { t.m_Children.back().m_ByteSize = 8; }, false},
        {"field name", [](TypeTree& t) { t.m_Children.back().m_Name = "m_Other"; }, false},
        {"type name", [](TypeTree& t) { t.m_Children.back().m_Type = "UInt32"; }, false},
        {"version", [](TypeTree& t) { t.m_Version = 2; }, false},
        {"child count", [](TypeTree& t) { t.m_Children.pop_back(); }, false},
    };
    for (const Case& c : cases)
    {
        // A fresh copy for each case keeps the changes from piling up; otherwise one unequal case
        // would make all later ones unequal.
        TypeTree b = a;
        c.change(b);
        EXPECT_EQ(CompareTypeTrees(a, b), c.equal) << c.what;
    }
}

TEST(TypeTree, FindChildByPathMatchesWholeNamesOnly)
{
    TestSupport::EveryFieldKind object;
    const TypeTree root = BuildTree(object);
    struct Case
    {
        const char* path;
        const char* type; // null: not found
    };
    // "m_Inn" is only the beginning of an existing name and "m_Inner." ends in a dot with no name
    // after it; neither may fall back to m_Inner.
    const Case cases[] = {
        {"m_Inner", "Inner"},          {"m_Inner.value", "float"}, {"m_Inner.target.m_PathID", "SInt32"},
        {"m_Inner.missing", nullptr},  {"m_Inn", nullptr},         {"m_Inner.", nullptr},
        {"", nullptr},                 {"m_Name.Array.data", "char"},
    };
    for (const Case& c : cases)
    {
        const TypeTree* found = TypeTree::FindChildByPath(root, c.path);
        if (c.type == nullptr)
        {
            EXPECT_EQ(found, nullptr) << c.path;
            continue;
        }
        // Ends the test on null, because the next check reads through the pointer.
        ASSERT_NE(found, nullptr) << c.path;
        EXPECT_EQ(found->m_Type, c.type) << c.path;
    }
    TypeTreeField field;
    ASSERT_TRUE(FindTypeTreeField(root, "m_Int", field));
    EXPECT_EQ(field.type, "SInt32");
    // Casting to char pointers makes the difference count bytes from the start of the object.
    EXPECT_EQ(field.byteOffset, static_cast<int>(reinterpret_cast<const char*>(&object.intValue) -
                                                 reinterpret_cast<const char*>(&object)));
    EXPECT_EQ(field.directPtr, &object.intValue);
}

TEST(TypeTree, AssignCopiesTheShapeAndKeepsFatherOffsetAndPointer)
{
    TestSupport::EveryFieldKind object;
    const TypeTree source = BuildTree(object);
    TypeTree parent;
    TypeTree& target = parent.AddChild();
    // The target starts with a father, an offset and a child that the source does not have. Assign
    // must keep the first two and remove the third.
    target.m_ByteOffset = 12;
    target.AddChild().m_Name = "surplus";
    target.Assign(source);
    // Comparing notices the child count, so a surviving "surplus" child would fail here.
    EXPECT_TRUE(CompareTypeTrees(source, target));
    EXPECT_EQ(target.m_Father, &parent);
    EXPECT_EQ(target.m_ByteOffset, 12);
    for (const TypeTree& child : target.m_Children)
        EXPECT_EQ(child.m_Father, &target);

    // Moves keep the children pointing at their new father.
    TypeTree moved = std::move(target);
    // Children point at their father by address, so a move must redirect them; left alone they
    // would still point at target.
    for (const TypeTree& child : moved.m_Children)
        EXPECT_EQ(child.m_Father, &moved);
}
} // namespace Tarne
