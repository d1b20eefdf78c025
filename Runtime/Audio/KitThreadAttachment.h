#pragma once
// Attaches a kit thread to the script runtime for the length of a script callback. The main
// thread and threads already attached are left alone; without a running runtime nothing attaches.

#include "Runtime/Mono/ScriptRuntime.h"
#include "Runtime/Scripting/ScriptingThreadAttachment.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/MainThread.h"

#include <mono/metadata/appdomain.h>

namespace Tarne
{
class KitThreadAttachment
{
public:
    // domain null: the root domain.
    explicit KitThreadAttachment(ScriptingDomainPtr domain = nullptr)
    {
        if (!CurrentThreadIsMainThread() && IsScriptRuntimeStarted() && !Scripting::IsCurrentThreadAttached())
            m_Attached = Scripting::AttachCurrentThread(domain != nullptr ? domain : mono_get_root_domain()) != 0;
    }
    ~KitThreadAttachment()
    {
        if (m_Attached)
            Scripting::DetachCurrentThread();
    }
    KitThreadAttachment(const KitThreadAttachment&) = delete;
    KitThreadAttachment& operator=(const KitThreadAttachment&) = delete;

private:
    bool m_Attached = false;
};
} // namespace Tarne
