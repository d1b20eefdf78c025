/*
 * Hands each text to the sink held in one atomic pointer, or to syslog under a fixed "%s" format
 * when none is set.
 */
#include "Classes/Host/SystemLog.h"

#include <atomic>
#include <syslog.h>

namespace Tarne
{
namespace
{
std::atomic<SystemLogSink> s_Sink{nullptr};
}

void WriteSystemLog(const char* text)
{
    if (text == nullptr)
        return;
    if (SystemLogSink sink = s_Sink.load())
    {
        sink(text);
        return;
    }
    syslog(LOG_USER | LOG_NOTICE, "%s", text);
}

void SetSystemLogSink(SystemLogSink sink)
{
    s_Sink.store(sink);
}
} // namespace Tarne
