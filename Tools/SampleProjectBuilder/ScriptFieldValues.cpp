/*
 * Turns described JSON values into the stored bytes of a script's fields by walking the layout,
 * not the values, so the output order is the layout's whatever order the description uses.
 * WriteScriptFieldsByName enters at the root; WriteLayoutFields and WriteLayoutValue then call
 * each other down through nested objects and arrays, and WriteValue writes the leaves into the
 * shared transfer. The path passed down alongside exists for error messages. Failures leave as
 * exceptions, and what was written before one stays in the transfer.
 */
#include "Tools/SampleProjectBuilder/ScriptFieldValues.h"

#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Mono/GUIStyleFieldFormat.h"
#include "Runtime/Mono/ScriptPPtr.h"
#include "Runtime/Utilities/Gradient.h"
#include "Runtime/Serialize/TransferFunctions/GradientTransfer.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
using nlohmann::json;

// The count is checked because a short or long list would shift the bytes of the fields stored
// after it. A value that is no list makes get throw a json exception, which WriteLayoutValue turns
// into an error naming the field.
template <size_t Count>
std::array<float, Count> Floats(const json& value)
{
    const std::vector<float> numbers = value.get<std::vector<float>>();
    if (numbers.size() != Count)
        throw std::runtime_error("expected " + std::to_string(Count) + " numbers: " + value.dump());
    std::array<float, Count> out{};
    for (size_t i = 0; i < Count; ++i)
        out[i] = numbers[i];
    return out;
}

// Null becomes instance ID 0 without calling resolve, so the resolver need not handle null itself.
ScriptPPtr Reference(const json& value, const ResolveDescribedReference& resolve)
{
    return ScriptPPtr{value.is_null() ? 0 : resolve(value)};
}

// The order is left, right, top, bottom: [1, 2, 3, 4] has 3 as its top side.
RectOffset Offset(const json& value)
{
    const std::vector<int> sides = value.get<std::vector<int>>();
    if (sides.size() != 4)
        throw std::runtime_error("expected 4 sides (left, right, top, bottom): " + value.dump());
    return RectOffset{sides[0], sides[1], sides[2], sides[3]};
}

// {"name", "font" (an object reference), "fontSize", "alignment", "wordWrap", "fixedHeight",
// "border", "margin", "padding" ([left, right, top, bottom]), and the states "normal", "hover",
// "active", "focused", "onNormal", "onHover", "onActive", "onFocused" ({"background": reference,
// "textColor": [r, g, b, a]}), each optional; the rest keeps the defaults.
GUIStyle DescribedStyle(const json& value, const ResolveDescribedReference& resolve)
{
    // Starts from a default style, so a border, margin, padding, font or state that the
    // description leaves out keeps what GUIStyle's constructor gave it.
    GUIStyle style;
    style.m_Name = value.value("name", std::string());
    if (value.contains("font"))
        style.m_Font = Reference(value.at("font"), resolve).instanceID;
    style.m_FontSize = value.value("fontSize", 0);
    style.m_Alignment = value.value("alignment", 0);
    style.m_WordWrap = value.value("wordWrap", false);
    style.m_FixedHeight = value.value("fixedHeight", 0.0f);
    if (value.contains("border"))
        style.m_Border = Offset(value.at("border"));
    if (value.contains("margin"))
        style.m_Margin = Offset(value.at("margin"));
    if (value.contains("padding"))
        style.m_Padding = Offset(value.at("padding"));
    // The position of a name is its index in m_States, so the order here must follow that array:
    // "onNormal" fills m_States[4]. Reordering the names would put colours and backgrounds into
    // the wrong states.
    static const char* const kStates[GUIStyle::kStateCount] = {"normal",   "hover",   "active",   "focused",
                                                               "onNormal", "onHover", "onActive", "onFocused"};
    for (int i = 0; i < GUIStyle::kStateCount; ++i)
    {
        if (!value.contains(kStates[i]))
            continue;
        const json& state = value.at(kStates[i]);
        // The two keys are independent: a state that gives just a textColor keeps its default
        // background, and the other way round.
        if (state.contains("background"))
            style.m_States[i].background = Reference(state.at("background"), resolve).instanceID;
        if (state.contains("textColor"))
        {
            const auto c = Floats<4>(state.at("textColor"));
            style.m_States[i].textColor = ColorRGBAf(c[0], c[1], c[2], c[3]);
        }
    }
    return style;
}

