#pragma once
// How each C++ type is transferred: its type name in type trees, its kind (a fixed-size basic
// value, a string, a container, an object reference or a class with its own routine) and, for
// classes, the routine itself. Visitors dispatch on the kind once, here, so that class routines
// stay a flat list of fields.
//
// A class takes part by declaring
//     static constexpr std::string_view kTypeName = "...";   (or kClassName for engine objects)
//     template <class TransferFunction> void Transfer(TransferFunction& transfer);
// Types that cannot carry a member (math values, library types) specialise SerializeTraits.

#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tarne
{
template <class T>
class PPtr;
template <class T>
class ImmediatePtr;

enum class SerializeKind
{
    Basic,     // fixed-size value stored as its bytes
    String,    // int32 length, bytes, alignment
    Container, // int32 count, elements
    Reference, // two int32
    Class,     // the fields of its own routine, no header
};

namespace Detail
{
template <class T>
concept HasTypeName = requires { std::string_view(T::kTypeName); };
template <class T>
concept HasClassName = requires { std::string_view(T::kClassName); };
} // namespace Detail

// Classes with their own Transfer member.
template <class T, class Enable = void>
struct SerializeTraits
{
    static constexpr SerializeKind kKind = SerializeKind::Class;
    // Bounds element counts read from a stream; a class stores at least this many bytes.
    static constexpr int kMinimumStoredSize = 1;
    static constexpr bool kMightContainPPtr = true;
    // Memory layout equals the stored layout: arrays of it are copied as one block.
    static constexpr bool kIsMemoryBlittable = false;

    static std::string_view GetTypeString()
    {
        if constexpr (Detail::HasTypeName<T>)
            return T::kTypeName;
        else
            return T::kClassName;
    }
    template <class TransferFunction>
    static void Transfer(T& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
};

template <class T>
struct BasicSerializeTraits
{
    static_assert(std::is_arithmetic_v<T>);
    static constexpr SerializeKind kKind = SerializeKind::Basic;
    static constexpr int kMinimumStoredSize = sizeof(T);
    static constexpr bool kMightContainPPtr = false;
    // A stored bool may hold any byte; it is read through a byte and normalised.
    static constexpr bool kIsMemoryBlittable = !std::is_same_v<T, bool>;
};

#define TARNE_BASIC_SERIALIZE_TRAITS(type, name)                                                                       \
    template <>                                                                                                      \
    struct SerializeTraits<type> : BasicSerializeTraits<type>                                          \
    {                                                                                                                \
        static std::string_view GetTypeString() { return name; }                                                     \
    };
TARNE_BASIC_SERIALIZE_TRAITS(bool, "bool")
TARNE_BASIC_SERIALIZE_TRAITS(char, "char")
TARNE_BASIC_SERIALIZE_TRAITS(signed char, "SInt8")
TARNE_BASIC_SERIALIZE_TRAITS(unsigned char, "UInt8")
TARNE_BASIC_SERIALIZE_TRAITS(int16_t, "SInt16")
TARNE_BASIC_SERIALIZE_TRAITS(uint16_t, "UInt16")
TARNE_BASIC_SERIALIZE_TRAITS(int32_t, "SInt32")
TARNE_BASIC_SERIALIZE_TRAITS(uint32_t, "UInt32")
TARNE_BASIC_SERIALIZE_TRAITS(int64_t, "SInt64")
TARNE_BASIC_SERIALIZE_TRAITS(uint64_t, "UInt64")
TARNE_BASIC_SERIALIZE_TRAITS(float, "float")
TARNE_BASIC_SERIALIZE_TRAITS(double, "double")
#undef TARNE_BASIC_SERIALIZE_TRAITS

template <>
struct SerializeTraits<std::string>
{
    static constexpr SerializeKind kKind = SerializeKind::String;
    static constexpr int kMinimumStoredSize = 4;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kIsMemoryBlittable = false;
    static std::string_view GetTypeString() { return "string"; }
};

// Sequence and associative containers. Resizable ones are read in place; the others are read
// element by element and inserted.
template <class Container, class Element, bool kResizable>
struct ContainerSerializeTraits
{
    static constexpr SerializeKind kKind = SerializeKind::Container;
    static constexpr int kMinimumStoredSize = 4;
    static constexpr bool kMightContainPPtr = SerializeTraits<Element>::kMightContainPPtr;
    static constexpr bool kIsMemoryBlittable = false;
    static constexpr bool kIsResizable = kResizable;
    // Byte and char arrays are followed by alignment to 4 as part of the field.
    static constexpr bool kAlignsAfter =
        std::is_same_v<Element, unsigned char> || std::is_same_v<Element, char> || std::is_same_v<Element, signed char>;
    // The element as it is transferred (a map's pair without its const key).
    using ElementType = Element;
};

template <class T, class A>
struct SerializeTraits<std::vector<T, A>> : ContainerSerializeTraits<std::vector<T, A>, T, true>
{
    static std::string_view GetTypeString() { return "vector"; }
};
template <class T, class A>
struct SerializeTraits<std::deque<T, A>> : ContainerSerializeTraits<std::deque<T, A>, T, true>
{
    static std::string_view GetTypeString() { return "deque"; }
};
template <class T, class A>
struct SerializeTraits<std::list<T, A>> : ContainerSerializeTraits<std::list<T, A>, T, true>
{
    static std::string_view GetTypeString() { return "list"; }
};
template <class T, class C, class A>
struct SerializeTraits<std::set<T, C, A>> : ContainerSerializeTraits<std::set<T, C, A>, T, false>
{
    static std::string_view GetTypeString() { return "set"; }
};
template <class K, class V, class C, class A>
struct SerializeTraits<std::map<K, V, C, A>> : ContainerSerializeTraits<std::map<K, V, C, A>, std::pair<K, V>, false>
{
    static std::string_view GetTypeString() { return "map"; }
};

// Stored like a map; equal keys keep their stored order.
template <class K, class V, class C, class A>
struct SerializeTraits<std::multimap<K, V, C, A>>
    : ContainerSerializeTraits<std::multimap<K, V, C, A>, std::pair<K, V>, false>
{
    static std::string_view GetTypeString() { return "map"; }
};

template <class First, class Second>
struct SerializeTraits<std::pair<First, Second>>
{
    static constexpr SerializeKind kKind = SerializeKind::Class;
    static constexpr int kMinimumStoredSize =
        SerializeTraits<First>::kMinimumStoredSize + SerializeTraits<Second>::kMinimumStoredSize;
    static constexpr bool kMightContainPPtr =
        SerializeTraits<First>::kMightContainPPtr || SerializeTraits<Second>::kMightContainPPtr;
    static constexpr bool kIsMemoryBlittable = false;
    static std::string_view GetTypeString() { return "pair"; }
    template <class TransferFunction>
    static void Transfer(std::pair<First, Second>& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.first, "first");
        transfer.Transfer(data.second, "second");
    }
};

// Object references: anything that holds an instance id and names the class it refers to.
template <class Reference>
struct ReferenceSerializeTraits
{
    static constexpr SerializeKind kKind = SerializeKind::Reference;
    static constexpr int kMinimumStoredSize = 8;
    static constexpr bool kMightContainPPtr = true;
    static constexpr bool kIsMemoryBlittable = false;
};

template <class T>
std::string_view ReferenceTypeString()
{
    static const std::string name = "PPtr<" + std::string(T::kClassName) + ">";
    return name;
}

template <class T>
struct SerializeTraits<PPtr<T>> : ReferenceSerializeTraits<PPtr<T>>
{
    static std::string_view GetTypeString() { return ReferenceTypeString<T>(); }
    static int GetInstanceID(const PPtr<T>& reference) { return reference.GetInstanceID(); }
    static void SetInstanceID(PPtr<T>& reference, int instanceID) { reference.SetInstanceID(instanceID); }
};

template <class T>
struct SerializeTraits<ImmediatePtr<T>> : ReferenceSerializeTraits<ImmediatePtr<T>>
{
    static std::string_view GetTypeString() { return ReferenceTypeString<T>(); }
    static int GetInstanceID(const ImmediatePtr<T>& reference) { return reference.GetInstanceID(); }
    // Resolution is deferred to first use.
    static void SetInstanceID(ImmediatePtr<T>& reference, int instanceID)
    {
        reference.SetInstanceIDFromFile(instanceID);
    }
};

// The C++ type of a type's "data" element when it is a container.
template <class T>
using ContainerElementType = typename SerializeTraits<T>::ElementType;
} // namespace Tarne
