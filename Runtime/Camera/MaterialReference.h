#pragma once
// Material comes with the material system; until then its references are stored by name and id
// only. Every file of this folder that transfers a PPtr<Material> includes this first.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/SerializeTraits.h"

#include <string_view>

namespace Tarne
{
class Material;

template <>
struct SerializeTraits<PPtr<Material>> : ReferenceSerializeTraits<PPtr<Material>>
{
    static std::string_view GetTypeString() { return "PPtr<Material>"; }
    static int GetInstanceID(const PPtr<Material>& reference) { return reference.GetInstanceID(); }
    static void SetInstanceID(PPtr<Material>& reference, int instanceID) { reference.SetInstanceID(instanceID); }
};
} // namespace Tarne
