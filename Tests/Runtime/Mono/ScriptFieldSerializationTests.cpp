// Script fields through the four transfers, against real managed objects of the test assembly.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Mono/GUIStyleFieldFormat.h"
#include "Runtime/Mono/ScriptFieldSerialization.h"
#include "Runtime/Mono/ScriptFieldTransferHelpers.h"
#include "Runtime/Scripting/ScriptingHandle.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Utilities/Gradient.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::LoadedTestAssembly;
using Bytes = std::vector<uint8_t>;

// Gives the tests the loaded assemblies, short ways to make managed objects, and the transfers
// wrapped as plain calls on byte vectors. Image 2 holds the test scripts and image 0 the engine's
// own managed classes.
struct Fields : LoadedTestAssembly
{
    // Native objects made through Make belong to the fixture. The destructor body runs before the
    // base class is torn down, so they are destroyed while the managed side is still loaded.
    std::vector<Object*> made;
    ~Fields()
    {
        for (Object* object : made)
            Object::DestroyAndUnregister(object);
    }

    MonoClass* Class(const char* name) const
    {
        return mono_class_from_name(manager.GetImage(2), "GameScripts", name);
    }
    // With its field initialisers run.
    MonoObject* New(const char* name) const { return ScriptFields::NewInitializedObject(Class(name)); }
    // Every field zero or null.
    MonoObject* Blank(const char* name) const { return mono_object_new(mono_domain_get(), Class(name)); }

    // The class is taken from the object itself, so an instance of a derived class is transferred
    // with the derived class's fields as well.
    static Bytes Write(MonoObject* object)
    {
        Bytes data;
        WriteWithTransfer(data, 0, [&](BinaryWriteTransfer& transfer) {
            TransferScriptInstance(object, mono_object_get_class(object), transfer);
        });
        return data;
    }
    // The result tells whether the data could be read to its end without damage. The object may
    // have been changed even when it is false.
    static bool Read(MonoObject* object, const Bytes& data)
    {
        return ReadWithTransfer(data, 0, [&](BinaryReadTransfer& transfer) {
            TransferScriptInstance(object, mono_object_get_class(object), transfer);
        });
    }
    static TypeTree Tree(MonoObject* object)
    {
        TypeTree root;
        // The script's fields become direct children of this one enclosing node, so the paths used
        // in the tests start with a field's name.
        TypeTreeTransfer transfer(root, 0, nullptr, 0);
        transfer.BeginNode("Base", "MonoBehaviour", nullptr, 0);
        TransferScriptInstance(object, mono_object_get_class(object), transfer);
        transfer.EndNode();
        return root;
    }
    static std::vector<std::string> ChildNames(const TypeTree& node)
    {
        std::vector<std::string> names;
        for (const TypeTree& child : node.m_Children)
            names.push_back(child.m_Name);
        return names;
    }

    // The lookup also searches the base classes. A wrong name is reported with the name itself, as
    // the callers go on to use the field.
    static MonoClassField* FieldOf(MonoObject* object, const char* name)
    {
        MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(object), name);
        EXPECT_NE(nullptr, field) << name;
        return field;
    }
    // Gives direct access to a field's memory. The offset Mono reports for a field of a class
    // instance already counts the object header, so it is added to the object's own address. T
    // must have the size of the managed field, which is why bools and byte-sized enums are
    // accessed as uint8_t.
    template <class T>
    static T& Value(MonoObject* object, const char* name)
    {
        return *reinterpret_cast<T*>(reinterpret_cast<char*>(object) + mono_field_get_offset(FieldOf(object, name)));
    }
    static MonoObject* Get(MonoObject* object, const char* name)
    {
        MonoObject* value = nullptr;
        mono_field_get_value(object, FieldOf(object, name), &value);
        return value;
    }
    static void Set(MonoObject* object, const char* name, MonoObject* value)
    {
        // For a field of reference type Mono expects the object pointer itself here, not the
        // address of a variable holding it as mono_field_get_value does.
        mono_field_set_value(object, FieldOf(object, name), value);
    }
    static std::string String(MonoObject* object, const char* name)
    {
        return MonoStringToStdString(reinterpret_cast<MonoString*>(Get(object, name)));
    }
    // A list's items array and size.
    static MonoArray* Items(MonoObject* list) { return reinterpret_cast<MonoArray*>(Get(list, "_items")); }
    // The number of elements in use, which may be smaller than the length of the items array.
    static int32_t Size(MonoObject* list) { return Value<int32_t>(list, "_size"); }

    // Repeated calls for one native object give the same wrapper, so the tests can compare
    // references by pointer.
    MonoObject* WrapperOf(Object* object) { return Scripting::GetOrCreateManagedObject(object); }
    template <class T>
    T* Make()
    {
        T* object = CreateObject<T>();
        made.push_back(object);
        return object;
    }
};

Bytes Int32(int32_t value)
{
    // Copies the value in the machine's own byte order, the order the expected data of these tests
    // is built in.
    Bytes bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}
Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(ScriptFieldSerialization, EligibleFieldsFollowAccessAttributesAndClassLevel)
{
    Fields fields;
    const TypeTree plain = Fields::Tree(fields.Blank("PlainEligibility"));
    // Static, read-only, constant, not-serialized, hidden, delegate, long, object, dictionary,
    // double array, jagged array and abstract class fields are all absent; a field of a script
    // class is a reference.
    EXPECT_EQ((std::vector<std::string>{"publicField", "markedPrivate", "selfTyped"}), Fields::ChildNames(plain));
    EXPECT_EQ("PPtr<$PlainEligibility>", TypeTree::FindChildByPath(plain, "selfTyped")->m_Type);

    // The base's private field is not stored: the mark on the derived class does not reach it.
    const TypeTree marked = Fields::Tree(fields.Blank("MarkedDerived"));
    // The fields of the base class come first and those of the derived class follow, each group in
    // its own order.
    EXPECT_EQ((std::vector<std::string>{"baseMarked", "basePublic", "protectedField", "privateField"}),
              Fields::ChildNames(marked));
}

