/*
 * Keeps one thread's identity and compares callers through pthread_equal, because pthread_t is
 * opaque.
 */
#include "Runtime/Utilities/MainThread.h"

namespace Tarne
{
namespace
{
const pthread_t s_MainThread = pthread_self();
}

bool CurrentThreadIsMainThread()
{
    return pthread_equal(pthread_self(), s_MainThread) != 0;
}

pthread_t GetMainThreadID()
{
    return s_MainThread;
}
} // namespace Tarne
