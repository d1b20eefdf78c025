/*
 * Builds a TypeTree by moving a cursor, m_Current, through it. Opening a node appends it under the
 * cursor and steps down; closing it adds its size and alignment mark to its father and steps back
 * up. Each begin therefore needs its matching end.
 */
#include "Runtime/Serialize/TypeTreeTransfer.h"

namespace Tarne
{
TypeTreeTransfer::TypeTreeTransfer(TypeTree& root, uint32_t options, const void* objectAddress, size_t objectSize)
    : TransferBase(options), m_Root(root), m_ObjectAddress(static_cast<const char*>(objectAddress)),
      m_ObjectSize(objectSize)
{
}

void TypeTreeTransfer::BeginNode(std::string_view name, std::string_view type, const void* address, uint32_t metaFlags)
{
    TypeTree* node;
    if (m_Current == nullptr)
    {
        node = &m_Root;
        node->m_MetaFlag = metaFlags;
    }
    else
    {
        node = &m_Current->AddChild();
        // A child takes on its father's flags, except the mark that some child aligns, which
        // travels upwards instead.
        node->m_MetaFlag = (metaFlags | m_Current->m_MetaFlag) & ~uint32_t(MetaFlagChildAligns);
    }
    node->m_Type = type;
    node->m_Name = name;
    node->m_ByteSize = 0;
    // A skipped node uses up no number, so the indexed ones stay consecutive.
    if ((node->m_MetaFlag & MetaFlagUnindexed) != 0 && HasOption(TransferOptionSkipUnindexed))
        node->m_Index = -1;
    else
        node->m_Index = m_Index++;
    m_Current = node;

    // Compared as integers: the field may lie anywhere in memory.
    const uintptr_t field = reinterpret_cast<uintptr_t>(address);
    const uintptr_t object = reinterpret_cast<uintptr_t>(m_ObjectAddress);
    // With the object at 1000 and size 64, a field at 1016 gets offset 16 and one at 1064 gets
    // none.
    if (address != nullptr && m_ObjectAddress != nullptr && field >= object && field - object < m_ObjectSize)
        node->m_ByteOffset = static_cast<int32_t>(field - object);
    node->m_DirectPtr = const_cast<void*>(address);
}

void TypeTreeTransfer::EndNode()
{
    TypeTree* closed = m_Current;
    TypeTree* father = closed->m_Father;
    if (closed == &m_Root || father == nullptr)
    {
        m_Current = nullptr;
        return;
    }
    m_Current = father;
    // One varying child makes its father vary too: 4 and 4 add up to 8, but 4 and -1 give -1.
    if (closed->m_ByteSize == -1 || father->m_ByteSize == -1)
        father->m_ByteSize = -1;
    else
        father->m_ByteSize += closed->m_ByteSize;
    if ((closed->m_MetaFlag & MetaFlagChildAligns) != 0)
        father->m_MetaFlag |= MetaFlagChildAligns;
}

void TypeTreeTransfer::BeginArray(std::string_view name, std::string_view type, const void* countAddress,
                                  uint32_t metaFlags)
{
    BeginNode(name, type, nullptr, metaFlags);
    m_Current->m_IsArray = 1;
    TransferLeaf<int32_t>("size", "SInt32", countAddress, 0);
}

void TypeTreeTransfer::EndArray()
{
    // Replaces the sum of count and element, since the number of elements varies.
    m_Current->m_ByteSize = -1;
    EndNode();
}

void TypeTreeTransfer::Align()
{
    if (m_Current == nullptr || m_Current->m_Children.empty())
        return;
    m_Current->m_Children.back().m_MetaFlag |= MetaFlagAlignAfter;
    m_Current->m_MetaFlag |= MetaFlagChildAligns;
}

void TypeTreeTransfer::TransferTypeless(uint32_t*, const char* name, uint32_t metaFlags)
{
    BeginArray(name, "TypelessData", nullptr, metaFlags);
    TransferLeaf<uint8_t>("data", "UInt8", nullptr, metaFlags);
    EndArray();
    Align();
}
} // namespace Tarne