TEST(ScriptFieldSerialization, WritesGoldenBytesForBoolDoubleStringListAndBoolArray)
{
    Fields fields;
    MonoObject* golden = fields.New("GoldenFields");
    // Eight slots for three numbers. The difference lets the expected bytes tell whether the
    // writer used the list's size or its capacity.
    ASSERT_EQ(8, mono_array_length(Fields::Items(Fields::Get(golden, "numbers"))));

    double half = 0.5;
    Bytes halfBytes(8);
    std::memcpy(halfBytes.data(), &half, 8);
    // The parts add up to 52 bytes: 4 for the bool, 8 for the double, 4 for the int, 8 for the
    // string, 16 for the list and 12 for the bool array. The double therefore starts at offset 4,
    // so it is not aligned to eight bytes.
    const Bytes expected = Cat({
        {1, 0, 0, 0},             // bool, then padding
        halfBytes,                // double, no padding around it
        Int32(7),                 // int
        Int32(3), {'a', 'b', 'c', 0}, // string, padded
        Int32(3), Int32(1), Int32(2), Int32(3), // list: its size, not its capacity
        Int32(5), {1, 0, 1, 1, 0, 0, 0, 0},     // bool array: five bytes, three padding
    });
    EXPECT_EQ(expected, Fields::Write(golden));

    // A blank object has run no initialisers, so the values found below can have come from the
    // bytes alone.
    MonoObject* back = fields.Blank("GoldenFields");
    ASSERT_TRUE(Fields::Read(back, expected));
    EXPECT_EQ(1, Fields::Value<uint8_t>(back, "flag"));
    EXPECT_EQ(0.5, Fields::Value<double>(back, "ratio"));
    EXPECT_EQ(7, Fields::Value<int32_t>(back, "count"));
    EXPECT_EQ("abc", Fields::String(back, "label"));
    MonoObject* list = Fields::Get(back, "numbers");
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(3, Fields::Size(list));
    // The list was null, so its array is made with exactly the stored count and no spare slots.
    EXPECT_EQ(3, mono_array_length(Fields::Items(list)));
    EXPECT_EQ(3, mono_array_get(Fields::Items(list), int32_t, 2));

    // Managed bools hold 0 or 1 whatever byte was stored.
    Bytes odd = expected;
    odd[0] = 2;
    // Eight bytes from the end is offset 44, the first of the five stored bools, just behind their
    // count at 40. Both changed bytes are non-zero values other than 1 and must be read as 1.
    odd[odd.size() - 8] = 0x80;
    ASSERT_TRUE(Fields::Read(back, odd));
    EXPECT_EQ(1, Fields::Value<uint8_t>(back, "flag"));
    EXPECT_EQ(1, mono_array_get(reinterpret_cast<MonoArray*>(Fields::Get(back, "switches")), uint8_t, 0));
}

