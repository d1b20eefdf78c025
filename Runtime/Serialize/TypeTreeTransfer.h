#pragma once
// The visitor that turns a class's field list into a TypeTree: one node per field, with the
// field's type name, stored byte size, inherited meta flags, alignment marks, depth-first index
// and, for fields inside the object, their byte offset.

#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Serialize/TypeTree.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Tarne
{
class TypeTreeTransfer : public TransferBase<TypeTreeTransfer>
{
public:
    // root is filled in place; objectAddress/objectSize give byte offsets (null: none).
    TypeTreeTransfer(TypeTree& root, uint32_t options, const void* objectAddress, size_t objectSize);

    static constexpr bool IsBuildingTypeTree() { return true; }

    void BeginNode(std::string_view name, std::string_view type, const void* address, uint32_t metaFlags);
    void EndNode();
    void BeginArray(std::string_view name, std::string_view type, const void* countAddress, uint32_t metaFlags);
    void EndArray();
    void SetVersion(int version) { m_Current->m_Version = version; }
    // Marks the last child of the current node as followed by alignment.
    void Align();
    void AddMetaFlag(uint32_t flags) { m_Current->m_MetaFlag |= flags; }
    void SetByteSize(int32_t size) { m_Current->m_ByteSize = size; }
    TypeTree& GetActiveNode() { return *m_Current; }

    template <class T>
    void Transfer(T& data, const char* name, uint32_t metaFlags = 0)
    {
        TransferWithTypeString(data, name, SerializeTraits<T>::GetTypeString(), metaFlags);
    }
    template <class T>
    void TransferWithTypeString(T& data, const char* name, std::string_view type, uint32_t metaFlags = 0);

    void TransferTypeless(uint32_t* byteCount, const char* name, uint32_t metaFlags = 0);
    void TransferTypelessData(uint32_t, const void*, uint32_t = 0) {}

private:
    template <class T>
    void TransferLeaf(std::string_view name, std::string_view type, const void* address, uint32_t metaFlags)
    {
        BeginNode(name, type, address, metaFlags);
        m_Current->m_ByteSize = static_cast<int32_t>(sizeof(T));
        EndNode();
    }

    TypeTree& m_Root;
    TypeTree* m_Current = nullptr; // null until the root is opened
    const char* m_ObjectAddress;
    size_t m_ObjectSize;
    int32_t m_Index = 0;
};

template <class T>
void TypeTreeTransfer::TransferWithTypeString(T& data, const char* name, std::string_view type, uint32_t metaFlags)
{
    using Traits = SerializeTraits<T>;
    if constexpr (Traits::kKind == SerializeKind::Basic)
    {
        TransferLeaf<T>(name, type, &data, metaFlags);
    }
    else if constexpr (Traits::kKind == SerializeKind::String)
    {
        BeginNode(name, type, &data, metaFlags);
        BeginArray("Array", "Array", nullptr, kMetaFlagInternalField);
        TransferLeaf<char>("data", "char", nullptr, 0);
        EndArray();
        Align();
        EndNode();
    }
    else if constexpr (Traits::kKind == SerializeKind::Container)
    {
        BeginNode(name, type, &data, metaFlags);
        BeginArray("Array", "Array", nullptr, 0);
        // The element layout does not depend on the contents: describe one default element,
        // which lies outside the object and so has no byte offset.
        ContainerElementType<T> element{};
        Transfer(element, "data");
        EndArray();
        if constexpr (Traits::kAlignsAfter)
            Align();
        EndNode();
    }
    else if constexpr (Traits::kKind == SerializeKind::Reference)
    {
        BeginNode(name, type, &data, metaFlags);
        TransferLeaf<int32_t>("m_FileID", "SInt32", nullptr, kMetaFlagInternalField);
        TransferLeaf<int32_t>("m_PathID", "SInt32", nullptr, kMetaFlagInternalField);
        EndNode();
    }
    else
    {
        BeginNode(name, type, &data, metaFlags);
        Traits::Transfer(data, *this);
        EndNode();
    }
}

// Object roots: one node named "Base" typed by the class name.
template <class T>
void TransferTypeTreeRoot(T& object, TypeTreeTransfer& transfer)
{
    transfer.BeginNode("Base", SerializeTraits<T>::GetTypeString(), &object, 0);
    object.Transfer(transfer);
    transfer.EndNode();
}
} // namespace Tarne
