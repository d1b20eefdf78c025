/*
 * Brackets a blocking wait with the installed enter and leave hooks, found through one atomic
 * pointer.
 */
#include "Runtime/Utilities/BlockingWait.h"

#include <atomic>

namespace Tarne
{
namespace
{
std::atomic<const BlockingWaitHooks*> s_Hooks{nullptr};
} // namespace

void SetBlockingWaitHooks(const BlockingWaitHooks* hooks)
{
    s_Hooks.store(hooks, std::memory_order_release);
}

BlockingWait::BlockingWait()
{
    const BlockingWaitHooks* hooks = s_Hooks.load(std::memory_order_acquire);
    if (hooks == nullptr)
        return;
    m_Cookie = hooks->enter(&m_Marker);
    // Keeping leave in the object lets the destructor match this enter without reading the hooks
    // again; a null cookie leaves it unset.
    if (m_Cookie != nullptr)
        m_Leave = hooks->leave;
}

BlockingWait::~BlockingWait()
{
    if (m_Leave != nullptr)
        m_Leave(m_Cookie, &m_Marker);
}
} // namespace Tarne