TEST(ScriptFieldSerialization, TypeTreeNamesTypesAndFlags)
{
    Fields fields;
    const TypeTree root = Fields::Tree(fields.New("EveryKind"));
    struct Row
    {
        const char* path;
        const char* type;
        uint32_t flags; // bits that must be set
        int32_t byteSize;
    };
    // A byte size of -1 marks a node whose size depends on its content. The fixed sizes follow
    // from their parts: a matrix is 16 floats or 64 bytes, a box two vectors of 12 or 24, and a
    // reference two integers or 8.
    const Row rows[] = {
        {"flag", "UInt8", 0x900, 1},
        {"small", "UInt8", 0x800, 1},
        {"number", "int", 0x800, 4},
        {"single", "float", 0x800, 4},
        {"precise", "double", 0x800, 8},
        {"text", "string", 0x800, -1},
        {"text.Array", "Array", 0x1, -1},
        {"v2", "Vector2f", 0x200800, 8},
        {"v3", "Vector3f", 0x200800, 12},
        {"v4", "Vector4f", 0x800, 16},
        {"rect", "Rectf", 0x800, 16},
        {"rotation", "Quaternionf", 0x800, 16},
        {"matrix", "Matrix4x4f", 0x800, 64},
        {"matrix.e13", "float", 0x800, 4},
        {"bounds", "AABB", 0x800, 24},
        {"bounds.m_Extent", "Vector3f", 0x800, 12},
        {"color", "ColorRGBA", 0x800, 16},
        {"color32", "ColorRGBA", 0x800, 4},
        {"color32.rgba", "UInt32", 0x800, 4},
        {"mask", "BitField", 0x800, 4},
        {"mask.m_Bits", "UInt32", 0x800, 4},
        {"mood", "UInt8", 0x800, 1},
        {"rank", "int", 0x800, 4},
        {"target", "PPtr<$GameObject>", 0x800, 8},
        {"place", "PPtr<$Transform>", 0x800, 8},
        {"place.m_PathID", "SInt32", 0x801, 4},
        {"item", "Item", 0x800, -1},
        {"item.title", "string", 0x800, -1},
        {"bools", "vector", 0x900, -1},
        {"bools.Array.data", "UInt8", 0x900, 1},
        {"ints.Array.size", "SInt32", 0x800, 4},
        {"ints.Array.data", "int", 0x800, 4},
        {"moods.Array.data", "UInt8", 0x800, 1},
        {"strings.Array.data", "string", 0x800, -1},
        {"targets.Array.data", "PPtr<$GameObject>", 0x800, 8},
        {"names", "vector", 0x800, -1},
        {"items", "Item", 0x800, -1},
        {"items.Array.data", "Generic Mono", 0x800, -1},
        {"items.Array.data.title", "string", 0x800, -1},
        {"offset", "RectOffset", 0x800, 16},
        {"offset.m_Bottom", "int", 0x800, 4},
        {"offsets.Array.data", "RectOffset", 0x800, 16},
        {"style", "GUIStyle", 0x800, -1},
        {"style.m_OnFocused.m_Background", "PPtr<Texture2D>", 0x800, 8},
        {"style.m_Font", "PPtr<Font>", 0x800, 8},
        {"style.m_ContentOffset", "Vector2f", 0x200800, 8},
        {"style.m_StretchHeight", "bool", 0x800, 1},
        {"curve", "AnimationCurve", 0x800, -1},
        {"curve.m_Curve.Array.data", "Keyframe", 0x800, 16},
        {"curve.m_PostInfinity", "int", 0x801, 4},
        {"gradient", "GradientNEW", 0x800, 66},
        {"gradient.key7", "ColorRGBA", 0x800, 4},
        {"last", "int", 0x800, 4},
    };
    for (const Row& row : rows)
    {
        // A path that is missing ends the test, as there is no node to look at. The other
        // mismatches are reported with their path and the loop goes on to the next row.
        const TypeTree* node = TypeTree::FindChildByPath(root, row.path);
        ASSERT_NE(nullptr, node) << row.path;
        EXPECT_EQ(row.type, node->m_Type) << row.path;
        // The node's flags are masked with the row's, so extra bits on the node do not fail the
        // check. A row lists what must be set, not all that is set.
        EXPECT_EQ(row.flags, node->m_MetaFlag & row.flags) << row.path;
        EXPECT_EQ(row.byteSize, node->m_ByteSize) << row.path;
    }
    EXPECT_EQ(2, TypeTree::FindChildByPath(root, "color32")->m_Version);
    EXPECT_EQ(2, TypeTree::FindChildByPath(root, "mask")->m_Version);
    EXPECT_EQ(2, TypeTree::FindChildByPath(root, "rect")->m_Version);
    // Byte-sized fields and byte arrays are followed by alignment.
    EXPECT_NE(0u, TypeTree::FindChildByPath(root, "flag")->m_MetaFlag & MetaFlagAlignAfter);
    EXPECT_NE(0u, TypeTree::FindChildByPath(root, "bytes.Array")->m_MetaFlag & MetaFlagAlignAfter);
}

