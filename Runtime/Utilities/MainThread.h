#pragma once
// The main thread is the thread that loaded the program: its identity is taken by a static
// initialiser, before main runs.

#include <pthread.h>

namespace Tarne
{
bool CurrentThreadIsMainThread();
pthread_t GetMainThreadID();
} // namespace Tarne
