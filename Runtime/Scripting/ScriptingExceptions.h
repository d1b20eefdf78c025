#pragma once
// Raising managed exceptions from native code. Bindings raise and then return at once (with a zero
// value): the exception is left pending on the calling thread and thrown by the runtime when the
// binding returns to managed code, so native destructors on the way out still run. Messages are
// formatted printf-style into 5120 bytes; longer ones are cut.
#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstdarg>

namespace Tarne::Scripting
{
constexpr int kExceptionMessageBufferSize = 5120;

void RaiseManagedException(const char* nameSpace, const char* className, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void RaiseManagedExceptionV(const char* nameSpace, const char* className, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));
void RaiseSystemException(const char* className, const char* format, ...) __attribute__((format(printf, 2, 3)));
void RaiseTarneException(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseIndexOutOfRangeException(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseNullReferenceExceptionWithMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseSecurityException(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseNullReferenceException();

// Leaves an already made exception pending on the calling thread.
void RaisePendingException(ScriptingExceptionPtr exception);

// The message formatted the way every raiser formats it (cut to 5119 characters).
void FormatExceptionMessage(char (&buffer)[kExceptionMessageBufferSize], const char* format, va_list args)
    __attribute__((format(printf, 2, 0)));
} // namespace Tarne::Scripting
