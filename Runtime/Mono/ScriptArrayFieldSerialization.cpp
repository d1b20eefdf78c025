// Array (T[]) and List<T> fields of scripts: an int32 count, then the elements. Elements are
// gathered into a native vector in their stored form; the read always builds a new managed array
// of exactly the stored count (nested objects excepted, whose array may be kept and which are
// transferred in place). Counts read from a stream are bounded by the bytes that remain.

#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Mono/GUIStyleFieldFormat.h"
#include "Runtime/Mono/PendingScriptReferences.h"
#include "Runtime/Mono/ScriptFieldTransferHelpers.h"
#include "Runtime/Mono/ScriptPPtr.h"
#include "Runtime/Scripting/ScriptingObjectLayout.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingThreadAttachment.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstring>
#include <type_traits>
#include <string>
#include <vector>

namespace Tarne::ScriptFields
{
namespace
{
// The working record of one array field.
struct ScriptArrayField
{
    // Holds the array: the walk's instance, or for a list the list object; null while a type tree
    // describes array elements.
    ScriptingObjectPtr holder = nullptr;
    // The field of the holder that holds the array (a list's items field).
    MonoClassField* field = nullptr;
    ScriptingClassPtr elementClass = nullptr;
    int elementCode = 0;
    // A list's 32-bit size; null for arrays.
    int32_t* size = nullptr;

