#pragma once
// The answer of an internal call whose engine subsystem is not bound yet: the receiver is checked
// as a binding would (a null or dead one raises NullReferenceException), the call reports once
// that it is not available, and a zero value of the declared result kind comes back. Result types
// mirror the platform's return convention of the managed result so the caller reads zeros.
#include "Runtime/ExportGenerated/iPhonePlayer/RegisterAllInternalCalls.h"
#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Tarne
{
enum SelfKind
{
    kNoSelf,            // static call
    kEngineObjectSelf,  // receiver derives from TarneEngine.Object
    kHandleSelf,        // any other receiver
};

// Structures returned in memory (more than 16 bytes).
template <size_t Size>
struct MemoryResult
{
    unsigned char bytes[Size];
};
static_assert(sizeof(MemoryResult<64>) == 64);

// Structures returned in registers, one member per eight bytes.
template <class... Parts>
struct RegisterResult;
template <class A>
struct RegisterResult<A>
{
    A a;
};
template <class A, class B>
struct RegisterResult<A, B>
{
    A a;
    B b;
};

namespace Detail
{
// False (after raising) when the receiver is null or its engine object is gone.
bool CheckReceiver(ScriptingObjectPtr self, SelfKind kind);
void ReportNotAvailableOnce(int row);
} // namespace Detail

template <int Row, SelfKind Self, class Result>
Result NotAvailableYet(ScriptingObjectPtr self)
{
    static_assert(Row >= 0 && Row < kInternalCallCount);
    if constexpr (Self != kNoSelf)
    {
        if (!Detail::CheckReceiver(self, Self))
        {
            if constexpr (!std::is_void_v<Result>)
                return Result{};
            else
                return;
        }
    }
    (void)self;
    Detail::ReportNotAvailableOnce(Row);
    if constexpr (!std::is_void_v<Result>)
        return Result{};
}
} // namespace Tarne
