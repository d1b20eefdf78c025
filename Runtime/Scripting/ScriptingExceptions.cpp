/*
 * Builds managed exceptions from printf-style arguments and leaves them pending on the calling
 * thread. The variadic raisers open a va_list, pick a namespace and class, and go through
 * RaiseFromImage, which formats the message and creates the object from the runtime's core library
 * or the engine's assembly. RaisePendingException is the last step of each path. Raising does not
 * unwind the native caller, which keeps running until it returns.
 */
#include "Runtime/Scripting/ScriptingExceptions.h"

#include "Runtime/Scripting/ScriptingRuntimeServices.h"
#include "Runtime/Scripting/ScriptingThreadAttachment.h"

#include <mono/metadata/exception.h>

#include <cstdio>

namespace Tarne::Scripting
{
namespace
{
void RaiseFromImage(ScriptingImagePtr image, const char* nameSpace, const char* className, const char* format,
                    va_list args)
{
    char message[kExceptionMessageBufferSize];
    FormatExceptionMessage(message, format, args);
    if (image == nullptr)
        image = mono_get_corlib();
    RaisePendingException(mono_exception_from_name_msg(image, nameSpace, className, message));
}

// Null while there are no runtime services or they hold no engine image; RaiseTarneException uses
// that to choose its fallback class.
ScriptingImagePtr EngineImage()
{
    const ScriptingRuntimeServices* services = GetScriptingRuntimeServices();
    return services != nullptr ? services->engineImage : nullptr;
}
} // namespace

void FormatExceptionMessage(char (&buffer)[kExceptionMessageBufferSize], const char* format, va_list args)
{
    // The array reference in the signature keeps sizeof at the full 5120; a plain pointer
    // parameter would give the size of a pointer. vsnprintf counts the terminating zero within
    // that limit, so a 6000-character message ends as 5119 characters plus the zero.
    std::vsnprintf(buffer, sizeof(buffer), format, args);
}

void RaisePendingException(ScriptingExceptionPtr exception)
{
    if (exception == nullptr)
        return;
    // Writes the exception into the thread's managed object.
    RuntimeCallScope running;
    // True lets this exception replace one that is already pending: when a binding raises twice
    // before it returns, the second is thrown.
    mono_runtime_set_pending_exception(exception, true);
}

void RaiseManagedExceptionV(const char* nameSpace, const char* className, const char* format, va_list args)
{
    RaiseFromImage(mono_get_corlib(), nameSpace, className, format, args);
}

void RaiseManagedException(const char* nameSpace, const char* className, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    RaiseManagedExceptionV(nameSpace, className, format, args);
    va_end(args);
}

void RaiseSystemException(const char* className, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    RaiseManagedExceptionV("System", className, format, args);
    va_end(args);
}

void RaiseTarneException(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ScriptingImagePtr image = EngineImage();
    // Without the engine assembly the class cannot exist; the closest the runtime knows is its own.
    if (image != nullptr)
        RaiseFromImage(image, "TarneEngine", "TarneException", format, args);
    else
        RaiseFromImage(mono_get_corlib(), "System", "Exception", format, args);
    va_end(args);
}

void RaiseIndexOutOfRangeException(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    RaiseManagedExceptionV("System", "IndexOutOfRangeException", format, args);
    va_end(args);
}

void RaiseNullReferenceExceptionWithMessage(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    RaiseManagedExceptionV("System", "NullReferenceException", format, args);
    va_end(args);
}

void RaiseSecurityException(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    RaiseManagedExceptionV("System.Security", "SecurityException", format, args);
    va_end(args);
}

void RaiseNullReferenceException()
{
    RaisePendingException(mono_exception_from_name_msg(mono_get_corlib(), "System", "NullReferenceException", ""));
}
} // namespace Tarne::Scripting
