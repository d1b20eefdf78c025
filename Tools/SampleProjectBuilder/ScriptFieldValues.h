#pragma once
// Described values of a script's stored fields, written in their stored form without a script
// runtime, by field name in the order the script stores them. A value's form follows its field's
// kind:
//     bool: true   byte, int: 12   float, double: 2.5   string: "text"
//     Vector2: [x, y]   Vector3: [x, y, z]   Vector4, Quaternion, Color, Rect: [4 numbers]
//     Color32: [r, g, b, a]   LayerMask: bits   RectOffset: [l, r, t, b]   Matrix4x4: [16 numbers]
//     Bounds: [centre, extents]   reference: <object reference or null>
//     GUIStyle: {"name": text, "font": <reference>, "fontSize": n, "padding": [l, r, t, b], ...}
//     AnimationCurve: {"keys": [[time, value, in, out], ...], "preWrapMode", "postWrapMode"}
// Arrays and List<T> fields are lists of their elements' forms; nested objects are objects by name.

#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Tools/SampleProjectBuilder/DescribedFields.h"

#include <nlohmann/json.hpp>

namespace Tarne
{
// Writes the values by field name. layout: the class's stored fields in order, as
// Tools/GameContent/ScriptFields.cs lists them ({"name", "kind", "default"}, nested objects with
// their "fields", arrays with their "element"); each is written from values[name], or its
// default where values does not name it. Throws std::runtime_error naming the field for a name the class does not store or a
// value of the wrong shape.
void WriteScriptFieldsByName(const nlohmann::json& layout, const nlohmann::json& values, BinaryWriteTransfer& transfer,
                             const ResolveDescribedReference& resolve);
} // namespace Tarne
