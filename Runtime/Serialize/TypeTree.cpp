/*
 * Moves, copies, extends, searches and compares trees of field descriptions. Each node holds its
 * children and each child points back at its father, so code that places children under a node
 * must also set that link. The field query is a path lookup followed by a copy of the found node's
 * details.
 */
#include "Runtime/Serialize/TypeTree.h"

#include "Runtime/Serialize/TransferFlags.h"

namespace Tarne
{
TypeTree::TypeTree(TypeTree&& other) noexcept
    : m_Children(std::move(other.m_Children)), m_Type(std::move(other.m_Type)), m_Name(std::move(other.m_Name)),
      m_ByteSize(other.m_ByteSize), m_Index(other.m_Index), m_IsArray(other.m_IsArray), m_Version(other.m_Version),
      m_MetaFlag(other.m_MetaFlag), m_ByteOffset(other.m_ByteOffset), m_DirectPtr(other.m_DirectPtr)
{
    // The children taken over still point at the moved-from node until this runs. This node's own
    // m_Father is not taken from other.
    AdoptChildren();
}

TypeTree& TypeTree::operator=(TypeTree&& other) noexcept
{
    if (this == &other)
        return *this;
    m_Children = std::move(other.m_Children);
    m_Type = std::move(other.m_Type);
    m_Name = std::move(other.m_Name);
    m_ByteSize = other.m_ByteSize;
    m_Index = other.m_Index;
    m_IsArray = other.m_IsArray;
    m_Version = other.m_Version;
    m_MetaFlag = other.m_MetaFlag;
    m_ByteOffset = other.m_ByteOffset;
    m_DirectPtr = other.m_DirectPtr;
    AdoptChildren();
    return *this;
}

void TypeTree::AdoptChildren()
{
    for (TypeTree& child : m_Children)
        child.m_Father = this;
}

void TypeTree::Assign(const TypeTree& source)
{
    // Existing children are reused by position. With three here and five in the source, three are
    // overwritten and two added; the other way round, two are erased.
    auto mine = m_Children.begin();
    auto theirs = source.m_Children.begin();
    for (; mine != m_Children.end() && theirs != source.m_Children.end(); ++mine, ++theirs)
        mine->Assign(*theirs);
    m_Children.erase(mine, m_Children.end());
    for (; theirs != source.m_Children.end(); ++theirs)
        AddChild().Assign(*theirs);

    // Unlike a move, this leaves m_ByteOffset and m_DirectPtr as they were; m_Father also keeps
    // naming this node's own parent.
    m_Type = source.m_Type;
    m_Name = source.m_Name;
    m_ByteSize = source.m_ByteSize;
    m_Index = source.m_Index;
    m_IsArray = source.m_IsArray;
    m_Version = source.m_Version;
    m_MetaFlag = source.m_MetaFlag;
}

TypeTree& TypeTree::AddChild()
{
    TypeTree& child = m_Children.emplace_back();
    child.m_Father = this;
    return child;
}

const TypeTree* TypeTree::FindChildByPath(const TypeTree& root, std::string_view path)
{
    // The root's own name is not part of the path: m_Center.x means its child m_Center, then that
    // node's child x. Among children with equal names the first wins.
    const TypeTree* current = &root;
    while (true)
    {
        const size_t dot = path.find('.');
        const std::string_view name = path.substr(0, dot);
        const TypeTree* found = nullptr;
        for (const TypeTree& child : current->m_Children)
        {
            if (child.m_Name == name)
            {
                found = &child;
                break;
            }
        }
        if (found == nullptr)
            return nullptr;
        current = found;
        if (dot == std::string_view::npos)
            return current;
        path.remove_prefix(dot + 1);
    }
}

bool CompareTypeTrees(const TypeTree& a, const TypeTree& b)
{
    // Of the meta flags only the alignment bit counts: 0x4001 and 0x4000 compare equal, 0x4001 and
    // 0x1 do not.
    if (a.m_ByteSize != b.m_ByteSize || a.m_Name != b.m_Name || a.m_Type != b.m_Type ||
        a.m_Version != b.m_Version || ((a.m_MetaFlag ^ b.m_MetaFlag) & MetaFlagAlignAfter) != 0 ||
        a.m_Children.size() != b.m_Children.size())
        return false;
    auto i = a.m_Children.begin();
    auto j = b.m_Children.begin();
    // Equal child counts were checked above, so one bound serves both iterators.
    for (; i != a.m_Children.end(); ++i, ++j)
    {
        if (!CompareTypeTrees(*i, *j))
            return false;
    }
    return true;
}

bool FindTypeTreeField(const TypeTree& root, std::string_view path, TypeTreeField& out)
{
    const TypeTree* node = TypeTree::FindChildByPath(root, path);
    // A path that is not found leaves out untouched.
    if (node == nullptr)
        return false;
    out.type = node->m_Type;
    out.byteOffset = node->m_ByteOffset;
    out.directPtr = node->m_DirectPtr;
    out.metaFlags = node->m_MetaFlag;
    return true;
}
} // namespace Tarne