TEST(ScriptFieldSerialization, FieldOfEveryKindRoundTrips)
{
    Fields fields;
    GameObject* target = fields.Make<GameObject>();
    Transform* place = fields.Make<Transform>();

    // Handles whose managed constructors do not make their native side yet get records here.
    GUIStyle style, styleBack;
    // These values differ from a default style, so a copy that was left untouched would show up in
    // the checks at the end.
    style.m_Name = "button";
    style.m_States[GUIStyle::kHover].textColor = ColorRGBAf(0.5f, 0.25f, 1.0f, 1.0f);
    style.m_Padding = RectOffset{5, 6, 7, 8};
    style.m_FontSize = 14;
    style.m_WordWrap = true;
    style.m_FixedHeight = 20.0f;
    style.m_StretchHeight = true;
    const Keyframe keys[] = {{0.0f, 1.0f, 0.0f, 0.0f}, {2.0f, 3.0f, 0.5f, -0.5f}};
    Gradient gradient, gradientBack;
    gradient.m_Keys[1] = ColorRGBA32(10, 20, 30, 40);
    gradient.m_NumColorKeys = 3;
    // Allocates the managed object without running its constructor and points it at a record on
    // this function's stack. The records are declared at the top so that they outlive the
    // transfers that use them.
    auto handle = [&](const char* className, void* record) {
        MonoObject* object = mono_object_new(mono_domain_get(), mono_class_from_name(fields.manager.GetImage(0), "TarneEngine", className));
        Scripting::SetHandlePointer(object, record);
        return object;
    };

    MonoObject* source = fields.New("EveryKind");
    Fields::Set(source, "target", fields.WrapperOf(target));
    Fields::Set(source, "place", fields.WrapperOf(place));
    // Slot 0 is left null on purpose, so the array covers both an empty reference and a set one.
    mono_array_setref(reinterpret_cast<MonoArray*>(Fields::Get(source, "targets")), 1, fields.WrapperOf(target));
    // Goes through the constructor because that is what makes the native record the next lines
    // write into. A merely allocated object would have none.
    MonoObject* offset = ScriptFields::NewInitializedObject(
        mono_class_from_name(fields.manager.GetImage(0), "TarneEngine", "RectOffset"));
    ASSERT_NE(nullptr, ScriptFields::NativeRecordOf(offset));
    *static_cast<RectOffset*>(ScriptFields::NativeRecordOf(offset)) = RectOffset{1, 2, 3, 4};
    Fields::Set(source, "offset", offset);
    Fields::Set(source, "style", handle("GUIStyle", &style));
    // Curves are made by their constructor, which makes the native curve the finalizer frees.
    MonoObject* curveObject = ScriptFields::NewInitializedObject(
        mono_class_from_name(fields.manager.GetImage(0), "TarneEngine", "AnimationCurve"));
    AnimationCurve* curve = static_cast<AnimationCurve*>(ScriptFields::NativeRecordOf(curveObject));
    ASSERT_NE(nullptr, curve);
    curve->Assign(std::begin(keys), std::end(keys));
    curve->SetPostInfinity(2); // loop
    Fields::Set(source, "curve", curveObject);
    Fields::Set(source, "gradient", handle("Gradient", &gradient));
    const Bytes written = Fields::Write(source);

    // The offset and the curve stay null here, so the read has to make them. The style and the
    // gradient get records of their own, which lets the native results be compared afterwards.
    MonoObject* back = fields.Blank("EveryKind");
    Fields::Set(back, "style", handle("GUIStyle", &styleBack));
    Fields::Set(back, "gradient", handle("Gradient", &gradientBack));
    ASSERT_TRUE(Fields::Read(back, written));
    // Everything written is read back: writing the copy gives the same bytes.
    EXPECT_EQ(written, Fields::Write(back));

    EXPECT_EQ(-123456, Fields::Value<int32_t>(back, "number"));
    // The two escaped bytes are one character in UTF-8, so the text must survive both conversions
    // to and from managed strings without being cut or counted by character.
    EXPECT_EQ("h\xc3\xa9llo", Fields::String(back, "text"));
    EXPECT_EQ("", Fields::String(back, "nothing")); // null written as empty, read back not null
    EXPECT_NE(nullptr, Fields::Get(back, "nothing"));
    EXPECT_EQ(7, Fields::Value<uint8_t>(back, "mood"));
    EXPECT_EQ(14.0f, Fields::Value<Matrix4x4f>(back, "matrix").Get(1, 3));
    EXPECT_EQ(fields.WrapperOf(target), Fields::Get(back, "target"));
    EXPECT_EQ(fields.WrapperOf(place), Fields::Get(back, "place"));
    EXPECT_EQ(11, Fields::Value<int32_t>(Fields::Get(back, "item"), "id"));
    MonoArray* strings = reinterpret_cast<MonoArray*>(Fields::Get(back, "strings"));
    EXPECT_EQ("", MonoStringToStdString(mono_array_get(strings, MonoString*, 1)));
    MonoArray* targets = reinterpret_cast<MonoArray*>(Fields::Get(back, "targets"));
    // An empty reference stays null after the round trip, unlike an empty string or a null element
    // of a plain class, which come back as objects.
    EXPECT_EQ(nullptr, mono_array_get(targets, MonoObject*, 0));
    EXPECT_EQ(fields.WrapperOf(target), mono_array_get(targets, MonoObject*, 1));
    MonoObject* items = Fields::Get(back, "items");
    ASSERT_EQ(2, Fields::Size(items));
    // A null element is made and written as a default object.
    EXPECT_NE(nullptr, mono_array_get(Fields::Items(items), MonoObject*, 1));
    EXPECT_EQ("button", styleBack.m_Name);
    EXPECT_EQ(0.25f, styleBack.m_States[GUIStyle::kHover].textColor.g);
    EXPECT_EQ(7, styleBack.m_Padding.top);
    EXPECT_TRUE(styleBack.m_StretchHeight);
    // Null offsets are made through their constructor, which makes their record.
    const RectOffset* offsetBack = static_cast<const RectOffset*>(ScriptFields::NativeRecordOf(Fields::Get(back, "offset")));
    ASSERT_NE(nullptr, offsetBack);
    // The third of the four values 1, 2, 3, 4 is the top.
    EXPECT_EQ(3, offsetBack->top);
    MonoArray* offsets = reinterpret_cast<MonoArray*>(Fields::Get(back, "offsets"));
    ASSERT_EQ(2, mono_array_length(offsets));
    const RectOffset* zeros = static_cast<const RectOffset*>(ScriptFields::NativeRecordOf(mono_array_get(offsets, MonoObject*, 1)));
    ASSERT_NE(nullptr, zeros);
    EXPECT_EQ(0, zeros->left + zeros->right + zeros->top + zeros->bottom);
    // A null curve field is made on reading and holds the stored keys.
    const AnimationCurve* curveBack = static_cast<const AnimationCurve*>(ScriptFields::NativeRecordOf(Fields::Get(back, "curve")));
    ASSERT_NE(nullptr, curveBack);
    ASSERT_EQ(2, curveBack->GetKeyCount());
    EXPECT_EQ(-0.5f, curveBack->GetKey(1).outSlope);
    EXPECT_EQ(AnimationCurve::kRepeat, curveBack->GetInternalPostInfinity());
    // The keys lie at times 0 and 2, so the looping curve maps 2.5 to 0.5 and 4.0 to 0, where the
    // first key has the value 1. Evaluating past the last key shows that the loop setting was
    // stored along with the keys.
    EXPECT_FLOAT_EQ(curve->Evaluate(2.5f), curveBack->Evaluate(2.5f));
    EXPECT_FLOAT_EQ(1.0f, curveBack->Evaluate(4.0f)); // looped back to the first key
    EXPECT_EQ(30, gradientBack.m_Keys[1].b);
    EXPECT_EQ(3, gradientBack.m_NumColorKeys);
    // The field behind all the others. It comes out right if each kind before it consumed exactly
    // the bytes that were written for it.
    EXPECT_EQ(99, Fields::Value<int32_t>(back, "last"));
}
// The unused-assets walk collects a script's references with a remap that writes nothing back,
// and a write only reads the script: neither may fill its unset curve (a curve without keys
// evaluates to 0, which held a tween shaped by it at its start); a read makes it.
TEST(ScriptFieldSerialization, OnlyAStoringTransferFillsANullNativeBackedField)
{
    Fields fields;
    MonoObject* source = fields.New("EveryKind");
    // The test means something only if the initialisers leave the curve unset, so this is checked
    // before any transfer runs.
    ASSERT_EQ(nullptr, Fields::Get(source, "curve"));
    struct Functor : GenerateIDFunctor
    {
        int GenerateInstanceID(int id, uint32_t) override { return id; }
    } functor;
    // The functor answers the id it was given and the last argument turns the write-back off, so
    // this transfer merely visits the references.
    PPtrRemapTransfer collect(&functor, 0, false);
    TransferScriptInstance(source, mono_object_get_class(source), collect);
    EXPECT_EQ(nullptr, Fields::Get(source, "curve")) << "the collecting walk";
    const Bytes written = Fields::Write(source);
    EXPECT_EQ(nullptr, Fields::Get(source, "curve")) << "the write";
    EXPECT_EQ(nullptr, Fields::Get(source, "gradient")) << "the write";
    MonoObject* back = fields.Blank("EveryKind");
    ASSERT_TRUE(Fields::Read(back, written));
    EXPECT_NE(nullptr, Fields::Get(back, "curve")) << "the read";
    // The source had a null curve and the copy has a real one without keys, yet both give the same
    // bytes. The stored data cannot tell the two apart.
    EXPECT_EQ(written, Fields::Write(back)) << "an unset curve writes as a default one";
}

