#pragma once
// The system log: the desktop's syslog. Text is logged as data, never as a format.

namespace Tarne
{
void WriteSystemLog(const char* text);
// Tests observe the system log through a sink; null restores syslog.
using SystemLogSink = void (*)(const char* text);
void SetSystemLogSink(SystemLogSink sink);
} // namespace Tarne
