/*
 * Each struct lists its fields once in a templated Transfer, and the transfer object passed in
 * decides what happens to them, so the order of the calls is also the order of the stored data.
 * MakeSample builds a filled object, the same Transfer carries it out and back into a default one,
 * and operator== tells whether anything was lost. The specialization for TestRef sits between the
 * two namespace blocks because it has to be visible before Inner and EveryFieldKind use the
 * reference type.
 */
#pragma once
// A class with a field of every kind the binary transfers know, shared by the round-trip tests,
// the fuzz target and the benchmarks. References go through a tiny reference type so that these
// tests do not need the object model.

#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Tarne::TestSupport
{
struct TestObject
{
    static constexpr std::string_view kClassName = "TestObject";
};

// Holds an instance id like PPtr does.
struct TestRef
{
    int instanceID = 0;
    friend bool operator==(const TestRef& a, const TestRef& b) { return a.instanceID == b.instanceID; }
    // Lets a TestRef be a std::set element. The id is the sort key, so a transfer that changes ids
    // cannot edit set elements in place without breaking the order.
    friend bool operator<(const TestRef& a, const TestRef& b) { return a.instanceID < b.instanceID; }
};
} // namespace Tarne::TestSupport

namespace Tarne
{
// The base takes care of the general handling of references; these three functions give it the
// type name and the way to the id inside a TestRef.
template <>
struct SerializeTraits<TestSupport::TestRef> : ReferenceSerializeTraits<TestSupport::TestRef>
{
    static std::string_view GetTypeString() { return ReferenceTypeString<TestSupport::TestObject>(); }
    static int GetInstanceID(const TestSupport::TestRef& r) { return r.instanceID; }
    static void SetInstanceID(TestSupport::TestRef& r, int id) { r.instanceID = id; }
};
} // namespace Tarne

namespace Tarne::TestSupport
{
struct Inner
{
    static constexpr std::string_view kTypeName = "Inner";
    int16_t small = 0;
    uint8_t flag = 0;
    float value = 0;
    TestRef target;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(small, "small");
        transfer.Transfer(flag, "flag");
        // small and flag take 2 + 1 = 3 bytes, so the float after them would start at an odd
        // offset without this call.
        transfer.Align();
        transfer.Transfer(value, "value");
        transfer.Transfer(target, "target");
    }
    // Compares the members in order, floats exactly, so a field added to Inner is covered without
    // a change here.
    friend bool operator==(const Inner&, const Inner&) = default;
};

