#pragma once
#include "Runtime/Scripting/ScriptingMethod.h"

namespace Tarne
{
// Makes and releases method records for the method registry. FindMethod searches the class's own
// methods only; walking base classes is the registry's business.
class IScriptingMethodFactory
{
public:
    virtual ~IScriptingMethodFactory() = default;
    virtual ScriptingMethod* FindMethod(ScriptingClassPtr klass, const char* name, int flags) = 0;
    virtual ScriptingMethod* Produce(ScriptingMethodPtr method) = 0;
    virtual void Release(ScriptingMethod* method) = 0;
};
} // namespace Tarne
