#pragma once
// A reference held as a bare instance id whose type name is chosen where it is transferred
// ("PPtr<$Enemy>" for a script field, "PPtr<Texture2D>" for a style's background). Stored like
// every PPtr: two int32, converted between instance id and (file id, path id) by the transfer.

#include "Runtime/Serialize/SerializeTraits.h"

#include <string>
#include <string_view>

namespace Tarne
{
struct ScriptPPtr
{
    int instanceID = 0; // 0 for none
};

template <>
struct SerializeTraits<ScriptPPtr> : ReferenceSerializeTraits<ScriptPPtr>
{
    static std::string_view GetTypeString() { return "PPtr<Object>"; }
    static int GetInstanceID(const ScriptPPtr& reference) { return reference.instanceID; }
    static void SetInstanceID(ScriptPPtr& reference, int instanceID) { reference.instanceID = instanceID; }
};

// "PPtr<$" + the managed class name + ">". The name is kept whole, however long.
inline std::string MakeScriptPPtrTypeName(std::string_view className)
{
    std::string name;
    name.reserve(className.size() + 7);
    name.append("PPtr<$").append(className).append(">");
    return name;
}
} // namespace Tarne