// Writes one value of a leaf kind, with the alignment that a lone bool or byte needs. Objects and
// arrays never get here; WriteLayoutValue takes them apart first. A kind without a branch is
// refused, since writing nothing for it would shift every later field.
void WriteValue(const std::string& kind, const json& value, BinaryWriteTransfer& transfer,
                const ResolveDescribedReference& resolve)
{
    if (kind == "bool" || kind == "byte")
    {
        uint8_t byte = kind == "bool" ? (value.get<bool>() ? 1 : 0) : value.get<uint8_t>();
        transfer.Transfer(byte, "value");
        // A single byte is padded before the next field. Bytes inside an array must not pass
        // through here, as they would be spread apart.
        transfer.Align();
    }
    else if (kind == "int")
    {
        int32_t number = value.get<int32_t>();
        transfer.Transfer(number, "value");
    }
    else if (kind == "float")
    {
        float number = value.get<float>();
        transfer.Transfer(number, "value");
    }
    else if (kind == "double")
    {
        double number = value.get<double>();
        transfer.Transfer(number, "value");
    }
    else if (kind == "string")
    {
        std::string text = value.get<std::string>();
        transfer.Transfer(text, "value");
    }
    else if (kind == "Vector2")
    {
        const auto f = Floats<2>(value);
        Vector2f v(f[0], f[1]);
        transfer.Transfer(v, "value");
    }
    else if (kind == "Vector3")
    {
        const auto f = Floats<3>(value);
        Vector3f v(f[0], f[1], f[2]);
        transfer.Transfer(v, "value");
    }
    else if (kind == "Vector4" || kind == "Quaternion" || kind == "Color" || kind == "Rect")
    {
        // Each of them is stored as its four floats in the order given.
        auto f = Floats<4>(value);
        for (float& number : f)
            transfer.Transfer(number, "value");
    }
    else if (kind == "Color32")
    {
        const std::vector<uint8_t> bytes = value.get<std::vector<uint8_t>>();
        if (bytes.size() != 4)
            throw std::runtime_error("expected 4 bytes: " + value.dump());
        ColorRGBA32 color(bytes[0], bytes[1], bytes[2], bytes[3]);
        transfer.Transfer(color, "value");
    }
    else if (kind == "LayerMask")
    {
        // A plain bit set: a mask of layers 8 and 9 is 256 + 512 = 768.
        uint32_t bits = value.get<uint32_t>();
        transfer.Transfer(bits, "value");
    }
    else if (kind == "RectOffset")
    {
        RectOffset offset = Offset(value);
        transfer.Transfer(offset, "value");
    }
    else if (kind == "Matrix4x4" || kind == "Bounds")
    {
        // Stored as their floats in the order given (a matrix by columns; a box's centre, then extents).
        std::vector<float> numbers = value.get<std::vector<float>>();
        // A box reaching from 0 to 2 on each axis is [1, 1, 1, 1, 1, 1]: centre 1, then half its
        // size.
        if (numbers.size() != (kind == "Bounds" ? 6u : 16u))
            throw std::runtime_error("expected " + std::string(kind == "Bounds" ? "6" : "16") +
                                     " numbers: " + value.dump());
        for (float& number : numbers)
            transfer.Transfer(number, "value");
    }
    else if (kind == "Gradient" && value.is_null())
    {
        Gradient gradient;
        transfer.Transfer(gradient, "value");
    }
    else if (kind == "AnimationCurve" && value.is_null())
    {
        AnimationCurve curve;
        transfer.Transfer(curve, "value");
    }
    else if (kind == "AnimationCurve")
    {
        // {"keys": [[time, value, inSlope, outSlope], ...], "preWrapMode": n, "postWrapMode": n},
        // wrap modes as scripts number them.
        AnimationCurve curve;
        // "keys" is required, unlike the wrap modes: without it at throws, and WriteLayoutValue
        // reports the field. An empty list gives a curve without keys.
        for (const json& key : value.at("keys"))
        {
            const auto f = Floats<4>(key);
            curve.AddKey(Keyframe(f[0], f[1], f[2], f[3]));
        }
        curve.SetPreInfinity(value.value("preWrapMode", 8));
        curve.SetPostInfinity(value.value("postWrapMode", 8));
        transfer.Transfer(curve, "value");
    }
    else if (kind == "GUIStyle")
    {
        // Null stands for a default style, which still has to be written in full because the
        // stored form has no marker for an absent one.
        GUIStyle style = value.is_null() ? GUIStyle() : DescribedStyle(value, resolve);
        transfer.Transfer(style, "value");
    }
    else if (kind == "reference")
    {
        ScriptPPtr reference = Reference(value, resolve);
        transfer.Transfer(reference, "value");
    }
    else
    {
        throw std::runtime_error("unknown script field kind '" + kind + "'");
    }
}
// Kinds of array elements the engine stores as one block: bytes, followed by alignment.
bool IsByteKind(const std::string& kind)
{
    return kind == "bool" || kind == "byte";
}

