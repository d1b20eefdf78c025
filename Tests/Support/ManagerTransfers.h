/*
 * Turns an object into bytes, fills one from bytes, or describes its fields as a tree, so that
 * tests can compare each form with expected values. ByteBuilder assembles the expected stream by
 * hand, to match against written bytes or to feed to a read. ChildNames and Child then pick apart
 * the tree that BuildTypeTree returns.
 */
#pragma once
// Runs a settings manager's own transfer routines: its bytes through the binary write and read
// transfers, and its type tree over its memory.

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Tarne::TestSupport
{
inline std::vector<uint8_t> WriteObjectBytes(Object& object)
{
    std::vector<uint8_t> bytes;
    WriteWithTransfer(bytes, 0, [&](BinaryWriteTransfer& transfer) { object.TransferWrite(transfer); });
    return bytes;
}

// False when the read ran past the bytes.
inline bool ReadObjectBytes(Object& object, const std::vector<uint8_t>& bytes)
{
    return ReadWithTransfer(bytes, 0, [&](BinaryReadTransfer& transfer) { object.TransferRead(transfer); });
}

// T must be the object's concrete class: sizeof(T) follows the static type, so a base reference
// would pass the base's size.
template <class T>
TypeTree BuildTypeTree(T& object)
{
    TypeTree root;
    TypeTreeTransfer transfer(root, 0, &object, sizeof(T));
    object.TransferTypeTree(transfer);
    return root;
}

inline std::vector<std::string> ChildNames(const TypeTree& node)
{
    std::vector<std::string> names;
    for (const TypeTree& child : node.m_Children)
        names.push_back(child.m_Name);
    return names;
}

// The first match wins. The reference points into node, so keep the tree in a variable while using
// it; an unknown name yields a shared default node instead of a failure.
inline const TypeTree& Child(const TypeTree& node, const std::string& name)
{
    for (const TypeTree& child : node.m_Children)
        if (child.m_Name == name)
            return child;
    static const TypeTree kMissing;
    return kMissing;
}

// Little-endian stream pieces for hand-written goldens.
struct ByteBuilder
{
    std::vector<uint8_t> bytes;
    template <class T>
    ByteBuilder& Value(T value)
    {
        // The argument's type sets the width, and memcpy keeps the host's byte order.
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
        return *this;
    }
    ByteBuilder& Int(int32_t value) { return Value(value); }
    ByteBuilder& Float(float value) { return Value(value); }
    ByteBuilder& Byte(uint8_t value) { return Value(value); }
    ByteBuilder& Align()
    {
        // Padding counts from the start of the stream: 5 bytes grow to 8, while 8 stay 8.
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        return *this;
    }
    ByteBuilder& String(const std::string& text)
    {
        // The length leaves out the padding: "abc" on an empty stream gives 3, 0, 0, 0, the three
        // letters and one zero.
        Int(static_cast<int32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return Align();
    }
};
} // namespace Tarne::TestSupport