TEST(ScriptFieldSerialization, NestingStopsAtDepthLimitAndNullObjectsAreCreated)
{
    Fields fields;
    MonoObject* root = fields.Blank("DepthRoot");
    const TypeTree tree = Fields::Tree(root);
    // Even the type tree fills a null nested field.
    ASSERT_NE(nullptr, Fields::Get(root, "ping"));

    // Ping and pong contain one another without end. The loop appends pong for even depths and
    // ping for odd ones, so the path has eight names and ends in pong at depth 8.
    std::string path = "ping";
    for (int depth = 2; depth <= 8; ++depth)
        path += depth % 2 == 0 ? ".pong" : ".ping";
    // Depth 8: the nested array is skipped alone, the nested field ends the level.
    const TypeTree* deepest = TypeTree::FindChildByPath(tree, path);
    ASSERT_NE(nullptr, deepest);
    EXPECT_EQ((std::vector<std::string>{"value"}), Fields::ChildNames(*deepest));
    // Depth 6 is the same class as depth 8 but above the limit, so it shows the full set of
    // fields. At depth 8 the items array is left out, and the ping field then ends the level
    // before tail is reached.
    const TypeTree* six = TypeTree::FindChildByPath(tree, "ping.pong.ping.pong.ping.pong");
    ASSERT_NE(nullptr, six);
    EXPECT_EQ((std::vector<std::string>{"value", "items", "ping", "tail"}), Fields::ChildNames(*six));
    // A field of its own class is skipped; the enclosing levels go on after the cut.
    EXPECT_EQ((std::vector<std::string>{"value", "pong", "tail"}),
              Fields::ChildNames(*TypeTree::FindChildByPath(tree, "ping.pong.ping.pong.ping.pong.ping")));
    EXPECT_EQ((std::vector<std::string>{"ping", "after"}), Fields::ChildNames(tree));

    // Read and write stop at the same place.
    Fields::Value<int32_t>(root, "after") = 5;
    // The value 5 lies behind the whole nested structure. Had the reader gone one level deeper or
    // less deep than the writer, it would take the wrong bytes for it.
    const Bytes written = Fields::Write(root);
    MonoObject* back = fields.Blank("DepthRoot");
    ASSERT_TRUE(Fields::Read(back, written));
    EXPECT_EQ(written, Fields::Write(back));
    EXPECT_EQ(5, Fields::Value<int32_t>(back, "after"));
}

TEST(ScriptFieldSerialization, UnsupportedEnumsAreReportedByEveryTransferAndRejectedListsStayNull)
{
    Fields fields;
    MonoObject* lists = fields.Blank("Lists");
    // The last field follows the rejected ones, so its value shows whether a transfer skipped them
    // without losing its place.
    Fields::Value<int32_t>(lists, "after") = 42;
    TestSupport::LogCapture log;
    const TypeTree tree = Fields::Tree(lists);
    EXPECT_EQ((std::vector<std::string>{"numbers", "items", "after"}), Fields::ChildNames(tree));
    EXPECT_TRUE(log.Contains("Unsupported enum type: wide"));
    EXPECT_TRUE(log.Contains("Unsupported enum type: wideField"));
    // Lists of stored elements are made for null fields even by the type tree; the others not.
    EXPECT_NE(nullptr, Fields::Get(lists, "numbers"));
    EXPECT_NE(nullptr, Fields::Get(lists, "items"));
    EXPECT_EQ(nullptr, Fields::Get(lists, "doubles"));
    EXPECT_EQ(nullptr, Fields::Get(lists, "wide"));

    for (int pass = 0; pass < 3; ++pass)
    {
        // Emptied for each pass, so the message found at the end must have come from that pass's
        // own transfer and not from the type tree above.
        log.Clear();
        if (pass == 0)
        {
            EXPECT_EQ(Cat({Int32(0), Int32(0), Int32(42)}), Fields::Write(lists));
        }
        else if (pass == 1)
        {
            // The data holds two empty lists and the number, twelve bytes with nothing for the
            // rejected fields. 43 differs from the 42 already in the object, which proves that the
            // value was read.
            ASSERT_TRUE(Fields::Read(lists, Cat({Int32(0), Int32(0), Int32(43)})));
            EXPECT_EQ(43, Fields::Value<int32_t>(lists, "after"));
        }
        else
        {
            std::vector<int> none;
            struct Functor : GenerateIDFunctor
            {
                int GenerateInstanceID(int id, uint32_t) override { return id; }
            } functor;
            PPtrRemapTransfer remap(&functor, 0, true);
            TransferScriptInstance(lists, mono_object_get_class(lists), remap);
        }
        EXPECT_TRUE(log.Contains("Unsupported enum type: wideField")) << pass;
    }
}

