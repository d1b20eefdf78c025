/*
 * Runs managed methods through mono_runtime_invoke and turns whatever they throw into an out
 * parameter and, where enabled, a log entry. Invocation objects carry a method, a target and
 * arguments, and their Invoke overloads meet in InvokeWith; the static helpers take a raw argument
 * array and meet in InvokeStaticMethod. Check is separate from Invoke: a caller that has not
 * validated the method and target itself goes through InvokeChecked. A null result can mean an
 * exception, a refused call or a method that returned nothing.
 */
#include "Runtime/Scripting/ScriptingInvocation.h"

#include "Runtime/Scripting/ScriptingExceptionLog.h"
#include "Runtime/Scripting/ScriptingMethodRegistry.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <mono/metadata/loader.h>

#include <atomic>

namespace Tarne
{
namespace
{
std::atomic<Scripting::EngineMethodFinder> s_EngineMethodFinder{nullptr};

// InvokeStaticMethod writes through its exception pointer unconditionally, so a caller that passed
// none gets a local slot here. The logging itself happens in InvokeStaticMethod.
ScriptingObjectPtr InvokeStaticAndLog(MonoMethod* method, void** arguments, ScriptingExceptionPtr* exceptionOut)
{
    ScriptingExceptionPtr local = nullptr;
    ScriptingExceptionPtr* exception = exceptionOut != nullptr ? exceptionOut : &local;
    return Scripting::InvokeStaticMethod(method, arguments, exception);
}
} // namespace

namespace Scripting
{
// The bare call: it neither logs nor checks, so method must not be null and the target must suit
// it. Passing a slot for the thrown object makes the runtime hand the exception back instead of
// letting it unwind through native frames.
ScriptingObjectPtr InvokeScriptingMethod(ScriptingMethod* method, ScriptingObjectPtr object, ScriptingArguments& arguments,
                                         ScriptingExceptionPtr* exception)
{
    MonoObject* thrown = nullptr;
    MonoObject* result = mono_runtime_invoke(method->method, object, arguments.GetArgumentPointers(), &thrown);
    *exception = reinterpret_cast<ScriptingExceptionPtr>(thrown);
    return thrown != nullptr ? nullptr : result;
}

ScriptingObjectPtr InvokeStaticMethod(ScriptingMethodPtr method, void** arguments, ScriptingExceptionPtr* exception)
{
    *exception = nullptr;
    // On an unattached thread the call is skipped with the exception still null, so callers cannot
    // tell this from a method that returned null.
    if (!CheckCurrentThreadAttached())
        return nullptr;
    MonoObject* thrown = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, arguments, &thrown);
    if (thrown != nullptr)
    {
        *exception = reinterpret_cast<ScriptingExceptionPtr>(thrown);
        LogException(*exception, 0, std::string());
        return nullptr;
    }
    return result;
}

ScriptingObjectPtr CallStaticMethod(ScriptingClassPtr klass, const char* methodName, void** arguments,
                                    ScriptingExceptionPtr* exception)
{
    // A parameter count of -1 matches any count, so overloads are not told apart by name. When
    // nothing is found, the caller's exception slot is not written; start it as null.
    MonoMethod* method = mono_class_get_method_from_name(klass, methodName, -1);
    if (method == nullptr)
    {
        ErrorAtLine(Format("Couldn't call method %s in class %s because it wasn't found.", methodName,
                           mono_class_get_name(klass)),
                    __LINE__);
        return nullptr;
    }
    return InvokeStaticAndLog(method, arguments, exception);
}

ScriptingObjectPtr CallStaticMethodByClassName(const char* className, const char* methodName, void** arguments,
                                               ScriptingExceptionPtr* exception)
{
    // One load into a local keeps the null test and the call on the same pointer even if another
    // thread installs a different finder in between.
    EngineMethodFinder finder = s_EngineMethodFinder.load();
    MonoMethod* method = finder != nullptr ? finder(className, methodName) : nullptr;
    if (method == nullptr)
    {
        ErrorAtLine(Format("Couldn't call method %s because the class %s couldn't be found.", methodName, className),
                    __LINE__);
        return nullptr;
    }
    return InvokeStaticAndLog(method, arguments, exception);
}

void SetEngineMethodFinder(EngineMethodFinder finder)
{
    s_EngineMethodFinder.store(finder);
}
} // namespace Scripting

