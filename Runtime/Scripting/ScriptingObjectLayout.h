#pragma once
// Reading the fields the engine keeps in managed engine objects. Offsets come from the runtime by
// field name once the engine assembly is loaded, never from constants.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne::Scripting
{
// The native object a managed engine object stands for: its cached pointer, else what its
// instance id resolves to (nothing until the object mapping is installed); null for null.
void* ToNativeObjectPointer(ScriptingObjectPtr object);
int GetInstanceIdOfManaged(ScriptingObjectPtr object);

// Resolves an instance id to a live native object; installed by the object mapping.
using InstanceIdResolver = void* (*)(int instanceID);
void SetInstanceIdResolver(InstanceIdResolver resolver);
} // namespace Tarne::Scripting
