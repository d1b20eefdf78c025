#include "Tools/SampleProjectBuilder/ScriptFieldValues.h"

#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Mono/GUIStyleFieldFormat.h"
#include "Runtime/Mono/ScriptPPtr.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
using nlohmann::json;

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

ScriptPPtr Reference(const json& value, const ResolveDescribedReference& resolve)
{
    return ScriptPPtr{value.is_null() ? 0 : resolve(value)};
}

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
    static const char* const kStates[GUIStyle::kStateCount] = {"normal",   "hover",   "active",   "focused",
                                                               "onNormal", "onHover", "onActive", "onFocused"};
    for (int i = 0; i < GUIStyle::kStateCount; ++i)
    {
        if (!value.contains(kStates[i]))
            continue;
        const json& state = value.at(kStates[i]);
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

void WriteValue(const std::string& kind, const json& value, BinaryWriteTransfer& transfer,
                const ResolveDescribedReference& resolve)
{
    if (kind == "bool" || kind == "byte")
    {
        uint8_t byte = kind == "bool" ? (value.get<bool>() ? 1 : 0) : value.get<uint8_t>();
        transfer.Transfer(byte, "value");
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
        uint32_t bits = value.get<uint32_t>();
        transfer.Transfer(bits, "value");
    }
    else if (kind == "AnimationCurve")
    {
        // {"keys": [[time, value, inSlope, outSlope], ...], "preWrapMode": n, "postWrapMode": n},
        // wrap modes as scripts number them.
        AnimationCurve curve;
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
        GUIStyle style = DescribedStyle(value, resolve);
        transfer.Transfer(style, "value");
    }
    else if (kind == "GUIStyles")
    {
        std::vector<GUIStyle> styles;
        for (const json& element : value)
            styles.push_back(DescribedStyle(element, resolve));
        transfer.Transfer(styles, "value");
    }
    else if (kind == "reference")
    {
        ScriptPPtr reference = Reference(value, resolve);
        transfer.Transfer(reference, "value");
    }
    else if (kind == "bools" || kind == "bytes")
    {
        std::vector<uint8_t> bytes;
        for (const json& element : value)
            bytes.push_back(kind == "bools" ? (element.get<bool>() ? 1 : 0) : element.get<uint8_t>());
        transfer.Transfer(bytes, "value");
    }
    else if (kind == "ints")
    {
        std::vector<int32_t> numbers = value.get<std::vector<int32_t>>();
        transfer.Transfer(numbers, "value");
    }
    else if (kind == "floats")
    {
        std::vector<float> numbers = value.get<std::vector<float>>();
        transfer.Transfer(numbers, "value");
    }
    else if (kind == "strings")
    {
        std::vector<std::string> texts = value.get<std::vector<std::string>>();
        transfer.Transfer(texts, "value");
    }
    else if (kind == "references")
    {
        std::vector<ScriptPPtr> references;
        for (const json& element : value)
            references.push_back(Reference(element, resolve));
        transfer.Transfer(references, "value");
    }
    else
    {
        throw std::runtime_error("unknown script field kind '" + kind + "'");
    }
}
} // namespace

void WriteScriptFieldValues(const json& values, BinaryWriteTransfer& transfer, const ResolveDescribedReference& resolve)
{
    for (const json& value : values)
    {
        if (!value.is_object() || value.size() != 1)
            throw std::runtime_error("a script field value names one kind: " + value.dump());
        WriteValue(value.begin().key(), value.begin().value(), transfer, resolve);
    }
}
} // namespace Tarne