    MonoArray* GetArray() const { return reinterpret_cast<MonoArray*>(GetFieldObject(holder, field)); }
    // count elements of array are in use (a list's items may have spare capacity).
    void StoreArray(MonoArray* array, size_t count) const
    {
        SetFieldObject(holder, field, reinterpret_cast<MonoObject*>(array));
        if (size != nullptr)
            *size = static_cast<int32_t>(count);
    }
    // The elements in use: a list's size (never beyond its items), an array's length.
    int32_t Count(MonoArray* array) const
    {
        const int32_t length = array != nullptr ? static_cast<int32_t>(mono_array_length(array)) : 0;
        if (size == nullptr)
            return length;
        return *size < 0 ? 0 : (*size < length ? *size : length);
    }
    // A value class is set up under the runtime's lock on its first size question.
    int32_t ElementSize() const
    {
        Scripting::RuntimeCallScope running;
        return mono_class_array_element_size(elementClass);
    }
    // Arrays are covariant: an array of a derived class in the field cannot take every element of
    // the field's class, so only an array of exactly that class is filled in place.
    bool IsOfElementClass(MonoArray* array) const
    {
        return mono_class_get_element_class(mono_object_get_class(reinterpret_cast<MonoObject*>(array))) ==
               elementClass;
    }
};

bool IsCoreLibraryList(ScriptingClassPtr klass)
{
    return klass != nullptr && std::strcmp(mono_class_get_name(klass), "List`1") == 0 &&
           mono_class_get_image(klass) == mono_get_corlib();
}

// The list's items array field and its size field: the first instance field holding a
// one-dimensional array, and the first int32 instance field after it.
bool FindListFields(ScriptingClassPtr listClass, MonoClassField*& items, MonoClassField*& size)
{
    items = nullptr;
    size = nullptr;
    void* iterator = nullptr;
    while (MonoClassField* field = mono_class_get_fields(listClass, &iterator))
    {
        if ((mono_field_get_flags(field) & kFieldStatic) != 0)
            continue;
        const int code = mono_type_get_type(mono_field_get_type(field));
        if (items == nullptr && code == MONO_TYPE_SZARRAY)
            items = field;
        else if (items != nullptr && code == MONO_TYPE_I4)
        {
            size = field;
            return true;
        }
    }
    return false;
}

void ElementOfArrayType(MonoType* arrayType, ScriptArrayField& out)
{
    out.elementClass = mono_class_get_element_class(mono_class_from_mono_type(arrayType));
    out.elementCode = mono_type_get_type(mono_class_get_type(out.elementClass));
}

// False for generic instances other than the core library's list. For a list, list receives the
// list object (created when the field is null and there is an instance).
bool ResolveArrayField(int typeCode, MonoType* fieldType, ScriptingObjectPtr instance, MonoClassField* scriptField,
                       ScriptArrayField& out, ScriptingObjectPtr& list)
{
    out.holder = instance;
    out.field = scriptField;
    list = nullptr;
    if (typeCode == MONO_TYPE_SZARRAY)
    {
        ElementOfArrayType(fieldType, out);
        return true;
    }
    ScriptingClassPtr listClass = mono_class_from_mono_type(fieldType);
    if (!IsCoreLibraryList(listClass))
        return false;
    MonoClassField* items;
    MonoClassField* size;
    if (!FindListFields(listClass, items, size))
        return false;
    if (instance != nullptr)
    {
        list = GetFieldObject(instance, scriptField);
        if (list == nullptr)
            list = NewInitializedObject(listClass);
        out.size = reinterpret_cast<int32_t*>(reinterpret_cast<char*>(list) + mono_field_get_offset(size));
    }
    out.holder = list;
    out.field = items;
    ElementOfArrayType(mono_field_get_type(items), out);
    return true;
}

enum class ElementKind
{
    kUnsupported,
    kUnsupportedEnum,
    kByte,
    kBool,
    kInt,
    kFloat,
    kString,
    kVector3,
    kVector2,
    kVector4,
    kQuaternion,
    kMatrix4x4,
    kColor,
    kColor32,
    kRect,
    kLayerMask,
    kRectOffset,
    kGUIStyle,
    kReference,
    kNested,
};

ElementKind ClassifyElement(const ScriptArrayField& array, const CommonScriptingClasses& common)
{
    ScriptingClassPtr klass = array.elementClass;
    switch (array.elementCode)
    {
    case MONO_TYPE_U1:
        return ElementKind::kByte;
    case MONO_TYPE_BOOLEAN:
        return ElementKind::kBool;
    case MONO_TYPE_I4:
        return ElementKind::kInt;
    case MONO_TYPE_R4:
        return ElementKind::kFloat;
    case MONO_TYPE_STRING:
        return ElementKind::kString;
    case MONO_TYPE_VALUETYPE:
    {
        const std::pair<CommonScriptingClass, ElementKind> kValueTypes[] = {
            {kCommonVector3, ElementKind::kVector3},       {kCommonVector2, ElementKind::kVector2},
            {kCommonVector4, ElementKind::kVector4},       {kCommonQuaternion, ElementKind::kQuaternion},
            {kCommonMatrix4x4, ElementKind::kMatrix4x4},   {kCommonColor, ElementKind::kColor},
            {kCommonColor32, ElementKind::kColor32},       {kCommonRect, ElementKind::kRect},
            {kCommonLayerMask, ElementKind::kLayerMask},
        };
        for (const auto& [entry, kind] : kValueTypes)
        {
            if (klass == common.Class(entry))
                return kind;
        }
        if (mono_class_is_enum(klass))
        {
            switch (mono_type_get_type(mono_class_enum_basetype(klass)))
            {
            case MONO_TYPE_U1:
                return ElementKind::kByte;
            case MONO_TYPE_I4:
                return ElementKind::kInt;
            default:
                return ElementKind::kUnsupportedEnum;
            }
        }
        return ElementKind::kUnsupported;
    }
    case MONO_TYPE_CLASS:
        if (klass == common.Class(kCommonRectOffset))
            return ElementKind::kRectOffset;
        if (klass == common.Class(kCommonGUIStyle))
            return ElementKind::kGUIStyle;
        if (IsDelegateClass(klass, common))
            return ElementKind::kUnsupported;
        if (Scripting::ClassIDForManagedClass(klass) != -1)
            return ElementKind::kReference;
        if (klass == common.Class(kCommonAnimationCurve) || klass == common.Class(kCommonGradient))
            return ElementKind::kUnsupported;
        return IsNestableClass(klass) ? ElementKind::kNested : ElementKind::kUnsupported;
    default:
        return ElementKind::kUnsupported;
    }
}

// The "vector" node, its count and its elements, in whichever visitor runs. transferElement
// transfers one element as "data".
template <class Element, class TransferFunction, class TransferElement>
void TransferElementVector(TransferFunction& transfer, std::vector<Element>& elements, const char* name,
                           void* address, uint32_t metaFlags, bool alignsAfter, TransferElement&& transferElement)
{
    if constexpr (TransferFunction::IsBuildingTypeTree())
    {
        transfer.BeginNode(name, "vector", address, metaFlags);
        transfer.BeginArray("Array", "Array", nullptr, 0);
        Element element{};
        transferElement(element);
        transfer.EndArray();
        if (alignsAfter)
            transfer.Align();
        transfer.EndNode();
    }
    else if constexpr (TransferFunction::IsReading())
    {
        int32_t count;
        transfer.ReadCheckedCount(count, SerializeTraits<Element>::kMinimumStoredSize);
        elements.resize(static_cast<size_t>(count));
        if constexpr (SerializeTraits<Element>::kIsMemoryBlittable)
        {
            transfer.ReadDirect(elements.data(), elements.size() * sizeof(Element));
        }
        else
        {
            for (Element& element : elements)
                transferElement(element);
        }
        if (alignsAfter)
            transfer.Align();
    }
    else if constexpr (TransferFunction::IsWriting())
    {
        transfer.WriteCount32(static_cast<int32_t>(elements.size()));
        for (Element& element : elements)
            transferElement(element);
        if (alignsAfter)
            transfer.Align();
    }
    else
    {
        transfer.PushFieldFlags(metaFlags);
        for (Element& element : elements)
            transferElement(element);
        transfer.PopFieldFlags();
    }
}

MonoArray* NewArray(ScriptingClassPtr elementClass, size_t count)
{
    return mono_array_new(mono_domain_get(), elementClass, static_cast<uintptr_t>(count));
}

// Elements whose managed memory is their stored form (after the native type's own transfer).
template <class Native, class TransferFunction>
void TransferPlainArray(TransferFunction& transfer, const ScriptArrayField& array, const char* name, void* address,
                        uint32_t metaFlags, std::string_view elementType, bool alignsAfter, bool isBool = false)
{
    if constexpr (TransferFunction::IsRemapping())
    {
        return;
    }
    else
    {
        // A managed layout that differs from the native one cannot be copied bit for bit.
        if (array.ElementSize() != static_cast<int32_t>(sizeof(Native)))
            return;
        std::vector<Native> elements;
        if constexpr (TransferFunction::IsWriting())
        {
            MonoArray* managed = array.GetArray();
            elements.resize(static_cast<size_t>(array.Count(managed)));
            if (!elements.empty())
                std::memcpy(elements.data(), mono_array_addr_with_size(managed, sizeof(Native), 0),
                            elements.size() * sizeof(Native));
        }
        TransferElementVector(transfer, elements, name, address, metaFlags, alignsAfter, [&](Native& element) {
            if (elementType.empty())
                transfer.Transfer(element, "data");
            else
                transfer.TransferWithTypeString(element, "data", elementType);
        });
        if constexpr (TransferFunction::IsReading())
        {
            // A managed bool must hold 0 or 1 whatever byte the stream had.
            if constexpr (std::is_same_v<Native, uint8_t>)
            {
                if (isBool)
                    for (uint8_t& element : elements)
                        element = element != 0 ? 1 : 0;
            }
            MonoArray* managed = NewArray(array.elementClass, elements.size());
            if (!elements.empty())
                std::memcpy(mono_array_addr_with_size(managed, sizeof(Native), 0), elements.data(),
                            elements.size() * sizeof(Native));
            array.StoreArray(managed, elements.size());
        }
    }
}

template <class TransferFunction>
void TransferStringArray(TransferFunction& transfer, const ScriptArrayField& array, const char* name, void* address)
{
    if constexpr (TransferFunction::IsRemapping())
    {
        return;
    }
    else
    {
        std::vector<std::string> elements;
        if constexpr (TransferFunction::IsWriting())
        {
            MonoArray* managed = array.GetArray();
            elements.resize(static_cast<size_t>(array.Count(managed)));
            for (size_t i = 0; i < elements.size(); ++i)
                elements[i] = MonoStringToStdString(mono_array_get(managed, MonoString*, i));
        }
        TransferElementVector(transfer, elements, name, address, kScriptFieldMetaFlags, false,
                              [&](std::string& element) { transfer.Transfer(element, "data"); });
        if constexpr (TransferFunction::IsReading())
        {
            MonoArray* managed = NewArray(array.elementClass, elements.size());
            for (size_t i = 0; i < elements.size(); ++i)
                mono_array_setref(managed, i, MonoStringNew(elements[i]));
            array.StoreArray(managed, elements.size());
        }
    }
}

template <class TransferFunction>
void TransferReferenceArray(TransferFunction& transfer, const ScriptArrayField& array, const char* name,
                            void* address)
{
    std::vector<ScriptPPtr> elements;
    MonoArray* managed = nullptr;
    if constexpr (!TransferFunction::IsReading())
    {
        managed = array.GetArray();
        elements.resize(static_cast<size_t>(array.Count(managed)));
        for (size_t i = 0; i < elements.size(); ++i)
        {
            MonoObject* element = mono_array_get(managed, MonoObject*, i);
            elements[i].instanceID = element != nullptr ? Scripting::GetInstanceIdOfManaged(element) : 0;
        }
    }
    std::string typeName;
    if constexpr (TransferFunction::IsBuildingTypeTree())
        typeName = MakeScriptPPtrTypeName(mono_class_get_name(array.elementClass));
    TransferElementVector(transfer, elements, name, address, kScriptFieldMetaFlags, false, [&](ScriptPPtr& element) {
        transfer.TransferWithTypeString(element, "data", typeName);
    });

    const bool store = StoresIntoScript(transfer);
    if (!store)
        return;
    const bool threaded = transfer.HasOption(TransferOptionThreadedLoad);
    // The read makes an array of exactly count; the remap rewrites the array in place (a null
    // field becomes an empty array).
    if (TransferFunction::IsReading() || managed == nullptr || !array.IsOfElementClass(managed))
        managed = NewArray(array.elementClass, elements.size());
    for (size_t i = 0; i < elements.size(); ++i)
    {
        ScriptingObjectPtr target = ResolveManagedReference(elements[i].instanceID, array.elementClass, threaded);
        mono_array_setref(managed, i, target);
        if (TransferFunction::IsReading() && target == nullptr)
            PendingScriptReferences::Defer(reinterpret_cast<MonoObject*>(managed), nullptr, static_cast<int32_t>(i),
                                           elements[i].instanceID, array.elementClass);
    }
    array.StoreArray(managed, elements.size());
}

// RectOffset and GUIStyle elements: copies of their native records.
template <class Record, class TransferFunction>
void TransferRecordArray(TransferFunction& transfer, const ScriptArrayField& array, const char* name, void* address)
{
    std::vector<Record> elements;
    MonoArray* managed = nullptr;
    if constexpr (!TransferFunction::IsReading())
    {
        managed = array.GetArray();
        elements.resize(static_cast<size_t>(array.Count(managed)));
        for (size_t i = 0; i < elements.size(); ++i)
        {
            if (const Record* record = static_cast<const Record*>(NativeRecordOf(mono_array_get(managed, MonoObject*, i))))
                elements[i] = *record;
        }
    }
    TransferElementVector(transfer, elements, name, address, kScriptFieldMetaFlags, false,
                          [&](Record& element) { transfer.Transfer(element, "data"); });

    const bool store = StoresIntoScript(transfer);
    if (!store)
        return;
    if (TransferFunction::IsReading() || managed == nullptr || !array.IsOfElementClass(managed))
        managed = NewArray(array.elementClass, elements.size());
    for (size_t i = 0; i < elements.size(); ++i)
    {
        MonoObject* element = TransferFunction::IsReading() ? nullptr : mono_array_get(managed, MonoObject*, i);
        if (element == nullptr)
        {
            element = NewInitializedObject(array.elementClass);
            mono_array_setref(managed, i, element);
        }
        if (Record* record = static_cast<Record*>(NativeRecordOf(element)))
            *record = elements[i];
    }
    array.StoreArray(managed, elements.size());
}

// A missing element is made of the array's own element class, which derives from the field's.
MonoObject* GetOrCreateElement(MonoArray* array, size_t index)
{
    MonoObject* element = mono_array_get(array, MonoObject*, index);
    if (element == nullptr)
    {
        MonoClass* arrayClass = mono_object_get_class(reinterpret_cast<MonoObject*>(array));
        element = NewInitializedObject(mono_class_get_element_class(arrayClass));
        mono_array_setref(array, index, element);
    }
    return element;
}

template <class TransferFunction>
void TransferNestedArray(TransferFunction& transfer, const ScriptArrayField& array, const ScriptFieldContext& context,
                         const char* name, void* address)
{
    ScriptFieldContext element;
    element.klass = array.elementClass;
    element.serializePrivate = HasSerializePrivateVariables(array.elementClass, *context.commonClasses);
    element.commonClasses = context.commonClasses;
    element.depth = context.depth + 1;

    if constexpr (TransferFunction::IsBuildingTypeTree())
    {
        transfer.BeginNode(name, mono_class_get_name(array.elementClass), address, kScriptFieldMetaFlags);
        transfer.BeginArray("Array", "Array", nullptr, 0);
        transfer.BeginNode("data", "Generic Mono", nullptr, 0);
        TransferScriptFields(element, transfer);
        transfer.EndNode();
        transfer.EndArray();
        transfer.EndNode();
        return;
    }

    MonoArray* managed = array.GetArray();
    int32_t count = 0;
    if constexpr (TransferFunction::IsReading())
    {
        // An element stores at least nothing; one byte each keeps a damaged count from sizing an
        // array beyond what the stream could hold.
        transfer.ReadCheckedCount(count, 1);
        const bool keep = managed != nullptr && array.IsOfElementClass(managed) &&
                          (array.size != nullptr
                               ? static_cast<int32_t>(mono_array_length(managed)) >= count && *array.size <= count
                               : static_cast<int32_t>(mono_array_length(managed)) == count);
        if (!keep)
        {
            managed = NewArray(array.elementClass, static_cast<size_t>(count));
            SetFieldObject(array.holder, array.field, reinterpret_cast<MonoObject*>(managed));
        }
        if (array.size != nullptr)
            *array.size = count;
    }
    else
    {
        count = array.Count(managed);
        if constexpr (TransferFunction::IsWriting())
            transfer.WriteCount32(count);
    }
    for (int32_t i = 0; i < count; ++i)
    {
        element.instance = GetOrCreateElement(managed, static_cast<size_t>(i));
        BeginFieldNode(transfer, "data", std::string_view(), nullptr, kScriptFieldMetaFlags);
        TransferScriptFields(element, transfer);
        EndFieldNode(transfer);
    }
}
} // namespace

template <class TransferFunction>
void TransferScriptArrayField(ScriptingObjectPtr instance, MonoClassField* field, const char* name,
                              const ScriptFieldContext& context, TransferFunction& transfer, MonoType* fieldType,
                              int typeCode)
{
    ScriptArrayField array;
    ScriptingObjectPtr list = nullptr;
    if (!ResolveArrayField(typeCode, fieldType, instance, field, array, list))
        return;
    const ElementKind kind = ClassifyElement(array, *context.commonClasses);
    if (kind == ElementKind::kUnsupported)
        return;
    if (kind == ElementKind::kUnsupportedEnum)
    {
        ErrorAtLine(Format("Unsupported enum type: %s", name).c_str(), __LINE__);
        return;
    }
    if (kind == ElementKind::kNested && context.depth > kMaxScriptFieldNestingDepth)
        return;

    void* address = instance != nullptr ? FieldAddress(instance, field) : nullptr;
    constexpr uint32_t flags = kScriptFieldMetaFlags;
    switch (kind)
    {
    case ElementKind::kByte:
        TransferPlainArray<uint8_t>(transfer, array, name, address, flags, "UInt8", true);
        break;
    case ElementKind::kBool:
        TransferPlainArray<uint8_t>(transfer, array, name, address, flags | kScriptBoolMetaFlag, "UInt8", true, true);
        break;
    case ElementKind::kInt:
        TransferPlainArray<int32_t>(transfer, array, name, address, flags, "int", false);
        break;
    case ElementKind::kFloat:
        TransferPlainArray<float>(transfer, array, name, address, flags, "float", false);
        break;
    case ElementKind::kVector3:
        TransferPlainArray<Vector3f>(transfer, array, name, address, flags, {}, false);
        break;
    case ElementKind::kVector2:
        TransferPlainArray<Vector2f>(transfer, array, name, address, flags, {}, false);
        break;
    case ElementKind::kVector4:
        TransferPlainArray<Vector4f>(transfer, array, name, address, flags, {}, false);
        break;
    case ElementKind::kQuaternion:
        TransferPlainArray<Quaternionf>(transfer, array, name, address, flags, {}, false);
        break;
    case ElementKind::kMatrix4x4:
        TransferPlainArray<Matrix4x4f>(transfer, array, name, address, flags, {}, false);
        break;
    case ElementKind::kColor:
        TransferPlainArray<ColorRGBAf>(transfer, array, name, address, flags, {}, false);
        break;
    case ElementKind::kColor32:
        TransferPlainArray<ColorRGBA32>(transfer, array, name, address, flags, {}, false);
        break;
    case ElementKind::kRect:
        TransferPlainArray<Rectf>(transfer, array, name, address, flags, {}, false);
        break;
    case ElementKind::kLayerMask:
        TransferPlainArray<BitField>(transfer, array, name, address, flags, {}, false);
        break;
    case ElementKind::kString:
        TransferStringArray(transfer, array, name, address);
        break;
    case ElementKind::kReference:
        TransferReferenceArray(transfer, array, name, address);
        break;
    case ElementKind::kRectOffset:
        TransferRecordArray<RectOffset>(transfer, array, name, address);
        break;
    case ElementKind::kGUIStyle:
        TransferRecordArray<GUIStyle>(transfer, array, name, address);
        break;
    case ElementKind::kNested:
        TransferNestedArray(transfer, array, context, name, address);
        break;
    case ElementKind::kUnsupported:
    case ElementKind::kUnsupportedEnum:
        break;
    }
    // A list made for a null field stays in it, whichever transfer ran.
    if (list != nullptr)
        SetFieldObject(instance, field, list);
}

template void TransferScriptArrayField(ScriptingObjectPtr, MonoClassField*, const char*, const ScriptFieldContext&,
                                       BinaryReadTransfer&, MonoType*, int);
template void TransferScriptArrayField(ScriptingObjectPtr, MonoClassField*, const char*, const ScriptFieldContext&,
                                       BinaryWriteTransfer&, MonoType*, int);
template void TransferScriptArrayField(ScriptingObjectPtr, MonoClassField*, const char*, const ScriptFieldContext&,
                                       TypeTreeTransfer&, MonoType*, int);
template void TransferScriptArrayField(ScriptingObjectPtr, MonoClassField*, const char*, const ScriptFieldContext&,
                                       PPtrRemapTransfer&, MonoType*, int);
} // namespace Tarne::ScriptFields
