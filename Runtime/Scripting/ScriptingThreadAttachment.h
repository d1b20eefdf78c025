#pragma once
// Attaching foreign native threads (platform and audio callbacks) to the runtime for the length of
// a call. Attachments nest per thread; at most kMaxAttachedThreads threads are attached at once.
#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstdint>

namespace Tarne::Scripting
{
constexpr int kMaxAttachedThreads = 4;

// The calling thread's id, or 0 when the table is full (nothing attached; the caller then runs
// without attaching and must not detach).
uint64_t AttachCurrentThread(ScriptingDomainPtr domain);
// False when the calling thread holds no attachment.
bool DetachCurrentThread();
} // namespace Tarne::Scripting