// Declared ahead because the two functions recurse into each other: an object's fields are values,
// and a value may be an object.
void WriteLayoutValue(const json& field, const json& value, const std::string& path, BinaryWriteTransfer& transfer,
                      const ResolveDescribedReference& resolve);

// Writes one object's fields in layout order. An empty values object is valid and writes the
// defaults throughout; null or a list is refused.
void WriteLayoutFields(const json& layout, const json& values, const std::string& path, BinaryWriteTransfer& transfer,
                       const ResolveDescribedReference& resolve)
{
    if (!values.is_object())
        throw std::runtime_error("field '" + path + "': expected an object of fields, got " + values.dump());
    // Unknown names are looked for before the first field of this object is written. The loop
    // below goes by the layout and would otherwise pass over a misspelt name without a word,
    // storing the default instead.
    std::vector<std::string> names;
    for (const json& field : layout)
        names.push_back(field.at("name").get<std::string>());
    // The root has an empty path, so its fields are called "speed" and not ".speed"; a field
    // within "items[1]" becomes "items[1].speed".
    const std::string prefix = path.empty() ? std::string() : path + ".";
    for (const auto& [key, item] : values.items())
        if (std::find(names.begin(), names.end(), key) == names.end())
            throw std::runtime_error("field '" + prefix + key + "': no such field");
    for (const json& field : layout)
    {
        const std::string& name = field.at("name").get_ref<const std::string&>();
        const auto named = values.find(name);
        // A name given with null counts as given: null goes to the field's kind and does not
        // select the default. The default takes the same route as a described value, so its shape
        // is checked too.
        WriteLayoutValue(field, named != values.end() ? *named : field.at("default"), prefix + name, transfer, resolve);
    }
}

// Writes one field or array element. Layout entries with a "name" are fields; an array's "element"
// is told apart by having none, which decides how bytes are aligned.
void WriteLayoutValue(const json& field, const json& value, const std::string& path, BinaryWriteTransfer& transfer,
                      const ResolveDescribedReference& resolve)
{
    const std::string& kind = field.at("kind").get_ref<const std::string&>();
    try
    {
        // The plain kinds take no value of another shape (2.5 for an int would be cut silently).
        const bool shaped = (kind == "bool" && value.is_boolean()) ||
                            ((kind == "int" || kind == "byte") && value.is_number_integer()) ||
                            ((kind == "float" || kind == "double") && value.is_number()) ||
                            (kind == "string" && value.is_string()) ||
                            (kind != "bool" && kind != "int" && kind != "byte" && kind != "float" && kind != "double" &&
                             kind != "string");
        if (!shaped)
            throw std::runtime_error("a value of the wrong shape: " + value.dump());
        if (kind == "object")
        {
            WriteLayoutFields(field.at("fields"), value, path, transfer, resolve);
        }
        else if (kind == "array")
        {
            if (!value.is_array())
                throw std::runtime_error("expected a list, got " + value.dump());
            const json& element = field.at("element");
            // The count precedes the elements and is written for an empty list as well. For
            // example, three bools give the count 3, three adjacent bytes, then one alignment;
            // three ints need no alignment after them.
            int32_t count = int32_t(value.size());
            transfer.WriteCount32(count);
            for (size_t i = 0; i < value.size(); ++i)
                WriteLayoutValue(element, value[i], path + "[" + std::to_string(i) + "]", transfer, resolve);
            if (IsByteKind(element.at("kind").get<std::string>()))
                transfer.Align();
        }
        else if (IsByteKind(kind) && field.contains("name"))
        {
            WriteValue(kind, value, transfer, resolve);
        }
        else if (IsByteKind(kind))
        {
            // An array's bytes lie together; the array aligns once after them.
            uint8_t byte = kind == "bool" ? (value.get<bool>() ? 1 : 0) : value.get<uint8_t>();
            transfer.Transfer(byte, "value");
        }
        else
        {
            WriteValue(kind, value, transfer, resolve);
        }
    }
    catch (const nlohmann::json::exception&)
    {
        throw std::runtime_error("field '" + path + "' (" + kind + "): a value of the wrong shape: " + value.dump());
    }
    catch (const std::runtime_error& error)
    {
        // An error from a deeper level already names the innermost field, so it passes unchanged.
        // Without this test a fault in "items[1].size" would be wrapped again for "items[1]" and
        // once more for "items".
        if (std::string(error.what()).starts_with("field '"))
            throw;
        throw std::runtime_error("field '" + path + "' (" + kind + "): " + error.what());
    }
}
} // namespace

// The empty path marks the root, so messages name top-level fields without a prefix.
void WriteScriptFieldsByName(const json& layout, const json& values, BinaryWriteTransfer& transfer,
                             const ResolveDescribedReference& resolve)
{
    WriteLayoutFields(layout, values, std::string(), transfer, resolve);
}

} // namespace Tarne
