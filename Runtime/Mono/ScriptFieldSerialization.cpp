/*
 * Walks the serialized fields of a managed script object and hands each one to a visitor: binary
 * read, binary write, type tree or id remap. TransferScriptFields handles one class level at a
 * time, first recursing into the base class, then enumerating the level's own fields, filtering
 * them by flags and attributes and branching on the Mono type code. Plain values are transferred
 * at their address inside the object, while strings and object references go through a native
 * copy, and curves, gradients and styles through their native record. A field of a serializable
 * script class opens a further level with a context of its own, one deeper. The stream carries
 * values in walk order, so the choice to skip a field has to come out the same for the read as for
 * the write.
 */
#include "Runtime/Mono/ScriptFieldSerialization.h"

#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Mono/GUIStyleFieldFormat.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/PendingScriptReferences.h"
#include "Runtime/Mono/ScriptFieldTransferHelpers.h"
#include "Runtime/Mono/ScriptPPtr.h"
#include "Runtime/Scripting/ScriptingHandle.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLayout.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingThreadAttachment.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/TransferFunctions/GradientTransfer.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

#include <cstring>
#include <string>

namespace Tarne
{
// Looks at the mark of this one class. Callers ask again for each base level and each nested class
// and put the answer into that level's context.
bool HasSerializePrivateVariables(ScriptingClassPtr klass, const CommonScriptingClasses& common)
{
    ScriptingClassPtr attribute = common.Class(kCommonSerializePrivateVariables);
    if (klass == nullptr || attribute == nullptr)
        return false;
    // Reading attributes loads their classes under the runtime's lock.
    Scripting::RuntimeCallScope running;
    // Null here means the class has no attributes at all. Otherwise the runtime hands out an info
    // block that has to be given back with mono_custom_attrs_free, so no return may be added
    // between here and that call.
    MonoCustomAttrInfo* attributes = mono_custom_attrs_from_class(klass);
    if (attributes == nullptr)
        return false;
    const bool has = mono_custom_attrs_has_attr(attributes, attribute);
    mono_custom_attrs_free(attributes);
    return has;
}

// klass must be the class that declares the field, because Mono finds the field's metadata through
// it. The walk meets this by passing the class whose own fields it is enumerating.
bool FieldHasAttribute(ScriptingClassPtr klass, MonoClassField* field, ScriptingClassPtr attributeClass)
{
    if (attributeClass == nullptr)
        return false;
    Scripting::RuntimeCallScope running;
    MonoCustomAttrInfo* attributes = mono_custom_attrs_from_field(klass, field);
    if (attributes == nullptr)
        return false;
    const bool has = mono_custom_attrs_has_attr(attributes, attributeClass);
    mono_custom_attrs_free(attributes);
    return has;
}

ScriptFieldContext MakeScriptFieldContext(ScriptingObjectPtr instance, ScriptingClassPtr klass)
{
    ScriptFieldContext context;
    ScriptingManager* manager = GetScriptingManagerPtr();
    // The default context returned here has null commonClasses, which is what
    // TransferScriptInstance tests before starting. The walk itself dereferences that pointer
    // without a check.
    if (manager == nullptr)
        return context;
    context.instance = instance;
    context.klass = klass;
    context.commonClasses = &manager->GetCommonClasses();
    context.serializePrivate = HasSerializePrivateVariables(klass, *context.commonClasses);
    return context;
}

namespace ScriptFields
{
// Mono's field offset counts from the start of the object, header included, so it is added to the
// object pointer as it is. Writes through the result bypass the runtime's write barrier: use it
// for plain values and store object references with SetFieldObject.
void* FieldAddress(ScriptingObjectPtr instance, MonoClassField* field)
{
    // A Matrix4x4 (64 bytes) is the largest value the walk reads in place.
    alignas(16) static thread_local unsigned char scratch[64];
    if (instance == nullptr)
    {
        // The scratch is shared by all calls on a thread and an earlier transfer may have written
        // to it, so it is cleared each time. Two such addresses cannot be held at once: both would
        // name the same 64 bytes.
        std::memset(scratch, 0, sizeof(scratch));
        return scratch;
    }
    return reinterpret_cast<char*>(instance) + mono_field_get_offset(field);
}

ScriptingObjectPtr GetFieldObject(ScriptingObjectPtr instance, MonoClassField* field)
{
    if (instance == nullptr)
        return nullptr;
    MonoObject* value = nullptr;
    // For a field of reference type the runtime copies the object pointer into the variable, hence
    // the address of value. The setter below takes the object pointer itself.
    mono_field_get_value(instance, field, &value);
    return value;
}

void SetFieldObject(ScriptingObjectPtr instance, MonoClassField* field, ScriptingObjectPtr value)
{
    if (instance != nullptr)
        mono_field_set_value(instance, field, value);
}

ScriptingObjectPtr NewInitializedObject(ScriptingClassPtr klass)
{
    // mono_object_new only allocates zeroed memory. Field initialisers are compiled into the
    // constructor, so without the next call the object would lack the defaults written in the
    // script.
    MonoObject* object = mono_object_new(mono_domain_get(), klass);
    Scripting::RunDefaultConstructorAndLog(object);
    return object;
}

// An object already in the field is kept and filled in place, so other managed references to it
// stay valid. A new one is of the field's declared class, not of a subclass that might have been
// there earlier.
ScriptingObjectPtr GetOrCreateFieldObject(ScriptingClassPtr klass, MonoClassField* field, ScriptingObjectPtr instance)
{
    if (instance == nullptr)
        return nullptr;
    MonoObject* value = GetFieldObject(instance, field);
    if (value != nullptr)
        return value;
    value = NewInitializedObject(klass);
    SetFieldObject(instance, field, value);
    return value;
}

// The pointer carries no type. The caller casts it to the record that belongs to the field's
// class, so the pairs in TransferClassTypedField are what keeps that cast right.
void* NativeRecordOf(ScriptingObjectPtr object)
{
    return Scripting::GetHandlePointer<void>(object);
}

ScriptingObjectPtr ResolveManagedReference(int instanceID, ScriptingClassPtr fieldClass, bool threadedLoad)
{
    // Id 0 stands for no reference and needs no lookup.
    if (instanceID == 0)
        return nullptr;
    MonoObject* object = Scripting::InstanceIDToManagedObject(instanceID, threadedLoad);
    // A stored reference to an object of another class (a changed script, damaged data) must not
    // put an object of the wrong type into a typed managed field.
    if (object == nullptr || mono_object_isinst(object, fieldClass) == nullptr)
        return nullptr;
    return object;
}

bool IsNestableClass(ScriptingClassPtr klass)
{
    // An abstract class cannot stand for an object of its own.
    const uint32_t flags = mono_class_get_flags(klass);
    // Tests the type attribute bits: 0x102001 has 0x2000 set and 0x80 clear and passes, while
    // 0x102081 has the abstract bit and is refused.
    if ((flags & kTypeSerializable) == 0 || (flags & kTypeAbstract) != 0)
        return false;
    MonoImage* image = mono_class_get_image(klass);
    // Many core library classes carry the serializable flag too, so the flag alone would let the
    // walk into the runtime's own collections.
    if (image == mono_get_corlib())
        return false;
    MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr && manager->GetAssemblyIndexFromImage(image) != -1;
}

bool IsDelegateClass(ScriptingClassPtr klass, const CommonScriptingClasses& common)
{
    // Delegates declared in C# derive from MulticastDelegate. The final false leaves interfaces
    // out of the subclass test.
    ScriptingClassPtr delegate = common.Class(kCommonMulticastDelegate);
    return delegate != nullptr && (klass == delegate || mono_class_is_subclass_of(klass, delegate, false));
}
} // namespace ScriptFields

namespace
{
using namespace ScriptFields;

// Values stored as they lie in the instance.
template <class Value, class TransferFunction>
void TransferInPlace(TransferFunction& transfer, void* address, const char* name, std::string_view type,
                     uint32_t metaFlags)
{
    // The cast is unchecked, so Value must have the size of the managed field: four bytes for an
    // int, eight for a double.
    transfer.TransferWithTypeString(*static_cast<Value*>(address), name, type, metaFlags);
}

template <class Value, class TransferFunction>
void TransferValueTypeInPlace(TransferFunction& transfer, void* address, const char* name, uint32_t metaFlags)
{
    transfer.Transfer(*static_cast<Value*>(address), name, metaFlags);
}

template <class TransferFunction>
void TransferByteField(TransferFunction& transfer, void* address, const char* name, uint32_t metaFlags, bool isBool)
{
    // Bool and byte share one stored form, a single byte followed by alignment. The isBool flag
    // matters to a read alone: a stored 2 becomes 1 for a bool but stays 2 for a byte.
    uint8_t& value = *static_cast<uint8_t*>(address);
    transfer.TransferWithTypeString(value, name, "UInt8", metaFlags);
    // A managed bool must hold 0 or 1 whatever byte the stream had.
    if constexpr (TransferFunction::IsReading())
    {
        if (isBool)
            value = value != 0 ? 1 : 0;
    }
    // Read and write both align after the byte, so an int that follows is looked for where it was
    // put.
    transfer.Align();
}

template <class TransferFunction>
void TransferStringField(TransferFunction& transfer, ScriptingObjectPtr instance, MonoClassField* field,
                         const char* name)
{
    // Text holds no object ids, so the remap has nothing to do.
    if constexpr (TransferFunction::IsRemapping())
    {
        return;
    }
    else
    {
        // A managed string cannot be transferred in place, so it travels through this copy. A
        // write fills it from the field first; a type tree describes it empty; a read turns it
        // into a new managed string afterwards.
        std::string text;
        if constexpr (TransferFunction::IsWriting())
            text = MonoStringToStdString(reinterpret_cast<MonoString*>(GetFieldObject(instance, field)));
        transfer.Transfer(text, name, kScriptFieldMetaFlags);
        // text dies on return, so the type tree's node is pointed at the field instead. Without an
        // instance it gets null, not the shared scratch that FieldAddress would return.
        PointLastNodeAt(transfer, instance != nullptr ? FieldAddress(instance, field) : nullptr);
        if constexpr (TransferFunction::IsReading())
            SetFieldObject(instance, field, reinterpret_cast<MonoObject*>(MonoStringNew(text)));
    }
}

template <class TransferFunction>
void TransferReferenceField(TransferFunction& transfer, ScriptingObjectPtr instance, MonoClassField* field,
                            ScriptingClassPtr fieldClass, const char* name)
{
    // A reference travels as an instance id. A read starts from an empty one, as the field's
    // present value is about to be replaced; the other visitors load the id of the object now in
    // the field.
    ScriptPPtr reference;
    if constexpr (!TransferFunction::IsReading())
    {
        if (MonoObject* value = GetFieldObject(instance, field))
            reference.instanceID = Scripting::GetInstanceIdOfManaged(value);
    }
    if constexpr (TransferFunction::IsBuildingTypeTree())
    {
        transfer.TransferWithTypeString(reference, name, MakeScriptPPtrTypeName(mono_class_get_name(fieldClass)),
                                        kScriptFieldMetaFlags);
        PointLastNodeAt(transfer, instance != nullptr ? FieldAddress(instance, field) : nullptr);
    }
    else
    {
        transfer.TransferWithTypeString(reference, name, std::string_view(), kScriptFieldMetaFlags);
    }
    // After a read, or a remap that writes back, the id may differ from the one loaded, so it is
    // resolved to an object again and the field overwritten, with null if nothing suitable is
    // found.
    const bool store = StoresIntoScript(transfer);
    if (store)
    {
        const bool threaded = transfer.HasOption(TransferOptionThreadedLoad);
        ScriptingObjectPtr target = ResolveManagedReference(reference.instanceID, fieldClass, threaded);
        SetFieldObject(instance, field, target);
        // Null covers id 0, an object that is not there and one of the wrong class; a read hands
        // each of these cases to PendingScriptReferences. A remap does not, and leaves the field
        // null.
        if (TransferFunction::IsReading() && target == nullptr)
            PendingScriptReferences::Defer(instance, field, -1, reference.instanceID, fieldClass);
    }
}

// A managed object whose native counterpart holds its stored state. A handle whose native side
// does not exist yet is described and written as a default record, and what is read for it is
// dropped. Only a transfer that stores into the script makes a null field's object: one that
// only reads it (a write, the unused-assets walk for references) leaves the field null, or a
// script's curve left unset would come back as a curve without keys, which evaluates to 0.
template <class Record, class TransferFunction>
void TransferNativeBackedField(TransferFunction& transfer, ScriptingClassPtr fieldClass, MonoClassField* field,
                               ScriptingObjectPtr instance, const char* name)
{
    const bool store = StoresIntoScript(transfer);
    MonoObject* object = store ? GetOrCreateFieldObject(fieldClass, field, instance) : GetFieldObject(instance, field);
    Record* record = static_cast<Record*>(NativeRecordOf(object));
    // Stands in when there is no native record, so the same amount of data passes through the
    // stream and the fields after this one stay in step.
    Record scratch{};
    transfer.Transfer(record != nullptr ? *record : scratch, name, kScriptFieldMetaFlags);
    // The node would otherwise refer to scratch, which ends with this call.
    if (record == nullptr)
        PointLastNodeAt(transfer, nullptr);
}

// Nested objects of serializable classes of the script assemblies. Without a parent instance
// (type trees of array elements) the object is made afresh and neither initialised nor stored.
bool PrepareNestedScriptObject(MonoClassField* field, ScriptingClassPtr klass, ScriptingObjectPtr parent,
                               const ScriptFieldContext& context, ScriptFieldContext& nested)
{
    // Refusal depends on the class alone, so a field skipped here is skipped by each visitor.
    if (!IsNestableClass(klass))
        return false;
    // With a parent, a null field gets a new object whichever visitor runs, a write included. Null
    // is therefore not a stored state for nested objects: the write emits the fields of a default
    // object, which the read then expects.
    MonoObject* object = parent != nullptr ? GetOrCreateFieldObject(klass, field, parent)
                                           : mono_object_new(mono_domain_get(), klass);
    nested.instance = object;
    nested.klass = klass;
    nested.serializePrivate = HasSerializePrivateVariables(klass, *context.commonClasses);
    nested.commonClasses = context.commonClasses;
    nested.depth = context.depth + 1;
    return object != nullptr;
}

template <class TransferFunction>
void ApplyTransferredGUIStyle(const ScriptFieldContext& context, TransferFunction& transfer)
{
    // Called at the end of each class level but acts only where the level's class is GUIStyle
    // itself. It has to follow the field loop, so that the managed Apply method sees the values
    // just stored. A script's field of type GUIStyle opens no level and goes through its native
    // record.
    const bool apply = StoresIntoScript(transfer);
    if (!apply || context.instance == nullptr || context.klass != context.commonClasses->Class(kCommonGUIStyle))
        return;
    ScriptingManager* manager = GetScriptingManagerPtr();
    if (manager == nullptr)
        return;
    ScriptingInvocation invocation(manager->GetMethodRegistry(), context.klass, "Apply");
    if (invocation.method == nullptr)
        return;
    invocation.object = context.instance;
    invocation.Invoke();
}

enum class FieldOutcome
{
    kNext,     // go on with the next field
    kEndLevel, // the nesting limit: no further field of this level
};

template <class TransferFunction>
FieldOutcome TransferClassTypedField(const ScriptFieldContext& context, TransferFunction& transfer,
                                     MonoClassField* field, ScriptingClassPtr fieldClass, const char* name)
{
    // The order of the tests matters: nesting is the fallback, so the kinds with a stored form of
    // their own must be recognised before it. A field that ends up not stored still returns kNext.
    const CommonScriptingClasses& common = *context.commonClasses;
    if (IsDelegateClass(fieldClass, common))
        return FieldOutcome::kNext;
    // Any result but -1 means the class maps to a native engine class. Such objects are stored by
    // id and must not reach the nesting code, which would copy their fields into this script.
    if (Scripting::ClassIDForManagedClass(fieldClass) != -1)
    {
        TransferReferenceField(transfer, context.instance, field, fieldClass, name);
        return FieldOutcome::kNext;
    }
    // These tests compare class identity, so a subclass does not match. A common class that was
    // not found is null and matches no field.
    if (fieldClass == common.Class(kCommonAnimationCurve))
    {
        TransferNativeBackedField<AnimationCurve>(transfer, fieldClass, field, context.instance, name);
        return FieldOutcome::kNext;
    }
    if (fieldClass == common.Class(kCommonGradient))
    {
        TransferNativeBackedField<Gradient>(transfer, fieldClass, field, context.instance, name);
        return FieldOutcome::kNext;
    }
    if (fieldClass == common.Class(kCommonRectOffset))
    {
        TransferNativeBackedField<RectOffset>(transfer, fieldClass, field, context.instance, name);
        return FieldOutcome::kNext;
    }
    if (fieldClass == common.Class(kCommonGUIStyle))
    {
        TransferNativeBackedField<GUIStyle>(transfer, fieldClass, field, context.instance, name);
        return FieldOutcome::kNext;
    }
    // A field of the level's own class, such as a next pointer in a list node, is left out. Longer
    // cycles, A holding B holding A, are ended by the depth limit below.
    if (fieldClass == context.klass)
        return FieldOutcome::kNext;
    // Depths 0 to 7 may open a nested object, so the deepest one has depth 8. It transfers its
    // fields up to the first that reaches this test, then drops the rest, plain ints included. The
    // test comes before IsNestableClass, so a field of a class that could not be nested ends the
    // level as well.
    if (context.depth > kMaxScriptFieldNestingDepth)
        return FieldOutcome::kEndLevel;
    ScriptFieldContext nested;
    if (!PrepareNestedScriptObject(field, fieldClass, context.instance, context, nested))
        return FieldOutcome::kNext;
    void* address = context.instance != nullptr ? FieldAddress(context.instance, field) : nullptr;
    BeginFieldNode(transfer, name, mono_class_get_name(fieldClass), address, kScriptFieldMetaFlags);
    // The nested level may stop early at the limit, but it returns here in either case, so the
    // node opened above is closed.
    TransferScriptFields(nested, transfer);
    EndFieldNode(transfer);
    return FieldOutcome::kNext;
}

template <class TransferFunction>
void TransferValueTypeField(const ScriptFieldContext& context, TransferFunction& transfer, MonoClassField* field,
                            ScriptingClassPtr fieldClass, const char* name)
{
    const CommonScriptingClasses& common = *context.commonClasses;
    // Without an instance this is the zeroed scratch. A new structure in the list below must match
    // its managed counterpart in size and member order and fit in 64 bytes, which Matrix4x4 with
    // its 16 floats fills exactly.
    void* address = FieldAddress(context.instance, field);
    constexpr uint32_t flags = kScriptFieldMetaFlags;
    if (fieldClass == common.Class(kCommonVector2))
        TransferValueTypeInPlace<Vector2f>(transfer, address, name, flags);
    else if (fieldClass == common.Class(kCommonVector3))
        TransferValueTypeInPlace<Vector3f>(transfer, address, name, flags);
    else if (fieldClass == common.Class(kCommonVector4))
        TransferValueTypeInPlace<Vector4f>(transfer, address, name, flags);
    else if (fieldClass == common.Class(kCommonRect))
        TransferValueTypeInPlace<Rectf>(transfer, address, name, flags);
    else if (fieldClass == common.Class(kCommonQuaternion))
        TransferValueTypeInPlace<Quaternionf>(transfer, address, name, flags);
    else if (fieldClass == common.Class(kCommonMatrix4x4))
        TransferValueTypeInPlace<Matrix4x4f>(transfer, address, name, flags);
    else if (fieldClass == common.Class(kCommonBounds))
        TransferValueTypeInPlace<AABB>(transfer, address, name, flags);
    else if (fieldClass == common.Class(kCommonColor))
        TransferValueTypeInPlace<ColorRGBAf>(transfer, address, name, flags);
    else if (fieldClass == common.Class(kCommonColor32))
        TransferValueTypeInPlace<ColorRGBA32>(transfer, address, name, flags);
    else if (fieldClass == common.Class(kCommonLayerMask))
        TransferValueTypeInPlace<BitField>(transfer, address, name, flags);
    else if (mono_class_is_enum(fieldClass))
    {
        // The underlying type decides the stored form: an enum based on byte takes one aligned
        // byte, the default int form four bytes. One based on short lands in the default case and
        // is logged and left out.
        switch (mono_type_get_type(mono_class_enum_basetype(fieldClass)))
        {
        case MONO_TYPE_U1:
            TransferByteField(transfer, address, name, flags, false);
            break;
        case MONO_TYPE_I4:
            TransferInPlace<int32_t>(transfer, address, name, "int", flags);
            break;
        default:
            // Reported by every transfer, so that read and write skip it alike.
            ErrorAtLine(Format("Unsupported enum type: %s", name).c_str(), __LINE__);
            break;
        }
    }
    // Other structures are not stored.
}
} // namespace

template <class TransferFunction>
void TransferScriptFields(const ScriptFieldContext& context, TransferFunction& transfer)
{
    const CommonScriptingClasses& common = *context.commonClasses;
    // Base fields come first. For Boss : Enemy : MonoBehaviour, the Boss level calls the Enemy
    // level, which stops because its parent is MonoBehaviour, and Boss's own fields follow. A
    // nested object's class has no such stop and climbs until there is no parent.
    ScriptingClassPtr parent = mono_class_get_parent(context.klass);
    if (parent != nullptr && parent != common.Class(kCommonMonoBehaviour) &&
        parent != common.Class(kCommonScriptableObject))
    {
        // Instance and depth carry over, since a base level belongs to the same object. The
        // private mark is worked out anew, so a mark on the derived class does not expose private
        // fields of its base.
        ScriptFieldContext base = context;
        base.klass = parent;
        base.serializePrivate = HasSerializePrivateVariables(parent, common);
        TransferScriptFields(base, transfer);
    }

    ScriptingObjectPtr instance = context.instance;
    // The iterator must start null, and the runtime advances it through the fields declared by
    // this class alone. Their order is the order of the stored values.
    void* iterator = nullptr;
    while (MonoClassField* field = mono_class_get_fields(context.klass, &iterator))
    {
        const uint32_t flags = mono_field_get_flags(field);
        // Constants are static in metadata, so the static bit excludes them too.
        if ((flags & (kFieldStatic | kFieldInitOnly | kFieldNotSerialized)) != 0)
            continue;
        // Field access 1 private, 3 internal, 5 protected internal (bit 0) and 4 protected.
        const bool nonPublic = (flags & 0x1) != 0 || (flags & 0xF) == 0x4;
        // The attribute lookup stands last because it is the costly part: it runs for non-public
        // fields of unmarked classes. A public field has access 6, where bit 0 is clear and the
        // value is not 4, so it passes without a lookup.
        if (nonPublic && !context.serializePrivate &&
            !FieldHasAttribute(context.klass, field, common.Class(kCommonSerializeField)))
            continue;

        MonoType* type = mono_field_get_type(field);
        const int code = mono_type_get_type(type);
        const char* name = mono_field_get_name(field);
        // The branch depends on the declared type, not on the value or the visitor, which keeps
        // read and write in step.
        switch (code)
        {
        case MONO_TYPE_BOOLEAN:
            TransferByteField(transfer, FieldAddress(instance, field), name, kScriptFieldMetaFlags | kScriptBoolMetaFlag,
                              true);
            break;
        case MONO_TYPE_U1:
            TransferByteField(transfer, FieldAddress(instance, field), name, kScriptFieldMetaFlags, false);
            break;
        case MONO_TYPE_I4:
            TransferInPlace<int32_t>(transfer, FieldAddress(instance, field), name, "int", kScriptFieldMetaFlags);
            break;
        case MONO_TYPE_R4:
            TransferInPlace<float>(transfer, FieldAddress(instance, field), name, "float", kScriptFieldMetaFlags);
            break;
        case MONO_TYPE_R8:
            TransferInPlace<double>(transfer, FieldAddress(instance, field), name, "double", kScriptFieldMetaFlags);
            break;
        case MONO_TYPE_STRING:
            TransferStringField(transfer, instance, field, name);
            break;
        case MONO_TYPE_VALUETYPE:
            TransferValueTypeField(context, transfer, field, mono_class_from_mono_type(type), name);
            break;
        case MONO_TYPE_CLASS:
            // Returning here also skips ApplyTransferredGUIStyle. It ends one class level only: if
            // this was a base level, the derived level still transfers its own fields up to its
            // own stop.
            if (TransferClassTypedField(context, transfer, field, mono_class_from_mono_type(type), name) ==
                FieldOutcome::kEndLevel)
                return;
            break;
        case MONO_TYPE_SZARRAY:
        // Arrays and generic instances share one entry, which is given the type code to tell them
        // apart.
        case MONO_TYPE_GENERICINST:
            TransferScriptArrayField(instance, field, name, context, transfer, type, code);
            break;
        default:
            // char, sbyte, short, ushort, uint, long, ulong, object, pointers, multi-dimensional
            // arrays: not stored.
            break;
        }
    }
    ApplyTransferredGUIStyle(context, transfer);
}

// The template's body is in a source file, so other sources can link only against the visitors
// listed here. A further visitor needs its own line.
template void TransferScriptFields(const ScriptFieldContext&, BinaryReadTransfer&);
template void TransferScriptFields(const ScriptFieldContext&, BinaryWriteTransfer&);
template void TransferScriptFields(const ScriptFieldContext&, TypeTreeTransfer&);
template void TransferScriptFields(const ScriptFieldContext&, PPtrRemapTransfer&);
} // namespace Tarne
