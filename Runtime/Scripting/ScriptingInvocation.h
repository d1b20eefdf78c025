#pragma once
// The one way native code calls managed methods: an invocation around a resolved method, checked
// for instance or static use, whose exceptions are logged (or handed back) and never propagate.
// Invocations live on the caller's stack.
#include "Runtime/Scripting/ScriptingArguments.h"
#include "Runtime/Scripting/ScriptingMethod.h"

namespace Tarne
{
class ScriptingMethodRegistry;

class ScriptingInvocationNoArgs
{
public:
    ScriptingInvocationNoArgs() = default;
    explicit ScriptingInvocationNoArgs(ScriptingMethod* method) : method(method) {}
    virtual ~ScriptingInvocationNoArgs() = default;

    virtual ScriptingObjectPtr Invoke(ScriptingExceptionPtr* exception);
    virtual bool Check();

    ScriptingObjectPtr Invoke();

    ScriptingMethod* method = nullptr;
    ScriptingObjectPtr object = nullptr;
    // Instance id reported with a logged exception or check error; 0 for none.
    int logContextInstanceID = 0;
    bool logExceptions = true;

protected:
    ScriptingObjectPtr InvokeWith(ScriptingArguments& arguments, ScriptingExceptionPtr* exception);
};

class ScriptingInvocation : public ScriptingInvocationNoArgs
{
public:
    ScriptingInvocation() = default;
    explicit ScriptingInvocation(ScriptingMethod* method) : ScriptingInvocationNoArgs(method) {}
    // Resolved through the registry with flags 0; the method stays null when not found.
    ScriptingInvocation(ScriptingMethodRegistry& registry, const char* nameSpace, const char* className,
                        const char* methodName);
    ScriptingInvocation(ScriptingMethodRegistry& registry, ScriptingClassPtr klass, const char* methodName);

    using ScriptingInvocationNoArgs::Invoke;
    ScriptingObjectPtr Invoke(ScriptingExceptionPtr* exception) override;
    // Adds to the base check: argument count equals the parameter count, and each object argument
    // is an instance of its parameter's class (a null object argument is refused too).
    bool Check() override;

    ScriptingObjectPtr InvokeChecked();
    bool InvokeBoolean(ScriptingExceptionPtr* exception);
    void AdjustArgumentCountToMethod();

    ScriptingArguments& Arguments() { return m_Arguments; }

private:
    ScriptingArguments m_Arguments;
};

namespace Scripting
{
ScriptingObjectPtr InvokeScriptingMethod(ScriptingMethod* method, ScriptingObjectPtr object, ScriptingArguments& arguments,
                                         ScriptingExceptionPtr* exception);
ScriptingObjectPtr CallStaticMethod(ScriptingClassPtr klass, const char* methodName, void** arguments,
                                    ScriptingExceptionPtr* exception = nullptr);
ScriptingObjectPtr CallStaticMethodByClassName(const char* className, const char* methodName, void** arguments,
                                               ScriptingExceptionPtr* exception = nullptr);
ScriptingObjectPtr InvokeStaticMethod(ScriptingMethodPtr method, void** arguments, ScriptingExceptionPtr* exception);

// Finds a method of a class of the engine's namespaces by name (used by CallStaticMethodByClassName);
// the script runtime manager installs it. Returns null when not installed.
using EngineMethodFinder = ScriptingMethodPtr (*)(const char* className, const char* methodName);
void SetEngineMethodFinder(EngineMethodFinder finder);
} // namespace Scripting
} // namespace Tarne
