/*
 * Counts the holders of an operation and gives its waiting script one callback, followed by a
 * clean-up.
 */
#include "Runtime/Misc/AsyncOperation.h"

#include "Runtime/BaseClasses/PPtr.h"

namespace Tarne
{
AsyncOperation::~AsyncOperation() = default;

void AsyncOperation::Release()
{
    // fetch_sub returns the count before the subtraction, so 1 marks the last holder.
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

void AsyncOperation::SetCoroutineCallback(CoroutineCallback callback, int behaviourInstanceID, void* userData,
                                          CoroutineCleanup cleanup)
{
    m_CoroutineCallback = callback;
    m_CoroutineBehaviour = behaviourInstanceID;
    m_CoroutineUserData = userData;
    m_CoroutineCleanup = cleanup;
}

void AsyncOperation::InvokeCoroutine()
{
    if (m_CoroutineCallback == nullptr)
        return;
    if (Object* behaviour = PPtr<Object>::FromInstanceID(m_CoroutineBehaviour).Deref())
        m_CoroutineCallback(behaviour, m_CoroutineUserData);
    CleanupCoroutine();
}

void AsyncOperation::CleanupCoroutine()
{
    if (m_CoroutineCallback == nullptr)
        return;
    // Cleared before the clean-up runs, so a call that comes back in here stops at the test above
    // and userData is cleaned up once.
    m_CoroutineCallback = nullptr;
    if (m_CoroutineCleanup != nullptr)
        m_CoroutineCleanup(m_CoroutineUserData);
}
} // namespace Tarne
