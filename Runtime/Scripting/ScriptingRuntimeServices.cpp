/*
 * Publishes a borrowed services table through an atomic pointer; release and acquire ensure that a
 * reader sees the contents written before installation.
 */
#include "Runtime/Scripting/ScriptingRuntimeServices.h"

#include <atomic>

namespace Tarne
{
namespace
{
std::atomic<const ScriptingRuntimeServices*> s_Services{nullptr};
}

const ScriptingRuntimeServices* GetScriptingRuntimeServices()
{
    return s_Services.load(std::memory_order_acquire);
}

void SetScriptingRuntimeServices(const ScriptingRuntimeServices* services)
{
    s_Services.store(services, std::memory_order_release);
}
} // namespace Tarne
