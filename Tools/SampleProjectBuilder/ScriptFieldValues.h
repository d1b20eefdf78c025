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

#include <nlohmann/json.hpp>

#include <functional>

namespace Tarne
{
// The instance id of a described object reference.
using ResolveDescribedReference = std::function<int(const nlohmann::json& reference)>;

// Throws std::runtime_error for a value of an unknown kind.
void WriteScriptFieldValues(const nlohmann::json& values, BinaryWriteTransfer& transfer,
                            const ResolveDescribedReference& resolve);
} // namespace Tarne
