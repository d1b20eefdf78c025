#pragma once
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
// Finds managed classes for the type registry; the script runtime manager implements it.
class IScriptingTypeProvider
{
public:
    virtual ~IScriptingTypeProvider() = default;
    virtual ScriptingClassPtr FindClass(const char* nameSpace, const char* name) = 0;
    // Turns a found class into the registry's class handle.
    virtual ScriptingClassPtr ToHandle(ScriptingClassPtr klass) { return klass; }
    virtual void Unused() {}
};
} // namespace Tarne
