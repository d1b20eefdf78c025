#pragma once
// Attaching foreign native threads (platform and audio callbacks) to the runtime for the length of
// a call. Attachments nest per thread; at most kMaxAttachedThreads threads are attached at once.
//
// The runtime stops its threads for a collection at their safe points; a thread that sits in
// native code is stopped only when it has told the runtime so. Hence a thread leaves the runtime
// completely at its last detach (a detached thread waiting in native code would otherwise hold up
// every later collection), and an attached thread that waits in an engine wait is counted as
// stopped for the length of the wait (InstallRuntimeWaitHooks).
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

// Engine waits (Runtime/Utilities/BlockingWait.h) on threads attached to the runtime let a
// collection go on while they wait. Installed while the runtime runs.
void InstallRuntimeWaitHooks();
void UninstallRuntimeWaitHooks();

// The span of runtime calls that expect a running thread: allocations and the lookups that set a
// class up under the runtime's locks. The embedding thread runs native code, internal calls among
// it, counted as stopped, and the runtime's public calls switch to running by themselves except
// these; one of them that has to wait for a lock there aborts the process ("Cannot transition
// thread ... from STATE_BLOCKING with DO_BLOCKING"), and its heap access races a collection.
// Nests; on a running thread or one the runtime does not know it does nothing. Lives on the stack
// of its thread: its marker bounds the frames the collector scans once the thread is stopped again.
class RuntimeCallScope
{
public:
    RuntimeCallScope();
    ~RuntimeCallScope();
    RuntimeCallScope(const RuntimeCallScope&) = delete;
    RuntimeCallScope& operator=(const RuntimeCallScope&) = delete;

private:
    void* m_Marker = nullptr;
    void* m_Cookie = nullptr; // null: the thread was already running, nothing to restore
};
} // namespace Tarne::Scripting
