/*
 * Declares the Mono-backed method factory, whose records come from new and must go back through
 * Release.
 */
#pragma once
#include "Runtime/Scripting/IScriptingMethodFactory.h"

namespace Tarne
{
class ScriptingMethodFactory_Mono final : public IScriptingMethodFactory
{
public:
    ScriptingMethod* FindMethod(ScriptingClassPtr klass, const char* name, int flags) override;
    ScriptingMethod* Produce(ScriptingMethodPtr method) override;
    void Release(ScriptingMethod* method) override;
};
} // namespace Tarne
