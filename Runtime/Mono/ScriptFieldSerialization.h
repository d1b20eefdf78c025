#pragma once
// The public and marked fields of a managed script instance, transferred by every visitor like a
// native class's fields: the binary read fills the instance (creating strings, arrays and objects
// as needed), the write reads it, the type tree describes it and the remap passes each object
// reference through the id functor. The class metadata is enumerated again at every transfer;
// nothing is cached between transfers.
//
// Fields take part when they are neither static, read-only nor marked not-serialized, and are
// public, or carry SerializeField, or are declared by a class marked SerializePrivateVariables
// (each class level applies its own mark). Base classes come first, up to but excluding
// MonoBehaviour and ScriptableObject. Fields of types that cannot be stored are skipped alike by
// every transfer, so what the write emits the read consumes.

#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstdint>

namespace Tarne
{
// Nodes of script fields carry this meta flag; the remap pushes it around nested transfers.
constexpr uint32_t kScriptFieldMetaFlags = 0x800;
// Added for fields of bool (and to the array node of bool arrays).
constexpr uint32_t kScriptBoolMetaFlag = 0x100;
// Levels 0 to this depth may open nested objects; a deeper level stops at its first nested field.
constexpr int kMaxScriptFieldNestingDepth = 7;

// One level of the walk.
struct ScriptFieldContext
{
    // The object whose fields are transferred; null only while a type tree describes the
    // elements of an array of nested objects.
    ScriptingObjectPtr instance = nullptr;
    // The class whose own declared fields this level transfers.
    ScriptingClassPtr klass = nullptr;
    bool serializePrivate = false;
    const CommonScriptingClasses* commonClasses = nullptr;
    // 0 for the script instance; one more per nested object.
    int depth = 0;
};

bool HasSerializePrivateVariables(ScriptingClassPtr klass, const CommonScriptingClasses& common);
bool FieldHasAttribute(ScriptingClassPtr klass, MonoClassField* field, ScriptingClassPtr attributeClass);

// The context of a script instance of that class (depth 0), with the scripting manager's common
// classes; its class is null (nothing is transferred) without a manager.
ScriptFieldContext MakeScriptFieldContext(ScriptingObjectPtr instance, ScriptingClassPtr klass);

// Explicitly instantiated for the binary read and write, type-tree and remap transfers.
template <class TransferFunction>
void TransferScriptFields(const ScriptFieldContext& context, TransferFunction& transfer);

// The whole script instance: MakeScriptFieldContext, then TransferScriptFields. Nothing for a
// null instance or class.
template <class TransferFunction>
void TransferScriptInstance(ScriptingObjectPtr instance, ScriptingClassPtr klass, TransferFunction& transfer)
{
    if (instance == nullptr || klass == nullptr)
        return;
    const ScriptFieldContext context = MakeScriptFieldContext(instance, klass);
    if (context.commonClasses != nullptr)
        TransferScriptFields(context, transfer);
}
} // namespace Tarne
