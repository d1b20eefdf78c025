#pragma once
// The self-description of a class's stored layout: one node per field, nested as the class's
// transfer routine nests its fields. Built by TypeTreeTransfer; compared before serialized copies
// and searched by dotted path.

#include "Runtime/Utilities/StlAllocator.h"

#include <cstdint>
#include <list>
#include <string>
#include <string_view>

namespace Tarne
{
class TypeTree
{
public:
    // Nodes are accounted to the "TypeTree" label.
    using TypeTreeList = std::list<TypeTree, StlAllocator<TypeTree, kMemTypeTree>>;

    TypeTree() = default;
    // Copies are full trees whose root has no father.
    TypeTree(const TypeTree& other) { Assign(other); }
    TypeTree& operator=(const TypeTree& other)
    {
        if (this != &other)
            Assign(other);
        return *this;
    }
    TypeTree(TypeTree&& other) noexcept;
    TypeTree& operator=(TypeTree&& other) noexcept;

    // Makes this node equal to source: children are assigned in place, surplus ones removed and
    // missing ones appended. This node's father, byte offset and direct pointer are kept.
    void Assign(const TypeTree& source);

    // Appends a default child whose father is this node. List nodes never move, so the father
    // pointers of children stay valid.
    TypeTree& AddChild();

    // Dotted path of field names from root; each component matches the first child with exactly
    // that name. Null when a component does not match.
    static const TypeTree* FindChildByPath(const TypeTree& root, std::string_view path);

    TypeTreeList m_Children;
    TypeTree* m_Father = nullptr; // null for the root
    std::string m_Type;           // "SInt32", "vector", "PPtr<Texture2D>"
    std::string m_Name;           // "m_Name", "Array", "data"
    int32_t m_ByteSize = -1;      // stored size; -1 when it varies
    int32_t m_Index = -1;         // depth-first number; -1 when not numbered
    int32_t m_IsArray = 0;        // 1 on the node whose first child is the element count
    int32_t m_Version = 1;
    uint32_t m_MetaFlag = 0;
    int32_t m_ByteOffset = -1;    // offset inside the object's memory; -1 when outside it
    void* m_DirectPtr = nullptr;  // the field's address while the object lives

private:
    void AdoptChildren();
};

// Equal byte sizes, names, type names, versions, MetaFlagAlignAfter bits and children, in order.
bool CompareTypeTrees(const TypeTree& a, const TypeTree& b);

// A field's description for callers that bind to fields by path.
struct TypeTreeField
{
    std::string_view type;
    int32_t byteOffset = -1;
    void* directPtr = nullptr;
    uint32_t metaFlags = 0;
};
// False when the path names no field.
bool FindTypeTreeField(const TypeTree& root, std::string_view path, TypeTreeField& out);
} // namespace Tarne