TEST(ScriptFieldSerialization, NestedListKeepsItsItemsOnlyWhenTheyFitTheStoredCount)
{
    Fields fields;
    MonoObject* lists = fields.New("Lists");
    // The list's class is taken from the field's declared type, which gives the closed generic
    // type that cannot be looked up by a plain class name.
    MonoObject* items = mono_object_new(mono_domain_get(), mono_class_from_mono_type(mono_field_get_type(Fields::FieldOf(lists, "items"))));
    Scripting::RunDefaultConstructorAndLog(items);
    // Builds by hand a list with four slots, two of them in use. The size has to be set separately
    // because assigning the items array does not change it.
    MonoArray* capacity4 = mono_array_new(mono_domain_get(), fields.Class("Item"), 4);
    mono_array_setref(capacity4, 0, fields.New("Item"));
    mono_array_setref(capacity4, 1, fields.New("Item"));
    Fields::Set(items, "_items", reinterpret_cast<MonoObject*>(capacity4));
    Fields::Value<int32_t>(items, "_size") = 2;
    Fields::Set(lists, "items", items);

    // Stores an id, the length of the text, its characters and zeros up to a multiple of four. For
    // "bb" that is 4 + 4 + 2 + 2 = 12 bytes. The length counts the characters without the padding.
    auto item = [](int32_t id, const char* title) {
        const std::string text(title);
        Bytes bytes = Cat({Int32(id), Int32(static_cast<int32_t>(text.size()))});
        bytes.insert(bytes.end(), text.begin(), text.end());
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        return bytes;
    };
    TestSupport::LogCapture log; // the long enums report
    // Three stored elements fit the four slots, so the array is kept and the size goes from 2 to
    // 3. The third slot was null and needs a new object, which the checks below look at.
    ASSERT_TRUE(Fields::Read(lists, Cat({Int32(0), Int32(3), item(1, "a"), item(2, "bb"), item(3, "ccc"), Int32(0)})));
    EXPECT_EQ(capacity4, Fields::Items(items));
    EXPECT_EQ(3, Fields::Size(items));
    MonoObject* third = mono_array_get(capacity4, MonoObject*, 2);
    ASSERT_NE(nullptr, third);
    EXPECT_EQ(3, Fields::Value<int32_t>(third, "id"));
    EXPECT_EQ("ccc", Fields::String(third, "title"));

    // One stored element against a list of three: the array of four is replaced by one of length
    // 1. The list object itself stays, as the checks still go through the same pointer.
    ASSERT_TRUE(Fields::Read(lists, Cat({Int32(0), Int32(1), item(9, "z"), Int32(0)})));
    EXPECT_EQ(1, mono_array_length(Fields::Items(items)));
    EXPECT_EQ(1, Fields::Size(items));
}

TEST(ScriptFieldSerialization, ANestedArrayOfADerivedElementClassIsNotKeptForBaseElements)
{
    Fields fields;
    // Looks at the array's actual class instead of the field's declared one. A field of a base
    // array type may hold an array of a derived class, and putting a base object into such an
    // array would break its element type. Its asserts leave the lambda only, not the test.
    auto expectElementsFitTheirArray = [](MonoObject* holder, int32_t id, const char* pass) {
        auto* items = reinterpret_cast<MonoArray*>(Fields::Get(holder, "items"));
        ASSERT_NE(nullptr, items) << pass;
        ASSERT_EQ(2, mono_array_length(items)) << pass;
        MonoClass* arrayClass = mono_object_get_class(reinterpret_cast<MonoObject*>(items));
        for (int i = 0; i < 2; ++i)
        {
            MonoObject* element = mono_array_get(items, MonoObject*, i);
            ASSERT_NE(nullptr, element) << pass;
            EXPECT_NE(nullptr, mono_object_isinst(element, mono_class_get_element_class(arrayClass)))
                << pass << ": element " << i << " fits its array";
            EXPECT_EQ(id, Fields::Value<int32_t>(element, "id")) << pass;
        }
    };
    MonoObject* holder = fields.New("CovariantItems");
    // The returned bytes are not needed. The call is made for what writing does to the object,
    // since null elements are created on the way.
    Fields::Write(holder); // fills the empty slots
    // 11 is the id an element has from its own initialisers, so it shows that the created objects
    // went through their constructor.
    expectElementsFitTheirArray(holder, 11, "write");

    // An id of 5 and the text "x" with three bytes of padding, twelve bytes in all. The value
    // differs from the default 11, so the check after the read can tell stored elements from fresh
    // ones.
    const Bytes item = Cat({Int32(5), Int32(1), Bytes{'x', 0, 0, 0}});
    MonoObject* read = fields.New("CovariantItems");
    ASSERT_TRUE(Fields::Read(read, Cat({Int32(2), item, item})));
    expectElementsFitTheirArray(read, 5, "read");
}

TEST(ScriptFieldSerialization, CountsBeyondTheRemainingBytesAreRefused)
{
    Fields fields;
    TestSupport::LogCapture log;
    // The three cases are a huge count in the first list with no bytes behind it, a negative count
    // in the second list, and a second count of about a billion. In the last two the first list is
    // validly empty, so the reader gets past it.
    for (const Bytes& damaged : {Cat({Int32(0x7fffffff)}), Cat({Int32(0), Int32(-5)}), Cat({Int32(0), Int32(1 << 30)})})
    {
        // A new object for each case, so nothing read in an earlier one can hide a wrong result.
        MonoObject* lists = fields.New("Lists");
        EXPECT_FALSE(Fields::Read(lists, damaged));
        // Nothing huge was made: the lists are empty.
        EXPECT_EQ(0, Fields::Size(Fields::Get(lists, "numbers")));
        EXPECT_EQ(0, Fields::Size(Fields::Get(lists, "items")));
    }
}

