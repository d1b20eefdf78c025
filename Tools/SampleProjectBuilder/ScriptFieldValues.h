#pragma once
// Described values of a script's stored fields, written in their stored form without a script
// runtime. The description lists the values in the order the script declares its stored fields;
// each value is an object with one key naming its kind:
//     {"bool": true} {"byte": 7} {"int": 12} {"float": 2.5} {"double": 0.5} {"string": "text"}
//     {"Vector2": [x, y]} {"Vector3": [x, y, z]} {"Vector4" | "Quaternion" | "Color" | "Rect": [4 numbers]}
//     {"Color32": [r, g, b, a]} {"LayerMask": bits} {"reference": <object reference or null>}
//     {"GUIStyle": {"name": text, "font": <reference>, "fontSize": n, "padding": [l, r, t, b]}}
//     {"bools" | "bytes" | "ints" | "floats" | "strings": [...]} {"references": [...]}
// Arrays and List<T> fields are stored alike.

#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Tools/SampleProjectBuilder/DescribedFields.h"

#include <nlohmann/json.hpp>

namespace Tarne
{
// Throws std::runtime_error for a value of an unknown kind.
void WriteScriptFieldValues(const nlohmann::json& values, BinaryWriteTransfer& transfer,
                            const ResolveDescribedReference& resolve);

// The same values by field name. layout: the class's stored fields in order, as
// Tools/GameContent/ScriptFields.cs lists them ({"name", "kind", "default"}, nested objects with
// their "fields", arrays with their "element"); each is written from values[name], or its
// default where values does not name it. A value takes the form of its kind above ("Vector3":
// [x, y, z], "reference": a reference or null), a nested object is an object by name and an array
// a list. Throws std::runtime_error naming the field for a name the class does not store or a
// value of the wrong shape.
void WriteScriptFieldsByName(const nlohmann::json& layout, const nlohmann::json& values, BinaryWriteTransfer& transfer,
                             const ResolveDescribedReference& resolve);
} // namespace Tarne
