#pragma once
// The whole-object operations: write an object into a byte array and back, copy one object's
// serialized state into another, build an object's type tree, collect what it owns through
// strong references. They run the object's four virtual transfer routines, so they are written
// against the object type as a parameter:
//     ObjectT::FindObjectInIDMap(id)        -> ObjectT* (may load; null for id 0 or unknown)
//     object.GetInstanceID(), GetClassID(), IsScriptBacked(), AwakeFromLoad(int)
//     object.TransferWrite / TransferRead / TransferRemapPPtrs / TransferTypeTree (visitor&)
//     ObjectModelTraits<ObjectT>::GetInstanceSize(object) -> the class's registered size

#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"

#include <cstdint>
#include <set>
#include <vector>

namespace Tarne
{
template <class ObjectT>
struct ObjectModelTraits;

namespace Detail
{
void ReportTypeMismatch();
}

// Awake mode of an object filled from another object.
constexpr int kAwakeFromInstantiate = 4;

template <class ObjectT>
void WriteObjectToVector(ObjectT& object, std::vector<uint8_t>& data, uint32_t options = 0)
{
    WriteWithTransfer(data, options, [&](BinaryWriteTransfer& transfer) { object.TransferWrite(transfer); });
}

template <class ObjectT>
void ReadObjectFromVector(ObjectT& object, const std::vector<uint8_t>& data, uint32_t options = 0)
{
    ReadWithTransfer(data, options, [&](BinaryReadTransfer& transfer) { object.TransferRead(transfer); });
}

// Resets root, then fills it from the object's routine over the object's memory.
template <class ObjectT>
void GenerateTypeTree(ObjectT& object, TypeTree& root, uint32_t options = 0)
{
    root = TypeTree();
    TypeTreeTransfer transfer(root, options, &object, ObjectModelTraits<ObjectT>::GetInstanceSize(object));
    object.TransferTypeTree(transfer);
}

// Copies source's serialized state into destination, which must be of the same class (and, for
// script-backed objects, of the same layout: they share one class id). A refused copy changes
// nothing.
template <class ObjectT>
void CopySerialized(ObjectT& source, ObjectT& destination)
{
    if (source.GetClassID() != destination.GetClassID())
    {
        Detail::ReportTypeMismatch();
        return;
    }
    if (source.IsScriptBacked())
    {
        TypeTree sourceTree, destinationTree;
        GenerateTypeTree(source, sourceTree, TransferOptionCopy);
        GenerateTypeTree(destination, destinationTree, TransferOptionCopy);
        if (!CompareTypeTrees(sourceTree, destinationTree))
        {
            Detail::ReportTypeMismatch();
            return;
        }
    }
    std::vector<uint8_t> data;
    WriteObjectToVector(source, data, TransferOptionCopy);
    ReadObjectFromVector(destination, data, TransferOptionCopy);
    destination.AwakeFromLoad(kAwakeFromInstantiate);
}

// Collects the objects reachable through strong references. Never changes a reference.
template <class ObjectT>
class IDCollectorFunctor : public GenerateIDFunctor
{
public:
    explicit IDCollectorFunctor(std::set<int>* ids) : m_IDs(ids) {}

    int GenerateInstanceID(int instanceID, uint32_t metaFlags) override
    {
        if ((metaFlags & MetaFlagStrongRef) == 0)
            return instanceID;
        ObjectT* object = ObjectT::FindObjectInIDMap(instanceID);
        if (object == nullptr)
            return instanceID;
        // Already present: a cycle, or an object reached twice.
        if (!m_IDs->insert(instanceID).second)
            return instanceID;
        PPtrRemapTransfer transfer(this, 0, false);
        object->TransferRemapPPtrs(transfer);
        return instanceID;
    }

private:
    std::set<int>* m_IDs;
};

// Adds the object and everything it owns through strong references.
template <class ObjectT>
void CollectPPtrs(ObjectT& object, std::set<int>& ids)
{
    IDCollectorFunctor<ObjectT> collector(&ids);
    collector.GenerateInstanceID(object.GetInstanceID(), MetaFlagStrongRef);
}
} // namespace Tarne
