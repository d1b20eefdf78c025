#pragma once
// The embedded runtime's handle types under the engine's names. Only the scripting folders include
// the runtime's headers; everything else sees these opaque names.
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/image.h>
#include <mono/metadata/object.h>

namespace Tarne
{
using ScriptingObjectPtr = MonoObject*;
using ScriptingClassPtr = MonoClass*;
using ScriptingMethodPtr = MonoMethod*;
using ScriptingStringPtr = MonoString*;
using ScriptingArrayPtr = MonoArray*;
using ScriptingExceptionPtr = MonoException*;
using ScriptingImagePtr = MonoImage*;
using ScriptingDomainPtr = MonoDomain*;
} // namespace Tarne
