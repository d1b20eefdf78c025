#include "Runtime/Utilities/Semaphore.h"

#include "Runtime/Utilities/BlockingWait.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <cerrno>

namespace Tarne
{
namespace
{
// A failed operation is reported and not retried; the caller carries on.
void ReportFailure(const char* operation, int line)
{
    ErrorAtLine(Format("Failed to %s a semaphore (errno:%d)\n", operation, errno), line);
}
} // namespace

Semaphore::Semaphore()
{
    if (sem_init(&m_Semaphore, 0, 0) != 0)
        ReportFailure("open", 158);
}

Semaphore::~Semaphore()
{
    if (sem_destroy(&m_Semaphore) != 0)
        ReportFailure("close", 168);
}

void Semaphore::WaitForSignal()
{
    // A signal handler interrupting the wait is not a failure and must not count as a signal.
    int rc;
    BlockingWait wait;
    do
        rc = sem_wait(&m_Semaphore);
    while (rc != 0 && errno == EINTR);
    if (rc != 0)
        ReportFailure("wait on", 178);
}

void Semaphore::Signal()
{
    if (sem_post(&m_Semaphore) != 0)
        ReportFailure("post to", 188);
}
} // namespace Tarne