// A new field needs four edits to be tested: the member, its line in Transfer, its term in
// operator== and a non-default value in MakeSample. Forgetting operator== is the quiet one, since
// a lost value would then pass as equal.
struct EveryFieldKind
{
    static constexpr std::string_view kTypeName = "EveryFieldKind";
    bool enabled = false;
    char letter = 0;
    uint8_t byte = 0;
    int16_t shortValue = 0;
    uint16_t ushortValue = 0;
    int32_t intValue = 0;
    uint32_t uintValue = 0;
    float floatValue = 0;
    uint64_t longValue = 0;
    double doubleValue = 0;
    std::string name;
    std::vector<uint8_t> bytes;
    std::vector<int32_t> ints;
    std::vector<std::string> names;
    std::map<std::string, int32_t> table;
    std::set<int32_t> ids;
    TestRef reference;
    std::vector<TestRef> references;
    Inner inner;
    std::vector<Inner> inners;
    Vector3f position{0, 0, 0};
    Quaternionf rotation{0, 0, 0, 1};
    Matrix4x4f matrix{};
    ColorRGBA32 color{0, 0, 0, 0};
    std::vector<Vector3f> points;
    // Scratch count for raw. Transfer overwrites it from raw.size() at the start of the block, so
    // a value set by hand is lost.
    uint32_t rawSize = 0;
    std::vector<uint8_t> raw;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(enabled, "m_Enabled");
        transfer.Transfer(letter, "m_Letter");
        transfer.Transfer(byte, "m_Byte");
        // Three one-byte fields precede this point, so padding is needed before the wider fields.
        transfer.Align();
        transfer.Transfer(shortValue, "m_Short");
        transfer.Transfer(ushortValue, "m_UShort");
        transfer.Transfer(intValue, "m_Int");
        transfer.Transfer(uintValue, "m_UInt");
        transfer.Transfer(floatValue, "m_Float");
        transfer.Transfer(longValue, "m_Long");
        transfer.Transfer(doubleValue, "m_Double");
        // From here on lengths vary, so the place of a field depends on the contents of those
        // before it. Reading works only in the order of writing.
        transfer.Transfer(name, "m_Name");
        transfer.Transfer(bytes, "m_Bytes");
        transfer.Transfer(ints, "m_Ints");
        transfer.Transfer(names, "m_Names");
        transfer.Transfer(table, "m_Table");
        transfer.Transfer(ids, "m_Ids");
        transfer.Transfer(reference, "m_Reference");
        transfer.Transfer(references, "m_References");
        transfer.Transfer(inner, "m_Inner");
        transfer.Transfer(inners, "m_Inners");
        transfer.Transfer(position, "m_Position");
        transfer.Transfer(rotation, "m_Rotation");
        transfer.Transfer(matrix, "m_Matrix");
        transfer.Transfer(color, "m_Color");
        transfer.Transfer(points, "m_Points");
        // A raw block: the routine owns the buffer and sizes it from the stored count.
        rawSize = static_cast<uint32_t>(raw.size());
        // When writing, this stores the current size, 600 for the sample. When reading into an
        // empty object, rawSize goes in as 0 and comes back as 600.
        transfer.TransferTypeless(&rawSize, "m_Raw");
        // Changes nothing when writing. When reading it makes room, and it must come before
        // raw.data() is taken because growing a vector can move its buffer.
        raw.resize(rawSize);
        transfer.TransferTypelessData(rawSize, raw.data());
    }

    bool operator==(const EveryFieldKind& o) const
    {
        // Floats are compared exactly, since a binary round trip has to keep each bit. Rotation,
        // matrix and colour are compared element by element. rawSize is left out because it only
        // mirrors raw.size().
        return enabled == o.enabled && letter == o.letter && byte == o.byte && shortValue == o.shortValue &&
               ushortValue == o.ushortValue && intValue == o.intValue && uintValue == o.uintValue &&
               floatValue == o.floatValue && longValue == o.longValue && doubleValue == o.doubleValue &&
               name == o.name && bytes == o.bytes && ints == o.ints && names == o.names && table == o.table &&
               ids == o.ids && reference == o.reference && references == o.references && inner == o.inner &&
               inners == o.inners && position == o.position && rotation.x == o.rotation.x &&
               rotation.y == o.rotation.y && rotation.z == o.rotation.z && rotation.w == o.rotation.w &&
               std::equal(matrix.m_Data, matrix.m_Data + 16, o.matrix.m_Data) && color.r == o.color.r &&
               color.g == o.color.g && color.b == o.color.b && color.a == o.color.a && points == o.points &&
               raw == o.raw;
    }

    // Every field away from its default, strings of unaligned lengths.
    static EveryFieldKind MakeSample()
    {
        EveryFieldKind s;
        s.enabled = true;
        s.letter = 'q';
        // The high bit is set here and in ushortValue and uintValue, so a mix-up of signed and
        // unsigned types on the way shows as a different number.
        s.byte = 0xAB;
        s.shortValue = -1234;
        s.ushortValue = 54321;
        s.intValue = -7;
        s.uintValue = 0xDEADBEEF;
        s.floatValue = 1.5f;
        // Eight different bytes, so a swapped or shifted byte changes the value.
        s.longValue = 0x0102030405060708ull;
        s.doubleValue = -2.25;
        s.name = "hello";
        s.bytes = {1, 2, 3, 4, 5, 6, 7};
        s.ints = {10, -20, 30};
        s.names = {"a", "bc", "", "defgh"};
        s.table = {{"one", 1}, {"three", 3}};
        // The set sorts these, so they are transferred as 4, 7, 9.
        s.ids = {9, 4, 7};
        s.reference.instanceID = 42;
        s.references = {{2}, {0}, {-6}};
        // Aggregate order is small, flag, value, target, so the last 8 is the instance id of the
        // nested reference.
        s.inner = {3, 1, 0.25f, {8}};
        s.inners = {{1, 0, 2.f, {4}}, {-1, 255, -3.f, {0}}};
        s.position = Vector3f(1, 2, 3);
        s.rotation = Quaternionf(0.5f, 0.5f, 0.5f, 0.5f);
        for (int i = 0; i < 16; ++i)
            s.matrix.m_Data[i] = static_cast<float>(i) + 0.5f;
        s.color = ColorRGBA32(10, 20, 30, 40);
        s.points = {Vector3f(-1, 0, 1), Vector3f(4, 5, 6)};
        s.raw.assign(600, 0);
        // The product wraps at 256: index 36 gives 252 and index 37 gives 3. As 7 is odd the
        // pattern repeats only after 256 bytes, which makes a shifted block visible.
        for (size_t i = 0; i < s.raw.size(); ++i)
            s.raw[i] = static_cast<uint8_t>(i * 7);
        return s;
    }
};
} // namespace Tarne::TestSupport
