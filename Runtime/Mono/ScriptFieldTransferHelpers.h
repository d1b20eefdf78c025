#pragma once
// What the script field walk and its array transfers share: opening a field's node in whichever
// visitor runs, reading and storing managed field values, creating missing objects, and the rule
// for classes that may be nested. Internal to the script field serializer.

#include "Runtime/Mono/ScriptFieldSerialization.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TypeTree.h"

#include <cstdint>
#include <string_view>

namespace Tarne::ScriptFields
{
// Mono field attribute and type flags that decide eligibility.
constexpr uint32_t kFieldStatic = 0x10;
constexpr uint32_t kFieldInitOnly = 0x20;
constexpr uint32_t kFieldNotSerialized = 0x80;
constexpr uint32_t kTypeAbstract = 0x80;
constexpr uint32_t kTypeSerializable = 0x2000;

// The LayerMask's stored form: one word of bits.
struct BitField
{
    uint32_t m_Bits = 0;
};

// Opens the node of a field in the type tree, and pushes its flags in the remap; the binary
// transfers have nothing to open.
template <class TransferFunction>
void BeginFieldNode(TransferFunction& transfer, const char* name, std::string_view type, void* address,
                    uint32_t metaFlags)
{
    if constexpr (TransferFunction::IsBuildingTypeTree())
        transfer.BeginNode(name, type, address, metaFlags);
    else if constexpr (TransferFunction::IsRemapping())
        transfer.PushFieldFlags(metaFlags);
}

template <class TransferFunction>
void EndFieldNode(TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsBuildingTypeTree())
        transfer.EndNode();
    else if constexpr (TransferFunction::IsRemapping())
        transfer.PopFieldFlags();
}

// Whether the transfer stores into the script's fields: a read does, a remap only when it writes
// back; a write, a type tree and a collecting walk only look at them.
template <class TransferFunction>
bool StoresIntoScript(const TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsRemapping())
        return transfer.IsWritingBack();
    else
    {
        (void)transfer;
        return TransferFunction::IsReading();
    }
}

// The last node a type-tree transfer added stands for the managed field at address (its value was
// transferred through a native copy).
template <class TransferFunction>
void PointLastNodeAt(TransferFunction& transfer, void* address)
{
    if constexpr (TransferFunction::IsBuildingTypeTree())
    {
        TypeTree& active = transfer.GetActiveNode();
        if (!active.m_Children.empty())
            active.m_Children.back().m_DirectPtr = address;
    }
    (void)transfer;
    (void)address;
}

// The address of a field's value in the instance; without an instance (type trees of array
// elements) a zeroed scratch large enough for every value type the walk reads.
void* FieldAddress(ScriptingObjectPtr instance, MonoClassField* field);

ScriptingObjectPtr GetFieldObject(ScriptingObjectPtr instance, MonoClassField* field);
// value may be null; stored with the runtime's write barrier.
void SetFieldObject(ScriptingObjectPtr instance, MonoClassField* field, ScriptingObjectPtr value);

// A new object of the class, initialised by its parameterless constructor (an exception it throws
// is logged and the object used as constructed).
ScriptingObjectPtr NewInitializedObject(ScriptingClassPtr klass);
// Null without an instance; else the field's value, created, initialised and stored when null.
ScriptingObjectPtr GetOrCreateFieldObject(ScriptingClassPtr klass, MonoClassField* field, ScriptingObjectPtr instance);
// The native record of a handle object (its first instance field); null for null or a handle whose
// native side was never made.
void* NativeRecordOf(ScriptingObjectPtr object);

// The managed object of an instance id, or null when there is none or it is not an instance of
// the field's class.
ScriptingObjectPtr ResolveManagedReference(int instanceID, ScriptingClassPtr fieldClass, bool threadedLoad);

// Serializable (type flag), not abstract, not from the core library, and from a loaded script
// assembly.
bool IsNestableClass(ScriptingClassPtr klass);

bool IsDelegateClass(ScriptingClassPtr klass, const CommonScriptingClasses& common);

// The walk's entry for one array (code 29) or generic-instance (code 21) field.
template <class TransferFunction>
void TransferScriptArrayField(ScriptingObjectPtr instance, MonoClassField* field, const char* name,
                              const ScriptFieldContext& context, TransferFunction& transfer, MonoType* fieldType,
                              int typeCode);
} // namespace Tarne::ScriptFields

namespace Tarne
{
template <>
struct SerializeTraits<ScriptFields::BitField>
{
    static constexpr SerializeKind kKind = SerializeKind::Class;
    static constexpr int kMinimumStoredSize = 4;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kIsMemoryBlittable = true;
    static std::string_view GetTypeString() { return "BitField"; }
    template <class TransferFunction>
    static void Transfer(ScriptFields::BitField& bits, TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(bits.m_Bits, "m_Bits");
    }
};
} // namespace Tarne