ScriptingObjectPtr ScriptingInvocationNoArgs::InvokeWith(ScriptingArguments& arguments, ScriptingExceptionPtr* exception)
{
    *exception = nullptr;
    ScriptingObjectPtr result = Scripting::InvokeScriptingMethod(method, object, arguments, exception);
    if (*exception == nullptr)
        return result;
    // With logging off, the out parameter is the sole trace of the failure.
    if (logExceptions)
        Scripting::LogException(*exception, logContextInstanceID, std::string());
    return nullptr;
}

ScriptingObjectPtr ScriptingInvocationNoArgs::Invoke(ScriptingExceptionPtr* exception)
{
    ScriptingArguments none;
    return InvokeWith(none, exception);
}

ScriptingObjectPtr ScriptingInvocationNoArgs::Invoke()
{
    ScriptingExceptionPtr ignored = nullptr;
    // This call is virtual: on a ScriptingInvocation it reaches the override and so passes the
    // stored arguments. The exception object is dropped here, but InvokeWith has already logged it
    // if logExceptions is set.
    return Invoke(&ignored);
}

bool ScriptingInvocationNoArgs::Check()
{
    // Must come first, since the tests below read method->instance.
    if (method == nullptr)
    {
        ErrorAtLine("Failed to call function because it was null", __LINE__);
        return false;
    }
    if (method->instance && object == nullptr)
    {
        ErrorAtLine(Format("Failed to call instance function %s because the no object was provided",
                           Scripting::GetMethodName(method)),
                    __LINE__, logContextInstanceID);
        return false;
    }
    if (!method->instance && object != nullptr)
    {
        ErrorAtLine(Format("Failed to call static function %s because an object was provided",
                           Scripting::GetMethodName(method)),
                    __LINE__, logContextInstanceID);
        return false;
    }
    return true;
}

ScriptingInvocation::ScriptingInvocation(ScriptingMethodRegistry& registry, const char* nameSpace,
                                         const char* className, const char* methodName)
    : ScriptingInvocationNoArgs(registry.GetMethod(nameSpace, className, methodName, 0))
{
}

ScriptingInvocation::ScriptingInvocation(ScriptingMethodRegistry& registry, ScriptingClassPtr klass,
                                         const char* methodName)
    : ScriptingInvocationNoArgs(registry.GetMethod(klass, methodName, 0))
{
}

ScriptingObjectPtr ScriptingInvocation::Invoke(ScriptingExceptionPtr* exception)
{
    return InvokeWith(m_Arguments, exception);
}

bool ScriptingInvocation::Check()
{
    // The base check also guarantees a non-null method for the parameter queries below. Unlike it,
    // the argument tests here refuse without logging anything.
    if (!ScriptingInvocationNoArgs::Check())
        return false;
    if (m_Arguments.Count() != Scripting::GetParameterCount(method))
        return false;
    for (int i = 0; i < m_Arguments.Count(); ++i)
    {
        // Arguments with other tags pass untested, so matching their types to the parameters is up
        // to the caller.
        if (m_Arguments.TagAt(i) != ScriptingArguments::kObject)
            continue;
        // A null object argument has no class to test; it is refused like a mismatch.
        auto* argument = static_cast<ScriptingObjectPtr>(m_Arguments.ArgumentAt(i));
        if (argument == nullptr)
            return false;
        ScriptingClassPtr parameterClass = Scripting::GetParameterClass(method, i);
        // The final false leaves interfaces out of the test: an argument that merely implements an
        // interface-typed parameter is refused.
        if (parameterClass == nullptr || !mono_class_is_subclass_of(mono_object_get_class(argument), parameterClass, false))
            return false;
    }
    return true;
}

ScriptingObjectPtr ScriptingInvocation::InvokeChecked()
{
    if (!Check())
        return nullptr;
    return ScriptingInvocationNoArgs::Invoke();
}

bool ScriptingInvocation::InvokeBoolean(ScriptingExceptionPtr* exception)
{
    ScriptingObjectPtr result = Invoke(exception);
    if (*exception != nullptr || result == nullptr)
        return false;
    // Unboxing yields a pointer to the raw value, read here as a MonoBoolean, so the method must
    // be one that returns bool.
    return *static_cast<const MonoBoolean*>(mono_object_unbox(result)) != 0;
}

// Lets a caller fill in the longest argument list and still meet the exact count that Check
// demands when the method declares fewer parameters. Call it after adding the arguments and before
// Check.
void ScriptingInvocation::AdjustArgumentCountToMethod()
{
    if (method != nullptr)
        m_Arguments.TruncateTo(Scripting::GetParameterCount(method));
}
} // namespace Tarne
