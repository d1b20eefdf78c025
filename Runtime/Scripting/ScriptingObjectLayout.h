#pragma once
// Reading and writing the fields the engine keeps in managed engine objects. Offsets come from the
// runtime by field name, never from constants: once the engine assembly is loaded they are taken
// from its TarneEngine.Object class and kept; before that every access looks them up.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne::Scripting
{
// The native object a managed engine object stands for: its cached pointer, else what its
// instance id resolves to (nothing until the object mapping is installed); null for null.
void* ToNativeObjectPointer(ScriptingObjectPtr object);
int GetInstanceIdOfManaged(ScriptingObjectPtr object);
// The cached pointer alone, without resolving the id; null for null.
void* GetCachedPtrOfManaged(ScriptingObjectPtr object);
// Both writers take a live engine wrapper; the fields are plain values, not references, so they
// need no write barrier.
void SetCachedPtrOfManaged(ScriptingObjectPtr object, void* native);
void SetInstanceIdOfManaged(ScriptingObjectPtr object, int instanceID);

// The byte offset of a named field of a class (its own or inherited); -1 when it has none or the
// class is null.
int FieldOffset(ScriptingClassPtr klass, const char* name);

// Takes the field offsets from the engine's TarneEngine.Object class; null forgets them.
void SetEngineObjectClass(ScriptingClassPtr objectClass);

// Resolves an instance id to a live native object; installed by the object mapping.
using InstanceIdResolver = void* (*)(int instanceID);
void SetInstanceIdResolver(InstanceIdResolver resolver);
} // namespace Tarne::Scripting