TEST(ScriptFieldSerialization, ReferencesResolveOnlyToObjectsOfTheFieldsClass)
{
    Fields fields;
    GameObject* gameObject = fields.Make<GameObject>();
    Transform* transform = fields.Make<Transform>();
    const int go = gameObject->GetInstanceID();
    const int tr = transform->GetInstanceID();
    // Both wrappers exist before the read, so a null found below cannot be due to a missing
    // wrapper.
    fields.WrapperOf(gameObject);
    fields.WrapperOf(transform);

    // A stored reference is an id followed by a path, here 0. The first pair belongs to place,
    // then comes the count 3 and three more pairs for the array.
    MonoObject* refs = fields.Blank("References");
    // place holds a game object, the array a transform, a game object and an unknown id.
    ASSERT_TRUE(Fields::Read(refs, Cat({Int32(go), Int32(0), Int32(3), Int32(tr), Int32(0), Int32(go), Int32(0),
                                        Int32(123457), Int32(0)})));
    EXPECT_EQ(nullptr, Fields::Get(refs, "place"));
    MonoArray* targets = reinterpret_cast<MonoArray*>(Fields::Get(refs, "targets"));
    // A reference that is refused still keeps its slot. The array has three elements, and the
    // valid one stays at index 1.
    ASSERT_EQ(3, mono_array_length(targets));
    EXPECT_EQ(nullptr, mono_array_get(targets, MonoObject*, 0));
    EXPECT_EQ(fields.WrapperOf(gameObject), mono_array_get(targets, MonoObject*, 1));
    EXPECT_EQ(nullptr, mono_array_get(targets, MonoObject*, 2));
}

TEST(ScriptFieldSerialization, RemapPassesEveryReferenceUnderTheFieldFlagAndWritesBack)
{
    Fields fields;
    Transform* from = fields.Make<Transform>();
    Transform* to = fields.Make<Transform>();
    GameObject* first = fields.Make<GameObject>();
    GameObject* second = fields.Make<GameObject>();
    MonoObject* refs = fields.New("References");
    Fields::Set(refs, "place", fields.WrapperOf(from));
    MonoArray* targets = mono_array_new(mono_domain_get(), mono_class_from_name(fields.manager.GetImage(0), "TarneEngine", "GameObject"), 2);
    // Slot 1 is left null so that the walk also meets an empty reference, which it passes on as id
    // 0.
    mono_array_setref(targets, 0, fields.WrapperOf(first));
    Fields::Set(refs, "targets", reinterpret_cast<MonoObject*>(targets));

    // Records each call and answers from the map, or with the same id if there is no entry. The
    // count is checked first because looking up a missing key with [] would add it with the value
    // 0.
    struct Functor : GenerateIDFunctor
    {
        std::map<int, int> map;
        std::vector<std::pair<int, uint32_t>> seen;
        int GenerateInstanceID(int id, uint32_t flags) override
        {
            seen.push_back({id, flags});
            return map.count(id) != 0 ? map[id] : id;
        }
    } functor;
    functor.map = {{from->GetInstanceID(), to->GetInstanceID()}, {first->GetInstanceID(), second->GetInstanceID()}};

    PPtrRemapTransfer collect(&functor, 0, false);
    TransferScriptInstance(refs, mono_object_get_class(refs), collect);
    // Three calls for three references: place, the first target and the empty second one. Empty
    // references are passed on as well, so a functor has to accept 0.
    ASSERT_EQ(3u, functor.seen.size());
    EXPECT_EQ(from->GetInstanceID(), functor.seen[0].first);
    EXPECT_EQ(0, functor.seen[2].first);
    for (const auto& [id, flags] : functor.seen)
        EXPECT_EQ(kScriptFieldMetaFlags, flags & kScriptFieldMetaFlags) << id;
    EXPECT_EQ(fields.WrapperOf(from), Fields::Get(refs, "place")); // no write-back

    // A reference remapped to an object of another class becomes null.
    functor.map[0] = to->GetInstanceID();
    // The same functor, now with write-back. The id 0 of the empty slot has been mapped to a
    // transform, which cannot go into an array of game objects, so that slot must stay null while
    // the other two change.
    PPtrRemapTransfer remap(&functor, 0, true);
    TransferScriptInstance(refs, mono_object_get_class(refs), remap);
    EXPECT_EQ(fields.WrapperOf(to), Fields::Get(refs, "place"));
    MonoArray* remapped = reinterpret_cast<MonoArray*>(Fields::Get(refs, "targets"));
    EXPECT_EQ(fields.WrapperOf(second), mono_array_get(remapped, MonoObject*, 0));
    EXPECT_EQ(nullptr, mono_array_get(remapped, MonoObject*, 1));
}

TEST(GUIStyleFieldFormat, StyleBytesFollowTheStoredOrderAndPadding)
{
    GUIStyle style;
    style.m_Name = "abc";
    // Different values for the neighbouring integers, so that two fields stored in swapped order
    // would be noticed.
    style.m_FontSize = 0x11;
    style.m_FontStyle = 0x22;
    style.m_Alignment = 0x33;
    style.m_WordWrap = true;
    style.m_RichText = true;
    style.m_ClipOffset = Vector2f(7.0f, 7.0f);
    style.m_StretchWidth = true;
    style.m_StretchHeight = true;
    Bytes data;
    ASSERT_TRUE(WriteToVector(style, data));
    // Any field added to the stored form or any change of padding alters this total, and data
    // stored earlier would no longer line up.
    ASSERT_EQ(316u, data.size());
    EXPECT_EQ(Cat({Int32(3), {'a', 'b', 'c', 0}}), Bytes(data.begin(), data.begin() + 8));
    // Nine references, all none, after the name: eight states of 24 bytes and the font.
    size_t font = 8 + 8 * 24 + 4 * 16;
    // The offset works out as 8 + 192 + 64 = 264: the name, eight states of a reference and a
    // colour each, and four blocks of four integers. The two zeros are the font reference; the
    // three numbers follow, then two bools that share one padded group of four bytes.
    EXPECT_EQ(Cat({Int32(0), Int32(0), Int32(0x11), Int32(0x22), Int32(0x33), {1, 1, 0, 0}}),
              Bytes(data.begin() + font, data.begin() + font + 24));
    EXPECT_EQ((Bytes{1, 1, 0, 0}), Bytes(data.end() - 4, data.end()));

    GUIStyle back;
    // Set before the read to values other than the style's 7, so that finding them again
    // afterwards shows the read left this member alone.
    back.m_ClipOffset = Vector2f(1.0f, 2.0f);
    ASSERT_TRUE(ReadFromVector(back, data));
    EXPECT_EQ("abc", back.m_Name);
    EXPECT_EQ(0x22, back.m_FontStyle);
    EXPECT_TRUE(back.m_StretchHeight);
    // The clip offset is never stored; a member-wise copy carries it.
    EXPECT_EQ(1.0f, back.m_ClipOffset.x);
    GUIStyle copy;
    copy = style;
    EXPECT_EQ(7.0f, copy.m_ClipOffset.y);
}

// Stored styles read into a script whose style field and array are null: the managed constructor
// makes each native record, and each holds its stored values.
TEST(GUIStyleFieldFormat, StoredStyleFieldAndArrayReadBackIntoNewStyles)
{
    Fields fields;
    GUIStyle banner;
    banner.m_Name = "Banner";
    banner.m_FontSize = 24;
    banner.m_Padding = RectOffset{4, 4, 4, 4};
    std::vector<GUIStyle> styles(2);
    styles[0].m_Name = "first";
    styles[1].m_Name = "second";
    styles[1].m_States[GUIStyle::kOnActive].textColor = ColorRGBAf(0.0f, 0.5f, 0.0f, 1.0f);
    // Left empty on purpose. An empty array is still stored as a count of 0, and the script's last
    // field needs those four bytes.
    std::vector<RectOffset> offsets;
    Bytes data;
    // The data is written straight from native styles without any managed object. It thereby also
    // checks that the native form and the script field form are the same, as long as the order
    // here follows the script's fields.
    WriteWithTransfer(data, 0, [&](BinaryWriteTransfer& transfer) {
        transfer.Transfer(banner, "style");
        transfer.Transfer(styles, "styles");
        transfer.Transfer(offsets, "offsets");
    });

    // With no initialisers run, the style and the array are null, so the read has to make the
    // array, its elements and their native records.
    MonoObject* back = fields.Blank("Styled");
    ASSERT_TRUE(Fields::Read(back, data));
    const GUIStyle* style = static_cast<const GUIStyle*>(ScriptFields::NativeRecordOf(Fields::Get(back, "style")));
    ASSERT_NE(nullptr, style);
    EXPECT_EQ("Banner", style->m_Name);
    EXPECT_EQ(24, style->m_FontSize);
    EXPECT_EQ(4, style->m_Padding.bottom);
    MonoArray* array = reinterpret_cast<MonoArray*>(Fields::Get(back, "styles"));
    ASSERT_NE(nullptr, array);
    ASSERT_EQ(2u, mono_array_length(array));
    const GUIStyle* first = static_cast<const GUIStyle*>(ScriptFields::NativeRecordOf(mono_array_get(array, MonoObject*, 0)));
    const GUIStyle* second = static_cast<const GUIStyle*>(ScriptFields::NativeRecordOf(mono_array_get(array, MonoObject*, 1)));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    // Two elements must not share one record, or the second style read would overwrite the first.
    EXPECT_NE(first, second);
    EXPECT_EQ("first", first->m_Name);
    EXPECT_EQ("second", second->m_Name);
    EXPECT_EQ(0.5f, second->m_States[GUIStyle::kOnActive].textColor.g);
    // Writing the script again gives the stored bytes.
    EXPECT_EQ(data, Fields::Write(back));
}

TEST(GUIStyleFieldFormat, RemapVisitsTheEightBackgroundsThenTheFont)
{
    GUIStyle style;
    // Gives the eight backgrounds the ids 2, 4 up to 16 and the font 40. As they all differ, the
    // recorded list shows the order of the visits as well as their number.
    for (int i = 0; i < GUIStyle::kStateCount; ++i)
        style.m_States[i].background = 2 * (i + 1);
    style.m_Font = 40;
    // Adds 100 to each id, so an id that was written back can be told from one that was merely
    // visited.
    struct Shift : GenerateIDFunctor
    {
        std::vector<int> seen;
        int GenerateInstanceID(int id, uint32_t) override
        {
            seen.push_back(id);
            return id + 100;
        }
    } shift;
    PPtrRemapTransfer remap(&shift, 0, true);
    remap.Transfer(style, "style", kScriptFieldMetaFlags);
    EXPECT_EQ((std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16, 40}), shift.seen);
    // The last state held 16 and now holds 116; the font went from 40 to 140. Checking the last
    // background and the font shows that the write-back reaches the end of the style.
    EXPECT_EQ(116, style.m_States[GUIStyle::kOnFocused].background);
    EXPECT_EQ(140, style.m_Font);
}
} // namespace
} // namespace Tarne
